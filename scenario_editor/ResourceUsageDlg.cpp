/*
 * Fills the dialog once, on opening, with the document's table counts beside their limits; without
 * a document the controls keep their template text.
 */
#include "ResourceUsageDlg.h"

#include "ScenwrightDoc.h"

using namespace Scenwright;

BOOL CResourceUsageDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_pDoc)
        return TRUE;
    const CScenwrightDoc& d = *m_pDoc;
    // The limits are the ones the editor keeps, which are the game's.
    const struct {
        // Each row ties two control ids to the numbers shown in them. Route points are the
        // exception among the limits: their row shows one less than the constant, so a changed
        // constant must keep that offset.
        int countId, maxId, count, maximum;
    } rows[] = {
        {1091, 1101, d.m_daimyouCount, MAX_DAIMYOU},
        {1092, 1102, d.m_shiroTypeCount, MAX_SHIRO_TYPE},
        {1093, 1103, d.m_shiroCount, MAX_SHIRO},
        {1094, 1104, d.m_routePointCount, MAX_ROUTE_POINT - 1},
        {1095, 1105, d.m_bushouCount, MAX_BUSHOU},
        {1096, 1106, d.m_doumeiCount, MAX_DOUMEI},
        {1097, 1107, d.m_eventCount, MAX_EVENT},
        {1111, 1112, d.m_condEventCount, MAX_COND_EVENT},
        {1098, 1108, d.m_labelCount, MAX_LABEL},
        {1099, 1109, d.m_teppouKounyuuCount, MAX_TEPPOU_KOUNYUU},
        {1100, 1110, d.m_tradingPartnerCount, MAX_TRADING_PARTNER},
    };
    for (const auto& r : rows) {
        CString text;
        text.Format("%d", r.count);
        SetDlgItemText(r.countId, text);
        text.Format("%d", r.maximum);
        SetDlgItemText(r.maxId, text);
    }
    return TRUE;
}
