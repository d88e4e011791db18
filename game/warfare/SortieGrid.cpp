/*
 * Holds the grid handling shared by the sortie dialogs. A dialog sets up the columns, fills the
 * rows with general or garrison numbers and later reads the selected numbers back. The number is
 * kept as line data, so a selection is read by unit and not by its position in the grid.
 */
#include "SortieGrid.h"

#include "ListCompare.h"
#include "WordAssign.h"
#include "World.h"

namespace {

int CompareLines(int a, int b, int key) { return CompareBushou(a, b, key); }

}  // namespace

void SetUpGeneralGrid(CCellCtrl& grid)
{
    grid.SetSeparater(0);
    grid.SetFontSize(0);
    grid.SetStyle(133);
    const CString titles[9] = {"名前", ReplaceWordKibahei("騎馬兵"), ReplaceWordAshigaruhei("足軽兵"),
                               ReplaceWordTeppou("鉄砲"), "武勇", "政治", "智謀", "野戦統率", "水軍統率"};
    const int widths[9] = {100, 50, 50, 50, 40, 40, 40, 60, 60};
    // The name column alone gets 2 as its second argument; the eight number columns get 0.
    for (int c = 0; c < 9; ++c)
        grid.SetColumn(c, c == 0 ? 2 : 0, widths[c], titles[c], 0);
}

void FillGeneralGrid(CCellCtrl& grid, const std::vector<int>& rows)
{
    grid.DeleteAllLine();
    for (int id : rows) {
        // The current size is the index after the last line, so rows are appended in the order
        // given.
        const int line = grid.GetLineSize();
        grid.InsertLine(line, 0);
        grid.SetLineData(line, id);
        // Bit 0x8000 marks a garrison and the low 15 bits are its castle: 0x8005 is the garrison
        // of castle 5. This must be tested first, as such a number is no index into g_bushou.
        if (id & 0x8000) {
            const int shiro = id & 0x7FFF;
            CString name;
            name.Format("%s守備兵", g_shiroInit[shiro].name);
            grid.SetLineItem(line, 0, name);
            // Columns 1 to 6 in order: no cavalry, the garrison as foot, no guns, a fixed 3 for
            // 武勇, and 0 for the other two abilities. The two command columns are left blank.
            const double values[6] = {0, static_cast<double>(g_shiro[shiro].shubihei * g_heiUnit), 0, 3, 0, 0};
            for (int c = 0; c < 6; ++c)
                grid.SetLineItem(line, 1 + c, values[c]);
            grid.SetLineItem(line, 7, "");
            grid.SetLineItem(line, 8, "");
            continue;
        }
        const CBushou& b = g_bushou[id];
        grid.SetLineItem(line, 0, b.name);
        const int values[8] = {b.kibahei * g_heiUnit, b.ashigaruhei * g_heiUnit, b.teppou * g_heiUnit, b.buyuu,
                               b.seiji, b.chibou, b.yasenTousotsu, b.suigunTousotsu};
        for (int c = 0; c < 8; ++c)
            grid.SetLineItem(line, 1 + c, static_cast<double>(values[c]));
    }
}

void SortGeneralGrid(CCellCtrl& grid, int column)
{
    // Translates a column to the key CompareBushou expects. The keys have gaps, so the column
    // number cannot be used directly: column 3 sorts by key 5 and column 7 by key 11.
    static const int keys[9] = {0, 3, 4, 5, 6, 7, 8, 11, 12};
    if (column >= 0 && column < 9)
        grid.SortItems(&CompareLines, keys[column]);
}

std::vector<int> SelectedRows(CCellCtrl& grid)
{
    std::vector<int> rows;
    for (int i = 0; i < grid.GetLineSize(); ++i)
        if (grid.GetSelectStat(i))
            rows.push_back(grid.GetLineData(i));
    return rows;
}

CString GeneralLimitText(bool sortie, int limit)
{
    CString text;
    // The word is replaced in the format first and the number filled in afterwards.
    text.Format(ReplaceWordBushou(sortie ? "出陣武将数上限 = %d" : "移動武将数上限 = %d"), limit);
    return text;
}

void CentreOnMainWindow(CWnd& dialog)
{
    dialog.CenterWindow(AfxGetMainWnd());
    CRect r;
    dialog.GetWindowRect(&r);
    // Only a negative edge is moved: a window at (-40, 120) goes to (0, 120). SWP_NOSIZE makes the
    // two zero sizes count for nothing.
    if (r.left < 0 || r.top < 0)
        dialog.SetWindowPos(nullptr, r.left < 0 ? 0 : r.left, r.top < 0 ? 0 : r.top, 0, 0,
                            SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
