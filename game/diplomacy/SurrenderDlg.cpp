#include "SurrenderDlg.h"

#include "BushouRows.h"
#include "WordAssign.h"

namespace {
const UINT kActions[] = {IDC_RECRUIT, IDC_RELEASE, IDC_EXECUTE, IDC_KEEP};
}

CSurrenderDlg::CSurrenderDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CSurrenderDlg::~CSurrenderDlg() = default;

void CSurrenderDlg::SetBushouList(int count, const int* bushou)
{
    m_Bushou.assign(bushou, bushou + (count > 0 ? count : 0));
}

BOOL CSurrenderDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (int i = 0; i < 4; ++i)
        m_Buttons[i].SubclassDlgItem(kActions[i], this);
    m_Buttons[4].SubclassDlgItem(IDOK, this);
    m_List.SubclassDlgItem(IDC_LIST, this);
    SetWindowText(ReplaceWordBushou("降伏武将の処遇"));
    SetDlgItemText(IDC_TITLE, ReplaceWordBushou("降伏武将"));
    SetDlgItemText(IDC_EXECUTE, ReplaceWordShokei("処刑"));
    EnableActions(FALSE);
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
    if (m_List.GetItemCount() == 0)
        EndDialog(IDOK);
}

void CSurrenderDlg::EnableActions(BOOL enable)
{
    for (UINT id : kActions)
        GetDlgItem(id)->EnableWindow(enable);
}

BOOL CSurrenderDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    for (UINT action : kActions) {
        if (id != action || HIWORD(wParam) != BN_CLICKED)
            continue;
        ActOnSelectedPrisoners(m_List, action);
        EnableActions(m_List.GetSelectedCount() > 0);
        if (m_List.GetItemCount() == 0)
            GetDlgItem(IDOK)->EnableWindow(TRUE);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CSurrenderDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
    if (hdr->idFrom == IDC_LIST && (hdr->code == NM_CLICK || hdr->code == LVN_ITEMCHANGED)) {
        EnableActions(m_List.GetSelectedCount() > 0);
        *pResult = 0;
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}
