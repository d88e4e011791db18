/*
 * Shows a panel whose content is kept in an off-screen bitmap. Create makes the bitmap, ClearBoard
 * paints background and edges over all of it, and the drawing methods add to it; OnPaint just
 * copies it to the window. Colour and mode settings take effect with the next ClearBoard or
 * drawing call. That order matters, because ClearBoard wipes earlier text and pictures. The
 * drawing methods do not invalidate the window, so their result appears with the next paint.
 */
#include "DisplayBoard.h"

#include "ZoWndGdi.h"

using ZoWnd::Fill;

namespace {

// first + ((second - first) * i + n / 2) / (n - 1), per channel; a single
// row or column takes the first colour.
COLORREF GradientStep(COLORREF first, COLORREF second, int i, int n)
{
    // Adding n / 2 rounds a rising channel to the nearest value. From 0 to 255 over 4 steps this
    // gives 0, 85, 170 and 255.
    auto ch = [&](int a, int b) { return n > 1 ? a + ((b - a) * i + n / 2) / (n - 1) : a; };
    return RGB(ch(GetRValue(first), GetRValue(second)), ch(GetGValue(first), GetGValue(second)),
               ch(GetBValue(first), GetBValue(second)));
}

COLORREF Mean(COLORREF a, COLORREF b)
{
    return RGB((GetRValue(a) + GetRValue(b)) / 2, (GetGValue(a) + GetGValue(b)) / 2,
               (GetBValue(a) + GetBValue(b)) / 2);
}

// Selects the board into a memory DC for the life of the object.
class BoardDC : public CDC {
public:
    explicit BoardDC(CBitmap& board)
    {
        // A null window stands for the whole screen, so the memory DC matches the display's
        // format.
        CClientDC screen(nullptr);
        CreateCompatibleDC(&screen);
        // A bitmap can be selected into only one DC at a time, so two BoardDC objects for the same
        // board must not exist together.
        m_old = SelectObject(&board);
    }
    // Puts the old bitmap back before the base destructor deletes the DC, leaving the board free
    // for the next user.
    ~BoardDC() override { SelectObject(m_old); }

private:
    CBitmap* m_old;
};

}  // namespace

BEGIN_MESSAGE_MAP(CDisplayBoard, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CDisplayBoard::CDisplayBoard()
    : m_Width(0),
      m_Height(0),
      m_pFont(nullptr),
      m_TextColor(0),
      m_BackColor(0xFFFFFF),
      m_SinkMode(false),
      m_HilightColor(CalcHilightColor(0xFFFFFF)),
      m_ShadowColor(CalcShadowColor(0xFFFFFF)),
      m_TextShadowMode(false),
      m_VertGradation(false),
      m_HorzGradation(false),
      m_GradColor1(0),
      m_GradColor2(0),
      m_InsideFrameMode(false),
      m_InsideFrameColor(RGB(160, 160, 160)),
      m_UnderLineMode(false),
      m_UnderLineColor(RGB(160, 160, 160)),
      m_StripeMode(false)
{
}

CDisplayBoard::~CDisplayBoard() = default;

COLORREF CDisplayBoard::CalcHilightColor(COLORREF color)
{
    // Doubles each channel up to 255: 100 becomes 200, and 200 becomes 255. On a white base the
    // highlight is therefore white too.
    return ZoWnd::MapChannels(color, [](int c) { return std::min(c * 2, 255); });
}

COLORREF CDisplayBoard::CalcShadowColor(COLORREF color)
{
    return ZoWnd::MapChannels(color, [](int c) { return c / 2; });
}

void CDisplayBoard::RecalcEdgeColors(COLORREF base)
{
    m_HilightColor = CalcHilightColor(base);
    m_ShadowColor = CalcShadowColor(base);
}

BOOL CDisplayBoard::Create(const RECT& rect, CWnd* pParent)
{
    m_Width = rect.right - rect.left;
    m_Height = rect.bottom - rect.top;
    // The bitmap object must be empty before a new bitmap is attached to it.
    m_Board.DeleteObject();
    {
        CClientDC screen(nullptr);
        // At least one pixel each way, because Windows answers a zero size with a monochrome
        // bitmap.
        m_Board.CreateCompatibleBitmap(&screen, std::max(1, m_Width), std::max(1, m_Height));
    }
    // Filled before the window exists, so the first paint already has a finished picture.
    ClearBoard();
    // A disabled window takes no mouse input; it goes to the parent instead.
    return CWnd::Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_DISABLED | WS_GROUP, rect, pParent, 1);
}

void CDisplayBoard::SetBackColor(COLORREF color, bool recalc)
{
    m_BackColor = color;
    // A plain colour switches both gradients off, since ClearBoard would otherwise prefer them to
    // m_BackColor.
    m_VertGradation = m_HorzGradation = false;
    // Without recalc the edges keep their earlier colours, even if they no longer match the
    // background.
    if (recalc)
        RecalcEdgeColors(color);
}

void CDisplayBoard::SetBackColorVertGradation(COLORREF top, COLORREF bottom, bool recalc)
{
    m_GradColor1 = top;
    m_GradColor2 = bottom;
    m_VertGradation = true;
    // The two gradient flags exclude each other; ClearBoard tests the horizontal one first, so a
    // leftover flag would win.
    m_HorzGradation = false;
    if (recalc)
        RecalcEdgeColors(Mean(top, bottom));
}

void CDisplayBoard::SetBackColorHorzGradation(COLORREF left, COLORREF right, bool recalc)
{
    m_GradColor1 = left;
    m_GradColor2 = right;
    m_HorzGradation = true;
    m_VertGradation = false;
    if (recalc)
        RecalcEdgeColors(Mean(left, right));
}

void CDisplayBoard::ClearBoard()
{
    if (!m_Board.m_hObject)
        return;
    BoardDC dc(m_Board);
    const int w = m_Width, h = m_Height;
    if (m_HorzGradation) {
        for (int x = 0; x < w; ++x)
            Fill(dc, x, 0, x + 1, h, GradientStep(m_GradColor1, m_GradColor2, x, w));
    } else if (m_VertGradation) {
        for (int y = 0; y < h; ++y) {
            COLORREF c = GradientStep(m_GradColor1, m_GradColor2, y, h);
            // Stripes apply to the vertical gradient only. Odd rows get a quarter brighter, 100
            // becoming 125, with a limit of 255.
            if (m_StripeMode && (y & 1))
                c = ZoWnd::MapChannels(c, [](int v) { return std::min(v * 10 / 8, 255); });
            Fill(dc, 0, y, w, y + 1, c);
        }
    } else {
        Fill(dc, 0, 0, w, h, m_BackColor);
    }
    // Swapping the two edge colours makes the panel look sunken instead of raised.
    const COLORREF topLeft = m_SinkMode ? m_ShadowColor : m_HilightColor;
    const COLORREF bottomRight = m_SinkMode ? m_HilightColor : m_ShadowColor;
    Fill(dc, 0, 0, w, 1, topLeft);
    Fill(dc, 0, 0, 1, h, topLeft);
    // Drawn last, the bottom and right edges take the top-right and bottom-left corners.
    Fill(dc, 0, h - 1, w, h, bottomRight);
    Fill(dc, w - 1, 0, w, h, bottomRight);
    if (m_InsideFrameMode) {
        // The outline from (1, 1) to (w - 3, h - 3), both included.
        Fill(dc, 1, 1, w - 2, 2, m_InsideFrameColor);
        Fill(dc, 1, h - 3, w - 2, h - 2, m_InsideFrameColor);
        Fill(dc, 1, 1, 2, h - 2, m_InsideFrameColor);
        Fill(dc, w - 3, 1, w - 2, h - 2, m_InsideFrameColor);
    }
}

void CDisplayBoard::DrawText(const char* text, RECT* rect, UINT format)
{
    if (!m_Board.m_hObject || !rect)
        return;
    BoardDC dc(m_Board);
    CFont* old = m_pFont ? dc.SelectObject(m_pFont) : nullptr;
    dc.SetBkMode(TRANSPARENT);
    // The line is one pixel high, just above the rectangle's last pixel row, and is drawn first so
    // that the text lies over it.
    if (m_UnderLineMode)
        Fill(dc, rect->left, rect->bottom - 2, rect->right, rect->bottom - 1, m_UnderLineColor);
    const CString s(text);
    if (m_TextShadowMode) {
        // The shadow uses a moved copy of the rectangle and comes before the text, which then
        // covers all but the offset of one pixel.
        CRect shadow(rect);
        shadow.OffsetRect(1, 1);
        dc.SetTextColor(0);
        dc.DrawText(s, &shadow, format);
    }
    dc.SetTextColor(m_TextColor);
    dc.DrawText(s, rect, format);
    if (old)
        dc.SelectObject(old);
}

void CDisplayBoard::DrawBmp(HBITMAP bitmap, CPoint at)
{
    if (!m_Board.m_hObject || !bitmap)
        return;
    BITMAP info = {};
    ::GetObjectW(bitmap, sizeof info, &info);
    BoardDC dc(m_Board);
    CDC src;
    src.CreateCompatibleDC(&dc);
    // Selecting fails if the caller still has the bitmap in another DC. It is deselected at the
    // end, so the caller can use or delete it afterwards.
    HGDIOBJ old = ::SelectObject(src.m_hDC, bitmap);
    dc.BitBlt(at.x, at.y, info.bmWidth, info.bmHeight, &src, 0, 0, SRCCOPY);
    ::SelectObject(src.m_hDC, old);
}

void CDisplayBoard::DrawBmp(HBITMAP bitmap, POINT* at)
{
    // A null point means nothing is drawn.
    if (at)
        DrawBmp(bitmap, CPoint(*at));
}

void CDisplayBoard::FillSolidRect(RECT* rect, COLORREF color)
{
    if (!m_Board.m_hObject || !rect)
        return;
    BoardDC dc(m_Board);
    dc.FillSolidRect(rect, color);
}

void CDisplayBoard::OnPaint()
{
    // Created before the bitmap test, because it validates the window; otherwise WM_PAINT would
    // keep coming when there is no board.
    CPaintDC dc(this);
    if (!m_Board.m_hObject)
        return;
    BoardDC board(m_Board);
    dc.BitBlt(0, 0, m_Width, m_Height, &board, 0, 0, SRCCOPY);
}
