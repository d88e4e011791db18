/*
 * Lets the user pick a colour with three sliders and three number fields, keeping the result in
 * m_color. A change in either kind of control updates m_color and the matching control, then
 * repaints the sample. The flag m_showing stops text set by the dialog itself from being handled
 * as typing.
 */
#include "EventPaintColorDlg.h"

#include "ColorSliders.h"

#include <algorithm>
#include <cstdlib>

namespace {
const ColorSliderIds kSliders = {{1042, 1043, 1044}, {1045, 1046, 1047}};
}

BEGIN_MESSAGE_MAP(CEventPaintColorDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_VSCROLL()
    ON_EN_CHANGE(1045, OnRedChanged)
    ON_EN_CHANGE(1046, OnGreenChanged)
    ON_EN_CHANGE(1047, OnBlueChanged)
END_MESSAGE_MAP()

BOOL CEventPaintColorDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(1034, m_title);
    // Setting an edit's text sends EN_CHANGE at once, which would lead back into OnComponentEdited
    // while the controls are still being filled.
    m_showing = true;
    ShowColorInSliders(*this, kSliders, m_color);
    m_showing = false;
    return TRUE;
}

void CEventPaintColorDlg::OnComponentEdited(int component)
{
    if (m_showing)
        return;
    CString text;
    GetDlgItemText(kSliders.edit[component], text);
    // Empty or non-numeric text counts as 0.
    const int v = std::atoi(text);
    m_color = WithColorComponent(m_color, component, v);
    SetSliderComponent(*this, kSliders, component, v);
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CEventPaintColorDlg::OnVScroll(UINT, UINT, CScrollBar* pScrollBar)
{
    int v = 0;
    const int i = SliderComponent(*this, kSliders, pScrollBar ? pScrollBar->m_hWnd : nullptr, v);
    // A negative index means the scroll did not come from one of the three sliders.
    if (i < 0)
        return;
    m_color = WithColorComponent(m_color, i, v);
    m_showing = true;
    CString text;
    text.Format("%d", std::clamp(v, 0, 255));
    SetDlgItemText(kSliders.edit[i], text);
    m_showing = false;
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CEventPaintColorDlg::OnPaint()
{
    CPaintDC dc(this);
    CRect r;
    GetDlgItem(1041)->GetWindowRect(&r);
    ScreenToClient(&r);
    ::DrawEdge(dc.m_hDC, &r, BDR_SUNKENOUTER, BF_RECT);
    // Keeps the fill inside the one-pixel edge just drawn.
    r.DeflateRect(1, 1);
    dc.FillSolidRect(&r, m_color);
}
