/*
 * Lets the player pick which heir goes to another clan as a hostage and leaves the choice in
 * m_Chosen for the caller. OnInitDialog fills the list once, storing a reserve index or -1 as each
 * row's item data; OnNotify turns a click on a row into a confirmation and closes the dialog with
 * IDOK. The caller sets m_DemandingDaimyou before opening it, and m_Chosen counts only when the
 * result is IDOK, since -1 is both its initial value and a valid choice.
 */
#include "GiveHostageDlg.h"

#include "Envoys.h"
#include "MsgBox.h"
#include "RecruitSelectDlg.h"
#include "WordAssign.h"
#include "World.h"

CGiveHostageDlg::CGiveHostageDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CGiveHostageDlg::~CGiveHostageDlg() = default;

BOOL CGiveHostageDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_RefuseButton.SubclassDlgItem(IDCANCEL, this);
    m_List.SubclassDlgItem(IDC_LIST, this);
    SetDlgItemText(IDC_TITLE, ReplaceWordGenpuku("人質候補（元服前の世継）"));
    // A clan index out of range, such as the initial -1, leaves the request line empty.
    CString request;
    if (m_DemandingDaimyou >= 0 && m_DemandingDaimyou < DAIMYOU_MAX)
        request.Format("%s は人質の差し出しを要求してきました", g_daimyou[m_DemandingDaimyou].name);
    SetDlgItemText(IDC_REQUEST, request);
    m_List.SetExtendedStyle(m_List.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    m_List.InsertColumn(0, "名前", LVCFMT_LEFT, 100);
    m_List.InsertColumn(1, "年齢", LVCFMT_LEFT, 45);
    m_List.InsertColumn(2, "武勇", LVCFMT_LEFT, 37);
    m_List.InsertColumn(3, "政治", LVCFMT_LEFT, 37);
    m_List.InsertColumn(4, "智謀", LVCFMT_LEFT, 37);
    int candidates[100];
    const int player = g_playerDaimyou;
    // A full general table gives no candidates even when heirs exist, so the made-up row below
    // appears instead.
    const int n = player >= 0 && g_bushouCount < BUSHOU_MAX ? ListHostageCandidates(player, candidates, 100) : 0;
    for (int i = 0; i < n; ++i) {
        const CBushou& b = g_mitoujouBushou[candidates[i]];
        const int row = m_List.InsertItem(i, b.name);
        m_List.SetItemText(row, 1, FormatBushouAge(b.birthYear, b.flags));
        CString cell;
        cell.Format("%d", b.buyuu);
        m_List.SetItemText(row, 2, cell);
        cell.Format("%d", b.seiji);
        m_List.SetItemText(row, 3, cell);
        cell.Format("%d", b.chibou);
        m_List.SetItemText(row, 4, cell);
        m_List.SetItemData(row, static_cast<DWORD_PTR>(candidates[i]));
    }
    // With a valid player the list thus has at least one row to click, and its -1 reaches m_Chosen
    // unchanged.
    if (n == 0 && player >= 0) {
        CString name;
        name.Format("%s%s", g_daimyou[player].name, static_cast<LPCSTR>(g_wordAssign[WORD_SEISHI]));
        const int row = m_List.InsertItem(0, name);
        m_List.SetItemData(row, static_cast<DWORD_PTR>(-1));
    }
    CenterWindow(AfxGetMainWnd());
    return TRUE;
}

BOOL CGiveHostageDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
    if (hdr->idFrom == IDC_LIST && hdr->code == NM_CLICK) {
        const int row = m_List.GetNextItem(-1, LVNI_SELECTED);
        if (row >= 0) {
            m_Chosen = static_cast<int>(static_cast<INT_PTR>(m_List.GetItemData(row)));
            CString question;
            question.Format("%s を人質として差し出します。よろしいですか？", static_cast<LPCSTR>(m_List.GetItemText(row, 0)));
            // Declining keeps the dialog open for another pick. EndDialog is called directly
            // because OnOK is overridden to do nothing.
            if (ZoMsgBoxOkCancel(question, false) == IDOK)
                EndDialog(IDOK);
        }
        *pResult = 0;
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}
