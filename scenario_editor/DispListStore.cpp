// The table view's stores: a typed row goes back into its record with the
// checks, cuts and clamps of each column.
#include "DispListCore.h"

#include "Cp932.h"
#include "CtrlDulMap.h"
#include "ScenwrightEventTypes.h"
#include "ScenwrightText.h"

#include <climits>
#include <cstring>
#include <functional>

using namespace Scenwright;

namespace {

// Carries typed grid rows into the document's records and puts corrected values back into the
// cells. An ended edit enters at OnEditEnd, which checks an ID first, stores the whole row and
// then refreshes whatever displays the changed value; StoreLine is the plain route by grid,
// without the ID check or the refreshes. Each row store finds its record through the row's line
// number, because grids can be sorted. Condition and happening rows share StoreEventRow and also
// depend on m_loadedEvent naming the event whose rows are displayed.
struct IdMessages {
    const char* tooLong;
    const char* duplicate;
};

// The default branch serves the conditional events, the remaining grid with an ID column.
IdMessages IdMessagesOf(int grid)
{
    switch (grid) {
    case GRID_DAIMYOU: return {"大名家IDが長すぎるので末尾が切り捨てられました", "大名家IDが重複しています"};
    case GRID_SHIRO_TYPE: return {"城タイプIDが長すぎるので末尾が切り捨てられました", "城タイプIDが重複しています"};
    case GRID_SHIRO: return {"城IDが長すぎるので末尾が切り捨てられました", "城IDが重複しています"};
    case GRID_BUSHOU: return {"武将IDが長すぎるので末尾が切り捨てられました", "武将IDが重複しています"};
    case GRID_EVENT: return {"季節イベントIDが長すぎるので末尾が切り捨てられました", "季節イベントIDが重複しています"};
    default: return {"条件イベントIDが長すぎるので末尾が切り捨てられました", "条件イベントIDが重複しています"};
    }
}

// Removes the characters that a scenario file cannot carry in the text kind
// (the separators and the double quote; for IDs also "/" and blanks); true
// when something was removed.
bool CleanText(CString& text, bool id)
{
    CString out;
    bool removed = false;
    const int n = text.GetLength();
    for (int i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // A double-byte character is copied as a pair without testing its second byte. A lead byte
        // at the very end has no partner and goes through the single-byte test, which keeps it.
        if (IsCp932LeadByte(c) && i + 1 < n) {
            out += text.Mid(i, 2);
            ++i;
            continue;
        }
        // Control characters go too, since a line break or tab inside a field would break up the
        // text line. With id set, "a/b c" becomes "abc"; without it, the text stays as it is.
        const bool bad = c == ',' || c == ':' || c == '"' || c < 0x20 || c == 0x7F ||
                         (id && (c == '/' || c == ' '));
        if (bad) {
            removed = true;
            continue;
        }
        out += static_cast<char>(c);
    }
    text = out;
    return removed;
}

// Narrows without any check of its own, so the range has to be settled by the limits given to
// CellInt or CellIntIn, or by the values a cell can hold.
template <class T>
void Assign(T& field, int value)
{
    field = static_cast<T>(value);
}

void CopyText(char* field, size_t capacity, const CString& text)
{
    // strncpy fills the rest of the field with zeros but adds no terminator when the text takes up
    // all the room, so the last byte is set separately. A field of 21 bytes holds at most 20 bytes
    // of text.
    std::strncpy(field, text, capacity - 1);
    field[capacity - 1] = '\0';
}

}  // namespace

// --- End of an edit ----------------------------------------------------------

bool CDispListCore::CheckId(int grid, int row, const char* oldText)
{
    const IdMessages messages = IdMessagesOf(grid);
    CString text = CellText(grid, row, 0);
    if (text.Find(',') >= 0 || text.Find('/') >= 0 || text.Find(':') >= 0 || text.Find(' ') >= 0 ||
        text.Find('"') >= 0) {
        Message("カンマ( , )やスラッシュ( / )は使用できません");
        CleanText(text, true);
        SetText(grid, row, 0, text);
        RedrawGrid(grid);
    }
    // Length is measured after the cleaning, so removed characters do not count against the limit.
    if (text.GetLength() > ID_LENGTH) {
        Message(messages.tooLong);
        CutString(text, ID_LENGTH);
        SetText(grid, row, 0, text);
        RedrawGrid(grid);
    }
    // Words the readers take for something else where the ID is written.
    const IdTable table = grid == GRID_DAIMYOU      ? IdTable::Daimyou
                          : grid == GRID_SHIRO_TYPE ? IdTable::ShiroType
                          : grid == GRID_SHIRO      ? IdTable::Shiro
                          : grid == GRID_BUSHOU     ? IdTable::Bushou
                          : grid == GRID_EVENT      ? IdTable::Event
                                                    : IdTable::CondEvent;
    // These checks see the cleaned and cut text. An ID that cleaning has emptied skips CheckText
    // and is refused further down.
    const char* reserved = text.IsEmpty() ? nullptr : CheckText(TextKind::Id, text);
    if (!reserved)
        reserved = ReservedIdRefusal(table, text);
    // A general's place names a castle or, failing that, a province.
    if (!reserved && grid == GRID_SHIRO && m_doc.FindKuni(text) >= 0)
        reserved = "国IDと同じIDは城IDには使用できません";
    // The record's own entry must be left out of the comparison, or confirming an unchanged ID
    // would be refused as its own duplicate.
    const int self = Record(grid, row);
    bool refused = text.IsEmpty() || reserved;
    // The comparison is exact, so IDs that differ only in letter case count as different. An ID
    // already refused skips the loop, which keeps the duplicate message for true duplicates.
    for (int i = 0, n = TableCount(grid); i < n && !refused; ++i) {
        if (i == self)
            continue;
        const char* other = grid == GRID_DAIMYOU      ? m_doc.m_daimyou[i].id
                            : grid == GRID_SHIRO_TYPE ? m_doc.m_shiroType[i].id
                            : grid == GRID_SHIRO      ? m_doc.m_shiro[i].id
                            : grid == GRID_BUSHOU     ? m_doc.m_bushou[i].id
                            : grid == GRID_EVENT      ? m_doc.m_event[i].id
                                                      : m_doc.m_condEvent[i]->id;
        refused = std::strcmp(other, text) == 0;
    }
    if (refused) {
        // The order picks the most specific reason: empty first, then reserved, then duplicate.
        Message(text.IsEmpty() ? "IDを入力してください" : reserved ? reserved : messages.duplicate);
        SetText(grid, row, 0, oldText);
        // Selecting the cell again leaves the user at the ID that has to be retyped.
        m_grids[grid]->SelectCell(row, 0);
        RedrawGrid(grid);
        return false;
    }
    return true;
}

void CDispListCore::OnEditEnd(int grid, int column, int row, double oldNumber, const char* oldText)
{
    CCellGridModel* g = Grid(grid);
    if (!g || row < 0 || row >= g->GetLineSize())
        return;
    // This must come before any store: on a refusal the record still holds its old ID and the cell
    // has been put back to oldText.
    if (HasIdColumn(grid) && column == 0 && !CheckId(grid, row, oldText))
        return;
    const int record = Record(grid, row);
    switch (grid) {
    case GRID_DAIMYOU: {
        StoreDaimyouLine(row);
        if (column == 1 && record >= 0 && m_grids[GRID_SHIRO]) {
            // The castle grid shows the owning house through an item list indexed by house record.
            // The name is read from the record after the store, so the list gets the cleaned and
            // cut form.
            m_grids[GRID_SHIRO]->SetItemList(3, record, m_doc.m_daimyou[record].name);
            RedrawGrid(GRID_SHIRO);
        }
        break;
    }
    case GRID_SHIRO_TYPE:
        StoreShiroTypeLine(row);
        if (column == 0 && record >= 0 && m_grids[GRID_SHIRO]) {
            // The same holds for column 17 of the castle grid, which lists the castle types by ID.
            m_grids[GRID_SHIRO]->SetItemList(17, record, m_doc.m_shiroType[record].id);
            RedrawGrid(GRID_SHIRO);
        }
        break;
    case GRID_SHIRO:
        // A false result means the row has no record or the province was full and nothing was
        // stored, so the generals' rows need no refresh.
        if (StoreShiroLine(row, column, oldNumber, oldText) && column == 1 && record >= 0 &&
            m_grids[GRID_BUSHOU]) {
            CCellGridModel* b = m_grids[GRID_BUSHOU];
            for (int r = 0; r < b->GetLineSize(); ++r) {
                const int i = Record(GRID_BUSHOU, r);
                // Only generals placed at the renamed castle show its name. The loop goes over row
                // positions and asks for the record of each, since the generals may be sorted.
                if (i >= 0 && m_doc.m_bushou[i].place == record)
                    UpdateBushouLine(r);
            }
            RedrawGrid(GRID_BUSHOU);
        }
        break;
    case GRID_CONDITION:
        StoreConditionLine(row);
        // A new type changes which operands apply, so the row is filled again from the record
        // after the store. This also puts cleaned or cut data texts back into the cells.
        UpdateConditionLine(m_loadedEvent, row);
        RedrawGrid(grid);
        break;
    case GRID_HAPPENING:
        StoreHappeningLine(row);
        UpdateHappeningLine(m_loadedEvent, row);
        RedrawGrid(grid);
        break;
    case GRID_KUNI_AREA:
        StoreKuniAreaLine(row);
        // The magnification affects how the map is drawn, so the other views and the map are
        // refreshed as well.
        m_doc.UpdateAllViews(nullptr);
        m_doc.RedrawMapView();
        break;
    default:
        StoreLine(grid, row);
        break;
    }
}

// Runs the store alone, without the ID check and the refreshes of OnEditEnd. A grid without a
// store of its own is ignored.
void CDispListCore::StoreLine(int grid, int row)
{
    switch (grid) {
    case GRID_KUNI_AREA: StoreKuniAreaLine(row); break;
    case GRID_DAIMYOU: StoreDaimyouLine(row); break;
    case GRID_SHIRO_TYPE: StoreShiroTypeLine(row); break;
    case GRID_SHIRO: StoreShiroLine(row); break;
    case GRID_BUSHOU: StoreBushouLine(row); break;
    case GRID_DOUMEI: StoreDoumeiLine(row); break;
    case GRID_EVENT: StoreEventLine(row); break;
    case GRID_COND_EVENT: StoreConditionalEventLine(row); break;
    case GRID_CONDITION: StoreConditionLine(row); break;
    case GRID_HAPPENING: StoreHappeningLine(row); break;
    default: break;
    }
}

// --- Stores --------------------------------------------------------------------

void CDispListCore::StoreKuniAreaLine(int row)
{
    const int k = Record(GRID_KUNI_AREA, row);
    if (k < 0)
        return;
    // The map is drawn divided by the magnification.
    m_doc.m_kuniAreaZoom[k] = CellInt(GRID_KUNI_AREA, row, 2, 1, 0x7FFFFFFF, "拡大率は1以上で設定してください");
    m_doc.SetModifiedFlag();
}

// A name or text of a record: cut to its limit with the message, and the
// characters the file cannot carry removed with one message. A text that
// ends in "&+" is refused: the record keeps old.
// A description is written as one quoted field: a double quote in it would
// end the field early and a text ending in "&+" would run into the next
// line, so the game could not read the file. The quote is removed with one
// message; a text ending in "&+" is refused and the record keeps old.
static CString DescriptionOfCell(CString text, const std::function<void(const char*)>& message, bool& changed,
                                 const char* old)
{
    changed = false;
    // Tested before the quotes are removed. A refusal reports changed as true, because the cell
    // still shows the refused text and must get the old one back.
    if (EndsInContinuation(text)) {
        message(ContinuationRefusal(text));
        changed = true;
        return old;
    }
    if (text.Remove('"') > 0) {
        message("「\"」は使用できません");
        changed = true;
    }
    return text;
}

// The caller passes the table entry itself, obtained from Description(), so the last line writes
// directly into the document's table. No length limit applies here.
void CDispListCore::StoreDescription(int grid, int row, int column, CString& stored)
{
    bool changed;
    const CString text = DescriptionOfCell(CellText(grid, row, column), [this](const char* t) { Message(t); },
                                           changed, stored);
    if (changed) {
        SetText(grid, row, column, text);
        RedrawGrid(grid);
    }
    stored = text;
}

// Returns the text to store and sets changed when the cell no longer matches it, in which case the
// caller must write the result back. Refusal is tested first and returns old whole; otherwise
// characters are removed, then the length is cut.
static CString TextOfCell(CString text, int limit, const char* tooLong,
                          const std::function<void(const char*)>& message, bool& changed, const char* old)
{
    changed = false;
    if (EndsInContinuation(text)) {
        message(ContinuationRefusal(text));
        changed = true;
        return old;
    }
    if (CleanText(text, false)) {
        message("「,」「:」「\"」は使用できません");
        changed = true;
    }
    // The limit counts bytes, and a double-byte character takes two: a limit of 20 leaves room for
    // ten kanji.
    if (text.GetLength() > limit) {
        message(tooLong);
        CutString(text, limit);
        changed = true;
    }
    return text;
}

// Writes the whole row whichever column was edited, so every cell has to hold a valid value before
// the call.
void CDispListCore::StoreDaimyouLine(int row)
{
    const int i = Record(GRID_DAIMYOU, row);
    if (i < 0)
        return;
    const int G = GRID_DAIMYOU;
    DAIMYOU_DATA& d = m_doc.m_daimyou[i];
    CopyText(d.id, sizeof d.id, CellText(G, row, 0));
    bool changed;
    const CString name = TextOfCell(CellText(G, row, 1), 20, "大名家名が長すぎるので末尾が切り捨てられました",
                                    [this](const char* t) { Message(t); }, changed, d.name);
    if (changed) {
        SetText(G, row, 1, name);
        RedrawGrid(G);
    }
    CopyText(d.name, sizeof d.name, name);
    Assign(d.kind, CellInt(G, row, 2));
    // The limits are those of the short field, so a larger number is clamped with a message
    // instead of wrapping round in the cast.
    Assign(d.navigation, CellIntIn(G, row, 3, SHRT_MIN, SHRT_MAX, "初期航海技術"));
    // A typed 600 is shown as out of range, put back into the cell as 500 and stored as 500.
    Assign(d.mining, CellInt(G, row, 4, 0, 500, "鉱山技術は0～500で設定してください"));
    d.funds = CellIntIn(G, row, 5, INT_MIN, INT_MAX, "初期資金");
    Assign(d.gunCollection, CellInt(G, row, 6, 0, 100, "鉄砲収集は0～100で設定してください"));
    Assign(d.shipBuilding, CellInt(G, row, 7, 0, 10, "軍船建造は0～10で設定してください"));
    Assign(d.notPlayable, CellInt(G, row, 8));
    Assign(d.behaviour, CellInt(G, row, 9));
    // A record whose index names no entry gets a new one, and its index is updated through the
    // reference.
    StoreDescription(G, row, 10, Description(m_doc.m_daimyouDescription, d.descriptionIndex));
    if (d.nameImageIndex >= 0 && d.nameImageIndex < static_cast<int>(m_doc.m_daimyouNameImage.size()))
        m_doc.MakeNameImage(m_doc.m_daimyouNameImage[d.nameImageIndex], d.name, RGB(180, 220, 200));
    m_doc.SetModifiedFlag();
}

void CDispListCore::StoreShiroTypeLine(int row)
{
    const int i = Record(GRID_SHIRO_TYPE, row);
    if (i < 0)
        return;
    const int G = GRID_SHIRO_TYPE;
    SHIRO_TYPE_DATA& t = m_doc.m_shiroType[i];
    CopyText(t.id, sizeof t.id, CellText(G, row, 0));
    const int info = CellInt(G, row, 1);
    // The first four list entries are built-in choices, stored with the top bit set; later entries
    // are picture numbers from 0. Entry 2 becomes 0x8002, which is negative as a short, and entry
    // 5 becomes 1.
    t.castlePicture = static_cast<short>(info < 4 ? info + 0x8000 : info - 4);
    for (int c = 2; c <= 6; ++c) {
        const int v = CellInt(G, row, c);
        // Entry 0 is stored as 0x8000 and the others as one less than the entry: 3 becomes 2.
        // Columns 2 to 5 go to the four field pictures, column 6 to the sea picture.
        const short stored = static_cast<short>(v == 0 ? 0x8000 : v - 1);
        if (c < 6)
            t.fieldPicture[c - 2] = stored;
        else
            t.seaPicture = stored;
    }
    ZoDulMap::CCtrlDulMap* map = m_doc.Map();
    for (int m = 0; m < 7; ++m) {
        // The cell is one above the stored number, so 0 becomes -1, which passes the check below
        // without looking up an image.
        const int image = CellInt(G, row, 7 + m) - 1;
        // Only an image that exists in the loaded map can be tested for 8 bits per pixel. Without
        // a map, or with a number past its images, the value is stored untested.
        if (image >= 0 && map && image < map->m_ImageCount && map->m_Image[image].GetBitCount() != 8) {
            Message("MAP上の城画像には256色画像しか指定できません");
            // The record keeps its earlier picture and the cell goes back to it; the remaining
            // pictures and offsets of the row are still stored.
            SetNumber(G, row, 7 + m, t.mapPicture[m] + 1);
            RedrawGrid(G);
            continue;
        }
        t.mapPicture[m] = static_cast<short>(image);
    }
    // Grid order and field order differ, so the table translates: grid column 14 + c goes to the
    // offset at kShiroTypeOffsetOfColumn[c]. The column's own title names the value in a range
    // message.
    for (int c = 0; c < 20; ++c)
        t.offsets[kShiroTypeOffsetOfColumn[c]] =
            static_cast<short>(CellIntIn(G, row, 14 + c, SHRT_MIN, SHRT_MAX, ColumnTitle(G, 14 + c)));
    m_doc.SetModifiedFlag();
}

bool CDispListCore::StoreShiroLine(int row, int editedColumn, double oldNumber, const char* oldText)
{
    const int i = Record(GRID_SHIRO, row);
    if (i < 0)
        return false;
    const int G = GRID_SHIRO;
    SHIRO_DATA& s = m_doc.m_shiro[i];
    const int kuni = CellInt(G, row, 2);
    // Checked before anything is written, so a refusal leaves the record as it was. A province
    // that already holds MAX_SHIRO_PER_KUNI castles takes no further one; picking the castle's
    // present province again is let through, as it is already counted there. The test depends on
    // editedColumn being 2.
    if (editedColumn == 2 && kuni != s.kuni && kuni >= 0 && kuni < MAX_KUNI &&
        m_doc.CountShiroInKuni(kuni) >= MAX_SHIRO_PER_KUNI) {
        Message("１国の中の城数が多すぎます");
        // Text and number are both put back, because the cell shows the name while the number is
        // what gets stored.
        SetBoth(G, row, 2, oldText, oldNumber);
        m_grids[G]->SelectCell(row, 2);
        RedrawGrid(G);
        return false;
    }
    CopyText(s.id, sizeof s.id, CellText(G, row, 0));
    bool changed;
    const CString name = TextOfCell(CellText(G, row, 1), 20, "城名が長すぎるので末尾が切り捨てられました",
                                    [this](const char* t) { Message(t); }, changed, s.name);
    if (changed) {
        SetText(G, row, 1, name);
        RedrawGrid(G);
    }
    CopyText(s.name, sizeof s.name, name);
    // Uses the value read at the top, which the province test has already seen.
    Assign(s.kuni, kuni);
    Assign(s.daimyou, CellInt(G, row, 3));
    Assign(s.maxLevel, CellInt(G, row, 4, 0, 10, "城最大規模は0～10で設定してください"));
    Assign(s.level, CellInt(G, row, 5, 0, 10, "城規模は0～10で設定してください"));
    s.maxKokudaka = CellIntIn(G, row, 6, INT_MIN, INT_MAX, "最大石高");
    s.kokudaka = CellIntIn(G, row, 7, INT_MIN, INT_MAX, "初期石高");
    // 32000 stays below the largest short, 32767.
    Assign(s.maxKeizai, CellInt(G, row, 8, 0, 32000, "最大経済は0～32000で設定してください"));
    Assign(s.keizai, CellInt(G, row, 9, 0, 32000, "初期経済は0～32000で設定してください"));
    Assign(s.maxKouzan, CellInt(G, row, 10, 0, 32000, "最大鉱山は0～32000で設定してください"));
    Assign(s.kouzan, CellInt(G, row, 11, 0, 32000, "初期鉱山は0～32000で設定してください"));
    Assign(s.port, CellInt(G, row, 12));
    Assign(s.kouekisen, CellInt(G, row, 13, 0, 100, "交易船は0～100で設定してください"));
    Assign(s.gunsen, CellInt(G, row, 14, 0, 200, "軍船は0～200で設定してください"));
    Assign(s.seaBase, CellInt(G, row, 15));
    Assign(s.minshuu, CellInt(G, row, 16, 0, 100, "民衆支持率は0～100で設定してください"));
    Assign(s.shiroType, CellInt(G, row, 17));
    StoreDescription(G, row, 18, Description(m_doc.m_shiroDescription, s.descriptionIndex));
    // As for the houses, the picture follows the stored name; castles use a white colour value.
    if (s.nameImageIndex >= 0 && s.nameImageIndex < static_cast<int>(m_doc.m_shiroNameImage.size()))
        m_doc.MakeNameImage(m_doc.m_shiroNameImage[s.nameImageIndex], s.name, RGB(255, 255, 255));
    m_doc.SetModifiedFlag();
    return true;
}

void CDispListCore::StoreBushouLine(int row)
{
    const int i = Record(GRID_BUSHOU, row);
    if (i < 0)
        return;
    const int G = GRID_BUSHOU;
    BUSHOU_DATA& b = m_doc.m_bushou[i];
    CopyText(b.id, sizeof b.id, CellText(G, row, 0));
    bool changed;
    const CString name = TextOfCell(CellText(G, row, 1), 20, "武将名が長すぎるので末尾が切り捨てられました",
                                    [this](const char* t) { Message(t); }, changed, b.name);
    if (changed) {
        SetText(G, row, 1, name);
        RedrawGrid(G);
    }
    CopyText(b.name, sizeof b.name, name);
    // The ability values share the range 0 to 10: a typed 12 is reported and stored as 10.
    Assign(b.buyuu, CellInt(G, row, 2, 0, 10, "武勇は0～10で設定してください"));
    Assign(b.seiji, CellInt(G, row, 3, 0, 10, "政治は0～10で設定してください"));
    Assign(b.chibou, CellInt(G, row, 4, 0, 10, "智謀は0～10で設定してください"));
    Assign(b.yasenTousotsu, CellInt(G, row, 5, 0, 10, "統率は0～10で設定してください"));
    Assign(b.suigunTousotsu, CellInt(G, row, 6, 0, 10, "水軍統率は0～10で設定してください"));
    Assign(b.chuusei, CellInt(G, row, 7, 0, 10, "忠誠は0～10で設定してください"));
    Assign(b.yashin, CellInt(G, row, 8, 0, 10, "野心は0～10で設定してください"));
    Assign(b.kibahei, CellInt(G, row, 9, 0, 2000, "騎馬兵は0～2000で設定してください"));
    Assign(b.ashigaruhei, CellInt(G, row, 10, 0, 5000, "足軽兵は0～5000で設定してください"));
    Assign(b.teppou, CellInt(G, row, 11, 0, 5000, "鉄砲は0～5000で設定してください"));
    Assign(b.birthYear, CellIntIn(G, row, 12, SHRT_MIN, SHRT_MAX, "生年"));
    Assign(b.birthKind, CellInt(G, row, 13));
    Assign(b.deathYear, CellIntIn(G, row, 14, SHRT_MIN, SHRT_MAX, "没年"));
    Assign(b.deathKind, CellInt(G, row, 15));
    Assign(b.appearYear, CellIntIn(G, row, 16, SHRT_MIN, SHRT_MAX, "登場年"));
    Assign(b.daimyou, CellInt(G, row, 17));
    // The limits are those of a signed char, -128 to 127, so the order of succession must fit in
    // one byte.
    Assign(b.keishou, CellIntIn(G, row, 18, SCHAR_MIN, SCHAR_MAX, "継承順位"));
    Assign(b.place, CellInt(G, row, 19));
    Assign(b.freeOnFall, CellInt(G, row, 20));
    StoreDescription(G, row, 21, Description(m_doc.m_bushouDescription, b.descriptionIndex));
    m_doc.SetModifiedFlag();
}

void CDispListCore::StoreDoumeiLine(int row)
{
    const int i = Record(GRID_DOUMEI, row);
    if (i < 0)
        return;
    DOUMEI_DATA& d = m_doc.m_doumei[i];
    // The cells hold the numbers of the chosen houses and relation, not their names, and these go
    // into the record unchanged in meaning.
    Assign(d.daimyou1, CellInt(GRID_DOUMEI, row, 0));
    Assign(d.relation, CellInt(GRID_DOUMEI, row, 1));
    Assign(d.daimyou2, CellInt(GRID_DOUMEI, row, 2));
    m_doc.SetModifiedFlag();
}

// Stores the ID and the name; effects, chances, message, correlation and colour belong to the
// dialogs and stay untouched.
void CDispListCore::StoreEventLine(int row)
{
    const int i = Record(GRID_EVENT, row);
    if (i < 0)
        return;
    EVENT_DATA& e = m_doc.m_event[i];
    CopyText(e.id, sizeof e.id, CellText(GRID_EVENT, row, 0));
    bool changed;
    const CString name =
        TextOfCell(CellText(GRID_EVENT, row, 1), 50, "季節イベント名が長すぎるので末尾が切り捨てられました",
                   [this](const char* t) { Message(t); }, changed, e.name);
    if (changed) {
        SetText(GRID_EVENT, row, 1, name);
        RedrawGrid(GRID_EVENT);
    }
    CopyText(e.name, sizeof e.name, name);
    m_doc.SetModifiedFlag();
}

void CDispListCore::StoreConditionalEventLine(int row)
{
    const int i = Record(GRID_COND_EVENT, row);
    if (i < 0)
        return;
    // The table holds pointers to its events, hence the dereference. The header forms and the two
    // sub-grids are stored by other methods.
    COND_EVENT_DATA& e = *m_doc.m_condEvent[i];
    CopyText(e.id, sizeof e.id, CellText(GRID_COND_EVENT, row, 0));
    bool changed;
    const CString name =
        TextOfCell(CellText(GRID_COND_EVENT, row, 1), 50, "条件イベント名が長すぎるので末尾が切り捨てられました",
                   [this](const char* t) { Message(t); }, changed, e.title);
    if (changed) {
        SetText(GRID_COND_EVENT, row, 1, name);
        RedrawGrid(GRID_COND_EVENT);
    }
    CopyText(e.title, sizeof e.title, name);
    m_doc.SetModifiedFlag();
}

namespace {

// The operand columns of a row: slot and mask bit per grid column 1...
struct OperandColumn {
    // slot indexes the record's operand array; bit is tested against the mask from TypeMask to see
    // whether the row's type uses that operand.
    int slot, bit;
};
// Conditions have no column for slot 3, so grid column 4 goes to slot 4. Taking the slot from the
// column number would write to the wrong operand.
const OperandColumn kConditionColumns[] = {{0, 0x01}, {1, 0x02}, {2, 0x04}, {4, 0x10}};
const OperandColumn kHappeningColumns[] = {{0, 0x01}, {1, 0x02}, {2, 0x04}, {3, 0x08}, {4, 0x10}, {5, 0x20}};

}  // namespace

// Stores one row of the event in m_loadedEvent, for either sub-grid. Column 0 is the type, then
// come four operands for conditions or six for happenings, then two data texts. Operands and texts
// that the type does not use keep their stored values.
void CDispListCore::StoreEventRow(int grid, int row)
{
    const bool happening = grid == GRID_HAPPENING;
    const int e = m_loadedEvent;
    CCellGridModel* g = m_grids[grid];
    if (!g || e < 0 || e >= m_doc.m_condEventCount || row < 0 || row >= g->GetLineSize())
        return;
    COND_EVENT_DATA& event = *m_doc.m_condEvent[e];
    const int i = g->GetLineNumber(row);
    if (i < 0 || i >= (happening ? event.happeningCount : event.conditionCount))
        return;
    CONDITION_DATA& c = happening ? event.happenings[i] : event.conditions[i];
    // The operands stored are those of the type the row held before.
    const int mask = TypeMask(happening, c.type);
    const int type = CellInt(grid, row, 0);
    // A number outside the known types leaves the old type in place while the operands are still
    // stored.
    if (type >= 0 && type < (happening ? HAPPENING_TYPE_COUNT : CONDITION_TYPE_COUNT))
        c.type = static_cast<WORD>(type);
    const OperandColumn* columns = happening ? kHappeningColumns : kConditionColumns;
    const int operands = happening ? 6 : 4;
    // Array position k belongs to grid column 1 + k. For a condition, k = 3 reads column 4, tests
    // bit 0x10 and writes operand slot 4.
    for (int k = 0; k < operands; ++k)
        if (mask & columns[k].bit)
            Assign(c.operand[columns[k].slot], CellInt(grid, row, 1 + k));
    static const char* const kTooLong[2][2] = {
        {"ﾃﾞｰﾀAが長すぎるので末尾が切り捨てられました", "ﾃﾞｰﾀBが長すぎるので末尾が切り捨てられました"},
        {"ﾃﾞｰﾀ1が長すぎるので末尾が切り捨てられました", "ﾃﾞｰﾀ2が長すぎるので末尾が切り捨てられました"}};
    char* data[2] = {c.data1, c.data2};
    for (int k = 0; k < 2; ++k) {
        if (!(mask & (k == 0 ? OPERAND_DATA1 : OPERAND_DATA2)))
            continue;
        bool changed;
        // The texts follow the operands: columns 5 and 6 for conditions, 7 and 8 for happenings.
        // The bool happening serves as the row index into the messages.
        const CString t = TextOfCell(CellText(grid, row, operands + 1 + k), COND_DATA_MAX, kTooLong[happening][k],
                                     [this](const char* m) { Message(m); }, changed, data[k]);
        // The size of data1 is used for both fields, so the two must keep the same capacity. A
        // corrected text is not written back to the cell here; OnEditEnd does that by filling the
        // row again.
        CopyText(data[k], sizeof c.data1, t);
    }
    m_doc.SetModifiedFlag();
}

void CDispListCore::StoreConditionLine(int row) { StoreEventRow(GRID_CONDITION, row); }

void CDispListCore::StoreHappeningLine(int row) { StoreEventRow(GRID_HAPPENING, row); }
