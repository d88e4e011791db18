// The cell grid's model without windows: columns, lines, selection, editing,
// the order of notifications, multi-selection and sorting.
#include "CellGridModel.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace {

// Calls the key and mouse entry points of the grid's two pane models directly and checks stored
// values, selection, scrolling and the exact order of notifications. FakeGrid joins two FakePanes
// that write into one Log and imitate scroll positions, editors and mouse capture with plain
// fields. Most tests fill a grid with MakeStandard, which calls Create last, then clear the log
// and act. Typing is imitated by setting editText after an editor has opened and before it is
// confirmed. A hook in the log runs inside each notification, so a test can see which selection
// the grid answers at that moment.
constexpr UINT VK_RET = 0x0D, VK_ESC = 0x1B, VK_L = 0x25, VK_U = 0x26, VK_R = 0x27, VK_D = 0x28;

struct Sent {
    int code, column, line;
    double oldValue;
    std::string oldText;
    bool operator==(const Sent& o) const
    {
        return code == o.code && column == o.column && line == o.line && oldValue == o.oldValue &&
               oldText == o.oldText;
    }
};

// GoogleTest prints differing lists with this operator. It has to stay in the namespace of Sent to
// be found by argument lookup.
std::ostream& operator<<(std::ostream& os, const Sent& s)
{
    return os << "{" << s.code << "," << s.column << "," << s.line << "," << s.oldValue << ",\""
              << s.oldText << "\"}";
}

// Both panes share one log, so the order of reports across the panes is kept.
struct Log {
    std::vector<Sent> sent;
    std::vector<CCellNotifyInfo> raw;
    std::function<void(const CCellNotifyInfo&)> hook;
};

// A pane with an imitation of the window side: a client area, scroll
// positions and editors that the test can type into.
class FakePane : public CCellPaneModel {
public:
    Log* log = nullptr;
    // Room for the 15 pixel header and ten lines of 16 pixels, with one pixel over: 176 high.
    CSize client{400, 15 + 16 * 10 + 1};
    // Horizontal scrolling counts pixels, vertical scrolling counts whole lines.
    int sx = 0, syLines = 0;
    // The last content size the model computed; the geometry tests compare its height.
    CSize total;
    CString editText;
    bool editShown = false, comboShown = false, popupShown = false;
    int comboSel = -1;
    std::vector<CString> popupItems;
    bool captured = false;
    int paneX = 0;  // where the pane sits in the grid

    // The notification is recorded before the hook runs, so a hook finds the current report
    // already at the end of the lists.
    void SendNotify(CCellNotifyInfo& i) override
    {
        log->raw.push_back(i);
        log->sent.push_back(Sent{i.code, i.column, i.line, i.oldValue, std::string(i.oldText)});
        if (log->hook)
            log->hook(i);
    }
    CPoint PaneToGrid(CPoint p) const override { return CPoint(p.x + paneX, p.y); }
    // The model wants pixels, so lines are multiplied by the row height and its grid line: 16
    // lines of 15 pixel rows give 256.
    CPoint GetScrollPixels() const override { return CPoint(sx, syLines * (GetRowHeight() + 1)); }
    CSize GetClientSize() const override { return client; }
    // Clamps like a scroll bar, with pos.x in pixels and pos.y in lines.
    void ScrollToPosition(CPoint pos, const CRect&) override
    {
        const int maxX = std::max(0, static_cast<int>(total.cx - client.cx));
        const int rows = static_cast<int>((total.cy + GetRowHeight()) / (GetRowHeight() + 1));
        const int maxY = std::max(0, rows - static_cast<int>(client.cy) / (GetRowHeight() + 1));
        sx = std::clamp(static_cast<int>(pos.x), 0, maxX);
        syLines = std::clamp(static_cast<int>(pos.y), 0, maxY);
    }
    void ApplyScrollSizes(CSize t, CSize, CSize) override { total = t; }
    // Keeps the text the model fills in, so a test can tell an editor opened with content from one
    // opened empty.
    void OpenEditBox(const CRect&, const CString& text) override
    {
        editText = text;
        editShown = true;
    }
    CString ReadEditBox() override { return editText; }
    void OpenDropList(const CRect&, const std::vector<CString>&, int sel) override
    {
        comboSel = sel;
        comboShown = true;
    }
    int ReadDropList() override { return comboSel; }
    void OpenHintPopup(const CRect&, const std::vector<CString>& items) override
    {
        popupItems = items;
        popupShown = true;
    }
    // Empties the text as well, so a model that hid the editor before reading it would store an
    // empty string and fail the tests.
    void HideEditors() override
    {
        editText.Empty();
        editShown = comboShown = popupShown = false;
    }
    void SetMouseCapture(bool on) override { captured = on; }
};

class FakeGrid : public CCellGridModel {
public:
    FakePane fixed, scroll;
    Log log;
    // WindowExists answers with this. It is false until Create, so columns and lines are first set
    // as they are before a real window exists.
    bool window = false;

    FakeGrid()
    {
        fixed.log = &log;
        scroll.log = &log;
        AttachPanes(&fixed, &scroll);
    }
    // What the window's creation does to the model.
    void Create()
    {
        SetUpPanes();
        // The scrolling pane starts after the fixed pane and the 7 pixel bar, or at 0 without a
        // fixed pane. The width is asked for after SetUpPanes has given the panes their columns.
        scroll.paneX = CalcFixedPaneWidth() ? CalcFixedPaneWidth() + 7 : 0;
        fixed.RecalcScrollSizes();
        scroll.RecalcScrollSizes();
        window = true;
    }
    bool WindowExists() const override { return window; }
    // Recomputes both panes when the model reports changed lines, so total is up to date after a
    // line is appended.
    void LinesChanged() override
    {
        fixed.RecalcScrollSizes();
        scroll.RecalcScrollSizes();
    }
    // Drops the reports of the preparation; an installed hook stays.
    void Clear() { log.sent.clear(); log.raw.clear(); }
};

// Client point of the middle of a cell of a pane (no scrolling).
CPoint CellPoint(const CCellPaneModel& pane, int column, int line)
{
    // The column counts within the pane: with one fixed column, column 1 of the scrolling pane is
    // column 2 of the grid.
    const CRect r = pane.GetCellRect(column, line);
    return CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// A grid of `lines` lines, fixed columns 0 (text) and scrolling columns
// 1 (whole number), 2 (real, 2 decimals), 3 (list), 4 (hints), 5 (text).
void MakeStandard(FakeGrid& g, DWORD style, int lines = 5)
{
    g.SetSeparater(1);
    g.SetStyle(style);
    g.SetColumn(0, 2, 60, "名前", 0);
    g.SetColumn(1, 0x2000 | 0, 40, "数", 0);
    g.SetColumn(2, 1, 50, "実数", 2);
    g.SetColumn(3, 3, 50, "種類", 0);
    g.AddItemList(3, "甲");
    g.AddItemList(3, "乙");
    g.AddItemList(3, "丙");
    g.SetColumn(4, 4, 50, "ヒント", 0);
    g.SetColumn(5, 2, 50, "文", 0);
    g.SetLineSize(lines);
    for (int i = 0; i < lines; ++i) {
        // Line i shows "L" and i in column 0, holds 25 + i in column 1 and carries the data 100 +
        // i. The other cells keep zero and empty text, which the expected old values rely on.
        g.SetLineItem(i, 0, (std::string("L") + std::to_string(i)).c_str());
        g.SetLineItem(i, 1, 25.0 + i);
        g.SetLineData(i, 100 + i);
    }
    // Comes last, so that the scroll sizes are computed from the finished columns and lines.
    g.Create();
}

// Grid calls take the line first, whereas pane calls and Sent take the column first.
std::string Text(FakeGrid& g, int line, int column)
{
    char buf[256];
    g.GetCellText(line, column, buf, sizeof buf);
    return buf;
}

// --- columns and shown text -------------------------------------------------

TEST(CellGridColumns, SetColumnAppendsOrReplacesAndTypesCarryFlags)
{
    FakeGrid g;
    g.SetSeparater(2);
    g.SetColumn(0, 2, 10, "a", 0);
    g.SetColumn(1, 2, 10, "b", 0);
    g.SetColumn(2, 0x2002, 10, "c", 0);
    // An index past the end leaves no gap: with three columns present, 99 becomes column 3.
    g.SetColumn(99, 0x1003, 10, "d", 0);  // far past the end: appended
    g.SetColumn(4, 0, 10, "e", 0);
    EXPECT_EQ(g.GetColumnCount(), 5);
    EXPECT_EQ(g.GetColumnType(2), 0x2002);
    EXPECT_EQ(g.GetColumnType(3), 0x1003);
    g.AddItemList(3, "x");
    g.AddItemList(3, "y");
    EXPECT_EQ(g.GetItemListCount(3), 2);
    g.SetItemList(3, 1, "z");
    CString s;
    g.GetItemList(3, 1, s);
    EXPECT_STREQ(s, "z");
    // An item index out of range clears the output; the "z" read before must not remain.
    g.GetItemList(3, 7, s);
    EXPECT_STREQ(s, "");
    g.SetColumn(3, 3, 20, "d2", 0);  // replacing empties the item list
    EXPECT_EQ(g.GetItemListCount(3), 0);
    EXPECT_EQ(g.GetColumnType(3), 3);
}

TEST(CellGridColumns, ShownTextByType)
{
    FakeGrid g;
    g.SetColumn(0, 1, 50, "", 2);
    g.SetColumn(1, 0, 50, "", 0);
    g.SetColumn(2, 3, 50, "", 0);
    g.SetColumn(3, 6, 50, "", 0);
    g.SetColumn(4, 5, 50, "", 0);
    g.SetColumn(5, 77, 50, "", 0);
    g.AddItemList(2, "一");
    g.AddItemList(2, "二");
    g.AddItemList(2, "三");
    g.SetLineSize(1);
    // Whole numbers are cut toward zero (-2.7 gives -2) and limited to the int range. List values
    // are cut to an index, so 1.9 shows item 1, and an index outside the list shows nothing. An
    // unknown type such as 77 shows nothing either.
    struct { int column; double value; const char* text; const char* shown; } cases[] = {
        {0, 3.14159, "", "3.14"},
        {1, -2.7, "", "-2"},
        {1, 1e300, "", "2147483647"},
        {2, 5, "", ""},
        {2, -1, "", ""},
        {2, 1.9, "", "二"},
        {3, 0, "札", "札"},
        {4, 7.9, "", "7"},
        {5, 3, "x", ""},
    };
    for (const auto& c : cases) {
        // Both the number and the text are set, and the column's type decides which is shown. Each
        // case overwrites both, so nothing is left from the case before.
        g.SetLineItem(0, c.column, c.value);
        g.SetLineItem(0, c.column, c.text);
        EXPECT_EQ(Text(g, 0, c.column), c.shown) << "column " << c.column;
    }
    EXPECT_EQ(Text(g, 3, 0), "");  // missing line
}

TEST(CellGridColumns, CellTextIsCutOnCharacterBoundaries)
{
    FakeGrid g;
    g.SetColumn(0, 2, 50, "", 0);
    g.SetLineSize(1);
    g.SetLineItem(0, 0, "a表b");  // 'a', two bytes, 'b'
    char buf[3];
    g.GetCellText(0, 0, buf, sizeof buf);  // room for 2 bytes: 'a' and half a character
    EXPECT_STREQ(buf, "a");
    // With room for one byte only the terminator fits; the old 'x' must be overwritten.
    char one[1] = {'x'};
    g.GetCellText(0, 0, one, 1);
    EXPECT_EQ(one[0], '\0');
}

// --- lines ------------------------------------------------------------------

TEST(CellGridLines, InsertNumbersAndReset)
{
    FakeGrid g;
    g.SetSeparater(1);
    g.SetColumn(0, 0, 10, "", 0);
    g.SetColumn(1, 0, 10, "", 0);
    // A position past the end of the empty grid appends the line. The second argument does not
    // become the line's data, as the 0 below shows.
    g.InsertLine(5, 123);
    ASSERT_EQ(g.GetLineSize(), 1);
    EXPECT_EQ(g.GetLineNumber(0), 0);
    EXPECT_EQ(g.GetLineData(0), 0);
    g.SetLineSize(3);
    // The new line goes to the front but takes the next free number, 3, so position and number now
    // differ.
    g.InsertLine(0, 0);
    std::vector<int> numbers;
    for (int i = 0; i < g.GetLineSize(); ++i)
        numbers.push_back(g.GetLineNumber(i));
    EXPECT_EQ(numbers, (std::vector<int>{3, 0, 1, 2}));
    EXPECT_FALSE(g.CheckLineNumberOrder());
    g.ResetLineNumber();
    EXPECT_TRUE(g.CheckLineNumberOrder());
    // Five lines end at index 4. Number queries work by position, so both 4 past the last and -1
    // have to answer -1 without reading outside the list.
    EXPECT_EQ(g.GetLineNumber(4), -1);
    EXPECT_EQ(g.GetLineNumber(-1), -1);
}

TEST(CellGridLines, DeleteRenumbersAndMovesSelection)
{
    FakeGrid g;
    g.SetColumn(0, 0, 10, "", 0);
    g.SetLineSize(2);
    g.Create();
    g.SelectCell(1, 0);
    g.DeleteLine(1);
    int line, column, state;
    EXPECT_TRUE(g.GetSelectedCell(&line, &column, &state));
    EXPECT_EQ(line, 0);

    FakeGrid h;
    h.SetColumn(0, 0, 10, "", 0);
    h.SetLineSize(3);
    h.InsertLine(0, 0);  // numbers 3 0 1 2
    h.DeleteLine(2);     // number 1 goes: 3 0 2 -> 2 0 1
    // Numbers above the deleted one drop by one and the rest stay, so they keep running from 0
    // without gaps while the lines keep their places.
    EXPECT_EQ(h.GetLineNumber(0), 2);
    EXPECT_EQ(h.GetLineNumber(1), 0);
    EXPECT_EQ(h.GetLineNumber(2), 1);
}

TEST(CellGridLines, ReadsOfMissingLinesLeaveOutputs)
{
    FakeGrid g;
    g.SetColumn(0, 0, 10, "", 0);
    g.SetLineSize(1);
    double d = 9;
    int i = 9;
    CString s("keep");
    bool b = true;
    g.GetLineItem(1, 0, &d);
    g.GetLineItem(1, 0, &i);
    g.GetLineItem(1, 0, s);
    g.GetCheck(1, 0, &b);
    EXPECT_EQ(d, 9);
    EXPECT_EQ(i, 9);
    EXPECT_STREQ(s, "keep");
    EXPECT_TRUE(b);
    // The cell exists and is not checked, so here the output is written.
    g.GetCheck(0, 0, &b);
    EXPECT_FALSE(b);
    EXPECT_EQ(g.GetLineData(5), 0);
    EXPECT_FALSE(g.GetSelectStat(5));
    g.SetLineItem(-1, 0, 3.0);  // ignored, no crash
    g.MultiLineSelect(0, true);
    EXPECT_TRUE(g.GetSelectStat(0));
}

// --- selection and notification order ---------------------------------------

TEST(CellGridSelection, NothingSelected)
{
    // Unlike reads of a line that does not exist, this query always writes its outputs: -1
    // replaces each 5.
    FakeGrid g;
    MakeStandard(g, 0);
    int line = 5, column = 5, state = 5;
    EXPECT_FALSE(g.GetSelectedCell(&line, &column, &state));
    EXPECT_EQ(line, -1);
    EXPECT_EQ(column, -1);
    EXPECT_EQ(state, -1);
}

TEST(CellGridSelection, SelectCellNotifiesEachPaneBeforeStoring)
{
    FakeGrid g;
    MakeStandard(g, 0);
    // a scrolling column: the fixed pane takes the line alone, then the
    // scrolling pane the cell
    g.SelectCell(2, 1);
    // The pane that does not own the cell reports column -1, and it does so before the owner
    // reports the cell itself.
    EXPECT_EQ(g.log.sent, (std::vector<Sent>{{1, -1, 2, 0, ""}, {1, 1, 2, 0, ""}}));
    g.Clear();
    g.SelectCell(3, 0);  // a fixed column: the other way round
    EXPECT_EQ(g.log.sent, (std::vector<Sent>{{1, -1, 3, 0, ""}, {1, 0, 3, 0, ""}}));
    int l, c, s;
    EXPECT_TRUE(g.GetSelectedCell(&l, &c, &s));
    EXPECT_EQ(c, 0);
    EXPECT_EQ(s, 0);

    // a click: while the parent handles code 1 the previous cell is answered
    std::vector<int> seen;
    // Asks the grid for its selection from inside the notification, as a parent's handler would.
    g.log.hook = [&](const CCellNotifyInfo& i) {
        if (i.code == CELLN_SELCHANGE) {
            int ll, cc, ss;
            g.GetSelectedCell(&ll, &cc, &ss);
            seen.insert(seen.end(), {ll, cc});
        }
    };
    g.SelectCell(2, 1);
    // The SelectCell above has run the hook too, so its entries are dropped before the click.
    seen.clear();
    g.Clear();
    const CPoint p = CellPoint(g.scroll, 1, 4);
    g.scroll.MouseLButtonDown(p.x, p.y, false, false);
    EXPECT_EQ(g.log.sent[0], (Sent{1, 2, 4, 0, ""}));
    EXPECT_EQ(seen, (std::vector<int>{2, 1}));
}

TEST(CellGridEditing, TypingEnterStoresMovesAndReportsAfterNextSelection)
{
    FakeGrid g;
    MakeStandard(g, 0);
    g.SelectCell(0, 1);
    g.Clear();
    g.scroll.KeyDownTyping('7');
    ASSERT_TRUE(g.scroll.editShown);
    EXPECT_STREQ(g.scroll.editText, "");  // typing replaces the content
    // In the real window the character reaches the edit box by itself; here the test puts it
    // there.
    g.scroll.editText = "7";
    int l, c, s;
    g.GetSelectedCell(&l, &c, &s);
    EXPECT_EQ(s, 1);
    std::vector<int> selAtEditEnd;
    g.log.hook = [&](const CCellNotifyInfo& i) {
        if (i.code == CELLN_EDITEND) {
            int ll, cc, ss;
            g.GetSelectedCell(&ll, &cc, &ss);
            selAtEditEnd.push_back(ll);
        }
    };
    EXPECT_TRUE(g.scroll.PreTranslateKeyDown(VK_RET, false));
    EXPECT_EQ(g.log.sent, (std::vector<Sent>{{1, 1, 1, 0, ""}, {2, 1, 0, 25, ""}}));
    EXPECT_EQ(selAtEditEnd, std::vector<int>{1});  // the selection has moved on
    int v = 0;
    g.GetLineItem(0, 1, &v);
    EXPECT_EQ(v, 7);
    EXPECT_FALSE(g.scroll.editShown);
}

TEST(CellGridEditing, NumbersAreTakenByColumnType)
{
    FakeGrid g;
    MakeStandard(g, 0);
    // The same text, "3.99", is entered in both columns: the whole number column stores 3, the
    // real one keeps 3.99.
    for (int column : {1, 2}) {
        g.SelectCell(4, column);
        g.scroll.KeyDownTyping('3');
        g.scroll.editText = "3.99";
        g.scroll.PreTranslateKeyDown(VK_RET, false);  // last line: stays
    }
    double a = 0, b = 0;
    g.GetLineItem(4, 1, &a);
    g.GetLineItem(4, 2, &b);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 3.99);
    EXPECT_EQ(Text(g, 4, 2), "3.99");
    int l, c, s;
    g.GetSelectedCell(&l, &c, &s);
    EXPECT_EQ(l, 4);  // Enter on the last line without the extra line stays there
}

// Code 2 stands for a stored edit, so a cancelled one must leave the log empty and the cell as it
// was.
TEST(CellGridEditing, EscapeCancelsWithoutNotification)
{
    FakeGrid g;
    MakeStandard(g, 0);
    g.SelectCell(1, 5);
    g.scroll.PreTranslateKeyDown(VK_RET, false);  // opens, filled
    g.scroll.editText = "changed";
    g.Clear();
    EXPECT_TRUE(g.scroll.PreTranslateKeyDown(VK_ESC, false));
    EXPECT_TRUE(g.log.sent.empty());
    EXPECT_FALSE(g.scroll.IsEditing());
    CString t;
    g.GetLineItem(1, 5, t);
    EXPECT_STREQ(t, "");
    EXPECT_TRUE(g.scroll.PreTranslateKeyDown(VK_ESC, false));  // consumed also when nothing is open
}

TEST(CellGridEditing, EnterOpensFilledEditorAndRequestsEdit)
{
    FakeGrid g;
    MakeStandard(g, 0);
    g.SelectCell(2, 1);
    g.Clear();
    g.scroll.PreTranslateKeyDown(VK_RET, false);
    EXPECT_STREQ(g.scroll.editText, "27");
    // Opening with Enter shows the stored 25 + 2 and sends code 8, which opening by typing does
    // not send.
    EXPECT_EQ(g.log.sent, (std::vector<Sent>{{8, 1, 2, 0, ""}}));
}

TEST(CellGridEditing, UnchangedConfirmationKeepsStoredValueAndText)
{
    FakeGrid g;
    MakeStandard(g, 0);
    std::string longText(150, 'a');
    // The editor holds only the beginning of this text. Writing it back on an unchanged Enter
    // would cut the stored text.
    longText += std::string(60, 'b');  // 210 bytes: more than the editor shows
    g.SetLineItem(0, 5, longText.c_str());
    // Shown with two decimals as 3.14, so storing the shown text would lose the remaining digits.
    g.SetLineItem(0, 2, 3.14159);
    for (int column : {5, 2}) {
        g.SelectCell(0, column);
        g.scroll.PreTranslateKeyDown(VK_RET, false);  // filled with the shown text
        g.Clear();
        g.scroll.PreTranslateKeyDown(VK_RET, false);  // confirmed as it is
        // Other codes are allowed, since Enter also moves the selection.
        for (const Sent& s : g.log.sent)
            EXPECT_NE(s.code, 2) << "column " << column;
    }
    CString t;
    g.GetLineItem(0, 5, t);
    EXPECT_EQ(std::string(t), longText);
    double v = 0;
    g.GetLineItem(0, 2, &v);
    EXPECT_EQ(v, 3.14159);
}

TEST(CellGridEditing, EnteredTextIsCutWithoutSplittingACharacter)
{
    FakeGrid g;
    MakeStandard(g, 0);
    g.SelectCell(0, 5);
    g.scroll.KeyDownTyping('A');
    std::string typed = "a";
    for (int i = 0; i < 120; ++i)
        typed += "表";  // 1 + 240 bytes; byte 199 would be a lead byte
    g.scroll.editText = typed.c_str();
    g.scroll.PreTranslateKeyDown(VK_RET, false);
    CString t;
    g.GetLineItem(0, 5, t);
    // 1 + 2 * 99 = 199: the limit of 199 bytes falls exactly between two characters, so all of it
    // is used.
    EXPECT_EQ(t.GetLength(), 199);
    EXPECT_EQ(std::string(t), typed.substr(0, 199));
    g.SelectCell(0, 5);
    // Two single bytes in front shift the characters: 2 + 2 * 98 = 198, and one more would need
    // byte 200.
    typed = "ab";
    for (int i = 0; i < 120; ++i)
        typed += "表";
    g.scroll.KeyDownTyping('A');
    g.scroll.editText = typed.c_str();
    g.scroll.PreTranslateKeyDown(VK_RET, false);
    g.GetLineItem(0, 5, t);
    EXPECT_EQ(t.GetLength(), 198);  // the 199th byte would start a character
}

TEST(CellGridEditing, ExtraLineAppendsOnlyWithAValue)
{
    FakeGrid g;
    MakeStandard(g, CELLS_EXTRALINE | CELLS_EDITEXTRA, 2);
    const CPoint p = CellPoint(g.scroll, 4, 2);  // column 5 of the grid, the extra line
    g.Clear();
    g.scroll.MouseLButtonDblClk(p.x, p.y);
    ASSERT_TRUE(g.scroll.editShown);
    EXPECT_STREQ(g.scroll.editText, "");
    // Confirming the extra line with nothing entered must leave the number of lines at 2.
    g.scroll.PreTranslateKeyDown(VK_RET, false);
    EXPECT_EQ(g.GetLineSize(), 2);
    g.Clear();
    g.scroll.MouseLButtonDblClk(p.x, p.y);
    g.scroll.editText = "新";
    g.scroll.PreTranslateKeyDown(VK_RET, false);
    ASSERT_EQ(g.GetLineSize(), 3);
    CString t;
    g.GetLineItem(2, 5, t);
    EXPECT_STREQ(t, "新");
    EXPECT_EQ(g.GetLineNumber(2), 2);
    ASSERT_FALSE(g.log.sent.empty());
    // The line did not exist before the edit, so the old value is 0 and the old text empty.
    EXPECT_EQ(g.log.sent.back(), (Sent{2, 5, 2, 0, ""}));
    EXPECT_EQ(g.scroll.total.cy, 15 + 16 * 4 + 1);  // three lines and the extra one
}

TEST(CellGridEditing, DoubleClickOrderAndReadOnlyColumns)
{
    FakeGrid g;
    MakeStandard(g, 0);
    // Appended after Create with the read-only flag 0x1000. As one column is fixed, grid column 6
    // is column 5 of the scrolling pane.
    g.SetColumn(6, 0x1000 | 2, 40, "読", 0);
    g.SelectCell(0, 5);
    g.scroll.PreTranslateKeyDown(VK_RET, false);
    g.scroll.editText = "x";
    g.Clear();
    const CPoint p = CellPoint(g.scroll, 5, 3);  // the read-only column
    g.scroll.MouseLButtonDblClk(p.x, p.y);
    EXPECT_FALSE(g.scroll.IsEditing());
    // read-only: no editor opens and nothing is selected, yet code 8 is sent
    ASSERT_EQ(g.log.sent.size(), 3u);
    EXPECT_EQ(g.log.sent[0], (Sent{2, 5, 0, 0, ""}));  // the open edit ended first
    EXPECT_EQ(g.log.sent[1], (Sent{7, 6, 3, 0, ""}));
    EXPECT_EQ(g.log.sent[2], (Sent{8, 6, 3, 0, ""}));
}

TEST(CellGridEditing, ClickWhileEditingReportsSelectionThenEditThenClick)
{
    FakeGrid g;
    MakeStandard(g, 0);
    g.SelectCell(0, 1);
    g.scroll.KeyDownTyping('9');
    g.scroll.editText = "9";
    g.Clear();
    const CPoint p = CellPoint(g.scroll, 1, 3);
    g.scroll.MouseLButtonDown(p.x, p.y, false, false);
    ASSERT_EQ(g.log.sent.size(), 3u);
    // The order is the new selection, the ended edit of the old cell, then the click.
    EXPECT_EQ(g.log.sent[0], (Sent{1, 2, 3, 0, ""}));
    EXPECT_EQ(g.log.sent[1], (Sent{2, 1, 0, 25, ""}));
    EXPECT_EQ(g.log.sent[2].code, 0);
    // The click position is given in grid coordinates: the pane's offset is added to x, while y is
    // the same in both.
    EXPECT_EQ(g.log.raw[2].x, p.x + g.scroll.paneX);
    EXPECT_EQ(g.log.raw[2].y, p.y);

    // A click in the other pane ends the fixed pane's edit: the new pane's
    // selection first (the parent still sees the edited cell then), the edit
    // of the fixed cell next, the click last.
    g.SelectCell(1, 0);
    g.fixed.KeyDownTyping('X');
    g.fixed.editText = "X";
    g.Clear();
    // One entry of line, column and state for each notification, taken while it is being handled.
    std::vector<std::array<int, 3>> seenSelection;
    g.log.hook = [&](const CCellNotifyInfo&) {
        int l, c, s;
        g.GetSelectedCell(&l, &c, &s);
        seenSelection.push_back({l, c, s});
    };
    const CPoint q = CellPoint(g.scroll, 0, 4);
    g.scroll.MouseLButtonDown(q.x, q.y, false, false);
    ASSERT_EQ(g.log.sent.size(), 3u);
    EXPECT_EQ(g.log.sent[0], (Sent{1, 1, 4, 0, ""}));
    EXPECT_EQ(g.log.sent[1], (Sent{2, 0, 1, 0, "L1"}));
    EXPECT_EQ(g.log.sent[2].code, 0);
    // During the first report the grid still answers the fixed cell with state 1, so its editor is
    // open. By the click report the new cell is stored and the state is 0.
    EXPECT_EQ(seenSelection[0], (std::array<int, 3>{1, 0, 1}));
    EXPECT_EQ(seenSelection[2], (std::array<int, 3>{4, 1, 0}));
    EXPECT_EQ(Text(g, 1, 0), "X");
    EXPECT_FALSE(g.fixed.IsEditing());
}

TEST(CellGridEditing, DropDownListAndHintList)
{
    FakeGrid g;
    MakeStandard(g, 0);
    g.SetLineItem(1, 3, 1.0);
    for (int i = 0; i < 25; ++i)
        g.AddItemList(4, "ヒント");
    g.SelectCell(1, 3);
    g.scroll.PreTranslateKeyDown(VK_RET, false);
    ASSERT_TRUE(g.scroll.comboShown);
    // The list opens on the stored index, not on its first item.
    EXPECT_EQ(g.scroll.comboSel, 1);
    // Up and Down belong to the open list
    EXPECT_FALSE(g.scroll.PreTranslateKeyDown(VK_D, false));
    g.scroll.comboSel = 2;
    g.Clear();
    // Closing the list confirms the choice: index 2 replaces 1, and the selection does not move,
    // so code 2 is the only report.
    g.scroll.DropListCloseUp();
    EXPECT_EQ(g.log.sent, (std::vector<Sent>{{2, 3, 1, 1, ""}}));
    EXPECT_EQ(Text(g, 1, 3), "丙");

    g.SelectCell(1, 4);
    g.scroll.PreTranslateKeyDown(VK_RET, false);
    EXPECT_TRUE(g.scroll.popupShown);
    EXPECT_EQ(g.scroll.popupItems.size(), 25u);  // the popup itself keeps 19
    g.Clear();
    // Enter with no hint picked closes the popup and leaves the cell alone.
    g.scroll.PreTranslateKeyDown(VK_RET, false);  // closes, stores nothing
    EXPECT_FALSE(g.scroll.IsEditing());
    for (const Sent& s : g.log.sent)
        EXPECT_NE(s.code, 2);
}

TEST(CellGridEditing, StoreEditValueAndUnselectCommit)
{
    FakeGrid g;
    MakeStandard(g, 0);
    g.SelectCell(2, 0);
    g.fixed.KeyDownTyping('Z');
    g.fixed.editText = "Z";
    g.Clear();
    g.StoreEditValue();
    EXPECT_EQ(g.log.sent, (std::vector<Sent>{{2, 0, 2, 0, "L2"}}));
    // StoreEditValue left the cell selected, so typing opens the editor again. The old text
    // reported next is the "Z" just stored.
    g.fixed.KeyDownTyping('Q');
    g.fixed.editText = "Q";
    g.Clear();
    // Dropping the selection must first store the open edit, or the "Q" would be lost.
    g.UnselectCell();
    EXPECT_EQ(g.log.sent, (std::vector<Sent>{{2, 0, 2, 0, "Z"}}));
    int l, c, s;
    EXPECT_FALSE(g.GetSelectedCell(&l, &c, &s));
}

TEST(CellGridKeys, ArrowsStayInTheirPane)
{
    FakeGrid g;
    MakeStandard(g, 0);
    g.SelectCell(0, 1);
    // Column 1 is the first scrolling column, so Left must not cross into the fixed pane; Right in
    // the only fixed column likewise stays.
    g.scroll.PreTranslateKeyDown(VK_L, false);
    int l, c, s;
    g.GetSelectedCell(&l, &c, &s);
    EXPECT_EQ(c, 1);
    g.SelectCell(0, 0);
    g.fixed.PreTranslateKeyDown(VK_R, false);
    g.GetSelectedCell(&l, &c, &s);
    EXPECT_EQ(c, 0);
    g.fixed.PreTranslateKeyDown(VK_D, false);
    g.fixed.PreTranslateKeyDown(VK_D, false);
    g.fixed.PreTranslateKeyDown(VK_U, false);
    g.GetSelectedCell(&l, &c, &s);
    EXPECT_EQ(l, 1);
    // Left and Right go to an open editor
    g.fixed.KeyDownTyping('A');
    EXPECT_FALSE(g.fixed.PreTranslateKeyDown(VK_L, false));
    // other keys are passed on
    EXPECT_FALSE(g.fixed.PreTranslateKeyDown(0x41, false));
}

TEST(CellGridKeys, TypingIgnoresModifierAndImeKeys)
{
    FakeGrid g;
    MakeStandard(g, 0);
    g.SelectCell(0, 1);
    // Shift, Ctrl and the input method's key arrive as key presses too, but must not replace a
    // cell's content.
    for (UINT key : {0x10u, 0x11u, 0xE5u})
        g.scroll.KeyDownTyping(key);
    EXPECT_FALSE(g.scroll.IsEditing());
    // With CELLS_READONLY even an ordinary character must not open an editor.
    FakeGrid r;
    MakeStandard(r, CELLS_READONLY);
    r.SelectCell(0, 1);
    r.scroll.KeyDownTyping('1');
    EXPECT_FALSE(r.scroll.IsEditing());
}

// --- mouse --------------------------------------------------------------------

TEST(CellGridMouse, HitTestsAndHeaderClicks)
{
    FakeGrid g;
    MakeStandard(g, CELLS_LINENUMBER);
    // the fixed pane has the line numbers
    EXPECT_EQ(g.fixed.GetLineNumWidth(), 40);
    g.Clear();
    g.fixed.MouseLButtonDown(5, 5, false, false);
    EXPECT_EQ(g.log.raw.back().code, 6);
    EXPECT_EQ(g.log.raw.back().column, 32767);
    // The scrolling pane has no line numbers, so x = 10 already lies in its first column, which is
    // grid column 1.
    g.scroll.MouseLButtonDown(10, 5, false, false);
    EXPECT_EQ(g.log.raw.back().column, 1);
    // right of the last scrolling column on an existing line
    g.Clear();
    // Twenty pixels right of the last column: the line is still known, but the column is reported
    // as -1.
    const CRect last = g.scroll.GetCellRect(4, 2);
    g.scroll.MouseLButtonDown(last.right + 20, last.top + 3, false, false);
    EXPECT_EQ(g.log.raw.back().code, 0);
    EXPECT_EQ(g.log.raw.back().column, -1);
    EXPECT_EQ(g.log.raw.back().line, 2);
    // below the last line
    g.scroll.MouseLButtonDown(10, g.scroll.GetCellRect(0, 6).top, false, false);
    EXPECT_EQ(g.log.raw.back().column, -1);
    EXPECT_EQ(g.log.raw.back().line, -1);
}

TEST(CellGridMouse, ColumnBorderResizesWithAMinimum)
{
    FakeGrid g;
    MakeStandard(g, 0);
    const CRect r = g.scroll.GetCellRect(0, 0);  // a 40-pixel column
    // Pressing two pixels beside this border must still grab it, though the point lies over the
    // next column's title.
    const int border = r.right;                   // its grid line is the next pixel
    g.Clear();
    g.scroll.MouseLButtonDown(border + 2, 3, false, false);
    EXPECT_TRUE(g.log.sent.empty());  // a resize, not a title click
    EXPECT_TRUE(g.scroll.IsResizing());
    // 40 - 50 would give -10; the width stops at the minimum of 8.
    g.scroll.MouseMove(border + 2 - 50, 3, true);
    EXPECT_EQ(g.scroll.Column(0)->m_Width, 8);
    g.scroll.MouseLButtonUp();
    EXPECT_FALSE(g.scroll.captured);
}

TEST(CellGridMouse, RightButton)
{
    FakeGrid g;
    MakeStandard(g, 0);
    const CPoint p = CellPoint(g.scroll, 0, 2);
    g.Clear();
    g.scroll.MouseRButtonDown(p.x, p.y);
    g.scroll.MouseRButtonUp(p.x, p.y);
    // Pressing selects the cell (1) and reports the press (3); releasing reports 4 for the same
    // cell.
    ASSERT_EQ(g.log.sent.size(), 3u);
    EXPECT_EQ(g.log.sent[0], (Sent{1, 1, 2, 0, ""}));
    EXPECT_EQ(g.log.sent[1].code, 3);
    EXPECT_EQ(g.log.sent[2], (Sent{4, 1, 2, 0, ""}));
}

TEST(CellGridMouse, MultiLineShiftClickAndDrag)
{
    FakeGrid g;
    MakeStandard(g, CELLS_MULTILINE | CELLS_SELECTLINE, 12);
    auto marks = [&] {
        std::vector<int> m;
        for (int i = 0; i < g.GetLineSize(); ++i)
            if (g.GetSelectStat(i))
                m.push_back(i);
        return m;
    };
    CPoint p = CellPoint(g.scroll, 0, 3);
    g.scroll.MouseLButtonDown(p.x, p.y, false, false);
    g.scroll.MouseLButtonUp();
    p = CellPoint(g.scroll, 0, 8);
    g.Clear();
    g.scroll.MouseLButtonDown(p.x, p.y, true, false);
    g.scroll.MouseLButtonUp();
    EXPECT_EQ(marks(), (std::vector<int>{3, 4, 5, 6, 7, 8}));
    // The change of the marks (5) is reported after the selection change.
    EXPECT_EQ(g.log.sent[1].code, 5);

    FakeGrid d;
    MakeStandard(d, CELLS_MULTILINE, 12);
    p = CellPoint(d.scroll, 0, 2);
    d.scroll.MouseLButtonDown(p.x, p.y, false, false);
    for (int line : {2, 3, 3, 5}) {
        const CPoint q = CellPoint(d.scroll, 0, line);
        d.scroll.MouseMove(q.x, q.y, true);
    }
    d.scroll.MouseLButtonUp();
    std::vector<int> m;
    for (int i = 0; i < d.GetLineSize(); ++i)
        if (d.GetSelectStat(i))
            m.push_back(i);
    EXPECT_EQ(m, (std::vector<int>{2, 3, 4, 5}));
    EXPECT_TRUE(d.fixed.Line(4)->m_Selected);  // marks live in both panes
}

TEST(CellGridMouse, MultiCellCtrlAddsAndOtherColumnClears)
{
    FakeGrid g;
    MakeStandard(g, CELLS_MULTICELL);
    // Takes the grid's column number and turns it into the pane's by subtracting the one fixed
    // column.
    auto click = [&](int column, int line, bool shift, bool ctrl) {
        const CPoint p = CellPoint(g.scroll, column - 1, line);
        g.scroll.MouseLButtonDown(p.x, p.y, shift, ctrl);
        g.scroll.MouseLButtonUp();
    };
    click(1, 0, false, false);
    click(1, 3, false, true);
    EXPECT_TRUE(g.GetMultiSelectedCellStat(0, 1));
    EXPECT_TRUE(g.GetMultiSelectedCellStat(3, 1));
    EXPECT_FALSE(g.GetMultiSelectedCellStat(1, 1));
    EXPECT_EQ(g.GetMultiSelectedCellColumn(), 1);
    g.SetMultiSelectedCellItem(1, 42);
    int v = 0;
    g.GetLineItem(3, 1, &v);
    EXPECT_EQ(v, 42);
    g.GetLineItem(1, 1, &v);
    EXPECT_EQ(v, 26);
    click(1, 1, true, false);  // shift extends to the nearest marked cell
    EXPECT_TRUE(g.GetMultiSelectedCellStat(0, 1));
    EXPECT_TRUE(g.GetMultiSelectedCellStat(1, 1));
    EXPECT_FALSE(g.GetMultiSelectedCellStat(2, 1));
    EXPECT_TRUE(g.GetMultiSelectedCellStat(3, 1));
    click(2, 2, false, true);  // another column: all marks go first
    EXPECT_FALSE(g.GetMultiSelectedCellStat(0, 1));
    EXPECT_TRUE(g.GetMultiSelectedCellStat(2, 2));
    EXPECT_EQ(g.GetMultiSelectedCellColumn(), 2);
    g.UnselectCell();
    EXPECT_EQ(g.GetMultiSelectedCellColumn(), -1);
}

// --- scrolling geometry -----------------------------------------------------------

TEST(CellGridGeometry, TotalHeightAndEnsureVisible)
{
    FakeGrid g;
    MakeStandard(g, 0, 4);
    // 15 + 16 * 4 + 1 = 80; the extra line below adds another 16.
    EXPECT_EQ(g.scroll.total.cy, 80);
    FakeGrid e;
    MakeStandard(e, CELLS_EXTRALINE, 4);
    EXPECT_EQ(e.scroll.total.cy, 96);

    FakeGrid v;
    MakeStandard(v, 0, 40);  // the client shows 10 lines under the header
    // Moving down scrolls just far enough: 25 - 10 + 1 = 16 becomes the first visible line. Moving
    // up puts the selected line at the top.
    v.SelectCell(25, 1);
    EXPECT_EQ(v.scroll.syLines, 16);  // lines 16..25 visible: 25 is the last
    EXPECT_EQ(v.fixed.syLines, 16);   // the partner follows
    v.SelectCell(3, 1);
    EXPECT_EQ(v.scroll.syLines, 3);
}

// --- sorting ------------------------------------------------------------------------

int g_compareCalls = 0;
int CompareAscending(int a, int b, int)
{
    ++g_compareCalls;
    return a - b;
}
int CompareEqual(int, int, int)
{
    ++g_compareCalls;
    return 0;
}
// Counts through the caller's pointer instead of the global, which shows that the pointer reaches
// the comparison; param scales the result, so 1 keeps the order descending.
int CompareDescendingEx(int a, int b, int param, void* pointer)
{
    ++*static_cast<int*>(pointer);
    return (b - a) * param;
}

TEST(CellGridSort, KeepsSelectionLineNumbersAndCountsComparisons)
{
    FakeGrid g;
    MakeStandard(g, 0);
    const int data[] = {30, 10, 50, 20, 40};
    for (int i = 0; i < 5; ++i)
        g.SetLineData(i, data[i]);
    g.SelectCell(0, 1);  // the line with data 30
    g_compareCalls = 0;
    g.Clear();
    g.SortItems(CompareAscending, 0);
    // Five lines make 5 * 4 / 2 = 10 pairs, each compared once.
    EXPECT_EQ(g_compareCalls, 10);
    std::vector<int> keys, numbers;
    for (int i = 0; i < 5; ++i) {
        keys.push_back(g.GetLineData(i));
        numbers.push_back(g.GetLineNumber(i));
    }
    EXPECT_EQ(keys, (std::vector<int>{10, 20, 30, 40, 50}));
    EXPECT_EQ(numbers, (std::vector<int>{1, 3, 0, 4, 2}));
    EXPECT_EQ(Text(g, 2, 0), "L0");  // cells travel with their lines
    int l, c, s;
    g.GetSelectedCell(&l, &c, &s);
    EXPECT_EQ(l, 2);
    EXPECT_EQ(c, 1);
    ASSERT_FALSE(g.log.sent.empty());
    EXPECT_EQ(g.log.sent.back(), (Sent{1, 1, 2, 0, ""}));  // reselected where its line went

    int calls = 0;
    g.SortLinesEx(CompareDescendingEx, 1, &calls);
    EXPECT_EQ(calls, 10);
    // This sort passes line numbers, not line data, to the comparison, so the highest number comes
    // first.
    EXPECT_EQ(g.GetLineNumber(0), 4);
    // Sorting by ascending number brings back the order in which the lines were made.
    g.SortLines(CompareAscending, 0);
    EXPECT_TRUE(g.CheckLineNumberOrder());
    g.GetSelectedCell(&l, &c, &s);
    // The selection has followed the line with data 30 through all three sorts.
    EXPECT_EQ(g.GetLineData(l), 30);
}

TEST(CellGridSort, EqualKeysChangeNothing)
{
    FakeGrid g;
    MakeStandard(g, 0);
    g_compareCalls = 0;
    g.SortItems(CompareEqual, 0);
    // Equal results do not shorten the sort: all 10 pairs are still compared, and no line moves.
    EXPECT_EQ(g_compareCalls, 10);
    EXPECT_TRUE(g.CheckLineNumberOrder());
}

TEST(CellGridSort, SortItemsDropsASelectionOnTheExtraLine)
{
    FakeGrid g;
    MakeStandard(g, CELLS_EXTRALINE, 3);
    // With three lines, index 3 is the extra line. It is no stored line that sorting could move,
    // so the selection cannot follow it and is dropped.
    g.SelectCell(3, 1);
    g.SortItems(CompareAscending, 0);
    int l, c, s;
    EXPECT_FALSE(g.GetSelectedCell(&l, &c, &s));
    EXPECT_EQ(l, -1);
}

}  // namespace
