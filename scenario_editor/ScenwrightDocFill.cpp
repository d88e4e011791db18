// A click on the map fills the table cell being edited with the castle,
// province or clan under the mouse, or finds the matching row of a grid.
#include "ScenwrightDoc.h"

#include "CtrlDulMap.h"

#include <functional>
#include <type_traits>

using namespace Scenwright;

namespace {

// The first row after the selected one (a selection below 0 counts as row
// 0) that matches, wrapping over the rows 0 to count - 1 and examining the
// selected row last; -1 when none matches.
int CyclicSearch(int selected, int count, const std::function<bool(int)>& matches)
{
    // An empty grid or table leaves here, before the modulo below could divide by zero.
    if (count <= 0)
        return -1;
    // The selection can lie beyond count, so it is reduced into range first. With selected 2 and
    // count 4 the rows are tried in the order 3, 0, 1, 2. With selected -1 the start is row 0, so
    // row 1 is tried first and row 0 last.
    const int start = selected < 0 ? 0 : selected % count;
    for (int k = 1; k <= count; ++k) {
        const int row = (start + k) % count;
        if (matches(row))
            return row;
    }
    return -1;
}

// Takes the smaller of the grid's line count and the table's record count, which keeps a search
// within both.
int Rows(IScenwrightGrid& grid, int tableCount)
{
    const int lines = grid.GetLineSize();
    return lines < tableCount ? lines : tableCount;
}

// A snapshot taken once at construction: later changes of the selection in the grid do not show up
// here. State 1 is the one treated as an open edit.
struct SelectedCell {
    int line = -1, column = -1, state = 0;
    explicit SelectedCell(IScenwrightGrid& grid) { grid.GetSelectedCell(line, column, state); }
    bool Editing(int col) const { return state == 1 && column == col; }
};

}  // namespace

// Takes the same click in two coordinate systems, view coordinates for the castle test and map
// coordinates for the province test. The result is true as soon as one table view has used the
// click, and a use by one view does not keep the others from being offered it.
bool CScenwrightDoc::SetListItemFromMap(int viewX, int viewY, int mapX, int mapY)
{
    // A hit at or above m_shiroCount becomes -1, because FillFromMap indexes m_shiro with any
    // value that is not negative.
    int shiro = HitTestShiro(POINT{viewX, viewY});
    if (shiro >= m_shiroCount)
        shiro = -1;
    const int kuni = DetectKuni(POINT{mapX, mapY});
    bool used = false;
    ForEachTableView([&](IScenwrightTableView& view) {
        if (FillFromMap(view, shiro, kuni))
            used = true;
    });
    return used;
}

// Returns true only when the click went to a cell being edited, even if the user then declined the
// change. Merely moving the selection to a matching row returns false.
bool CScenwrightDoc::FillFromMap(IScenwrightTableView& view, int shiro, int kuni)
{
    const int clan = shiro >= 0 ? m_shiro[shiro].daimyou : -1;
    auto clanName = [this](int c) { return c >= 0 && c < m_daimyouCount ? m_daimyou[c].name : ""; };
    auto kuniName = [this](int k) -> const char* { return m_pDulMap ? m_pDulMap->KuniName(k) : ""; };
    // Writes a record field; the edit is closed and the cell shows the name
    // and the number.
    auto setCell = [this](IScenwrightGrid& g, const SelectedCell& cell, const char* name, int number,
                          auto& field) {
        // The comparison uses the full int before the value is narrowed to the field's type, and
        // an unchanged value does not mark the document as modified. The cell is still rewritten
        // in that case, since the edit has to be closed anyway.
        if (field != number) {
            field = static_cast<std::remove_reference_t<decltype(field)>>(number);
            SetModifiedFlag();
        }
        g.StoreEditValue();
        g.SetLineItem(cell.line, cell.column, name);
        g.SetLineItem(cell.line, cell.column, static_cast<double>(number));
        g.Redraw();
    };
    auto ask = [](const char* text) { return ScenwrightPrompts().AskOkCancel(text, true); };

    switch (view.CurrentPage()) {
    case PAGE_DAIMYOU: {
        IScenwrightGrid* g = view.Grid(GRID_DAIMYOU);
        // Without a castle, clan is only the placeholder -1, so there is nothing to search for.
        if (!g || shiro < 0)
            return false;
        const SelectedCell cell(*g);
        const int row = CyclicSearch(cell.line, Rows(*g, m_daimyouCount),
                                     [&](int r) { return g->GetLineNumber(r) == clan; });
        if (row >= 0)
            g->SelectCell(row, -1);
        return false;
    }
    case PAGE_BUSHOU: {
        IScenwrightGrid* g = view.Grid(GRID_BUSHOU);
        if (!g)
            return false;
        const SelectedCell cell(*g);
        // A grid line is not a record index: the line number stored in the grid gives the record,
        // and it is range checked before m_bushou is touched.
        const int record = cell.line >= 0 && cell.line < g->GetLineSize() ? g->GetLineNumber(cell.line) : -1;
        const bool valid = record >= 0 && record < m_bushouCount;
        // Column 17 holds the clan. A castle supplies its owner without asking, while a click off
        // every castle offers BUSHOU_FREE.
        if (valid && cell.Editing(17)) {
            BUSHOU_DATA& b = m_bushou[record];
            if (shiro >= 0)
                setCell(*g, cell, clanName(clan), clan, b.daimyou);
            else if (ask("所属Freeに設定します"))
                setCell(*g, cell, "Free", BUSHOU_FREE, b.daimyou);
            else
                g->StoreEditValue();
            return true;
        }
        // Column 19 holds the place, which is either a plain castle number or a province number
        // combined with PLACE_KUNI. The castle wins if both were hit. The combined number is cast
        // to short before setCell compares and displays it. A click that hits neither leaves the
        // edit open, yet counts as used.
        if (valid && cell.Editing(19)) {
            BUSHOU_DATA& b = m_bushou[record];
            if (shiro >= 0) {
                setCell(*g, cell, m_shiro[shiro].name, shiro, b.place);
            } else if (kuni >= 0) {
                CString text;
                text.Format("登場国を%sに設定します", kuniName(kuni));
                if (ask(text))
                    setCell(*g, cell, kuniName(kuni), static_cast<short>(kuni | PLACE_KUNI), b.place);
                else
                    g->StoreEditValue();
            }
            return true;
        }
        // With no edit in these columns, repeated clicks on one castle step through its generals.
        // If rows 2, 5 and 9 match and row 5 is selected, the next clicks select 9, then 2, then 5
        // again.
        if (shiro >= 0) {
            const int row = CyclicSearch(cell.line, Rows(*g, m_bushouCount), [&](int r) {
                const int n = g->GetLineNumber(r);
                return n >= 0 && n < m_bushouCount && m_bushou[n].place == shiro;
            });
            if (row >= 0)
                g->SelectCell(row, -1);
        }
        return false;
    }
    case PAGE_SHIRO: {
        IScenwrightGrid* g = view.Grid(GRID_SHIRO);
        if (!g)
            return false;
        const SelectedCell cell(*g);
        if (cell.Editing(2)) {
            const int record = cell.line >= 0 && cell.line < g->GetLineSize() ? g->GetLineNumber(cell.line) : -1;
            // The unchanged province must be caught before the count below. Otherwise a castle
            // clicked within its own full province would bring up the message although nothing
            // moves.
            if (record < 0 || record >= m_shiroCount || kuni < 0 || kuni == m_shiro[record].kuni) {
                g->StoreEditValue();
            } else if (CountShiroInKuni(kuni) >= MAX_SHIRO_PER_KUNI) {
                ScenwrightPrompts().MessageOk("１国の中の城数が多すぎます");
                g->StoreEditValue();
            } else {
                setCell(*g, cell, kuniName(kuni), kuni, m_shiro[record].kuni);
            }
            return true;
        }
        // The row search runs only in edit modes 0 and 2. It stops at the first row carrying the
        // castle's number, and the map view is redrawn even if no row was found.
        if ((m_editMode == 0 || m_editMode == 2) && shiro >= 0) {
            for (int r = 0, n = g->GetLineSize(); r < n; ++r)
                if (g->GetLineNumber(r) == shiro) {
                    g->SelectCell(r, -1);
                    break;
                }
            RedrawMapView();
        }
        return false;
    }
    case PAGE_DOUMEI: {
        IScenwrightGrid* g = view.Grid(GRID_DOUMEI);
        if (!g)
            return false;
        const SelectedCell cell(*g);
        const int record = cell.line >= 0 && cell.line < g->GetLineSize() ? g->GetLineNumber(cell.line) : -1;
        const bool valid = record >= 0 && record < m_doumeiCount;
        // The first clan must come from a castle; a click elsewhere just closes the edit.
        if (valid && cell.Editing(0)) {
            if (shiro >= 0)
                setCell(*g, cell, clanName(clan), clan, m_doumei[record].daimyou1);
            else
                g->StoreEditValue();
            return true;
        }
        // Unlike the first clan, the second may be -1, shown as ALL, after a confirmation.
        if (valid && cell.Editing(2)) {
            if (shiro >= 0)
                setCell(*g, cell, clanName(clan), clan, m_doumei[record].daimyou2);
            else if (ask("「ALL」に設定します"))
                setCell(*g, cell, "ALL", -1, m_doumei[record].daimyou2);
            else
                g->StoreEditValue();
            return true;
        }
        // The test for clan is needed because daimyou2 can hold -1 for ALL, which a castle with
        // owner -1 would otherwise match.
        if (shiro >= 0 && clan >= 0) {
            const int row = CyclicSearch(cell.line, Rows(*g, m_doumeiCount), [&](int r) {
                const int n = g->GetLineNumber(r);
                return n >= 0 && n < m_doumeiCount && (m_doumei[n].daimyou1 == clan || m_doumei[n].daimyou2 == clan);
            });
            if (row >= 0)
                g->SelectCell(row, cell.column);
        }
        return false;
    }
    case PAGE_COND_EVENT:
        // The click also reaches the edit mode afterwards.
        FillCondEventFromMap(view, shiro, kuni);
        return false;
    default:
        return false;
    }
}

// The slot decides the kind of operand: 0 and 1 take a clan, 2 and 3 a castle, and from 4 on a
// general.
void CScenwrightDoc::FillOperandFromMap(CONDITION_DATA& row, int slot, int shiro, int kuni)
{
    int value = row.operand[slot];
    bool chosen = true;
    // A castle with an owner gives the clan directly; an ownerless castle or a click elsewhere
    // opens the selection prompt instead.
    if (slot < 2) {
        const int clan = shiro >= 0 ? m_shiro[shiro].daimyou : -1;
        if (clan >= 0)
            value = clan;
        else
            chosen = ScenwrightPrompts().SelectDaimyou(*this, value);
    } else if (slot < 4) {
        // A click off every castle stores -1 here without asking.
        value = shiro;
    } else if (shiro >= 0 || kuni >= 0) {
        // The province is passed on only when no castle was hit, so the prompt gets one of the two
        // and -1 for the other.
        chosen = ScenwrightPrompts().SelectBushou(*this, shiro, shiro >= 0 ? -1 : kuni, value);
    } else {
        value = -1;
    }
    // A cancelled prompt leaves both the operand and the modified flag as they were.
    if (chosen && row.operand[slot] != value) {
        row.operand[slot] = static_cast<short>(value);
        SetModifiedFlag();
    }
}

void CScenwrightDoc::FillCondEventFromMap(IScenwrightTableView& view, int shiro, int kuni)
{
    const int event = SelectedCondEvent(view);
    if (event < 0)
        return;
    COND_EVENT_DATA& e = *m_condEvent[event];
    // Condition columns 1 clan A, 2 clan B, 3 castle A, 4 general A;
    // happening columns 1 to 6 the six operands in their order.
    static const int kConditionSlots[5] = {-1, 0, 1, 2, 4};
    if (IScenwrightGrid* g = view.Grid(GRID_CONDITION)) {
        const SelectedCell cell(*g);
        if (cell.state == 1 && cell.line >= 0 && cell.line < e.conditionCount) {
            // The table maps column 3 to slot 2 and column 4 to slot 4, so slot 3 is not reachable
            // from this grid. The column test also keeps the index inside the table.
            if (cell.column >= 1 && cell.column <= 4)
                FillOperandFromMap(e.conditions[cell.line], kConditionSlots[cell.column], shiro, kuni);
            // The edit is closed for any column, including those the map cannot fill, and the line
            // is updated only after the operand has been written and the edit stored.
            g->StoreEditValue();
            view.UpdateConditionLine(event, cell.line);
            g->Redraw();
        }
    }
    // Both grids are checked independently, so an open edit in the condition grid does not keep
    // this one from being filled.
    if (IScenwrightGrid* g = view.Grid(GRID_HAPPENING)) {
        const SelectedCell cell(*g);
        if (cell.state == 1 && cell.line >= 0 && cell.line < e.happeningCount) {
            // Columns map straight to slots here: column 1 is slot 0 and column 6 is slot 5.
            if (cell.column >= 1 && cell.column <= 6)
                FillOperandFromMap(e.happenings[cell.line], cell.column - 1, shiro, kuni);
            g->StoreEditValue();
            view.UpdateHappeningLine(event, cell.line);
            g->Redraw();
        }
    }
}
