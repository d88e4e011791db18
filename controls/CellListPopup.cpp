/*
 * Holds a short list of hint texts and paints them as framed rows, where SetFirstItem starts a
 * list over, AddItem extends it and OnPaint draws to the size GetListSize measures.
 */
#include "CellListPopup.h"

#include "ZoWndGdi.h"

namespace {
constexpr int kMaxEntries = 19;
constexpr COLORREF kHintBack = 0xC8FFFF;
}  // namespace

BEGIN_MESSAGE_MAP(CCellListPopup, CWnd)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CCellListPopup::CCellListPopup() : m_Count(0), m_RowHeight(20) {}
CCellListPopup::~CCellListPopup() = default;

void CCellListPopup::SetFirstItem(const char* text)
{
    m_Items[0] = text;
    m_Count = 1;
}

void CCellListPopup::AddItem(const char* text)
{
    // Entries past the nineteenth are dropped silently, so m_Count stays within m_Items.
    if (m_Count < kMaxEntries)
        m_Items[m_Count++] = text;
}

CSize CCellListPopup::GetListSize(CDC& dc)
{
    int width = 0;
    for (int i = 0; i < m_Count; ++i)
        width = std::max(width, static_cast<int>(dc.GetTextExtent(m_Items[i]).cx));
    // The 6 leaves 3 pixels on each side of the widest text and the 2 a frame row above and below:
    // 4 entries of height 20 give 82.
    return CSize(width + 6, m_Count * m_RowHeight + 2);
}

void CCellListPopup::OnPaint()
{
    CPaintDC dc(this);
    const CSize size = GetListSize(dc);
    const int w = size.cx, h = size.cy;
    ZoWnd::Fill(dc, 0, 0, w, h, kHintBack);
    dc.SetTextColor(0);
    dc.SetBkColor(kHintBack);
    dc.SetBkMode(OPAQUE);
    for (int i = 0; i < m_Count; ++i) {
        CRect r(3, 1 + m_RowHeight * i, w, 1 + m_RowHeight * (i + 1));
        dc.DrawText(m_Items[i], &r, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    }
    ZoWnd::Fill(dc, 0, 0, 1, h, 0);
    ZoWnd::Fill(dc, 0, 0, w, 1, 0);
    ZoWnd::Fill(dc, w - 1, 0, w, h, 0);
    ZoWnd::Fill(dc, 0, h - 1, w, h, 0);
}

void CCellListPopup::OnLButtonDown(UINT, CPoint)
{
    Default();
}
