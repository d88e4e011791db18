/*
 * Offers the player the generals of clans under his own and turns the picked ones into guest
 * generals. OnInitDialog filters the general table into rows; a click in OnNotify asks for
 * confirmation, then removes the row and hands the general to MakeKyakushou. The dialog stays open
 * afterwards, so guests from several clans can be taken in one visit. Item data holds the
 * general's table index, because row numbers change with sorting and deletion.
 */
#include "GuestGeneralDlg.h"

#include "BushouRows.h"
#include "Hostages.h"
#include "MsgBox.h"
#include "WordAssign.h"
#include "World.h"
#include "WorldFormulas.h"

namespace {
// One sort key per column, in the order of the titles in OnInitDialog; province and castle share
// key 9. The length must match the 10 passed to SortBushouRows.
const int kSortKeys[] = {0, 9, 9, 10, 2, 6, 7, 8, 11, 12};
}

CGuestGeneralDlg::CGuestGeneralDlg(CWnd* pParent) : CHelpDialog(IDD, pParent) {}

CGuestGeneralDlg::~CGuestGeneralDlg() = default;

BOOL CGuestGeneralDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_CloseButton.SubclassDlgItem(IDOK, this);
    m_List.SubclassDlgItem(IDC_LIST, this);
    SetDlgItemText(IDC_TITLE, ReplaceWordBushou(ReplaceWordDaimyouke("臣従大名家の武将を客将として預かります")));
    SetDlgItemText(IDC_HINT, ReplaceWordBushou("客将にする武将を選択してください"));
    m_List.SetExtendedStyle(m_List.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    // Must stay a named variable: titles keeps a pointer into its buffer until the columns are
    // inserted.
    const CString shiro = ReplaceWordShiro("城");
    const char* titles[] = {"名前", "国", shiro, "所属", "年齢", "武勇", "政治", "智謀", "野戦統率", "水軍統率"};
    const int widths[] = {80, 50, 80, 80, 37, 37, 37, 37, 65, 65};
    for (int i = 0; i < 10; ++i)
        m_List.InsertColumn(i, titles[i], LVCFMT_LEFT, widths[i]);
    const int player = g_playerDaimyou;
    for (int i = 0; i < g_bushouCount; ++i) {
        const CBushou& b = g_bushou[i];
        // The negative clan test comes first because the later tests use the clan as an index.
        // Requiring normal status leaves out existing guests and hostages, and the last test
        // leaves out clan heads.
        if (b.status != BUSHOU_NORMAL || b.daimyou < 0 || b.daimyou == player ||
            GetTopDaimyou(b.daimyou) != player || g_daimyou[b.daimyou].toushu == i)
            continue;
        AddBushouRow(m_List, i, "nqrhabscyw");
    }
    CenterWindow(AfxGetMainWnd());
    return TRUE;
}

BOOL CGuestGeneralDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
    if (hdr->idFrom == IDC_LIST && hdr->code == NM_CLICK) {
        *pResult = 0;
        const int row = m_List.GetNextItem(-1, LVNI_SELECTED);
        if (row < 0)
            return TRUE;
        const int g = static_cast<int>(m_List.GetItemData(row));
        const int c = g_bushou[g].daimyou;
        // A clan supplies one guest at a time, so when it already has one the question is worded
        // as an exchange.
        const int h = FindKyakushou(c);
        CString question;
        if (h >= 0) {
            question.Format(ReplaceWordDaimyouke("%s からは既に %s を客将として迎えています（一つの臣従大名家からは一人の客将のみ）\n"
                                                 "%s と客将を交代させますか？"),
                            g_daimyou[c].name, g_bushou[h].name, g_bushou[g].name);
        } else {
            question.Format("%s の %s を客将として迎えます", g_daimyou[c].name, g_bushou[g].name);
        }
        if (ZoMsgBoxOkCancel(question, false) == IDOK) {
            m_List.DeleteItem(row);
            MakeKyakushou(g);
        }
        return TRUE;
    }
    if (hdr->idFrom == IDC_LIST && hdr->code == LVN_COLUMNCLICK) {
        SortBushouRows(m_List, kSortKeys, 10, reinterpret_cast<const NMLISTVIEW*>(lParam)->iSubItem);
        *pResult = 0;
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}
