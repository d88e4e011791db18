/*
 * Creates a cell grid in the place of a placeholder control and reports which line is selected.
 */
#include "DialogGrid.h"

void CreateGridOver(CWnd& dlg, CCellCtrl& grid, int placeholder, UINT id, DWORD style)
{
    CRect r;
    dlg.GetDlgItem(placeholder)->GetWindowRect(&r);
    // GetWindowRect gives screen coordinates; a child is placed in its parent's client area.
    dlg.ScreenToClient(&r);
    grid.CreateEx(WS_EX_CLIENTEDGE, nullptr, "", style, r, &dlg, id);
}

int SelectedGridLine(CCellCtrl& grid)
{
    int line = -1, column = -1, state = 0;
    if (!grid.GetSelectedCell(&line, &column, &state))
        return -1;
    return line;
}
