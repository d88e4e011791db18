/*
 * Asks for a new grid size and returns it in whole pixels. The opener sets the grid size first;
 * the mode decides which pair of fields is editable, and OK converts, checks and then stores the
 * result.
 */
#include "ScaleDlg.h"

#include "ReliefDialogMath.h"
#include "ReliefwrightRes.h"

using namespace ReliefDialogMath;

BEGIN_MESSAGE_MAP(CScaleDlg, CDialog)
    ON_BN_CLICKED(IDC_SCALE_BY_PERCENT, OnModeClicked)
    ON_BN_CLICKED(IDC_SCALE_BY_PIXEL, OnModeClicked)
END_MESSAGE_MAP()

CScaleDlg::CScaleDlg(CWnd* pParent) : CDialog(IDD_SCALE, pParent) {}

BOOL CScaleDlg::OnInitDialog()
{
    // Set before the base call, whose data exchange fills the fields from these members.
    m_nWidthPixel = m_nGridWidth;
    m_nHeightPixel = m_nGridHeight;
    CDialog::OnInitDialog();
    EnableEdits();
    return TRUE;
}

void CScaleDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_SCALE_BY_PERCENT, m_nMode);
    DDX_Text(pDX, IDC_SCALE_WIDTH_PERCENT, m_dWidthPercent);
    DDX_Text(pDX, IDC_SCALE_HEIGHT_PERCENT, m_dHeightPercent);
    DDX_Text(pDX, IDC_SCALE_WIDTH_PIXEL, m_nWidthPixel);
    DDX_Text(pDX, IDC_SCALE_HEIGHT_PIXEL, m_nHeightPixel);
}

void CScaleDlg::EnableEdits()
{
    GetDlgItem(IDC_SCALE_WIDTH_PERCENT)->EnableWindow(m_nMode == 0);
    GetDlgItem(IDC_SCALE_HEIGHT_PERCENT)->EnableWindow(m_nMode == 0);
    GetDlgItem(IDC_SCALE_WIDTH_PIXEL)->EnableWindow(m_nMode == 1);
    GetDlgItem(IDC_SCALE_HEIGHT_PIXEL)->EnableWindow(m_nMode == 1);
}

void CScaleDlg::OnModeClicked()
{
    // When a field cannot be parsed the exchange fails, and the enabled fields stay as they were.
    if (UpdateData(TRUE))
        EnableEdits();
}

void CScaleDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // The wide type holds an oversized result until it has been checked; only an accepted size is
    // narrowed to int.
    long long w = m_nWidthPixel, h = m_nHeightPixel;
    if (m_nMode == 0) {
        w = ScaledSide(m_nGridWidth, m_dWidthPercent);
        h = ScaledSide(m_nGridHeight, m_dHeightPercent);
    }
    switch (CheckScaleResult(w, h)) {
    case ScaleCheck::tooSmall:
        // Returning without EndDialog keeps the dialog open for another try.
        AfxMessageBox("サイズが小さすぎます");
        return;
    case ScaleCheck::tooLarge:
        AfxMessageBox("サイズが大きすぎます");
        return;
    case ScaleCheck::ok:
        break;
    }
    m_nResultWidth = static_cast<int>(w);
    m_nResultHeight = static_cast<int>(h);
    EndDialog(IDOK);
}
