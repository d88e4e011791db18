/*
 * Lays out tagged text, paints it and finds the link under the mouse. One routine, DrawText, both
 * measures and paints, so the scroll range and the picture come from the same layout. SetText
 * stores the text, measures it and passes the size to the scrolling base class; the next paint
 * rebuilds m_Links, which the mouse handlers search. Link and hover rectangles are kept in content
 * coordinates, and Origin gives the offset that turns them into client coordinates.
 */
#include "MultiTextCtrl.h"

#include "ControlBmp.h"
#include "Cp932.h"
#include "ZoWndGdi.h"

#include <cstdlib>
#include <string>

namespace {

constexpr UINT kCopyCommand = 2001;
constexpr COLORREF kLinkColor = RGB(180, 40, 160);
constexpr COLORREF kHoverBack = RGB(192, 192, 192);
constexpr int kLeftMargin = 4;

// Four times -1 is the mark for no hovered link.
bool IsHovered(const RECT& r) { return r.left != -1 || r.top != -1 || r.right != -1 || r.bottom != -1; }

// Base 0 lets strtoul accept decimal as well as 0x notation. The tag has red in the high byte
// while COLORREF has it in the low one, so the bytes are swapped: 0xFF8000 becomes RGB(255, 128,
// 0).
COLORREF ParseColor(const CString& value)
{
    const unsigned long v = std::strtoul(value, nullptr, 0) & 0xFFFFFFul;
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

}  // namespace

BEGIN_MESSAGE_MAP(CMultiTextCtrl, ZoWnd::CScrollWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSEWHEEL()
    ON_WM_SIZE()
    ON_WM_RBUTTONDOWN()
    ON_WM_VSCROLL()
    ON_WM_HSCROLL()
    ON_WM_ERASEBKGND()
    ON_COMMAND(kCopyCommand, OnCopy)
END_MESSAGE_MAP()

CMultiTextCtrl::CMultiTextCtrl()
    : m_TagChar('$'),
      m_LineHeight(15),
      m_HoverRect{-1, -1, -1, -1},
      m_PushedLink(-1),
      m_TextColor(0),
      m_BackColor(0xFFFFFF),
      m_ReturnLineEnd(false),
      m_WrapWidth(0),
      m_BackBmp(nullptr)
{
    m_Font.CreateFont(14, 0, 0, 0, 500, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "ＭＳ Ｐゴシック");
    m_LinkFont.CreateFont(14, 0, 0, 0, 500, 0, 1, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "ＭＳ Ｐゴシック");
}

CMultiTextCtrl::~CMultiTextCtrl() = default;

// Splits at the first '='. The name is put in lower case only when there is a value; a tag without
// '=' is compared as written.
void CMultiTextCtrl::AnalyzeTag(CString tag, CString& name, CString& value)
{
    const int eq = tag.Find('=');
    if (eq >= 0) {
        name = tag.Left(eq);
        name.TrimLeft();
        name.TrimRight();
        name.MakeLower();
        value = tag.Mid(eq + 1);
        value.TrimLeft();
        value.TrimRight();
    } else {
        name = tag;
        name.TrimLeft();
        name.TrimRight();
        value.Empty();
    }
}

// Returns the size of the whole content: the widest line, and the line count times the line height
// plus 1, so three lines of 15 give 46. Measuring selects the same fonts as painting, because they
// decide the widths, but draws nothing and leaves m_Links alone.
CSize CMultiTextCtrl::DrawText(CDC& dc, bool measureOnly, CPoint origin, int visibleHeight)
{
    if (!measureOnly)
        m_Links.clear();
    dc.SetTextColor(m_TextColor);
    dc.SetBkColor(m_BackColor);
    // Opaque text cells would cover the background picture.
    dc.SetBkMode(m_BackBmp ? TRANSPARENT : OPAQUE);
    CFont* oldFont = dc.SelectObject(&m_Font);
    const int lh = m_LineHeight;
    COLORREF current = m_TextColor;
    bool linkOpen = false;
    int linkId = 0;
    CPoint linkStart;
    int n = 0;
    int width = 0;
    int x = kLeftMargin;
    int y = 1;

    // Draws at the current x and y without advancing them. A piece wholly outside the view is
    // skipped: with a line height of 15, a top edge at -15 is out, while one at -14 still shows a
    // row.
    auto emit = [&](const char* s, int len) {
        if (measureOnly || len <= 0)
            return;
        const int vy = y - origin.y;
        if (vy <= -lh || vy >= visibleHeight)
            return;
        // The highlight goes to the piece that starts exactly at the hovered link's top left
        // corner.
        const bool hover = IsHovered(m_HoverRect) && m_HoverRect.left == x && m_HoverRect.top == y;
        int oldMode = 0;
        if (hover) {
            oldMode = dc.SetBkMode(OPAQUE);
            dc.SetBkColor(kHoverBack);
        }
        dc.TextOut(x - origin.x, vy, s, len);
        if (hover) {
            dc.SetBkColor(m_BackColor);
            dc.SetBkMode(oldMode);
        }
    };
    auto newLine = [&] {
        ++n;
        x = kLeftMargin;
        y = n * lh + 1;
    };
    // Draws a stretch of text without tags. If it passes the wrap width, the part that fits is
    // drawn, a new line is begun and the rest goes round the loop again.
    auto run = [&](const char* s, int len) {
        while (len > 0) {
            const int w = dc.GetTextExtent(s, len).cx;
            if (m_ReturnLineEnd && x + w > m_WrapWidth) {
                int i = 0, sum = 0;
                while (i < len) {
                    // A double-byte character is measured and moved as one unit, so a line break
                    // never splits it.
                    const int cl = (IsCp932LeadByte(static_cast<unsigned char>(s[i])) && i + 1 < len) ? 2 : 1;
                    const int cw = dc.GetTextExtent(s + i, cl).cx;
                    // The first character of a line is accepted even if it is wider than the wrap
                    // width. Otherwise nothing would be consumed and the loop would never end.
                    const bool firstOfLine = x == kLeftMargin && i == 0;
                    if (x + sum + cw > m_WrapWidth && !firstOfLine)
                        break;
                    sum += cw;
                    i += cl;
                }
                if (i >= len) {  // it fits after all (rounding of the whole run)
                    emit(s, len);
                    x += w;
                    return;
                }
                emit(s, i);
                x += sum;
                width = std::max(width, x);
                s += i;
                len -= i;
                newLine();
                continue;
            }
            emit(s, len);
            x += w;
            return;
        }
    };

    const char* text = m_Text;
    const int total = m_Text.GetLength();
    int lineStart = 0;
    // A final line break adds no empty line: "a\n" is one line, "a\n\n" is two.
    while (lineStart < total) {
        int lineEnd = lineStart;
        while (lineEnd < total && text[lineEnd] != '\n')
            ++lineEnd;
        const int next = lineEnd + 1;
        int end = lineEnd;
        if (end > lineStart && text[end - 1] == '\r')
            --end;
        x = kLeftMargin;
        // n also counts the lines added by wrapping, so a source line starts below all the lines
        // the previous one took.
        y = n * lh + 1;
        int pos = lineStart;
        while (pos < end) {
            int sep = pos;
            while (sep < end && text[sep] != m_TagChar)
                ++sep;
            run(text + pos, sep - pos);
            if (sep >= end)
                break;
            // Everything between two tag characters is taken out of the text, including unknown
            // and empty tags, so a doubled tag character prints nothing.
            int close = sep + 1;
            while (close < end && text[close] != m_TagChar)
                ++close;
            if (close >= end)
                break;  // an unclosed tag hides the rest of the line
            CString name, value;
            AnalyzeTag(CString(text + sep + 1, close - sep - 1), name, value);
            if (name == "color") {
                // The colour stays in force over the following lines until another tag changes it,
                // and returns after a link ends.
                current = ParseColor(value);
                dc.SetTextColor(current);
            } else if (name == "link") {
                dc.SelectObject(&m_LinkFont);
                dc.SetTextColor(kLinkColor);
                linkId = static_cast<int>(std::strtoul(value, nullptr, 0));
                linkStart = CPoint(x, y);
                linkOpen = true;
            } else if (name == "/link") {
                dc.SelectObject(&m_Font);
                dc.SetTextColor(current);
                if (linkOpen) {
                    // A link is listed only when its end tag is reached during painting. Until the
                    // first paint after SetText, the list still belongs to the old text.
                    if (!measureOnly)
                        m_Links.push_back(Link{linkId, RECT{linkStart.x, linkStart.y, x, y + lh}});
                    linkOpen = false;
                }
            }
            pos = close + 1;
        }
        width = std::max(width, x);
        ++n;
        lineStart = next;
    }
    dc.SelectObject(oldFont);
    return CSize(width, n * lh + 1);
}

CSize CMultiTextCtrl::CalcWindowSize()
{
    // A null window gives the screen's device context, so measuring needs no window of its own.
    CClientDC dc(nullptr);
    return DrawText(dc, true, CPoint(0, 0), 0);
}

CPoint CMultiTextCtrl::Origin() const
{
    // Scroll positions count lines, not pixels: position 3 with a line size of 15 is an offset of
    // 45.
    return CPoint(GetScrollPos(SB_HORZ) * m_LineSize.cx, GetScrollPos(SB_VERT) * m_LineSize.cy);
}

void CMultiTextCtrl::ApplyScrollSizes()
{
    // A page is five lines, and one horizontal step is as wide as a line is high.
    SetScrollSizes(CalcWindowSize(), CSize(m_LineHeight * 5, m_LineHeight * 5), CSize(m_LineHeight, m_LineHeight));
}

int CMultiTextCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (ZoWnd::CScrollWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    CRect client;
    GetClientRect(&client);
    // The wrap width must be set before measuring. It is read again afterwards because a scroll
    // bar may have appeared and narrowed the client area.
    m_WrapWidth = client.Width();
    ApplyScrollSizes();
    GetClientRect(&client);
    m_WrapWidth = client.Width();
    return 0;
}

// May be called before the window exists: the text is then only stored, and OnCreate measures it.
void CMultiTextCtrl::SetText(CString text, bool redraw, bool scrollToEnd)
{
    // Kept for the comparison below, because OnSize can change m_WrapWidth while the scroll bars
    // are being adjusted.
    const int remembered = m_WrapWidth;
    if (m_hWnd) {
        SetScrollPos(SB_HORZ, 0, FALSE);
        SetScrollPos(SB_VERT, 0, FALSE);
    }
    m_Text = text;
    // The hovered link belongs to the old text, so the mouse capture taken for it is given back.
    if (IsHovered(m_HoverRect)) {
        if (m_hWnd && CWnd::GetCapture() && CWnd::GetCapture()->m_hWnd == m_hWnd)
            ReleaseCapture();
    }
    m_HoverRect = RECT{-1, -1, -1, -1};
    if (!m_hWnd)
        return;
    // Keeps the steps in between off the screen.
    SetRedraw(FALSE);
    ApplyScrollSizes();
    CRect client;
    GetClientRect(&client);
    // A scroll bar came or went, so the text was wrapped for the wrong width and has to be
    // measured again.
    if (client.Width() != remembered && m_ReturnLineEnd) {
        m_WrapWidth = client.Width();
        ApplyScrollSizes();
        GetClientRect(&client);
    }
    if (scrollToEnd && client.Height() < m_TotalSize.cy) {
        int minPos = 0, maxPos = 0;
        GetScrollRange(SB_VERT, &minPos, &maxPos);
        // Windows limits the position to the last full page, so the end of the text lands at the
        // bottom of the view.
        SetScrollPos(SB_VERT, maxPos, TRUE);
    }
    // Turning redraw back on paints nothing by itself. With redraw false, the caller has to see to
    // the repaint.
    SetRedraw(TRUE);
    if (redraw)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
}

void CMultiTextCtrl::OnSize(UINT nType, int cx, int cy)
{
    // The base class goes first because it may show or hide scroll bars, which changes the width
    // read below.
    ZoWnd::CScrollWnd::OnSize(nType, cx, cy);
    CRect client;
    GetClientRect(&client);
    m_WrapWidth = client.Width();
}

BOOL CMultiTextCtrl::OnEraseBkgnd(CDC*)
{
    // Paint fills the background itself; erasing it first would flicker.
    return TRUE;
}

void CMultiTextCtrl::OnPaint()
{
    CPaintDC dc(this);
    Paint(dc);
}

// Paints into a device context the caller gives (PrintWindow, captures).
LRESULT CMultiTextCtrl::OnPrintClient(WPARAM wParam, LPARAM)
{
    return ZoWnd::PrintClient(wParam, [this](CDC& dc) { Paint(dc); });
}

// Without a picture the text is drawn directly. With one, background, picture and text are put
// together in a memory bitmap and copied in a single step, so no half-finished state is seen.
void CMultiTextCtrl::Paint(CDC& dc)
{
    CRect client;
    GetClientRect(&client);
    const CPoint origin = Origin();
    if (!m_BackBmp || !m_BackBmp->GetHbmp()) {
        dc.FillSolidRect(&client, m_BackColor);
        DrawText(dc, false, origin, client.Height());
        return;
    }
    CDC mem;
    mem.CreateCompatibleDC(&dc);
    CBitmap off;
    off.CreateCompatibleBitmap(&dc, std::max(1, client.Width()), std::max(1, client.Height()));
    CBitmap* oldOff = mem.SelectObject(&off);
    // The picture may be smaller than the client area, so the rest needs the background colour. It
    // is drawn at the client's corner and does not move with the text.
    mem.FillSolidRect(&client, m_BackColor);
    {
        CDC pic;
        pic.CreateCompatibleDC(&dc);
        HGDIOBJ old = ::SelectObject(pic.m_hDC, m_BackBmp->GetHbmp());
        mem.BitBlt(0, 0, m_BackBmp->GetWidth(), m_BackBmp->GetHeight(), &pic, 0, 0, SRCCOPY);
        ::SelectObject(pic.m_hDC, old);
    }
    DrawText(mem, false, origin, client.Height());
    dc.BitBlt(0, 0, client.Width(), client.Height(), &mem, 0, 0, SRCCOPY);
    // GDI cannot delete a bitmap that is still selected, so it is taken out before its destructor
    // runs.
    mem.SelectObject(oldOff);
}

void CMultiTextCtrl::OnLButtonDown(UINT, CPoint point)
{
    // Set before the parent is notified, because SendMessage returns only after the parent has
    // handled the click and perhaps asked for the link. A click beside the links leaves -1.
    m_PushedLink = -1;
    const CPoint origin = Origin();
    for (const Link& link : m_Links) {
        CRect r(link.rect);
        r.OffsetRect(-origin.x, -origin.y);
        if (r.PtInRect(point))
            m_PushedLink = link.id;
    }
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), 0), reinterpret_cast<LPARAM>(m_hWnd));
    SetFocus();
    Default();
}

void CMultiTextCtrl::OnMouseMove(UINT, CPoint point)
{
    RECT hovered = {-1, -1, -1, -1};
    CPoint screen = point;
    ClientToScreen(&screen);
    CRect client;
    GetClientRect(&client);
    const CPoint origin = Origin();
    // While the mouse is captured, moves arrive from outside too. They count as no link, as does a
    // point covered by another window.
    if (::WindowFromPoint(screen) == m_hWnd && client.PtInRect(point)) {
        for (const Link& link : m_Links) {
            CRect r(link.rect);
            r.OffsetRect(-origin.x, -origin.y);
            if (r.PtInRect(point)) {
                hovered = link.rect;
                break;
            }
        }
    }
    if (!EqualRect(&hovered, &m_HoverRect)) {
        const bool wasHovered = IsHovered(m_HoverRect);
        const RECT old = m_HoverRect;
        // Must be stored before the redraws below, which paint at once and read it. The hovered
        // rectangle is a copy because painting rebuilds m_Links.
        m_HoverRect = hovered;
        // The old link is redrawn to lose its highlight, the new one to gain it.
        for (const RECT* r : {&old, static_cast<const RECT*>(&hovered)}) {
            if (IsHovered(*r)) {
                CRect moved(*r);
                moved.OffsetRect(-origin.x, -origin.y);
                RedrawWindow(&moved, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            }
        }
        // The capture lets the control notice the mouse leaving the window. Moving straight from
        // one link to another keeps it.
        if (IsHovered(hovered) && !wasHovered)
            SetCapture();
        else if (!IsHovered(hovered) && CWnd::GetCapture() && CWnd::GetCapture()->m_hWnd == m_hWnd)
            ReleaseCapture();
    }
}

// Scrolling shifts the pixels already on screen, which would drag the fixed picture along. With a
// picture, the shift is therefore hidden and everything is repainted.
template <class Scroll>
void CMultiTextCtrl::ScrollWithPicture(Scroll scroll)
{
    if (!m_BackBmp) {
        scroll();
        return;
    }
    SetRedraw(FALSE);
    scroll();
    SetRedraw(TRUE);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

BOOL CMultiTextCtrl::OnMouseWheel(UINT, short zDelta, CPoint)
{
    CRect client;
    GetClientRect(&client);
    if (client.Height() < m_TotalSize.cy) {
        ScrollWithPicture([&] {
            // One line per message, whatever the size of the wheel delta. Windows keeps the
            // position within the range.
            const int pos = GetScrollPos(SB_VERT) + (zDelta < 0 ? 1 : -1);
            SetScrollPosition(CPoint(GetScrollPos(SB_HORZ), pos));
        });
    }
    return static_cast<BOOL>(Default());
}

void CMultiTextCtrl::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    ScrollWithPicture([&] { ZoWnd::CScrollWnd::OnVScroll(nSBCode, nPos, pScrollBar); });
}

void CMultiTextCtrl::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    ScrollWithPicture([&] { ZoWnd::CScrollWnd::OnHScroll(nSBCode, nPos, pScrollBar); });
}

void CMultiTextCtrl::OnRButtonDown(UINT, CPoint point)
{
    // The previous menu has to go before m_Menu can hold a new one.
    m_Menu.DestroyMenu();
    m_Menu.CreatePopupMenu();
    m_Menu.AppendMenu(MF_STRING | (m_Text.IsEmpty() ? MF_GRAYED : 0), kCopyCommand, "コピー(&C)");
    // The menu opens at the click point measured from the window's own top
    // left corner on the screen.
    CRect window;
    GetWindowRect(&window);
    point.Offset(window.left, window.top);
    m_Menu.TrackPopupMenu(TPM_RIGHTBUTTON, point.x, point.y, this);
}

void CMultiTextCtrl::OnCopy()
{
    if (m_Text.IsEmpty())
        return;
    // The copy has the raw text with its tags.
    CString text = m_Text;
    text.Replace("\n", "\r\n");
    const std::wstring wide = Cp932ToWide(std::string(text));
    if (!::OpenClipboard(m_hWnd))
        return;
    ::EmptyClipboard();
    // Includes the terminating zero that CF_UNICODETEXT requires.
    const size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
    if (HGLOBAL mem = ::GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        if (void* p = ::GlobalLock(mem)) {
            std::memcpy(p, wide.c_str(), bytes);
            ::GlobalUnlock(mem);
            // After success the system owns the memory, so it is freed here only on failure.
            if (!::SetClipboardData(CF_UNICODETEXT, mem))
                ::GlobalFree(mem);
        } else {
            ::GlobalFree(mem);
        }
    }
    ::CloseClipboard();
}
