/*
 * Drives dialogs and controls against real windows and checks what the program's handlers, fields
 * and saved pictures receive. The handlers append to one shared log, and the tests compare that
 * log with an expected list, so both the order and the absence of entries count. The fixture tests
 * work on a modeless dialog and mostly send messages directly; the modal tests let a dialog end
 * itself by timer, by posted message or from its initialisation, since DoModal blocks the test.
 * Narrow text is counted in CP932 bytes, two to a Japanese character, while the wide Win32 calls
 * read and write the controls independently of the class methods.
 */
#include "AfxWin.h"
#include "Screenshot.h"
#include "WinText.h"
#include "test_ids.h"
#include "test_support.h"

#include <gtest/gtest.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#pragma GCC diagnostic pop

#include <functional>
#include <string>
#include <vector>

namespace {

// One test points m_pMainWnd of this object at a window of its own and puts the old value back
// afterwards.
CWinApp g_testApp("MfcWinTest");

// Shared by the handlers of the test classes below. Tests that compare it must start from an empty
// log: the fixture clears it in SetUp, the key test does so itself.
std::vector<std::string> g_log;

void Log(const std::string& entry) { g_log.push_back(entry); }

// The system hands out this number at run time, so it cannot be a constant; the message map and
// the test both read this variable.
const UINT kRegisteredMessage = ::RegisterWindowMessageW(L"ZoMfcWinTestMessage");

// An edit whose own key handler records the key.
class CLoggingEdit : public CEdit {
public:
    // Returns FALSE so that the key is not used up here: the dialog's own PreTranslateMessage sees
    // it next, and then it is dispatched to OnKeyDown.
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_KEYDOWN)
            Log("edit-pre");
        return FALSE;
    }
    // The base call hands the key on to the edit's normal processing; the log entry comes first,
    // so it marks the arrival of the key and not its effect.
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
    {
        Log("edit-key");
        CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CLoggingEdit, CEdit)
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

class CTestDlg : public CDialog {
public:
    CTestDlg() : CDialog(IDD_TEST) {}

    // The values DoDataExchange moves. The radio value is the position within the group (0 for
    // IDC_RADIO1, 1 for IDC_RADIO2), and -1 in m_combo means no selection.
    int m_count = 0;
    CString m_name;
    int m_check = 0;
    int m_radio = 0;
    int m_combo = -1;
    // Limits for m_count, kept as members so that a test can widen them before it uses a value
    // such as -17 or 3000.
    int m_minCount = 0;
    int m_maxCount = 100;
    // Lets OnUser end the dialog. It stays false for the modeless fixture dialog, which is closed
    // by DestroyWindow instead.
    bool m_endOnKey = false;
    CLoggingEdit m_nameEdit;
    CListCtrl m_listView;
    CComboBox m_comboBox;

protected:
    // Runs in both directions, as UpdateData asks. The controls are bound to their members first,
    // and the range check stands directly behind the transfer of its own field, because a failed
    // check puts the focus back on the field exchanged last.
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Control(pDX, IDC_EDIT_TEXT, m_nameEdit);
        DDX_Control(pDX, IDC_LISTVIEW, m_listView);
        DDX_Control(pDX, IDC_COMBO, m_comboBox);
        DDX_Text(pDX, IDC_EDIT_TEXT, m_name);
        DDX_Text(pDX, IDC_EDIT_INT, m_count);
        DDV_MinMaxInt(pDX, m_count, m_minCount, m_maxCount);
        DDX_Check(pDX, IDC_CHECK, m_check);
        DDX_Radio(pDX, IDC_RADIO1, m_radio);
        DDX_CBIndex(pDX, IDC_COMBO, m_combo);
    }

    BOOL OnInitDialog() override
    {
        // The combo needs its items before the exchange selects one.
        CComboBox* combo = static_cast<CComboBox*>(GetDlgItem(IDC_COMBO));
        // Three items give the indexes 0 to 2, so the value 2 the tests put into m_combo selects
        // the last one.
        combo->AddString("足軽");
        combo->AddString("騎馬");
        combo->AddString("鉄砲隊");
        return CDialog::OnInitDialog();
    }

    // Logs before the base class runs, since the base may use the key up as dialog navigation and
    // the entry would then depend on its answer.
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_KEYDOWN)
            Log("dialog-pre");
        return CDialog::PreTranslateMessage(pMsg);
    }

    void OnButton() { Log("button"); }
    void OnButtonRange(UINT id) { Log("range " + std::to_string(id)); }
    void OnNameChange() { Log("name-change"); }
    void OnComboChange() { Log("combo-change"); }
    // The 7 has to come back to the sender as the return value of WM_NOTIFY; the test checks for
    // it.
    void OnListClick(NMHDR* header, LRESULT* result)
    {
        Log("list-click " + std::to_string(header->idFrom));
        *result = 7;
    }
    // With m_endOnKey set, wParam becomes the result of DoModal: a message with 77 makes DoModal
    // return 77. The return value 11 lets a test see that the handler's answer reaches the sender.
    LRESULT OnUser(WPARAM wParam, LPARAM lParam)
    {
        Log("user " + std::to_string(wParam) + " " + std::to_string(lParam));
        if (m_endOnKey)
            EndDialog(static_cast<int>(wParam));
        return 11;
    }
    LRESULT OnRegistered(WPARAM wParam, LPARAM)
    {
        Log("registered " + std::to_string(wParam));
        return 12;
    }
    void OnMenuFirst() { Log("menu"); }
    void OnComboCloseUp() { Log("combo-closeup"); }
    // Logs both the id the range entry passes and the one in the header; the two must agree, as in
    // "rclick 1011 1011".
    void OnRightClickRange(UINT id, NMHDR* header, LRESULT* result)
    {
        Log("rclick " + std::to_string(id) + " " + std::to_string(header->idFrom));
        *result = 8;
    }
    BOOL OnHelpInfo(HELPINFO* info)
    {
        Log("help " + std::to_string(info->iCtrlId));
        return TRUE;
    }

    DECLARE_MESSAGE_MAP()
};

// The command range takes in both of its ends, 1016 and IDC_BUTTON_LAST (1017). The notify range
// runs from 1008 to 1011, so IDC_TAB is its last id; IDC_LIST lies outside it, which the test uses
// as its counterexample.
BEGIN_MESSAGE_MAP(CTestDlg, CDialog)
    ON_BN_CLICKED(IDC_BUTTON, OnButton)
    ON_COMMAND_RANGE(1016, IDC_BUTTON_LAST, OnButtonRange)
    ON_EN_CHANGE(IDC_EDIT_TEXT, OnNameChange)
    ON_CBN_SELCHANGE(IDC_COMBO, OnComboChange)
    ON_NOTIFY(NM_CLICK, IDC_LISTVIEW, OnListClick)
    ON_MESSAGE(WM_USER + 5, OnUser)
    ON_REGISTERED_MESSAGE(kRegisteredMessage, OnRegistered)
    ON_COMMAND(ID_MENU_FIRST, OnMenuFirst)
    ON_CBN_CLOSEUP(IDC_COMBO, OnComboCloseUp)
    ON_NOTIFY_RANGE(NM_RCLICK, IDC_LISTVIEW, IDC_TAB, OnRightClickRange)
    ON_WM_HELPINFO()
END_MESSAGE_MAP()

// A PNG file read back as pixels.
struct Picture {
    // Asks for 3 channels, so the buffer holds three bytes a pixel whatever the file has; the
    // file's own count goes to channels. A file that can't be read leaves pixels null, so Loaded()
    // must be checked before At() is used.
    explicit Picture(const char* path) { pixels = stbi_load(path, &width, &height, &channels, 3); }
    // This object owns the buffer. Freeing a null pointer after a failed load does nothing.
    ~Picture() { stbi_image_free(pixels); }
    bool Loaded() const { return pixels != nullptr; }
    // Coordinates count from the top-left corner. A point outside the picture gives CLR_INVALID,
    // which no RGB() value equals because their high byte is zero.
    COLORREF At(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= width || y >= height)
            return CLR_INVALID;
        // Rows follow each other without padding: in a picture 100 pixels wide, the point (2, 1)
        // starts at byte (100 + 2) * 3 = 306.
        const unsigned char* p = pixels + (static_cast<size_t>(y) * width + x) * 3;
        return RGB(p[0], p[1], p[2]);
    }
    // Pixels inside the rectangle dark enough to be text.
    int CountDark(const RECT& rect) const
    {
        int count = 0;
        for (int y = rect.top; y < rect.bottom; ++y) {
            for (int x = rect.left; x < rect.right; ++x) {
                COLORREF c = At(x, y);
                // The three channels are summed: a grey of 60 gives 180 and counts, a grey of 70
                // gives 210 and does not. Points outside the picture are left out first, as
                // CLR_INVALID would otherwise be read as a colour.
                if (c != CLR_INVALID && GetRValue(c) + GetGValue(c) + GetBValue(c) < 200)
                    ++count;
            }
        }
        return count;
    }
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    int channels = 0;
};

// A modeless copy of the test dialog, shown for the length of a test.
class DialogFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Cleared before Create, so anything logged during creation would stay in. Tests that
        // compare the log from its first entry rely on creation logging nothing.
        g_log.clear();
        ASSERT_TRUE(m_dlg.Create(IDD_TEST));
        m_dlg.ShowWindow(SW_SHOW);
        m_dlg.SetForegroundWindow();
        PumpPending();
    }
    void TearDown() override
    {
        // The window is destroyed here, while m_dlg still exists; the fixture's members go only
        // after TearDown. The pump then takes what is left in the queue, so that it does not reach
        // the next test.
        m_dlg.DestroyWindow();
        PumpPending();
    }
    // Reads through the wide Win32 call and not through CWnd, so the test sees what the control
    // really holds and not a text converted back the same way. Holds up to 255 characters.
    std::wstring WideText(int id)
    {
        wchar_t buffer[256] = {};
        ::GetDlgItemTextW(m_dlg, id, buffer, 256);
        return buffer;
    }
    CTestDlg m_dlg;
};

TEST_F(DialogFixture, DataExchangeMovesValuesBothWays)
{
    m_dlg.m_count = 42;
    m_dlg.m_name = "織田信長";
    m_dlg.m_check = 1;
    m_dlg.m_radio = 1;
    m_dlg.m_combo = 2;
    // FALSE moves the members into the controls. m_radio 1 must then check the second button and
    // clear the first.
    ASSERT_TRUE(m_dlg.UpdateData(FALSE));
    EXPECT_EQ(L"42", WideText(IDC_EDIT_INT));
    EXPECT_EQ(L"織田信長", WideText(IDC_EDIT_TEXT));
    EXPECT_EQ(BST_CHECKED, m_dlg.IsDlgButtonChecked(IDC_CHECK));
    EXPECT_EQ(BST_UNCHECKED, m_dlg.IsDlgButtonChecked(IDC_RADIO1));
    EXPECT_EQ(BST_CHECKED, m_dlg.IsDlgButtonChecked(IDC_RADIO2));
    EXPECT_EQ(2, m_dlg.m_comboBox.GetCurSel());

    ::SetDlgItemTextW(m_dlg, IDC_EDIT_INT, L" -17 ");
    ::SetDlgItemTextW(m_dlg, IDC_EDIT_TEXT, L"表示");  // trail byte 0x5C in CP932
    // The two edits were just filled through the wide calls, the integer one with blanks around
    // the number, which the parser has to accept.
    m_dlg.CheckDlgButton(IDC_CHECK, BST_UNCHECKED);
    m_dlg.CheckRadioButton(IDC_RADIO1, IDC_RADIO2, IDC_RADIO1);
    m_dlg.m_comboBox.SetCurSel(0);
    // -17 lies below the default minimum of 0, so without this the range check would refuse it and
    // UpdateData would fail.
    m_dlg.m_minCount = -100;
    ASSERT_TRUE(m_dlg.UpdateData(TRUE));
    EXPECT_EQ(-17, m_dlg.m_count);
    // The last byte of this text equals a backslash, so any step that treats bytes as characters
    // would damage it.
    EXPECT_STREQ("表示", m_dlg.m_name);
    EXPECT_EQ(0, m_dlg.m_check);
    EXPECT_EQ(0, m_dlg.m_radio);
    EXPECT_EQ(0, m_dlg.m_combo);
}

TEST_F(DialogFixture, InvalidFieldsFailWithMessageAndFocusBack)
{
    struct Case {
        const wchar_t* text;
        const char* message;
    };
    // The first three texts fail while the number is read: a trailing letter, nothing at all, and
    // a value too large for an int. The last two are numbers just outside 0 to 100, so they get
    // the range check's message with its limits filled in.
    const Case cases[] = {
        { L"12a", "整数を入力してください。" },
        { L"", "整数を入力してください。" },
        { L"99999999999", "整数を入力してください。" },
        { L"101", "0 から 100 までの整数を入力してください。" },
        { L"-1", "0 から 100 までの整数を入力してください。" },
    };
    for (const Case& c : cases) {
        m_dlg.m_count = 5;
        ::SetDlgItemTextW(m_dlg, IDC_EDIT_INT, c.text);
        // Moves the focus off the field first; otherwise the last check of the loop would pass
        // even if the failed exchange had not put it back.
        m_dlg.GetDlgItem(IDC_BUTTON)->SetFocus();
        // Must exist before UpdateData, which waits in the message box until the box is closed. A
        // new one for each case keeps Count() to that case's box.
        MessageBoxCloser closer;
        EXPECT_FALSE(m_dlg.UpdateData(TRUE)) << c.message;
        EXPECT_EQ(1, closer.Count());
        EXPECT_STREQ(c.message, closer.LastText());
        EXPECT_EQ(::GetDlgItem(m_dlg, IDC_EDIT_INT), ::GetFocus()) << c.message;
    }
    // The bounds themselves are accepted.
    ::SetDlgItemTextW(m_dlg, IDC_EDIT_INT, L"100");
    EXPECT_TRUE(m_dlg.UpdateData(TRUE));
    EXPECT_EQ(100, m_dlg.m_count);
}

TEST_F(DialogFixture, CommandsAndNotificationsReachHandlersInOrder)
{
    // SendMessage returns only when the handler is done, so the log follows the order of the calls
    // below.
    m_dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_BUTTON, BN_CLICKED),
                      reinterpret_cast<LPARAM>(::GetDlgItem(m_dlg, IDC_BUTTON)));
    m_dlg.m_nameEdit.SetWindowText("今川義元");  // the edit notifies synchronously
    m_dlg.SendMessage(WM_COMMAND, MAKEWPARAM(1016, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(m_dlg, 1016)));
    m_dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_COMBO, CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(m_dlg.m_comboBox.m_hWnd));
    // A notification is identified by the id and code in this header; the test builds one by hand
    // in place of a real mouse click.
    NMHDR header = { m_dlg.m_listView.m_hWnd, IDC_LISTVIEW, static_cast<UINT>(NM_CLICK) };
    LRESULT notifyResult = m_dlg.SendMessage(WM_NOTIFY, IDC_LISTVIEW, reinterpret_cast<LPARAM>(&header));
    LRESULT userResult = m_dlg.SendMessage(WM_USER + 5, 3, 4);
    LRESULT registeredResult = m_dlg.SendMessage(kRegisteredMessage, 9, 0);
    m_dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_BUTTON_LAST, BN_CLICKED),
                      reinterpret_cast<LPARAM>(::GetDlgItem(m_dlg, IDC_BUTTON_LAST)));
    // A menu command has neither a notification code nor a control handle, so the high word and
    // lParam are both 0.
    m_dlg.SendMessage(WM_COMMAND, MAKEWPARAM(ID_MENU_FIRST, 0), 0);
    // Notifications nobody handles go on to the default processing.
    m_dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_BUTTON, BN_SETFOCUS), reinterpret_cast<LPARAM>(::GetDlgItem(m_dlg, IDC_BUTTON)));
    // The combo box reports its list closing up by itself.
    m_dlg.m_comboBox.ShowDropDown(TRUE);
    // Closing the open list is what produces "combo-closeup"; the test sends no such notification
    // itself.
    m_dlg.m_comboBox.ShowDropDown(FALSE);
    // A range of controls shares one handler; ids outside it find none.
    HWND tab = ::GetDlgItem(m_dlg, IDC_TAB);
    NMHDR fromTab = { tab, IDC_TAB, static_cast<UINT>(NM_RCLICK) };
    LRESULT rangeResult = m_dlg.SendMessage(WM_NOTIFY, IDC_TAB, reinterpret_cast<LPARAM>(&fromTab));
    // Same code as the one from the tab control, but an id outside the range: the answer must be 0
    // and the log must gain no entry.
    NMHDR fromList = { ::GetDlgItem(m_dlg, IDC_LIST), IDC_LIST, static_cast<UINT>(NM_RCLICK) };
    EXPECT_EQ(0, m_dlg.SendMessage(WM_NOTIFY, IDC_LIST, reinterpret_cast<LPARAM>(&fromList)));
    // A help request made on a control reaches the dialog through the
    // control's default processing.
    HELPINFO help = { sizeof(HELPINFO), HELPINFO_WINDOW, IDC_EDIT_TEXT, m_dlg.m_nameEdit.m_hWnd, 0, { 0, 0 } };
    m_dlg.m_nameEdit.SendMessage(WM_HELP, 0, reinterpret_cast<LPARAM>(&help));

    // Two of the messages above leave no trace here, the focus notification of the button and the
    // right click from IDC_LIST. An additional entry fails the comparison just as a missing one
    // does.
    const std::vector<std::string> expected = {
        "button", "name-change", "range 1016", "combo-change", "list-click 1008", "user 3 4", "registered 9",
        "range 1017", "menu", "combo-closeup", "rclick 1011 1011", "help 1002",
    };
    EXPECT_EQ(expected, g_log);
    EXPECT_EQ(7, notifyResult);
    EXPECT_EQ(11, userResult);
    EXPECT_EQ(12, registeredResult);
    EXPECT_EQ(8, rangeResult);
}

TEST_F(DialogFixture, JapaneseTextSurvivesEveryControl)
{
    const char* name = "武田信玄・上杉謙信";
    m_dlg.SetWindowText(name);
    CString caption;
    m_dlg.GetWindowText(caption);
    EXPECT_STREQ(name, caption);
    // The length counts bytes and not characters: these nine characters make 18.
    EXPECT_EQ(static_cast<int>(strlen(name)), m_dlg.GetWindowTextLength());
    wchar_t wide[64] = {};
    ::GetWindowTextW(m_dlg, wide, 64);
    EXPECT_EQ(std::wstring(L"武田信玄・上杉謙信"), wide);

    // A buffer too small for the whole text never cuts a character in two.
    char small[6] = {};
    // Six bytes leave five for text after the terminator. Two characters take four; the third
    // would need bytes five and six, so the copy stops at 4 and leaves one byte unused.
    EXPECT_EQ(4, m_dlg.GetWindowText(small, 6));
    EXPECT_STREQ("武田", small);

    // OnInitDialog has already filled the combo, so it is emptied first for the indexes to start
    // at 0.
    m_dlg.m_comboBox.ResetContent();
    EXPECT_EQ(0, m_dlg.m_comboBox.AddString("北条氏康"));
    EXPECT_EQ(1, m_dlg.m_comboBox.AddString("ソ"));  // trail byte 0x5C
    CString item;
    m_dlg.m_comboBox.GetLBText(1, item);
    EXPECT_STREQ("ソ", item);
    // One character, but two bytes.
    EXPECT_EQ(2, m_dlg.m_comboBox.GetLBTextLen(1));
    // A start of -1 searches from the first item on.
    EXPECT_EQ(0, m_dlg.m_comboBox.FindStringExact(-1, "北条氏康"));
    EXPECT_EQ(1, m_dlg.m_comboBox.SelectString(-1, "ソ"));

    CListCtrl& list = m_dlg.m_listView;
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
    EXPECT_EQ(static_cast<DWORD>(LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES), list.GetExtendedStyle());
    EXPECT_EQ(0, list.InsertColumn(0, "名前", LVCFMT_LEFT, 80));
    EXPECT_EQ(1, list.InsertColumn(1, "兵数", LVCFMT_RIGHT, 50));
    EXPECT_EQ(0, list.InsertItem(0, "真田幸村"));
    EXPECT_TRUE(list.SetItemText(0, 1, "三千"));
    EXPECT_STREQ("真田幸村", list.GetItemText(0, 0));
    EXPECT_STREQ("三千", list.GetItemText(0, 1));
    EXPECT_EQ(2, list.GetColumnCount());

    CEdit& edit = m_dlg.m_nameEdit;
    edit.SetWindowText("毛利元就");
    edit.SetSel(2, 6);  // bytes: the second and third characters
    int start = 0;
    int end = 0;
    edit.GetSel(start, end);
    EXPECT_EQ(2, start);
    EXPECT_EQ(6, end);
    // Bytes 2 to 6 hold the middle two of the four characters. One character replaces them,
    // leaving three; a selection counted in characters would have cut elsewhere.
    edit.ReplaceSel("輝");
    CString text;
    edit.GetWindowText(text);
    EXPECT_STREQ("毛輝就", text);
}

// A plain child window of our own class.
class CPanel : public CWnd {
public:
    // Must point to a live bool before the window is destroyed: PostNcDestroy writes through it
    // without testing it.
    bool* m_destroyed = nullptr;

protected:
    // Passes on the base class's result, because a return of -1 from WM_CREATE would abort the
    // creation of the window.
    int OnCreate(LPCREATESTRUCT cs)
    {
        Log("create " + std::to_string(cs->cx));
        return CWnd::OnCreate(cs);
    }
    void OnSize(UINT, int cx, int cy) { Log("size " + std::to_string(cx) + "x" + std::to_string(cy)); }
    void OnPaint()
    {
        // Constructing the paint DC validates the window's invalid area. Without it, WM_PAINT
        // would keep coming back.
        CPaintDC dc(this);
        dc.FillSolidRect(0, 0, 10, 10, RGB(1, 2, 3));
        Log("paint");
    }
    // The last call a window object gets, so the object can delete itself here. A panel must
    // therefore come from new, and its pointer is dead once DestroyWindow returns.
    void PostNcDestroy() override
    {
        *m_destroyed = true;
        delete this;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPanel, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_PAINT()
END_MESSAGE_MAP()

// An owner-drawn button that also handles its own click.
class CDrawnButton : public CButton {
public:
    int m_draws = 0;
    // The drawing request goes to the button's parent, which has to hand it back to the button
    // object for this to run.
    void DrawItem(LPDRAWITEMSTRUCT dis) override
    {
        ++m_draws;
        CDC::FromHandle(dis->hDC)->FillSolidRect(&dis->rcItem, RGB(200, 100, 30));
    }

protected:
    // Reached through the parent too: the click is sent to the dialog as WM_COMMAND and reflected
    // to the control that caused it.
    BOOL OnClicked()
    {
        Log("reflected click");
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDrawnButton, CButton)
    ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

TEST_F(DialogFixture, OwnWindowsGetTheirFirstMessagesAndControlsDrawThemselves)
{
    bool destroyed = false;
    CPanel* panel = new CPanel;
    panel->m_destroyed = &destroyed;
    // WM_CREATE and WM_SIZE arrive while Create is still running, so the panel's object must
    // already be tied to its handle by then. The entries 0 and 1 of the log prove it.
    ASSERT_TRUE(panel->Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 40, 30), &m_dlg, 2100));
    EXPECT_EQ(panel, CWnd::FromHandlePermanent(panel->m_hWnd));
    EXPECT_EQ(panel, m_dlg.GetDlgItem(2100));
    // Forces the paint at once instead of waiting for the message loop, which this test does not
    // run.
    panel->UpdateWindow();
    // Stops the test before it reads entries 0 and 1 of a log that is too short. Only the last
    // entry is tied to painting, so further entries in between do no harm.
    ASSERT_GE(g_log.size(), 2u);
    EXPECT_EQ("create 40", g_log[0]);
    EXPECT_EQ("size 40x30", g_log[1]);
    EXPECT_EQ("paint", g_log.back());
    // Kept apart because the panel object no longer exists when the handle is looked up again.
    HWND panelHandle = panel->m_hWnd;
    panel->DestroyWindow();  // deletes the object
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(panelHandle));

    CDrawnButton button;
    ASSERT_TRUE(button.Create("描画", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 50, 20), &m_dlg, 2101));
    button.UpdateWindow();
    EXPECT_GE(button.m_draws, 1);
    // Drops what the panel logged, so that the comparison sees the click alone.
    g_log.clear();
    m_dlg.SendMessage(WM_COMMAND, MAKEWPARAM(2101, BN_CLICKED), reinterpret_cast<LPARAM>(button.m_hWnd));
    EXPECT_EQ(std::vector<std::string>{ "reflected click" }, g_log);

    // A foreign window gets a temporary object that does not own it.
    CWnd* temporary = CWnd::FromHandle(::GetDlgItem(m_dlg, IDC_LABEL));
    ASSERT_NE(nullptr, temporary);
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(temporary->m_hWnd));
    CStatic label;
    ASSERT_TRUE(label.SubclassDlgItem(IDC_LABEL, &m_dlg));
    EXPECT_EQ(&label, m_dlg.GetDlgItem(IDC_LABEL));
    // Releases the control before label goes out of scope; the window itself belongs to the dialog
    // and must live on, as the next line checks.
    label.UnsubclassWindow();
    EXPECT_TRUE(::IsWindow(::GetDlgItem(m_dlg, IDC_LABEL)));
}

TEST_F(DialogFixture, ScreenshotShowsJapaneseInEveryControl)
{
    m_dlg.m_name = "徳川家康";
    m_dlg.m_count = 3000;
    // 3000 lies beyond the default maximum of 100.
    m_dlg.m_maxCount = 5000;
    m_dlg.m_check = 1;
    m_dlg.m_combo = 2;
    ASSERT_TRUE(m_dlg.UpdateData(FALSE));
    CListBox* listBox = static_cast<CListBox*>(m_dlg.GetDlgItem(IDC_LIST));
    listBox->AddString("尾張国　清洲城");
    listBox->AddString("美濃国　稲葉山城");
    listBox->SetCurSel(1);
    CListCtrl& list = m_dlg.m_listView;
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    list.InsertColumn(0, "武将", LVCFMT_LEFT, 80);
    list.InsertColumn(1, "兵数", LVCFMT_RIGHT, 60);
    list.InsertItem(0, "柴田勝家");
    list.SetItemText(0, 1, "二千");
    list.InsertItem(1, "丹羽長秀");
    list.SetItemText(1, 1, "千五百");
    CTabCtrl* tab = static_cast<CTabCtrl*>(m_dlg.GetDlgItem(IDC_TAB));
    tab->InsertItem(0, "内政");
    tab->InsertItem(1, "軍事");
    tab->InsertItem(2, "外交");
    static_cast<CSliderCtrl*>(m_dlg.GetDlgItem(IDC_SLIDER))->SetRange(0, 10, TRUE);
    static_cast<CSliderCtrl*>(m_dlg.GetDlgItem(IDC_SLIDER))->SetPos(4);
    static_cast<CProgressCtrl*>(m_dlg.GetDlgItem(IDC_PROGRESS))->SetPos(60);
    CScrollBar* bar = static_cast<CScrollBar*>(m_dlg.GetDlgItem(IDC_SCROLL));
    bar->SetScrollRange(0, 100);
    bar->SetScrollPos(30);
    EXPECT_EQ(30, bar->GetScrollPos());
    // Lets the controls paint their new contents before the picture is taken.
    PumpPending();

    // An older file of this name is deleted first, so that a leftover picture can't stand in for
    // one that was not written.
    const char* path = "mfcwin_test_dialog.png";
    ::DeleteFileA(path);
    ASSERT_TRUE(ZoSaveWindowScreenshot(m_dlg, path));

    // The picture shows the values just set, not an earlier state of the
    // screen: each control's own content is where the control is.
    Picture shot(path);
    ASSERT_TRUE(shot.Loaded());
    CRect frame;
    m_dlg.GetWindowRect(&frame);
    // The picture covers the whole window, title bar and frame included, so its origin is the
    // window's corner and not that of the client area.
    ASSERT_EQ(frame.Width(), shot.width);
    ASSERT_EQ(frame.Height(), shot.height);
    // A rectangle of a control's client area, in the picture.
    auto inPicture = [&](int id, CRect rect) {
        ::MapWindowPoints(::GetDlgItem(m_dlg, id), nullptr, reinterpret_cast<POINT*>(&rect), 2);
        // The rectangle is in screen coordinates by now. With the window at (100, 100), a control
        // at (110, 130) lies at (10, 30) in the picture.
        rect.OffsetRect(-frame.left, -frame.top);
        return rect;
    };
    auto area = [&](int id) {
        CRect rect;
        ::GetClientRect(::GetDlgItem(m_dlg, id), &rect);
        return inPicture(id, rect);
    };
    const COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
    // Text where each control shows its text (the frames and arrows left out).
    std::vector<std::pair<int, CRect>> texts;
    for (int id : { IDC_EDIT_TEXT, IDC_EDIT_INT }) {
        CRect inner = area(id);
        inner.DeflateRect(2, 2);
        texts.emplace_back(id, inner);
    }
    CRect comboText = area(IDC_COMBO);
    comboText.DeflateRect(2, 2);
    // Cuts off the drop-down arrow, whose dark pixels would otherwise count as text.
    comboText.right -= ::GetSystemMetrics(SM_CXVSCROLL) + 2;
    texts.emplace_back(IDC_COMBO, comboText);
    for (int item = 0; item < 2; ++item) {
        CRect label;
        // LVIR_LABEL covers the text of the first column only, without the icon area.
        ASSERT_TRUE(list.GetItemRect(item, &label, LVIR_LABEL));
        texts.emplace_back(IDC_LISTVIEW, inPicture(IDC_LISTVIEW, label));
    }
    for (int item = 0; item < 3; ++item) {
        CRect label;
        ASSERT_TRUE(tab->GetItemRect(item, &label));
        label.DeflateRect(3, 3);
        texts.emplace_back(IDC_TAB, inPicture(IDC_TAB, label));
    }
    for (const auto& text : texts)
        EXPECT_GT(shot.CountDark(text.second), 15) << "no text in control " << text.first;
    CRect progress = area(IDC_PROGRESS);
    // The bar stands at 60 of a default range of 0 to 100, so a point at 30 percent of its width
    // must be filled and one at 90 percent must not.
    EXPECT_EQ(highlight, shot.At(progress.left + progress.Width() * 3 / 10, progress.CenterPoint().y));
    EXPECT_NE(highlight, shot.At(progress.left + progress.Width() * 9 / 10, progress.CenterPoint().y));
    CRect box = area(IDC_LIST);
    CRect row;
    listBox->GetItemRect(1, &row);
    // Probes near the right end of the row, away from the short text, so the pixel shows the row's
    // background. Row 1 is selected and row 0 is not.
    EXPECT_EQ(highlight, shot.At(box.left + row.right - 3, box.top + row.CenterPoint().y));
    listBox->GetItemRect(0, &row);
    EXPECT_NE(highlight, shot.At(box.left + row.right - 3, box.top + row.CenterPoint().y));

    EXPECT_FALSE(ZoSaveWindowScreenshot(nullptr, "none.png"));
    // A hidden window has nothing on the screen to save, so the call must report failure, as it
    // does for a null window.
    m_dlg.ShowWindow(SW_HIDE);
    EXPECT_FALSE(ZoSaveWindowScreenshot(m_dlg, "hidden.png"));
    // A file that cannot be written is reported.
    m_dlg.ShowWindow(SW_SHOW);
    EXPECT_FALSE(ZoSaveWindowScreenshot(m_dlg, "no such folder/x.png"));
}

// Receives the items' data values and not their indexes. A negative result puts a first, so b - a
// sorts downwards: for 10 and 30 it gives 20, and 30 goes ahead. The values are small enough for
// the cast to int.
int CALLBACK CompareByDataDescending(LPARAM a, LPARAM b, LPARAM sortData)
{
    EXPECT_EQ(99, sortData);
    return static_cast<int>(b - a);
}

TEST_F(DialogFixture, ListViewItemsKeepDataImagesAndSortByCallback)
{
    CListCtrl& list = m_dlg.m_listView;
    CImageList images;
    ASSERT_TRUE(images.Create(9, 11, ILC_COLOR16 | ILC_MASK, 2, 2));
    CBitmap bitmap;
    CClientDC screen(&m_dlg);
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 9, 11));
    // Adding copies the picture into the list, so the same bitmap can be added twice and gets the
    // indexes 0 and 1.
    EXPECT_EQ(0, images.Add(&bitmap, RGB(0, 0, 128)));
    EXPECT_EQ(1, images.Add(&bitmap, RGB(0, 0, 128)));
    list.SetImageList(&images, LVSIL_SMALL);
    EXPECT_EQ(images.m_hImageList, list.GetImageList(LVSIL_SMALL)->m_hImageList);

    list.InsertColumn(0, "名前", LVCFMT_LEFT, 100);
    const char* names[] = { "一", "二", "三" };
    for (int i = 0; i < 3; ++i) {
        // The images alternate 0, 1, 0 and the data values are 10, 20, 30; the sort below works on
        // those values.
        int index = list.InsertItem(i, names[i], i % 2);
        list.SetItemData(index, static_cast<DWORD_PTR>(10 * (i + 1)));
    }
    EXPECT_EQ(1, list.GetItemImage(1));
    ASSERT_TRUE(list.SortItems(&CompareByDataDescending, 99));
    EXPECT_STREQ("三", list.GetItemText(0, 0));
    EXPECT_STREQ("一", list.GetItemText(2, 0));
    EXPECT_EQ(30u, list.GetItemData(0));

    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    // The position is a cursor: GetNextSelectedItem returns the current item and moves it on. With
    // one item selected it is null after the first step.
    POSITION pos = list.GetFirstSelectedItemPosition();
    ASSERT_NE(nullptr, pos);
    EXPECT_EQ(1, list.GetNextSelectedItem(pos));
    EXPECT_EQ(nullptr, pos);
    // Takes the image list away from the control while both still exist: images ends with this
    // function, but the dialog lives until TearDown.
    list.SetImageList(nullptr, LVSIL_SMALL);
}

// A dialog whose data exchange each case sets.
class CExchangeDlg : public CDialog {
public:
    CExchangeDlg() : CDialog(IDD_TIMER) {}
    // Set anew before each UpdateData. It is still empty while the dialog is created, and
    // DoDataExchange then does nothing, since calling an empty function object would throw.
    std::function<void(CDataExchange*)> m_exchange;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        if (m_exchange)
            m_exchange(pDX);
    }
};

TEST(DataExchange, UnsignedLongAndRealFieldsParseShowAndValidate)
{
    CExchangeDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_TIMER));
    dlg.ShowWindow(SW_SHOW);
    UINT u = 0;
    long l = 0;
    double d = 0;
    // The order matters: the loop below picks the variable to compare by testing whether the kind
    // is at most kUIntRange or at most kLongRange.
    enum Kind { kUInt, kUIntRange, kLong, kLongRange, kReal, kRealRange };
    auto exchange = [&](Kind kind) {
        // Captures kind by value because the parameter is gone when the exchange runs; u, l and d
        // are captured by reference so that the test sees what was read.
        return [&, kind](CDataExchange* pDX) {
            switch (kind) {
            case kUInt: DDX_Text(pDX, IDC_EDIT_TEXT, u); break;
            case kUIntRange: DDX_Text(pDX, IDC_EDIT_TEXT, u); DDV_MinMaxUInt(pDX, u, 1, 10); break;
            case kLong: DDX_Text(pDX, IDC_EDIT_TEXT, l); break;
            case kLongRange: DDX_Text(pDX, IDC_EDIT_TEXT, l); DDV_MinMaxLong(pDX, l, -5, 5); break;
            case kReal: DDX_Text(pDX, IDC_EDIT_TEXT, d); break;
            case kRealRange: DDX_Text(pDX, IDC_EDIT_TEXT, d); DDV_MinMaxDouble(pDX, d, 0.5, 1.5); break;
            }
        };
    };
    struct Case {
        Kind kind;
        const wchar_t* text;
        double value;         // read when no message is expected
        const char* message;  // nullptr: accepted
    };
    // The numbers sit on the edges of the types: 4000000000 fits only an unsigned 32-bit value,
    // 4294967296 is one past the largest, and -2147483648 is the lowest long. The range cases try
    // a limit itself and a value beyond one. "1e" starts like a number but breaks off in its
    // exponent.
    const Case cases[] = {
        { kUInt, L"4000000000", 4000000000.0, nullptr },
        { kUInt, L"-1", 0, "正の整数を入力してください。" },
        { kUInt, L"4294967296", 0, "正の整数を入力してください。" },
        { kUIntRange, L"10", 10, nullptr },
        { kUIntRange, L"11", 0, "1 から 10 までの整数を入力してください。" },
        { kLong, L" -2147483648", -2147483648.0, nullptr },
        { kLong, L"2147483648", 0, "整数を入力してください。" },
        { kLongRange, L"-6", 0, "-5 から 5 までの整数を入力してください。" },
        { kReal, L" 2.5 ", 2.5, nullptr },
        { kReal, L"1e", 0, "数値を入力してください。" },
        { kReal, L"", 0, "数値を入力してください。" },
        { kRealRange, L"1.5", 1.5, nullptr },
        { kRealRange, L"2", 0, "0.5 から 1.5 までの数値を入力してください。" },
    };
    for (const Case& c : cases) {
        dlg.m_exchange = exchange(c.kind);
        ::SetDlgItemTextW(dlg, IDC_EDIT_TEXT, c.text);
        dlg.GetDlgItem(IDOK)->SetFocus();
        MessageBoxCloser closer;
        BOOL ok = dlg.UpdateData(TRUE);
        std::string label = "case " + std::to_string(&c - cases);
        if (c.message == nullptr) {
            EXPECT_TRUE(ok) << label;
            EXPECT_EQ(0, closer.Count()) << label;
            // u, l or d, whichever this kind fills. A double holds any 32-bit integer exactly, so
            // comparing for equality is sound for them; 2.5 and 1.5 are exact as well.
            double read = c.kind <= kUIntRange ? u : c.kind <= kLongRange ? l : d;
            EXPECT_EQ(c.value, read) << label;
        } else {
            EXPECT_FALSE(ok) << label;
            EXPECT_STREQ(c.message, closer.LastText()) << label;
            EXPECT_EQ(::GetDlgItem(dlg, IDC_EDIT_TEXT), ::GetFocus()) << label;
        }
    }

    // Values into the field.
    u = 4000000000u;
    dlg.m_exchange = exchange(kUInt);
    ASSERT_TRUE(dlg.UpdateData(FALSE));
    CString text;
    dlg.GetDlgItemText(IDC_EDIT_TEXT, text);
    EXPECT_STREQ("4000000000", text);
    l = -7;
    dlg.m_exchange = exchange(kLong);
    ASSERT_TRUE(dlg.UpdateData(FALSE));
    dlg.GetDlgItemText(IDC_EDIT_TEXT, text);
    EXPECT_STREQ("-7", text);
    // 0.1 has no exact binary form, so this checks that the field shows the short decimal and not
    // a long tail of digits.
    d = 0.1;
    dlg.m_exchange = exchange(kReal);
    ASSERT_TRUE(dlg.UpdateData(FALSE));
    dlg.GetDlgItemText(IDC_EDIT_TEXT, text);
    EXPECT_STREQ("0.1", text);
    dlg.DestroyWindow();
    PumpPending();
}

class CTimerDlg : public CDialog {
public:
    CTimerDlg() : CDialog(IDD_TIMER) {}
    int m_ticks = 0;

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        SetTimer(1, 10, nullptr);
        return TRUE;
    }
    void OnTimer(UINT_PTR id)
    {
        // The third tick kills the timer and ends the dialog, so m_ticks stays at 3 and DoModal
        // returns 42.
        if (id == 1 && ++m_ticks == 3) {
            KillTimer(1);
            EndDialog(42);
        }
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTimerDlg, CDialog)
    ON_WM_TIMER()
END_MESSAGE_MAP()

// Records where it stands once its initialisation is through; moves itself
// there first when asked.
class CPlaceDlg : public CDialog {
public:
    CPlaceDlg(CWnd* owner, bool moveSelf) : CDialog(IDD_TIMER, owner), m_moveSelf(moveSelf) {}
    bool m_moveSelf;
    RECT m_rect = {};

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // Comes after the base initialisation and moves only, as SWP_NOSIZE makes the two zeros
        // ignored.
        if (m_moveSelf)
            SetWindowPos(nullptr, 5, 6, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        // The position is read from a timer because it may still change after OnInitDialog
        // returns; by the first tick the modal loop is running.
        SetTimer(1, 10, nullptr);
        return TRUE;
    }
    void OnTimer(UINT_PTR)
    {
        KillTimer(1);
        GetWindowRect(&m_rect);
        EndDialog(1);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPlaceDlg, CDialog)
    ON_WM_TIMER()
END_MESSAGE_MAP()

// A visible top-level window at (100, 120), 600 x 400, for the dialogs to
// belong to; destroyed with the object.
class CPopupOwner {
public:
    CPopupOwner()
    {
        m_hwnd = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 100, 120, 600, 400, nullptr, nullptr,
                                   nullptr, nullptr);
        if (m_hwnd)
            m_wnd.Attach(m_hwnd);
    }
    ~CPopupOwner()
    {
        if (m_hwnd) {
            // Detached before the window is destroyed, so that m_wnd no longer holds the handle
            // when it is destructed in turn.
            m_wnd.Detach();
            ::DestroyWindow(m_hwnd);
        }
    }
    HWND m_hwnd = nullptr;
    CWnd m_wnd;
};

TEST(ModalDialog, TemplateAtTheOriginIsCentredOnItsOwnerUnlessPlacedInInit)
{
    CPopupOwner popup;
    ASSERT_TRUE(popup.m_hwnd != nullptr);
    CWnd& owner = popup.m_wnd;
    CPlaceDlg centred(&owner, false);
    EXPECT_EQ(1, centred.DoModal());
    const RECT& c = centred.m_rect;
    // The owner's centre is 100 + 600 / 2 = 400 across and 120 + 400 / 2 = 320 down. One pixel
    // either way allows for odd sizes.
    EXPECT_NEAR(400, (c.left + c.right) / 2, 1);
    EXPECT_NEAR(320, (c.top + c.bottom) / 2, 1);
    CPlaceDlg placed(&owner, true);
    EXPECT_EQ(1, placed.DoModal());
    // A dialog that moved itself during initialisation must stay there and not be centred
    // afterwards.
    EXPECT_EQ(5, placed.m_rect.left);
    EXPECT_EQ(6, placed.m_rect.top);
}

// Ends itself at once, noting the window that owns it.
class COwnerDlg : public CDialog {
public:
    explicit COwnerDlg(CWnd* parent) : CDialog(IDD_TIMER, parent) {}
    HWND m_owner = nullptr;

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // Read while the window exists. The object outlives it, so the caller can look at m_owner
        // after DoModal.
        m_owner = ::GetWindow(m_hWnd, GW_OWNER);
        EndDialog(1);
        return TRUE;
    }
};

// A screen that opens a box without a parent from its own modal loop.
class CScreenDlg : public CDialog {
public:
    explicit CScreenDlg(CWnd* parent) : CDialog(IDD_TIMER, parent) {}
    HWND m_self = nullptr, m_boxOwner = nullptr;

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_self = m_hWnd;
        SetTimer(1, 10, nullptr);
        return TRUE;
    }
    void OnTimer(UINT_PTR)
    {
        // Killed before the box opens: the box may dispatch messages while it is up, and another
        // tick would open a second one.
        KillTimer(1);
        COwnerDlg box(nullptr);
        box.DoModal();
        m_boxOwner = box.m_owner;
        EndDialog(1);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CScreenDlg, CDialog)
    ON_WM_TIMER()
END_MESSAGE_MAP()

// A box opened without a parent while a modal screen of the main window is
// up belongs to that screen, so closing it gives the screen back the
// activation (not the disabled main window behind it).
TEST(ModalDialog, BoxWithoutParentIsOwnedByTheMainWindowsActiveScreen)
{
    CPopupOwner popup;
    ASSERT_TRUE(popup.m_hwnd != nullptr);
    const HWND mainHwnd = popup.m_hwnd;
    CWnd& main = popup.m_wnd;
    // The old main window is put back at the end, because popup is destroyed with this test and
    // the application object lives on.
    CWnd* oldMain = g_testApp.m_pMainWnd;
    g_testApp.m_pMainWnd = &main;

    CScreenDlg screen(&main);
    EXPECT_EQ(1, screen.DoModal());
    EXPECT_EQ(screen.m_self, screen.m_boxOwner);
    // With no screen up the box belongs to the main window.
    COwnerDlg alone(nullptr);
    alone.DoModal();
    EXPECT_EQ(mainHwnd, alone.m_owner);

    g_testApp.m_pMainWnd = oldMain;
}

TEST(ModalDialog, PreTranslateMessageSeesKeysBeforeTheFocusedControl)
{
    g_log.clear();
    class CKeyDlg : public CTestDlg {
        BOOL OnInitDialog() override
        {
            CTestDlg::OnInitDialog();
            m_endOnKey = true;
            // The key is posted to the edit, which also gets the focus here; the FALSE returned
            // below keeps the dialog from moving it to its first control.
            GotoDlgCtrl(&m_nameEdit);
            // Through the queue, as typing would arrive.
            m_nameEdit.PostMessage(WM_KEYDOWN, 'A', 1);
            // Queued behind the key, so the key has passed through its handlers before this
            // message ends the dialog with 77.
            PostMessage(WM_USER + 5, 77, 0);
            return FALSE;
        }
    } dlg;
    EXPECT_EQ(77, dlg.DoModal());
    // The key is offered to the edit first, then to the dialog around it, and only then dispatched
    // to the edit's handler.
    const std::vector<std::string> expected = { "edit-pre", "dialog-pre", "edit-key", "user 77 0" };
    EXPECT_EQ(expected, g_log);
    EXPECT_EQ(nullptr, dlg.m_hWnd);
}

TEST(ModalDialog, TimerFiresAndEndDialogInInitSkipsTheLoop)
{
    CTimerDlg dlg;
    EXPECT_EQ(42, dlg.DoModal());
    EXPECT_EQ(3, dlg.m_ticks);

    class CQuickDlg : public CDialog {
    public:
        CQuickDlg() : CDialog(IDD_TIMER) {}
        BOOL OnInitDialog() override
        {
            // Ending the dialog before the modal loop starts must still hand 5 to DoModal, and no
            // message is needed to get out.
            EndDialog(5);
            return TRUE;
        }
    } quick;
    EXPECT_EQ(5, quick.DoModal());

    // No template has this id, so no window can be created and DoModal reports -1.
    CDialog missing(999);
    EXPECT_EQ(-1, missing.DoModal());
}

}  // namespace
