#include "Screenshot.h"

#include <cstdio>
#include <vector>

// The writer stays private to this file (other libraries use stb too).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace {

void WriteToFile(void* context, void* data, int size)
{
    std::fwrite(data, 1, static_cast<size_t>(size), static_cast<FILE*>(context));
}

std::wstring Utf8ToWide(const std::string& text)
{
    int n = ::MultiByteToWideChar(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), &wide[0], n);
    return wide;
}

// Our own windows that a capture of `root` shows, bottom first: the window
// itself, then the visible top-level windows of this process above it that
// overlap `area` (its owned pop-ups: drop-down lists, tips, message boxes).
struct StackSearch {
    HWND root;
    RECT area;
    bool rootSeen;
    std::vector<HWND> above;  // top first
};

BOOL CALLBACK CollectAbove(HWND hWnd, LPARAM lParam)
{
    auto* search = reinterpret_cast<StackSearch*>(lParam);
    if (hWnd == search->root) {
        search->rootSeen = true;
        return FALSE;  // everything further down lies below the window
    }
    DWORD process = 0;
    ::GetWindowThreadProcessId(hWnd, &process);
    RECT rect;
    RECT overlap;
    if (process == ::GetCurrentProcessId() && ::IsWindowVisible(hWnd) && !::IsIconic(hWnd) &&
        ::GetWindowRect(hWnd, &rect) && ::IntersectRect(&overlap, &rect, &search->area))
        search->above.push_back(hWnd);
    return TRUE;
}

// Repaints now everything the capture shows and runs the paint messages still
// queued, so that no control is caught half-updated.
void PaintNow(const std::vector<HWND>& windows)
{
    for (HWND hWnd : windows)
        ::RedrawWindow(hWnd, nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    MSG msg;
    for (int i = 0; i < 1000 && ::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE | PM_QS_PAINT); ++i)
        ::DispatchMessageW(&msg);
    ::GdiFlush();
}

// Copies the part of `source` (a top-level window) inside `area` (screen
// coordinates) into `target`, whose origin is the area's top-left corner.
// Reads the window's own DC: what was painted into the window, whether or not
// the display has caught up with it yet.
bool CopyWindow(HDC target, HWND source, const RECT& area)
{
    RECT rect;
    RECT part;
    if (!::GetWindowRect(source, &rect) || !::IntersectRect(&part, &rect, &area))
        return true;
    HDC dc = ::GetWindowDC(source);
    if (dc == nullptr)
        return false;
    bool copied = ::BitBlt(target, part.left - area.left, part.top - area.top, part.right - part.left,
                           part.bottom - part.top, dc, part.left - rect.left, part.top - rect.top, SRCCOPY) != FALSE;
    ::ReleaseDC(source, dc);
    return copied;
}

bool CopyScreen(HDC target, const RECT& area)
{
    HDC screen = ::GetDC(nullptr);
    if (screen == nullptr)
        return false;
    bool copied = ::BitBlt(target, 0, 0, area.right - area.left, area.bottom - area.top, screen, area.left,
                           area.top, SRCCOPY) != FALSE;
    ::ReleaseDC(nullptr, screen);
    return copied;
}

}  // namespace

bool ZoSaveWindowScreenshot(HWND hWnd, const std::string& pngPathUtf8)
{
    if (!::IsWindow(hWnd) || !::IsWindowVisible(hWnd))
        return false;
    HWND root = ::GetAncestor(hWnd, GA_ROOT);
    if (root == nullptr)
        root = hWnd;
    RECT area;
    ::GetWindowRect(hWnd, &area);
    int width = area.right - area.left;
    int height = area.bottom - area.top;
    if (width <= 0 || height <= 0)
        return false;

    // Above this program's other windows (its own pop-ups stay above it).
    if ((::GetWindowLongW(root, GWL_STYLE) & WS_CHILD) == 0)
        ::SetWindowPos(root, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    StackSearch search = { root, area, false, {} };
    ::EnumWindows(&CollectAbove, reinterpret_cast<LPARAM>(&search));
    if (!search.rootSeen)
        search.above.clear();  // not a listed top-level window: the window alone
    std::vector<HWND> stack(search.above.rbegin(), search.above.rend());
    stack.insert(stack.begin(), root);
    PaintNow(stack);

    // A copy from the screen shows whatever the display has there: another
    // program's window lying over ours, or under Wine what the display server
    // last received, which lags behind the painting until the program next
    // waits for input (a window shown or changed just before comes out stale).
    // The windows' own DCs hold what was painted.
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC memory = ::CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bool captured = false;
    std::vector<unsigned char> rgb;
    if (bitmap != nullptr && memory != nullptr) {
        HGDIOBJ old = ::SelectObject(memory, bitmap);
        captured = true;
        for (HWND layer : stack)
            captured = captured && CopyWindow(memory, layer, area);
        if (!captured)
            captured = CopyScreen(memory, area);
        ::GdiFlush();
        if (captured) {
            rgb.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
            const unsigned char* src = static_cast<const unsigned char*>(bits);
            for (size_t i = 0, n = static_cast<size_t>(width) * static_cast<size_t>(height); i < n; ++i) {
                rgb[i * 3 + 0] = src[i * 4 + 2];
                rgb[i * 3 + 1] = src[i * 4 + 1];
                rgb[i * 3 + 2] = src[i * 4 + 0];
            }
        }
        ::SelectObject(memory, old);
    }
    if (bitmap != nullptr)
        ::DeleteObject(bitmap);
    if (memory != nullptr)
        ::DeleteDC(memory);
    if (!captured)
        return false;

    // Written beside the target and renamed, so a failed write leaves any
    // earlier picture as it was.
    std::wstring path = Utf8ToWide(pngPathUtf8);
    std::wstring temporary = path + L".tmp";
    FILE* file = _wfopen(temporary.c_str(), L"wb");
    if (file == nullptr)
        return false;
    int ok = stbi_write_png_to_func(&WriteToFile, file, width, height, 3, rgb.data(), width * 3);
    bool closed = std::fclose(file) == 0;
    if (ok == 0 || !closed ||
        !::MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ::DeleteFileW(temporary.c_str());
        return false;
    }
    return true;
}
