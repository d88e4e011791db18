/*
 * Moves funds between the player's clan and a corps, and guns from the clan to the corps. A click
 * on the list sets m_Gundan, which the three transfer buttons need; the rules functions make the
 * move and answer with a refusal text, empty on success. After a move the clan's figures and the
 * corps rows are read again from the world tables, so the dialog keeps no copy of them.
 */
#include "CorpsAssetDlg.h"

#include "BushouRows.h"
#include "CorpsList.h"
#include "CorpsRules.h"
#include "DataExchange.h"
#include "MsgBox.h"
#include "WordAssign.h"
#include "World.h"

CCorpsAssetDlg::CCorpsAssetDlg(CWnd* pParent) : CHelpDialog(IDD, pParent) {}

CCorpsAssetDlg::~CCorpsAssetDlg() = default;

void CCorpsAssetDlg::DoDataExchange(CDataExchange* pDX)
{
    // The three edits are parsed together, so text that is not a number in one of them also stops
    // the transfers of the other two.
    DDX_Text(pDX, IDC_PAY, m_Pay);
    DDX_Text(pDX, IDC_COLLECT, m_Collect);
    DDX_Text(pDX, IDC_GIVE_GUNS, m_Guns);
}

BOOL CCorpsAssetDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const UINT buttons[] = {IDC_PAY_BUTTON, IDC_COLLECT_BUTTON, IDC_GUNS_BUTTON, IDOK};
    for (int i = 0; i < 4; ++i)
        m_Buttons[i].SubclassDlgItem(buttons[i], this);
    m_List.SubclassDlgItem(IDC_LIST, this);
    SetDlgItemText(IDC_CLAN_BOX, ReplaceWordDaimyouke("大名家資産"));
    SetDlgItemText(IDC_GUNS_LABEL, ReplaceWordTeppou("未配備鉄砲"));
    SetDlgItemText(IDC_GIVE_GUNS_LABEL, ReplaceWordTeppou("鉄砲支給"));
    SetDlgItemText(IDC_GUNS_BUTTON, ReplaceWordTeppou("軍団に鉄砲を支給"));
    FillCorpsList(m_List, true);
    RefreshClan();
    CenterWindow(AfxGetMainWnd());
    return TRUE;
}

// Guns are stored in units of g_heiUnit: with teppou 12 and a unit of 10 the box shows 120.
// Without a player clan (-1) both boxes show 0 and the table is not indexed.
void CCorpsAssetDlg::RefreshClan()
{
    const int player = g_playerDaimyou;
    CString text;
    text.Format("%d", player >= 0 ? g_daimyou[player].shikin : 0);
    SetDlgItemText(IDC_FUNDS, text);
    text.Format("%d", player >= 0 ? g_daimyou[player].teppou * g_heiUnit : 0);
    SetDlgItemText(IDC_GUNS, text);
}

BOOL CCorpsAssetDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED && (id == IDC_PAY_BUTTON || id == IDC_COLLECT_BUTTON || id == IDC_GUNS_BUTTON)) {
        if (m_Gundan < 0) {
            ZoMsgBox("軍団を選択してください");
            return TRUE;
        }
        auto transfer = [&](int amount) {
            if (id == IDC_PAY_BUTTON)
                return PayGundanShikin(m_Gundan, amount);
            if (id == IDC_COLLECT_BUTTON)
                return CollectGundanShikin(m_Gundan, amount);
            return GiveGundanTeppou(m_Gundan, amount);
        };
        // Nothing to give is told before the edits are read (moving 0 changes nothing).
        CString refusal = transfer(0);
        if (refusal.IsEmpty()) {
            if (!UpdateData(TRUE))
                return TRUE;  // not a whole number: the platform has said so
            refusal = transfer(id == IDC_PAY_BUTTON ? m_Pay : id == IDC_COLLECT_BUTTON ? m_Collect : m_Guns);
        }
        if (!refusal.IsEmpty()) {
            ZoMsgBox(refusal);
            return TRUE;
        }
        RefreshClan();
        // Rewriting the cells keeps the rows and their selection; FillCorpsList would insert the
        // columns and rows a second time.
        RefreshCorpsList(m_List, true);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CCorpsAssetDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (CorpsListClicked(lParam, IDC_LIST, m_List, m_Gundan)) {
        *pResult = 0;
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}
