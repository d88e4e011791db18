// The variable list: scalars with their values, arrays by name, and the
// elements of the array chosen (selection notifications of the array grid),
// with a screenshot; the message window's "変数一覧" button.
#include "MessageDlg.h"
#include "ScriptVariables.h"
#include "VariableListDlg.h"

#include "WindowTestHelpers.h"

#include <gtest/gtest.h>

namespace {

// Returns the cell as std::string, so that the comparisons go by content and a failure prints the
// text.
std::string Cell(CCellCtrl& grid, int line, int column)
{
    CString text;
    grid.GetLineItem(line, column, text);
    return static_cast<LPCSTR>(text);
}

bool Visible(HWND box, int id)
{
    // A control missing from the dialog counts as not visible. IsWindowVisible also looks at the
    // parents, so the dialog itself must be on screen for a true result.
    HWND item = ::GetDlgItem(box, id);
    return item && ::IsWindowVisible(item);
}

// The array grid's selection notification for a line.
void SelectArray(HWND box, int line)
{
    // The notification is built by hand and sent straight to the dialog, so the line may lie
    // outside the grid. SendMessage returns after the dialog has handled it, and the caller can
    // check the result at once.
    NM_CELLCTRL nm = {};
    nm.hdr.hwndFrom = ::GetDlgItem(box, CVariableListDlg::IDC_ARRAYS);
    nm.hdr.idFrom = CVariableListDlg::IDC_ARRAYS;
    nm.hdr.code = 1;
    nm.column = 0;
    nm.line = line;
    ::SendMessageA(box, WM_NOTIFY, CVariableListDlg::IDC_ARRAYS, reinterpret_cast<LPARAM>(&nm));
}

// The dialog lists the global store, so it is emptied before and after each test.
class VariableListDlgTest : public ::testing::Test {
protected:
    void SetUp() override { g_scriptVariables.Clear(); }
    void TearDown() override { g_scriptVariables.Clear(); }
};

TEST_F(VariableListDlgTest, ScalarsArraysAndTheChosenArraysElements)
{
    // Whole values are shown without decimals, others with five: 7 gives "7" and 2.5 gives
    // "2.50000".
    g_scriptVariables.SetVariable("troops", 2.5);
    g_scriptVariables.SetVariable("count", 7);
    // A name with a subscript goes to an array. Setting elements 1 and 2 gives arr three elements,
    // and element 0, which is not set here, shows as 0.
    g_scriptVariables.SetVariable("arr[1]", 2.5);
    g_scriptVariables.SetVariable("arr[2]", -3);
    // Added directly, because setting an element by subscript would leave the array with at least
    // one.
    g_scriptVariables.m_arrays.push_back(SCRIPT_ARRAY{"空", {}});
    CVariableListDlg dlg;
    // The checks run while the box is open; Escape then closes it, which gives the IDCANCEL
    // expected at the end.
    const int answer = ZoTest::RunModalBox(
        [&] { return static_cast<int>(dlg.DoModal()); }, VK_ESCAPE, [&](HWND box, HWND) {
            char text[64] = {};
            ::GetWindowTextA(box, text, sizeof text);
            EXPECT_STREQ("変数一覧", text);
            // Five entries were made, but the elements of arr must not appear among the scalars.
            ASSERT_EQ(2, dlg.m_Scalars.GetLineSize());
            EXPECT_EQ("troops", Cell(dlg.m_Scalars, 0, 0));
            EXPECT_EQ("2.50000", Cell(dlg.m_Scalars, 0, 1));
            EXPECT_EQ("count", Cell(dlg.m_Scalars, 1, 0));
            EXPECT_EQ("7", Cell(dlg.m_Scalars, 1, 1));
            ASSERT_EQ(2, dlg.m_Arrays.GetLineSize());
            EXPECT_EQ("arr", Cell(dlg.m_Arrays, 0, 0));
            EXPECT_TRUE(Visible(box, CVariableListDlg::IDC_SCALARS));
            EXPECT_TRUE(Visible(box, CVariableListDlg::IDC_ARRAYS));
            // No array is chosen yet, so the element grid and its caption start hidden.
            EXPECT_FALSE(Visible(box, CVariableListDlg::IDC_ELEMENTS));
            EXPECT_FALSE(Visible(box, CVariableListDlg::IDC_ELEMENT_CAPTION));
            EXPECT_FALSE(Visible(box, CVariableListDlg::IDC_SCALAR_PLACE));

            SelectArray(box, 0);
            ::GetDlgItemTextA(box, CVariableListDlg::IDC_ELEMENT_CAPTION, text, sizeof text);
            EXPECT_STREQ("arr の内容", text);
            EXPECT_TRUE(Visible(box, CVariableListDlg::IDC_ELEMENTS));
            EXPECT_TRUE(Visible(box, CVariableListDlg::IDC_ELEMENT_CAPTION));
            // Elements are numbered from 0, so the row number and the first column agree.
            ASSERT_EQ(3, dlg.m_Elements.GetLineSize());
            EXPECT_EQ("0", Cell(dlg.m_Elements, 0, 0));
            EXPECT_EQ("0", Cell(dlg.m_Elements, 0, 1));
            EXPECT_EQ("2.50000", Cell(dlg.m_Elements, 1, 1));
            EXPECT_EQ("2", Cell(dlg.m_Elements, 2, 0));
            EXPECT_EQ("-3", Cell(dlg.m_Elements, 2, 1));
            // The picture is taken from the screen, so the box has to be in front and fully
            // painted first.
            ZoTest::BringToFront(box);
            ZoTest::FlushPaint();
            RECT r;
            ::GetWindowRect(box, &r);
            EXPECT_TRUE(ZoTest::SaveScreenPng(r, "variable_list_dlg.png"));

            // An array without elements: the caption and an empty grid.
            SelectArray(box, 1);
            ::GetDlgItemTextA(box, CVariableListDlg::IDC_ELEMENT_CAPTION, text, sizeof text);
            EXPECT_STREQ("空 の内容", text);
            // The three rows of arr must be gone. The grid stays visible, which tells an empty
            // array from no choice at all.
            EXPECT_EQ(0, dlg.m_Elements.GetLineSize());
            EXPECT_TRUE(Visible(box, CVariableListDlg::IDC_ELEMENTS));
            // No line, or one beyond the list: both hidden again.
            for (int line : {-1, 2}) {
                SelectArray(box, 1);
                SelectArray(box, line);
                EXPECT_FALSE(Visible(box, CVariableListDlg::IDC_ELEMENTS)) << line;
                EXPECT_FALSE(Visible(box, CVariableListDlg::IDC_ELEMENT_CAPTION)) << line;
            }
        });
    EXPECT_EQ(IDCANCEL, answer);
}

TEST_F(VariableListDlgTest, NoVariablesLeavesBothListsEmpty)
{
    CVariableListDlg dlg;
    ZoTest::RunModalBox([&] { return static_cast<int>(dlg.DoModal()); }, VK_RETURN, [&](HWND box, HWND) {
        // With an empty store both grids have no lines, and the dialog must still open and close
        // normally.
        EXPECT_EQ(0, dlg.m_Scalars.GetLineSize());
        EXPECT_EQ(0, dlg.m_Arrays.GetLineSize());
        EXPECT_FALSE(Visible(box, CVariableListDlg::IDC_ELEMENTS));
        EXPECT_FALSE(Visible(box, CVariableListDlg::IDC_ELEMENT_CAPTION));
    });
}

TEST_F(VariableListDlgTest, EventMessageShowsTheVariablesButton)
{
    CMessageDlg dlg;
    dlg.m_Heading = "見出し";
    dlg.m_Text = "本文";
    // This flag brings up the button for the variable list. The OK button is hidden in this form
    // of the window, and the test closes it with Escape.
    dlg.m_VariableList = true;
    ZoTest::RunModalBox([&] { return static_cast<int>(dlg.DoModal()); }, VK_ESCAPE, [&](HWND box, HWND) {
        EXPECT_TRUE(Visible(box, CMessageDlg::IDC_VARIABLES));
        EXPECT_FALSE(Visible(box, IDOK));
    });
}

}  // namespace
