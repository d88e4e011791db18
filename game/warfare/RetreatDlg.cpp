/*
 * Shows the generals stationed in castle m_Shiro in a grid and hands the selected ones to
 * ExecuteRetreat on OK. m_Shiro must be a valid castle before the dialog opens, because filling
 * the grid indexes the castle table with it. Each line carries its general's index as line data,
 * which is how OnOK gets from selected lines back to generals.
 */
#include "RetreatDlg.h"

#include "BushouRows.h"
#include "GameUi.h"
#include "ListCompare.h"
#include "RecruitSelectDlg.h"
#include "Retreat.h"
#include "WordAssign.h"
#include "World.h"

#include "CellNotify.h"

#include <vector>

namespace {

int CompareLines(int a, int b, int key)
{
    return CompareBushou(a, b, key);
}

}  // namespace

CRetreatDlg::CRetreatDlg(CWnd* pParent) : CHelpDialog(IDD, pParent) {}

CRetreatDlg::~CRetreatDlg() = default;

BOOL CRetreatDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_OkButton.SubclassDlgItem(IDOK, this);
    m_CancelButton.SubclassDlgItem(IDCANCEL, this);
    SetWindowText(ReplaceWordShiro("城から退却"));
    SetDlgItemText(IDC_TEXT, ReplaceWordBushou("退却する武将を指定して下さい（マウスドラッグでまとめて選択できます）"));
    m_Grid.SetSeparater(0);
    m_Grid.SetFontSize(1);
    m_Grid.SetStyle(133);
    const CString titles[8] = {"名前", "地位", "年齢", ReplaceWordKibahei("騎馬兵"), ReplaceWordAshigaruhei("足軽兵"),
                               ReplaceWordTeppou("鉄砲数"), "武勇", "智謀"};
    const int widths[8] = {100, 44, 44, 60, 60, 60, 44, 44};
    for (int i = 0; i < 8; ++i)
        m_Grid.SetColumn(i, i < 3 ? 2 : 0, widths[i], titles[i], 0);
    // The grid takes the place of the template's placeholder; OnNotify recognises it by this id.
    m_Grid.CreateEx(WS_EX_CLIENTEDGE, nullptr, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, TakePlaceholder(*this, IDC_PLACE),
                    this, IDC_GRID);
    const CShiro& castle = g_shiro[m_Shiro];
    for (int k = 0; k < castle.bushouCount; ++k) {
        const int g = castle.bushouList[k];
        const CBushou& b = g_bushou[g];
        const int line = m_Grid.GetLineSize();
        m_Grid.InsertLine(line, 0);
        m_Grid.SetLineData(line, g);
        m_Grid.SetLineItem(line, 0, b.name);
        // The clan index is tested before it is used, so a general without a clan simply gets an
        // empty rank.
        const bool head = b.daimyou >= 0 && b.daimyou < DAIMYOU_MAX && g_daimyou[b.daimyou].toushu == g;
        m_Grid.SetLineItem(line, 1, head ? "当主" : "");
        m_Grid.SetLineItem(line, 2, FormatBushouAge(b.birthYear, b.flags));
        // Troops and guns are stored in units of g_heiUnit: 30 with a unit of 10 shows as 300.
        m_Grid.SetLineItem(line, 3, static_cast<double>(b.kibahei * g_heiUnit));
        m_Grid.SetLineItem(line, 4, static_cast<double>(b.ashigaruhei * g_heiUnit));
        m_Grid.SetLineItem(line, 5, static_cast<double>(b.teppou * g_heiUnit));
        m_Grid.SetLineItem(line, 6, static_cast<double>(b.buyuu));
        m_Grid.SetLineItem(line, 7, static_cast<double>(b.chibou));
    }
    CenterWindow(GetParent() ? GetParent() : AfxGetMainWnd());
    return TRUE;
}

BOOL CRetreatDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
    if (hdr->idFrom == IDC_GRID && hdr->code == 6) {
        // Sort keys by column. They match the column numbers except the last, where column 7 sorts
        // by key 8.
        static const int kKeys[8] = {0, 1, 2, 3, 4, 5, 6, 8};
        const int column = reinterpret_cast<const NM_CELLCTRL_TITLE*>(lParam)->column;
        if (column >= 0 && column < 8)
            m_Grid.SortItems(&CompareLines, kKeys[column]);
        *pResult = 0;
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}

void CRetreatDlg::OnOK()
{
    // Room is counted again at OK, for the player's side, with the conditions ExecuteRetreat uses
    // to pick its targets.
    const int room = CountRetreatRoom(m_Shiro, g_playerDaimyou);
    if (room == 0) {
        GameUi().Notice(ReplaceWordShiro("退却できる城がありません"));
        return;
    }
    std::vector<int> chosen;
    for (int i = 0; i < m_Grid.GetLineSize(); ++i) {
        if (m_Grid.GetSelectStat(i))
            chosen.push_back(m_Grid.GetLineData(i));
    }
    // Too many generals are refused as a whole: with room for 5, choosing 6 moves nobody and the
    // dialog stays open for another choice.
    if (static_cast<int>(chosen.size()) > room) {
        CString text;
        text.Format("%d人までしか退却できません", room);
        GameUi().Notice(text);
        return;
    }
    // An empty selection closes the dialog as OK without moving anyone.
    if (!chosen.empty())
        ExecuteRetreat(m_Shiro, static_cast<int>(chosen.size()), chosen.data(), true);
    CDialog::OnOK();
}
