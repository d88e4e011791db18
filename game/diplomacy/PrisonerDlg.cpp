/*
 * Lists the prisoners held by the player's clan with their willingness to serve, and shares that
 * willingness through the global array g_recruitIntention. The constructor allocates the array,
 * OnInitDialog fills it along with the rows, and the destructor frees it; the buttons and sorting
 * come from the base class.
 */
#include "PrisonerDlg.h"

#include "BushouRows.h"
#include "PersonnelServices.h"
#include "RecruitIntention.h"
#include "WordAssign.h"
#include "World.h"

CPrisonerDlg::CPrisonerDlg(CWnd* pParent)
    : CPrisonerListDlg(IDD, pParent, {IDC_RECRUIT, IDC_RELEASE, IDC_EXECUTE}, {0, 10, 1, 2, 6, 7, 8, 11, 12, 14})
{
    delete[] g_recruitIntention;
    // The count is kept beside the array so that readers can check an index; generals not listed
    // here stay at 0.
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
    // The base call attaches m_List to its control, so it must come before the columns are
    // inserted.
    CPrisonerListDlg::OnInitDialog();
    SetDlgItemText(IDC_TITLE, ReplaceWordBushou("捕虜武将"));
    const char* titles[] = {"名前", "所属", "地位", "年齢", "武勇", "政治", "智謀", "野戦統率", "水軍統率", "意向"};
    const int widths[] = {100, 92, 45, 45, 42, 42, 42, 65, 65, 80};
    for (int i = 0; i < 10; ++i)
        m_List.InsertColumn(i, titles[i], LVCFMT_LEFT, widths[i]);
    for (int i = 0; i < g_bushouCount; ++i) {
        const CBushou& b = g_bushou[i];
        if (b.daimyou == BUSHOU_GONE || b.status != BUSHOU_PRISONER || b.holderDaimyou != g_playerDaimyou)
            continue;
        // One letter per column, in the order of the titles; the last, "-", is the column filled
        // by hand below.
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
