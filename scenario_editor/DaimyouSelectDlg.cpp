/*
 * Lets the user choose between a house given by variable and a house that holds no castle.
 * OnInitDialog counts castles per house and lists those with none; the radio buttons show or hide
 * that grid and enable OK to suit. OnOK turns the selected line into a house index in m_daimyou,
 * or -1 for the variable.
 */
#include "DaimyouSelectDlg.h"

#include "DialogGrid.h"
#include "ScenwrightDoc.h"

#include <vector>

using namespace Scenwright;

BEGIN_MESSAGE_MAP(CDaimyouSelectDlg, CDialog)
    ON_COMMAND(1377, OnByVariable)
    ON_COMMAND(1378, OnCastleless)
    ON_NOTIFY(1, CDaimyouSelectDlg::IDC_GRID, OnGridNotify)
END_MESSAGE_MAP()

void CDaimyouSelectDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, 1377, m_mode);
}

BOOL CDaimyouSelectDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CScenwrightDoc& d = *m_pDoc;
    std::vector<int> castles(static_cast<size_t>(MAX_DAIMYOU + 1), 0);
    // Castles whose owner lies outside 0 to MAX_DAIMYOU count for no house; the check also keeps
    // the index inside the vector.
    for (int i = 0; i < d.m_shiroCount; ++i)
        if (d.m_shiro[i].daimyou >= 0 && d.m_shiro[i].daimyou <= MAX_DAIMYOU)
            ++castles[d.m_shiro[i].daimyou];
    m_grid.SetSeparater(0);
    m_grid.SetFontSize(12);
    m_grid.SetStyle(7);
    m_grid.SetColumn(0, 2, 120, "大名家ID", 0);
    m_grid.SetColumn(1, 2, 120, "大名家名", 0);
    for (int i = 0; i < d.m_daimyouCount && i <= MAX_DAIMYOU; ++i) {
        if (castles[i] != 0)
            continue;
        const int line = m_grid.GetLineSize();
        m_grid.InsertLine(line, 0);
        m_grid.SetLineData(line, i);
        m_grid.SetLineItem(line, 0, d.m_daimyou[i].id);
        m_grid.SetLineItem(line, 1, d.m_daimyou[i].name);
    }
    CreateGridOver(*this, m_grid, 1065, IDC_GRID, WS_CHILD);
    GetDlgItem(1045)->ShowWindow(SW_HIDE);
    return TRUE;
}

int CDaimyouSelectDlg::SelectedLine() { return SelectedGridLine(m_grid); }

void CDaimyouSelectDlg::OnByVariable()
{
    UpdateData(TRUE);
    m_grid.ShowWindow(SW_HIDE);
    GetDlgItem(1045)->ShowWindow(SW_HIDE);
    GetDlgItem(IDOK)->EnableWindow(TRUE);
}

void CDaimyouSelectDlg::OnCastleless()
{
    UpdateData(TRUE);
    m_grid.ShowWindow(SW_SHOW);
    GetDlgItem(1045)->ShowWindow(SW_SHOW);
    GetDlgItem(IDOK)->EnableWindow(SelectedLine() >= 0);
}

void CDaimyouSelectDlg::OnGridNotify(NMHDR* header, LRESULT* result)
{
    *result = 0;
    const auto* n = reinterpret_cast<const NM_CELLCTRL*>(header);
    GetDlgItem(IDOK)->EnableWindow(n->line >= 0);
}

void CDaimyouSelectDlg::OnOK()
{
    UpdateData(TRUE);
    const int line = SelectedLine();
    // A castleless house needs a selected line, so the dialog stays open without one.
    if (m_mode == 1 && line < 0)
        return;
    m_daimyou = m_mode == 1 ? m_grid.GetLineData(line) : -1;
    EndDialog(IDOK);
}
