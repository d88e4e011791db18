// The table view's logic that opens no window: the grids' columns, filling
// rows from the document's records, storing typed rows back with their checks,
// sort comparisons, text search, the one-cell clipboard block, the condition
// event header values and row moves. The table view (Windows) owns one and
// hands it its CCellCtrl grids; tests hand it plain grid models.
//
// Every grid row carries the index of the record it shows as its line
// number, which stays with the row when the grid is sorted: every operation
// finds a row's record through it.
#pragma once

#include "Afx.h"
#include "CellGridModel.h"
#include "ScenwrightDoc.h"
#include "ScenwrightText.h"

#include <string>
#include <vector>

namespace Scenwright {

constexpr int GRID_MAIN_MAP_AREA = 10;
constexpr int GRID_COUNT = 11;
constexpr int PAGE_SETTINGS = 8;
constexpr int PAGE_COUNT = 9;

// The control id of each grid (GRID_* order).
extern const int g_gridIds[GRID_COUNT];
// The castle type's offset field of each of its grid columns 14 to 33.
extern const int kShiroTypeOffsetOfColumn[20];

// The program-wide history of search texts (oldest first, at most 50).
class CSearchHistory {
public:
    static constexpr int MAX_ENTRIES = 50;
    // A text equal to the newest entry is not added again.
    void Add(const char* text);
    const std::vector<CString>& Entries() const { return m_entries; }
    void Clear() { m_entries.clear(); }

private:
    std::vector<CString> m_entries;
};
CSearchHistory& SearchHistory();

// The "SCENWRIGHT" clipboard block of one cell (little-endian).
constexpr int CLIP_BLOCK_SIZE = 11032;
constexpr int CLIP_TEXT_OFFSET = 24;
constexpr int CLIP_TEXT_SIZE = 10002;
constexpr int CLIP_ITEM_OFFSET = 10026;
constexpr int CLIP_ITEM_SIZE = 1000;
struct ClipCell {
    int page = 0;
    int subGrid = -1;
    int column = 0;
    int value = 0;
    double number = 0.0;
    CString text;
    CString itemText;
};
std::vector<BYTE> PackClipCell(const ClipCell& cell);
// Whether column 0 of the grid is its records' ID, which must stay unique and
// non-empty (it takes no pasted block).
bool HasIdColumn(int grid);
// False for a block of the wrong size; the terminators are forced before
// the texts are read.
bool UnpackClipCell(const BYTE* data, size_t size, ClipCell& cell);

// The values of a condition event's two header forms.
struct CondHeader {
    int periodKind = 0;     // 0 any time, 1 from, 2 until, 3 between, 4 subroutine
    int combination = 0;    // 0 all conditions, 1 any
    int startYear = 0, endYear = 0, startMonth = 0, endMonth = 0;
    int loopType = 0;
    CString loopVariable;
    int repeat = 0;         // 0 once, 1 repeatable
};
CondHeader LoadCondHeader(const COND_EVENT_DATA& event);
// Writes the condition form's values; true when the record changed.
bool StoreCondHeader(COND_EVENT_DATA& event, const CondHeader& header);
// Writes the happening form's value; true when the record changed.
bool StoreHappeningHeader(COND_EVENT_DATA& event, int repeat);

}  // namespace Scenwright

class CDispListCore {
public:
    explicit CDispListCore(CScenwrightDoc& doc) : m_doc(doc) {}
    virtual ~CDispListCore() = default;

    CScenwrightDoc& Doc() { return m_doc; }
    void SetGrid(int grid, CCellGridModel* model) { m_grids[grid] = model; }
    CCellGridModel* Grid(int grid) const { return grid >= 0 && grid < Scenwright::GRID_COUNT ? m_grids[grid] : nullptr; }
    // The grid index of a control id, -1 for none.
    static int GridOfId(int id);

    // --- Set-up ---------------------------------------------------------------
    // Columns, styles, fixed columns and item lists of every grid.
    void ConfigureGrids();
    // Rebuilds the picture item lists of the castle-type grid from the map.
    void SetShiroTypeImageLists();
    // One row per record (line data 0) in every grid but the event sub-grids.
    void InsertInitialRows();
    void FillAll();

    // --- Fills (row positions; the record is the row's line number) -----------
    void UpdateMainMapAreaLine();
    void UpdateKuniAreaList();
    void UpdateKuniAreaLine(int row);
    void UpdateDaimyouLine(int row);
    void UpdateDaimyouList();
    void UpdateShiroTypeLine(int row);
    void UpdateShiroTypeList();
    void UpdateShiroLine(int row);
    void UpdateShiroList();
    void UpdateBushouLine(int row);
    void UpdateBushouList();
    void UpdateDoumeiLine(int row);
    void UpdateDoumeiList();
    void UpdateEventLine(int row);
    void UpdateEventList();
    void UpdateConditionalEventLine(int row);
    void UpdateConditionalEventList();
    void FillConditionGrid(int event);
    void UpdateConditionLine(int event, int row);
    void FillHappeningGrid(int event);
    void UpdateHappeningLine(int event, int row);

    // --- Stores ----------------------------------------------------------------
    // End of an edit of a cell: ID checks, the store and the refreshes that
    // follow a rename. oldText/oldNumber are the cell's previous contents.
    void OnEditEnd(int grid, int column, int row, double oldNumber, const char* oldText);
    void StoreKuniAreaLine(int row);
    void StoreDaimyouLine(int row);
    void StoreShiroTypeLine(int row);
    // False when the castle's new province is full (the cell went back).
    bool StoreShiroLine(int row, int editedColumn = -1, double oldNumber = 0, const char* oldText = "");
    void StoreBushouLine(int row);
    void StoreDoumeiLine(int row);
    void StoreEventLine(int row);
    void StoreConditionalEventLine(int row);
    void StoreConditionLine(int row);
    void StoreHappeningLine(int row);
    void StoreLine(int grid, int row);

    // --- Sorting ------------------------------------------------------------------
    // Header click on column (0x7FFF the line-number header); false for a
    // column that does not sort.
    bool SortByColumn(int grid, int column);
    // The comparison of two records of a grid by key (0 line number); a
    // result above 0 puts b before a.
    int Compare(int grid, int key, int a, int b) const;

    // --- Search -----------------------------------------------------------------
    // Direction 0 from the top, 1 down, 2 up; false when nothing was found.
    bool Search(const char* text, int direction, bool descriptions);

    // --- Clipboard ---------------------------------------------------------------
    // The selected cell of the active grid as a block; false when it cannot be
    // copied.
    bool CopyCell(Scenwright::ClipCell& cell);
    bool CanPaste(const Scenwright::ClipCell& cell);
    // Writes the cell into every selected cell of its column and stores each
    // row; false when the block does not fit.
    bool Paste(const Scenwright::ClipCell& cell);

    // --- Conditional events ------------------------------------------------------
    int LoadedEvent() const { return m_loadedEvent; }
    void SetLoadedEvent(int event) { m_loadedEvent = event; }
    // The selected row of the condition event grid as a record, -1 for none.
    int SelectedCondEvent();

    // --- Moves ---------------------------------------------------------------------
    // Exchanges record i of the active grid with its neighbour (-1 up, +1
    // down) and renumbers every reference; false when the move does not apply.
    bool MoveRow(int direction);
    bool CanMoveRow(int direction);
    void SwapDaimyou(int a, int b);
    void SwapShiroType(int a, int b);
    void SwapShiro(int a, int b);
    void SwapBushou(int a, int b);
    void SwapEvent(int a, int b);

    // --- View state --------------------------------------------------------------
    int m_page = 0;
    int m_subGrid = -1;       // page 7: 0 events, 1 conditions, 2 happenings
    // The grid of the page (page 7: the active sub-grid), -1 for none.
    int ActiveGrid() const;
    // The record count of the table a grid shows.
    int TableCount(int grid);
    // The description string a record's index names; an index outside the
    // table gets a new empty string.
    CString& Description(std::vector<CString>& table, int& index);
    // Stores a description cell, refusing what the file cannot carry.
    void StoreDescription(int grid, int row, int column, CString& stored);

protected:
    // Window hooks: redraw a grid, the condition event header forms.
    virtual void RedrawGrid(int grid) {}
    virtual void ReadCondHeader(Scenwright::CondHeader& header) {}
    virtual void WriteCondHeader(const Scenwright::CondHeader& header) {}
    virtual void ClearClipboard() {}

    void Message(const char* text);
    int Record(int grid, int row);
    // A clamped int of a cell; shows the message and puts the value back
    // (also a fraction, cut, without a message).
    int CellInt(int grid, int row, int column, int low, int high, const char* message);
    // The same with the message "<name>は<low>～<high>で設定してください".
    int CellIntIn(int grid, int row, int column, int low, int high, const char* name);
    // The header title of a grid's column ("" outside the grid).
    static const char* ColumnTitle(int grid, int column);
    int CellInt(int grid, int row, int column);
    CString CellText(int grid, int row, int column);
    void SetText(int grid, int row, int column, const char* text);
    void SetNumber(int grid, int row, int column, double value);
    void SetBoth(int grid, int row, int column, const char* text, double value);
    // A name cut to its limit with the message, put back into the cell.
    CString CellName(int grid, int row, int column, int limit, const char* message);
    // The ID check of column 0; false when the ID was refused.
    bool CheckId(int grid, int row, const char* oldText);
    const char* DaimyouName(int index) const;
    const char* ShiroName(int index) const;
    const char* BushouName(int index) const;
    const char* KuniName(int index) const;
    void FillOperands(int grid, int row, const Scenwright::CONDITION_DATA& c, int mask, bool happening);
    void UpdateEventRow(int grid, int event, int row);
    void StoreEventRow(int grid, int row);
    static int TypeMask(bool happening, int type);

    CScenwrightDoc& m_doc;
    CCellGridModel* m_grids[Scenwright::GRID_COUNT] = {};
    int m_loadedEvent = -1;
};
