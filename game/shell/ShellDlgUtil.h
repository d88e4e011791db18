// Small helpers of the game's screens (Windows only): placeholders that
// give their place to a created window, the screens' fonts and list rows.
#pragma once

#include "AfxWin.h"

#include <vector>

// The placeholder's rectangle in the dialog's client coordinates; the
// placeholder is hidden. An empty rectangle when the dialog has none.
CRect TakePlaceholder(CWnd* dlg, int id);
// Moves the dialog, without repainting, over the main window's rectangle
// (else `fallback`'s) less 8 pixels on every side; in a direction where that
// is smaller than the dialog, the dialog keeps its own edges. Returns the
// growth in width and height.
CSize FitToMainWindow(CWnd* dlg, CWnd* fallback);
// A Shift-JIS font of the height and weight.
void CreateShiftJisFont(CFont& font, int height, int weight, const char* face);
// Writes row `row` of a report list: texts by column, icon and item data;
// the row is inserted when the list is shorter.
void SetListRow(CListCtrl& list, int row, const std::vector<CString>& texts, int icon, DWORD_PTR data);
// Removes the rows from `count` on.
void TrimListRows(CListCtrl& list, int count);
// A report list's row: texts by column, icon and item data.
struct ListRowView {
    std::vector<CString> texts;
    int icon = 0;
    DWORD_PTR data = 0;
};
// The list shows `rows` and nothing after them. `shown` holds what the last
// call wrote; rows that still show the same are left alone and a changed
// row gets only its changed fields (every field written costs the list a
// repaint of its row, and the first column's fields notifications).
void SetListRows(CListCtrl& list, const std::vector<ListRowView>& rows, std::vector<ListRowView>& shown);
// The scenario's text of a clan or general in the message window: the
// caption, the name as its heading, the text as its body.
void ShowScenarioText(CWnd* parent, const CString& caption, const char* name, const CString& text);
// The first selected row, -1 none.
int SelectedListRow(const CListCtrl& list);
// The program's small icons (9 x 11, from its bitmaps 261 and 260) that every
// generals list and the castle board's lists show: lent by the application
// for as long as it lives (null takes them back). SmallIcons is null while
// none are lent.
void LendSmallIcons(HIMAGELIST icons);
CImageList* SmallIcons();
