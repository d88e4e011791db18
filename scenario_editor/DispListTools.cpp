// The table view's sorting, search, one-cell clipboard, condition event
// header values and row moves.
#include "DispListCore.h"

#include "Cp932.h"
#include "CtrlDulMap.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

using namespace Scenwright;

namespace Scenwright {

// --- Search history ----------------------------------------------------------

void CSearchHistory::Add(const char* text)
{
    // Only the newest entry is compared, so an older text may come back: adding A, B, A keeps
    // three entries, while A, A keeps one.
    if (!m_entries.empty() && std::strcmp(m_entries.back(), text) == 0)
        return;
    // The oldest entry sits at the front and is dropped before the append, so the list does not
    // grow past MAX_ENTRIES.
    if (static_cast<int>(m_entries.size()) >= MAX_ENTRIES)
        m_entries.erase(m_entries.begin());
    m_entries.emplace_back(text);
}

CSearchHistory& SearchHistory()
{
    // Built on the first call and shared by all callers for the rest of the run.
    static CSearchHistory history;
    return history;
}

// --- Clipboard block -----------------------------------------------------------

namespace {

// Writes the value low byte first, whatever the machine's byte order: 258 becomes 02 01 00 00. The
// caller must have sized the block to at least offset + 4.
void PutInt(std::vector<BYTE>& b, int offset, int value)
{
    // Shifting an unsigned copy keeps negative values well defined; -1 is stored as four FF bytes.
    const unsigned v = static_cast<unsigned>(value);
    for (int k = 0; k < 4; ++k)
        b[offset + k] = static_cast<BYTE>(v >> (8 * k));
}

// Reverses PutInt. Collecting the bytes in an unsigned avoids shifting a one into the sign bit of
// an int.
int GetInt(const BYTE* b, int offset)
{
    unsigned v = 0;
    for (int k = 0; k < 4; ++k)
        v |= static_cast<unsigned>(b[offset + k]) << (8 * k);
    return static_cast<int>(v);
}

}  // namespace

// Flattens the cell into a block of fixed size: four integers at 0 to 12, the number's raw bits at
// 16 to 23, then two text fields. UnpackClipCell reads the same offsets, so both must change
// together.
std::vector<BYTE> PackClipCell(const ClipCell& cell)
{
    // The zero fill also supplies the terminators of both text fields, since the copies below stop
    // one byte short of each field's size.
    std::vector<BYTE> b(CLIP_BLOCK_SIZE, 0);
    PutInt(b, 0, cell.page);
    PutInt(b, 4, cell.subGrid);
    PutInt(b, 8, cell.column);
    PutInt(b, 12, cell.value);
    // The number travels as its bit pattern, so it comes back exactly, with no rounding through
    // text.
    std::uint64_t bits;
    std::memcpy(&bits, &cell.number, 8);
    for (int k = 0; k < 8; ++k)
        b[16 + k] = static_cast<BYTE>(bits >> (8 * k));
    const size_t textLength = std::min<size_t>(cell.text.GetLength(), CLIP_TEXT_SIZE - 1);
    std::memcpy(&b[CLIP_TEXT_OFFSET], static_cast<const char*>(cell.text), textLength);
    const size_t itemLength = std::min<size_t>(cell.itemText.GetLength(), CLIP_ITEM_SIZE - 1);
    std::memcpy(&b[CLIP_ITEM_OFFSET], static_cast<const char*>(cell.itemText), itemLength);
    return b;
}

// Names the grids whose column 0 holds an ID. CanPaste uses it to refuse that column, so a new
// grid with IDs has to be added here as well.
bool HasIdColumn(int grid)
{
    return grid == GRID_DAIMYOU || grid == GRID_SHIRO_TYPE || grid == GRID_SHIRO || grid == GRID_BUSHOU ||
           grid == GRID_EVENT || grid == GRID_COND_EVENT;
}

// Reads a block laid out by PackClipCell. On a null pointer or a short block it returns false and
// leaves the cell untouched; bytes beyond CLIP_BLOCK_SIZE are ignored.
bool UnpackClipCell(const BYTE* data, size_t size, ClipCell& cell)
{
    if (!data || size < static_cast<size_t>(CLIP_BLOCK_SIZE))
        return false;
    // Works on a copy so that the terminators can be forced in without writing to the caller's
    // memory.
    std::vector<BYTE> b(data, data + CLIP_BLOCK_SIZE);
    // A block that did not come from PackClipCell may have no terminator; without these two zeros
    // the string reads below could run past their fields.
    b[CLIP_TEXT_OFFSET + CLIP_TEXT_SIZE - 1] = 0;
    b[CLIP_ITEM_OFFSET + CLIP_ITEM_SIZE - 1] = 0;
    cell.page = GetInt(b.data(), 0);
    cell.subGrid = GetInt(b.data(), 4);
    cell.column = GetInt(b.data(), 8);
    cell.value = GetInt(b.data(), 12);
    std::uint64_t bits = 0;
    for (int k = 0; k < 8; ++k)
        bits |= static_cast<std::uint64_t>(b[16 + k]) << (8 * k);
    std::memcpy(&cell.number, &bits, 8);
    // A block from elsewhere may hold broken characters, which a cell would
    // store and the writer put into the scenario as they are.
    cell.text = Cp932DropBrokenLeadBytes(reinterpret_cast<const char*>(&b[CLIP_TEXT_OFFSET])).c_str();
    cell.itemText = Cp932DropBrokenLeadBytes(reinterpret_cast<const char*>(&b[CLIP_ITEM_OFFSET])).c_str();
    return true;
}

// --- Condition event headers ------------------------------------------------------

CondHeader LoadCondHeader(const COND_EVENT_DATA& e)
{
    // The top bit of each month byte marks that end of the period as open, and the low seven bits
    // hold the month. With startMonth 0x83 and endMonth 0x05 the result is periodKind 2, months 3
    // and 5.
    CondHeader h;
    const bool fromOpen = (e.startMonth & 0x80) != 0;
    const bool toOpen = (e.endMonth & 0x80) != 0;
    // The subroutine flag wins over the month bits. Otherwise 0 means both ends open, 1 only the
    // end, 2 only the start and 3 neither.
    if (e.flags & COND_SUBROUTINE)
        h.periodKind = 4;
    else
        h.periodKind = fromOpen && toOpen ? 0 : toOpen ? 1 : fromOpen ? 2 : 3;
    h.startYear = e.startYear;
    h.endYear = e.endYear;
    h.startMonth = e.startMonth & 0x7F;
    h.endMonth = e.endMonth & 0x7F;
    h.combination = (e.flags & COND_OR) ? 1 : 0;
    h.loopType = e.loopType;
    h.loopVariable = e.loopVariable;
    h.repeat = (e.flags & COND_REPEATABLE) ? 1 : 0;
    return h;
}

// Writes the header back in the encoding LoadCondHeader reads, and returns whether the stored data
// changed. The repeat value is not written here; StoreHappeningHeader handles that flag.
bool StoreCondHeader(COND_EVENT_DATA& e, const CondHeader& h)
{
    // The old values are kept because the comparison at the end is made against what was really
    // stored, after narrowing and cutting, not against the raw input.
    const short startYear = e.startYear, endYear = e.endYear;
    const BYTE startMonth = e.startMonth, endMonth = e.endMonth, loopType = e.loopType;
    const WORD flags = e.flags;
    char loopVariable[sizeof e.loopVariable];
    std::memcpy(loopVariable, e.loopVariable, sizeof loopVariable);

    e.startYear = static_cast<short>(h.startYear);
    e.endYear = static_cast<short>(h.endYear);
    // Masking clears the top bit, so an open mark can come only from the period kind below.
    BYTE from = static_cast<BYTE>(h.startMonth & 0x7F);
    BYTE to = static_cast<BYTE>(h.endMonth & 0x7F);
    // Cleared first so that changing from kind 4 to another kind removes the flag; only case 4
    // sets it again.
    e.flags = static_cast<WORD>(e.flags & ~COND_SUBROUTINE);
    switch (h.periodKind) {
    case 0: from |= 0x80; to |= 0x80; break;
    case 1: to |= 0x80; break;
    case 2: from |= 0x80; break;
    // A subroutine also gets both ends marked open, so its month bytes look like those of kind 0
    // and the flag alone tells them apart.
    case 4:
        from |= 0x80;
        to |= 0x80;
        e.flags |= COND_SUBROUTINE;
        break;
    default: break;
    }
    e.startMonth = from;
    e.endMonth = to;
    e.flags = static_cast<WORD>(h.combination ? (e.flags | COND_OR) : (e.flags & ~COND_OR));
    e.loopType = static_cast<BYTE>(h.loopType);
    CString variable = h.loopVariable;
    // The name is cut before it is copied into the fixed field. COND_LOOP_VARIABLE_MAX must stay
    // below the field's size, or no zero would be left to end the string.
    CutString(variable, COND_LOOP_VARIABLE_MAX);
    // Clearing the whole field removes the tail of a longer old name and leaves the terminator in
    // place.
    std::memset(e.loopVariable, 0, sizeof e.loopVariable);
    std::memcpy(e.loopVariable, static_cast<const char*>(variable), variable.GetLength());

    return e.startYear != startYear || e.endYear != endYear || e.startMonth != startMonth ||
           e.endMonth != endMonth || e.loopType != loopType || e.flags != flags ||
           std::strcmp(e.loopVariable, loopVariable) != 0;
}

// Changes the repeat flag alone and reports whether it differs from before, leaving the flags
// StoreCondHeader manages as they were.
bool StoreHappeningHeader(COND_EVENT_DATA& e, int repeat)
{
    const WORD flags = e.flags;
    e.flags = static_cast<WORD>(repeat ? (e.flags | COND_REPEATABLE) : (e.flags & ~COND_REPEATABLE));
    return e.flags != flags;
}

}  // namespace Scenwright

// --- Sorting ---------------------------------------------------------------------

namespace {

// Carries the object and grid through the sort's untyped pointer. It lives on the stack of
// SortByColumn, so it may be used only while that sort call runs.
struct SortContext {
    const CDispListCore* core;
    int grid;
};

// A plain function that the grid can call back; it recovers the context and passes the two lines
// on to the member Compare.
int CompareTrampoline(int a, int b, int key, void* pointer)
{
    const SortContext* c = static_cast<const SortContext*>(pointer);
    return c->core->Compare(c->grid, key, a, b);
}

// Comparing instead of subtracting means that values far apart cannot overflow and flip the sign.
int Ascending(long long a, long long b) { return a > b ? 1 : a < b ? -1 : 0; }
int Descending(long long a, long long b) { return Ascending(b, a); }
// Compares byte values, so Japanese text sorts by character code rather than by reading, and upper
// case comes before lower case.
int AscendingText(const char* a, const char* b)
{
    const int r = std::strcmp(a, b);
    return r > 0 ? 1 : r < 0 ? -1 : 0;
}

// Gives the highest key Compare handles for each grid; 0 means the grid cannot be sorted. The last
// key often falls into a default branch there, as key 11 does for GRID_DAIMYOU, so a new column
// needs a change in both places.
int SortKeyCount(int grid)
{
    switch (grid) {
    case GRID_KUNI_AREA: return 7;
    case GRID_DAIMYOU: return 11;
    case GRID_SHIRO_TYPE: return 7;
    case GRID_SHIRO: return 19;
    case GRID_BUSHOU: return 22;
    case GRID_DOUMEI: return 3;
    case GRID_EVENT: return 2;
    default: return 0;
    }
}

// An index outside the table, such as -1, counts as an empty text, which sorts ahead of every
// other. The pointer belongs to the table and is valid only while that string stays unchanged.
const char* DescriptionOf(const std::vector<CString>& table, int index)
{
    return index >= 0 && index < static_cast<int>(table.size()) ? static_cast<const char*>(table[index]) : "";
}

// The list choice of a castle-type picture word.
int PictureChoice(short v, int base) { return (v & 0x8000) ? (v & 0x7FFF) : (v & 0x7FFF) + base; }

}  // namespace

// Sorts the grid's lines and leaves the document's tables in their own order. Returns false for an
// unknown grid, one without sort keys or a column past the last key.
bool CDispListCore::SortByColumn(int grid, int column)
{
    CCellGridModel* g = Grid(grid);
    const int keys = SortKeyCount(grid);
    if (!g || keys == 0)
        return false;
    // Column 0x7FFF asks for line number order, which is key 0. Others are shifted by one, so
    // column 2 becomes key 3.
    const int key = column == 0x7FFF ? 0 : column + 1;
    if (key < 0 || key > keys)
        return false;
    SortContext context{this, grid};
    g->SortLinesEx(CompareTrampoline, key, &context);
    RedrawGrid(grid);
    return true;
}

// Both a and b index the document's tables, so the order comes from stored data and not from the
// cell text. Texts, references and years mostly ascend, while abilities and amounts descend to
// bring the largest to the top on the first sort.
int CDispListCore::Compare(int grid, int key, int a, int b) const
{
    // Key 0 restores the table order, which MoveRow requires before it swaps rows.
    if (key == 0)
        return Ascending(a, b);
    const CScenwrightDoc& d = m_doc;
    switch (grid) {
    case GRID_KUNI_AREA: {
        ZoDulMap::CCtrlDulMap* map = d.Map();
        switch (key) {
        // The IDs and names come from the map; with no map loaded all lines compare as equal.
        case 1: return map ? AscendingText(map->KuniId(a), map->KuniId(b)) : 0;
        case 2: return map ? AscendingText(map->KuniName(a), map->KuniName(b)) : 0;
        case 3: return Descending(d.m_kuniAreaZoom[a], d.m_kuniAreaZoom[b]);
        case 4: return Descending(d.m_kuniArea[a].left, d.m_kuniArea[b].left);
        case 5: return Descending(d.m_kuniArea[a].top, d.m_kuniArea[b].top);
        case 6: return Descending(d.m_kuniArea[a].right, d.m_kuniArea[b].right);
        default: return Descending(d.m_kuniArea[a].bottom, d.m_kuniArea[b].bottom);
        }
    }
    case GRID_DAIMYOU: {
        const DAIMYOU_DATA &x = d.m_daimyou[a], &y = d.m_daimyou[b];
        switch (key) {
        case 1: return AscendingText(x.id, y.id);
        case 2: return AscendingText(x.name, y.name);
        case 3: return Descending(x.kind, y.kind);
        case 4: return Descending(x.navigation, y.navigation);
        case 5: return Descending(x.mining, y.mining);
        case 6: return Descending(x.funds, y.funds);
        case 7: return Descending(x.gunCollection, y.gunCollection);
        case 8: return Descending(x.shipBuilding, y.shipBuilding);
        case 9: return Descending(x.notPlayable, y.notPlayable);
        case 10: return Descending(x.behaviour, y.behaviour);
        default: return AscendingText(DescriptionOf(d.m_daimyouDescription, x.descriptionIndex), DescriptionOf(d.m_daimyouDescription, y.descriptionIndex));
        }
    }
    case GRID_SHIRO_TYPE: {
        const SHIRO_TYPE_DATA &x = d.m_shiroType[a], &y = d.m_shiroType[b];
        switch (key) {
        case 1: return AscendingText(x.id, y.id);
        // The top bit separates two groups of choices: with it the low bits are the choice itself,
        // without it they start at 4. So 0x8002 ranks as 2 and 0x0002 as 6, and the latter comes
        // first.
        case 2: return Descending(PictureChoice(x.castlePicture, 4), PictureChoice(y.castlePicture, 4));
        case 7:
            // A word with the top bit set ranks as 0 and the others as picture + 1, so picture 0
            // still ranks above it and the marked lines go last.
            return Descending((x.seaPicture & 0x8000) ? 0 : x.seaPicture + 1,
                              (y.seaPicture & 0x8000) ? 0 : y.seaPicture + 1);
        default: {
            // Keys 3 to 6 select fieldPicture[0] to fieldPicture[3]; the ranking is the same as
            // for the sea picture.
            const short p = x.fieldPicture[key - 3], q = y.fieldPicture[key - 3];
            return Descending((p & 0x8000) ? 0 : p + 1, (q & 0x8000) ? 0 : q + 1);
        }
        }
    }
    case GRID_SHIRO: {
        const SHIRO_DATA &x = d.m_shiro[a], &y = d.m_shiro[b];
        switch (key) {
        case 1: return AscendingText(x.id, y.id);
        case 2: return AscendingText(x.name, y.name);
        case 3: return Ascending(x.kuni, y.kuni);   // an unsigned byte
        case 4: return Ascending(x.daimyou, y.daimyou);
        case 5: return Descending(x.maxLevel, y.maxLevel);
        case 6: return Descending(x.level, y.level);
        case 7: return Descending(x.maxKokudaka, y.maxKokudaka);
        case 8: return Descending(x.kokudaka, y.kokudaka);
        case 9: return Descending(x.maxKeizai, y.maxKeizai);
        case 10: return Descending(x.keizai, y.keizai);
        case 11: return Descending(x.maxKouzan, y.maxKouzan);
        case 12: return Descending(x.kouzan, y.kouzan);
        case 13: return Descending(x.port, y.port);
        case 14: return Descending(x.kouekisen, y.kouekisen);
        case 15: return Descending(x.gunsen, y.gunsen);
        case 16: return Descending(x.seaBase, y.seaBase);
        case 17: return Descending(x.minshuu, y.minshuu);
        case 18: return Ascending(x.shiroType, y.shiroType);
        default: return AscendingText(DescriptionOf(d.m_shiroDescription, x.descriptionIndex), DescriptionOf(d.m_shiroDescription, y.descriptionIndex));
        }
    }
    case GRID_BUSHOU: {
        const BUSHOU_DATA &x = d.m_bushou[a], &y = d.m_bushou[b];
        switch (key) {
        case 1: return AscendingText(x.id, y.id);
        case 2: return AscendingText(x.name, y.name);
        case 3: return Descending(x.buyuu, y.buyuu);
        case 4: return Descending(x.seiji, y.seiji);
        case 5: return Descending(x.chibou, y.chibou);
        case 6: return Descending(x.yasenTousotsu, y.yasenTousotsu);
        case 7: return Descending(x.suigunTousotsu, y.suigunTousotsu);
        case 8: return Descending(x.chuusei, y.chuusei);
        case 9: return Descending(x.yashin, y.yashin);
        case 10: return Descending(x.kibahei, y.kibahei);
        case 11: return Descending(x.ashigaruhei, y.ashigaruhei);
        case 12: return Descending(x.teppou, y.teppou);
        case 13: return Ascending(x.birthYear, y.birthYear);
        case 14: return Ascending(x.birthKind, y.birthKind);
        case 15: return Ascending(x.deathYear, y.deathYear);
        case 16: return Ascending(x.deathKind, y.deathKind);
        case 17: return Ascending(x.appearYear, y.appearYear);
        case 18: return Ascending(x.daimyou, y.daimyou);
        case 19: return Ascending(x.keishou, y.keishou);
        case 20: return Ascending(x.place, y.place);
        case 21: return Ascending(x.freeOnFall, y.freeOnFall);
        default: return AscendingText(DescriptionOf(d.m_bushouDescription, x.descriptionIndex), DescriptionOf(d.m_bushouDescription, y.descriptionIndex));
        }
    }
    case GRID_DOUMEI: {
        const DOUMEI_DATA &x = d.m_doumei[a], &y = d.m_doumei[b];
        // The keys follow the column order, in which the relation stands between the two daimyou;
        // key 3 is the remaining case.
        return key == 1 ? Ascending(x.daimyou1, y.daimyou1)
               : key == 2 ? Ascending(x.relation, y.relation)
                          : Ascending(x.daimyou2, y.daimyou2);
    }
    case GRID_EVENT:
        return key == 1 ? AscendingText(d.m_event[a].id, d.m_event[b].id)
                        : AscendingText(d.m_event[a].name, d.m_event[b].name);
    default: return 0;
    }
}

// --- Search ------------------------------------------------------------------------

namespace {

// The text occurs in the cell, starting on a character boundary.
bool ContainsText(const char* cell, const char* text)
{
    // An empty search text matches nothing; otherwise strncmp would report a hit in every cell
    // that has text.
    const size_t n = std::strlen(text);
    if (n == 0)
        return false;
    for (const char* p = cell; *p;) {
        if (std::strncmp(p, text, n) == 0)
            return true;
        // A two-byte character is stepped over whole, because its second byte can equal an ASCII
        // letter: katakana "ア" is 83 41 and would otherwise match "A". The check of p[1] keeps a
        // lone lead byte at the end from carrying p past the terminator.
        p += (IsCp932LeadByte(static_cast<unsigned char>(*p)) && p[1]) ? 2 : 1;
    }
    return false;
}

}  // namespace

// Walks the cells of the current page row by row and selects the first hit. Direction 0 starts at
// the top, 1 after the selected cell and 2 before it, going backwards.
bool CDispListCore::Search(const char* text, int direction, bool descriptions)
{
    // The page number is used directly as an index into m_grids, which holds for pages 0 to 6.
    if (m_page < 0 || m_page > 6)
        return false;
    CCellGridModel* g = m_grids[m_page];
    if (!g)
        return false;
    int columns = g->GetColumnCount();
    // On these three pages the last column is the description, left out of the walk unless the
    // caller asks for it.
    if (!descriptions && (m_page == PAGE_DAIMYOU || m_page == PAGE_SHIRO || m_page == PAGE_BUSHOU))
        --columns;
    const int rows = g->GetLineSize();
    int line = 0, column = -1, state = 0;
    g->GetSelectedCell(&line, &column, &state);
    if (line < 0)
        line = 0;
    int r, c;
    if (direction == 0) {
        r = 0;
        c = 0;
    } else if (direction == 1) {
        // The selected cell itself is skipped, so repeating the search moves on to the next hit.
        // With no column selected, the whole of the row is searched.
        r = line;
        c = column < 0 ? 0 : column + 1;
    } else {
        r = line;
        c = column < 0 ? columns - 1 : column - 1;
    }
    const int step = direction == 2 ? -1 : 1;
    std::vector<char> buffer(10000);
    // With no columns to search, wrapping would never reach a valid cell, so the loop is not
    // entered.
    while (columns > 0) {
        // Leaving a row at one side continues in the neighbouring row. With 5 columns, going
        // forward from row 2, column 4 gives c = 5 and so row 3, column 0.
        if (c >= columns) {
            c = 0;
            ++r;
        } else if (c < 0) {
            c = columns - 1;
            --r;
        }
        // The search ends at the first or last row and does not start over from the other end.
        if (r < 0 || r >= rows)
            break;
        g->GetCellText(r, c, buffer.data(), static_cast<int>(buffer.size()));
        if (ContainsText(buffer.data(), text)) {
            // Selecting the hit also sets the starting point for the next search.
            g->SelectCell(r, c);
            RedrawGrid(m_page);
            return true;
        }
        c += step;
    }
    // Tells the user that the search has reached the end; the early returns above show nothing.
    Message("最後まで検索しました");
    return false;
}

// --- Clipboard -----------------------------------------------------------------------

bool CDispListCore::CopyCell(ClipCell& cell)
{
    const int grid = ActiveGrid();
    CCellGridModel* g = Grid(grid);
    if (!g)
        return false;
    int line, column, state;
    g->GetSelectedCell(&line, &column, &state);
    // Needs a real line and column, and refuses columns whose type has the 0x1000 bit.
    if (line < 0 || line >= g->GetLineSize() || column < 0 || (g->GetColumnType(column) & 0x1000))
        return false;
    // Page, sub-grid and column record where the value came from; CanPaste demands the same three
    // at the target.
    cell.page = m_page;
    cell.subGrid = m_subGrid;
    cell.column = column;
    g->GetLineItem(line, column, &cell.number);
    cell.value = static_cast<int>(cell.number);
    g->GetLineItem(line, column, cell.text);
    cell.itemText.Empty();
    // For a column with a choice list the value is just an index, so the text of the choice is
    // kept too. CanPaste uses it to detect that the index now means something else.
    if ((g->GetColumnType(column) & 0xFFF) == 3) {
        g->GetItemList(column, cell.value, cell.itemText);
        CutString(cell.itemText, CLIP_ITEM_SIZE - 1);
    }
    CutString(cell.text, CLIP_TEXT_SIZE - 1);
    return true;
}

// Decides without changing anything whether the copied cell fits the current multi-selection.
// Paste calls it again itself, so its answer need not be remembered.
bool CDispListCore::CanPaste(const ClipCell& cell)
{
    const int grid = ActiveGrid();
    CCellGridModel* g = Grid(grid);
    if (!g)
        return false;
    const int column = g->GetMultiSelectedCellColumn();
    if (column < 0 || cell.page != m_page || cell.subGrid != m_subGrid || cell.column != column)
        return false;
    // The stores take an ID as it is: pasted into other rows it would be
    // doubled (or empty), and the game refuses the scenario.
    if (column == 0 && HasIdColumn(grid))
        return false;
    if ((g->GetColumnType(column) & 0xFFF) == 3) {
        // The range is checked before the list is read, as the value may come from a block with
        // any number in it.
        if (cell.value < 0 || cell.value >= g->GetItemListCount(column))
            return false;
        CString item;
        g->GetItemList(column, cell.value, item);
        // CopyCell cut its text to the same length; without this cut a long choice would never
        // equal its own copy.
        CutString(item, CLIP_ITEM_SIZE - 1);
        if (item != cell.itemText)
            return false;
    }
    return true;
}

// Writes the cell into all selected rows of its column, then stores each of those rows in the
// document.
bool CDispListCore::Paste(const ClipCell& cell)
{
    if (!CanPaste(cell))
        return false;
    const int grid = ActiveGrid();
    CCellGridModel* g = m_grids[grid];
    const int column = cell.column;
    // Changing the province of several castles at once can overfill a province, so the castles are
    // saved first to make the paste reversible.
    const bool castleProvince = m_page == PAGE_SHIRO && column == 2;
    std::vector<SHIRO_DATA> castles;
    if (castleProvince)
        castles = m_doc.m_shiro;
    // The value is handed over in all three forms the block carries, so no choice by column type
    // is needed here.
    g->SetMultiSelectedCellItem(column, cell.value);
    g->SetMultiSelectedCellItem(column, cell.number);
    g->SetMultiSelectedCellItem(column, static_cast<const char*>(cell.text));
    for (int r = 0; r < g->GetLineSize(); ++r) {
        if (!g->GetMultiSelectedCellStat(r, column))
            continue;
        // The grid is changed first and the document follows from it, one selected row at a time.
        StoreLine(grid, r);
        if (grid == GRID_CONDITION)
            UpdateConditionLine(m_loadedEvent, r);
        else if (grid == GRID_HAPPENING)
            UpdateHappeningLine(m_loadedEvent, r);
    }
    // The limit can be tested only after all rows are stored, as it depends on the total per
    // province. When it is exceeded the whole paste is undone, not just the surplus rows; the
    // castles are then counted again and the list is refilled from the restored data.
    if (castleProvince && m_doc.CountShiroInKuni(-1) > MAX_SHIRO_PER_KUNI) {
        Message("１国内の城数が多すぎるのでペースト結果を無効にしました");
        m_doc.m_shiro = castles;
        m_doc.CountShiroInKuni(-1);
        UpdateShiroList();
    }
    RedrawGrid(grid);
    return true;
}

// --- Moves -----------------------------------------------------------------------------

namespace {

// Makes a reference follow its row when rows a and b trade places: with 2 and 3, a 2 becomes 3, a
// 3 becomes 2 and a 5 stays. The "else" matters, since two separate tests would turn a 2 into 3
// and straight back.
template <class T>
void Renumber(T& value, int a, int b)
{
    if (value == a)
        value = static_cast<T>(b);
    else if (value == b)
        value = static_cast<T>(a);
}

}  // namespace

// Tables refer to a daimyou by row number, so swapping the rows also means renumbering castles,
// bushou, alliances and event operands. A new field that holds a daimyou number must be added
// here.
void CDispListCore::SwapDaimyou(int a, int b)
{
    std::swap(m_doc.m_daimyou[a], m_doc.m_daimyou[b]);
    for (int i = 0; i < m_doc.m_shiroCount; ++i)
        Renumber(m_doc.m_shiro[i].daimyou, a, b);
    for (int i = 0; i < m_doc.m_bushouCount; ++i)
        Renumber(m_doc.m_bushou[i].daimyou, a, b);
    for (int i = 0; i < m_doc.m_doumeiCount; ++i) {
        Renumber(m_doc.m_doumei[i].daimyou1, a, b);
        Renumber(m_doc.m_doumei[i].daimyou2, a, b);
    }
    // Goes through all condition events, not just the loaded one. Operands 0 and 1 are the daimyou
    // slots in conditions and happenings alike.
    for (int e = 0; e < m_doc.m_condEventCount; ++e) {
        COND_EVENT_DATA& ev = *m_doc.m_condEvent[e];
        for (CONDITION_DATA& c : ev.conditions) {
            Renumber(c.operand[0], a, b);
            Renumber(c.operand[1], a, b);
        }
        for (HAPPENING_DATA& h : ev.happenings) {
            Renumber(h.operand[0], a, b);
            Renumber(h.operand[1], a, b);
        }
    }
    // Column 3 of the castle grid offers the daimyou by name, so the two names trade places there
    // too. The count check skips a list that does not reach both rows.
    if (CCellGridModel* g = m_grids[GRID_SHIRO]) {
        if (a < g->GetItemListCount(3) && b < g->GetItemListCount(3)) {
            g->SetItemList(3, a, m_doc.m_daimyou[a].name);
            g->SetItemList(3, b, m_doc.m_daimyou[b].name);
        }
    }
}

// Castles refer to their type by row number; the choices in column 17 of the castle grid show the
// type's ID and are brought into line as well.
void CDispListCore::SwapShiroType(int a, int b)
{
    std::swap(m_doc.m_shiroType[a], m_doc.m_shiroType[b]);
    for (int i = 0; i < m_doc.m_shiroCount; ++i)
        Renumber(m_doc.m_shiro[i].shiroType, a, b);
    if (CCellGridModel* g = m_grids[GRID_SHIRO]) {
        if (a < g->GetItemListCount(17) && b < g->GetItemListCount(17)) {
            g->SetItemList(17, a, m_doc.m_shiroType[a].id);
            g->SetItemList(17, b, m_doc.m_shiroType[b].id);
        }
    }
}

void CDispListCore::SwapShiro(int a, int b)
{
    std::swap(m_doc.m_shiro[a], m_doc.m_shiro[b]);
    // Connections name castles by row number; negative entries are left alone.
    for (int i = 0; i < m_doc.m_shiroCount; ++i)
        for (SHIRO_CONNECT& c : m_doc.m_shiro[i].connect)
            if (c.shiro >= 0)
                Renumber(c.shiro, a, b);
    for (int i = 0; i < m_doc.m_bushouCount; ++i) {
        BUSHOU_DATA& g = m_doc.m_bushou[i];
        // A place is either a castle number or, with the PLACE_KUNI bit set, a province. Provinces
        // keep their numbers when castles move, so those values are skipped.
        if (!(static_cast<unsigned short>(g.place) & PLACE_KUNI))
            Renumber(g.place, a, b);
    }
    for (int e = 0; e < m_doc.m_condEventCount; ++e) {
        COND_EVENT_DATA& ev = *m_doc.m_condEvent[e];
        // Conditions have one castle slot, operand 2, while happenings have two, operands 2 and 3.
        for (CONDITION_DATA& c : ev.conditions)
            Renumber(c.operand[2], a, b);
        for (HAPPENING_DATA& h : ev.happenings) {
            Renumber(h.operand[2], a, b);
            Renumber(h.operand[3], a, b);
        }
    }
    // The port array is indexed by castle, so here the entries themselves change places instead of
    // being renumbered.
    for (int t = 0; t < m_doc.m_tradingPartnerCount; ++t)
        std::swap(m_doc.m_tradingPartner[t].port[a], m_doc.m_tradingPartner[t].port[b]);
}

// Bushou numbers are followed into the event operands: slot 4 in conditions, slots 4 and 5 in
// happenings.
void CDispListCore::SwapBushou(int a, int b)
{
    std::swap(m_doc.m_bushou[a], m_doc.m_bushou[b]);
    for (int e = 0; e < m_doc.m_condEventCount; ++e) {
        COND_EVENT_DATA& ev = *m_doc.m_condEvent[e];
        for (CONDITION_DATA& c : ev.conditions)
            Renumber(c.operand[4], a, b);
        for (HAPPENING_DATA& h : ev.happenings) {
            Renumber(h.operand[4], a, b);
            Renumber(h.operand[5], a, b);
        }
    }
}

void CDispListCore::SwapEvent(int a, int b)
{
    std::swap(m_doc.m_event[a], m_doc.m_event[b]);
    // Correlations form a table indexed by event on both sides. The swap above moved its rows and
    // this loop moves its columns, so the value of a towards b ends up at event[b].correlation[a],
    // still between the same two events.
    for (int i = 0; i < m_doc.m_eventCount; ++i)
        std::swap(m_doc.m_event[i].correlation[a], m_doc.m_event[i].correlation[b]);
}

// Tells whether the selected row has a neighbour to trade with in the given direction; it changes
// nothing.
bool CDispListCore::CanMoveRow(int direction)
{
    const int grid = ActiveGrid();
    // Relies on the order of the grid constants: the province areas and anything before them have
    // fixed rows, and the later check treats GRID_CONDITION onwards as belonging to a condition
    // event.
    if (grid <= GRID_KUNI_AREA || grid > GRID_HAPPENING)
        return false;
    if (grid >= GRID_CONDITION && SelectedCondEvent() < 0)
        return false;
    CCellGridModel* g = m_grids[grid];
    if (!g)
        return false;
    int line, column, state;
    g->GetSelectedCell(&line, &column, &state);
    const int count = TableCount(grid);
    if (state == 1)
        return false;
    return direction < 0 ? line >= 1 && line < count : line >= 0 && line < count - 1;
}

// Swaps the selected row with its neighbour in the document, refreshes what shows either of them
// and moves the selection along. A negative direction means up, any other down.
bool CDispListCore::MoveRow(int direction)
{
    const int grid = ActiveGrid();
    CCellGridModel* g = Grid(grid);
    if (!g || grid == GRID_KUNI_AREA)
        return false;
    // The line number is used below as a table index, so after a sort the visible neighbour would
    // not be the one swapped. The user is asked to restore line number order first.
    if (!g->CheckLineNumberOrder()) {
        Message("ライン番号順に並べ替えてから順序入れ替えを行ってください");
        return false;
    }
    // A copied value may be the number of a row that is about to move. This comes before the
    // remaining checks, so a move refused by them also empties the clipboard.
    ClearClipboard();
    // Conditions and happenings are swapped inside m_loadedEvent, which must therefore be the
    // event selected at the moment.
    if (grid >= GRID_CONDITION && SelectedCondEvent() != m_loadedEvent)
        return false;
    if (!CanMoveRow(direction))
        return false;
    int line, column, state;
    g->GetSelectedCell(&line, &column, &state);
    const int a = line, b = line + (direction < 0 ? -1 : 1);
    switch (grid) {
    // Castles, bushou and alliances all hold daimyou numbers that have just been changed, so their
    // lists are refilled.
    case GRID_DAIMYOU:
        SwapDaimyou(a, b);
        UpdateShiroList();
        UpdateBushouList();
        UpdateDoumeiList();
        break;
    case GRID_SHIRO_TYPE:
        SwapShiroType(a, b);
        UpdateShiroList();
        break;
    case GRID_SHIRO:
        SwapShiro(a, b);
        UpdateBushouList();
        break;
    case GRID_BUSHOU: SwapBushou(a, b); break;
    case GRID_DOUMEI: std::swap(m_doc.m_doumei[a], m_doc.m_doumei[b]); break;
    case GRID_EVENT: SwapEvent(a, b); break;
    // The table holds pointers, so only these change places and the events themselves are not
    // copied.
    case GRID_COND_EVENT: std::swap(m_doc.m_condEvent[a], m_doc.m_condEvent[b]); break;
    case GRID_CONDITION:
        std::swap(m_doc.m_condEvent[m_loadedEvent]->conditions[a], m_doc.m_condEvent[m_loadedEvent]->conditions[b]);
        break;
    case GRID_HAPPENING:
        std::swap(m_doc.m_condEvent[m_loadedEvent]->happenings[a], m_doc.m_condEvent[m_loadedEvent]->happenings[b]);
        break;
    default: return false;
    }
    // Only these two rows of the grid differ from the document now, so only they are filled again.
    for (int row : {a, b}) {
        switch (grid) {
        case GRID_DAIMYOU: UpdateDaimyouLine(row); break;
        case GRID_SHIRO_TYPE: UpdateShiroTypeLine(row); break;
        case GRID_SHIRO: UpdateShiroLine(row); break;
        case GRID_BUSHOU: UpdateBushouLine(row); break;
        case GRID_DOUMEI: UpdateDoumeiLine(row); break;
        case GRID_EVENT: UpdateEventLine(row); break;
        case GRID_COND_EVENT: UpdateConditionalEventLine(row); break;
        case GRID_CONDITION: UpdateConditionLine(m_loadedEvent, row); break;
        case GRID_HAPPENING: UpdateHappeningLine(m_loadedEvent, row); break;
        default: break;
        }
    }
    // The selection follows the moved row, so repeated calls carry the same row further.
    g->SelectCell(b, column);
    RedrawGrid(grid);
    m_doc.SetModifiedFlag();
    return true;
}
