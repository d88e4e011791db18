// The cell grid's windows under Wine: a parent holding a grid, driven by
// keyboard and mouse messages, checking what the parent is told.
#include "CellCtrl.h"
#include "ZoWndGdi.h"
#include "WindowTestHelpers.h"
#include "Cp932.h"

#include <algorithm>
#include <cstring>

#include <gtest/gtest.h>

using ZoTest::Pump;
using ZoTest::PressKey;

namespace {

// Drives a real grid window with posted keys and sent mouse messages and checks the notifications,
// cell values and window geometry that result. The fixture places the grid between two buttons;
// its handler turns each notification from the grid into a Seen record by code and appends it to
// seen, which tests clear just before the action they measure. The grid's inner windows are
// reached by id: 3000 is the fixed pane, 3001 the bar between the panes and 3002 the scrolling
// pane. Posted keys and creation messages take effect while messages are pumped, so checks come
// after a pump. The last tests build their own grids or fonts for the hint list and the
// underscore.
struct Seen {
    UINT code;
    int column;
    int line;
    double oldValue;
    std::string oldText;
};

// The parent is declared first, so it is destroyed last, after the wrappers of its child windows.
class CellCtrlWindow : public ::testing::Test {
protected:
    ZoTest::CTestParent parent;
    CCellCtrl grid;
    CButton before, after;
    std::vector<Seen> seen;

    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateTop("grid", 700, 400));
        parent.onNotify = [this](const NMHDR* h) {
            if (h->hwndFrom != grid.m_hWnd)
                return;
            // Fields that a code's structure does not carry stay zero or empty; a record of code 5
            // has nothing but its code.
            Seen s{h->code, 0, 0, 0.0, ""};
            // The code tells which structure the header begins. A code put in the wrong group
            // would make the cast read fields that are not there.
            switch (h->code) {
            case 0: case 3: case 4: case 7: {
                auto* r = reinterpret_cast<const NM_CELLCTRL_POINT*>(h);
                s.column = r->column;
                s.line = r->line;
                break;
            }
            // Only an ended edit carries the old content. The text is copied into a string, so the
            // record does not depend on the notification's storage once the handler returns.
            case 2: {
                auto* r = reinterpret_cast<const NM_CELLCTRL_EDITEND*>(h);
                s.column = r->column;
                s.line = r->line;
                s.oldValue = r->oldValue;
                s.oldText = std::string(r->oldText);
                break;
            }
            case 6:
                s.column = reinterpret_cast<const NM_CELLCTRL_TITLE*>(h)->column;
                break;
            case 5:
                break;
            // The other codes, such as 1 (selection change) and 8 (edit request), are read as the
            // plain cell structure.
            default: {
                auto* r = reinterpret_cast<const NM_CELLCTRL*>(h);
                s.column = r->column;
                s.line = r->line;
                break;
            }
            }
            seen.push_back(s);
        };
        before.Create("before", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, CRect(10, 330, 90, 360), &parent, 11);
        // One fixed column: column 0 goes to the fixed pane and columns 1 to 5 to the scrolling
        // pane. All columns and lines are set before CreateEx, so creation has to take over a
        // filled grid.
        grid.SetSeparater(1);
        grid.SetStyle(CELLS_SELECTLINE | CELLS_LINENUMBER | CELLS_EXTRALINE | CELLS_EDITEXTRA);
        grid.SetColumn(0, 2, 80, "名前", 0);
        grid.SetColumn(1, 0x2000 | 0, 50, "兵数", 0);
        grid.SetColumn(2, 3, 70, "種類", 0);
        grid.AddItemList(2, "足軽");
        grid.AddItemList(2, "騎馬");
        grid.AddItemList(2, "鉄砲");
        grid.SetColumn(3, 1, 60, "比率", 2);
        grid.SetColumn(4, 5, 60, "増減", 0);
        grid.SetColumn(5, 6, 80, "印", 0);
        grid.SetLineSize(6);
        const char* names[] = {"織部", "北条", "武田", "上杉", "毛利", "島津"};
        for (int i = 0; i < 6; ++i) {
            grid.SetLineItem(i, 0, names[i]);
            grid.SetLineItem(i, 1, 25.0 + i);
            grid.SetLineItem(i, 2, static_cast<double>(i % 3));
            grid.SetLineItem(i, 3, 0.5 * i);
            grid.SetLineItem(i, 4, static_cast<double>(i));
            grid.SetLineItem(i, 5, "旗");
        }
        ASSERT_TRUE(grid.CreateEx(WS_EX_CLIENTEDGE, nullptr, "", WS_CHILD | WS_VISIBLE, CRect(10, 10, 600, 300),
                                  &parent, 2016));
        // Created last, so that it follows the grid in the parent's tab order;
        // TabWalksToTheNextTabStop depends on this.
        after.Create("after", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, CRect(100, 330, 180, 360), &parent, 12);
        Pump();
    }

    HWND Pane(UINT id) { return ::GetDlgItem(grid.m_hWnd, static_cast<int>(id)); }
    // The column counts within the scrolling pane, so 0 is column 1 of the grid. The point holds
    // only while nothing is scrolled. CellCenter(0, 3) gives x = 1 + 25 = 26 and y = 15 + 48 + 1 +
    // 7 = 71. The widths must match those given in SetUp.
    CPoint CellCenter(int column, int line)
    {
        // scrolling pane: columns after the fixed one; header and rows 15 high
        const int lnw = 0;
        int left = lnw + 1;
        const int widths[] = {50, 70, 60, 60, 80};
        for (int c = 0; c < column; ++c)
            left += widths[c] + 1;
        // Each line takes 16 pixels, 15 for the row and 1 for its grid line.
        const int top = 15 + 16 * line + 1;
        return CPoint(left + widths[column] / 2, top + 7);
    }
    std::vector<UINT> Codes() const
    {
        std::vector<UINT> c;
        for (const Seen& s : seen)
            c.push_back(s.code);
        return c;
    }
    // Reads the pane's edit control (id 1234) as UTF-16 and converts it to code page 932, so that
    // it can be compared with the narrow literals of the tests.
    std::string EditText(UINT paneId)
    {
        HWND edit = ::GetDlgItem(Pane(paneId), 1234);
        wchar_t buf[256] = {};
        ::GetWindowTextW(edit, buf, 256);
        return WideToCp932(buf);
    }
    // False both for a hidden editor and for one that does not exist, since IsWindowVisible fails
    // on a null handle.
    bool EditVisible(UINT paneId) { return ::IsWindowVisible(::GetDlgItem(Pane(paneId), 1234)) != FALSE; }
};

TEST_F(CellCtrlWindow, LayoutClampsTheFixedPane)
{
    CRect r;
    ::GetWindowRect(Pane(3000), &r);
    // 1 pixel at the left, 40 for the line numbers, then the 80 of the column with its grid line.
    EXPECT_EQ(r.Width(), 1 + 40 + 81);  // line numbers and one column
    // The outer width of 15 includes the client edge and is far below the 122 pixels the fixed
    // pane had, so the pane has to shrink.
    grid.MoveWindow(10, 10, 15, 100);
    Pump();
    ::GetWindowRect(Pane(3000), &r);
    EXPECT_EQ(r.Width(), 10);
    grid.MoveWindow(10, 10, 590, 290);
    Pump();
    ::GetWindowRect(Pane(3000), &r);
    EXPECT_EQ(r.Width(), 10);  // the clamped width stays
}

TEST_F(CellCtrlWindow, TypingThenEnterStoresMovesAndReportsInOrder)
{
    grid.SelectCell(0, 1);
    Pump();
    seen.clear();
    PressKey('7');
    EXPECT_TRUE(EditVisible(3002));
    EXPECT_EQ(EditText(3002), "7");
    int line, column, state;
    grid.GetSelectedCell(&line, &column, &state);
    // State 1 means that the selected cell is being edited; a cell that is only selected gives 0.
    EXPECT_EQ(state, 1);
    PressKey(VK_RETURN);
    ASSERT_EQ(Codes(), (std::vector<UINT>{1, 2}));
    EXPECT_EQ(seen[0].line, 1);
    EXPECT_EQ(seen[1].line, 0);
    EXPECT_EQ(seen[1].column, 1);
    EXPECT_EQ(seen[1].oldValue, 25);
    int v = 0;
    grid.GetLineItem(0, 1, &v);
    EXPECT_EQ(v, 7);
    EXPECT_FALSE(EditVisible(3002));
}

TEST_F(CellCtrlWindow, EscapeCancelsAndTheImeKeyOpensNothing)
{
    grid.SelectCell(2, 1);
    Pump();
    // This key code announces input that an input method has already taken; opening an editor on
    // it would disturb the composition.
    PressKey(VK_PROCESSKEY);
    EXPECT_FALSE(EditVisible(3002));
    PressKey(VK_RETURN);  // opens filled
    EXPECT_EQ(EditText(3002), "27");
    // Cleared after the editor is open, because opening with Enter sends a report of its own.
    // Escape itself must send none.
    seen.clear();
    PressKey(VK_ESCAPE);
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(EditVisible(3002));
    EXPECT_TRUE(::IsWindow(parent.m_hWnd));
}

TEST_F(CellCtrlWindow, DoubleClickOpensTheEditorAndReports)
{
    seen.clear();
    // Column 0 of the pane is column 1 of the grid, which is the number the reports carry.
    const CPoint p = CellCenter(0, 3);
    ::SendMessageW(Pane(3002), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    Pump();
    EXPECT_TRUE(EditVisible(3002));
    EXPECT_EQ(EditText(3002), "28");
    // Other reports, such as the selection change, may come before these two, so only the end of
    // the list is compared.
    const std::vector<UINT> codes = Codes();
    ASSERT_GE(codes.size(), 2u);
    EXPECT_EQ(codes[codes.size() - 2], 7u);
    EXPECT_EQ(codes.back(), 8u);
    EXPECT_EQ(seen.back().column, 1);
    EXPECT_EQ(seen.back().line, 3);
}

TEST_F(CellCtrlWindow, DropDownListStoresTheChosenItem)
{
    grid.SelectCell(1, 2);
    Pump();
    PressKey(VK_RETURN);
    HWND combo = ::GetDlgItem(Pane(3002), 2000);
    ASSERT_TRUE(::IsWindowVisible(combo));
    EXPECT_EQ(::SendMessageW(combo, CB_GETCURSEL, 0, 0), 1);
    // CB_SETCURSEL raises no selection notification by itself, so it is the closing of the list
    // that makes the grid read and store item 2.
    seen.clear();
    ::SendMessageW(combo, CB_SETCURSEL, 2, 0);
    ::SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);  // closes up
    Pump();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().code, 2u);
    EXPECT_EQ(seen.back().oldValue, 1);
    char text[64];
    grid.GetCellText(1, 2, text, sizeof text);
    EXPECT_STREQ(text, "鉄砲");
    EXPECT_FALSE(::IsWindowVisible(combo));
}

// With the focus in the grid, Tab has to leave it for the following button, not go to another cell
// or back to the earlier button.
TEST_F(CellCtrlWindow, TabWalksToTheNextTabStop)
{
    grid.SetFocus();
    Pump();
    PressKey(VK_TAB);
    EXPECT_EQ(::GetFocus(), after.m_hWnd);
}

TEST_F(CellCtrlWindow, ArrowsAndHeaderClick)
{
    grid.SelectCell(0, 1);
    Pump();
    PressKey(VK_DOWN);
    PressKey(VK_RIGHT);
    int line, column, state;
    grid.GetSelectedCell(&line, &column, &state);
    EXPECT_EQ(line, 1);
    EXPECT_EQ(column, 2);
    PressKey(VK_LEFT);
    PressKey(VK_LEFT);  // stays in the scrolling pane
    grid.GetSelectedCell(&line, &column, &state);
    EXPECT_EQ(column, 1);
    // The point (10, 5) lies in the 15 pixel header above the 40 pixel line numbers. That header
    // belongs to no column, so the click is reported with column 32767.
    seen.clear();
    ::SendMessageW(Pane(3000), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 5));
    ::SendMessageW(Pane(3000), WM_LBUTTONUP, 0, MAKELPARAM(10, 5));
    Pump();
    ASSERT_EQ(Codes(), std::vector<UINT>{6});
    EXPECT_EQ(seen[0].column, 32767);
}

TEST_F(CellCtrlWindow, InsertTextLeavesTheClipboardAlone)
{
    // A second format besides the text shows whether the whole clipboard survives: saving and
    // restoring the text alone would lose this one.
    const UINT privateFormat = ::RegisterClipboardFormatW(L"ZoTestFormat");
    ASSERT_TRUE(ZoTest::OpenClipboardFor(parent.m_hWnd));
    ::EmptyClipboard();
    HGLOBAL text = ::GlobalAlloc(GMEM_MOVEABLE, 16);
    // Four letters and the terminator, two bytes each, make 10 bytes. Once SetClipboardData
    // succeeds the system owns the memory, so the test does not free it.
    std::memcpy(::GlobalLock(text), L"CLIP", 10);
    ::GlobalUnlock(text);
    ::SetClipboardData(CF_UNICODETEXT, text);
    HGLOBAL priv = ::GlobalAlloc(GMEM_MOVEABLE, 4);
    std::memcpy(::GlobalLock(priv), "abc", 4);
    ::GlobalUnlock(priv);
    ::SetClipboardData(privateFormat, priv);
    ::CloseClipboard();

    grid.InsertTextToEditCell("無視");  // nothing is open
    grid.SelectCell(0, 5);
    Pump();
    PressKey(VK_RETURN);
    grid.InsertTextToEditCell("印");  // at the caret, which opening put at the start
    EXPECT_EQ(EditText(3002), "印旗");
    EXPECT_TRUE(::IsClipboardFormatAvailable(privateFormat));
    ASSERT_TRUE(ZoTest::OpenClipboardFor(parent.m_hWnd));
    const wchar_t* clip = static_cast<const wchar_t*>(::GlobalLock(::GetClipboardData(CF_UNICODETEXT)));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(std::wstring(clip), L"CLIP");
    ::CloseClipboard();
    seen.clear();
    grid.StoreEditValue();
    // Storing on request leaves the selection where it is, so the ended edit is the only report.
    ASSERT_EQ(Codes(), std::vector<UINT>{2});
    EXPECT_EQ(seen[0].oldText, "旗");
    CString stored;
    grid.GetLineItem(0, 5, stored);
    EXPECT_STREQ(stored, "印旗");
}

TEST_F(CellCtrlWindow, ExtraLineAppendsALine)
{
    const CPoint p = CellCenter(4, 6);  // the extra line, text column
    ::SendMessageW(Pane(3002), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    Pump();
    ASSERT_TRUE(EditVisible(3002));
    // Confirming the empty editor of the extra line must not append a line; the same steps with a
    // typed letter below do.
    PressKey(VK_RETURN);
    EXPECT_EQ(grid.GetLineSize(), 6);
    ::SendMessageW(Pane(3002), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    Pump();
    PressKey('A');
    seen.clear();
    PressKey(VK_RETURN);
    EXPECT_EQ(grid.GetLineSize(), 7);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().code, 2u);
    EXPECT_EQ(seen.back().line, 6);
}

// Only column 1 is selected, but CELLS_SELECTLINE colours the whole line, so a cell of another
// column is probed. Its centre is x = 87; 30 further right is 117, close to the cell's right end
// and away from its text.
TEST_F(CellCtrlWindow, PaintsTheSelectedLineAndTheFocusFrame)
{
    grid.SelectCell(2, 1);
    Pump();
    const CPoint p = CellCenter(1, 2);  // the right end of a list cell of the selected line
    EXPECT_EQ(ZoTest::PaintedPixel(Pane(3002), CPoint(p.x + 30, p.y)), static_cast<COLORREF>(0xFFE6C8));
    CPoint frame = CellCenter(0, 2);
    frame.y = 15 + 16 * 2 + 1 - 1;  // the frame's top row
    // A COLORREF has blue in its high byte, so this is pure blue.
    EXPECT_EQ(ZoTest::PaintedPixel(Pane(3002), frame), static_cast<COLORREF>(0xFF0000));
    const CPoint other = CellCenter(1, 4);  // a line not selected
    EXPECT_NE(ZoTest::PaintedPixel(Pane(3002), CPoint(other.x + 30, other.y)), static_cast<COLORREF>(0xFFE6C8));
    ZoTest::BringToFront(parent.m_hWnd);
    Pump(100);
    CRect wr;
    parent.GetWindowRect(&wr);
    EXPECT_TRUE(ZoTest::SaveScreenPng(wr, "cell_grid.png"));
}

}  // namespace

namespace {

TEST_F(CellCtrlWindow, SeparatorDragWidensTheFixedPane)
{
    // The mouse points are in the bar's own client area. Moving from 3 to 33 must widen the pane
    // by 30 once; the release at 33 must not add to it.
    HWND bar = Pane(3001);
    CRect before;
    ::GetWindowRect(Pane(3000), &before);
    ::SendMessageW(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 20));
    ::SendMessageW(bar, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(33, 20));
    ::SendMessageW(bar, WM_LBUTTONUP, 0, MAKELPARAM(33, 20));
    Pump();
    CRect after;
    ::GetWindowRect(Pane(3000), &after);
    EXPECT_EQ(after.Width(), before.Width() + 30);
    CRect barRect, scrollRect;
    ::GetWindowRect(bar, &barRect);
    ::GetWindowRect(Pane(3002), &scrollRect);
    EXPECT_EQ(barRect.left, after.right);
    // The bar between the panes is 7 pixels wide.
    EXPECT_EQ(scrollRect.left, after.right + 7);
}

TEST_F(CellCtrlWindow, WheelScrollsOneLinePerMessageInBothPanes)
{
    // Sixty lines are more than the panes can show, so there is room to scroll.
    grid.SetLineSize(60);
    Pump();
    ::SendMessageW(Pane(3002), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-3 * WHEEL_DELTA)), MAKELPARAM(100, 100));
    Pump();
    // The message carries three notches, yet the position moves by one. Positions count lines, and
    // the fixed pane has to keep the same one.
    EXPECT_EQ(::GetScrollPos(Pane(3002), SB_VERT), 1);
    EXPECT_EQ(::GetScrollPos(Pane(3000), SB_VERT), 1);
    ::SendMessageW(Pane(3002), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(100, 100));
    EXPECT_EQ(::GetScrollPos(Pane(3002), SB_VERT), 0);
}

TEST(CellCtrlHints, HintListKeepsNineteenEntriesAndGoesAboveNearTheBottom)
{
    ZoTest::CTestParent parent;
    ASSERT_TRUE(parent.CreateTop("hints", 400, 200));
    const int screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
    // Leaves about 220 pixels below the window's top, too few for a list of 382 pixels to open
    // downwards.
    parent.MoveWindow(20, screenHeight - 220, 400, 200);
    CCellCtrl grid;
    grid.SetColumn(0, 4, 120, "ヒント", 0);
    for (int i = 0; i < 25; ++i)
        grid.AddItemList(0, "候補");
    grid.SetLineSize(3);
    ASSERT_TRUE(grid.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 150), &parent, 7));
    Pump();
    grid.SelectCell(1, 0);
    Pump();
    PressKey(VK_RETURN);
    // the popup is a top-level window of this thread other than the parent
    struct Find {
        HWND skip, found;
    } find{parent.m_hWnd, nullptr};
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND w, LPARAM lp) -> BOOL {
            auto* f = reinterpret_cast<Find*>(lp);
            // Enumeration goes on to the end, so the last visible popup other than the parent is
            // kept.
            if (w != f->skip && ::IsWindowVisible(w) && (::GetWindowLongW(w, GWL_STYLE) & WS_POPUP))
                f->found = w;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&find));
    HWND popup = find.found;
    ASSERT_NE(popup, nullptr);
    CRect pr, cell;
    ::GetWindowRect(popup, &pr);
    // 19 rows of 20 pixels and a border of 2 make 382, although 25 hints were added.
    EXPECT_EQ(pr.Height(), 19 * 20 + 2);
    ::GetWindowRect(::GetDlgItem(grid.m_hWnd, 3002), &cell);
    EXPECT_LT(pr.bottom, cell.top + 15 + 16 * 1 + 1 + 15);  // above the cell's bottom
    int line, column, state;
    grid.GetSelectedCell(&line, &column, &state);
    // An open hint list counts as editing, just as an open edit box does.
    EXPECT_EQ(state, 1);
    PressKey(VK_ESCAPE);
    EXPECT_FALSE(::IsWindowVisible(popup));
}

}  // namespace

namespace {

// A cell holding only "_" shows ink at every font size of the grid, and each
// font's whole glyph cell fits in a row.
TEST(CellCtrlText, UnderscoresShowWithinTheirRowsAtEveryFontSize)
{
    for (int size : {0, 1, 2}) {
        ZoTest::CTestParent parent;
        ASSERT_TRUE(parent.CreateTop("underscore", 300, 140));
        CCellCtrl grid;
        // Without fixed columns, column 0 of the grid is also column 0 of the scrolling pane,
        // which is the pane measured and painted below.
        grid.SetSeparater(0);
        grid.SetFontSize(size);
        grid.SetColumn(0, 2, 100, "ID", 0);
        grid.SetLineSize(1);
        grid.SetLineItem(0, 0, "_");
        ASSERT_TRUE(grid.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 250, 100), &parent, 7));
        Pump();
        const CRect cell = grid.ScrollPane().GetCellRect(0, 0);
        int width = 0, height = 0;
        const std::vector<DWORD> painted = ZoTest::PaintedClient(::GetDlgItem(grid.m_hWnd, 3002), &width, &height);
        ASSERT_GE(height, cell.bottom) << size;
        // The background is taken near the right end of the cell, which the single short character
        // does not reach.
        const DWORD back = painted[static_cast<size_t>(cell.top + 1) * width + cell.right - 3];
        int inkRows = 0;
        for (int y = cell.top; y < cell.bottom; ++y) {
            bool ink = false;
            // The outermost pixel columns are left out, so that a line drawn at the cell's sides
            // does not count as ink.
            for (int x = cell.left + 1; x < cell.right - 1; ++x)
                ink = ink || painted[static_cast<size_t>(y) * width + x] != back;
            inkRows += ink ? 1 : 0;
        }
        EXPECT_GT(inkRows, 0) << "font size " << size;
        CClientDC dc(&grid);
        CFont* old = dc.SelectObject(&grid.CellFont());
        TEXTMETRICW tm = {};
        ::GetTextMetricsW(dc.m_hDC, &tm);
        dc.SelectObject(old);
        EXPECT_LE(tm.tmHeight, cell.Height()) << "font size " << size;
    }
}

// The fonts of the grids and of Mapwright's image tiles (12 high, 6 wide):
// each made font draws the underscore, and the cell height returned is its
// own.
TEST(CellCtrlText, GridFontsDrawTheUnderscore)
{
    // A positive lfHeight asks for a cell height, and a width of 0 lets the system choose the
    // width.
    const struct {
        int height, width;
    } cases[] = {{13, 0}, {15, 0}, {16, 0}, {12, 6}};
    for (const auto& c : cases) {
        LOGFONTA lf = {};
        lf.lfHeight = c.height;
        lf.lfWidth = c.width;
        lf.lfWeight = 500;
        lf.lfCharSet = SHIFTJIS_CHARSET;
        std::strcpy(lf.lfFaceName, "ＭＳ ゴシック");
        CFont font;
        const int cell = ZoWnd::CreateGridFont(font, lf);
        ASSERT_NE(font.m_hObject, nullptr);
        HDC dc = ::CreateCompatibleDC(nullptr);
        HGDIOBJ old = ::SelectObject(dc, static_cast<HFONT>(font));
        TEXTMETRICW tm = {};
        ::GetTextMetricsW(dc, &tm);
        EXPECT_EQ(cell, tm.tmHeight) << c.height;
        // The font made may be taller than asked for, but not lower; callers should lay out rows
        // by the returned height.
        EXPECT_GE(cell, c.height) << c.height;
        RECT r = {0, 0, 40, 40};
        BITMAPINFO info = {};
        // The negative height makes row 0 the top one. With 32 bits a pixel the rows have no
        // padding, so the bitmap is a plain array of 40 * 40 values.
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), 40, -40, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        HBITMAP page = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ oldPage = ::SelectObject(dc, page);
        ::FillRect(dc, &r, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        ::SetBkMode(dc, TRANSPARENT);
        ::TextOutW(dc, 2, 2, L"_", 1);
        ::GdiFlush();
        // GdiFlush has finished the drawing, so the memory may be read. The high byte holds no
        // colour and is masked off before comparing with white.
        const DWORD* p = static_cast<const DWORD*>(bits);
        EXPECT_TRUE(std::any_of(p, p + 40 * 40, [](DWORD v) { return (v & 0xFFFFFF) != 0xFFFFFF; })) << c.height;
        ::SelectObject(dc, oldPage);
        ::DeleteObject(page);
        ::SelectObject(dc, old);
        ::DeleteDC(dc);
    }
}

}  // namespace
