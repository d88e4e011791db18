// The table view's columns and fills.
#include "DispListCore.h"

#include "Cp932.h"
#include "CtrlDulMap.h"
#include "ScenwrightEventTypes.h"

#include <cmath>
#include <cstring>

using namespace Scenwright;

namespace Scenwright {

// Control ids indexed by grid number. They are not in ascending order, so GridOfId has to search:
// id 2010 is grid 2.
const int g_gridIds[GRID_COUNT] = {2000, 2001, 2010, 2002, 2003, 2004, 2006, 2018, 2019, 2020, 2005};
// The record keeps the war-ship pair before the siege-troop pair.
const int kShiroTypeOffsetOfColumn[20] = {0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 8, 9, 12, 13, 14, 15, 16, 17, 18, 19};

}  // namespace Scenwright

namespace {

// One column of a table. Its position in the table is the column number that ConfigureGrids and
// the Update...Line methods write out as plain numbers, so inserting or moving an entry means
// renumbering them there.
struct ColumnDef {
    const char* title;
    int type;
    int width;
};

// The low values are the cell type; NO_MULTI is a flag combined with it in the same integer.
constexpr int T_NUM = 0, T_TEXT = 2, T_LIST = 3, T_SET = 4, NO_MULTI = 0x1000;

const ColumnDef kKuniArea[] = {{"国ID", T_TEXT | NO_MULTI, 100}, {"国名", T_TEXT | NO_MULTI, 100},
                               {"拡大率", T_NUM, 60},           {"left", T_NUM | NO_MULTI, 50},
                               {"top", T_NUM | NO_MULTI, 50},   {"right", T_NUM | NO_MULTI, 50},
                               {"bottom", T_NUM | NO_MULTI, 50}};
const ColumnDef kDaimyou[] = {{"大名家ID", T_TEXT, 100},          {"大名家名", T_TEXT, 100},
                              {"種別", T_LIST, 55},               {"初期航海技術", T_NUM, 85},
                              {"初期鉱山技術", T_NUM, 85},        {"初期資金(-1=自動)", T_NUM, 120},
                              {"鉄砲収集(10=標準)", T_NUM, 120},  {"軍船建造(0-10)", T_NUM, 100},
                              {"ﾌﾟﾚｲ可", T_LIST, 50},             {"行動ﾀｲﾌﾟ", T_LIST, 90},
                              {"大名解説", T_SET, 80}};
// Column 0 is the id, 1 the castle picture, 2 to 5 the field pictures by season, 6 the sea
// picture, 7 to 13 the map pictures, and 14 to 33 the twenty position and radius values.
// UpdateShiroTypeLine fills these groups with loops, so the groups must stay contiguous.
const ColumnDef kShiroType[] = {
    {"城タイプID", T_TEXT, 140},     {"城画像", T_LIST, 100},         {"野戦画像(春)", T_LIST, 100},
    {"野戦画像(夏)", T_LIST, 100},   {"野戦画像(秋)", T_LIST, 100},   {"野戦画像(冬)", T_LIST, 100},
    {"海戦画像", T_LIST, 100},       {"MAP城画像(青)", T_LIST, 100},  {"MAP城画像(赤)", T_LIST, 100},
    {"MAP城画像(濃赤)", T_LIST, 100}, {"MAP城画像(緑)", T_LIST, 100}, {"MAP城画像(黄)", T_LIST, 100},
    {"MAP城画像(紺)", T_LIST, 100},  {"MAP城画像(灰)", T_LIST, 100},  {"ｱｲｺﾝX", T_NUM, 60},
    {"ｱｲｺﾝY", T_NUM, 60},            {"城名X", T_NUM, 60},            {"城名Y", T_NUM, 60},
    {"大名家名X", T_NUM, 65},        {"大名家名Y", T_NUM, 65},        {"城内兵数X", T_NUM, 65},
    {"城内兵数Y", T_NUM, 65},        {"包囲兵数X", T_NUM, 65},        {"包囲兵数Y", T_NUM, 65},
    {"軍船数X", T_NUM, 60},          {"軍船数Y", T_NUM, 60},          {"ｸﾘｯｸX1", T_NUM, 60},
    {"ｸﾘｯｸY1", T_NUM, 60},           {"ｸﾘｯｸX2", T_NUM, 60},           {"ｸﾘｯｸY2", T_NUM, 60},
    {"包囲円X", T_NUM, 60},          {"包囲円Y", T_NUM, 60},          {"包囲半径", T_NUM, 60},
    {"水路封鎖半径", T_NUM, 85}};
const ColumnDef kShiro[] = {{"城ID", T_TEXT, 100},    {"城名", T_TEXT, 100},     {"国", T_SET, 100},
                            {"所有大名", T_LIST, 100}, {"最大規模", T_NUM, 70},  {"規模", T_NUM, 40},
                            {"最大石高", T_NUM, 70},  {"初期石高", T_NUM, 70},   {"最大経済", T_NUM, 70},
                            {"初期経済", T_NUM, 70},  {"最大鉱山", T_NUM, 70},   {"初期鉱山", T_NUM, 70},
                            {"貿易港", T_LIST, 50},   {"交易船", T_NUM, 55},     {"軍船", T_NUM, 50},
                            {"海上拠点", T_LIST, 70}, {"民衆支持", T_NUM, 70},   {"城タイプ", T_LIST, 80},
                            {"城解説", T_SET, 80}};
// Columns 2 to 16 are filled from one array in UpdateBushouLine, which must keep the same order.
const ColumnDef kBushou[] = {
    {"武将ID", T_TEXT, 100},   {"武将名", T_TEXT, 100},   {"武勇", T_NUM, 36},      {"政治", T_NUM, 36},
    {"智謀", T_NUM, 36},       {"野戦統率", T_NUM, 68},   {"水軍統率", T_NUM, 68},  {"忠誠", T_NUM, 36},
    {"野心", T_NUM, 36},       {"騎馬兵", T_NUM, 52},     {"足軽兵", T_NUM, 52},    {"鉄砲", T_NUM, 52},
    {"生年", T_NUM, 52},       {"生年TYPE", T_LIST, 64},  {"没年", T_NUM, 52},      {"没年TYPE", T_LIST, 64},
    {"登場年", T_NUM, 52},     {"所属大名", T_SET, 80},   {"継承順位", T_NUM, 68},  {"登場城/国", T_SET, 80},
    {"大名滅亡時フリー化", T_LIST, 120}, {"武将解説", T_SET, 80}};
const ColumnDef kDoumei[] = {{"大名１（主家側）", T_SET, 120}, {"関係", T_LIST, 60}, {"大名２", T_SET, 120}};
const ColumnDef kEvent[] = {{"季節イベントID", T_TEXT, 120}, {"季節イベント名称", T_TEXT, 156}};
const ColumnDef kCondEvent[] = {{"条件ｲﾍﾞﾝﾄID", T_TEXT, 85}, {"条件ｲﾍﾞﾝﾄ名称", T_TEXT, 120}};
// The type comes first, then the operand columns, then the two data texts. FillOperands computes
// its columns from this layout, four operands here and six in kHappening.
const ColumnDef kCondition[] = {{"発生条件", T_LIST, 350}, {"大名A", T_SET, 70}, {"大名B", T_SET, 70},
                                {"城A", T_SET, 70},        {"武将A", T_SET, 70}, {"ﾃﾞｰﾀA", T_TEXT, 80},
                                {"ﾃﾞｰﾀB", T_TEXT, 200}};
const ColumnDef kHappening[] = {{"発生イベント", T_LIST, 250}, {"大名1", T_SET, 70}, {"大名2", T_SET, 70},
                                {"城1", T_SET, 70},            {"城2", T_SET, 70},   {"武将1", T_SET, 70},
                                {"武将2", T_SET, 70},          {"ﾃﾞｰﾀ1", T_TEXT, 80}, {"ﾃﾞｰﾀ2", T_TEXT, 200}};
const ColumnDef kMainMapArea[] = {{"left", T_NUM, 50}, {"top", T_NUM, 50}, {"right", T_NUM, 50}, {"bottom", T_NUM, 50}};

// What ConfigureGrids needs to set up one grid; fixed goes to SetSeparater.
struct GridDef {
    const ColumnDef* columns;
    int count;
    int fixed;
    DWORD style;
};
// The column count comes from sizeof, so adding a column to a table needs no change here. This
// works for the arrays themselves, not for pointers to them.
#define GRID_DEF(table, fixed, style) {table, static_cast<int>(sizeof table / sizeof table[0]), fixed, style}
// Indexed by grid number, so the order must match g_gridIds and the GRID_ constants.
const GridDef kGrids[GRID_COUNT] = {
    GRID_DEF(kKuniArea, 0, 0x711),  GRID_DEF(kDaimyou, 2, 0x719),   GRID_DEF(kShiroType, 1, 0x719),
    GRID_DEF(kShiro, 2, 0x719),     GRID_DEF(kBushou, 2, 0x719),    GRID_DEF(kDoumei, 0, 0x719),
    GRID_DEF(kEvent, 0, 0x719),     GRID_DEF(kCondEvent, 0, 0x719), GRID_DEF(kCondition, 0, 0x719),
    GRID_DEF(kHappening, 0, 0x719), GRID_DEF(kMainMapArea, 0, 0x7)};
#undef GRID_DEF

void AddItems(CCellGridModel& g, int column, std::initializer_list<const char*> items)
{
    for (const char* item : items)
        g.AddItemList(column, item);
}

const char* const kPickDaimyou = "マップ上で設定したい大名家の城をクリックしてください";

}  // namespace

// Gives an empty string, not null, for a grid or column outside the tables.
const char* CDispListCore::ColumnTitle(int grid, int column)
{
    if (grid < 0 || grid >= GRID_COUNT || column < 0 || column >= kGrids[grid].count)
        return "";
    return kGrids[grid].columns[column].title;
}

// The reverse of g_gridIds; -1 when the id belongs to none of the grids.
int CDispListCore::GridOfId(int id)
{
    for (int i = 0; i < GRID_COUNT; ++i)
        if (g_gridIds[i] == id)
            return i;
    return -1;
}

void CDispListCore::ConfigureGrids()
{
    for (int i = 0; i < GRID_COUNT; ++i) {
        CCellGridModel* g = m_grids[i];
        // A grid may be missing. Its entry is then null and is skipped here and in the fills.
        if (!g)
            continue;
        const GridDef& def = kGrids[i];
        g->SetSeparater(def.fixed);
        g->SetStyle(def.style);
        if (i == GRID_KUNI_AREA)
            g->SetFontSize(0);
        for (int c = 0; c < def.count; ++c)
            g->SetColumn(c, def.columns[c].type, def.columns[c].width, def.columns[c].title, 2);
    }
    if (CCellGridModel* g = m_grids[GRID_DAIMYOU]) {
        // In the list columns the position of an item is the number stored in the record, because
        // UpdateDaimyouLine writes kind as it is: 0 is 標準, 2 is 琉球. Reordering the items would
        // change the meaning of existing records.
        AddItems(*g, 2, {"標準", "アイヌ", "琉球"});
        // ○ comes first here, unlike the port and sea-base lists below, because the record holds
        // notPlayable: 0 means the house can be played.
        AddItems(*g, 8, {"○", "×"});
        AddItems(*g, 9, {"通常", "移動･出陣せず", "出陣せず"});
    }
    SetShiroTypeImageLists();
    if (CCellGridModel* g = m_grids[GRID_SHIRO]) {
        // The items of this column are instructions for picking on the map, not values. The
        // province itself is written by UpdateShiroLine.
        AddItems(*g, 2, {"マップ上で国をクリックしてください"});
        AddItems(*g, 12, {"×", "○"});
        AddItems(*g, 15, {"×", "○"});
    }
    if (CCellGridModel* g = m_grids[GRID_BUSHOU]) {
        AddItems(*g, 13, {"確実", "不詳", "非表示"});
        AddItems(*g, 15, {"病死", "戦死", "処刑", "不詳"});
        AddItems(*g, 17, {kPickDaimyou, "（城以外をクリックすると、所属フリーになります）"});
        AddItems(*g, 19, {"マップ上で城または国をクリックしてください"});
        AddItems(*g, 20, {"×", "○"});
    }
    if (CCellGridModel* g = m_grids[GRID_DOUMEI]) {
        AddItems(*g, 0, {kPickDaimyou});
        AddItems(*g, 1, {"不戦", "従属", "臣従", "宿敵", "関係解除"});
        AddItems(*g, 2, {kPickDaimyou, "（城以外をクリックすると、「ALL」になります）"});
    }
    static const char* const kPickShiro = "マップ上で、設定したい城をクリックしてください";
    static const char* const kPickClan = "マップ上で、設定したい大名家の城をクリックしてください";
    static const char* const kPickBushou = "マップ上で、設定したい武将がいる城（または国）をクリックしてください";
    if (CCellGridModel* g = m_grids[GRID_CONDITION]) {
        // Items are added in table order, so the list position equals the type number, which
        // TypeMask uses to index the same table.
        for (const EVENT_TYPE& t : g_conditionTypes)
            g->AddItemList(0, t.description);
        AddItems(*g, 1, {kPickClan, "城以外をクリックすると変数DaimyouAによる大名番号指定または城なし大名家指定ができます"});
        AddItems(*g, 2, {kPickClan, "城以外をクリックすると変数DaimyouBによる大名番号指定または城なし大名家指定ができます"});
        AddItems(*g, 3, {kPickShiro, "城以外をクリックすると変数ShiroAによる城番号指定になります"});
        AddItems(*g, 4, {kPickBushou, "城や国以外をクリックすると変数BushouAによる武将番号指定になります"});
    }
    if (CCellGridModel* g = m_grids[GRID_HAPPENING]) {
        for (const EVENT_TYPE& t : g_happeningTypes)
            g->AddItemList(0, t.description);
        AddItems(*g, 1, {kPickClan, "城以外をクリックすると変数Daimyou1による大名番号指定または城なし大名家指定ができます"});
        AddItems(*g, 2, {kPickClan, "城以外をクリックすると変数Daimyou2による大名番号指定または城なし大名家指定ができます"});
        AddItems(*g, 3, {kPickShiro, "城以外をクリックすると変数Shiro1による城番号指定になります"});
        AddItems(*g, 4, {kPickShiro, "城以外をクリックすると変数Shiro2による城番号指定になります"});
        AddItems(*g, 5, {kPickBushou, "城や国以外をクリックすると変数Bushou1による武将番号指定になります"});
        AddItems(*g, 6, {kPickBushou, "城や国以外をクリックすると変数Bushou2による武将番号指定になります"});
    }
}

// Builds the picture lists of columns 1 to 13. Each list is emptied first, so the method can run
// again after the images of the map have changed.
void CDispListCore::SetShiroTypeImageLists()
{
    CCellGridModel* g = m_grids[GRID_SHIRO_TYPE];
    if (!g)
        return;
    for (int c = 1; c <= 13; ++c) {
        g->DeleteAllItemList(c);
        // The built-in entries come before the map images and decide where those start: at
        // position 4 in the castle-picture column, at position 1 in the others.
        // UpdateShiroTypeLine adds the same offsets, so both must change together.
        if (c == 1)
            AddItems(*g, 1, {"天守閣", "中国風", "欧風", "現代風"});
        else
            g->AddItemList(c, "標準");
        // Without a map the lists keep just their built-in entries.
        if (ZoDulMap::CCtrlDulMap* map = m_doc.Map())
            for (int i = 0; i < map->m_ImageCount; ++i)
                g->AddItemList(c, map->m_ImageId[i]);
    }
}

// Number of records behind a grid, used as the upper limit by Record and the fills. For conditions
// and happenings it depends on m_loadedEvent and is 0 when that is no valid event; an unknown grid
// also gives 0.
int CDispListCore::TableCount(int grid)
{
    switch (grid) {
    case GRID_KUNI_AREA: return m_doc.m_kuniCount;
    case GRID_DAIMYOU: return m_doc.m_daimyouCount;
    case GRID_SHIRO_TYPE: return m_doc.m_shiroTypeCount;
    case GRID_SHIRO: return m_doc.m_shiroCount;
    case GRID_BUSHOU: return m_doc.m_bushouCount;
    case GRID_DOUMEI: return m_doc.m_doumeiCount;
    case GRID_EVENT: return m_doc.m_eventCount;
    case GRID_COND_EVENT: return m_doc.m_condEventCount;
    case GRID_CONDITION:
        return m_loadedEvent >= 0 && m_loadedEvent < m_doc.m_condEventCount
                   ? m_doc.m_condEvent[m_loadedEvent]->conditionCount
                   : 0;
    case GRID_HAPPENING:
        return m_loadedEvent >= 0 && m_loadedEvent < m_doc.m_condEventCount
                   ? m_doc.m_condEvent[m_loadedEvent]->happeningCount
                   : 0;
    case GRID_MAIN_MAP_AREA: return 1;
    }
    return 0;
}

// Gives the grids one empty line per record and leaves the text to FillAll. Conditions and
// happenings are left out because their lines belong to one event and are inserted by
// FillConditionGrid and FillHappeningGrid.
void CDispListCore::InsertInitialRows()
{
    for (int i = 0; i < GRID_COUNT; ++i) {
        CCellGridModel* g = m_grids[i];
        if (!g || i == GRID_CONDITION || i == GRID_HAPPENING)
            continue;
        g->DeleteAllLine();
        const int n = TableCount(i);
        for (int r = 0; r < n; ++r)
            g->InsertLine(r, 0);
    }
}

// Writes into lines that already exist and adds none, so InsertInitialRows must run first; records
// beyond the last line are not shown.
void CDispListCore::FillAll()
{
    UpdateKuniAreaList();
    UpdateDaimyouList();
    UpdateShiroTypeList();
    UpdateShiroList();
    UpdateBushouList();
    UpdateDoumeiList();
    UpdateEventList();
    UpdateConditionalEventList();
    UpdateMainMapAreaLine();
}

// --- Helpers -----------------------------------------------------------------

void CDispListCore::Message(const char* text) { ScenwrightPrompts().MessageOk(text); }

// Turns a grid row into a record index through the line number kept by the grid, since a row's
// position need not equal its record. Gives -1 for a missing grid, a row out of range or a line
// number beyond the table; the line updates stop on that.
int CDispListCore::Record(int grid, int row)
{
    CCellGridModel* g = Grid(grid);
    if (!g || row < 0 || row >= g->GetLineSize())
        return -1;
    const int record = g->GetLineNumber(row);
    return record >= 0 && record < TableCount(grid) ? record : -1;
}

// Uses the grid without a null check, as do SetNumber and SetBoth. The line updates reach them
// after Record or UpdateEventRow has found the grid present.
void CDispListCore::SetText(int grid, int row, int column, const char* text)
{
    m_grids[grid]->SetLineItem(row, column, text);
}

void CDispListCore::SetNumber(int grid, int row, int column, double value)
{
    m_grids[grid]->SetLineItem(row, column, value);
}

// Gives one cell both a name and the number behind it, for example a house name with its index.
// Special texts such as "Free", "ALL" or "---" can so go with a number that names no record.
void CDispListCore::SetBoth(int grid, int row, int column, const char* text, double value)
{
    m_grids[grid]->SetLineItem(row, column, text);
    m_grids[grid]->SetLineItem(row, column, value);
}

int CDispListCore::CellInt(int grid, int row, int column)
{
    int value = 0;
    m_grids[grid]->GetLineItem(row, column, &value);
    return value;
}

int CDispListCore::CellInt(int grid, int row, int column, int low, int high, const char* message)
{
    // The cell shows what the record holds: a value outside the range is
    // clamped with the message, a fraction is cut, and either is put back.
    double number = 0;
    // With the range 0 to 10, 3.7 becomes 3 without a message, while 12 brings up the message and
    // becomes 10.
    m_grids[grid]->GetLineItem(row, column, &number);
    const double whole = std::trunc(number);
    int value;
    if (!(whole >= low)) {   // also NaN
        Message(message);
        value = low;
    } else if (whole > high) {
        Message(message);
        value = high;
    } else {
        // Converted after the range test, because casting a double that does not fit an int is
        // undefined.
        value = static_cast<int>(whole);
    }
    // Compares with the number as entered, not the truncated one, so a cut fraction is also
    // written back. An unchanged cell is neither rewritten nor redrawn.
    if (value != number) {
        SetNumber(grid, row, column, value);
        RedrawGrid(grid);
    }
    return value;
}

// Builds the message from the column's name and limits, so the text shown cannot differ from the
// range that is enforced.
int CDispListCore::CellIntIn(int grid, int row, int column, int low, int high, const char* name)
{
    CString message;
    message.Format("%sは%d～%dで設定してください", name, low, high);
    return CellInt(grid, row, column, low, high, message);
}

CString CDispListCore::CellText(int grid, int row, int column)
{
    CString text;
    m_grids[grid]->GetLineItem(row, column, text);
    return text;
}

CString CDispListCore::CellName(int grid, int row, int column, int limit, const char* message)
{
    CString text = CellText(grid, row, column);
    // The length is in bytes, and a double-byte character counts as two: a limit of 10 holds five
    // kanji. The shortened text goes back into the cell so that grid and result agree.
    if (text.GetLength() > limit) {
        Message(message);
        CutString(text, limit);
        SetText(grid, row, column, text);
        RedrawGrid(grid);
    }
    return text;
}

// Gives the text for a record's description index and creates an empty one when the index is out
// of range. The new index is written into the record: with three texts and index -1, the record
// gets index 3 and the table grows to four. The reference must be used at once, since a later call
// may grow the vector and move its elements.
CString& CDispListCore::Description(std::vector<CString>& table, int& index)
{
    if (index < 0 || index >= static_cast<int>(table.size())) {
        index = static_cast<int>(table.size());
        table.emplace_back();
    }
    return table[index];
}

// An index outside the table, -1 included, gives an empty string, so callers with a special
// meaning for -1 must test it before asking for the name. ShiroName and BushouName work the same
// way.
const char* CDispListCore::DaimyouName(int index) const
{
    return index >= 0 && index < m_doc.m_daimyouCount ? m_doc.m_daimyou[index].name : "";
}

const char* CDispListCore::ShiroName(int index) const
{
    return index >= 0 && index < m_doc.m_shiroCount ? m_doc.m_shiro[index].name : "";
}

const char* CDispListCore::BushouName(int index) const
{
    return index >= 0 && index < m_doc.m_bushouCount ? m_doc.m_bushou[index].name : "";
}

// Province names come from the map, not from the document, so the result is also empty while there
// is no map.
const char* CDispListCore::KuniName(int index) const
{
    ZoDulMap::CCtrlDulMap* map = m_doc.Map();
    return map && index >= 0 && index < m_doc.m_kuniCount ? map->KuniName(index) : "";
}

// --- Fills ----------------------------------------------------------------------

void CDispListCore::UpdateMainMapAreaLine()
{
    // There is a single line, row 0; before InsertInitialRows has created it there is nothing to
    // write to.
    CCellGridModel* g = m_grids[GRID_MAIN_MAP_AREA];
    if (!g || g->GetLineSize() < 1)
        return;
    const RECT& a = m_doc.m_mainMapArea;
    const int values[4] = {a.left, a.top, a.right, a.bottom};
    for (int c = 0; c < 4; ++c)
        g->SetLineItem(0, c, static_cast<double>(values[c]));
}

void CDispListCore::UpdateKuniAreaLine(int row)
{
    const int k = Record(GRID_KUNI_AREA, row);
    if (k < 0)
        return;
    // Id and name come from the map and stay empty without one; zoom and rectangle come from the
    // document and are shown either way.
    ZoDulMap::CCtrlDulMap* map = m_doc.Map();
    SetText(GRID_KUNI_AREA, row, 0, map ? map->KuniId(k) : "");
    SetText(GRID_KUNI_AREA, row, 1, KuniName(k));
    SetNumber(GRID_KUNI_AREA, row, 2, m_doc.m_kuniAreaZoom[k]);
    const RECT& a = m_doc.m_kuniArea[k];
    SetNumber(GRID_KUNI_AREA, row, 3, a.left);
    SetNumber(GRID_KUNI_AREA, row, 4, a.top);
    SetNumber(GRID_KUNI_AREA, row, 5, a.right);
    SetNumber(GRID_KUNI_AREA, row, 6, a.bottom);
}

void CDispListCore::UpdateKuniAreaList()
{
    if (!m_grids[GRID_KUNI_AREA])
        return;
    for (int r = 0; r < m_doc.m_kuniCount && r < m_grids[GRID_KUNI_AREA]->GetLineSize(); ++r)
        UpdateKuniAreaLine(r);
}

void CDispListCore::UpdateDaimyouLine(int row)
{
    const int i = Record(GRID_DAIMYOU, row);
    if (i < 0)
        return;
    // Not const, because Description may store a new descriptionIndex in the record while the last
    // column is filled. The castle and general lines do the same.
    DAIMYOU_DATA& d = m_doc.m_daimyou[i];
    const int G = GRID_DAIMYOU;
    SetText(G, row, 0, d.id);
    SetText(G, row, 1, d.name);
    SetNumber(G, row, 2, d.kind);
    SetNumber(G, row, 3, d.navigation);
    SetNumber(G, row, 4, d.mining);
    SetNumber(G, row, 5, d.funds);
    SetNumber(G, row, 6, d.gunCollection);
    SetNumber(G, row, 7, d.shipBuilding);
    SetNumber(G, row, 8, d.notPlayable);
    SetNumber(G, row, 9, d.behaviour);
    SetText(G, row, 10, Description(m_doc.m_daimyouDescription, d.descriptionIndex));
}

// Defines an Update...List method that calls the matching Update...Line for the rows that have
// both a record and a grid line. Name is pasted into both method names, so the two must be spelled
// alike. The castle list is written out separately because it also rebuilds its drop-down lists.
#define FILL_LIST(Name, grid)                                           \
    void CDispListCore::Update##Name##List()                            \
    {                                                                   \
        CCellGridModel* g = m_grids[grid];                              \
        if (!g)                                                         \
            return;                                                     \
        const int n = TableCount(grid);                                 \
        for (int r = 0; r < n && r < g->GetLineSize(); ++r)             \
            Update##Name##Line(r);                                      \
    }
FILL_LIST(Daimyou, GRID_DAIMYOU)
FILL_LIST(ShiroType, GRID_SHIRO_TYPE)
FILL_LIST(Bushou, GRID_BUSHOU)
FILL_LIST(Doumei, GRID_DOUMEI)
FILL_LIST(Event, GRID_EVENT)
FILL_LIST(ConditionalEvent, GRID_COND_EVENT)
#undef FILL_LIST

void CDispListCore::UpdateShiroTypeLine(int row)
{
    const int i = Record(GRID_SHIRO_TYPE, row);
    if (i < 0)
        return;
    const SHIRO_TYPE_DATA& t = m_doc.m_shiroType[i];
    const int G = GRID_SHIRO_TYPE;
    SetText(G, row, 0, t.id);
    // Turns a stored picture number into a list position. With bit 0x8000 set, the low 15 bits
    // already are the position of a built-in picture; otherwise they number a map image, which
    // follows the base built-in entries. With base 4, 0x8002 gives 2 (欧風) and 0x0002 gives 6, the
    // third map image.
    auto standardOr = [](short v, int base) {
        return (v & 0x8000) ? (v & 0x7FFF) : (v & 0x7FFF) + base;
    };
    SetNumber(G, row, 1, standardOr(t.castlePicture, 4));
    // These lists have one built-in entry, 標準 at 0, so the low bits do not matter when 0x8000 is
    // set. Image 0 is at position 1.
    for (int s = 0; s < 4; ++s)
        SetNumber(G, row, 2 + s, (t.fieldPicture[s] & 0x8000) ? 0 : (t.fieldPicture[s] & 0x7FFF) + 1);
    SetNumber(G, row, 6, (t.seaPicture & 0x8000) ? 0 : (t.seaPicture & 0x7FFF) + 1);
    for (int m = 0; m < 7; ++m)
        SetNumber(G, row, 7 + m, t.mapPicture[m] + 1);
    for (int c = 0; c < 20; ++c)
        SetNumber(G, row, 14 + c, t.offsets[kShiroTypeOffsetOfColumn[c]]);
}

void CDispListCore::UpdateShiroLine(int row)
{
    const int i = Record(GRID_SHIRO, row);
    if (i < 0)
        return;
    SHIRO_DATA& s = m_doc.m_shiro[i];
    const int G = GRID_SHIRO;
    SetText(G, row, 0, s.id);
    SetText(G, row, 1, s.name);
    SetBoth(G, row, 2, KuniName(s.kuni), s.kuni);
    // Written as a list position. It points at the right name while the list built by
    // UpdateShiroList follows the order of the houses; the castle type in column 17 depends on it
    // in the same way.
    SetNumber(G, row, 3, s.daimyou);
    SetNumber(G, row, 4, s.maxLevel);
    SetNumber(G, row, 5, s.level);
    SetNumber(G, row, 6, s.maxKokudaka);
    SetNumber(G, row, 7, s.kokudaka);
    SetNumber(G, row, 8, s.maxKeizai);
    SetNumber(G, row, 9, s.keizai);
    SetNumber(G, row, 10, s.maxKouzan);
    SetNumber(G, row, 11, s.kouzan);
    SetNumber(G, row, 12, s.port);
    SetNumber(G, row, 13, s.kouekisen);
    SetNumber(G, row, 14, s.gunsen);
    SetNumber(G, row, 15, s.seaBase);
    SetNumber(G, row, 16, s.minshuu);
    SetNumber(G, row, 17, s.shiroType);
    SetText(G, row, 18, Description(m_doc.m_shiroDescription, s.descriptionIndex));
}

// Rebuilds the house and castle-type lists from the current records before filling the rows. After
// houses or types are added, removed, renamed or reordered this method is needed, since
// UpdateShiroLine alone leaves the old lists in place.
void CDispListCore::UpdateShiroList()
{
    CCellGridModel* g = m_grids[GRID_SHIRO];
    if (!g)
        return;
    g->DeleteAllItemList(3);
    for (int i = 0; i < m_doc.m_daimyouCount; ++i)
        g->AddItemList(3, m_doc.m_daimyou[i].name);
    g->DeleteAllItemList(17);
    for (int i = 0; i < m_doc.m_shiroTypeCount; ++i)
        g->AddItemList(17, m_doc.m_shiroType[i].id);
    for (int r = 0; r < m_doc.m_shiroCount && r < g->GetLineSize(); ++r)
        UpdateShiroLine(r);
}

void CDispListCore::UpdateBushouLine(int row)
{
    const int i = Record(GRID_BUSHOU, row);
    if (i < 0)
        return;
    BUSHOU_DATA& b = m_doc.m_bushou[i];
    const int G = GRID_BUSHOU;
    SetText(G, row, 0, b.id);
    SetText(G, row, 1, b.name);
    // In the order of columns 2 to 16. The loop below writes 15 values, so a new entry needs a new
    // column and a new loop limit, and the fixed columns from 17 on move.
    const int values[] = {b.buyuu, b.seiji, b.chibou, b.yasenTousotsu, b.suigunTousotsu, b.chuusei, b.yashin,
                          b.kibahei, b.ashigaruhei, b.teppou, b.birthYear, b.birthKind, b.deathYear, b.deathKind,
                          b.appearYear};
    for (int c = 0; c < 15; ++c)
        SetNumber(G, row, 2 + c, values[c]);
    // A negative house means a general without a lord, shown as "Free" while the number itself is
    // kept in the cell.
    SetBoth(G, row, 17, b.daimyou < 0 ? "Free" : DaimyouName(b.daimyou), b.daimyou);
    SetNumber(G, row, 18, b.keishou);
    // One number holds either a castle or a province. The cast drops the sign extension, so -32765
    // becomes 0x8003; with PLACE_KUNI set, the low 15 bits give province 3. Without the flag the
    // whole value is a castle index.
    const int place = static_cast<unsigned short>(b.place);
    const char* placeName = (place & PLACE_KUNI) ? KuniName(place & 0x7FFF) : ShiroName(place);
    // The cell gets the unsplit value, flag included, so it still tells a castle from a province.
    SetBoth(G, row, 19, placeName, b.place);
    SetNumber(G, row, 20, b.freeOnFall);
    SetText(G, row, 21, Description(m_doc.m_bushouDescription, b.descriptionIndex));
}

void CDispListCore::UpdateDoumeiLine(int row)
{
    const int i = Record(GRID_DOUMEI, row);
    if (i < 0)
        return;
    const DOUMEI_DATA& d = m_doc.m_doumei[i];
    SetBoth(GRID_DOUMEI, row, 0, DaimyouName(d.daimyou1), d.daimyou1);
    SetNumber(GRID_DOUMEI, row, 1, d.relation);
    // Exactly -1 stands for "ALL"; another index outside the table gives an empty name.
    SetBoth(GRID_DOUMEI, row, 2, d.daimyou2 == -1 ? "ALL" : DaimyouName(d.daimyou2), d.daimyou2);
}

void CDispListCore::UpdateEventLine(int row)
{
    const int i = Record(GRID_EVENT, row);
    if (i < 0)
        return;
    SetText(GRID_EVENT, row, 0, m_doc.m_event[i].id);
    SetText(GRID_EVENT, row, 1, m_doc.m_event[i].name);
}

void CDispListCore::UpdateConditionalEventLine(int row)
{
    const int i = Record(GRID_COND_EVENT, row);
    if (i < 0)
        return;
    SetText(GRID_COND_EVENT, row, 0, m_doc.m_condEvent[i]->id);
    SetText(GRID_COND_EVENT, row, 1, m_doc.m_condEvent[i]->title);
}

// Shows the conditions of one event. The old lines go first, so an event out of range, such as -1,
// leaves the grid empty. At most COND_ROW_MAX lines are inserted, and they are filled afterwards
// by UpdateConditionLine.
void CDispListCore::FillConditionGrid(int event)
{
    CCellGridModel* g = m_grids[GRID_CONDITION];
    if (!g)
        return;
    g->DeleteAllLine();
    if (event < 0 || event >= m_doc.m_condEventCount)
        return;
    const int n = m_doc.m_condEvent[event]->conditionCount;
    for (int r = 0; r < n && r < COND_ROW_MAX; ++r)
        g->InsertLine(r, 0);
    for (int r = 0; r < g->GetLineSize(); ++r)
        UpdateConditionLine(event, r);
}

void CDispListCore::FillHappeningGrid(int event)
{
    CCellGridModel* g = m_grids[GRID_HAPPENING];
    if (!g)
        return;
    g->DeleteAllLine();
    if (event < 0 || event >= m_doc.m_condEventCount)
        return;
    const int n = m_doc.m_condEvent[event]->happeningCount;
    for (int r = 0; r < n && r < COND_ROW_MAX; ++r)
        g->InsertLine(r, 0);
    for (int r = 0; r < g->GetLineSize(); ++r)
        UpdateHappeningLine(event, r);
}

// Fills the operand and data columns of one condition or happening. The mask of its type tells
// which operands it uses: for a condition with 0x05, columns 1 and 3 show a house and a castle,
// while 2 and 4 show "---".
void CDispListCore::FillOperands(int grid, int row, const CONDITION_DATA& c, int mask, bool happening)
{
    // Operand slot, mask bit, variable name of each operand column.
    struct Operand {
        int slot, bit;
        const char* variable;
        int kind;   // 0 clan, 1 castle, 2 general
    };
    // The column follows the position in this table, the slot does not: BushouA is in column 4 and
    // reads operand slot 4, because slot 3 is the second castle, which conditions do not use.
    static const Operand kCondition[] = {{0, 0x01, "DaimyouA", 0}, {1, 0x02, "DaimyouB", 0},
                                         {2, 0x04, "ShiroA", 1},   {4, 0x10, "BushouA", 2}};
    static const Operand kHappening[] = {{0, 0x01, "Daimyou1", 0}, {1, 0x02, "Daimyou2", 0}, {2, 0x04, "Shiro1", 1},
                                         {3, 0x08, "Shiro2", 1},   {4, 0x10, "Bushou1", 2},  {5, 0x20, "Bushou2", 2}};
    const Operand* ops = happening ? kHappening : kCondition;
    const int count = happening ? 6 : 4;
    for (int k = 0; k < count; ++k) {
        const Operand& o = ops[k];
        const int column = 1 + k;
        if (!(mask & o.bit)) {
            // An unused operand and one given by variable both carry -1; the text tells them
            // apart.
            SetBoth(grid, row, column, "---", -1);
            continue;
        }
        const int index = c.operand[o.slot];
        // The -1 test comes first, because the name lookups would give an empty string for it
        // instead of the variable name.
        const char* name = index == -1 ? o.variable
                           : o.kind == 0 ? DaimyouName(index)
                           : o.kind == 1 ? ShiroName(index)
                                         : BushouName(index);
        SetBoth(grid, row, column, name, index);
    }
    // The data texts follow the last operand: columns 5 and 6 for conditions, 7 and 8 for
    // happenings.
    SetText(grid, row, count + 1, (mask & OPERAND_DATA1) ? c.data1 : "---");
    SetText(grid, row, count + 2, (mask & OPERAND_DATA2) ? c.data2 : "---");
}

// Shared by both event grids. It checks grid, event and row itself and does not use Record, whose
// limit comes from m_loadedEvent, while the event here is the one passed in.
void CDispListCore::UpdateEventRow(int grid, int event, int row)
{
    const bool happening = grid == GRID_HAPPENING;
    CCellGridModel* g = m_grids[grid];
    if (!g || event < 0 || event >= m_doc.m_condEventCount || row < 0 || row >= g->GetLineSize())
        return;
    const COND_EVENT_DATA& e = *m_doc.m_condEvent[event];
    const int i = g->GetLineNumber(row);
    // The limit is the count of this event, so a line whose record is gone stays as it is.
    if (i < 0 || i >= (happening ? e.happeningCount : e.conditionCount))
        return;
    const CONDITION_DATA& c = happening ? e.happenings[i] : e.conditions[i];
    SetNumber(grid, row, 0, c.type);
    FillOperands(grid, row, c, TypeMask(happening, c.type), happening);
}

void CDispListCore::UpdateConditionLine(int event, int row) { UpdateEventRow(GRID_CONDITION, event, row); }

void CDispListCore::UpdateHappeningLine(int event, int row) { UpdateEventRow(GRID_HAPPENING, event, row); }

// A type outside its table gives 0, meaning no operands, so FillOperands shows "---" in the
// columns after the type.
int CDispListCore::TypeMask(bool happening, int type)
{
    if (happening)
        return type >= 0 && type < HAPPENING_TYPE_COUNT ? g_happeningTypes[type].flags : 0;
    return type >= 0 && type < CONDITION_TYPE_COUNT ? g_conditionTypes[type].flags : 0;
}

// Grid shown by the current page. The conditional-event page holds three grids and picks one by
// m_subGrid, which relies on events, conditions and happenings having consecutive grid numbers.
// Another page or sub-grid gives -1.
int CDispListCore::ActiveGrid() const
{
    if (m_page >= 0 && m_page <= 6)
        return m_page;   // page i shows grid i
    if (m_page == PAGE_COND_EVENT && m_subGrid >= 0 && m_subGrid <= 2)
        return GRID_COND_EVENT + m_subGrid;
    return -1;
}

int CDispListCore::SelectedCondEvent()
{
    CCellGridModel* g = m_grids[GRID_COND_EVENT];
    if (!g)
        return -1;
    int line, column, state;
    g->GetSelectedCell(&line, &column, &state);
    // The row goes through Record, so the result is an index into m_condEvent and not a grid row.
    return Record(GRID_COND_EVENT, line);
}
