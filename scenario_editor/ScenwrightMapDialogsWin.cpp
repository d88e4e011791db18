/*
 * Runs the editor's modal dialogs on behalf of the scenario document. The edit and selection calls
 * copy a result back only on IDOK, so cancelling leaves the caller's values as they were. The
 * map-edit dialogs are reached through an installed interface object, the others through plain
 * functions.
 */
#include "ScenwrightMapDialogsWin.h"

#include "BushouSelectDlg.h"
#include "DaimyouSelectDlg.h"
#include "MapLabelDlg.h"
#include "ResourceUsageDlg.h"
#include "RouteTypeDlg.h"

bool CScenwrightMapDialogsWin::EditRouteType(CScenwrightDoc&, Scenwright::RouteTypeValues& values)
{
    CRouteTypeDlg dlg;
    dlg.m_values = values;
    if (dlg.DoModal() != IDOK)
        return false;
    values = dlg.m_values;
    return true;
}

bool CScenwrightMapDialogsWin::EditLabel(CScenwrightDoc& doc, Scenwright::LabelValues& values)
{
    CMapLabelDlg dlg(&doc);
    dlg.m_values = values;
    // Only the dialog's copy gets the default size, so after a cancel the caller still holds size
    // 0.
    if (values.size == 0)
        dlg.m_values.size = 14;   // a new label
    if (dlg.DoModal() != IDOK)
        return false;
    values = dlg.m_values;
    return true;
}

SIZE CScenwrightMapDialogsWin::LabelTextExtent(const char* text, int height, bool bold, bool italic)
{
    return ScenwrightLabelTextExtentGdi(text, height, bold, italic);
}

void CScenwrightMapDialogsWin::InstallDefault()
{
    // Static because the seam is handed a pointer to it. The setter reports what was installed
    // only by replacing it, so an earlier implementation is put back afterwards.
    static CScenwrightMapDialogsWin dialogs;
    IScenwrightMapDialogs* previous = SetScenwrightMapDialogs(&dialogs);
    if (previous)
        SetScenwrightMapDialogs(previous);
}

bool RunDaimyouSelectDlg(CScenwrightDoc& doc, int& value)
{
    CDaimyouSelectDlg dlg(&doc);
    if (dlg.DoModal() != IDOK)
        return false;
    value = dlg.m_daimyou;
    return true;
}

bool RunBushouSelectDlg(CScenwrightDoc& doc, int shiro, int kuni, int& value)
{
    CBushouSelectDlg dlg(&doc);
    dlg.m_shiro = shiro;
    dlg.m_kuni = kuni;
    if (dlg.DoModal() != IDOK)
        return false;
    value = dlg.m_bushou;
    return true;
}

void RunResourceUsageDlg(CScenwrightDoc& doc)
{
    CResourceUsageDlg dlg;
    dlg.m_pDoc = &doc;
    dlg.DoModal();
}
