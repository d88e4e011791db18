/*
 * Prepares the button's faces as bitmaps and later only shows them. SetColor builds both from the
 * window's present size, caption and font, so it needs an existing window and must be called again
 * when one of these changes. CreateBmp computes the shape in a buffer four times as large, shrinks
 * it to smooth the curves and writes the caption on top. DrawItem hands the finished bitmaps to
 * DrawButtonFace.
 */
#include "RoundButton.h"
#include "ZoWndGdi.h"

#include <cmath>
#include <vector>

namespace {
constexpr COLORREF kMargin = RGB(100, 200, 50);
}

CRoundButton::CRoundButton() : m_BevelWidth(2) {}
CRoundButton::~CRoundButton() = default;

void CRoundButton::SetColor(COLORREF top, COLORREF bottom)
{
    CreateBmp(m_NormalFace, top, bottom);
    CreateBmp(m_PressedFace, top, bottom);
}

void CRoundButton::CreateBmp(CBitmap& face, COLORREF top, COLORREF bottom)
{
    CRect wr;
    GetWindowRect(&wr);
    const int w = wr.Width(), h = wr.Height();
    const int ww = 4 * w, wh = 4 * h;
    // The work picture as top-down 32-bit pixels.
    std::vector<RGBQUAD> px(static_cast<size_t>(std::max(0, ww * wh)),
                            RGBQUAD{GetBValue(kMargin), GetGValue(kMargin), GetRValue(kMargin), 0});
    // The shift by 8 leaves a margin of two final pixels, matching the w - 4 and h - 4 below.
    // Points outside the buffer are dropped.
    auto put = [&](int x, int y, int r, int g, int b) {
        x += 8;
        y += 8;
        if (x < 0 || y < 0 || x >= ww || y >= wh)
            return;
        px[static_cast<size_t>(y) * ww + x] = RGBQUAD{static_cast<BYTE>(b), static_cast<BYTE>(g), static_cast<BYTE>(r), 0};
    };
    const int W = 4 * (w - 4), H = 4 * (h - 4);
    const int b = 4 * m_BevelWidth;
    const int r = static_cast<int>(H * 0.4);
    for (int y = 0; y < H && W > 0; ++y) {
        int base[3], c[3];
        const int tops[3] = {GetRValue(top), GetGValue(top), GetBValue(top)};
        const int bots[3] = {GetRValue(bottom), GetGValue(bottom), GetBValue(bottom)};
        for (int k = 0; k < 3; ++k) {
            // Blends from top to bottom colour. With H 80, top 200 and bottom 121, row 40 gets
            // 160.
            base[k] = H > 1 ? tops[k] + (bots[k] - tops[k]) * y / (H - 1) : tops[k];
            // The first b rows fade in from white and the last b rows fade to black. With b 8 and
            // base 155, row 4 gets 205. A bevel of 0 enters neither branch, so nothing is divided
            // by zero.
            if (y < b)
                c[k] = (base[k] - 255) * y / b + 255;
            else if (y > H - 1 - b)
                c[k] = base[k] * (H - 1 - y) / b;
            else
                c[k] = base[k];
        }
        int left, right, leftWidth, rightWidth;
        // In the corner rows the ends follow a circle of radius r. With r 32 and b 8, row 0 starts
        // at x 32 and row 31 at x 1. The light left edge narrows from 16 to 8 going down while the
        // dark right edge grows from 0 to 8; the bottom rows mirror this.
        if (r > 0 && y < r) {
            const int a = static_cast<int>(std::sqrt(static_cast<double>(r * r - (r - y) * (r - y))));
            left = r - a;
            right = W - r + a;
            leftWidth = (-b * y * y) / (r * r) + 2 * b;
            rightWidth = b * y / r;
        } else if (r > 0 && y > H - 1 - r) {
            const int e = y - (H - 1 - r);
            const int a = static_cast<int>(std::sqrt(static_cast<double>(r * r - e * e)));
            left = r - a;
            right = W - r + a;
            leftWidth = b * (H - 1 - y) / r;
            rightWidth = (-b * (H - 1 - y) * (H - 1 - y)) / (r * r) + 2 * b;
        } else {
            left = 0;
            right = W;
            leftWidth = rightWidth = b;
        }
        for (int x = left; x < right; ++x)
            put(x, y, c[0], c[1], c[2]);
        // The edges are drawn over the filled row: white to the row colour on the left, black to
        // it on the right. A width of 0 skips its loop and so its division.
        for (int i = 0; i < leftWidth; ++i)
            put(left + i, y, (c[0] - 255) * i / leftWidth + 255, (c[1] - 255) * i / leftWidth + 255,
                (c[2] - 255) * i / leftWidth + 255);
        for (int i = 0; i < rightWidth; ++i)
            put(right - 1 - i, y, c[0] * i / rightWidth, c[1] * i / rightWidth, c[2] * i / rightWidth);
    }
    CClientDC screen(nullptr);
    // Frees the previous face so that SetColor can be called repeatedly.
    face.DeleteObject();
    face.CreateCompatibleBitmap(&screen, std::max(1, w), std::max(1, h));
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap* old = dc.SelectObject(&face);
    if (ww > 0 && wh > 0) {
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bi.bmiHeader.biWidth = ww;
        // A negative height means the rows run from the top down, as they do in px.
        bi.bmiHeader.biHeight = -wh;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        bi.bmiHeader.biCompression = BI_RGB;
        // HALFTONE averages the source pixels, which does the smoothing. Windows requires the
        // brush origin to be set after choosing this mode.
        dc.SetStretchBltMode(HALFTONE);
        ::SetBrushOrgEx(dc.m_hDC, 0, 0, nullptr);
        ::StretchDIBits(dc.m_hDC, 0, 0, w, h, 0, 0, ww, wh, px.data(), &bi, DIB_RGB_COLORS, SRCCOPY);
    }
    // The caption is drawn at final size, after the shrinking, so it is not blurred.
    CString text;
    GetWindowText(text);
    CFont* font = GetFont();
    CFont* oldFont = font ? dc.SelectObject(font) : nullptr;
    dc.SetBkMode(TRANSPARENT);
    CRect layout(0, 0, w, h);
    dc.DrawText(text, &layout, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (oldFont)
        dc.SelectObject(oldFont);
    dc.SelectObject(old);
}

void CRoundButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    ZoWnd::DrawButtonFace(*lpDrawItemStruct, m_NormalFace, m_PressedFace);
}
