// The state and behaviour of one pane of a cell grid, apart from its window:
// columns, lines, selection, the open in-cell editor, hit tests and the
// reactions to mouse and keys. The window pane (CCellPaneWnd) derives from it
// and supplies the window side through the virtual hooks below; tests supply
// their own.
#pragma once

#include "CellColumn.h"
#include "CellLine.h"
#include "CellNotifyInfo.h"

#include <vector>

class CCellGridModel;

// Grid style bits.
enum : DWORD {
    CELLS_SELECTLINE = 0x001,   // paint the selected line in the selection colour
    CELLS_NOFOCUSFRAME = 0x002,
    CELLS_READONLY = 0x004,
    CELLS_EXTRALINE = 0x008,    // one extra empty line after the last
    CELLS_LINENUMBER = 0x010,
    CELLS_EDITEXTRA = 0x020,    // the extra line is painted and can be edited
    CELLS_NEEDLINE = 0x040,     // a selection without a line is refused
    CELLS_MULTILINE = 0x080,
    CELLS_MULTICELL = 0x100,
    CELLS_STOREDNUMBER = 0x200,
    CELLS_ALWAYSFRAME = 0x400,
};

// Bytes of a cell's shown text that painting and editing take (one less than
// the 200-byte buffers, which are always terminated).
constexpr int kCellTextMax = 199;

// Truncates toward zero into the int range (NaN gives 0).
int CellTruncToInt(double v);

class CCellPaneModel {
public:
    CCellPaneModel();
    virtual ~CCellPaneModel();

    // --- set-up ---
    void SetGrid(CCellGridModel* grid) { m_Grid = grid; }
    void SetPartner(CCellPaneModel* partner) { m_Partner = partner; }
    void SetColumnOffset(int offset) { m_ColumnOffset = offset; }
    int GetColumnOffset() const { return m_ColumnOffset; }
    void SetPaneStyle(DWORD style) { m_Style = style; }
    DWORD GetPaneStyle() const { return m_Style; }
    void SetLineNumWidth(int w) { m_LineNumWidth = w; }
    int GetLineNumWidth() const { return m_LineNumWidth; }
    void SetHeights(int header, int row) { m_HeaderHeight = header; m_RowHeight = row; }
    int GetHeaderHeight() const { return m_HeaderHeight; }
    int GetRowHeight() const { return m_RowHeight; }

    // --- columns, lines and cells (pane columns) ---
    void SetColumn(int column, int typeAndFlags, int width, const char* title, int decimals);
    int GetColumnCountInPane() const { return static_cast<int>(m_Columns.size()); }
    CCellColumn* Column(int column);
    const CCellColumn* Column(int column) const;
    int GetLineCount() const { return static_cast<int>(m_Lines.size()); }
    CCellLine* Line(int line);
    const CCellLine* Line(int line) const;
    CCellItem* Item(int line, int column);
    const CCellItem* Item(int line, int column) const;
    void ResizeLines(int count);
    void InsertLineAt(int line, int number);
    void RemoveLine(int line);
    void RemoveAllLines();
    void SwapLines(int a, int b);

    // The shown text of a cell in at most size - 1 bytes, always terminated,
    // never ending in half a double-byte character. Empty for a missing cell.
    void GetCellText(int column, int line, char* buffer, int size) const;
    CString GetCellText(int column, int line) const;

    // --- geometry (content coordinates; hit tests take client coordinates) ---
    CRect GetCellRect(int column, int line) const;
    CSize CalcTotalSize() const;
    void RecalcScrollSizes();
    int HitTestColumnBorder(int x, int y) const;
    int HitTestTitle(int x, int y) const;
    void HitTestCell(int x, int y, int* column, int* line) const;
    void HitTestCellAnyLine(int x, int y, int* column, int* line) const;
    void EnsureVisible();

    // --- selection and editing ---
    int GetSelLine() const { return m_SelLine; }
    int GetSelColumn() const { return m_SelColumn; }
    void SetSelLineRaw(int line) { m_SelLine = line; }
    void SetSelectionRaw(int line, int column) { m_SelLine = line; m_SelColumn = column; }
    bool IsEditing() const { return m_EditOpen || m_ComboOpen || m_PopupOpen; }
    bool IsEditBoxOpen() const { return m_EditOpen; }
    bool IsComboOpen() const { return m_ComboOpen; }
    bool IsPopupOpen() const { return m_PopupOpen; }
    void SelectCell(int line, int column, bool scrollIntoView, bool clearMarks);
    void BeginEdit(int column, int line, bool fillText);
    void EndEdit();
    void NotifyEditEnd();
    void CancelEdit();
    void Commit() { EndEdit(); NotifyEditEnd(); }
    void ClearMultiSelection(int keepColumn);
    int GetMultiSelectedColumn() const;
    void SetLineMark(int line, bool on);  // in both panes
    void ToggleLineMark(int line);        // in both panes

    // --- user input (client coordinates of the pane) ---
    void MouseLButtonDown(int x, int y, bool shift, bool ctrl);
    void MouseMove(int x, int y, bool lButton);
    void MouseLButtonUp();
    void MouseLButtonDblClk(int x, int y);
    void MouseRButtonDown(int x, int y);
    void MouseRButtonUp(int x, int y);
    void DropListCloseUp();
    // Pretranslation of a key-down in the pane or its editors: true when consumed.
    bool PreTranslateKeyDown(UINT key, bool shift);
    // A key-down that reached the pane itself (typing on a selected cell).
    void KeyDownTyping(UINT key);
    bool IsResizing() const { return m_ResizeColumn >= 0; }
    bool IsOverBorderCursor() const { return m_ResizeCursor; }

    // Colours.
    COLORREF m_LabelTextColor = 0;
    COLORREF m_LabelBackColor = 0xC0C0C0;
    COLORREF m_TextColor = 0;
    COLORREF m_BackColor = 0xFFFFFF;
    COLORREF m_LineColor = 0xE0E0E0;

protected:
    // --- window side; the defaults do nothing (no window) ---
    virtual void SendNotify(CCellNotifyInfo& info) = 0;
    virtual CPoint PaneToGrid(CPoint p) const { return p; }
    virtual CPoint GetScrollPixels() const { return CPoint(0, 0); }  // (sx, sy)
    virtual CSize GetClientSize() const { return CSize(0, 0); }      // (W, H)
    // Scroll rectangle and positions (horizontal in pixels, vertical in lines).
    virtual void ScrollToPosition(CPoint pos, const CRect& scrollRect) {}
    virtual void ApplyScrollSizes(CSize total, CSize page, CSize line) {}
    virtual void OpenEditBox(const CRect& rect, const CString& text) {}
    virtual CString ReadEditBox() { return CString(); }
    virtual void OpenDropList(const CRect& rect, const std::vector<CString>& items, int sel) {}
    virtual int ReadDropList() { return -1; }
    virtual void OpenHintPopup(const CRect& cellRect, const std::vector<CString>& items) {}
    virtual void HideEditors() {}  // hide the three editors, empty the edit box
    virtual void FocusEditBox() {}
    virtual void RepaintNow() {}
    virtual void SetMouseCapture(bool on) {}

    void Notify(int code, int column, int line);
    void NotifyPoint(int code, int column, int line, int x, int y);
    int GridColumn(int column) const { return column < 0 ? -1 : column + m_ColumnOffset; }
    bool LineExists(int line) const { return line >= 0 && line < GetLineCount(); }
    bool ColumnExists(int column) const { return column >= 0 && column < GetColumnCountInPane(); }
    // The cell can be edited: the line exists, or it is the extra line of style 0x020.
    bool EditableLine(int line) const;
    int LastLineForMoves() const;  // the last line Enter and Down may reach
    void CloseAllEditors();
    void ExtendMarks(int line, int column);

    DWORD m_Style = 0;
    std::vector<CCellColumn> m_Columns;
    std::vector<CCellLine> m_Lines;
    CCellPaneModel* m_Partner = nullptr;
    CCellGridModel* m_Grid = nullptr;
    int m_ColumnOffset = 0;
    int m_SelLine = -1;
    int m_SelColumn = -1;
    bool m_EditOpen = false;
    bool m_ComboOpen = false;
    bool m_PopupOpen = false;
    // The edit box was filled with the cell's text, and with what.
    bool m_EditFilled = false;
    CString m_EditFillText;
    int m_ResizeColumn = -1;
    CPoint m_ResizeStart;
    int m_ResizeStartWidth = 0;
    bool m_ResizeCursor = false;
    int m_LineNumWidth = 0;
    int m_HeaderHeight = 20;
    int m_RowHeight = 20;
    int m_DragAnchor = -1;
    bool m_DragSelecting = false;
    bool m_EditEndPending = false;
    CCellNotifyInfo m_EditEndRecord;
};
