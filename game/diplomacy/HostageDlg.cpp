/*
 * Shows the hostages held by the player's clan and lets him raise or return the selected one. A
 * click in OnNotify records the row in m_SelectedRow and enables the two action buttons; OnCommand
 * sends a press to Raise or Return. Both follow the same order: check the row, ask Hostages for a
 * refusal, confirm, drop the row and the selection, then change the general. The dialog stays open
 * for further hostages.
 */
#include "HostageDlg.h"

#include "BushouRows.h"
#include "Hostages.h"
#include "MsgBox.h"
#include "WordAssign.h"
#include "World.h"

namespace {
// One sort key per column, in title order; the length must match the 8 passed to SortBushouRows.
const int kSortKeys[] = {0, 10, 2, 6, 7, 8, 11, 12};
}

CHostageDlg::CHostageDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CHostageDlg::~CHostageDlg() = default;

BOOL CHostageDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_ReturnButton.SubclassDlgItem(IDC_RETURN, this);
    m_RaiseButton.SubclassDlgItem(IDC_RAISE, this);
    m_OkButton.SubclassDlgItem(IDOK, this);
    m_List.SubclassDlgItem(IDC_LIST, this);
    SetDlgItemText(IDC_RETURN, ReplaceWordDaimyouke("元の大名家に返還する"));
    SetDlgItemText(IDC_RAISE, ReplaceWordGenpuku("元服させて客将として取立てる"));
    // Nothing is selected yet, so both actions stay disabled until a row is clicked.
    EnableActions(FALSE);
    const char* titles[] = {"名前", "所属", "年齢", "武勇", "政治", "智謀", "野戦統率", "水軍統率"};
    const int widths[] = {100, 92, 45, 45, 45, 45, 65, 65};
    for (int i = 0; i < 8; ++i)
        m_List.InsertColumn(i, titles[i], LVCFMT_LEFT, widths[i]);
    for (int i = 0; i < g_bushouCount; ++i) {
        const CBushou& b = g_bushou[i];
        // The BUSHOU_GONE test matters because ReturnHostage changes only the clan field: a
        // returned hostage keeps his status and holder until the table is cleaned up, and would
        // otherwise be listed again.
        if (b.daimyou != BUSHOU_GONE && b.status == BUSHOU_HOSTAGE && b.holderDaimyou == g_playerDaimyou) {
            // The dash stands in for the age column, which is filled here with the plain year
            // difference, the same figure HostageRaiseRefusal tests.
            const int row = AddBushouRow(m_List, i, "nh-bscyw");
            CString age;
            age.Format("%d", g_year - b.birthYear);
            m_List.SetItemText(row, 2, age);
        }
    }
    m_List.SetExtendedStyle(m_List.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    m_SelectedRow = -1;
    CenterWindow(AfxGetMainWnd());
    return TRUE;
}

void CHostageDlg::EnableActions(BOOL enable)
{
    GetDlgItem(IDC_RETURN)->EnableWindow(enable);
    GetDlgItem(IDC_RAISE)->EnableWindow(enable);
}

// Raises the selected hostage as a guest general. If his home clan already has a guest, the
// question names both men, since the new one takes the other's place.
void CHostageDlg::Raise()
{
    if (m_SelectedRow < 0 || m_SelectedRow >= m_List.GetItemCount())
        return;
    const int g = static_cast<int>(m_List.GetItemData(m_SelectedRow));
    const CString refusal = HostageRaiseRefusal(g);
    if (!refusal.IsEmpty()) {
        ZoMsgBox(refusal);
        return;
    }
    // The home clan may be negative here, because HostageRaiseRefusal lets that case through; the
    // guest lookup and the clan name are then skipped.
    const int f = g_bushou[g].homeDaimyou;
    const int guest = f >= 0 ? FindKyakushou(f) : -1;
    CString question;
    if (guest >= 0) {
        question.Format(ReplaceWordGenpuku(ReplaceWordDaimyouke(
                            "%s からは既に %s を客将として迎えています（一つの臣従大名家からは一人の客将のみ）\n"
                            "%s を元服させて客将交代させますか？")),
                        g_daimyou[f].name, g_bushou[guest].name, g_bushou[g].name);
    } else {
        question.Format(ReplaceWordGenpuku("%s の %s を元服させて客将に取立てます"),
                        f >= 0 ? g_daimyou[f].name : "", g_bushou[g].name);
    }
    if (ZoMsgBoxOkCancel(question, false) != IDOK)
        return;
    // The general's index was read before this, since deleting the row discards its item data.
    // Clearing the selection keeps a second press from acting on the row that moves up into this
    // position.
    m_List.DeleteItem(m_SelectedRow);
    m_SelectedRow = -1;
    EnableActions(FALSE);
    RaiseHostage(g);
}

// Sends the selected hostage home after confirmation.
void CHostageDlg::Return()
{
    if (m_SelectedRow < 0 || m_SelectedRow >= m_List.GetItemCount())
        return;
    const int g = static_cast<int>(m_List.GetItemData(m_SelectedRow));
    const CString refusal = HostageReturnRefusal(g);
    if (!refusal.IsEmpty()) {
        ZoMsgBox(refusal);
        return;
    }
    CString question;
    // The home clan can be used as an index without a further test, because HostageReturnRefusal
    // has already turned down values out of range and extinct clans.
    question.Format("%s を %s に返還します", g_bushou[g].name, g_daimyou[g_bushou[g].homeDaimyou].name);
    if (ZoMsgBoxOkCancel(question, false) != IDOK)
        return;
    m_List.DeleteItem(m_SelectedRow);
    m_SelectedRow = -1;
    EnableActions(FALSE);
    ReturnHostage(g);
}

BOOL CHostageDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_RAISE) {
        Raise();
        return TRUE;
    }
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_RETURN) {
        Return();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CHostageDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
    if (hdr->idFrom == IDC_LIST && hdr->code == NM_CLICK) {
        m_SelectedRow = m_List.GetNextItem(-1, LVNI_SELECTED);
        // A click on blank space selects nothing and gives -1, which disables the actions again.
        EnableActions(m_SelectedRow >= 0);
        *pResult = 0;
        return TRUE;
    }
    if (hdr->idFrom == IDC_LIST && hdr->code == LVN_COLUMNCLICK) {
        SortBushouRows(m_List, kSortKeys, 8, reinterpret_cast<const NMLISTVIEW*>(lParam)->iSubItem);
        // Sorting moves the selected hostage to another row, so the stored row number is read
        // anew; otherwise the buttons would act on a different man.
        m_SelectedRow = m_List.GetNextItem(-1, LVNI_SELECTED);
        *pResult = 0;
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}
