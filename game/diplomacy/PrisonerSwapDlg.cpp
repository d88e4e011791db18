/*
 * Lets the player trade prisoners with one partner clan. The upper list shows the player's men
 * held by the partner, the lower one the partner's men held by the player. OK is enabled while
 * both lists have a selection; OnOK then asks the value test for the partner's answer and, if it
 * agrees, releases everyone selected on both sides.
 */
#include "PrisonerSwapDlg.h"

#include "BushouRows.h"
#include "MsgBox.h"
#include "PersonnelServices.h"
#include "WordAssign.h"
#include "World.h"

namespace {

// One key for each of the nine columns, in the order of the titles in Fill.
const int kSortKeys[] = {0, 13, 10, 2, 6, 7, 8, 11, 12};

std::vector<int> SelectedBushou(const CListCtrl& list)
{
    std::vector<int> out;
    // The general's number is read from the item data, because a row's position changes when the
    // list is sorted.
    for (int row : SelectedRows(list))
        out.push_back(static_cast<int>(list.GetItemData(row)));
    return out;
}

void Fill(CListCtrl& list, int holder, int home)
{
    const char* titles[] = {"名前", "身分", "所属", "年齢", "武勇", "政治", "智謀", "野戦統率", "水軍統率"};
    const int widths[] = {80, 80, 80, 37, 37, 37, 37, 65, 65};
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    for (int i = 0; i < 9; ++i)
        list.InsertColumn(i, titles[i], LVCFMT_LEFT, widths[i]);
    for (int i = 0; i < g_bushouCount; ++i) {
        const CBushou& b = g_bushou[i];
        // Both holder and home must match, so men of a third clan held by either side are not
        // offered.
        if (b.daimyou == BUSHOU_HELD && b.status == BUSHOU_PRISONER && b.holderDaimyou == holder &&
            b.homeDaimyou == home)
            AddBushouRow(list, i, "nkhabscyw");
    }
}

}  // namespace

CPrisonerSwapDlg::CPrisonerSwapDlg(CWnd* pParent) : CHelpDialog(IDD, pParent) {}

CPrisonerSwapDlg::~CPrisonerSwapDlg() = default;

BOOL CPrisonerSwapDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_OkButton.SubclassDlgItem(IDOK, this);
    m_CancelButton.SubclassDlgItem(IDCANCEL, this);
    m_Upper.SubclassDlgItem(IDC_UPPER, this);
    m_Lower.SubclassDlgItem(IDC_LOWER, this);
    GetDlgItem(IDOK)->EnableWindow(FALSE);
    // m_PartnerDaimyou indexes g_daimyou here, so it must be set before the dialog is opened.
    const int player = g_playerDaimyou, partner = m_PartnerDaimyou;
    const CString format = ReplaceWordBushou("%s が拘束中の %s 武将");
    CString label;
    label.Format(format, g_daimyou[partner].name, g_daimyou[player].name);
    SetDlgItemText(IDC_UPPER_LABEL, label);
    label.Format(format, g_daimyou[player].name, g_daimyou[partner].name);
    SetDlgItemText(IDC_LOWER_LABEL, label);
    Fill(m_Upper, partner, player);
    Fill(m_Lower, player, partner);
    CenterWindow(AfxGetMainWnd());
    return TRUE;
}

void CPrisonerSwapDlg::OnOK()
{
    // The names take the partner's side: he gives the upper selection and takes the lower. If the
    // upper men are worth 180, the lower must be worth at least 181.
    const std::vector<int> give = SelectedBushou(m_Upper), take = SelectedBushou(m_Lower);
    if (give.empty() || take.empty())
        return;
    CString text;
    if (!IsPrisonerSwapAccepted(static_cast<int>(give.size()), give.data(), static_cast<int>(take.size()),
                                take.data())) {
        // A refusal leaves the dialog open, so the player can change the selection and try again.
        text.Format("%s は捕虜交換を承諾しませんでした", g_daimyou[m_PartnerDaimyou].name);
        ZoMsgBox(text);
        return;
    }
    text.Format("%s は捕虜交換を承諾しました", g_daimyou[m_PartnerDaimyou].name);
    ZoMsgBox(text);
    // Each man goes to his own home clan, so both groups need the same call. False drops the
    // notice about men the player gives back; his own men's return is still announced by
    // ReleasePrisoner.
    for (int g : give)
        ReleasePrisoner(g, false);
    for (int g : take)
        ReleasePrisoner(g, false);
    EndDialog(IDOK);
}

BOOL CPrisonerSwapDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
    if (hdr->idFrom == IDC_UPPER || hdr->idFrom == IDC_LOWER) {
        CListCtrl& list = hdr->idFrom == IDC_UPPER ? m_Upper : m_Lower;
        if (hdr->code == NM_CLICK || hdr->code == LVN_ITEMCHANGED) {
            GetDlgItem(IDOK)->EnableWindow(m_Upper.GetSelectedCount() > 0 && m_Lower.GetSelectedCount() > 0);
            *pResult = 0;
            return TRUE;
        }
        if (hdr->code == LVN_COLUMNCLICK) {
            SortBushouRows(list, kSortKeys, 9, reinterpret_cast<const NMLISTVIEW*>(lParam)->iSubItem);
            *pResult = 0;
            return TRUE;
        }
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}
