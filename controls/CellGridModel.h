// The cell grid apart from its windows: the two panes' contents, column
// routing, line operations, selection, multi-selection and sorting. CCellCtrl
// derives from it and adds the windows.
#pragma once

#include "CellPaneModel.h"

// Sort comparisons: the key of the line chosen for a place so far, the key of
// a candidate line, the caller's parameter (and pointer); a result above 0
// puts the candidate first.
typedef int (*CELL_COMPARE_FUNC)(int key1, int key2, int param);
typedef int (*CELL_COMPARE_FUNC_EX)(int key1, int key2, int param, void* pointer);

class CCellGridModel {
public:
    CCellGridModel();
    virtual ~CCellGridModel();

    // --- set-up ---
    void SetSeparater(int count) { m_Separater = count; }
    void SetStyle(DWORD style) { m_Style = style; }
    void SetFontSize(int size) { m_FontSize = size; }
    // The glyph cell height of the font the window draws with: rows are at
    // least that tall, so descenders and underscores are never cut.
    void SetTextCellHeight(int height) { m_TextCellHeight = height; }
    void SetColumn(int column, int typeAndFlags, int width, const char* title, int decimals);
    void AddItemList(int column, const char* text);
    void SetItemList(int column, int index, const char* text);
    void GetItemList(int column, int index, CString& out);
    int GetItemListCount(int column);
    void DeleteAllItemList(int column);
    void SetLineNumWidth(int width);
    void SetLabelTextColor(COLORREF color, bool redraw);
    void SetLabelBackColor(COLORREF color, bool redraw);
    void SetTextColor(COLORREF color, bool redraw);
    void SetBackColor(COLORREF color, bool redraw);
    void SetLineColor(COLORREF color, bool redraw);

    // --- lines and cells ---
    void SetLineSize(int count);
    void InsertLine(int line, int reserved);
    void DeleteLine(int line);
    void DeleteAllLine();
    int GetLineSize();
    void SetLineData(int line, int data);
    int GetLineData(int line);
    bool GetSelectStat(int line);
    void MultiLineSelect(int line, bool select);
    void SetLineItem(int line, int column, double value);
    void SetLineItem(int line, int column, const char* text);
    void GetLineItem(int line, int column, double* out);
    void GetLineItem(int line, int column, int* out);
    void GetLineItem(int line, int column, CString& out);
    void GetCellText(int line, int column, char* buffer, int size);
    void GetCheck(int line, int column, bool* out);
    int GetColumnType(int column);
    int GetColumnCount();
    int GetLineNumber(int line);
    bool CheckLineNumberOrder();
    void ResetLineNumber();

    // --- selection and editing ---
    void SelectCell(int line, int column);
    void UnselectCell();
    bool GetSelectedCell(int* line, int* column, int* state);
    void StoreEditValue();
    int GetMultiSelectedCellColumn();
    bool GetMultiSelectedCellStat(int line, int column);
    void SetMultiSelectedCellItem(int column, int value);
    void SetMultiSelectedCellItem(int column, double value);
    void SetMultiSelectedCellItem(int column, const char* text);

    // --- sorting ---
    void SortItems(CELL_COMPARE_FUNC compare, int param);
    void SortItemsEx(CELL_COMPARE_FUNC_EX compare, int param, void* pointer);
    void SortLines(CELL_COMPARE_FUNC compare, int param);
    void SortLinesEx(CELL_COMPARE_FUNC_EX compare, int param, void* pointer);

    int GetSeparater() const { return m_Separater; }
    DWORD GetGridStyle() const { return m_Style; }
    int GetFontSize() const { return m_FontSize; }
    int GetLineNumWidth() const { return m_LineNumWidth; }
    CCellPaneModel& FixedPane() { return *m_FixedPane; }
    CCellPaneModel& ScrollPane() { return *m_ScrollPane; }

protected:
    // The panes, set by the derived class (the window grid owns pane windows,
    // tests own plain panes).
    void AttachPanes(CCellPaneModel* fixed, CCellPaneModel* scroll);
    // Pane and pane column of a grid column.
    CCellPaneModel& PaneOf(int column);
    int PaneColumn(int column) const;
    // The pane that holds line numbers and is given the line-number width.
    CCellPaneModel& NumberPane() { return m_Separater >= 1 ? *m_FixedPane : *m_ScrollPane; }
    void CommitBoth();
    // What the grid window's creation gives the panes: header and row heights
    // for the font size, the line-number width (style 0x010), the style and the
    // column offsets.
    void SetUpPanes();
    // The fixed pane's width as the columns ask for it (0 without fixed columns).
    int CalcFixedPaneWidth() const;
    static int FontHeightFor(int fontSize);
    static int RowHeightFor(int fontSize);

    // --- window side ---
    virtual bool WindowExists() const { return false; }
    // After a line operation: both panes' scroll sizes, repaint the grid now.
    virtual void LinesChanged() {}
    // Repaint both panes at once (colour setters).
    virtual void RepaintPanes() {}

    CCellPaneModel* m_FixedPane = nullptr;
    CCellPaneModel* m_ScrollPane = nullptr;
    int m_Separater = 0;
    DWORD m_Style = 0;
    int m_FontSize = 0;
    int m_TextCellHeight = 0;
    int m_LineNumWidth = 40;

private:
    template <class Compare>
    void SortBy(bool byData, bool dropExtraSelection, Compare compare);
    void AllPanesColor(COLORREF CCellPaneModel::*member, COLORREF color, bool redraw);
};
