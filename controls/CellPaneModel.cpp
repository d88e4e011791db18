/*
 * Runs one pane of a cell grid: it keeps the columns and lines, maps points to cells, moves the
 * selection and turns mouse and key input into edits and notifications. An input handler typically
 * finishes the open editor with EndEdit, changes the selection through SelectCell and then calls
 * NotifyEditEnd, so the parent hears of a changed cell once the selection has settled. Scrolling,
 * repainting and the editor controls are reached through virtual hooks. An optional partner pane
 * follows the selected line, the line marks and the vertical scroll position, and SelectCell
 * clears its selected column.
 */
#include "CellPaneModel.h"

#include "CellGridModel.h"
#include "Cp932.h"
#include "ZoMisc.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {

constexpr UINT kVkShift = 0x10;
constexpr UINT kVkControl = 0x11;
constexpr UINT kVkReturn = 0x0D;
constexpr UINT kVkEscape = 0x1B;
constexpr UINT kVkLeft = 0x25;
constexpr UINT kVkUp = 0x26;
constexpr UINT kVkRight = 0x27;
constexpr UINT kVkDown = 0x28;
constexpr UINT kVkProcessKey = 0xE5;  // the input method is composing

// Copies at most maxBytes of text without splitting a double-byte character.
void CopyCut(const char* text, size_t len, char* buffer, int size)
{
    if (size <= 0)
        return;
    // One byte of size is held back for the terminator written below.
    const size_t n = Cp932CutLength(text, len, static_cast<size_t>(size - 1));
    std::memcpy(buffer, text, n);
    buffer[n] = '\0';
}

// Typed text gets the same 199-byte limit as GetCellText applies to shown text. EndEdit relies on
// this when it compares the box with m_EditFillText: an untouched long text is cut the same way on
// both sides and compares equal.
CString CutToCellText(const CString& text)
{
    const size_t n = Cp932CutLength(text, static_cast<size_t>(text.GetLength()), kCellTextMax);
    return CString(static_cast<const char*>(text), static_cast<int>(n));
}

}  // namespace

// Converting an out-of-range double or a NaN to int is undefined in C++, so those cases are
// settled before the cast. 1e12 gives 2147483647 and -2.7 gives -2.
int CellTruncToInt(double v)
{
    if (std::isnan(v))
        return 0;
    if (v >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (v <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

CCellPaneModel::CCellPaneModel() = default;
CCellPaneModel::~CCellPaneModel() = default;

// ---------------------------------------------------------------------------
// Columns, lines, cells

void CCellPaneModel::SetColumn(int column, int typeAndFlags, int width, const char* title, int decimals)
{
    if (column < 0)
        return;
    CCellColumn col;
    // The low 12 bits are the type and the two bits above them are flags: 0x3002 is type 2,
    // read-only and right-aligned.
    col.m_Type = typeAndFlags & 0xFFF;
    col.m_ReadOnly = (typeAndFlags & 0x1000) != 0;
    col.m_RightAlign = (typeAndFlags & 0x2000) != 0;
    col.m_Width = width;
    col.m_Title = title;
    col.m_Decimals = static_cast<BYTE>(decimals);
    // An index past the end appends exactly one column, whatever its value: asking for column 7 in
    // a pane of 3 creates column 3.
    if (column >= GetColumnCountInPane()) {
        m_Columns.push_back(col);
        // Existing lines grow with the columns, because Item treats a cell beyond the line's own
        // m_Items as missing.
        for (CCellLine& line : m_Lines)
            line.m_Items.resize(m_Columns.size());
    } else {
        // The whole entry is replaced, so an item list set on the old column is lost and has to be
        // filled again. The cells keep their values.
        m_Columns[column] = col;
    }
}

CCellColumn* CCellPaneModel::Column(int column)
{
    return ColumnExists(column) ? &m_Columns[column] : nullptr;
}

const CCellColumn* CCellPaneModel::Column(int column) const
{
    return ColumnExists(column) ? &m_Columns[column] : nullptr;
}

CCellLine* CCellPaneModel::Line(int line)
{
    return LineExists(line) ? &m_Lines[line] : nullptr;
}

const CCellLine* CCellPaneModel::Line(int line) const
{
    return LineExists(line) ? &m_Lines[line] : nullptr;
}

// Takes the line first, while GetCellText and GetCellRect take the column first. Both are int, so
// the compiler does not notice swapped arguments. The pointer is good only until lines or columns
// are added or removed.
CCellItem* CCellPaneModel::Item(int line, int column)
{
    CCellLine* l = Line(line);
    if (!l || column < 0 || column >= static_cast<int>(l->m_Items.size()))
        return nullptr;
    return &l->m_Items[column];
}

const CCellItem* CCellPaneModel::Item(int line, int column) const
{
    return const_cast<CCellPaneModel*>(this)->Item(line, column);
}

// Shrinking drops lines from the end; growing adds empty ones numbered by their position. The
// selection is left as it is.
void CCellPaneModel::ResizeLines(int count)
{
    if (count < 0)
        count = 0;
    const int old = GetLineCount();
    m_Lines.resize(count);
    for (int i = old; i < count; ++i) {
        m_Lines[i].m_Items.assign(m_Columns.size(), CCellItem());
        m_Lines[i].m_LineNumber = i;
    }
}

// A position outside the list is clamped, so a large value appends. The other lines keep their
// numbers and m_SelLine keeps its index, even when the new line goes in above it.
void CCellPaneModel::InsertLineAt(int line, int number)
{
    if (line < 0)
        line = 0;
    if (line > GetLineCount())
        line = GetLineCount();
    CCellLine l;
    l.m_Items.assign(m_Columns.size(), CCellItem());
    l.m_LineNumber = number;
    m_Lines.insert(m_Lines.begin() + line, l);
}

void CCellPaneModel::RemoveLine(int line)
{
    if (!LineExists(line))
        return;
    const int number = m_Lines[line].m_LineNumber;
    m_Lines.erase(m_Lines.begin() + line);
    // Numbers are compared by value, not position, because SwapLines can put them out of order.
    // Removing number 0 from lines numbered 2, 0, 1 leaves 1, 0.
    for (CCellLine& l : m_Lines) {
        if (l.m_LineNumber > number)
            --l.m_LineNumber;
    }
    if (m_SelLine > line)
        --m_SelLine;
    if (m_SelLine >= GetLineCount())
        --m_SelLine;
}

void CCellPaneModel::RemoveAllLines()
{
    m_Lines.clear();
    m_SelLine = -1;
}

// m_SelLine stays at its index, so after a swap that involves the selected line the selection
// rests on the other line's content. Missing lines and equal indexes are ignored.
void CCellPaneModel::SwapLines(int a, int b)
{
    if (LineExists(a) && LineExists(b) && a != b)
        std::swap(m_Lines[a], m_Lines[b]);
}

void CCellPaneModel::GetCellText(int column, int line, char* buffer, int size) const
{
    if (!buffer || size <= 0)
        return;
    buffer[0] = '\0';
    const CCellColumn* col = Column(column);
    const CCellItem* item = Item(line, column);
    if (!col || !item)
        return;
    char text[64];
    switch (col->m_Type) {
    case 0:
    case 5:
        std::snprintf(text, sizeof text, "%d", CellTruncToInt(item->m_Value));
        CopyCut(text, std::strlen(text), buffer, size);
        break;
    case 1: {
        char format[16];
        // Builds the format from the column's decimals; 2 gives "%.2f".
        std::snprintf(format, sizeof format, "%%.%df", static_cast<int>(col->m_Decimals));
        char number[512];
        std::snprintf(number, sizeof number, format, item->m_Value);
        CopyCut(number, std::strlen(number), buffer, size);
        break;
    }
    case 2:
    case 4:
    case 6:
        CopyCut(item->m_Text, static_cast<size_t>(item->m_Text.GetLength()), buffer, size);
        break;
    case 3: {
        const int i = CellTruncToInt(item->m_Value);
        // An index outside the list shows as empty text. This covers -1, which EndEdit stores when
        // the drop list had no choice.
        if (i >= 0 && i < static_cast<int>(col->m_ItemList.size())) {
            const CString& s = col->m_ItemList[i];
            CopyCut(s, static_cast<size_t>(s.GetLength()), buffer, size);
        }
        break;
    }
    default:
        break;
    }
}

CString CCellPaneModel::GetCellText(int column, int line) const
{
    char buffer[kCellTextMax + 1];
    GetCellText(column, line, buffer, sizeof buffer);
    return CString(buffer);
}

// ---------------------------------------------------------------------------
// Geometry

CRect CCellPaneModel::GetCellRect(int column, int line) const
{
    if (column < 0)
        column = 0;
    if (line < 0)
        line = 0;
    // Each column is followed by a one-pixel separator. Without line numbers and with columns 50
    // wide, column 1 starts at 0 + 1 + 50 + 1 = 52.
    int left = m_LineNumWidth + 1;
    for (int c = 0; c < column && c < GetColumnCountInPane(); ++c)
        left += m_Columns[c].m_Width + 1;
    const int width = column < GetColumnCountInPane() ? m_Columns[column].m_Width : 0;
    const int top = m_HeaderHeight + (m_RowHeight + 1) * line + 1;
    return CRect(left, top, left + width, top + m_RowHeight);
}

CSize CCellPaneModel::CalcTotalSize() const
{
    // The extra line has no entry in m_Lines but takes up room, so it counts here for the scroll
    // range.
    int n = GetLineCount();
    if (m_Style & CELLS_EXTRALINE)
        ++n;
    const int height = m_HeaderHeight + (m_RowHeight + 1) * n + 1;
    int width = m_LineNumWidth != 0 ? m_LineNumWidth + 2 : 1;
    for (const CCellColumn& c : m_Columns)
        width += c.m_Width + 1;
    return CSize(width, height);
}

// SetColumn, ResizeLines, InsertLineAt and RemoveLine do not call this, so whoever uses them has
// to do it for the scroll range to match the content.
void CCellPaneModel::RecalcScrollSizes()
{
    ApplyScrollSizes(CalcTotalSize(), CSize(80, (m_RowHeight + 1) * 5), CSize(1, m_RowHeight + 1));
}

int CCellPaneModel::HitTestColumnBorder(int x, int y) const
{
    if (y >= m_HeaderHeight)
        return -1;
    int e = 1 - GetScrollPixels().x + m_LineNumWidth;
    for (int c = 0; c < GetColumnCountInPane(); ++c) {
        const int border = e + m_Columns[c].m_Width;
        // The border can be grabbed two pixels to either side: an unscrolled first column 50 wide
        // without line numbers has its border at 51 and answers from 49 to 53. Where narrow
        // columns overlap, the left one wins.
        if (x >= border - 2 && x <= border + 2)
            return c;
        e += m_Columns[c].m_Width + 1;
    }
    return -1;
}

int CCellPaneModel::HitTestTitle(int x, int y) const
{
    if (y >= m_HeaderHeight)
        return -1;
    const int sx = GetScrollPixels().x;
    if (1 - sx <= x && x < 1 - sx + m_LineNumWidth)
        return 32767;
    int e = 1 - sx + m_LineNumWidth;
    for (int c = 0; c < GetColumnCountInPane(); ++c) {
        if (e <= x && x < e + m_Columns[c].m_Width)
            return c;
        e += m_Columns[c].m_Width + 1;
    }
    return -1;
}

// Unlike HitTestCell, gives a line for any y, which may be negative or past the last line. Drag
// selection needs this to keep following the mouse outside the lines.
void CCellPaneModel::HitTestCellAnyLine(int x, int y, int* column, int* line) const
{
    const CPoint s = GetScrollPixels();
    const int cx = x + s.x;
    *column = -1;
    int l = m_LineNumWidth;
    for (int c = 0; c < GetColumnCountInPane(); ++c) {
        if (l <= cx && cx <= l + m_Columns[c].m_Width) {
            *column = c;
            break;
        }
        l += m_Columns[c].m_Width + 1;
    }
    const int dividend = y + s.y - (m_HeaderHeight + 1);
    int q = dividend / (m_RowHeight + 1);
    if (dividend < 0)
        --q;
    *line = q;
}

void CCellPaneModel::HitTestCell(int x, int y, int* column, int* line) const
{
    *column = -1;
    *line = -1;
    if (y < m_HeaderHeight + 1)
        return;
    int c, l;
    HitTestCellAnyLine(x, y, &c, &l);
    // The extra line is a valid hit with the line number GetLineCount(), although Line and Item
    // return null for it.
    const int limit = GetLineCount() + ((m_Style & CELLS_EXTRALINE) ? 1 : 0);
    // The column is dropped together with the line, so a point below the lines gives -1 for both.
    // A valid line can still come with column -1, to the right of the last column.
    if (l < 0 || l >= limit)
        return;
    *column = c;
    *line = l;
}

// Scrolls just far enough to show the selected cell, each direction on its own and only if that
// part of the selection is set. Positions are computed in pixels, but the vertical one is handed
// over in whole lines.
void CCellPaneModel::EnsureVisible()
{
    if (m_SelLine == -1 && m_SelColumn == -1)
        return;
    CRect r = GetCellRect(m_SelColumn, m_SelLine);
    r.InflateRect(1, 1);
    const CPoint s = GetScrollPixels();
    const CSize client = GetClientSize();
    const int W = client.cx, H = client.cy;
    const int rowStep = m_RowHeight + 1;
    int sx = s.x;
    int sy = s.y;
    if (m_SelColumn != -1) {
        if (sx + m_LineNumWidth < r.left) {
            if (sx + W < r.right)
                sx = r.right - W;
        } else {
            sx = r.left - m_LineNumWidth;
        }
        if (sx != s.x)
            ScrollToPosition(CPoint(sx, s.y / rowStep), CRect(m_LineNumWidth, 0, W, H));
    }
    if (m_SelLine != -1) {
        if (sy + m_HeaderHeight < r.top) {
            // Adding rowStep - 1 rounds up to a whole line. With a step of 21, a bottom at 500 and
            // a height of 400, 120 / 21 scrolls 5 lines; a plain 100 / 21 would give 4 and leave
            // the cell cut off.
            if (sy + H < r.bottom)
                sy = r.bottom - H + rowStep - 1;
        } else {
            sy = r.top - m_HeaderHeight;
        }
        if (sy / rowStep != s.y / rowStep) {
            const CPoint now = GetScrollPixels();
            ScrollToPosition(CPoint(now.x, sy / rowStep), CRect(0, m_HeaderHeight, W, H));
            // The partner takes over the line position this pane has after its own scroll, read
            // again for that purpose, and keeps its own horizontal position. This keeps the rows
            // of both panes level.
            if (m_Partner) {
                const CSize pc = m_Partner->GetClientSize();
                const CPoint ps = m_Partner->GetScrollPixels();
                m_Partner->ScrollToPosition(CPoint(ps.x, GetScrollPixels().y / rowStep),
                                            CRect(0, m_Partner->m_HeaderHeight, pc.cx, pc.cy));
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Notifications

void CCellPaneModel::Notify(int code, int column, int line)
{
    CCellNotifyInfo info;
    info.code = code;
    info.column = column;
    info.line = line;
    SendNotify(info);
}

void CCellPaneModel::NotifyPoint(int code, int column, int line, int x, int y)
{
    const CPoint g = PaneToGrid(CPoint(x, y));
    CCellNotifyInfo info;
    info.code = code;
    info.column = column;
    info.line = line;
    info.x = g.x;
    info.y = g.y;
    SendNotify(info);
}

// ---------------------------------------------------------------------------
// Selection and editing

bool CCellPaneModel::EditableLine(int line) const
{
    return LineExists(line) || (line == GetLineCount() && (m_Style & CELLS_EDITEXTRA));
}

int CCellPaneModel::LastLineForMoves() const
{
    return (m_Style & CELLS_EXTRALINE) ? GetLineCount() : GetLineCount() - 1;
}

// Clears the cell marks outside keepColumn; -1 matches no column and so clears them all.
void CCellPaneModel::ClearMultiSelection(int keepColumn)
{
    for (CCellLine& l : m_Lines) {
        for (int c = 0; c < static_cast<int>(l.m_Items.size()); ++c) {
            if (c != keepColumn)
                l.m_Items[c].m_MultiSelected = false;
        }
    }
}

int CCellPaneModel::GetMultiSelectedColumn() const
{
    for (const CCellLine& l : m_Lines) {
        for (int c = 0; c < static_cast<int>(l.m_Items.size()); ++c) {
            if (l.m_Items[c].m_MultiSelected)
                return c;
        }
    }
    return -1;
}

void CCellPaneModel::SetLineMark(int line, bool on)
{
    if (CCellLine* l = Line(line))
        l->m_Selected = on;
    if (m_Partner) {
        if (CCellLine* l = m_Partner->Line(line))
            l->m_Selected = on;
    }
}

// The new state comes from this pane's mark alone and is written to both, so the two panes end up
// equal even if they differed before.
void CCellPaneModel::ToggleLineMark(int line)
{
    if (const CCellLine* l = Line(line))
        SetLineMark(line, !l->m_Selected);
}

// Moves the selection of this pane and brings the partner into step. line and column may be -1 for
// none. Without columns nothing happens, and with CELLS_NEEDLINE a negative line leaves the
// selection where it was.
void CCellPaneModel::SelectCell(int line, int column, bool scrollIntoView, bool clearMarks)
{
    if (m_Columns.empty())
        return;
    if (m_Style & CELLS_MULTICELL) {
        // With clearMarks off, marks in the target column survive, which lets Ctrl and Shift
        // clicks add to them.
        ClearMultiSelection(clearMarks ? -1 : column);
        if (m_Partner)
            m_Partner->ClearMultiSelection(-1);
    }
    if ((m_Style & CELLS_NEEDLINE) && line < 0)
        return;
    if (line != m_SelLine || column != m_SelColumn) {
        // The parent still sees the previous selection while it handles this.
        Notify(CELLN_SELCHANGE, GridColumn(column), line);
        m_SelLine = line;
        m_SelColumn = column;
    }
    if (CCellItem* item = Item(m_SelLine, m_SelColumn))
        item->m_MultiSelected = true;
    if (scrollIntoView)
        EnsureVisible();
    if (m_Partner) {
        // The partner's editor must be committed while its selection still stands: EndEdit writes
        // to the selected cell and returns at once when the column is -1, so after the reset below
        // the typed text would be lost.
        if (m_Partner->m_SelLine != -1 && m_Partner->m_SelColumn != -1 && m_Partner->IsEditing())
            m_Partner->Commit();
        m_Partner->m_SelColumn = -1;
        m_Partner->m_SelLine = line;
        m_Partner->RepaintNow();
    }
    FocusEditBox();
    RepaintNow();
}

// Selects the cell and opens the editor its column type calls for: a drop list for type 3, a hint
// list for type 4, the edit box otherwise. A read-only pane or column returns before the selection
// changes. Here the column comes before the line, the reverse of SelectCell.
void CCellPaneModel::BeginEdit(int column, int line, bool fillText)
{
    if (m_Style & CELLS_READONLY)
        return;
    const CCellColumn* col = Column(column);
    if (col && col->m_ReadOnly)
        return;
    SelectCell(line, column, true, true);
    // SelectCell notifies the parent, whose handler may alter the columns, so the pointer is
    // fetched again.
    col = Column(column);
    if (!col)
        return;
    const CPoint s = GetScrollPixels();
    CRect r = GetCellRect(column, line);
    // GetCellRect works in content coordinates; the editors are placed in client coordinates.
    r.OffsetRect(-s.x, -s.y);
    switch (col->m_Type) {
    case 3: {
        int sel = -1;
        if (const CCellItem* item = Item(line, column))
            sel = CellTruncToInt(item->m_Value);
        OpenDropList(r, col->m_ItemList, sel);
        m_ComboOpen = true;
        break;
    }
    case 4:
        // An empty item list opens nothing, and the cell is merely selected.
        if (!col->m_ItemList.empty()) {
            OpenHintPopup(r, col->m_ItemList);
            FocusEditBox();
            m_PopupOpen = true;
        }
        break;
    default:
        m_EditFilled = fillText;
        m_EditFillText = fillText ? GetCellText(column, line) : CString();
        OpenEditBox(r, m_EditFillText);
        m_EditOpen = true;
        break;
    }
}

void CCellPaneModel::CloseAllEditors()
{
    // The flags drop before the controls are hidden, so code that runs in response to the hiding
    // already finds IsEditing() false. Nothing is read from the editors here, which is how
    // CancelEdit discards the input.
    m_EditOpen = m_ComboOpen = m_PopupOpen = false;
    m_EditFilled = false;
    m_EditFillText.Empty();
    HideEditors();
}

void CCellPaneModel::CancelEdit()
{
    CloseAllEditors();
    FocusEditBox();
}

// Takes the open editor's content into the selected cell and closes the editor. A change is not
// reported here but kept in m_EditEndRecord until NotifyEditEnd, so callers can move the selection
// in between. Each call must therefore be followed by NotifyEditEnd, as Commit does.
void CCellPaneModel::EndEdit()
{
    if (m_SelLine == -1 || m_SelColumn == -1)
        return;
    double oldValue = 0.0;
    CString oldText;
    bool changed = false;
    const int line = m_SelLine;
    const int column = m_SelColumn;
    if (m_EditOpen) {
        const CString text = CutToCellText(ReadEditBox());
        m_EditOpen = false;
        // Confirming the text the box was opened with changes nothing, even
        // when the shown text is shorter or rounder than what is stored.
        const bool untouched = m_EditFilled && text == m_EditFillText;
        // The edit was on the extra line, which becomes a real line only now. Leaving it empty
        // adds no line.
        if (!LineExists(line)) {
            if (text.IsEmpty()) {
                CloseAllEditors();
                return;
            }
            if (m_Grid)
                m_Grid->InsertLine(line, 0);
        }
        // Looked up only after the insertion, since adding a line can move the cells in memory and
        // would leave an earlier pointer dangling.
        const CCellColumn* col = Column(column);
        CCellItem* item = Item(line, column);
        if (col && item && !untouched) {
            switch (col->m_Type) {
            case 0:
            case 5: {
                // Types 0 and 5 hold whole numbers: an input parsed as 3.9 is stored as 3, and
                // over a stored 3 that counts as no change.
                const double v = static_cast<double>(CellTruncToInt(ttof(text)));
                oldValue = item->m_Value;
                changed = v != oldValue;
                item->m_Value = v;
                break;
            }
            case 1: {
                const double v = ttof(text);
                oldValue = item->m_Value;
                changed = v != oldValue;
                item->m_Value = v;
                break;
            }
            case 2:
            case 6:
                oldText = item->m_Text;
                changed = text != oldText;
                item->m_Text = text;
                break;
            default:
                break;
            }
        }
    } else if (m_ComboOpen) {
        const int index = ReadDropList();
        m_ComboOpen = false;
        if (!LineExists(line)) {
            // Without a choice the extra line stays unused, whereas on an existing line -1 is
            // stored like any other index.
            if (index == -1) {
                CloseAllEditors();
                return;
            }
            if (m_Grid)
                m_Grid->InsertLine(line, 0);
        }
        if (CCellItem* item = Item(line, column)) {
            oldValue = item->m_Value;
            changed = oldValue != static_cast<double>(index);
            item->m_Value = index;
        }
    } else if (m_PopupOpen) {
        // The hint list only displays its entries, so closing it changes no cell.
        m_PopupOpen = false;
    }
    CloseAllEditors();
    if (changed) {
        // There is room for one record: a second changed edit before NotifyEditEnd would replace
        // the first.
        m_EditEndRecord = CCellNotifyInfo();
        m_EditEndRecord.code = CELLN_EDITEND;
        m_EditEndRecord.column = GridColumn(column);
        m_EditEndRecord.line = line;
        m_EditEndRecord.oldValue = oldValue;
        m_EditEndRecord.oldText = oldText;
        m_EditEndPending = true;
    }
}

void CCellPaneModel::NotifyEditEnd()
{
    if (!m_EditEndPending)
        return;
    // The record is copied and the flag cleared before sending, so a handler that ends another
    // edit neither repeats this record nor overwrites it while it is in use.
    CCellNotifyInfo record = m_EditEndRecord;
    m_EditEndPending = false;
    SendNotify(record);
}

// ---------------------------------------------------------------------------
// Mouse

void CCellPaneModel::ExtendMarks(int line, int column)
{
    // Search outward for the nearest marked line (or cell of the column) and
    // mark everything from there to the clicked line.
    auto marked = [&](int l) {
        // A negative column means line marks. Line(l) is not null here because the loop below
        // tests the bounds first.
        if (column < 0)
            return Line(l)->m_Selected;
        const CCellItem* item = Item(l, column);
        return item && item->m_MultiSelected;
    };
    auto mark = [&](int from, int to) {
        for (int l = from; l <= to; ++l) {
            if (column < 0) {
                SetLineMark(l, true);
            } else if (CCellItem* item = Item(l, column)) {
                item->m_MultiSelected = true;
            }
        }
    };
    const int n = GetLineCount();
    for (int k = 1;; ++k) {
        if (line - k >= 0 && marked(line - k)) {
            mark(line - k, line);
            return;
        }
        if (line + k < n && marked(line + k)) {
            mark(line, line + k);
            return;
        }
        if (line - k < 0 && line + k >= n) {
            mark(line, line);
            return;
        }
    }
}

void CCellPaneModel::MouseLButtonDown(int x, int y, bool shift, bool ctrl)
{
    // Borders are tested before titles because their grab zones overlap the title areas; the other
    // way round, most of each zone would count as a title click. Both return before EndEdit, so an
    // open editor stays open.
    const int border = HitTestColumnBorder(x, y);
    if (border >= 0) {
        m_ResizeColumn = border;
        m_ResizeStart = CPoint(x, y);
        m_ResizeStartWidth = m_Columns[border].m_Width;
        SetMouseCapture(true);
        return;
    }
    const int title = HitTestTitle(x, y);
    if (title >= 0) {
        CCellNotifyInfo info;
        info.code = CELLN_TITLECLICK;
        info.column = title + m_ColumnOffset;
        SendNotify(info);
        return;
    }
    EndEdit();
    int column, line;
    HitTestCell(x, y, &column, &line);
    if (m_Style & CELLS_MULTILINE) {
        if (!LineExists(line)) {
            // Pressing outside the lines starts a drag without an anchor; MouseMove then toggles
            // lines from the first one it reaches.
            m_DragSelecting = true;
            SetMouseCapture(true);
        } else {
            SelectCell(line, column, false, true);
            if (shift)
                ExtendMarks(line, -1);
            else
                ToggleLineMark(line);
            m_DragAnchor = line;
            RepaintNow();
            Notify(CELLN_LINESELECT, 0, 0);
            m_DragSelecting = true;
            SetMouseCapture(true);
        }
    } else if (!(m_Style & CELLS_MULTICELL)) {
        SelectCell(line, column, false, true);
    } else {
        const int marked = GetMultiSelectedColumn();
        // Marks are held to one column at a time, so a click in another column drops them even
        // with Ctrl or Shift.
        if (marked != -1 && column != -1 && marked != column) {
            ClearMultiSelection(-1);
            if (m_Partner)
                m_Partner->ClearMultiSelection(-1);
        }
        const CCellColumn* col = Column(column);
        // In a read-only column Shift and Ctrl have no effect; the click selects a single cell.
        if (col && col->m_ReadOnly) {
            SelectCell(line, column, false, true);
        } else if (shift) {
            if (LineExists(line) && column >= 0)
                ExtendMarks(line, column);
            SelectCell(line, column, false, false);
        } else {
            SelectCell(line, column, false, !ctrl);
        }
    }
    NotifyEditEnd();
    NotifyPoint(CELLN_CLICK, GridColumn(column), line, x, y);
}

void CCellPaneModel::MouseMove(int x, int y, bool lButton)
{
    // The button is up although a drag may still be active, as when the release never reached this
    // pane, so the drag ends here.
    if (!lButton) {
        if (m_ResizeColumn >= 0 || m_DragSelecting)
            SetMouseCapture(false);
        m_ResizeColumn = -1;
        m_DragSelecting = false;
        m_DragAnchor = -1;
    }
    if (m_ResizeColumn >= 0 && ColumnExists(m_ResizeColumn)) {
        // The width is figured from the start of the drag, not the last move, so rounding to the
        // minimum does not add up. Starting at 50 and moving 60 pixels left gives -10, raised to
        // 8.
        int w = m_ResizeStartWidth + (x - m_ResizeStart.x);
        if (w < 8)
            w = 8;
        if (w != m_Columns[m_ResizeColumn].m_Width) {
            m_Columns[m_ResizeColumn].m_Width = w;
            RecalcScrollSizes();
            RepaintNow();
        }
    } else if (m_DragSelecting && (m_Style & CELLS_MULTILINE)) {
        int column, line;
        HitTestCellAnyLine(x, y, &column, &line);
        if (line != m_DragAnchor) {
            bool changed = false;
            if (m_DragAnchor != -1) {
                const int lo = std::min(m_DragAnchor, line);
                const int hi = std::max(m_DragAnchor, line);
                // A fast mouse skips lines, so those in between are toggled too. Both ends are
                // left out: the anchor was handled earlier and the current line follows below.
                // From 3 to 7 this toggles 4, 5 and 6.
                for (int l = lo + 1; l < hi; ++l) {
                    if (LineExists(l)) {
                        ToggleLineMark(l);
                        changed = true;
                    }
                }
            }
            if (LineExists(line)) {
                ToggleLineMark(line);
                changed = true;
            }
            m_DragAnchor = line;
            if (changed) {
                RepaintNow();
                Notify(CELLN_LINESELECT, 0, 0);
            }
        }
    }
    m_ResizeCursor = HitTestColumnBorder(x, y) >= 0;
}

void CCellPaneModel::MouseLButtonUp()
{
    if (m_ResizeColumn >= 0 || m_DragSelecting)
        SetMouseCapture(false);
    m_ResizeColumn = -1;
    m_DragSelecting = false;
    m_DragAnchor = -1;
}

void CCellPaneModel::MouseLButtonDblClk(int x, int y)
{
    EndEdit();
    int column, line;
    HitTestCell(x, y, &column, &line);
    bool began = false;
    if (!(m_Style & CELLS_READONLY) && ColumnExists(column) && EditableLine(line)) {
        BeginEdit(column, line, true);
        // Records that an edit was asked for, not that an editor opened: in a read-only column
        // BeginEdit returns early and code 8 is still sent.
        began = true;
    }
    NotifyEditEnd();
    NotifyPoint(CELLN_DBLCLICK, GridColumn(column), line, x, y);
    if (began)
        Notify(CELLN_EDITREQUEST, GridColumn(column), line);
}

void CCellPaneModel::MouseRButtonDown(int x, int y)
{
    EndEdit();
    int column, line;
    HitTestCell(x, y, &column, &line);
    SelectCell(line, column, true, true);
    NotifyEditEnd();
    NotifyPoint(CELLN_RCLICK, GridColumn(column), line, x, y);
}

void CCellPaneModel::MouseRButtonUp(int x, int y)
{
    // Reports the selected cell, which the button press has set, and not the cell under the
    // pointer; x and y are those of the release.
    NotifyPoint(CELLN_RBUTTONUP, GridColumn(m_SelColumn), m_SelLine, x, y);
}

void CCellPaneModel::DropListCloseUp()
{
    EndEdit();
    NotifyEditEnd();
}

// ---------------------------------------------------------------------------
// Keys

bool CCellPaneModel::PreTranslateKeyDown(UINT key, bool shift)
{
    switch (key) {
    case kVkEscape:
        CancelEdit();
        return true;
    case kVkReturn:
        if (IsEditing()) {
            EndEdit();
            // Enter moves down after an edit but stops at the last reachable line, where the cell
            // stays selected.
            if (m_SelLine >= 0 && m_SelLine < LastLineForMoves())
                SelectCell(m_SelLine + 1, m_SelColumn, true, true);
            NotifyEditEnd();
        } else {
            if (!(m_Style & CELLS_READONLY) && ColumnExists(m_SelColumn) && EditableLine(m_SelLine)) {
                // The cell is copied because handlers called during BeginEdit may move the
                // selection before the request is reported.
                const int column = m_SelColumn, line = m_SelLine;
                BeginEdit(column, line, true);
                Notify(CELLN_EDITREQUEST, GridColumn(column), line);
            }
            if ((m_Style & CELLS_MULTILINE) && LineExists(m_SelLine)) {
                ToggleLineMark(m_SelLine);
                Notify(CELLN_LINESELECT, 0, 0);
                RepaintNow();
            }
        }
        return true;
    case kVkUp:
    case kVkDown: {
        // An open drop list needs these keys itself, so they are passed on.
        if (m_ComboOpen || m_SelLine < 0)
            return false;
        const bool markLines = shift && (m_Style & CELLS_MULTILINE);
        if (markLines)
            SetLineMark(m_SelLine, true);
        // The edit must end before the selection moves, because EndEdit stores into whichever cell
        // is selected.
        EndEdit();
        int line = m_SelLine;
        if (key == kVkUp) {
            if (line > 0)
                --line;
        } else if (line < LastLineForMoves()) {
            ++line;
        }
        if (markLines)
            SetLineMark(line, true);
        SelectCell(line, m_SelColumn, true, !shift);
        NotifyEditEnd();
        return true;
    }
    case kVkLeft:
    case kVkRight: {
        // While an editor is open, Left and Right are left to it, for instance to move the caret.
        if (IsEditing() || m_SelColumn < 0)
            return false;
        EndEdit();
        int column = m_SelColumn + (key == kVkLeft ? -1 : 1);
        if (column < 0)
            column = 0;
        if (column > GetColumnCountInPane() - 1)
            column = GetColumnCountInPane() - 1;
        SelectCell(m_SelLine, column, true, true);
        NotifyEditEnd();
        return true;
    }
    default:
        return false;
    }
}

void CCellPaneModel::KeyDownTyping(UINT key)
{
    if (IsEditing() || key == kVkControl || key == kVkShift || key == kVkProcessKey)
        return;
    // The box opens empty, so typing replaces the old content. Since m_EditFilled is then false,
    // EndEdit stores even an empty text instead of treating it as untouched.
    if (ColumnExists(m_SelColumn) && EditableLine(m_SelLine))
        BeginEdit(m_SelColumn, m_SelLine, false);
}
