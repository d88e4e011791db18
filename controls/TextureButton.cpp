/*
 * Renders the two faces of a textured push button in advance, so that drawing the button is only a
 * copy. SetTexture finds where the button lies in the parent's tiling and has BuildFace make each
 * face: tiles first, then the frame, the bevel strips and the caption on top. Size, position,
 * caption and font are read at that moment, so after a change to one of them SetTexture has to be
 * called again. ControlLight and TransparentTexture change pixels through EditPixels, which works
 * on a temporary copy of the rectangle.
 */
#include "TextureButton.h"

#include "ZoWndGdi.h"

#include <vector>

namespace {

// Reads or writes a rectangle of a DC's selected bitmap as 32-bit pixels
// (B, G, R, x), top row first.
struct Pixels {
    int w, h;
    std::vector<RGBQUAD> px;
};

BITMAPINFO TopDownInfo(int w, int h)
{
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = w;
    // A negative height makes the rows run from top to bottom in memory, so pixel (x, y) is
    // element y * w + x.
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    return bi;
}

// Copies (x, y, cx, cy) of dc into a 32-bit DIB section, runs f on its
// pixels and copies it back.
template <class F>
void EditPixels(CDC& dc, int x, int y, int cx, int cy, F f)
{
    // Bevel strips of a tiny button end here: a width of 4 gives an inner strip of w - 4 = 0
    // pixels.
    if (cx <= 0 || cy <= 0)
        return;
    BITMAPINFO bi = TopDownInfo(cx, cy);
    void* bits = nullptr;
    HBITMAP dib = ::CreateDIBSection(dc.m_hDC, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!dib)
        return;
    HDC mem = ::CreateCompatibleDC(dc.m_hDC);
    HGDIOBJ old = ::SelectObject(mem, dib);
    ::BitBlt(mem, 0, 0, cx, cy, dc.m_hDC, x, y, SRCCOPY);
    ::GdiFlush();
    // GDI may batch its calls, so the GdiFlush above must come before f touches the memory
    // directly. Rows of 32-bit pixels have no padding, which lets f treat the rectangle as one run
    // of cx * cy elements.
    f(static_cast<RGBQUAD*>(bits), cx * cy);
    ::BitBlt(dc.m_hDC, x, y, cx, cy, mem, 0, 0, SRCCOPY);
    ::SelectObject(mem, old);
    ::DeleteDC(mem);
    ::DeleteObject(dib);
}

}  // namespace

CTextureButton::CTextureButton() = default;
CTextureButton::~CTextureButton() = default;

void CTextureButton::ControlLight(CDC& dc, int x, int y, int cx, int cy, COLORREF color, int pixelWeight,
                                  int colorWeight)
{
    const int sum = pixelWeight + colorWeight;
    if (sum == 0)
        return;
    EditPixels(dc, x, y, cx, cy, [&](RGBQUAD* p, int n) {
        for (int i = 0; i < n; ++i) {
            // With weights 2 and 1, a channel of 100 blended toward white becomes (200 + 255) / 3
            // = 151. Weights that are not negative keep the result within 0..255, so the cast
            // loses nothing.
            p[i].rgbRed = static_cast<BYTE>((p[i].rgbRed * pixelWeight + GetRValue(color) * colorWeight) / sum);
            p[i].rgbGreen = static_cast<BYTE>((p[i].rgbGreen * pixelWeight + GetGValue(color) * colorWeight) / sum);
            p[i].rgbBlue = static_cast<BYTE>((p[i].rgbBlue * pixelWeight + GetBValue(color) * colorWeight) / sum);
        }
    });
}

void CTextureButton::TransparentTexture(CDC& target, CDC& overlay, int cx, int cy)
{
    std::vector<RGBQUAD> over(static_cast<size_t>(std::max(0, cx * cy)));
    // EditPixels also writes the overlay back, unchanged. If its copy cannot be made, over stays
    // all zero and the blend below leaves the target as it is.
    EditPixels(overlay, 0, 0, cx, cy, [&](RGBQUAD* p, int n) { std::copy(p, p + n, over.begin()); });
    EditPixels(target, 0, 0, cx, cy, [&](RGBQUAD* p, int n) {
        for (int i = 0; i < n; ++i) {
            // Each channel is judged by itself: an overlay of pure red changes only the red of the
            // target. A target of 90 under an overlay of 150 becomes (180 + 150) / 3 = 110.
            auto blend = [](BYTE& t, BYTE o) {
                if (o != 0)
                    t = static_cast<BYTE>((t * 2 + o) / 3);
            };
            blend(p[i].rgbRed, over[i].rgbRed);
            blend(p[i].rgbGreen, over[i].rgbGreen);
            blend(p[i].rgbBlue, over[i].rgbBlue);
        }
    });
}

void CTextureButton::BuildFace(CBitmap& face, CBitmap& texture, int offsetX, int offsetY, bool pressed)
{
    CRect wr;
    GetWindowRect(&wr);
    const int w = wr.Width(), h = wr.Height();
    BITMAP tb = {};
    texture.GetBitmap(&tb);
    const int tw = tb.bmWidth, th = tb.bmHeight;
    CClientDC screen(nullptr);
    face.DeleteObject();
    // The bitmap is made from the screen DC because a new memory DC holds a monochrome bitmap and
    // would yield a monochrome face.
    face.CreateCompatibleBitmap(&screen, w, h);
    CDC dc, tex;
    dc.CreateCompatibleDC(&screen);
    tex.CreateCompatibleDC(&screen);
    CBitmap* oldFace = dc.SelectObject(&face);
    CBitmap* oldTex = tex.SelectObject(&texture);
    // A texture without size would leave the loop steps at 0 and the loops without an end.
    if (tw > 0 && th > 0) {
        // Tiles: the first column and row start at the source offset.
        for (int y = 0, sy = offsetY; y < h; y += th - sy, sy = 0) {
            // The step has to use the old sx before sx is cleared. With tw = 64 and offsetX = 50,
            // the first piece is 14 pixels wide, and whole tiles follow at x = 14, 78 and so on.
            for (int x = 0, sx = offsetX; x < w; x += tw - sx, sx = 0)
                dc.BitBlt(x, y, tw - sx, th - sy, &tex, sx, sy, SRCCOPY);
        }
    }
    CBrush black(0);
    CRect all(0, 0, w, h);
    dc.FrameRect(&all, &black);
    struct Light { int x, y, cx, cy; COLORREF c; int pw, cw; };
    const COLORREF white = 0xFFFFFF;
    // Light falls from the top left: top and left are lightened, bottom and right darkened. Strips
    // blend over what is already there, so the side strips leave out the rows of the horizontal
    // ones. The two corner pixels are blended twice on purpose of the list: 100 at (1, 1) becomes
    // 151, then 203.
    const std::vector<Light> normal = {
        {1, 1, w - 2, 1, white, 2, 1}, {2, 2, w - 4, 1, white, 1, 1}, {1, 2, 1, h - 4, white, 2, 1},
        {2, 3, 1, h - 6, white, 1, 1}, {1, h - 2, w - 2, 1, 0, 1, 1},  {2, h - 3, w - 4, 1, 0, 2, 1},
        {w - 2, 2, 1, h - 4, 0, 1, 1}, {w - 3, 3, 1, h - 6, 0, 2, 1},  {1, 1, 1, 1, white, 1, 1},
        {2, 2, 1, 1, white, 1, 1},
    };
    // All strips go toward black here, the bottom and right ones most: weights 1 and 2 turn 150
    // into 50.
    const std::vector<Light> down = {
        {1, 1, w - 2, 1, 0, 1, 1}, {2, 2, w - 4, 1, 0, 2, 1}, {1, 2, 1, h - 4, 0, 1, 1},
        {2, 3, 1, h - 6, 0, 2, 1}, {1, h - 2, w - 2, 1, 0, 1, 2}, {w - 2, 2, 1, h - 4, 0, 1, 2},
    };
    for (const Light& l : pressed ? down : normal)
        ControlLight(dc, l.x, l.y, l.cx, l.cy, l.c, l.pw, l.cw);
    CString text;
    GetWindowText(text);
    CFont* font = GetFont();
    CFont* oldFont = font ? dc.SelectObject(font) : nullptr;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(white);
    // The pressed caption moves one pixel right and down, in step with the texture offset that
    // SetTexture passes.
    CRect layout = pressed ? CRect(1, 1, w + 1, h + 1) : CRect(0, 0, w, h);
    dc.DrawText(text, &layout, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (oldFont)
        dc.SelectObject(oldFont);
    // A bitmap can be selected into only one DC at a time, so both are released here for DrawItem
    // and for the texture's owner.
    tex.SelectObject(oldTex);
    dc.SelectObject(oldFace);
}

void CTextureButton::SetTexture(CBitmap& texture)
{
    BITMAP tb = {};
    texture.GetBitmap(&tb);
    // At least 1, so that mod does not divide by zero for a bitmap without size.
    const int tw = std::max(1, static_cast<int>(tb.bmWidth)), th = std::max(1, static_cast<int>(tb.bmHeight));
    CRect wr;
    GetWindowRect(&wr);
    if (CWnd* parent = GetParent())
        parent->ScreenToClient(&wr);
    // Remainders taken into 0..size-1 also left of or above the parent's origin.
    auto mod = [](int a, int m) { return ((a % m) + m) % m; };
    // For a button at -10 and a tile of 64, -10 % 64 is -10, and adding 64 gives the offset 54.
    BuildFace(m_NormalFace, texture, mod(wr.left, tw), mod(wr.top, th), false);
    // Starting one texel earlier makes the pressed picture appear shifted one pixel right and
    // down.
    BuildFace(m_PressedFace, texture, mod(wr.left - 1, tw), mod(wr.top - 1, th), true);
}

void CTextureButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    ZoWnd::DrawButtonFace(*lpDrawItemStruct, m_NormalFace, m_PressedFace);
}
