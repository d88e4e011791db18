/*
 * Shows one row for each event and lets the user choose how the event m_event relates to the later
 * ones. OnInitDialog fills the grid from m_correlation, and OnEndEdit writes each accepted choice
 * straight back into that array. The title, document, event index and codes must be set before the
 * dialog opens.
 */
#include "EventCorrelationDlg.h"

#include "DialogGrid.h"
#include "ScenwrightDoc.h"

using namespace Scenwright;

BEGIN_MESSAGE_MAP(CEventCorrelationDlg, CDialog)
    ON_NOTIFY(2, CEventCorrelationDlg::IDC_GRID, OnEndEdit)
END_MESSAGE_MAP()

BOOL CEventCorrelationDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(1034, m_title);
    m_grid.SetSeparater(0);
    m_grid.SetFontSize(12);
    m_grid.SetStyle(1041);
    m_grid.SetColumn(0, 0x1002, 200, "イベント", 0);
    m_grid.SetColumn(1, 3, 100, "相関設定", 0);
    for (const char* label : {"なし", "完全に禁止", "国単位で禁止", "国単位で許可"})
        m_grid.AddItemList(1, label);
    const int count = m_pDoc ? m_pDoc->m_eventCount : 0;
    for (int i = 0; i < count && i < MAX_EVENT; ++i) {
        m_grid.InsertLine(i, 0);
        m_grid.SetLineItem(i, 0, m_pDoc->m_event[i].name);
        // With m_event 4, rows 0 to 4 show 0 and row 5 onward shows its stored code, or 0 if that
        // exceeds 3.
        m_grid.SetLineItem(i, 1, static_cast<double>(i > m_event && m_correlation[i] <= 3 ? m_correlation[i] : 0));
    }
    CreateGridOver(*this, m_grid, 1031, IDC_GRID);
    return TRUE;
}

void CEventCorrelationDlg::OnEndEdit(NMHDR* header, LRESULT* result)
{
    *result = 0;
    const int line = reinterpret_cast<const NM_CELLCTRL_EDITEND*>(header)->line;
    if (line < 0 || line >= MAX_EVENT)
        return;
    if (line > m_event) {
        int code = 0;
        m_grid.GetLineItem(line, 1, &code);
        m_correlation[line] = static_cast<BYTE>(code >= 0 && code <= 3 ? code : 0);
        return;
    }
    // The event's own row is refused too. The array stays untouched, so only the cell is put back
    // to 0.
    AfxMessageBox("自分より若い番号のイベントは相関設定できません", MB_OK);
    m_grid.SetLineItem(line, 1, 0.0);
    m_grid.Invalidate();
}
