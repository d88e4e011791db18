/*
 * Edits a private copy of the palette and writes it to the caller's array only in OnOK, so
 * cancelling leaves the caller's entries alone. Sliders and number edits both end in SetComponent,
 * which changes the selected entry, while ShowEntry goes the other way and loads an entry into the
 * controls. m_showing is set while code writes the edits, so that their change messages are not
 * taken for typing.
 */
#include "ColorPalletDlg.h"

#include "ColorSliders.h"
#include "Cp932.h"

#include <algorithm>
#include <cstring>

using namespace Scenwright;

namespace {

// Entry i uses swatch i and comment i, so both tables must keep the same order.
const int kSwatch[PALETTE_SIZE] = {1056, 1060, 1062, 1064, 1066, 1068, 1070, 1072, 1074, 1076};
const int kComment[PALETTE_SIZE] = {1057, 1061, 1063, 1065, 1067, 1069, 1071, 1073, 1075, 1077};
const ColorSliderIds kSliders = {{1042, 1043, 1044}, {1055, 1047, 1054}};

}  // namespace

BEGIN_MESSAGE_MAP(CColorPalletDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_VSCROLL()
    ON_EN_CHANGE(1055, OnRedChanged)
    ON_EN_CHANGE(1047, OnGreenChanged)
    ON_EN_CHANGE(1054, OnBlueChanged)
END_MESSAGE_MAP()

BOOL CColorPalletDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_pPalette)
        std::memcpy(m_work, m_pPalette, sizeof m_work);
    m_selected = std::clamp(m_selected, 0, PALETTE_SIZE - 1);
    for (int i = 0; i < PALETTE_SIZE; ++i) {
        SetDlgItemText(kComment[i], m_work[i].comment);
        CWnd* s = GetDlgItem(kSwatch[i]);
        CRect r;
        s->GetWindowRect(&r);
        ScreenToClient(&r);
        // Kept in client coordinates, as both painting and hit testing use them.
        m_swatch[i] = r;
    }
    ShowEntry();
    return TRUE;
}

void CColorPalletDlg::ShowEntry()
{
    m_showing = true;
    ShowColorInSliders(*this, kSliders, m_work[m_selected].color);
    m_showing = false;
}

void CColorPalletDlg::SetComponent(int component, int value)
{
    m_work[m_selected].color = WithColorComponent(m_work[m_selected].color, component, value);
    // Without a window only the entry changes, so a component can be set before the dialog is
    // opened.
    if (m_hWnd) {
        SetSliderComponent(*this, kSliders, component, value);
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
}

void CColorPalletDlg::OnComponentEdited(int component)
{
    if (m_showing)
        return;
    CString text;
    GetDlgItemText(kSliders.edit[component], text);
    // An empty or non-numeric text counts as 0, and 300 is stored as 255.
    SetComponent(component, std::atoi(text));
}

void CColorPalletDlg::OnVScroll(UINT, UINT, CScrollBar* pScrollBar)
{
    int v = 0;
    const int i = SliderComponent(*this, kSliders, pScrollBar ? pScrollBar->m_hWnd : nullptr, v);
    if (i < 0)
        return;
    SetComponent(i, v);
    // Without the flag, this text would come back through OnComponentEdited as a second edit.
    m_showing = true;
    CString text;
    text.Format("%d", std::clamp(v, 0, 255));
    SetDlgItemText(kSliders.edit[i], text);
    m_showing = false;
}

void CColorPalletDlg::OnPaint()
{
    CPaintDC dc(this);
    HBRUSH black = static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH));
    HBRUSH white = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
    HBRUSH face = ::GetSysColorBrush(COLOR_BTNFACE);
    for (int i = 0; i < PALETTE_SIZE; ++i) {
        // The selected swatch gets a white and a black ring outside its own frame. The others get
        // the same rings in the button colour, which erases an earlier selection.
        RECT r = m_swatch[i];
        dc.FillSolidRect(&r, m_work[i].color);
        ::FrameRect(dc.m_hDC, &r, black);
        ::InflateRect(&r, 1, 1);
        ::FrameRect(dc.m_hDC, &r, i == m_selected ? white : face);
        ::InflateRect(&r, 1, 1);
        ::FrameRect(dc.m_hDC, &r, i == m_selected ? black : face);
    }
}

void CColorPalletDlg::OnLButtonDown(UINT, CPoint point)
{
    for (int i = 0; i < PALETTE_SIZE; ++i)
        if (::PtInRect(&m_swatch[i], point)) {
            m_selected = i;
            ShowEntry();
            ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            break;
        }
    Default();
}

void CColorPalletDlg::OnOK()
{
    for (int i = 0; i < PALETTE_SIZE; ++i) {
        CString text;
        GetDlgItemText(kComment[i], text);
        const char* s = text;
        // A comment is cut on a character boundary.
        const size_t n = Cp932CutLength(s, std::strlen(s), COMMENT_MAX);
        // Clearing first leaves no tail of a longer old comment behind the new text.
        std::memset(m_work[i].comment, 0, sizeof m_work[i].comment);
        std::memcpy(m_work[i].comment, s, n);
    }
    m_changed = false;
    if (m_pPalette) {
        // The comparison must come before the copy, after which both arrays are equal.
        for (int i = 0; i < PALETTE_SIZE; ++i)
            if (m_work[i].color != m_pPalette[i].color || std::strcmp(m_work[i].comment, m_pPalette[i].comment) != 0)
                m_changed = true;
        std::memcpy(m_pPalette, m_work, sizeof m_work);
    }
    EndDialog(IDOK);
}
