/*
 * Edits the document's palette on a working copy, through clickable squares, sliders and edit
 * boxes. A click selects an entry and LoadSelected shows its components in the controls; a slider
 * or edit change brings the other controls into line and goes through Apply into the copy.
 * m_loading is set while code fills the edits, so that their change notices are not taken for
 * input. The document is written only in OnOK, and the static helpers serve other dialogs.
 */
#include "MapPaletteDlg.h"

#include "MapwrightDoc.h"
#include "resource.h"

#include <algorithm>

namespace {

int Clamp255(int v) { return std::max(0, std::min(v, 255)); }

}  // namespace

BEGIN_MESSAGE_MAP(CMapPaletteDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_VSCROLL()
    ON_EN_CHANGE(IDC_PAL_R, OnEditChanged)
    ON_EN_CHANGE(IDC_PAL_G, OnEditChanged)
    ON_EN_CHANGE(IDC_PAL_B, OnEditChanged)
END_MESSAGE_MAP()

CMapPaletteDlg::CMapPaletteDlg(CMapwrightDoc* doc) : CDialog(IDD_MAP_PALETTE), m_doc(doc) {}

void CMapPaletteDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // MFC expects a DDV check directly after the DDX call for the same control, because a failed
    // check returns the focus to that control.
    DDX_Text(pDX, IDC_PAL_R, m_r);
    DDV_MinMaxInt(pDX, m_r, 0, 255);
    DDX_Text(pDX, IDC_PAL_G, m_g);
    DDV_MinMaxInt(pDX, m_g, 0, 255);
    DDX_Text(pDX, IDC_PAL_B, m_b);
    DDV_MinMaxInt(pDX, m_b, 0, 255);
}

// Returns a reference, so Apply can assign through it. A negative selection means the lake colour;
// any other must be 0 to 31.
COLORREF& CMapPaletteDlg::Selected() { return m_selected < 0 ? m_lake : m_colors[m_selected]; }

BOOL CMapPaletteDlg::OnInitDialog()
{
    std::copy(m_doc->m_palette, m_doc->m_palette + 32, m_colors);
    m_lake = m_doc->m_seaColor;
    // The edits' change notices while they are filled are not the user's.
    m_loading = true;
    CDialog::OnInitDialog();
    m_loading = false;
    CRect r;
    GetDlgItem(IDC_PAL_LAKE)->GetWindowRect(&r);
    ScreenToClient(&r);
    // The lake square takes the control's top-left corner but a fixed size of 16 by 16, like the
    // palette squares.
    m_lakeRect = RECT{r.left, r.top, r.left + 16, r.top + 16};
    LoadSelected();
    return TRUE;
}

void CMapPaletteDlg::LoadSelected()
{
    const COLORREF c = Selected();
    m_r = GetRValue(c);
    m_g = GetGValue(c);
    m_b = GetBValue(c);
    const UINT sliders[3] = {IDC_PAL_R_SLIDER, IDC_PAL_G_SLIDER, IDC_PAL_B_SLIDER};
    const int values[3] = {m_r, m_g, m_b};
    for (int i = 0; i < 3; ++i) {
        CSliderCtrl* s = static_cast<CSliderCtrl*>(GetDlgItem(sliders[i]));
        s->SetRange(0, 255, TRUE);
        // Position 0 is the slider's top, so the value is stored inverted: a component of 200
        // gives position 55, and OnVScroll turns 55 back into 200.
        s->SetPos(255 - values[i]);
    }
    m_loading = true;
    UpdateData(FALSE);
    m_loading = false;
}

void CMapPaletteDlg::Apply()
{
    Selected() = RGB(Clamp255(m_r), Clamp255(m_g), Clamp255(m_b));
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CMapPaletteDlg::OnVScroll(UINT, UINT, CScrollBar*)
{
    m_r = 255 - static_cast<CSliderCtrl*>(GetDlgItem(IDC_PAL_R_SLIDER))->GetPos();
    m_g = 255 - static_cast<CSliderCtrl*>(GetDlgItem(IDC_PAL_G_SLIDER))->GetPos();
    m_b = 255 - static_cast<CSliderCtrl*>(GetDlgItem(IDC_PAL_B_SLIDER))->GetPos();
    m_loading = true;
    UpdateData(FALSE);
    m_loading = false;
    Apply();
}

void CMapPaletteDlg::OnEditChanged()
{
    if (m_loading)
        return;
    // Out of range: the framework's message; the colour takes the value
    // brought into 0..255.
    UpdateData(TRUE);
    static_cast<CSliderCtrl*>(GetDlgItem(IDC_PAL_R_SLIDER))->SetPos(255 - Clamp255(m_r));
    static_cast<CSliderCtrl*>(GetDlgItem(IDC_PAL_G_SLIDER))->SetPos(255 - Clamp255(m_g));
    static_cast<CSliderCtrl*>(GetDlgItem(IDC_PAL_B_SLIDER))->SetPos(255 - Clamp255(m_b));
    Apply();
}

void CMapPaletteDlg::OnLButtonDown(UINT, CPoint point)
{
    int hit = m_selected;
    bool found = false;
    for (int i = 0; i < 32 && !found; ++i) {
        // Squares are 16 pixels wide on a 24-pixel pitch: square 9 starts at (44, 44) and covers
        // 44 to 59 both ways. A click in a gap finds nothing and leaves the selection alone.
        const POINT p = SquareOf(i);
        if (point.x >= p.x && point.x < p.x + 16 && point.y >= p.y && point.y < p.y + 16) {
            hit = i;
            found = true;
        }
    }
    if (!found && point.x >= m_lakeRect.left && point.x < m_lakeRect.right && point.y >= m_lakeRect.top &&
        point.y < m_lakeRect.bottom)
        hit = -1;
    // The selection frame lies outside the square, so moving it needs the background erased; Apply
    // repaints without erasing because only fill colours change.
    if (hit != m_selected) {
        m_selected = hit;
        LoadSelected();
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
    }
}

void CMapPaletteDlg::OnPaint()
{
    CPaintDC dc(this);
    for (int i = 0; i < 32; ++i) {
        const POINT p = SquareOf(i);
        dc.FillSolidRect(p.x, p.y, 16, 16, m_colors[i]);
    }
    dc.FillSolidRect(&m_lakeRect, m_lake);
    const POINT p = m_selected < 0 ? POINT{m_lakeRect.left, m_lakeRect.top} : SquareOf(m_selected);
    for (int d = 2; d <= 3; ++d) {
        // Two black one-pixel frames, with one pixel of background left next to the square. For
        // square 0 at 20 they run from 18 to 37 and from 17 to 38.
        const int l = p.x - d, t = p.y - d, r = p.x + 16 + d, b = p.y + 16 + d;
        dc.FillSolidRect(l, t, r - l, 1, 0);
        dc.FillSolidRect(l, b - 1, r - l, 1, 0);
        dc.FillSolidRect(l, t, 1, b - t, 0);
        dc.FillSolidRect(r - 1, t, 1, b - t, 0);
    }
}

void CMapPaletteDlg::ChooseColour(CWnd*, CMapwrightDoc* doc, int& index)
{
    CMapPaletteDlg dlg(doc);
    dlg.m_selected = index;
    if (dlg.DoModal() == IDOK && dlg.m_selected >= 0)
        index = dlg.m_selected;
}

void CMapPaletteDlg::PaintSwatch(CWnd* dlg, CDC* dc, UINT id, CMapwrightDoc* doc, int index, bool show)
{
    if (!show || index < 0 || index >= 32)
        return;
    CRect r;
    dlg->GetDlgItem(id)->GetWindowRect(&r);
    dlg->ScreenToClient(&r);
    // The black fill shows through as a one-pixel frame once the smaller colour rectangle is drawn
    // over it.
    dc->FillSolidRect(r.left, r.top, r.Width(), r.Height(), 0);
    dc->FillSolidRect(r.left + 1, r.top + 1, r.Width() - 2, r.Height() - 2, doc->m_palette[index]);
}

void CMapPaletteDlg::OnOK()
{
    // When an edit fails its range check the dialog stays open and the document is untouched.
    if (!UpdateData(TRUE))
        return;
    std::copy(m_colors, m_colors + 32, m_doc->m_palette);
    m_doc->m_seaColor = m_lake;
    m_doc->SetModifiedFlag(TRUE);
    EndDialog(IDOK);
}
