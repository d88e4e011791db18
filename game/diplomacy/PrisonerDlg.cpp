#include "PrisonerDlg.h"

#include "BushouRows.h"
#include "PersonnelServices.h"
#include "RecruitIntention.h"
#include "WordAssign.h"
#include "World.h"

namespace {
const UINT kActions[] = {IDC_RECRUIT, IDC_RELEASE, IDC_EXECUTE};
const int kSortKeys[] = {0, 10, 1, 2, 6, 7, 8, 11, 12, 14};
}  // namespace

CPrisonerDlg::CPrisonerDlg(CWnd* pParent) : CDialog(IDD, pParent)
{
    delete[] g_recruitIntention;
    g_recruitIntentionCount = g_bushouCount;
    g_recruitIntention = new short[g_bushouCount > 0 ? g_bushouCount : 1]();
}

CPrisonerDlg::~CPrisonerDlg()
{
    delete[] g_recruitIntention;
    g_recruitIntention = nullptr;
    g_recruitIntentionCount = 0;
}

BOOL CPrisonerDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (int i = 0; i < 3; ++i)
        m_Buttons[i].SubclassDlgItem(kActions[i], this);
    m_Buttons[3].SubclassDlgItem(IDOK, this);
    m_List.SubclassDlgItem(IDC_LIST, this);
    SetDlgItemText(IDC_TITLE, ReplaceWordBushou("捕虜武将"));
    SetDlgItemText(IDC_EXECUTE, ReplaceWordShokei("処刑"));
    EnableActions(FALSE);
    const char* titles[] = {"名前", "所属", "地位", "年齢", "武勇", "政治", "智謀", "野戦統率", "水軍統率", "意向"};
    const int widths[] = {100, 92, 45, 45, 42, 42, 42, 65, 65, 80};
    for (int i = 0; i < 10; ++i)
        m_List.InsertColumn(i, titles[i], LVCFMT_LEFT, widths[i]);
    for (int i = 0; i < g_bushouCount; ++i) {
        const CBushou& b = g_bushou[i];
        if (b.daimyou == BUSHOU_GONE || b.status != BUSHOU_PRISONER || b.holderDaimyou != g_playerDaimyou)
            continue;
        const int row = AddBushouRow(m_List, i, "nhpabscyw-");
        const bool willing = IsRecruitablePrisoner(i);
        if (i < g_recruitIntentionCount)
            g_recruitIntention[i] = willing ? 1 : 0;
        m_List.SetItemText(row, 9, willing ? "登用可" : "登用拒否");
    }
    m_List.SetExtendedStyle(m_List.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    CenterWindow(AfxGetMainWnd());
    return TRUE;
}

void CPrisonerDlg::EnableActions(BOOL enable)
{
    for (UINT id : kActions)
        GetDlgItem(id)->EnableWindow(enable);
}

BOOL CPrisonerDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    for (UINT action : kActions) {
        if (LOWORD(wParam) != action || HIWORD(wParam) != BN_CLICKED)
            continue;
        ActOnSelectedPrisoners(m_List, action);
        EnableActions(m_List.GetSelectedCount() > 0);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CPrisonerDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
    if (hdr->idFrom == IDC_LIST && (hdr->code == NM_CLICK || hdr->code == LVN_ITEMCHANGED)) {
        EnableActions(m_List.GetSelectedCount() > 0);
        *pResult = 0;
        return TRUE;
    }
    if (hdr->idFrom == IDC_LIST && hdr->code == LVN_COLUMNCLICK) {
        SortBushouRows(m_List, kSortKeys, 10, reinterpret_cast<const NMLISTVIEW*>(lParam)->iSubItem);
        *pResult = 0;
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}
