// Inserting and deleting the rows of the scenario tables: limits first,
// then the record moves, new IDs and defaults, and the renumbering of every
// reference that names a row by its index.
#include "ScenwrightDoc.h"
#include "ScenwrightEventTypes.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

using namespace Scenwright;

namespace {

// Bounds the slot search for both clan descriptions and clan name images. The clan table itself is
// limited separately by MAX_DAIMYOU.
constexpr int DAIMYOU_SLOTS = 1000;
constexpr int BUSHOU_SLOTS = MAX_BUSHOU;
// Applies to the conditions and to the happenings of an event separately, so one full list leaves
// the other open.
constexpr int MAX_CONDITION_ROWS = COND_ROW_MAX;

// Operand kinds of condition and happening rows and their two slots.
enum { OPERAND_KIND_DAIMYOU, OPERAND_KIND_SHIRO, OPERAND_KIND_BUSHOU };

// The result lies in 0..count. The upper end is included because inserting at count means
// appending: with 5 rows, -3 gives 0 and 9 gives 5.
int ClampPosition(int position, int count)
{
    return position < 0 ? 0 : (position > count ? count : position);
}

void Refuse(const char* text)
{
    ScenwrightPrompts().MessageOk(text);
}

// strncpy writes no terminator when the text fills all ID_LENGTH bytes. The zeroed array supplies
// it, as long as ID_LENGTH stays below 26, and leaves no old bytes behind a short ID.
void CopyId(char (&id)[26], const char* text)
{
    std::memset(id, 0, sizeof id);
    std::strncpy(id, text, ID_LENGTH);
}

// The lowest slot below capacity that no row holds.
template <class IndexOf>
int LowestFreeSlot(int capacity, int count, IndexOf indexOf)
{
    // Rows keep their slot number inside the record, so slots do not follow row order. Rows
    // holding slots 0, 3 and 1 make the result 2.
    std::vector<bool> used(static_cast<size_t>(capacity), false);
    for (int i = 0; i < count; ++i) {
        const int slot = indexOf(i);
        // A slot number outside the range is ignored: it occupies nothing here and must not index
        // the vector.
        if (slot >= 0 && slot < capacity)
            used[slot] = true;
    }
    for (int s = 0; s < capacity; ++s)
        if (!used[s])
            return s;
    return capacity - 1;   // never reached: the table is below its capacity
}

// Grows the vector up to the wanted slot, so a slot number may lie past its end but must not be
// negative. The reference is good only until the same vector grows again.
template <class T>
T& SlotAt(std::vector<T>& slots, int slot)
{
    if (static_cast<int>(slots.size()) <= slot)
        slots.resize(static_cast<size_t>(slot) + 1);
    return slots[slot];
}

// Shifts v by delta when it is at or above from (negative values are no
// row indexes and stay).
template <class T>
void Shift(T& v, int from, int delta)
{
    // An insertion at 2 uses from 2 and delta 1: 1 stays and 2 becomes 3. A deletion of 2 uses
    // from 3 and delta -1: 3 becomes 2. A reference to the deleted row itself is not changed by
    // this, so the deleting methods must refuse or remove such references first.
    if (v >= from)
        v = static_cast<T>(v + delta);
}

// Looks up the row's type in the table of its own list, since the same type number means different
// entries for conditions and happenings. A number past the end of the table falls back to entry 0.
const EVENT_TYPE& RowType(const CONDITION_DATA& row, bool happening)
{
    if (happening)
        return g_happeningTypes[row.type < HAPPENING_TYPE_COUNT ? row.type : 0];
    return g_conditionTypes[row.type < CONDITION_TYPE_COUNT ? row.type : 0];
}

}  // namespace

// ---------------------------------------------------------------------------
// Helpers

void CScenwrightDoc::ClearClipboard()
{
    // The system clipboard is one: the first table view empties it.
    if (m_views && m_views->TableViewCount() > 0)
        if (IScenwrightTableView* view = m_views->TableView(0))
            view->ClearClipboard();
}

// Runs the action on the given grid of each table view. Views that return no such grid are
// skipped, so the actions need no null check.
void CScenwrightDoc::ForEachGrid(int grid, const std::function<void(IScenwrightTableView&, IScenwrightGrid&)>& action)
{
    ForEachTableView([&](IScenwrightTableView& view) {
        if (IScenwrightGrid* g = view.Grid(grid))
            action(view, *g);
    });
}

// Adds a line to the grid in each table view and has the view fill it through the member function
// passed in. Callers put the record into its table first, because fill receives only the row
// index.
void CScenwrightDoc::InsertGridLine(int grid, int row, void (IScenwrightTableView::*fill)(int))
{
    ForEachGrid(grid, [&](IScenwrightTableView& view, IScenwrightGrid& g) {
        g.InsertLine(row);
        (view.*fill)(row);
        g.Redraw();
    });
}

// Here row is a line of the grid, not an index into the table. The two differ once a list has been
// sorted, which is why the delete methods take both numbers.
void CScenwrightDoc::DeleteGridLine(int grid, int row)
{
    ForEachGrid(grid, [&](IScenwrightTableView&, IScenwrightGrid& g) { g.DeleteLine(row); });
}

// Renumbers the indexes stored in a column of the generals' list without refilling the list.
// Column 17 is used alongside changes to the generals' clan and column 19 alongside changes to
// their place; negative cells stay, as in the records.
void CScenwrightDoc::ShiftBushouGridColumn(int column, int from, int delta)
{
    ForEachGrid(GRID_BUSHOU, [&](IScenwrightTableView&, IScenwrightGrid& g) {
        for (int line = 0, n = g.GetLineSize(); line < n; ++line) {
            const int value = g.GetLineItemNumber(line, column);
            if (value >= from)
                g.SetLineItem(line, column, static_cast<double>(value + delta));
        }
    });
}

// Renumbers the operands of one kind in all condition events. Each kind owns two neighbouring
// slots: clans 0 and 1, castles 2 and 3, generals 4 and 5. Row types are not consulted, so a slot
// its type does not use is shifted too.
void CScenwrightDoc::ShiftOperands(int kind, int from, int delta)
{
    for (int e = 0; e < m_condEventCount; ++e) {
        COND_EVENT_DATA& event = *m_condEvent[e];
        for (std::vector<CONDITION_DATA>* rows : {&event.conditions, &event.happenings})
            for (CONDITION_DATA& row : *rows) {
                Shift(row.operand[kind * 2], from, delta);
                Shift(row.operand[kind * 2 + 1], from, delta);
            }
    }
}

bool CScenwrightDoc::OperandsAllowDelete(int kind, int index, const char* conditionMessage,
                                         const char* happeningMessage)
{
    // Unused operands of the kind are cleared in every row scanned, also
    // when the scan ends in a refusal.
    for (int e = 0; e < m_condEventCount; ++e) {
        // The scan covers conditions first, then happenings, because each has its own type table
        // and its own refusal text.
        COND_EVENT_DATA& event = *m_condEvent[e];
        for (int h = 0; h < 2; ++h) {
            const bool happening = h == 1;
            std::vector<CONDITION_DATA>& rows = happening ? event.happenings : event.conditions;
            const int count = happening ? event.happeningCount : event.conditionCount;
            for (int r = 0; r < count && r < static_cast<int>(rows.size()); ++r) {
                CONDITION_DATA& row = rows[r];
                const int flags = RowType(row, happening).flags;
                // Bit n of the type's flags tells whether operand n is used. For castles, kind 1,
                // the loop tests slots 2 and 3, that is the bits 4 and 8.
                for (int slot = kind * 2; slot < kind * 2 + 2; ++slot) {
                    if (!(flags & (1 << slot))) {
                        // A leftover number in an unused slot must not block the deletion. The 0
                        // also survives the renumbering that follows, which starts at index + 1
                        // and so never touches 0.
                        row.operand[slot] = 0;
                    } else if (row.operand[slot] == index) {
                        Refuse(happening ? happeningMessage : conditionMessage);
                        return false;
                    }
                }
            }
        }
    }
    // No used operand names the row any more, so the caller may erase it and close the gap in the
    // numbering.
    return true;
}

// ---------------------------------------------------------------------------
// Clans

bool CScenwrightDoc::InsertDaimyou(int position)
{
    if (m_daimyouCount >= MAX_DAIMYOU) {
        Refuse("大名家数が多すぎます");
        return false;
    }
    // The ID and both free slots are found while the table still holds only its old rows; the new
    // record would otherwise take part in the search with the values copied from the default clan.
    const CString id = MakeNewDaimyouId();
    const int description = LowestFreeSlot(DAIMYOU_SLOTS, m_daimyouCount,
                                           [&](int i) { return m_daimyou[i].descriptionIndex; });
    const int image = LowestFreeSlot(DAIMYOU_SLOTS, m_daimyouCount,
                                     [&](int i) { return m_daimyou[i].nameImageIndex; });
    // The clamped position serves as the insertion point, as the start of all the shifts below and
    // as the line in the grid, so these stay in step.
    const int p = ClampPosition(position, m_daimyouCount);
    DAIMYOU_DATA d = ScenwrightApp().DefaultDaimyou();
    CopyId(d.id, id);
    std::memset(d.name, 0, sizeof d.name);
    d.descriptionIndex = description;
    d.nameImageIndex = image;
    // Deleting a clan removes only its record, so a free slot can still hold the text of an
    // earlier clan. It is emptied before the new clan takes it over.
    SlotAt(m_daimyouDescription, description).Empty();
    MakeNameImage(SlotAt(m_daimyouNameImage, image), "", RGB(180, 220, 200));
    m_daimyou.insert(m_daimyou.begin() + p, d);
    ++m_daimyouCount;

    // Clans from p on have moved up by one, and all that name them by index must follow: castles,
    // generals, both sides of each alliance and the operands of condition events. With an
    // insertion at 2, a castle of clan 2 now belongs to index 3.
    for (int i = 0; i < m_shiroCount; ++i)
        Shift(m_shiro[i].daimyou, p, 1);
    for (int i = 0; i < m_bushouCount; ++i)
        Shift(m_bushou[i].daimyou, p, 1);
    for (int i = 0; i < m_doumeiCount; ++i) {
        Shift(m_doumei[i].daimyou1, p, 1);
        Shift(m_doumei[i].daimyou2, p, 1);
    }
    ShiftOperands(OPERAND_KIND_DAIMYOU, p, 1);

    InsertGridLine(GRID_DAIMYOU, p, &IScenwrightTableView::UpdateDaimyouLine);
    // Both lists are refreshed because their records refer to clans by index and have just been
    // renumbered.
    ForEachTableView([](IScenwrightTableView& v) {
        v.UpdateShiroList();
        v.UpdateDoumeiList();
    });
    ShiftBushouGridColumn(17, p, 1);
    ClearClipboard();
    SetModifiedFlag();
    UpdateAllViews(nullptr);
    return true;
}

// Deletes a clan only when no castle, general or used event operand names it; alliances that name
// it can go with it after a question. All tests come before the erase, so a refusal leaves the
// rows and their numbering as they were.
bool CScenwrightDoc::DeleteDaimyou(int daimyou, int row)
{
    const int d = daimyou;
    if (d < 0 || d >= m_daimyouCount)
        return false;
    for (int i = 0; i < m_shiroCount; ++i)
        if (m_shiro[i].daimyou == d) {
            Refuse("削除しようとしている大名家の城が存在します。先に城を削除するか別の大名家の所属に変更してください。");
            return false;
        }
    for (int i = 0; i < m_bushouCount; ++i)
        if (m_bushou[i].daimyou == d) {
            Refuse("削除しようとしている大名家の武将が存在します。先に武将を削除するか別の大名家の所属に変更してください。");
            return false;
        }
    // This test comes before the question about alliances, so the user is not asked to give up
    // alliances for a deletion that is then refused.
    if (!OperandsAllowDelete(OPERAND_KIND_DAIMYOU, d,
                             "削除しようとしている大名家が条件イベントの発生条件で使用されています。先に条件イベントを削除または修正してください。",
                             "削除しようとしている大名家が条件イベントの発生イベントで使用されています。先に条件イベントを削除または修正してください。"))
        return false;
    auto names = [d](const DOUMEI_DATA& r) { return r.daimyou1 == d || r.daimyou2 == d; };
    bool named = false;
    for (int i = 0; i < m_doumeiCount && !named; ++i)
        named = names(m_doumei[i]);
    if (named) {
        if (!ScenwrightPrompts().AskYesNo("削除しようとしている大名家の初期同盟情報が存在します。"
                                          "この大名に関する初期同盟情報を削除してよろしいですか？"))
            return false;
        // The remaining alliances keep their order. They are collected before the clan is erased,
        // while d still is its index.
        std::vector<DOUMEI_DATA> kept;
        for (int i = 0; i < m_doumeiCount; ++i)
            if (!names(m_doumei[i]))
                kept.push_back(m_doumei[i]);
        m_doumei = kept;
        m_doumeiCount = static_cast<int>(kept.size());
    }
    m_daimyou.erase(m_daimyou.begin() + d);
    --m_daimyouCount;

    // Nothing names d any more, so only higher indexes move. After deleting clan 2 of five, 3
    // becomes 2 and 4 becomes 3.
    for (int i = 0; i < m_shiroCount; ++i)
        Shift(m_shiro[i].daimyou, d + 1, -1);
    for (int i = 0; i < m_bushouCount; ++i)
        Shift(m_bushou[i].daimyou, d + 1, -1);
    for (int i = 0; i < m_doumeiCount; ++i) {
        Shift(m_doumei[i].daimyou1, d + 1, -1);
        Shift(m_doumei[i].daimyou2, d + 1, -1);
    }
    ShiftOperands(OPERAND_KIND_DAIMYOU, d + 1, -1);

    DeleteGridLine(GRID_DAIMYOU, row);
    // The alliance list may have lost several rows above, so it is refreshed as a whole, not by
    // removing single lines.
    ForEachTableView([](IScenwrightTableView& v) {
        v.UpdateShiroList();
        v.UpdateDoumeiList();
    });
    ShiftBushouGridColumn(17, d + 1, -1);
    ClearClipboard();
    SetModifiedFlag();
    UpdateAllViews(nullptr);
    return true;
}

// ---------------------------------------------------------------------------
// Castle types and castles

bool CScenwrightDoc::InsertShiroType(int position)
{
    if (m_shiroTypeCount >= MAX_SHIRO_TYPE) {
        Refuse("城タイプ数が多すぎます");
        return false;
    }
    const SHIRO_TYPE_DATA t = NewShiroType(MakeNewShiroTypeId(), PICTURE_STANDARD);
    const int p = ClampPosition(position, m_shiroTypeCount);
    m_shiroType.insert(m_shiroType.begin() + p, t);
    ++m_shiroTypeCount;
    // Castles are the records here that name a type by index; those using a type at or behind the
    // new one move with it.
    for (int i = 0; i < m_shiroCount; ++i)
        Shift(m_shiro[i].shiroType, p, 1);

    InsertGridLine(GRID_SHIRO_TYPE, p, &IScenwrightTableView::UpdateShiroTypeLine);
    ForEachTableView([](IScenwrightTableView& v) { v.UpdateShiroList(); });
    ClearClipboard();
    SetModifiedFlag();
    UpdateAllViews(nullptr);
    return true;
}

// Takes the table index and the grid line separately. A type still used by a castle is refused, so
// the shift afterwards meets no castle that points at the erased row.
bool CScenwrightDoc::DeleteShiroType(int type, int row)
{
    if (type < 0 || type >= m_shiroTypeCount)
        return false;
    // One type has to remain: placing a castle falls back to type 0 when the default castle's type
    // does not exist.
    if (m_shiroTypeCount <= 1) {
        Refuse("最低１つは城タイプを設定してください");
        return false;
    }
    for (int i = 0; i < m_shiroCount; ++i)
        if (m_shiro[i].shiroType == type) {
            Refuse("削除しようとしている城タイプは城データに使用されています。先に城データを修正してください。");
            return false;
        }
    m_shiroType.erase(m_shiroType.begin() + type);
    --m_shiroTypeCount;
    for (int i = 0; i < m_shiroCount; ++i)
        Shift(m_shiro[i].shiroType, type + 1, -1);

    DeleteGridLine(GRID_SHIRO_TYPE, row);
    ForEachTableView([](IScenwrightTableView& v) { v.UpdateShiroList(); });
    ClearClipboard();
    SetModifiedFlag();
    UpdateAllViews(nullptr);
    return true;
}

// Refuses while a general, a route or a used event operand names the castle. There is no grid line
// parameter; the line is looked up in each view, as each may be sorted differently.
bool CScenwrightDoc::DeleteShiro(int shiro)
{
    const int c = shiro;
    if (c < 0 || c >= m_shiroCount)
        return false;
    // Places in a province are negative and so never equal a castle index; only generals placed in
    // the castle itself block the deletion.
    for (int i = 0; i < m_bushouCount; ++i)
        if (m_bushou[i].place == c) {
            Refuse("削除しようとしている城に登場する武将が存在します。先に武将を削除するか別の城に登場するように変更してください。");
            return false;
        }
    // A route's mirror names its origin castle: both ends are protected.
    for (int i = 0; i < m_shiroCount; ++i)
        for (const SHIRO_CONNECT& slot : m_shiro[i].connect)
            if (slot.shiro >= 0 && slot.shiro == c) {
                Refuse("削除しようとしている城に経路が存在します。先に経路を削除してください。");
                return false;
            }
    if (!OperandsAllowDelete(OPERAND_KIND_SHIRO, c,
                             "削除しようとしている城が条件イベントの発生条件で使用されています。先に条件イベントを削除または修正してください。",
                             "削除しようとしている城が条件イベントの発生イベントで使用されています。先に条件イベントを削除または修正してください。"))
        return false;
    // Ports hold one byte per castle, in castle order, so the gap is closed here too. With 5
    // castles and castle 1 deleted, bytes 2 to 4 move to 1 to 3 and byte 4 becomes 0. This needs
    // the old castle count and has to come before the decrement.
    for (int t = 0; t < m_tradingPartnerCount; ++t) {
        BYTE* port = m_tradingPartner[t].port;
        std::memmove(port + c, port + c + 1, static_cast<size_t>(m_shiroCount - c - 1));
        port[m_shiroCount - 1] = 0;
    }
    m_shiro.erase(m_shiro.begin() + c);
    --m_shiroCount;

    for (int i = 0; i < m_bushouCount; ++i)
        Shift(m_bushou[i].place, c + 1, -1);   // province places are negative
    // Free route slots hold -1 and stay; only routes to castles behind the deleted one are
    // renumbered.
    for (int i = 0; i < m_shiroCount; ++i)
        for (SHIRO_CONNECT& slot : m_shiro[i].connect)
            Shift(slot.shiro, c + 1, -1);
    ShiftOperands(OPERAND_KIND_SHIRO, c + 1, -1);

    ForEachGrid(GRID_SHIRO, [&](IScenwrightTableView&, IScenwrightGrid& g) {
        // The castle's number is compared with the number stored in the line, not with the line's
        // position. The loop must stop after the deletion, since n was read while the line was
        // still there.
        for (int line = 0, n = g.GetLineSize(); line < n; ++line)
            if (g.GetLineNumber(line) == c) {
                g.DeleteLine(line);
                break;
            }
    });
    ShiftBushouGridColumn(19, c + 1, -1);
    ClearClipboard();
    SetModifiedFlag();
    UpdateAllViews(nullptr);
    return true;
}

// ---------------------------------------------------------------------------
// Generals and initial diplomacy

bool CScenwrightDoc::InsertBushou(int position)
{
    // A new general needs a place, and castle 0 is the one used at the top of the list, so at
    // least one castle must exist.
    if (m_shiroCount == 0) {
        Refuse("先に城を少なくとも１つは設定してください");
        return false;
    }
    if (m_bushouCount >= MAX_BUSHOU) {
        Refuse("武将数が多すぎます");
        return false;
    }
    const CString id = MakeNewBushouId();
    const int description = LowestFreeSlot(BUSHOU_SLOTS, m_bushouCount,
                                           [&](int i) { return m_bushou[i].descriptionIndex; });
    const int p = ClampPosition(position, m_bushouCount);
    BUSHOU_DATA b = ScenwrightApp().DefaultBushou();
    CopyId(b.id, id);
    // A general inserted below another takes over the clan and place of the row above. Only at the
    // top, where there is none, does it start free in castle 0.
    if (p >= 1) {
        b.daimyou = m_bushou[p - 1].daimyou;
        b.place = m_bushou[p - 1].place;
    } else {
        b.daimyou = BUSHOU_FREE;
        b.place = 0;
    }
    b.descriptionIndex = description;
    SlotAt(m_bushouDescription, description).Empty();
    m_bushou.insert(m_bushou.begin() + p, b);
    ++m_bushouCount;
    // Of the tables handled here only condition events name generals by index, so their operands
    // are all that needs renumbering.
    ShiftOperands(OPERAND_KIND_BUSHOU, p, 1);

    InsertGridLine(GRID_BUSHOU, p, &IScenwrightTableView::UpdateBushouLine);
    ClearClipboard();
    SetModifiedFlag();
    UpdateAllViews(nullptr);
    return true;
}

// The operand test is the only ground for refusal. It guarantees that no used operand still points
// at the erased row when the higher indexes are shifted down.
bool CScenwrightDoc::DeleteBushou(int bushou, int row)
{
    const int g = bushou;
    if (g < 0 || g >= m_bushouCount)
        return false;
    if (!OperandsAllowDelete(OPERAND_KIND_BUSHOU, g,
                             "削除しようとしている武将が条件イベントの発生条件で使用されています。先に条件イベントを削除または修正してください。",
                             "削除しようとしている武将が条件イベントの発生イベントで使用されています。先に条件イベントを削除または修正してください。"))
        return false;
    m_bushou.erase(m_bushou.begin() + g);
    --m_bushouCount;
    ShiftOperands(OPERAND_KIND_BUSHOU, g + 1, -1);

    DeleteGridLine(GRID_BUSHOU, row);
    ForEachTableView([](IScenwrightTableView& v) { v.UpdateBushouList(); });
    ClearClipboard();
    SetModifiedFlag();
    UpdateAllViews(nullptr);
    return true;
}

bool CScenwrightDoc::InsertDoumei(int position)
{
    // A row names clans: without one it could not be written.
    if (m_daimyouCount == 0) {
        Refuse("先に大名を少なくとも１つは設定してください");
        return false;
    }
    if (m_doumeiCount >= MAX_DOUMEI) {
        Refuse("初期外交設定数が多すぎます");
        return false;
    }
    const int p = ClampPosition(position, m_doumeiCount);
    DOUMEI_DATA d;
    // Adding several rows for one clan is shortened by repeating the first clan of the row above.
    // At the top it is clan 0, which exists because of the check at the start.
    d.daimyou1 = p >= 1 ? m_doumei[p - 1].daimyou1 : 0;
    d.daimyou2 = 0;
    d.relation = 0;
    m_doumei.insert(m_doumei.begin() + p, d);
    ++m_doumeiCount;
    InsertGridLine(GRID_DOUMEI, p, &IScenwrightTableView::UpdateDoumeiLine);
    SetModifiedFlag();
    UpdateAllViews(nullptr);
    return true;
}

// No record here refers to an alliance by its index, so the removal needs neither a usage test nor
// renumbering.
bool CScenwrightDoc::DeleteDoumei(int index, int row)
{
    if (index < 0 || index >= m_doumeiCount)
        return false;
    m_doumei.erase(m_doumei.begin() + index);
    --m_doumeiCount;
    DeleteGridLine(GRID_DOUMEI, row);
    SetModifiedFlag();
    UpdateAllViews(nullptr);
    return true;
}

// ---------------------------------------------------------------------------
// Seasonal events

bool CScenwrightDoc::InsertEvent(int position)
{
    if (m_eventCount >= MAX_EVENT) {
        Refuse("イベント設定数が多すぎます");
        return false;
    }
    const CString id = MakeNewEventId();
    const int count = m_eventCount;
    const int p = ClampPosition(position, count);
    // Entry p of every event is the new event's: an entry left beyond the
    // count never revives an old relation.
    for (int e = 0; e < count; ++e) {
        // The correlation bytes are indexed by event, so each existing event needs a gap at p.
        // With 4 events and p = 1, bytes 1 to 3 move to 2 to 4 and byte 1 becomes 0. The limit
        // check above ensures that the byte at index count is still inside the array.
        BYTE* c = m_event[e].correlation;
        std::memmove(c + p + 1, c + p, static_cast<size_t>(count - p));
        c[p] = 0;
    }
    NewEvent(id, "");   // appended: count + 1
    // Moves the appended event to its place while the others keep their order: A B C N with p = 1
    // becomes A N B C. This relies on the new event being the last element of the vector.
    std::rotate(m_event.begin() + p, m_event.end() - 1, m_event.end());
    InsertGridLine(GRID_EVENT, p, &IScenwrightTableView::UpdateEventLine);
    SetModifiedFlag();
    UpdateAllViews(nullptr);
    return true;
}

// Removes the event and its entry in the correlation bytes of all the events, which keeps those
// bytes aligned with the event order.
bool CScenwrightDoc::DeleteEvent(int event, int row)
{
    const int e = event;
    if (e < 0 || e >= m_eventCount)
        return false;
    // The old count is kept for the whole loop: both the length of the move and the start of the
    // clearing depend on it.
    const int count = m_eventCount;
    for (int i = 0; i < count; ++i) {
        BYTE* c = m_event[i].correlation;
        // With 4 events and event 1 deleted, bytes 2 and 3 move to 1 and 2. Clearing then starts
        // at byte 3 and runs to MAX_EVENT, so no old relation waits there for a later event.
        std::memmove(c + e, c + e + 1, static_cast<size_t>(count - e - 1));
        std::memset(c + count - 1, 0, static_cast<size_t>(MAX_EVENT - count + 1));
    }
    m_event.erase(m_event.begin() + e);
    --m_eventCount;
    DeleteGridLine(GRID_EVENT, row);
    SetModifiedFlag();
    UpdateAllViews(nullptr);
    return true;
}

// ---------------------------------------------------------------------------
// Condition events with their conditions and happenings

bool CScenwrightDoc::InsertConditionalEvent(int position)
{
    // A clan, a castle and a general are required because the rows added to an event later start
    // with all operands 0, which names the first row of each of these tables.
    if (m_daimyouCount == 0) {
        Refuse("先に大名を少なくとも１つは設定してください");
        return false;
    }
    if (m_shiroCount == 0) {
        Refuse("先に城を少なくとも１つは設定してください");
        return false;
    }
    if (m_bushouCount == 0) {
        Refuse("先に武将を少なくとも１つは設定してください");
        return false;
    }
    if (m_condEventCount >= MAX_COND_EVENT) {
        Refuse("条件イベント設定数が多すぎます");
        return false;
    }
    // The table holds pointers that own the events, so inserting or erasing moves pointers and not
    // the events with their row lists.
    auto event = std::make_unique<COND_EVENT_DATA>();
    CopyId(event->id, MakeNewConditionalEventId());
    event->startMonth = event->endMonth = 0x80;
    const int p = ClampPosition(position, m_condEventCount);
    m_condEvent.insert(m_condEvent.begin() + p, std::move(event));
    ++m_condEventCount;
    InsertGridLine(GRID_COND_EVENT, p, &IScenwrightTableView::UpdateConditionalEventLine);
    SetModifiedFlag();
    UpdateAllViews(nullptr);
    return true;
}

// Inserts an empty event right behind the source and then fills it, so the limit and the refusals
// of the insertion apply here as well. The source keeps its index because the new row comes after
// it.
bool CScenwrightDoc::CopyConditionalEvent(int source)
{
    if (source < 0 || source >= m_condEventCount || !InsertConditionalEvent(source + 1))
        return false;
    COND_EVENT_DATA& copy = *m_condEvent[source + 1];
    // The assignment copies the whole event with both row lists, and its ID too. The new ID is put
    // aside and restored so that the copy does not end up with the ID of the source.
    char id[sizeof copy.id];
    std::memcpy(id, copy.id, sizeof id);
    copy = *m_condEvent[source];
    std::memcpy(copy.id, id, sizeof id);
    // The grid line was filled during the insertion, when the event was still empty, so it is
    // filled again with the copied values.
    ForEachTableView([&](IScenwrightTableView& v) { v.UpdateConditionalEventLine(source + 1); });
    SetModifiedFlag();
    UpdateAllViews(nullptr);
    return true;
}

// The conditions and happenings belong to the event and go with it. No other table here names a
// condition event by index, so nothing is renumbered.
bool CScenwrightDoc::DeleteConditionalEvent(int event, int row)
{
    if (event < 0 || event >= m_condEventCount)
        return false;
    m_condEvent.erase(m_condEvent.begin() + event);
    --m_condEventCount;
    DeleteGridLine(GRID_COND_EVENT, row);
    SetModifiedFlag();
    UpdateAllViews(nullptr);
    return true;
}

// Gives the event selected in this view, taking the line of the grid as the event's index. The
// result is -1 without a grid or when the selection lies outside the table, which never equals a
// valid event.
int CScenwrightDoc::SelectedCondEvent(IScenwrightTableView& view)
{
    IScenwrightGrid* grid = view.Grid(GRID_COND_EVENT);
    if (!grid)
        return -1;
    int line, column, state;
    grid->GetSelectedCell(line, column, state);
    return line >= 0 && line < m_condEventCount ? line : -1;
}

// A new row: type 0, every operand 0, no data.
bool CScenwrightDoc::InsertRow(int event, int position, bool happening)
{
    if (event < 0 || event >= m_condEventCount)
        return false;
    COND_EVENT_DATA& e = *m_condEvent[event];
    // Conditions and happenings have separate counters; the flag has to select the same list for
    // the count, the vector, the increment and the grid.
    const int count = happening ? e.happeningCount : static_cast<int>(e.conditionCount);
    if (count >= MAX_CONDITION_ROWS) {
        Refuse(happening ? "発生イベント設定数が多すぎます" : "条件設定数が多すぎます");
        return false;
    }
    const int p = ClampPosition(position, count);
    CONDITION_DATA row;
    std::memset(&row, 0, sizeof row);
    std::vector<CONDITION_DATA>& rows = happening ? e.happenings : e.conditions;
    rows.insert(rows.begin() + p, row);
    if (happening)
        ++e.happeningCount;
    else
        ++e.conditionCount;
    // A view shows the rows of its selected event, so only views that have this event selected get
    // the new line. The others would otherwise show a row of a different event.
    ForEachTableView([&](IScenwrightTableView& v) {
        IScenwrightGrid* grid = v.Grid(happening ? GRID_HAPPENING : GRID_CONDITION);
        if (grid && SelectedCondEvent(v) == event) {
            grid->InsertLine(p);
            if (happening)
                v.UpdateHappeningLine(event, p);
            else
                v.UpdateConditionLine(event, p);
            grid->Redraw();
        }
    });
    SetModifiedFlag();
    UpdateAllViews(nullptr);
    return true;
}

// Here index counts in the event's list and row in the grid. The record is erased in any case, but
// a grid line is removed only in views that have this event selected.
bool CScenwrightDoc::DeleteRow(int event, int index, int row, bool happening)
{
    if (event < 0 || event >= m_condEventCount)
        return false;
    COND_EVENT_DATA& e = *m_condEvent[event];
    const int count = happening ? e.happeningCount : static_cast<int>(e.conditionCount);
    if (index < 0 || index >= count)
        return false;
    std::vector<CONDITION_DATA>& rows = happening ? e.happenings : e.conditions;
    rows.erase(rows.begin() + index);
    if (happening)
        --e.happeningCount;
    else
        --e.conditionCount;
    ForEachTableView([&](IScenwrightTableView& v) {
        IScenwrightGrid* grid = v.Grid(happening ? GRID_HAPPENING : GRID_CONDITION);
        if (grid && SelectedCondEvent(v) == event)
            grid->DeleteLine(row);
    });
    SetModifiedFlag();
    UpdateAllViews(nullptr);
    return true;
}

bool CScenwrightDoc::InsertCondition(int event, int position) { return InsertRow(event, position, false); }
bool CScenwrightDoc::InsertHappening(int event, int position) { return InsertRow(event, position, true); }

bool CScenwrightDoc::DeleteCondition(int event, int condition, int row)
{
    return DeleteRow(event, condition, row, false);
}

bool CScenwrightDoc::DeleteHappening(int event, int happening, int row)
{
    return DeleteRow(event, happening, row, true);
}

// ---------------------------------------------------------------------------
// Guns and trade: their dialogs refill themselves; the removals leave
// marking the document to their callers.

bool CScenwrightDoc::InsertTeppouSeisan(int position)
{
    // One entry per province of the map at most.
    if (m_teppouSeisanCount >= m_kuniCount || m_teppouSeisanCount >= MAX_TEPPOU_SEISAN) {
        Refuse("設定数が多すぎます");
        return false;
    }
    const TEPPOU_SEISAN_DATA t{-1, 0, 0, 0, 0};
    const int p = ClampPosition(position, m_teppouSeisanCount);
    m_teppouSeisan.insert(m_teppouSeisan.begin() + p, t);
    ++m_teppouSeisanCount;
    SetModifiedFlag();
    return true;
}

// The defaults let the price start at 150 with a lower limit of 15, and the supply at 100 with an
// upper limit of 1000. The first year follows the scenario's start year.
bool CScenwrightDoc::InsertTeppouKounyuu(int position)
{
    if (m_teppouKounyuuCount >= MAX_TEPPOU_KOUNYUU) {
        Refuse("設定数が多すぎます");
        return false;
    }
    TEPPOU_KOUNYUU_DATA t;
    std::memset(&t, 0, sizeof t);
    CopyId(t.id, MakeNewTeppouKounyuuId());
    t.startYear = m_startYear;
    t.startPrice = 150;
    t.priceFall = 0.3;
    t.minPrice = 15;
    t.startSupply = 100;
    t.supplyRise = 10;
    t.maxSupply = 1000;
    std::memset(t.months, 0xFF, sizeof t.months);   // cannot buy
    const int p = ClampPosition(position, m_teppouKounyuuCount);
    m_teppouKounyuu.insert(m_teppouKounyuu.begin() + p, t);
    ++m_teppouKounyuuCount;
    SetModifiedFlag();
    return true;
}

// The ID is made before the empty record enters the table, so the search for a new ID does not
// meet a row without one.
bool CScenwrightDoc::InsertTradingPartner(int position)
{
    if (m_tradingPartnerCount >= MAX_TRADING_PARTNER) {
        Refuse("設定数が多すぎます");
        return false;
    }
    const CString id = MakeNewTradingPartnerId();
    const int p = ClampPosition(position, m_tradingPartnerCount);
    // The braces zero the whole record, so only the ID and the months need setting. The reference
    // is taken after the insertion because inserting may move the table's storage.
    m_tradingPartner.insert(m_tradingPartner.begin() + p, TRADING_PARTNER_DATA{});
    TRADING_PARTNER_DATA& t = m_tradingPartner[p];
    CopyId(t.id, id);
    std::memset(t.months, 0xFF, sizeof t.months);   // no trade
    ++m_tradingPartnerCount;
    SetModifiedFlag();
    return true;
}

namespace {

// Closes the gap of a plain removal; false for an index outside the table.
template <class T>
bool RemoveRecord(std::vector<T>& table, int& count, int index)
{
    if (index < 0 || index >= count)
        return false;
    table.erase(table.begin() + index);
    --count;
    return true;
}

}  // namespace

// The result tells the caller whether a row was really removed: an index outside the table leaves
// everything as it was and gives false.
bool CScenwrightDoc::DeleteTeppouSeisan(int index) { return RemoveRecord(m_teppouSeisan, m_teppouSeisanCount, index); }
bool CScenwrightDoc::DeleteTeppouKounyuu(int index) { return RemoveRecord(m_teppouKounyuu, m_teppouKounyuuCount, index); }
bool CScenwrightDoc::DeleteLabel(int index) { return RemoveRecord(m_label, m_labelCount, index); }

bool CScenwrightDoc::DeleteTradingPartner(int index)
{
    return RemoveRecord(m_tradingPartner, m_tradingPartnerCount, index);
}

// ---------------------------------------------------------------------------
// Placing a castle on the map

bool CScenwrightDoc::InsertShiroAt(int x, int y, int mapX, int mapY)
{
    // The new castle takes the clan of the row above, or clan 0 at the top, so at least one clan
    // must exist.
    if (m_daimyouCount <= 0) {
        Refuse("先に大名家を少なくとも１つは設定してください");
        return false;
    }
    if (!m_views || m_views->TableViewCount() <= 0 || !m_views->TableView(0))
        return false;
    IScenwrightGrid* grid = m_views->TableView(0)->Grid(GRID_SHIRO);
    if (!grid)
        return false;
    // The selected line is used as the insertion index of the table. That holds only while line n
    // shows castle n, so a list sorted in another order is refused.
    for (int line = 0, n = grid->GetLineSize(); line < n; ++line)
        if (grid->GetLineNumber(line) != line) {
            Refuse("ライン番号順に並べ直してから挿入してください");
            return false;
        }
    int selLine, selColumn, state;
    grid->GetSelectedCell(selLine, selColumn, state);
    if (selLine < 0) {
        Refuse("先にリスト上の挿入位置を指定しておいてください");
        return false;
    }
    if (m_shiroCount >= MAX_SHIRO) {
        Refuse("城数が多すぎます");
        return false;
    }
    // The new castle goes in front of the selected one and takes over its index.
    const int p = ClampPosition(selLine, m_shiroCount);
    // A point that belongs to no province gives a negative number and counts as province 0, whose
    // limit is then tested below.
    int kuni = DetectKuni(POINT{mapX, mapY});
    if (kuni < 0)
        kuni = 0;
    if (CountShiroInKuni(kuni) >= MAX_SHIRO_PER_KUNI) {
        Refuse("１国の中の城数が多すぎます");
        return false;
    }

    // The refusals end here and the tables start to change. Renumbering may precede the insertion
    // because the shifts depend only on p.
    const CString id = MakeNewShiroId();
    for (int i = 0; i < m_shiroCount; ++i)
        for (SHIRO_CONNECT& slot : m_shiro[i].connect)
            Shift(slot.shiro, p, 1);
    for (int i = 0; i < m_bushouCount; ++i)
        Shift(m_bushou[i].place, p, 1);   // province places are negative
    ShiftOperands(OPERAND_KIND_SHIRO, p, 1);
    for (int t = 0; t < m_tradingPartnerCount; ++t) {
        BYTE* port = m_tradingPartner[t].port;
        std::memmove(port + p + 1, port + p, static_cast<size_t>(m_shiroCount - p));
    }
    const int description = LowestFreeSlot(MAX_SHIRO, m_shiroCount,
                                           [&](int i) { return m_shiro[i].descriptionIndex; });
    const int image = LowestFreeSlot(MAX_SHIRO, m_shiroCount, [&](int i) { return m_shiro[i].nameImageIndex; });

    SHIRO_DATA s = ScenwrightApp().DefaultShiro();
    CopyId(s.id, id);
    std::memset(s.name, 0, sizeof s.name);
    s.kuni = static_cast<BYTE>(kuni);
    const Zoom z = GetZoom();
    // Converts the zoomed position to unzoomed units of 1/128. At factor 1 and divisor 2, x = 300
    // gives 300 * 128 * 2 / 1 = 76800. Multiplying first keeps the fraction, the wide type keeps
    // the product from overflowing, and a factor of 0 gives 0 in place of a division by zero.
    s.x = z.factor > 0 ? static_cast<int>(static_cast<long long>(x) * 128 * z.divisor / z.factor) : 0;
    s.y = z.factor > 0 ? static_cast<int>(static_cast<long long>(y) * 128 * z.divisor / z.factor) : 0;
    s.daimyou = p > 0 ? m_shiro[p - 1].daimyou : 0;
    // The default castle comes from the application and may name a type this scenario does not
    // have; type 0 replaces it.
    if (s.shiroType < 0 || s.shiroType >= m_shiroTypeCount)
        s.shiroType = 0;
    // The new castle starts without routes. 0 would not do as the empty mark, since it is the
    // index of the first castle.
    for (SHIRO_CONNECT& slot : s.connect)
        slot.shiro = -1;
    s.descriptionIndex = description;
    s.nameImageIndex = image;
    SlotAt(m_shiroDescription, description).Empty();
    MakeNameImage(SlotAt(m_shiroNameImage, image), "", RGB(255, 255, 255));
    m_shiro.insert(m_shiro.begin() + p, s);
    ++m_shiroCount;

    ForEachGrid(GRID_SHIRO, [&](IScenwrightTableView& view, IScenwrightGrid& g) {
        g.InsertLine(p);
        view.UpdateShiroList();
        // The castle that was selected has moved to p + 1 and is selected again. The next castle
        // placed therefore goes in behind this one, and a series keeps the order in which it was
        // placed.
        g.SelectCell(p + 1, -1);
        g.Redraw();
    });
    // The places shown in the generals' list get the same shift as the records above, and negative
    // province places stay here as well.
    ShiftBushouGridColumn(19, p, 1);
    m_selectKind = 0;
    SetModifiedFlag();
    RedrawMapView();
    return true;
}
