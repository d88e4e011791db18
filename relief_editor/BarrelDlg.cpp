/*
 * Lets the user shape a barrel curve with two sliders and redraws the map outline at each change.
 * Every control message ends in OnControlsChanged, which reads the controls, recomputes m_curve
 * and invalidates the preview; OnPaint only draws from that stored curve. The opener must set the
 * grid size before the dialog starts, because the slider ranges and the first curve derive from
 * it.
 */
#include "BarrelDlg.h"

#include "ReliefwrightRes.h"

using namespace ReliefDialogMath;

BEGIN_MESSAGE_MAP(CBarrelDlg, CDialog)
    ON_CBN_SELCHANGE(IDC_BARREL_ZOOM, OnControlsChanged)
    ON_WM_HSCROLL()
    ON_WM_PAINT()
END_MESSAGE_MAP()

CBarrelDlg::CBarrelDlg(CWnd* pParent) : CDialog(IDD_BARREL, pParent) {}

BOOL CBarrelDlg::OnInitDialog()
{
    CWnd* preview = GetDlgItem(IDC_PREVIEW);
    preview->GetWindowRect(&m_rcPreview);
    ScreenToClient(&m_rcPreview);
    CComboBox* zoom = static_cast<CComboBox*>(GetDlgItem(IDC_BARREL_ZOOM));
    // The entries must exist before the base class runs its data exchange, which selects the one
    // at m_nZoom; their order has to match kBarrelZoom.
    for (const char* item : {"1/1", "1/2", "1/5", "1/10", "1/20", "1/50", "1/100"})
        zoom->AddString(item);
    m_nZoom = FitZoomIndex(m_nGridWidth, m_nGridHeight, m_rcPreview.Width(), m_rcPreview.Height());
    m_nAmount = m_nGridWidth / 8;
    m_nCentre = 0;
    CDialog::OnInitDialog();   // data exchange attaches the sliders
    m_amountSlider.SetRange(0, m_nGridWidth / 2, TRUE);
    m_centreSlider.SetRange(-5 * m_nGridHeight, 5 * m_nGridHeight, TRUE);
    // The first exchange placed the sliders while they still had their default range, so the
    // positions are sent again now that larger or negative values fit.
    UpdateData(FALSE);
    m_curve = ComputeBarrelCurve(m_nGridWidth, m_nGridHeight, m_nAmount, m_nCentre);
    m_bReady = true;
    return TRUE;
}

void CBarrelDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_BARREL_AMOUNT, m_amountSlider);
    DDX_Control(pDX, IDC_BARREL_CENTRE, m_centreSlider);
    DDX_CBIndex(pDX, IDC_BARREL_ZOOM, m_nZoom);
    DDX_Slider(pDX, IDC_BARREL_AMOUNT, m_nAmount);
    DDX_Slider(pDX, IDC_BARREL_CENTRE, m_nCentre);
}

void CBarrelDlg::OnControlsChanged()
{
    if (!m_bReady)
        return;
    UpdateData(TRUE);
    // A combo box without a selection gives -1, which must not reach the zoom table.
    if (m_nZoom < 0 || m_nZoom > 6)
        m_nZoom = 0;
    m_curve = ComputeBarrelCurve(m_nGridWidth, m_nGridHeight, m_nAmount, m_nCentre);
    // No background erase is needed, since OnPaint fills the whole preview itself.
    InvalidateRect(&m_rcPreview, FALSE);
}

void CBarrelDlg::OnHScroll(UINT, UINT, CScrollBar*)
{
    OnControlsChanged();
}

void CBarrelDlg::OnPaint()
{
    CPaintDC dc(this);
    dc.IntersectClipRect(&m_rcPreview);
    dc.FillSolidRect(&m_rcPreview, RGB(0, 0, 0));
    const int z = kBarrelZoom[m_nZoom >= 0 && m_nZoom <= 6 ? m_nZoom : 0];
    const CPoint centre = m_rcPreview.CenterPoint();
    for (const PreviewRow& row : BarrelPreviewRows(m_curve, m_nGridHeight, z)) {
        // Both ends are inclusive, hence the + 1; a row whose right end lies before its left is
        // empty and skipped.
        if (row.right >= row.left)
            dc.FillSolidRect(centre.x + row.left, centre.y + row.q, row.right - row.left + 1, 1,
                             RGB(0, 200, 0));
    }
    const int e = centre.y + BarrelCentreMark(m_nCentre, z);
    // The cross is 9 pixels long each way, from 4 before the centre to 4 after it.
    dc.FillSolidRect(centre.x, e - 4, 1, 9, RGB(255, 255, 255));
    dc.FillSolidRect(centre.x - 4, e, 9, 1, RGB(255, 255, 255));
}
