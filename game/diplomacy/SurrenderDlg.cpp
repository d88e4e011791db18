/*
 * Shows the surrendered generals as list rows and holds the dialog open until no row is left.
 * SetBushouList must run before OnInitDialog, which builds the rows from the copy.
 */
#include "SurrenderDlg.h"

#include "BushouRows.h"
#include "WordAssign.h"

CSurrenderDlg::CSurrenderDlg(CWnd* pParent)
    : CPrisonerListDlg(IDD, pParent, {IDC_RECRUIT, IDC_RELEASE, IDC_EXECUTE, IDC_KEEP}, {})
{
}

CSurrenderDlg::~CSurrenderDlg() = default;

void CSurrenderDlg::SetBushouList(int count, const int* bushou)
{
    // A negative count is taken as zero and gives an empty list.
    m_Bushou.assign(bushou, bushou + (count > 0 ? count : 0));
}

BOOL CSurrenderDlg::OnInitDialog()
{
    CPrisonerListDlg::OnInitDialog();
    SetWindowText(ReplaceWordBushou("降伏武将の処遇"));
    SetDlgItemText(IDC_TITLE, ReplaceWordBushou("降伏武将"));
    // With nobody to deal with, OK is available from the start; otherwise AfterAction enables it.
    GetDlgItem(IDOK)->EnableWindow(m_Bushou.empty());
    const char* titles[] = {"名前", "所属", "地位", "年齢", "武勇", "政治", "智謀"};
    const int widths[] = {100, 92, 45, 45, 45, 45, 45};
    for (int i = 0; i < 7; ++i)
        m_List.InsertColumn(i, titles[i], LVCFMT_LEFT, widths[i]);
    for (int g : m_Bushou)
        AddBushouRow(m_List, g, "nhpabsc");
    m_List.SetExtendedStyle(m_List.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    CenterWindow(AfxGetMainWnd());
    return TRUE;
}

void CSurrenderDlg::OnOK()
{
    // Tests the rows again, because OnOK can be reached without a click on the button.
    if (m_List.GetItemCount() == 0)
        EndDialog(IDOK);
}

void CSurrenderDlg::AfterAction()
{
    if (m_List.GetItemCount() == 0)
        GetDlgItem(IDOK)->EnableWindow(TRUE);
}
