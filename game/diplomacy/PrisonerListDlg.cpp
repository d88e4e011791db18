/*
 * Runs a list of generals whose action buttons follow the selection. The derived class passes the
 * button ids and sort keys; OnInitDialog attaches the controls, OnCommand sends a clicked action
 * to the selected rows, and OnNotify handles selection changes and header clicks.
 */
#include "PrisonerListDlg.h"

#include "BushouRows.h"
#include "WordAssign.h"

// m_Buttons is sized from the member m_Actions, since the parameter has been moved from by then;
// this relies on m_Actions being declared first.
CPrisonerListDlg::CPrisonerListDlg(UINT idd, CWnd* pParent, std::vector<UINT> actions, std::vector<int> sortKeys)
    : CHelpDialog(idd, pParent), m_Actions(std::move(actions)), m_SortKeys(std::move(sortKeys)),
      m_Buttons(m_Actions.size() + 1)
{
}

CPrisonerListDlg::~CPrisonerListDlg() = default;

BOOL CPrisonerListDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (size_t i = 0; i < m_Actions.size(); ++i)
        m_Buttons[i].SubclassDlgItem(m_Actions[i], this);
    m_Buttons.back().SubclassDlgItem(IDOK, this);
    m_List.SubclassDlgItem(IDC_LIST, this);
    SetDlgItemText(IDC_EXECUTE, ReplaceWordShokei("処刑"));
    EnableActions(FALSE);
    return TRUE;
}

void CPrisonerListDlg::EnableActions(BOOL enable)
{
    for (UINT id : m_Actions)
        GetDlgItem(id)->EnableWindow(enable);
}

BOOL CPrisonerListDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    for (UINT action : m_Actions) {
        if (LOWORD(wParam) != action || HIWORD(wParam) != BN_CLICKED)
            continue;
        ActOnSelectedPrisoners(m_List, action);
        // The action may have removed the selected rows, so the buttons are set again from what is
        // still selected.
        EnableActions(m_List.GetSelectedCount() > 0);
        AfterAction();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CPrisonerListDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
    // LVN_ITEMCHANGED also reports selection by keyboard, which NM_CLICK alone would miss.
    if (hdr->idFrom == IDC_LIST && (hdr->code == NM_CLICK || hdr->code == LVN_ITEMCHANGED)) {
        EnableActions(m_List.GetSelectedCount() > 0);
        *pResult = 0;
        return TRUE;
    }
    // Without sort keys a header click goes on to the base class.
    if (hdr->idFrom == IDC_LIST && hdr->code == LVN_COLUMNCLICK && !m_SortKeys.empty()) {
        SortBushouRows(m_List, m_SortKeys.data(), static_cast<int>(m_SortKeys.size()),
                       reinterpret_cast<const NMLISTVIEW*>(lParam)->iSubItem);
        *pResult = 0;
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}
