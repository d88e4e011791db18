/*
 * Offers the built-in script functions in a two-column grid and keeps the text of the chosen one
 * for the caller. Filling the grid stores each function's table index as the data word of its
 * line, and a selection reads that word back to find the text. OK stays disabled until a valid
 * line is selected.
 */
#include "FunctionSelectDlg.h"

#include "DialogGrid.h"
#include "ScenwrightFunctions.h"

using namespace Scenwright;

BEGIN_MESSAGE_MAP(CFunctionSelectDlg, CDialog)
    ON_NOTIFY(1, CFunctionSelectDlg::IDC_GRID, OnGridNotify)
END_MESSAGE_MAP()

BOOL CFunctionSelectDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    GetDlgItem(IDOK)->EnableWindow(FALSE);
    m_grid.SetSeparater(0);
    m_grid.SetFontSize(12);
    m_grid.SetStyle(7);
    m_grid.SetColumn(0, 2, 250, "関数名", 0);
    m_grid.SetColumn(1, 2, 450, "内容", 0);
    for (int i = 0; i < BUILTIN_FUNCTION_COUNT; ++i) {
        m_grid.InsertLine(i, 0);
        m_grid.SetLineData(i, i);
        m_grid.SetLineItem(i, 0, g_builtinFunctions[i].callForm);
        m_grid.SetLineItem(i, 1, g_builtinFunctions[i].description);
    }
    CreateGridOver(*this, m_grid, 1065, IDC_GRID);
    return TRUE;
}

void CFunctionSelectDlg::OnGridNotify(NMHDR* header, LRESULT* result)
{
    *result = 0;
    // The text is taken at selection time, not at OK, so m_text can also be filled when the dialog
    // is cancelled.
    const int line = reinterpret_cast<const NM_CELLCTRL*>(header)->line;
    if (line < 0 || line >= BUILTIN_FUNCTION_COUNT) {
        m_text.Empty();
        GetDlgItem(IDOK)->EnableWindow(FALSE);
        return;
    }
    m_text = g_builtinFunctions[m_grid.GetLineData(line)].inserted;
    GetDlgItem(IDOK)->EnableWindow(TRUE);
}
