// The table view's castle-type launcher: the selected castle type in the
// castle-type dialog, written back when OK changed anything.
#include "DispListView.h"

#include "CastleTypeDlg.h"
#include "ScenwrightCastleType.h"
#include "ScenwrightDoc.h"

using namespace Scenwright;

void CDispListView::OnShiroTypeAssist()
{
    CScenwrightDoc* doc = GetDocument();
    CCellCtrl& grid = m_grids[GRID_SHIRO_TYPE];
    grid.StoreEditValue();
    const int line = SelectedRow(GRID_SHIRO_TYPE);
    if (line < 0 || line >= doc->m_shiroTypeCount)
        return;
    const int record = grid.GetLineNumber(line);
    if (record < 0 || record >= doc->m_shiroTypeCount)
        return;
    SHIRO_TYPE_DATA& type = doc->m_shiroType[record];
    CCastleTypeDlg dlg;
    dlg.m_pDoc = doc;
    dlg.m_title.Format("城タイプID : %s", type.id);
    dlg.m_values = CastleTypeChoicesOf(type);
    if (dlg.DoModal() != IDOK || !StoreCastleTypeChoices(dlg.m_values, type))
        return;
    doc->SetModifiedFlag();
    UpdateShiroTypeLine(line);
    grid.Invalidate(FALSE);
}
