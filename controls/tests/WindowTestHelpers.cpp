#include "WindowTestHelpers.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb_image_write.h"

namespace ZoTest {

BOOL CTestParent::CreateTop(const char* title, int width, int height)
{
    LPCTSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW),
                                      reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    return CreateEx(0, cls, title, WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 20, 20, width, height,
                    nullptr, nullptr);
}

BOOL CTestParent::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
    if (onNotify)
        onNotify(hdr);
    notes.push_back(Note{hdr->code, 0, 0, 0, 0, 0.0, std::string()});
    *pResult = 0;
    return TRUE;
}

BOOL CTestParent::OnCommand(WPARAM wParam, LPARAM lParam)
{
    commands.emplace_back(static_cast<UINT>(wParam), reinterpret_cast<HWND>(lParam));
    return TRUE;
}

std::vector<UINT> CTestParent::Codes() const
{
    std::vector<UINT> codes;
    for (const Note& n : notes)
        codes.push_back(n.code);
    return codes;
}

void Pump(int ms)
{
    const DWORD end = ::GetTickCount() + static_cast<DWORD>(ms);
    for (;;) {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (!AfxPreTranslateMessage(&msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageW(&msg);
            }
        }
        if (ms <= 0 || ::GetTickCount() >= end)
            break;
        ::Sleep(10);
    }
}

void PressKey(UINT vk)
{
    HWND focus = ::GetFocus();
    const UINT scan = ::MapVirtualKeyW(vk, 0);
    ::PostMessageW(focus, WM_KEYDOWN, vk, 1 | (scan << 16));
    Pump();
    focus = ::GetFocus();
    ::PostMessageW(focus, WM_KEYUP, vk, 1 | (scan << 16) | 0xC0000000u);
    Pump();
}

void Click(HWND wnd, UINT down, UINT up, CPoint p, WPARAM keys)
{
    const LPARAM lp = MAKELPARAM(p.x, p.y);
    ::SendMessageW(wnd, down, keys | (down == WM_RBUTTONDOWN ? MK_RBUTTON : MK_LBUTTON), lp);
    if (up)
        ::SendMessageW(wnd, up, keys, lp);
    Pump();
}

std::vector<DWORD> ReadBitmap(HBITMAP bitmap, int* width, int* height)
{
    BITMAP bm = {};
    ::GetObjectW(bitmap, sizeof bm, &bm);
    *width = bm.bmWidth;
    *height = bm.bmHeight;
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = bm.bmWidth;
    bi.bmiHeader.biHeight = -bm.bmHeight;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    std::vector<DWORD> px(static_cast<size_t>(bm.bmWidth) * bm.bmHeight);
    HDC dc = ::CreateCompatibleDC(nullptr);
    ::GetDIBits(dc, bitmap, 0, bm.bmHeight, px.data(), &bi, DIB_RGB_COLORS);
    ::DeleteDC(dc);
    for (DWORD& p : px)
        p &= 0xFFFFFF;
    return px;
}

COLORREF ScreenPixel(HWND wnd, CPoint p)
{
    HDC dc = ::GetDC(wnd);
    const COLORREF c = ::GetPixel(dc, p.x, p.y);
    ::ReleaseDC(wnd, dc);
    return c;
}

bool SaveScreenPng(const RECT& r, const char* path)
{
    const int w = r.right - r.left, h = r.bottom - r.top;
    HDC screen = ::GetDC(nullptr);
    HDC mem = ::CreateCompatibleDC(screen);
    HBITMAP bmp = ::CreateCompatibleBitmap(screen, w, h);
    HGDIOBJ old = ::SelectObject(mem, bmp);
    ::BitBlt(mem, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
    ::SelectObject(mem, old);
    int bw = 0, bh = 0;
    std::vector<DWORD> px = ReadBitmap(bmp, &bw, &bh);
    ::DeleteObject(bmp);
    ::DeleteDC(mem);
    ::ReleaseDC(nullptr, screen);
    std::vector<unsigned char> rgb(static_cast<size_t>(w) * h * 3);
    for (size_t i = 0; i < px.size(); ++i) {
        rgb[i * 3] = static_cast<unsigned char>(px[i] >> 16);
        rgb[i * 3 + 1] = static_cast<unsigned char>(px[i] >> 8);
        rgb[i * 3 + 2] = static_cast<unsigned char>(px[i]);
    }
    return stbi_write_png(path, w, h, 3, rgb.data(), w * 3) != 0;
}

}  // namespace ZoTest
