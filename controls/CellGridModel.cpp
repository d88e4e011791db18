/*
 * Presents two panes as one grid. A grid column is first turned into a pane and a column within
 * that pane, while line operations run on both panes so that line n means the same row in each.
 * Line data and selection marks are kept in the fixed pane, even when it shows no columns.
 * AttachPanes must run before anything else, and the separator count should be set before columns
 * are defined, because it decides which pane a column lands in. Window work is left to virtual
 * calls, made only when WindowExists is true.
 */
#include "CellGridModel.h"

#include <algorithm>

CCellGridModel::CCellGridModel() = default;
CCellGridModel::~CCellGridModel() = default;

// The panes are borrowed: the destructor does not delete them, so the deriving class must keep
// them alive. Each pane also learns of the other as its partner.
void CCellGridModel::AttachPanes(CCellPaneModel* fixed, CCellPaneModel* scroll)
{
    m_FixedPane = fixed;
    m_ScrollPane = scroll;
    fixed->SetGrid(this);
    scroll->SetGrid(this);
    fixed->SetPartner(scroll);
    scroll->SetPartner(fixed);
}

CCellPaneModel& CCellGridModel::PaneOf(int column)
{
    // A negative column lands in the fixed pane and stays negative, so callers either reject it
    // first or rely on the pane finding no such column.
    return column >= m_Separater ? *m_ScrollPane : *m_FixedPane;
}

int CCellGridModel::PaneColumn(int column) const
{
    // With 2 fixed columns, grid column 5 is column 3 of the scroll pane, and grid column 1 is
    // column 1 of the fixed pane.
    return column >= m_Separater ? column - m_Separater : column;
}

void CCellGridModel::CommitBoth()
{
    // Runs before lines are inserted, deleted or resized and before the selection moves, while
    // both panes' line indexes still mean the same rows.
    m_FixedPane->Commit();
    m_ScrollPane->Commit();
}

int CCellGridModel::FontHeightFor(int fontSize)
{
    return fontSize == 0 ? 13 : fontSize == 1 ? 15 : 16;
}

int CCellGridModel::RowHeightFor(int fontSize)
{
    // Each height is 2 or 3 pixels more than the font height for the same size; sizes other than 0
    // and 1 share the largest.
    return fontSize == 0 ? 15 : fontSize == 1 ? 17 : 19;
}

void CCellGridModel::SetUpPanes()
{
    // The measured glyph height wins when it is larger: size 0 asks for 15, but a font cell of 18
    // gives 18. Both panes get the same height so that their rows line up.
    const int h = std::max(RowHeightFor(m_FontSize), m_TextCellHeight);
    m_FixedPane->SetHeights(h, h);
    m_ScrollPane->SetHeights(h, h);
    if (m_Style & CELLS_LINENUMBER)
        NumberPane().SetLineNumWidth(m_LineNumWidth);
    m_FixedPane->SetPaneStyle(m_Style);
    m_ScrollPane->SetPaneStyle(m_Style);
    m_FixedPane->SetColumnOffset(0);
    m_ScrollPane->SetColumnOffset(m_Separater);
}

int CCellGridModel::CalcFixedPaneWidth() const
{
    if (m_Separater < 1)
        return 0;
    // Each column takes one extra pixel, and there is one more at the start. Columns of 50 and 60
    // with a line-number width of 40 give 1 + 40 + 51 + 61 = 153.
    int w = 1 + m_FixedPane->GetLineNumWidth();
    for (int c = 0; c < m_FixedPane->GetColumnCountInPane(); ++c)
        w += m_FixedPane->Column(c)->m_Width + 1;
    return w;
}

// ---------------------------------------------------------------------------
// Set-up

void CCellGridModel::SetColumn(int column, int typeAndFlags, int width, const char* title, int decimals)
{
    if (column < 0)
        return;
    PaneOf(column).SetColumn(PaneColumn(column), typeAndFlags, width, title, decimals);
}

void CCellGridModel::AddItemList(int column, const char* text)
{
    if (CCellColumn* c = PaneOf(column).Column(PaneColumn(column)))
        c->m_ItemList.push_back(CString(text));
}

void CCellGridModel::SetItemList(int column, int index, const char* text)
{
    CCellColumn* c = PaneOf(column).Column(PaneColumn(column));
    // Only replaces an existing entry; an index past the end does not lengthen the list.
    if (c && index >= 0 && index < static_cast<int>(c->m_ItemList.size()))
        c->m_ItemList[index] = text;
}

void CCellGridModel::GetItemList(int column, int index, CString& out)
{
    const CCellColumn* c = PaneOf(column).Column(PaneColumn(column));
    if (c && index >= 0 && index < static_cast<int>(c->m_ItemList.size()))
        out = c->m_ItemList[index];
    else
        out.Empty();
}

int CCellGridModel::GetItemListCount(int column)
{
    const CCellColumn* c = PaneOf(column).Column(PaneColumn(column));
    return c ? static_cast<int>(c->m_ItemList.size()) : 0;
}

void CCellGridModel::DeleteAllItemList(int column)
{
    if (CCellColumn* c = PaneOf(column).Column(PaneColumn(column)))
        c->m_ItemList.clear();
}

void CCellGridModel::SetLineNumWidth(int width)
{
    // Remembered even without the line-number style, so SetUpPanes can use it if the style is set
    // before the window is created.
    m_LineNumWidth = width;
    if (m_Style & CELLS_LINENUMBER)
        NumberPane().SetLineNumWidth(width);
}

// The member pointer picks which colour to set, letting the five colour setters share one body and
// keeping both panes alike.
void CCellGridModel::AllPanesColor(COLORREF CCellPaneModel::*member, COLORREF color, bool redraw)
{
    m_FixedPane->*member = color;
    m_ScrollPane->*member = color;
    if (redraw && WindowExists())
        RepaintPanes();
}

void CCellGridModel::SetLabelTextColor(COLORREF color, bool redraw)
{
    AllPanesColor(&CCellPaneModel::m_LabelTextColor, color, redraw);
}

void CCellGridModel::SetLabelBackColor(COLORREF color, bool redraw)
{
    AllPanesColor(&CCellPaneModel::m_LabelBackColor, color, redraw);
}

void CCellGridModel::SetTextColor(COLORREF color, bool redraw)
{
    AllPanesColor(&CCellPaneModel::m_TextColor, color, redraw);
}

void CCellGridModel::SetBackColor(COLORREF color, bool redraw)
{
    AllPanesColor(&CCellPaneModel::m_BackColor, color, redraw);
}

void CCellGridModel::SetLineColor(COLORREF color, bool redraw)
{
    AllPanesColor(&CCellPaneModel::m_LineColor, color, redraw);
}

// ---------------------------------------------------------------------------
// Lines and cells

void CCellGridModel::SetLineSize(int count)
{
    CommitBoth();
    m_FixedPane->ResizeLines(count);
    m_ScrollPane->ResizeLines(count);
    if (WindowExists())
        LinesChanged();
}

void CCellGridModel::InsertLine(int line, int /*reserved*/)
{
    if (line < 0)
        return;
    CommitBoth();
    // Read before the first insertion, since GetLineSize changes once either pane has grown. Both
    // panes receive the same number, for example 5 when there were 5 lines.
    const int number = GetLineSize();
    m_FixedPane->InsertLineAt(line, number);
    m_ScrollPane->InsertLineAt(line, number);
    if (WindowExists())
        LinesChanged();
}

void CCellGridModel::DeleteLine(int line)
{
    if (line < 0 || line >= GetLineSize())
        return;
    CommitBoth();
    m_FixedPane->RemoveLine(line);
    m_ScrollPane->RemoveLine(line);
    if (WindowExists())
        LinesChanged();
}

void CCellGridModel::DeleteAllLine()
{
    // The selection is cleared while the lines it refers to still exist.
    if (WindowExists())
        UnselectCell();
    m_FixedPane->RemoveAllLines();
    m_ScrollPane->RemoveAllLines();
    if (WindowExists())
        LinesChanged();
}

int CCellGridModel::GetLineSize()
{
    return std::max(m_FixedPane->GetLineCount(), m_ScrollPane->GetLineCount());
}

void CCellGridModel::SetLineData(int line, int data)
{
    // Kept in the fixed pane alone; SortBy reads its data keys from there too.
    if (CCellLine* l = m_FixedPane->Line(line))
        l->m_Data = static_cast<DWORD>(data);
}

int CCellGridModel::GetLineData(int line)
{
    const CCellLine* l = m_FixedPane->Line(line);
    return l ? static_cast<int>(l->m_Data) : 0;
}

bool CCellGridModel::GetSelectStat(int line)
{
    const CCellLine* l = m_FixedPane->Line(line);
    return l && l->m_Selected;
}

void CCellGridModel::MultiLineSelect(int line, bool select)
{
    if (line < 0 || line >= GetLineSize())
        return;
    m_FixedPane->SetLineMark(line, select);
}

void CCellGridModel::SetLineItem(int line, int column, double value)
{
    // Changes the stored value only; no repaint follows. A line or column without an item is
    // ignored.
    if (CCellItem* item = PaneOf(column).Item(line, PaneColumn(column)))
        item->m_Value = value;
}

void CCellGridModel::SetLineItem(int line, int column, const char* text)
{
    if (CCellItem* item = PaneOf(column).Item(line, PaneColumn(column)))
        item->m_Text = text;
}

void CCellGridModel::GetLineItem(int line, int column, double* out)
{
    // When there is no such item, the output keeps its old value, so callers should initialise it.
    if (const CCellItem* item = PaneOf(column).Item(line, PaneColumn(column)))
        *out = item->m_Value;
}

void CCellGridModel::GetLineItem(int line, int column, int* out)
{
    if (const CCellItem* item = PaneOf(column).Item(line, PaneColumn(column)))
        *out = CellTruncToInt(item->m_Value);
}

void CCellGridModel::GetLineItem(int line, int column, CString& out)
{
    if (const CCellItem* item = PaneOf(column).Item(line, PaneColumn(column)))
        out = item->m_Text;
}

void CCellGridModel::GetCellText(int line, int column, char* buffer, int size)
{
    if (!buffer || size <= 0)
        return;
    // Ends the string before any early return, so a negative column yields empty text.
    buffer[0] = '\0';
    if (column < 0)
        return;
    PaneOf(column).GetCellText(PaneColumn(column), line, buffer, size);
}

void CCellGridModel::GetCheck(int line, int column, bool* out)
{
    if (const CCellItem* item = PaneOf(column).Item(line, PaneColumn(column)))
        *out = item->m_Check;
}

int CCellGridModel::GetColumnType(int column)
{
    if (column < 0)
        return 0;
    const CCellColumn* c = PaneOf(column).Column(PaneColumn(column));
    if (!c)
        return 0;
    // Packs the type and flags back into the form SetColumn takes: a read-only, right-aligned
    // column of type 3 gives 0x3003.
    return c->m_Type | (c->m_ReadOnly ? 0x1000 : 0) | (c->m_RightAlign ? 0x2000 : 0);
}

int CCellGridModel::GetColumnCount()
{
    return m_Separater + m_ScrollPane->GetColumnCountInPane();
}

int CCellGridModel::GetLineNumber(int line)
{
    const CCellLine* l = NumberPane().Line(line);
    return l ? l->m_LineNumber : -1;
}

bool CCellGridModel::CheckLineNumberOrder()
{
    CCellPaneModel& pane = NumberPane();
    for (int i = 0; i < pane.GetLineCount(); ++i) {
        // True while each line still carries its own index as its number, which also holds for an
        // empty grid.
        if (pane.Line(i)->m_LineNumber != i)
            return false;
    }
    return true;
}

void CCellGridModel::ResetLineNumber()
{
    // Both panes are renumbered because each line has a counterpart in the other pane with a
    // number of its own.
    for (CCellPaneModel* pane : {m_FixedPane, m_ScrollPane}) {
        for (int i = 0; i < pane->GetLineCount(); ++i)
            pane->Line(i)->m_LineNumber = i;
    }
}

// ---------------------------------------------------------------------------
// Selection and editing

void CCellGridModel::SelectCell(int line, int column)
{
    CommitBoth();
    // The pane without the chosen cell is given column -1 first, so the two panes do not both hold
    // a selected cell. With 2 fixed columns, selecting column 5 passes -1 to the fixed pane and 3
    // to the scroll pane. A negative column goes to both unchanged.
    if (column >= m_Separater) {
        m_FixedPane->SelectCell(line, -1, true, true);
        m_ScrollPane->SelectCell(line, column - m_Separater, true, true);
    } else if (column >= 0) {
        m_ScrollPane->SelectCell(line, -1, true, true);
        m_FixedPane->SelectCell(line, column, true, true);
    } else {
        m_FixedPane->SelectCell(line, column, true, true);
        m_ScrollPane->SelectCell(line, column, true, true);
    }
}

void CCellGridModel::UnselectCell()
{
    CommitBoth();
    for (CCellPaneModel* pane : {m_FixedPane, m_ScrollPane}) {
        pane->SetSelectionRaw(-1, -1);
        pane->ClearMultiSelection(-1);
    }
}

bool CCellGridModel::GetSelectedCell(int* line, int* column, int* state)
{
    CCellPaneModel& f = *m_FixedPane;
    CCellPaneModel& s = *m_ScrollPane;
    // The fixed pane is asked first, and only if it has columns. State is 1 while editing and 0
    // otherwise. When no cell is selected the result is false and state is -1, but line and column
    // are still filled in from the scroll pane, so a line may come back with column -1.
    if (m_Separater >= 1 && f.GetSelLine() != -1 && f.GetSelColumn() != -1) {
        *line = f.GetSelLine();
        *column = f.GetSelColumn();
        *state = f.IsEditing() ? 1 : 0;
        return true;
    }
    *line = s.GetSelLine();
    if (s.GetSelLine() != -1 && s.GetSelColumn() != -1) {
        *column = s.GetSelColumn() + m_Separater;
        *state = s.IsEditing() ? 1 : 0;
        return true;
    }
    *column = s.GetSelColumn();
    *state = -1;
    return false;
}

void CCellGridModel::StoreEditValue()
{
    if (WindowExists())
        CommitBoth();
}

int CCellGridModel::GetMultiSelectedCellColumn()
{
    if (m_Separater >= 1) {
        const int c = m_FixedPane->GetMultiSelectedColumn();
        if (c != -1)
            return c;
    }
    const int c = m_ScrollPane->GetMultiSelectedColumn();
    // The -1 for no column must not be shifted, or it would look like a real column.
    return c == -1 ? -1 : c + m_Separater;
}

bool CCellGridModel::GetMultiSelectedCellStat(int line, int column)
{
    if (column < 0)
        return false;
    const CCellItem* item = PaneOf(column).Item(line, PaneColumn(column));
    return item && item->m_MultiSelected;
}

void CCellGridModel::SetMultiSelectedCellItem(int column, int value)
{
    // Cell values are stored as double, so the integer form goes through that overload.
    SetMultiSelectedCellItem(column, static_cast<double>(value));
}

void CCellGridModel::SetMultiSelectedCellItem(int column, double value)
{
    if (column < 0)
        return;
    CCellPaneModel& pane = PaneOf(column);
    for (int l = 0; l < pane.GetLineCount(); ++l) {
        CCellItem* item = pane.Item(l, PaneColumn(column));
        if (item && item->m_MultiSelected)
            item->m_Value = value;
    }
}

void CCellGridModel::SetMultiSelectedCellItem(int column, const char* text)
{
    if (column < 0)
        return;
    CCellPaneModel& pane = PaneOf(column);
    for (int l = 0; l < pane.GetLineCount(); ++l) {
        CCellItem* item = pane.Item(l, PaneColumn(column));
        if (item && item->m_MultiSelected)
            item->m_Text = text;
    }
}

// ---------------------------------------------------------------------------
// Sorting

template <class Compare>
void CCellGridModel::SortBy(bool byData, bool dropExtraSelection, Compare compare)
{
    // A selection sort that swaps whole lines and keeps track of where the selected one goes. With
    // keys 3, 1, 2 and an ascending comparison, the first pass gives 1, 3, 2 and the second 1, 2,
    // 3; a selection on the first line moves to index 1, then to 2. Lines with equal keys may
    // change their relative order.
    int line, column, state;
    GetSelectedCell(&line, &column, &state);
    const int n = GetLineSize();
    // A selection at or past the line count has no line to follow, so it is dropped on request.
    if (dropExtraSelection && line >= n) {
        SelectCell(-1, -1);
        line = column = -1;
    }
    // Looked up afresh for each comparison, because swaps move the keys along with their lines.
    auto key = [&](int i) {
        const CCellLine* l = m_FixedPane->Line(i);
        return l ? (byData ? static_cast<int>(l->m_Data) : l->m_LineNumber) : 0;
    };
    for (int i = 0; i < n - 1; ++i) {
        int best = i;
        for (int j = i + 1; j < n; ++j) {
            if (compare(key(best), key(j)) > 0)
                best = j;
        }
        if (best != i) {
            // Both panes swap the same pair, otherwise the fixed and scrolling halves of a row
            // would come apart.
            m_FixedPane->SwapLines(i, best);
            m_ScrollPane->SwapLines(i, best);
            if (line == i)
                line = best;
            else if (line == best)
                line = i;
        }
    }
    if (line >= 0) {
        for (CCellPaneModel* pane : {m_FixedPane, m_ScrollPane}) {
            // SelectCell commits before it selects, so the panes must already point at the line's
            // new place.
            if (pane->GetSelLine() >= 0)
                pane->SetSelLineRaw(line);
        }
        SelectCell(line, column);
    }
    if (WindowExists())
        LinesChanged();
}

void CCellGridModel::SortItems(CELL_COMPARE_FUNC compare, int param)
{
    // Compares the values given to SetLineData, and alone among the four sorts drops a selection
    // past the last line.
    SortBy(true, true, [&](int a, int b) { return compare(a, b, param); });
}

void CCellGridModel::SortItemsEx(CELL_COMPARE_FUNC_EX compare, int param, void* pointer)
{
    SortBy(true, false, [&](int a, int b) { return compare(a, b, param, pointer); });
}

void CCellGridModel::SortLines(CELL_COMPARE_FUNC compare, int param)
{
    // Compares line numbers instead of line data, so an ascending comparison brings back the
    // numbered order after other sorts.
    SortBy(false, false, [&](int a, int b) { return compare(a, b, param); });
}

void CCellGridModel::SortLinesEx(CELL_COMPARE_FUNC_EX compare, int param, void* pointer)
{
    SortBy(false, false, [&](int a, int b) { return compare(a, b, param, pointer); });
}
