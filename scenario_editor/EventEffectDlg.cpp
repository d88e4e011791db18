/*
 * Edits a seasonal event's effects, held in the parallel arrays m_kind, m_rate and m_random, of
 * which the first m_count entries are in use. Adding and deleting shift all three arrays together
 * and then rebuild the grid from them. A cell edit goes into the arrays first, and FillLine then
 * rewrites the row from what was stored. Each change to the arrays sets m_modified.
 */
#include "EventEffectDlg.h"

#include "DialogGrid.h"
#include "ScenwrightMessageText.h"

#include <cstring>

using namespace Scenwright;

// The position in this table is the code stored in m_kind and the list index in column 0, so
// reordering entries would change the meaning of stored effects.
const char* const CEventEffectDlg::s_kinds[12] = {
    "攻城軍撤退", "鉄砲使用不可", "石高変化", "町経済変化", "鉱山変化", "収穫率変化",
    "城レベル変化", "騎馬兵数･足軽兵数 変化", "港町経済変化", "民衆支持率変化", "城守備兵変化", "城兵糧変化",
};

namespace {
// Kinds 0 and 1 take no rate or random range; their cells show "---" and refuse input.
bool HasAmounts(int kind) { return kind != 0 && kind != 1; }
}

BEGIN_MESSAGE_MAP(CEventEffectDlg, CDialog)
    ON_COMMAND(1032, OnAddEffect)
    ON_COMMAND(1033, OnDeleteEffect)
    ON_NOTIFY(2, CEventEffectDlg::IDC_GRID, OnEndEdit)
END_MESSAGE_MAP()

BOOL CEventEffectDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(1034, m_title);
    m_grid.SetSeparater(0);
    m_grid.SetFontSize(12);
    m_grid.SetStyle(1049);
    m_grid.SetColumn(0, 3, 200, "効果", 0);
    for (const char* kind : s_kinds)
        m_grid.AddItemList(0, kind);
    // Wide enough for the titles in the grid's font.
    m_grid.SetColumn(1, 2, 120, "変化率（％）", 0);
    m_grid.SetColumn(2, 2, 120, "乱数変動（％）", 0);
    FillGrid();
    CreateGridOver(*this, m_grid, 1031, IDC_GRID);
    return TRUE;
}

void CEventEffectDlg::FillLine(int line)
{
    m_grid.SetLineItem(line, 0, static_cast<double>(m_kind[line]));
    if (!HasAmounts(m_kind[line])) {
        m_grid.SetLineItem(line, 1, "---");
        m_grid.SetLineItem(line, 2, "---");
        return;
    }
    CString text;
    // Amounts are stored in hundredths of a percent: 1250 is shown as 12.50.
    text.Format("%.2f", m_rate[line] / 100.0);
    m_grid.SetLineItem(line, 1, text);
    text.Format("%.2f", m_random[line] / 100.0);
    m_grid.SetLineItem(line, 2, text);
}

void CEventEffectDlg::FillGrid()
{
    m_grid.DeleteAllLine();
    for (int i = 0; i < m_count; ++i) {
        m_grid.InsertLine(i, 0);
        FillLine(i);
    }
}

int CEventEffectDlg::SelectedLine() { return SelectedGridLine(m_grid); }

void CEventEffectDlg::OnAddEffect()
{
    // The new effect goes in above the selected row, or at the end when no row is selected.
    int at = SelectedLine();
    if (at < 0 || at > m_count)
        at = m_count;
    if (m_count >= EVENT_EFFECT_MAX) {
        AfxMessageBox("これ以上追加できません", MB_OK);
        return;
    }
    // Runs from the end downwards so that no entry is overwritten before it is moved. With three
    // effects and at 1, entry 2 goes to 3, then 1 to 2, and slot 1 is free to be cleared.
    for (int i = m_count; i > at; --i) {
        m_kind[i] = m_kind[i - 1];
        m_rate[i] = m_rate[i - 1];
        m_random[i] = m_random[i - 1];
    }
    m_kind[at] = m_rate[at] = m_random[at] = 0;
    ++m_count;
    m_modified = true;
    FillGrid();
    m_grid.SelectCell(at, 0);
    m_grid.Invalidate();
}

void CEventEffectDlg::OnDeleteEffect()
{
    const int at = SelectedLine();
    if (at < 0 || at >= m_count)
        return;
    // Closes the gap from the front; the old last slot keeps its values but lies outside m_count.
    for (int i = at; i + 1 < m_count; ++i) {
        m_kind[i] = m_kind[i + 1];
        m_rate[i] = m_rate[i + 1];
        m_random[i] = m_random[i + 1];
    }
    --m_count;
    m_modified = true;
    FillGrid();
    if (at < m_count)
        m_grid.SelectCell(at, 0);
    m_grid.Invalidate();
}

void CEventEffectDlg::OnEndEdit(NMHDR* header, LRESULT* result)
{
    *result = 0;
    const auto* n = reinterpret_cast<const NM_CELLCTRL_EDITEND*>(header);
    const int line = n->line;
    if (line < 0 || line >= m_count)
        return;
    if (n->column == 0) {
        int kind = 0;
        m_grid.GetLineItem(line, 0, &kind);
        // A code outside the table becomes 0. The rate and random range are kept, so they show
        // again if the user returns to a kind that uses them.
        m_kind[line] = static_cast<short>(kind >= 0 && kind < 12 ? kind : 0);
        m_modified = true;
    } else if (n->column == 1 || n->column == 2) {
        CString text;
        m_grid.GetLineItem(line, n->column, text);
        if (!HasAmounts(m_kind[line])) {
            if (text != "---")
                AfxMessageBox("このイベント効果では、変化率と乱数変動の設定は無効です", MB_OK);
        } else {
            short value = 0;
            if (!ReadHundredths(text, value))
                AfxMessageBox(HUNDREDTHS_RANGE_MESSAGE, MB_OK);
            (n->column == 1 ? m_rate : m_random)[line] = value;
            m_modified = true;
        }
    }
    // Redrawing from the arrays gives typed numbers two decimals, restores "---" and switches the
    // amount cells when the kind has changed.
    FillLine(line);
    m_grid.Invalidate();
}
