/*
 * Lets the player plan troops for one selected general or castle at a time and keeps the edits,
 * spins, lists and remaining limits in step with a CConscriptPlan. Input from an edit or a MAX
 * button goes to the plan, which cuts or refuses it, and Refresh then writes the plan's figures
 * back to the controls. Edits hold stored soldier units, while totals and limits are shown
 * multiplied by g_heiUnit. Sorting the general list also reorders the plan, because filling all
 * generals follows row order. Only OK changes the world and the caller's limits.
 */
#include "ConscriptDlg.h"

#include "DomesticLists.h"
#include "ListCompare.h"
#include "WordAssign.h"
#include "World.h"

#include <algorithm>

namespace {

CString Number(long long v)
{
    CString s;
    s.Format("%lld", v);
    return s;
}

CString Position(int bushou)
{
    const CBushou& b = g_bushou[bushou];
    // The clan number is tested first because a general without a clan has a negative one, which
    // must not index g_daimyou.
    if (b.daimyou >= 0 && g_daimyou[b.daimyou].toushu == bushou)
        return "当主";
    return b.status == BUSHOU_GUEST ? "客将" : "　　";
}

}  // namespace

BEGIN_MESSAGE_MAP(CConscriptDlg, CHelpDialog)
    ON_EN_CHANGE(1045, OnKibaChange)
    ON_EN_CHANGE(1046, OnAshigaruChange)
    ON_EN_CHANGE(1050, OnShubiheiChange)
    ON_BN_CLICKED(1303, OnKibaMax)
    ON_BN_CLICKED(1304, OnAshigaruMax)
    ON_BN_CLICKED(1305, OnShubiheiMax)
    ON_BN_CLICKED(1152, OnAllMax)
END_MESSAGE_MAP()

CConscriptDlg::CConscriptDlg(CWnd* pParent) : CHelpDialog(IDD, pParent) {}

CConscriptDlg::~CConscriptDlg() = default;

BOOL CConscriptDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const int buttons[6] = {IDOK, IDCANCEL, IDC_KIBA_MAX, IDC_ASHIGARU_MAX, IDC_SHUBIHEI_MAX, IDC_ALL_MAX};
    SubclassButtons(this, m_Buttons, buttons);
    for (int id : {1342, 1343})
        SetDlgItemText(id, ReplaceWordKibahei("騎馬兵"));
    for (int id : {1340, 1341})
        SetDlgItemText(id, ReplaceWordAshigaruhei("足軽兵"));
    SetDlgItemText(IDC_ALL_MAX, ReplaceWordBushou("全武将最大数徴兵"));
    SetDlgItemText(1064, ReplaceWordBushou("（徴兵可能数を武将リスト順に充填）"));
    // Needs m_Kuni and both limits set by the caller, and must precede the lists, which are filled
    // from its rows.
    m_Plan.reset(new CConscriptPlan(g_playerDaimyou, m_Kuni, m_KibaLeft, m_AshigaruLeft));

    m_BushouList.SubclassDlgItem(IDC_BUSHOU, this);
    InsertGeneralColumns(m_BushouList);
    const std::vector<int>& rows = m_Plan->BushouRows();
    for (size_t i = 0; i < rows.size(); ++i)
        InsertGeneralRow(m_BushouList, static_cast<int>(i), rows[i], Position(rows[i]));

    m_ShiroList.SubclassDlgItem(IDC_SHIRO, this);
    m_ShiroList.SetExtendedStyle(m_ShiroList.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    m_ShiroList.InsertColumn(0, ReplaceWordShiro("城名"), LVCFMT_LEFT, 140);
    m_ShiroList.InsertColumn(1, "規模", LVCFMT_LEFT, 50);
    m_ShiroList.InsertColumn(2, "守備兵", LVCFMT_LEFT, 60);
    m_ShiroList.InsertColumn(3, ReplaceWordHyourou("兵糧"), LVCFMT_LEFT, 65);
    const std::vector<int>& castles = m_Plan->ShiroRows();
    for (size_t i = 0; i < castles.size(); ++i) {
        const CShiro& s = g_shiro[castles[i]];
        const int item = m_ShiroList.InsertItem(static_cast<int>(i), g_shiroInit[castles[i]].name);
        m_ShiroList.SetItemText(item, 1, Number(s.level));
        m_ShiroList.SetItemText(item, 2, Number(1LL * s.shubihei * g_heiUnit));
        m_ShiroList.SetItemText(item, 3, Number(s.hyourou));
        m_ShiroList.SetItemData(item, castles[i]);
    }
    m_KibaSpin.SubclassDlgItem(IDC_KIBA_SPIN, this);
    m_KibaSpin.SetBuddy(GetDlgItem(IDC_KIBA));
    m_AshigaruSpin.SubclassDlgItem(IDC_ASHIGARU_SPIN, this);
    m_AshigaruSpin.SetBuddy(GetDlgItem(IDC_ASHIGARU));
    m_ShubiheiSpin.SubclassDlgItem(IDC_SHUBIHEI_SPIN, this);
    m_ShubiheiSpin.SetBuddy(GetDlgItem(IDC_SHUBIHEI));
    EnableGroups();
    Refresh();
    // Change messages from the edits are ignored until here, so setting up the controls cannot
    // alter the plan.
    m_Ready = true;
    CenterWindow(AfxGetMainWnd());
    return TRUE;
}

// Finds the selected general's plan row by his number, which the list keeps as item data, so it
// does not depend on list and plan having the same order. Call it only while m_Bushou is not
// negative.
int CConscriptDlg::BushouRow() const
{
    const int bushou = static_cast<int>(m_BushouList.GetItemData(m_Bushou));
    const std::vector<int>& rows = m_Plan->BushouRows();
    return static_cast<int>(std::find(rows.begin(), rows.end(), bushou) - rows.begin());
}

void CConscriptDlg::EnableGroups()
{
    for (int id : {IDC_KIBA, IDC_ASHIGARU, IDC_KIBA_SPIN, IDC_ASHIGARU_SPIN, IDC_KIBA_MAX, IDC_ASHIGARU_MAX})
        GetDlgItem(id)->EnableWindow(m_Bushou >= 0);
    for (int id : {IDC_SHUBIHEI, IDC_SHUBIHEI_SPIN, IDC_SHUBIHEI_MAX})
        GetDlgItem(id)->EnableWindow(m_Shiro >= 0);
}

void CConscriptDlg::Refresh()
{
    // Writing to an edit sends EN_CHANGE, which would lead back through ChangeFrom into Refresh.
    // The old value is restored at the end rather than set to true, so the call during
    // OnInitDialog leaves the messages blocked.
    const bool ready = m_Ready;
    m_Ready = false;
    SetDlgItemText(IDC_KIBA_LEFT, Number(1LL * m_Plan->KibaLeft() * g_heiUnit));
    SetDlgItemText(IDC_ASHIGARU_LEFT, Number(1LL * m_Plan->AshigaruLeft() * g_heiUnit));
    SetDlgItemText(IDC_MONEY, Number(m_Plan->MoneyLeft()));
    if (m_Bushou >= 0) {
        const int row = BushouRow();
        const CBushou& b = g_bushou[m_Plan->BushouRows()[row]];
        // The ranges depend on the money and limits used by the other rows too, so they are set
        // anew after each change.
        m_KibaSpin.SetRange32(0, m_Plan->KibaRange(row));
        m_AshigaruSpin.SetRange32(0, m_Plan->AshigaruRange(row));
        SetDlgItemInt(IDC_KIBA, m_Plan->Kiba(row), FALSE);
        SetDlgItemInt(IDC_ASHIGARU, m_Plan->Ashigaru(row), FALSE);
        // The total is present plus planned troops in soldiers: if g_heiUnit were 10, 30 units
        // present and 20 planned would show 500.
        const CString kiba = Number(1LL * (b.kibahei + m_Plan->Kiba(row)) * g_heiUnit);
        const CString ashigaru = Number(1LL * (b.ashigaruhei + m_Plan->Ashigaru(row)) * g_heiUnit);
        SetDlgItemText(IDC_KIBA_TOTAL, kiba);
        SetDlgItemText(IDC_ASHIGARU_TOTAL, ashigaru);
        m_BushouList.SetItemText(m_Bushou, 3, kiba);
        m_BushouList.SetItemText(m_Bushou, 4, ashigaru);
    }
    if (m_Shiro >= 0) {
        const CShiro& s = g_shiro[m_Plan->ShiroRows()[m_Shiro]];
        m_ShubiheiSpin.SetRange32(0, m_Plan->ShubiheiRange(m_Shiro));
        SetDlgItemInt(IDC_SHUBIHEI, m_Plan->Shubihei(m_Shiro), FALSE);
        const CString total = Number(1LL * (s.shubihei + m_Plan->Shubihei(m_Shiro)) * g_heiUnit);
        SetDlgItemText(IDC_SHUBIHEI_TOTAL, total);
        m_ShiroList.SetItemText(m_Shiro, 2, total);
    }
    m_Ready = ready;
}

// Generals and castles exclude each other: choosing one clears the other index, so that
// EnableGroups greys the other group and Refresh leaves its fields alone.
void CConscriptDlg::SelectBushou(int item)
{
    m_Bushou = item;
    m_Shiro = -1;
    EnableGroups();
    Refresh();
}

void CConscriptDlg::SelectShiro(int item)
{
    m_Shiro = item;
    m_Bushou = -1;
    EnableGroups();
    Refresh();
}

BOOL CConscriptDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
    const NMLISTVIEW* lv = reinterpret_cast<const NMLISTVIEW*>(lParam);
    const int general = NewlySelectedItem(lParam, IDC_BUSHOU);
    const int castle = NewlySelectedItem(lParam, IDC_SHIRO);
    if (general >= 0)
        SelectBushou(general);
    else if (castle >= 0)
        SelectShiro(castle);
    else if (hdr->idFrom == IDC_BUSHOU && hdr->code == LVN_COLUMNCLICK && lv->iSubItem >= 0 && lv->iSubItem < 12) {
        // Sorting moves the items, so the selected general's number is kept and his new index is
        // looked up below.
        const int bushou = m_Bushou >= 0 ? static_cast<int>(m_BushouList.GetItemData(m_Bushou)) : -1;
        m_BushouList.SortItems(CompareBushou, GeneralSortKey(lv->iSubItem));
        std::vector<int> order;
        for (int i = 0; i < m_BushouList.GetItemCount(); ++i) {
            order.push_back(static_cast<int>(m_BushouList.GetItemData(i)));
            if (order.back() == bushou && m_Bushou >= 0)
                m_Bushou = i;
        }
        // MaxAll serves the generals in plan order, so the plan must follow the order the player
        // now sees.
        m_Plan->ReorderBushou(order);
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}

// Common path of the three edits; set is the plan's setter for the edited kind of troops. The
// setter's result is not needed, since Refresh shows whatever amount the plan holds afterwards:
// typing 500 where the range is 40 puts 40 in the edit.
void CConscriptDlg::ChangeFrom(int editId, bool (CConscriptPlan::*set)(int, int), int row)
{
    if (!m_Ready || row < 0)
        return;
    BOOL number = FALSE;
    const int value = static_cast<int>(GetDlgItemInt(editId, &number, FALSE));
    // Text that is no number, such as an emptied edit, leaves the plan alone, and Refresh puts the
    // planned amount back.
    if (number)
        (m_Plan.get()->*set)(row, value);
    Refresh();
}

void CConscriptDlg::OnKibaChange()
{
    // Tested before the call because BushouRow reads the item data of the selected item.
    if (m_Bushou >= 0)
        ChangeFrom(IDC_KIBA, &CConscriptPlan::SetKiba, BushouRow());
}

void CConscriptDlg::OnAshigaruChange()
{
    if (m_Bushou >= 0)
        ChangeFrom(IDC_ASHIGARU, &CConscriptPlan::SetAshigaru, BushouRow());
}

void CConscriptDlg::OnShubiheiChange()
{
    // The castle list is not sorted here, so its index is the plan row; ChangeFrom turns away -1.
    ChangeFrom(IDC_SHUBIHEI, &CConscriptPlan::SetShubihei, m_Shiro);
}

void CConscriptDlg::OnKibaMax()
{
    if (m_Bushou < 0)
        return;
    m_Plan->MaxKiba(BushouRow());
    Refresh();
}

void CConscriptDlg::OnAshigaruMax()
{
    if (m_Bushou < 0)
        return;
    m_Plan->MaxAshigaru(BushouRow());
    Refresh();
}

void CConscriptDlg::OnShubiheiMax()
{
    if (m_Shiro < 0)
        return;
    m_Plan->MaxShubihei(m_Shiro);
    Refresh();
}

void CConscriptDlg::OnAllMax()
{
    m_Plan->MaxAll();
    // Every general's cells show his new totals; no general stays selected.
    for (int i = 0; i < m_BushouList.GetItemCount(); ++i) {
        // Refresh rewrites only the selected general's cells, so each item is made the selected
        // one in turn.
        m_Bushou = i;
        Refresh();
    }
    m_Bushou = -1;
    // Item -1 addresses all items, so the highlight goes along with m_Bushou. A selected castle
    // stays selected, and the last Refresh brings its range in line with the foot now used up.
    m_BushouList.SetItemState(-1, 0, LVIS_SELECTED);
    EnableGroups();
    Refresh();
}

void CConscriptDlg::OnOK()
{
    // The members still hold the limits the dialog was opened with, as the plan works on its own
    // copies; Apply lowers them for the caller to read. After Cancel they are unchanged.
    m_Plan->Apply(m_KibaLeft, m_AshigaruLeft);
    CDialog::OnOK();
}
