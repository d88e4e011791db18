/*
 * Lets the player pick generals and ships for a voyage or for a sea battle at a castle. A plan
 * object holds the ship numbers and the limits; the dialog passes edits to it and shows the
 * outcome through ShowShips. The general grid sets the soldiers and the ships needed, the ship
 * grid picks the clan whose share is edited. OnOK asks the plan for a refusal before it hands over
 * the choice.
 */
#include "NavySortieDlg.h"

#include "BushouRows.h"
#include "CellNotify.h"
#include "ListCompare.h"
#include "GameUi.h"
#include "SortieGrid.h"
#include "WordAssign.h"
#include "World.h"

#include <algorithm>
#include <cstdlib>

namespace {

int CompareClans(int a, int b, int key) { return CompareDaimyou(a, b, key); }

}  // namespace

// EN_CHANGE also arrives when the program itself writes to an edit, which is why both edit
// handlers test m_Ready first.
BEGIN_MESSAGE_MAP(CNavySortieDlg, CHelpDialog)
    ON_EN_CHANGE(1124, OnChangeClanShips)
    ON_EN_CHANGE(1126, OnChangeTotalShips)
    ON_BN_CLICKED(1319, OnMatchSoldiers)
    ON_BN_CLICKED(1152, OnMax)
END_MESSAGE_MAP()

CNavySortieDlg::CNavySortieDlg(CWnd* pParent) : CHelpDialog(IDD, pParent) {}

CNavySortieDlg::~CNavySortieDlg() = default;

BOOL CNavySortieDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const int buttons[4] = {IDOK, IDCANCEL, IDC_MATCH, IDC_MAX};
    for (int i = 0; i < 4; ++i)
        m_Buttons[i].SubclassDlgItem(buttons[i], this);
    // The texts and spins set below can fire the edit handlers before the plan and the rows exist,
    // so these stay switched off until the end of the setup.
    m_Ready = false;
    SetDlgItemText(IDC_CLAN_LABEL, ReplaceWordGunsen(ReplaceWordDaimyouke("大名家別 出港軍船数")));
    SetDlgItemText(IDC_NEEDED_LABEL, "必要軍船数");
    SetDlgItemText(IDC_SETTING_LABEL, "出港軍船数設定");
    SetDlgItemText(IDC_TOTAL_LABEL, ReplaceWordGunsen("出港軍船数"));
    CentreOnMainWindow(*this);

    NAVY_SORTIE_SETUP setup;
    setup.daimyou = g_playerDaimyou;
    setup.source = m_Source;
    // A battle at the source castle has no voyage, so the plan gets -1 as destination.
    setup.destination = m_FightMode ? -1 : m_Destination;
    setup.sortie = m_Sortie != 0;
    setup.garrison = m_WithGarrison != 0;
    setup.capacity = m_Capacity;
    m_Plan.reset(new CNavySortiePlan(setup));
    const CString word = m_Plan->Word();
    // An index outside the castle table gives an empty name instead of a read past the array.
    const char* source = m_Source >= 0 && m_Source < g_shiroCount ? g_shiroInit[m_Source].name : "";
    CString line;
    if (m_Plan->FightMode()) {
        const int owner = m_Source >= 0 && m_Source < g_shiroCount ? g_shiro[m_Source].daimyou : -1;
        // The warning that cancelling withdraws the blockading ships appears only if the clan at
        // the top of the castle's owner is not the player's.
        const CString warning = GetTopDaimyou(owner) != g_playerDaimyou
                                    ? ReplaceWordGunsen("（キャンセルすると海上封鎖中の軍船は撤退します）")
                                    : CString();
        line.Format(ReplaceWordBushou("%s での海戦応戦武将を選択してください%s"), source,
                    static_cast<LPCSTR>(warning));
        SetDlgItemText(IDC_TEXT, ReplaceWordBushou("出陣武将を選択してください （マウスドラッグでまとめて選択できます）"));
    } else {
        CString caption;
        caption.Format("%s武将選択", static_cast<LPCSTR>(word));
        SetWindowText(ReplaceWordBushou(caption));
        const char* destination =
            m_Destination >= 0 && m_Destination < g_shiroCount ? g_shiroInit[m_Destination].name : "";
        line.Format(ReplaceWordBushou("%s から %s へ%sします"), source, destination, static_cast<LPCSTR>(word));
        CString text;
        text.Format("%s武将を選択してください （マウスドラッグでまとめて選択できます）", static_cast<LPCSTR>(word));
        SetDlgItemText(IDC_TEXT, ReplaceWordBushou(text));
    }
    SetDlgItemText(IDC_LINE, line);
    SetDlgItemText(IDC_SHIP_LIMIT, m_Plan->ShipsLimitText());

    SetUpGeneralGrid(m_GeneralGrid);
    m_GeneralGrid.CreateEx(WS_EX_CLIENTEDGE, nullptr, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                           TakePlaceholder(*this, IDC_GENERAL_PLACE), this, IDC_GENERAL_GRID);
    FillGeneralGrid(m_GeneralGrid, m_Plan->Generals());
    SetDlgItemText(IDC_SOLDIERS, "0");
    SetDlgItemText(IDC_NEEDED, "0");
    ShowClanBlock(false);
    SetDlgItemText(IDC_GENERAL_LIMIT,
                   m_Plan->FightMode() ? CString() : GeneralLimitText(m_Sortie != 0, m_Plan->GeneralsLimit()));

    m_ShipGrid.SetSeparater(0);
    m_ShipGrid.SetFontSize(0);
    m_ShipGrid.SetStyle(7);
    m_ShipGrid.SetColumn(0, 2, 120, "所属", 0);
    m_ShipGrid.SetColumn(1, 0, 80, ReplaceWordGunsen("軍船総数"), 0);
    m_ShipGrid.SetColumn(2, 0, 120, ReplaceWordGunsen("出港可能軍船数"), 0);
    m_ShipGrid.SetColumn(3, 0, 100, ReplaceWordGunsen("出港軍船数"), 0);
    const std::vector<NAVY_CLAN_ROW>& rows = m_Plan->Rows();
    for (size_t i = 0; i < rows.size(); ++i) {
        const int line = static_cast<int>(i);
        m_ShipGrid.InsertLine(line, 0);
        // The clan number travels with its line, so the order can be read back after sorting.
        m_ShipGrid.SetLineData(line, rows[i].daimyou);
        m_ShipGrid.SetLineItem(line, 0, DaimyouName(rows[i].daimyou));
        m_ShipGrid.SetLineItem(line, 1, static_cast<double>(rows[i].total));
        m_ShipGrid.SetLineItem(line, 2, static_cast<double>(rows[i].available));
        m_ShipGrid.SetLineItem(line, 3, 0.0);
    }
    m_TotalSpin.SubclassDlgItem(IDC_TOTAL_SPIN, this);
    m_TotalSpin.SetBuddy(GetDlgItem(IDC_TOTAL));
    // The upper end is the smaller of ships at hand and the limit, but not below 0: 12 available
    // with a limit of 8 gives 0 to 8.
    m_TotalSpin.SetRange32(0, std::max(0, std::min(m_Plan->ShipsAvailable(), m_Plan->ShipsLimit())));
    m_ClanSpin.SubclassDlgItem(IDC_CLAN_SPIN, this);
    m_ClanSpin.SetBuddy(GetDlgItem(IDC_CLAN_SHIPS));
    SetDlgItemText(IDC_TOTAL, "0");
    m_ShipGrid.CreateEx(WS_EX_CLIENTEDGE, nullptr, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                        TakePlaceholder(*this, IDC_SHIP_PLACE), this, IDC_SHIP_GRID);
    m_ShipGrid.SortItems(&CompareClans, 0);
    m_ShipGrid.SortItems(&CompareClans, 19);
    std::vector<int> order;
    for (int i = 0; i < m_ShipGrid.GetLineSize(); ++i)
        order.push_back(m_ShipGrid.GetLineData(i));
    // From here on line i of the grid and row i of the plan must be the same clan, because
    // ShowShips and OnShipRowSelect use one index for both. Without this step the sorted grid
    // would show and change the wrong clan's ships.
    m_Plan->OrderRows(order);
    m_Ready = true;

    // When answering an attack at sea the plan's maximum sails, and the controls for changing it
    // are disabled.
    if (m_Plan->FightMode()) {
        ShowShips(m_Plan->SetMax());
        for (int id : {IDC_TOTAL, IDC_TOTAL_SPIN, IDC_MATCH, IDC_MAX, IDC_CLAN_SHIPS, IDC_CLAN_SPIN})
            GetDlgItem(id)->EnableWindow(FALSE);
    }
    return TRUE;
}

void CNavySortieDlg::ShowNumber(int id, int value)
{
    // Rewriting an unchanged edit would move the caret under the player's typing.
    char text[32] = {};
    ::GetDlgItemTextA(m_hWnd, id, text, sizeof text);
    CString now;
    now.Format("%d", value);
    // The comparison is by text, so an edit holding "007" or nothing is still rewritten, as "7" or
    // "0".
    if (now != text)
        SetDlgItemText(id, now);
}

// Reads an edit as a count from 0 to 100000, and everything else gives 0: "12a" stops before its
// end, "-3" is negative, and a number too long for strtol comes back as the largest long and fails
// the upper bound.
int CNavySortieDlg::ReadNumber(int id) const
{
    char text[32] = {};
    ::GetDlgItemTextA(m_hWnd, id, text, sizeof text);
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    // Text that is no whole number counts as 0.
    if (end == text || *end != '\0' || value < 0 || value > 100000)
        return 0;
    return static_cast<int>(value);
}

void CNavySortieDlg::ShowClanBlock(bool show)
{
    for (int id : {IDC_CLAN_LABEL, IDC_CLAN_NAME, IDC_CLAN_SHIPS, IDC_CLAN_SPIN})
        GetDlgItem(id)->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

// Brings the grid, the total and the selected clan's edit in line with the plan. Call it after
// every change to the plan, with the total to be shown.
void CNavySortieDlg::ShowShips(int total)
{
    // Writing to the edits sends EN_CHANGE at once, which would lead back into the handlers and
    // change the plan again. The old value is put back at the end, not simply true, so a call made
    // while the handlers are off leaves them off.
    const bool ready = m_Ready;
    m_Ready = false;
    const std::vector<NAVY_CLAN_ROW>& rows = m_Plan->Rows();
    for (size_t i = 0; i < rows.size(); ++i)
        m_ShipGrid.SetLineItem(static_cast<int>(i), 3, static_cast<double>(rows[i].sailing));
    m_ShipGrid.Invalidate(FALSE);
    m_Total = total;
    ShowNumber(IDC_TOTAL, total);
    if (m_SelectedClanRow >= 0 && m_SelectedClanRow < static_cast<int>(rows.size())) {
        // The spin's maximum is asked for anew each time, since a change to the plan can alter
        // what this clan may still send.
        m_ClanSpin.SetRange32(0, m_Plan->ClanShipsMax(m_SelectedClanRow));
        ShowNumber(IDC_CLAN_SHIPS, rows[m_SelectedClanRow].sailing);
    }
    m_Ready = ready;
}

void CNavySortieDlg::OnGeneralSelChange()
{
    const std::vector<int> rows = SelectedRows(m_GeneralGrid);
    const int soldiers = CNavySortiePlan::Soldiers(rows);
    // The result is kept in m_ShipsNeeded, which both OnMatchSoldiers and OnOK use, so it must
    // follow each change of selection. The second argument tells the plan whether a general is
    // chosen at all.
    m_ShipsNeeded = CNavySortiePlan::ShipsNeeded(soldiers, !rows.empty());
    SetDlgItemInt(IDC_SOLDIERS, static_cast<UINT>(soldiers), FALSE);
    SetDlgItemInt(IDC_NEEDED, static_cast<UINT>(m_ShipsNeeded), FALSE);
}

void CNavySortieDlg::OnColumnClick(int column) { SortGeneralGrid(m_GeneralGrid, column); }

void CNavySortieDlg::OnShipRowSelect(int row)
{
    // A line outside the plan's rows clears the selection and hides the clan's controls; with -1
    // stored, OnChangeClanShips does nothing.
    if (row < 0 || row >= static_cast<int>(m_Plan->Rows().size())) {
        m_SelectedClanRow = -1;
        ShowClanBlock(false);
        return;
    }
    m_SelectedClanRow = row;
    ShowClanBlock(true);
    SetDlgItemText(IDC_CLAN_NAME, DaimyouName(m_Plan->Rows()[row].daimyou));
    // The total is unchanged; the call is needed to load the new clan's spin range and ship count,
    // so the row must be stored before it.
    ShowShips(m_Total);
}

void CNavySortieDlg::OnChangeClanShips()
{
    if (!m_Ready || m_SelectedClanRow < 0)
        return;
    // The count is held to the spin's range; the edit shows what was held.
    m_Plan->SetClanShips(m_SelectedClanRow, ReadNumber(IDC_CLAN_SHIPS));
    // The total follows from the clans here, whereas OnChangeTotalShips starts from the total and
    // lets the plan set the clans.
    ShowShips(m_Plan->Sailing());
}

void CNavySortieDlg::OnChangeTotalShips()
{
    if (!m_Ready)
        return;
    m_Total = ReadNumber(IDC_TOTAL);
    m_Plan->SetTotal(m_Total);
    // The total shown is the number as read, so typing "12x" reads as 0 and the edit is rewritten
    // to "0".
    ShowShips(m_Total);
}

void CNavySortieDlg::OnMatchSoldiers() { ShowShips(m_Plan->MatchSoldiers(m_ShipsNeeded)); }

void CNavySortieDlg::OnMax() { ShowShips(m_Plan->SetMax()); }

// Handles the two grids made in OnInitDialog. The sender's id is tested before lParam is cast to a
// grid's own structure, because other controls send different ones. All codes from these grids
// count as handled, even those without a branch; the rest goes to CDialog.
BOOL CNavySortieDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
    if (hdr->idFrom == IDC_GENERAL_GRID) {
        if (hdr->code == 5)
            OnGeneralSelChange();
        else if (hdr->code == 6)
            OnColumnClick(reinterpret_cast<const NM_CELLCTRL_TITLE*>(lParam)->column);
        *pResult = 0;
        return TRUE;
    }
    if (hdr->idFrom == IDC_SHIP_GRID) {
        if (hdr->code == 1)
            OnShipRowSelect(reinterpret_cast<const NM_CELLCTRL*>(lParam)->line);
        *pResult = 0;
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}

void CNavySortieDlg::OnOK()
{
    m_Chosen = SelectedRows(m_GeneralGrid);
    const CString refusal = m_Plan->Check(static_cast<int>(m_Chosen.size()), m_ShipsNeeded);
    // A refusal is shown and the dialog stays open, as only CDialog::OnOK closes it. m_Chosen has
    // already been replaced by then.
    if (!refusal.IsEmpty()) {
        GameUi().Notice(refusal);
        return;
    }
    // The two lists run in parallel, one entry per clan at the same index, and clans sending 0
    // ships are included. Clearing them first keeps old entries from being doubled.
    m_Clans.clear();
    m_ShipsPerClan.clear();
    for (const NAVY_CLAN_ROW& r : m_Plan->Rows()) {
        m_Clans.push_back(r.daimyou);
        m_ShipsPerClan.push_back(r.sailing);
    }
    CDialog::OnOK();
}
