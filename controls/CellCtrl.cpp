/*
 * Puts windows around the grid model: two panes side by side, with a separator bar between them
 * when there are fixed columns. The panes exist from construction, so columns and lines can be
 * filled in before any window is created. Window creation then settles font, row heights and
 * widths, in that order, before it makes the child windows. Resizing and dragging the separator
 * both end in LocateWindow, which is where the children get their places. The model calls back
 * through LinesChanged and RepaintPanes when its contents need redrawing.
 */
#include "CellCtrl.h"

#include "CellPaneWnd.h"
#include "CellSeparatorWnd.h"
#include "Cp932.h"
#include "ZoWndGdi.h"

#include <cstring>

namespace {
constexpr UINT kFixedPaneId = 3000;
constexpr UINT kSeparatorId = 3001;
constexpr UINT kScrollPaneId = 3002;
constexpr int kSeparatorWidth = 7;
}  // namespace

// Held through a pointer so that the header needs only forward declarations of the pane and
// separator classes.
struct CCellCtrl::PaneBlock {
    CCellPaneWnd fixed;
    CCellPaneWnd scroll;
    CCellSeparatorWnd separator;
};

BEGIN_MESSAGE_MAP(CCellCtrl, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_ERASEBKGND()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CCellCtrl::CCellCtrl()
    : m_Panes(new PaneBlock), m_FixedWidth(0), m_SepDragging(false), m_SepDragStartWidth(0)
{
    // The model uses its pane pointers without a null check, so they must be set before any other
    // grid call.
    AttachPanes(&m_Panes->fixed, &m_Panes->scroll);
    m_Panes->fixed.SetGridWnd(this);
    m_Panes->scroll.SetGridWnd(this);
}

CCellCtrl::~CCellCtrl()
{
    // The child windows belong to objects inside the pane block, so the window goes first, while
    // those objects still exist.
    if (m_hWnd)
        DestroyWindow();
    delete m_Panes;
}

CCellPaneWnd& CCellCtrl::Fixed() { return m_Panes->fixed; }
CCellPaneWnd& CCellCtrl::Scroll() { return m_Panes->scroll; }

int CCellCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    LOGFONTA lf = {};
    lf.lfHeight = FontHeightFor(m_FontSize);
    lf.lfWeight = 500;
    lf.lfCharSet = SHIFTJIS_CHARSET;
    std::strcpy(lf.lfFaceName, "ＭＳ ゴシック");
    // The height returned here must be known before SetUpPanes, which makes rows at least that
    // tall.
    SetTextCellHeight(ZoWnd::CreateGridFont(m_Font, lf));
    Fixed().SetPaneFont(&m_Font);
    Scroll().SetPaneFont(&m_Font);
    SetUpPanes();
    // Comes after SetUpPanes because the sum includes the line-number width handed to the panes
    // there.
    m_FixedWidth = CalcFixedPaneWidth();
    Fixed().SetHorzScrollVerShowMode(1);
    Fixed().SetVertScrollVerShowMode(2);
    Scroll().SetHorzScrollVerShowMode(1);
    Scroll().SetVertScrollVerShowMode(0);
    // A placeholder size; LocateWindow gives the children their real places on the next WM_SIZE.
    const CRect small(0, 0, 10, 10);
    Fixed().Create(WS_CHILD | WS_VISIBLE | WS_HSCROLL, small, this, kFixedPaneId);
    Scroll().Create(WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, small, this, kScrollPaneId);
    m_Panes->separator.Create(nullptr, "", WS_CHILD | WS_VISIBLE, small, this, kSeparatorId);
    return 0;
}

void CCellCtrl::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    CRect client(0, 0, cx, cy);
    LocateWindow(client);
}

void CCellCtrl::LocateWindow(CRect& client)
{
    // A size message can arrive before the children are created; there is nothing to place then.
    if (!Scroll().m_hWnd)
        return;
    const int t = client.top, b = client.bottom, r = client.right;
    int x = 0;
    if (m_Separater < 1) {
        Fixed().ShowWindow(SW_HIDE);
        m_Panes->separator.ShowWindow(SW_HIDE);
    } else {
        // The clamped width is stored, so a fixed pane narrowed by a small window stays narrow
        // when the window grows again. With a client 300 wide, a width of 400 becomes 290, the
        // separator starts at 290 and the scroll pane at 297.
        if (m_FixedWidth > r - 10)
            m_FixedWidth = r - 10;
        if (m_FixedWidth < 10)
            m_FixedWidth = 10;
        Fixed().MoveWindow(0, t, m_FixedWidth, b - t, TRUE);
        m_Panes->separator.MoveWindow(m_FixedWidth, t, kSeparatorWidth, b - t, TRUE);
        x = m_FixedWidth + kSeparatorWidth;
    }
    Scroll().MoveWindow(x, t, r - x, b - t, TRUE);
}

void CCellCtrl::OnLButtonDown(UINT, CPoint point)
{
    m_SepDragging = true;
    m_SepDragStart = point;
    m_SepDragStartWidth = m_FixedWidth;
}

void CCellCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    // The button may have been released where this window got no button-up message; the flags of
    // the move reveal that and end the drag.
    if (!(nFlags & MK_LBUTTON))
        m_SepDragging = false;
    if (!m_SepDragging)
        return;
    // Measured from the start of the drag, so clamping in LocateWindow adds up no error. A start
    // width of 120, pressed at x 124 and now at x 150, gives 146.
    const int width = m_SepDragStartWidth + (point.x - m_SepDragStart.x);
    if (width != m_FixedWidth) {
        m_FixedWidth = width;
        CRect client;
        GetClientRect(&client);
        LocateWindow(client);
    }
}

void CCellCtrl::OnLButtonUp(UINT, CPoint)
{
    m_SepDragging = false;
}

BOOL CCellCtrl::OnEraseBkgnd(CDC*)
{
    // Nonzero tells Windows that the background is dealt with, which avoids flicker behind the
    // panes.
    return TRUE;
}

void CCellCtrl::OnSetFocus(CWnd* pOldWnd)
{
    CWnd::OnSetFocus(pOldWnd);
    int line, column, state;
    GetSelectedCell(&line, &column, &state);
    // The grid passes the focus on to the pane holding the selected column; without a selected
    // column it keeps the focus itself.
    if (column != -1) {
        if (column >= m_Separater)
            Scroll().SetFocus();
        else
            Fixed().SetFocus();
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
}

void CCellCtrl::OnKillFocus(CWnd* pNewWnd)
{
    CWnd::OnKillFocus(pNewWnd);
}

void CCellCtrl::LinesChanged()
{
    // Scroll sizes come first, since the redraw below paints at once instead of waiting for a
    // later WM_PAINT.
    Fixed().RecalcScrollSizes();
    Scroll().RecalcScrollSizes();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void CCellCtrl::RepaintPanes()
{
    Fixed().RepaintPane();
    Scroll().RepaintPane();
}

BOOL CCellCtrl::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_TAB) {
        const bool backward = ::GetKeyState(VK_SHIFT) < 0;
        HWND parent = ::GetParent(m_hWnd);
        HWND first = ::GetWindow(m_hWnd, GW_HWNDFIRST);
        HWND last = ::GetWindow(m_hWnd, GW_HWNDLAST);
        HWND h = m_hWnd;
        // Walks the sibling windows, wrapping at either end, to the next enabled one with
        // WS_TABSTOP. Coming back to the grid itself ends the search, and the count bounds the
        // loop.
        for (int passed = 0; passed < 99; ++passed) {
            h = ::GetWindow(h, backward ? GW_HWNDPREV : GW_HWNDNEXT);
            if (!h)
                h = backward ? last : first;
            if (h == m_hWnd)
                break;
            const LONG style = ::GetWindowLongW(h, GWL_STYLE);
            if ((style & WS_TABSTOP) && ::IsWindowEnabled(h))
                break;
        }
        (void)parent;
        ::SetFocus(h);
    }
    return CWnd::PreTranslateMessage(pMsg);
}

void CCellCtrl::InsertTextToEditCell(const char* text)
{
    if (!m_hWnd || !text)
        return;
    CCellPaneWnd* pane = Fixed().IsEditBoxOpen() ? &Fixed() : Scroll().IsEditBoxOpen() ? &Scroll() : nullptr;
    if (!pane)
        return;
    // Replace the selection (or insert at the caret) directly; the user's
    // clipboard stays as it was.
    const std::wstring wide = Cp932ToWide(std::string(text));
    ::SendMessageW(pane->EditBox().m_hWnd, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(wide.c_str()));
}
