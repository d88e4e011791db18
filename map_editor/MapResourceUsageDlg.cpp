/*
 * Shows how full a document's tables are, as pairs of current count and capacity, filled in once
 * when the dialog opens.
 */
#include "MapResourceUsageDlg.h"

#include "MapwrightDoc.h"
#include "resource.h"

CMapResourceUsageDlg::CMapResourceUsageDlg() : CDialog(IDD_RESOURCE_USAGE) {}

BOOL CMapResourceUsageDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // m_pDoc must be set before DoModal. The four arrays run in parallel, so a new table needs an
    // entry at the same place in each; maximumIds jumps from 1045 to 1048, so ids cannot be
    // computed from i.
    const int current[7] = {m_pDoc->m_endpointCount, m_pDoc->m_viaPointCount, m_pDoc->m_segmentCount,
                            m_pDoc->m_borderListCount, m_pDoc->m_polygonCount, m_pDoc->m_regionCount,
                            m_pDoc->m_kuniCount};
    const int maximum[7] = {MAP_MAX_ENDPOINTS, MAP_MAX_VIA_POINTS, MAP_MAX_SEGMENTS, MAP_MAX_BORDER_LIST,
                            MAP_MAX_POLYGONS, MAP_MAX_REGIONS, MAP_MAX_KUNI};
    const int currentIds[7] = {1036, 1037, 1038, 1039, 1040, 1041, 1042};
    const int maximumIds[7] = {1043, 1044, 1045, 1048, 1049, 1050, 1051};
    for (int i = 0; i < 7; ++i) {
        CString text;
        text.Format("%d", current[i]);
        SetDlgItemText(currentIds[i], text);
        text.Format("%d", maximum[i]);
        SetDlgItemText(maximumIds[i], text);
    }
    return TRUE;
}
