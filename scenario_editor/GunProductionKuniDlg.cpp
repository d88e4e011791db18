/*
 * Edits the document's list of gun-producing provinces in a grid whose line numbers equal the
 * indices of the document's array. Lines are filled from the document and stored back when a cell
 * edit ends, so insert, delete and swap must change both sides together. There is no working copy:
 * closing with Cancel keeps the changes as well. The button state follows the selected line and
 * has to be renewed after each structural change.
 */
#include "GunProductionKuniDlg.h"

#include "DialogGrid.h"
#include "CtrlDulMap.h"
#include "ScenwrightDoc.h"

#include <utility>

using namespace Scenwright;

BEGIN_MESSAGE_MAP(CGunProductionKuniDlg, CDialog)
    ON_COMMAND(1070, OnInsert)
    ON_COMMAND(3007, OnDelete)
    ON_COMMAND(3008, OnUp)
    ON_COMMAND(3009, OnDown)
    ON_NOTIFY(1, CGunProductionKuniDlg::IDC_GRID, OnSelect)
    ON_NOTIFY(2, CGunProductionKuniDlg::IDC_GRID, OnEndEdit)
END_MESSAGE_MAP()

BOOL CGunProductionKuniDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_grid.SetSeparater(0);
    m_grid.SetFontSize(0);
    m_grid.SetStyle(1049);
    m_grid.SetColumn(0, 3, 100, "国", 0);
    // The first list item stands for no province, so province k is item k + 1. Without a map it is
    // the sole item.
    m_grid.AddItemList(0, "---");
    ZoDulMap::CCtrlDulMap* map = m_pDoc ? m_pDoc->Map() : nullptr;
    for (int k = 0; map && k < m_pDoc->m_kuniCount; ++k)
        m_grid.AddItemList(0, map->KuniName(k));
    m_grid.SetColumn(1, 0, 80, "生産開始年", 0);
    m_grid.SetColumn(2, 0, 80, "初期生産数", 0);
    m_grid.SetColumn(3, 0, 110, "生産数増加量/月", 0);
    m_grid.SetColumn(4, 0, 80, "最大生産数", 0);
    for (int i = 0; m_pDoc && i < m_pDoc->m_teppouSeisanCount; ++i) {
        m_grid.InsertLine(i, 0);
        FillLine(i);
    }
    CreateGridOver(*this, m_grid, 1069, IDC_GRID);
    EnableButtons(-1);
    return TRUE;
}

void CGunProductionKuniDlg::FillLine(int line)
{
    const TEPPOU_SEISAN_DATA& e = m_pDoc->m_teppouSeisan[line];
    // Shifted by one to match the item list: province 4 shows item 5, and -1 shows "---".
    m_grid.SetLineItem(line, 0, static_cast<double>(e.kuni + 1));
    m_grid.SetLineItem(line, 1, static_cast<double>(e.startYear));
    m_grid.SetLineItem(line, 2, static_cast<double>(e.initial));
    m_grid.SetLineItem(line, 3, static_cast<double>(e.increase));
    m_grid.SetLineItem(line, 4, static_cast<double>(e.maximum));
}

// Reads the whole line back, not just the edited cell, and undoes the item shift of FillLine: item
// 5 becomes province 4, item 0 becomes -1.
void CGunProductionKuniDlg::StoreLine(int line)
{
    TEPPOU_SEISAN_DATA& e = m_pDoc->m_teppouSeisan[line];
    int v = 0;
    m_grid.GetLineItem(line, 0, &v);
    e.kuni = v - 1;
    m_grid.GetLineItem(line, 1, &e.startYear);
    m_grid.GetLineItem(line, 2, &e.initial);
    m_grid.GetLineItem(line, 3, &e.increase);
    m_grid.GetLineItem(line, 4, &e.maximum);
    m_pDoc->SetModifiedFlag();
}

int CGunProductionKuniDlg::SelectedLine() { return SelectedGridLine(m_grid); }

void CGunProductionKuniDlg::EnableButtons(int a)
{
    const int count = m_pDoc ? m_pDoc->m_teppouSeisanCount : 0;
    GetDlgItem(3007)->EnableWindow(a >= 0 && a < count);
    GetDlgItem(3008)->EnableWindow(a > 0 && a < count);
    GetDlgItem(3009)->EnableWindow(a >= 0 && a < count - 1);
}

void CGunProductionKuniDlg::OnSelect(NMHDR* header, LRESULT* result)
{
    *result = 0;
    EnableButtons(reinterpret_cast<const NM_CELLCTRL*>(header)->line);
}

void CGunProductionKuniDlg::OnInsert()
{
    int at = SelectedLine();
    // With no line selected the new entry goes to the end.
    if (at < 0)
        at = m_pDoc->m_teppouSeisanCount;
    // The document is changed first; if it refuses, the grid stays as it was and the two remain in
    // step.
    if (!m_pDoc->InsertTeppouSeisan(at))
        return;
    if (at > m_pDoc->m_teppouSeisanCount - 1)
        at = m_pDoc->m_teppouSeisanCount - 1;
    m_grid.InsertLine(at, 0);
    FillLine(at);
    m_grid.SelectCell(at, 0);
    EnableButtons(at);
    m_grid.Invalidate();
}

void CGunProductionKuniDlg::OnDelete()
{
    const int at = SelectedLine();
    if (at < 0 || at >= m_pDoc->m_teppouSeisanCount)
        return;
    m_pDoc->DeleteTeppouSeisan(at);
    m_grid.DeleteLine(at);
    m_pDoc->SetModifiedFlag();
    // The entry that moved up into the gap is selected. After deleting the last line nothing is
    // selected and the buttons go off.
    if (at < m_pDoc->m_teppouSeisanCount)
        m_grid.SelectCell(at, 0);
    EnableButtons(at < m_pDoc->m_teppouSeisanCount ? at : -1);
    m_grid.Invalidate();
}

// Exchanges the selected entry with its neighbour, -1 above or 1 below. At either end of the list
// b falls outside and nothing happens. The selection follows the moved entry, so repeated clicks
// carry it further.
void CGunProductionKuniDlg::Swap(int direction)
{
    const int a = SelectedLine(), b = a + direction;
    if (a < 0 || b < 0 || a >= m_pDoc->m_teppouSeisanCount || b >= m_pDoc->m_teppouSeisanCount)
        return;
    std::swap(m_pDoc->m_teppouSeisan[a], m_pDoc->m_teppouSeisan[b]);
    FillLine(a);
    FillLine(b);
    m_grid.SelectCell(b, 0);
    EnableButtons(b);
    m_grid.Invalidate();
    m_pDoc->SetModifiedFlag();
}

void CGunProductionKuniDlg::OnEndEdit(NMHDR* header, LRESULT* result)
{
    *result = 0;
    const auto* n = reinterpret_cast<const NM_CELLCTRL_EDITEND*>(header);
    const int a = n->line;
    if (a < 0 || a >= m_pDoc->m_teppouSeisanCount)
        return;
    if (n->column == 0) {
        int item = 0;
        m_grid.GetLineItem(a, 0, &item);
        // Item 0 skips the check, so several lines may stand at "---". On a duplicate the document
        // still holds the old province, and FillLine puts it back into the grid.
        for (int i = 0; item > 0 && i < m_pDoc->m_teppouSeisanCount; ++i)
            if (i != a && m_pDoc->m_teppouSeisan[i].kuni == item - 1) {
                AfxMessageBox("既に定義済みの国です", MB_OK);
                FillLine(a);
                m_grid.Invalidate();
                return;
            }
    }
    StoreLine(a);
}

// Takes over a cell whose editor is still open, which is state 1. The typed value must reach the
// cell first, because StoreLine reads the cells.
void CGunProductionKuniDlg::CommitEdit()
{
    int line = -1, column = -1, state = 0;
    if (m_grid.GetSelectedCell(&line, &column, &state) && state == 1 && line >= 0 &&
        line < m_pDoc->m_teppouSeisanCount) {
        m_grid.StoreEditValue();
        StoreLine(line);
    }
}

void CGunProductionKuniDlg::OnOK()
{
    CommitEdit();
    CDialog::OnOK();
}

// Cancel commits too, since earlier edits are already in the document and are not rolled back.
void CGunProductionKuniDlg::OnCancel()
{
    CommitEdit();
    CDialog::OnCancel();
}
