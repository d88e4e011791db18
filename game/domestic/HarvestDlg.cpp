#include "HarvestDlg.h"

const COLORREF CHarvestDlg::kGoodColor = RGB(255, 255, 100);
const COLORREF CHarvestDlg::kNormalColor = RGB(200, 200, 20);
const COLORREF CHarvestDlg::kPoorColor = RGB(200, 100, 50);

BEGIN_MESSAGE_MAP(CHarvestDlg, CDialog)
    ON_WM_DRAWITEM()
END_MESSAGE_MAP()

CHarvestDlg::CHarvestDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CHarvestDlg::~CHarvestDlg() = default;

BOOL CHarvestDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_OkButton.SubclassDlgItem(IDOK, this);
    m_BlackBrush.CreateSolidBrush(RGB(0, 0, 0));
    const int level = m_TaxLevel >= 0 && m_TaxLevel <= 8 ? m_TaxLevel : 4;
    CheckRadioButton(IDC_TAX_FIRST, IDC_TAX_FIRST + 8, IDC_TAX_FIRST + level);
    CenterWindow(AfxGetMainWnd());
    return TRUE;
}

void CHarvestDlg::OnOK()
{
    for (int i = 0; i <= 8; ++i)
        if (IsDlgButtonChecked(IDC_TAX_FIRST + i) == BST_CHECKED)
            m_TaxLevel = i;
    CDialog::OnOK();
}

void CHarvestDlg::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT item)
{
    const COLORREF color = nIDCtl == IDC_GOOD ? kGoodColor : nIDCtl == IDC_NORMAL ? kNormalColor : kPoorColor;
    HBRUSH fill = ::CreateSolidBrush(color);
    ::FillRect(item->hDC, &item->rcItem, fill);
    ::DeleteObject(fill);
    ::FrameRect(item->hDC, &item->rcItem, static_cast<HBRUSH>(m_BlackBrush.GetSafeHandle()));
}
