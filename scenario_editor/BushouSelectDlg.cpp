/*
 * Lists the generals whose place matches one castle or, when no castle is set, one province, and
 * returns the picked one as an index in m_bushou. The caller sets m_shiro or m_kuni before the
 * dialog opens. Each grid line stores its general's index, which OnGridNotify reads back when the
 * selection changes.
 */
#include "BushouSelectDlg.h"

#include "DialogGrid.h"
#include "CtrlDulMap.h"
#include "ScenwrightDoc.h"

using namespace Scenwright;

BEGIN_MESSAGE_MAP(CBushouSelectDlg, CDialog)
    ON_NOTIFY(1, CBushouSelectDlg::IDC_GRID, OnGridNotify)
END_MESSAGE_MAP()

BOOL CBushouSelectDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    GetDlgItem(IDOK)->EnableWindow(FALSE);
    CScenwrightDoc& d = *m_pDoc;
    CString heading;
    if (m_shiro >= 0 && m_shiro < d.m_shiroCount)
        heading.Format("%s に登場設定されている武将", d.m_shiro[m_shiro].name);
    else if (d.Map() && m_kuni >= 0 && m_kuni < d.m_kuniCount)
        heading.Format("%s に登場設定されている武将 （城に登場設定されている武将は表示されません）",
                       d.Map()->KuniName(m_kuni));
    SetDlgItemText(1045, heading);

    m_grid.SetSeparater(0);
    m_grid.SetFontSize(12);
    m_grid.SetStyle(0x715);
    m_grid.SetColumn(0, 2, 100, "武将名", 0);
    m_grid.SetColumn(1, 2, 100, "所属大名", 0);
    m_grid.SetColumn(2, 0, 60, "登場年", 0);
    // A castle wins when both are set. PLACE_KUNI marks the key as a province, so castle 3 and
    // province 3 give different keys.
    const int key = m_shiro >= 0 ? m_shiro : (PLACE_KUNI | m_kuni);
    for (int i = 0; i < d.m_bushouCount; ++i) {
        const BUSHOU_DATA& b = d.m_bushou[i];
        if (static_cast<WORD>(b.place) != key)
            continue;
        const int line = m_grid.GetLineSize();
        m_grid.InsertLine(line, 0);
        m_grid.SetLineData(line, i);
        m_grid.SetLineItem(line, 0, b.name);
        m_grid.SetLineItem(line, 1, b.daimyou >= 0 && b.daimyou < d.m_daimyouCount ? d.m_daimyou[b.daimyou].name : "Free");
        m_grid.SetLineItem(line, 2, static_cast<double>(b.appearYear));
    }
    CreateGridOver(*this, m_grid, 1031, IDC_GRID);
    return TRUE;
}

void CBushouSelectDlg::OnGridNotify(NMHDR* header, LRESULT* result)
{
    *result = 0;
    const auto* n = reinterpret_cast<const NM_CELLCTRL*>(header);
    // A negative line means that no general is selected.
    if (n->line < 0) {
        m_bushou = -1;
        GetDlgItem(IDOK)->EnableWindow(FALSE);
        return;
    }
    m_bushou = m_grid.GetLineData(n->line);
    GetDlgItem(IDOK)->EnableWindow(TRUE);
}
