// Scenwright's windows under Wine: start-up, the pages of the table view over
// the sample scenario, cell edits by keys, row commands, sorting, find, the
// cell clipboard between two documents, saving with an open edit, the user
// settings and pictures of the dialogs.
#include "CastleTypeDlg.h"
#include "ChildFrm.h"
#include "DispListView.h"
#include "FunctionSelectDlg.h"
#include "ImageReplaceDlg.h"
#include "MainFrm.h"
#include "MessageTextDlg.h"
#include "DialogDriver.h"
#include "ModalDriver.h"
#include "PreviewCheck.h"
#include "ScenarioParamDlg.h"
#include "ScenarioSettingsBar.h"
#include "ScenarioTitleDlg.h"
#include "Screenshot.h"
#include "ScenwrightApp.h"
#include "ScenwrightDoc.h"
#include "ScenwrightEventTypes.h"
#include "ScenwrightView.h"
#include "SearchDlg.h"
#include "TradePartnerDlg.h"
#include "TradePortDlg.h"
#include "UserSettingsDlg.h"
#include "WindowTestHelpers.h"
#include "WordReplaceDlg.h"
#include "resource.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

using namespace Scenwright;
using ZoTest::FlushPaint;
using ZoTest::PressKey;

namespace {

// One application object serves the whole test program. SetUp starts it once, and the tests then
// share its windows, open documents and settings, so a setting changed in one test is still
// changed in the next. Tests that open documents therefore end with CloseAll, and
// UserSettingsWriteOnlyAChange sets the name rate it starts from itself.
CScenwrightApp g_app;

// Wraps a dialog class so that a test can act on it while DoModal blocks. The script runs at the
// end of OnInitDialog, when the controls exist and hold their first values, and normally ends by
// posting the command that closes the dialog.
template <class Dlg>
class Scripted : public Dlg {
public:
    using Dlg::Dlg;
    // Must be set before DoModal. It receives the wrapper itself, so a script written with auto&
    // works for every dialog type. Left empty, it is skipped, and nothing then closes the dialog.
    std::function<void(Scripted&)> script;

protected:
    BOOL OnInitDialog() override
    {
        // The base class goes first: the script needs the controls that it sets up. Its result is
        // returned unchanged, because it tells Windows whether to set the default focus.
        const BOOL result = Dlg::OnInitDialog();
        if (script)
            script(*this);
        return result;
    }
};

// Posts the button command instead of sending it. It waits in the queue until OnInitDialog has
// returned and the modal loop runs, so a script can ask for the close while the dialog is still
// being initialised.
void Post(CWnd& dlg, UINT id) { dlg.PostMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

// Brings a dialog into a state that can be captured. During OnInitDialog it is not on the screen
// yet, so it is moved to the top left corner, shown and painted at once, and the waiting messages
// are handled before the picture is taken. Returns whether the picture was saved.
bool Shot(CWnd& wnd, const char* name)
{
    wnd.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    wnd.ShowWindow(SW_SHOW);
    wnd.UpdateWindow();
    PumpPending();
    return ZoSaveWindowScreenshot(wnd.m_hWnd, name);
}

// Tests by opening for reading, so a file that exists but cannot be opened counts as missing. The
// sample tests use this to skip themselves in a build without the sample.
bool FileExists(const char* path)
{
    FILE* f = std::fopen(path, "rb");
    if (f)
        std::fclose(f);
    return f != nullptr;
}

// A copy of the sample scenario beside the sample (its map is found there).
std::string SampleCopy(const char* name)
{
    const std::string folder = CScenwrightDoc::FolderOf(ZO_SAMPLE_SCENARIO);
    const std::string path = folder + name;
    // Both streams are binary, so line ends and double-byte text are copied byte for byte. They
    // close when the function returns, so the caller opens a complete file. The caller also has to
    // remove the copy, since it lies in the sample's own folder.
    std::ifstream in(ZO_SAMPLE_SCENARIO, std::ios::binary);
    std::ofstream out(path, std::ios::binary);
    out << in.rdbuf();
    return path;
}

// Fixture with the steps the window tests share: finding a document's table view, turning its
// pages, opening files and closing everything. It holds no data of its own; all state is in g_app,
// which outlives each fixture object.
class ScenwrightWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Only the first test to run finds no main window and starts the application; later tests
        // go on with the running one. If the start fails, the ASSERT marks a fatal failure and the
        // test body does not run.
        if (g_app.m_pMainWnd == nullptr) {
            // An empty profile: the defaults of a first start.
            ::RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\OstrevanSoft\\Scenwright");
            // The command line info is left at its defaults and names no file, so the start ends
            // with one new, empty document, which the first test checks.
            CCommandLineInfo info;
            ASSERT_TRUE(g_app.StartUp(info));
            Main()->MoveWindow(0, 0, 1200, 860);
            PumpPending();
        }
    }
    static CMainFrame* Main() { return static_cast<CMainFrame*>(g_app.m_pMainWnd); }
    // Walks the document's views and picks the one whose runtime class name matches exactly, which
    // makes the cast valid. A view of a derived class with a runtime name of its own would not be
    // found. Returns null if the document has no table view.
    static CDispListView* TableOf(CDocument* doc)
    {
        for (POSITION pos = doc->GetFirstViewPosition(); pos != nullptr;) {
            CView* v = doc->GetNextView(pos);
            if (std::strcmp(v->GetRuntimeClass()->m_lpszClassName, "CDispListView") == 0)
                return static_cast<CDispListView*>(v);
        }
        return nullptr;
    }
    static void Idle()
    {
        PumpPending();
        g_app.OnIdle(0);
    }
    // Setting the selection of a tab control from code sends no selection-change notification, so
    // ChangePage has to be called as well. The pending messages are handled so that the page's
    // controls are ready for the next step.
    static void Page(CDispListView* view, int page)
    {
        view->m_tab.SetCurSel(page);
        view->ChangePage(page);
        PumpPending();
    }
    // Opens a file that is expected to load without any message. The closer answers message boxes
    // that would otherwise block the test, and each text it caught becomes a test failure. The
    // result can be null, so callers check it before use.
    static CScenwrightDoc* Open(const std::string& path)
    {
        MessageBoxCloser closer;
        CDocument* doc = g_app.OpenDocumentFile(path.c_str());
        PumpPending();
        for (const CString& t : closer.Texts())
            ADD_FAILURE() << "message: " << static_cast<const char*>(t);
        return static_cast<CScenwrightDoc*>(doc);
    }
    static void CloseAll()
    {
        for (CScenwrightDoc* d : g_app.Docs()) {
            // An unmodified document closes without asking whether to save. CloseAll thus throws
            // unsaved edits away, which lets a test change the original sample in memory without
            // touching its file.
            d->SetModifiedFlag(FALSE);
            d->OnCloseDocument();
        }
        PumpPending();
    }
};

// Holds only straight after the start on an empty profile: later tests register another clan
// default and another line length. It is the first test in the file, and GoogleTest runs a
// fixture's tests in the order of definition unless told to shuffle.
TEST_F(ScenwrightWindowTest, StartsWithTheDefaultsOfAnEmptyProfile)
{
    EXPECT_EQ(g_app.m_nameDispRate, 2.0);
    EXPECT_EQ(g_app.m_maxLineLength, 300);
    EXPECT_EQ(g_defaultDaimyou.funds, -1);
    EXPECT_EQ(g_defaultDaimyou.gunCollection, 10);
    EXPECT_EQ(g_defaultDaimyou.shipBuilding, 3);
    EXPECT_EQ(g_defaultShiro.level, 3);
    EXPECT_EQ(g_defaultShiro.maxLevel, 5);
    EXPECT_EQ(g_defaultShiro.kokudaka, 5000);
    EXPECT_EQ(g_defaultShiro.maxKokudaka, 10000);
    EXPECT_EQ(g_defaultShiro.keizai, 500);
    EXPECT_EQ(g_defaultShiro.minshuu, 50);
    EXPECT_EQ(g_defaultBushou.buyuu, 3);
    EXPECT_EQ(g_defaultBushou.keishou, -1);
    EXPECT_EQ(g_defaultBushou.deathKind, 3);
    EXPECT_NE(g_app.m_clipboardFormat, 0u);
    // One untouched new document; its settings page offers only the map file.
    ASSERT_EQ(g_app.Docs().size(), 1u);
    CScenwrightDoc* doc = g_app.Docs()[0];
    EXPECT_TRUE(doc->m_pristine);
    CDispListView* view = TableOf(doc);
    ASSERT_NE(view, nullptr);
    Page(view, PAGE_SETTINGS);
    // Without a map file the title field is locked and only the map file can be given, so both
    // states are checked: one control enabled, the other not.
    EXPECT_TRUE(view->m_settings->GetDlgItem(IDC_MAP_FILE)->IsWindowEnabled());
    EXPECT_FALSE(view->m_settings->GetDlgItem(IDC_TITLE)->IsWindowEnabled());
    EXPECT_TRUE(ZoSaveWindowScreenshot(Main()->m_hWnd, "scenwright_new_document.png"));
}

// Opens the original sample rather than a copy, since nothing is saved here. Each page is shown
// and captured once, and the document must still be unmodified after that.
TEST_F(ScenwrightWindowTest, OpensTheSampleAndShowsEveryPage)
{
    if (!FileExists(ZO_SAMPLE_SCENARIO))
        GTEST_SKIP() << "no sample scenario in this build";
    CScenwrightDoc* doc = Open(ZO_SAMPLE_SCENARIO);
    ASSERT_NE(doc, nullptr);
    // The untouched start-up document gave its place to the file.
    ASSERT_EQ(g_app.Docs().size(), 1u);
    EXPECT_TRUE(doc->HasScenario());
    CDispListView* view = TableOf(doc);
    ASSERT_NE(view, nullptr);
    view->GetParentFrame()->ShowWindow(SW_MAXIMIZE);
    PumpPending();
    // The grids hold exactly one line per record, with no spare line at the end. Other tests rely
    // on this when they take the line count minus one as the last record's line.
    EXPECT_EQ(view->m_grids[GRID_BUSHOU].GetLineSize(), doc->m_bushouCount);
    EXPECT_EQ(view->m_grids[GRID_SHIRO].GetLineSize(), doc->m_shiroCount);
    EXPECT_EQ(view->m_grids[GRID_KUNI_AREA].GetLineSize(), doc->m_kuniCount);
    for (int page = 0; page < PAGE_COUNT; ++page) {
        Page(view, page);
        // The condition grid depends on a selected event. Selecting cell 0,0 loads event 0 into
        // the lower forms, so the picture shows them filled; without events there is nothing to
        // select and the page is captured as it is.
        if (page == PAGE_COND_EVENT && doc->m_condEventCount > 0) {
            view->m_grids[GRID_COND_EVENT].SelectCell(0, 0);
            PumpPending();
            EXPECT_EQ(view->Core().LoadedEvent(), 0);
            EXPECT_TRUE(view->m_grids[GRID_CONDITION].IsWindowVisible());
        }
        FlushPaint();
        char name[64];
        std::snprintf(name, sizeof name, "scenwright_page_%d.png", page);
        EXPECT_TRUE(ZoSaveWindowScreenshot(Main()->m_hWnd, name)) << name;
    }
    // Turning the pages fills grids and controls from the document. None of that may count as an
    // edit, or the user would be asked to save a file that was only looked at.
    EXPECT_FALSE(doc->IsModified());
    CloseAll();
}

// One long session on a copy of the sample, because it saves. The steps build on each other: the
// valour of 10 from the clamping step decides the sort check, and both typed values are looked up
// again in the reloaded file.
TEST_F(ScenwrightWindowTest, EditsRowsSortsFindsAndSavesWithAnOpenEdit)
{
    if (!FileExists(ZO_SAMPLE_SCENARIO))
        GTEST_SKIP() << "no sample scenario in this build";
    const std::string path = SampleCopy("scenwright_edit.snr");
    CScenwrightDoc* doc = Open(path);
    ASSERT_NE(doc, nullptr);
    CDispListView* view = TableOf(doc);
    ASSERT_NE(view, nullptr);
    view->GetParentFrame()->ShowWindow(SW_MAXIMIZE);
    Page(view, PAGE_BUSHOU);
    CCellCtrl& grid = view->m_grids[GRID_BUSHOU];

    // A valour typed into a cell reaches the general.
    grid.SetFocus();
    // Cells are addressed by line, then column; column 2 is the valour. The grid needs the focus
    // first, because the keys that follow go to the focused window.
    grid.SelectCell(0, 2);
    PumpPending();
    // The first digit opens the cell's edit and replaces the old value, and Return commits it. The
    // result is therefore 9 whatever the sample held.
    PressKey('9');
    PressKey(VK_RETURN);
    EXPECT_EQ(doc->m_bushou[0].buyuu, 9);
    EXPECT_TRUE(doc->IsModified());
    // A value out of range is clamped with its message.
    {
        MessageBoxCloser closer;
        grid.SetFocus();
        grid.SelectCell(0, 2);
        PumpPending();
        // The two keys make 15, which is above the limit of 10. The commit stores 10 and shows one
        // message, which the closer answers and records.
        PressKey('1');
        PressKey('5');
        PressKey(VK_RETURN);
        EXPECT_EQ(doc->m_bushou[0].buyuu, 10);
        EXPECT_EQ(closer.Count(), 1);
        EXPECT_STREQ(closer.LastText(), "武勇は0～10で設定してください");
    }

    // Insert before row 1 and delete it again.
    const int generals = doc->m_bushouCount;
    // The selected row decides where the new general goes: it takes index 1 with an empty name,
    // and the former general 1 moves to 2. The delete command follows without a new selection, so
    // it works on the row that is selected after the insert.
    grid.SelectCell(1, 0);
    view->SendMessage(WM_COMMAND, ID_INSERT_BUSHOU, 0);
    PumpPending();
    EXPECT_EQ(doc->m_bushouCount, generals + 1);
    EXPECT_EQ(grid.GetLineSize(), generals + 1);
    EXPECT_STREQ(doc->m_bushou[1].name, "");
    view->SendMessage(WM_COMMAND, ID_DELETE_BUSHOU, 0);
    PumpPending();
    EXPECT_EQ(doc->m_bushouCount, generals);

    // Sorted by valour, inserting is refused until the line-number order is back.
    view->Core().SortByColumn(GRID_BUSHOU, 2);
    EXPECT_EQ(grid.GetLineNumber(0), 0);   // the general of valour 10 first
    {
        MessageBoxCloser closer;
        grid.SelectCell(2, 0);
        view->SendMessage(WM_COMMAND, ID_INSERT_BUSHOU, 0);
        PumpPending();
        EXPECT_EQ(closer.Count(), 1);
        EXPECT_STREQ(closer.LastText(), "ライン番号順に並べ直してから挿入してください");
        EXPECT_EQ(doc->m_bushouCount, generals);
    }
    view->Core().SortByColumn(GRID_BUSHOU, 0x7FFF);
    EXPECT_TRUE(grid.CheckLineNumberOrder());

    // Find the second general's name from the top.
    const std::string name = doc->m_bushou[1].name;
    view->m_lastSearch = name.c_str();
    grid.SelectCell(0, 0);
    view->SendMessage(WM_COMMAND, ID_FIND_NEXT, 0);
    int line, column, state;
    grid.GetSelectedCell(&line, &column, &state);
    EXPECT_EQ(line, 1);
    EXPECT_EQ(column, 1);

    // Save while a cell is still being edited: the typed value is saved.
    grid.SetFocus();
    grid.SelectCell(1, 3);
    PumpPending();
    PressKey('7');
    // No Return was sent after the 7, so the edit is still open and the state is 1. Without this
    // check the save step could pass with a value that had already been committed.
    grid.GetSelectedCell(&line, &column, &state);
    EXPECT_EQ(state, 1);
    // Saving has to commit the open edit before it writes the file. The value of 7 is then looked
    // for in the reopened document, so it must have reached the file and not only the memory.
    view->GetParentFrame()->SendMessage(WM_COMMAND, ID_FILE_SAVE, 0);
    PumpPending();
    EXPECT_FALSE(doc->IsModified());
    CloseAll();
    CScenwrightDoc* again = Open(path);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->m_bushou[1].seiji, 7);
    EXPECT_EQ(again->m_bushou[0].buyuu, 10);
    CloseAll();
    std::remove(path.c_str());
}

// Works on two copies opened side by side, so that the value has to cross from one document to the
// other through the clipboard.
TEST_F(ScenwrightWindowTest, CopiesACellIntoAnotherDocument)
{
    if (!FileExists(ZO_SAMPLE_SCENARIO))
        GTEST_SKIP() << "no sample scenario in this build";
    const std::string a = SampleCopy("scenwright_a.snr"), b = SampleCopy("scenwright_b.snr");
    CScenwrightDoc* first = Open(a);
    CScenwrightDoc* second = Open(b);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(g_app.Docs().size(), 2u);
    CDispListView* from = TableOf(first);
    CDispListView* to = TableOf(second);
    Page(from, PAGE_SHIRO);
    Page(to, PAGE_SHIRO);
    // The value is written straight into the document, past the grid, so the castle's line has to
    // be refreshed before its cell is copied. Column 16 is the one that shows this field.
    first->m_shiro[0].minshuu = 77;
    from->Core().UpdateShiroLine(0);
    from->m_grids[GRID_SHIRO].SelectCell(0, 16);
    from->SendMessage(WM_COMMAND, ID_EDIT_COPY, 0);
    to->m_grids[GRID_SHIRO].SelectCell(2, 16);
    to->SendMessage(WM_COMMAND, ID_EDIT_PASTE, 0);
    PumpPending();
    EXPECT_EQ(second->m_shiro[2].minshuu, 77);
    EXPECT_TRUE(second->IsModified());
    // Another column does not take it.
    to->m_grids[GRID_SHIRO].SelectCell(3, 13);
    // The clipboard still holds the 77 from column 16, but the selected cell is in column 13.
    // Pasting there must not store the value in another kind of field.
    to->SendMessage(WM_COMMAND, ID_EDIT_PASTE, 0);
    EXPECT_NE(second->m_shiro[3].kouekisen, 77);
    CloseAll();
    std::remove(a.c_str());
    std::remove(b.c_str());
}

// Follows a registered clan through all its stations: the confirmation, the global default record,
// the profile, and a newly inserted clan. The new default stays in the global record and in the
// profile after the test.
TEST_F(ScenwrightWindowTest, RegistersAClanAsTheDefaultOfNewClans)
{
    if (!FileExists(ZO_SAMPLE_SCENARIO))
        GTEST_SKIP() << "no sample scenario in this build";
    const std::string path = SampleCopy("scenwright_register.snr");
    CScenwrightDoc* doc = Open(path);
    ASSERT_NE(doc, nullptr);
    CDispListView* view = TableOf(doc);
    Page(view, PAGE_DAIMYOU);
    // These values differ from the defaults; the funds, for example, were -1 at the start. A check
    // that finds 5000 therefore proves that the registration stored it.
    doc->m_daimyou[0].funds = 5000;
    doc->m_daimyou[0].notPlayable = 1;
    doc->m_daimyou[0].behaviour = 2;
    view->m_grids[GRID_DAIMYOU].SelectCell(0, 0);
    {
        // The closer answers the confirmation with the given button. Cancel must leave the default
        // funds at -1; the second round answers OK and must change them.
        MessageBoxCloser cancel({IDCANCEL});
        view->SendMessage(WM_COMMAND, ID_REGISTER_DAIMYOU, 0);
        EXPECT_EQ(cancel.Count(), 1);
    }
    EXPECT_EQ(g_defaultDaimyou.funds, -1);
    {
        MessageBoxCloser ok({IDOK});
        view->SendMessage(WM_COMMAND, ID_REGISTER_DAIMYOU, 0);
        EXPECT_EQ(ok.Count(), 1);
    }
    EXPECT_EQ(g_defaultDaimyou.funds, 5000);
    // The default is a pattern for new clans, so the registered clan's name is not taken over;
    // otherwise each new clan would start with it.
    EXPECT_STREQ(g_defaultDaimyou.name, "");
    // The last argument is what the profile returns for a missing entry. Being 0, it cannot be
    // mistaken for the expected 5000 or 2.
    EXPECT_EQ(static_cast<int>(g_app.GetProfileInt("DaimyouDefaultParameter", "Kane", 0)), 5000);
    EXPECT_EQ(static_cast<int>(g_app.GetProfileInt("DaimyouDefaultParameter", "ShingunType", 0)), 2);
    // The next start reads it back; a new clan gets it.
    g_app.LoadDefaultRecords();
    EXPECT_EQ(g_defaultDaimyou.notPlayable, 1);
    const int clans = doc->m_daimyouCount;
    // With no row selected, the insert command adds the clan at the end. Its index is therefore
    // the old count, which the checks below use.
    view->m_grids[GRID_DAIMYOU].UnselectCell();
    view->SendMessage(WM_COMMAND, ID_INSERT_DAIMYOU, 0);
    ASSERT_EQ(doc->m_daimyouCount, clans + 1);
    EXPECT_EQ(doc->m_daimyou[clans].funds, 5000);
    EXPECT_EQ(doc->m_daimyou[clans].behaviour, 2);
    CloseAll();
    std::remove(path.c_str());
}

// The file names a map that does not exist, so loading fails part way. The half-loaded document
// and its window must go, and the message must still be shown.
TEST_F(ScenwrightWindowTest, AFileThatFailsToLoadLeavesNoWindow)
{
    const std::string bad = "scenwright_bad.snr";
    {
        std::ofstream out(bad, std::ios::binary);
        out << "ScenarioVer : 11\nMapFile : \"missing.vmf\"\n";
    }
    CloseAll();
    // Begins with exactly one untouched new document. An opened file takes the place of such a
    // document, so a failed load ends with none open: the count goes from 1 to 0.
    g_app.OnFileNew();
    PumpPending();
    ASSERT_EQ(g_app.Docs().size(), 1u);
    MessageBoxCloser closer;
    g_app.OpenDocumentFile(bad.c_str());
    PumpPending();
    EXPECT_GE(closer.Count(), 1);
    EXPECT_EQ(g_app.Docs().size(), 0u);
    std::remove(bad.c_str());
    // Opens a new document again, so that tests after this one find one; DialogPictures takes the
    // first open document.
    g_app.OnFileNew();
    PumpPending();
}

TEST_F(ScenwrightWindowTest, UserSettingsWriteOnlyAChange)
{
    Scripted<CUserSettingsDlg> dlg;
    // A rate without an entry of its own is mapped to one in the table: 1.5 gives index 4, the
    // entry for 2.0. That is why the rate becomes 2.0 further down, although only the line length
    // is edited in the dialog.
    dlg.m_rateIndex = NameRateIndex(1.5);
    EXPECT_EQ(dlg.m_rateIndex, 4);   // "2倍"
    EXPECT_EQ(NameRateIndex(25.0), 7);
    // Through the application: the line length changed, the rate table entry stored.
    g_app.m_nameDispRate = 1.5;
    // OnUserSettings blocks in its modal loop, so the dialog is driven from a timer, whose
    // messages that loop delivers. Each tick looks for the dialog by window class and title and
    // returns while it is not there. Once found, the timer is stopped first, so OK is posted only
    // once.
    struct Driver {
        static void Tick(HWND, UINT, UINT_PTR id, DWORD)
        {
            HWND box = ::FindWindowW(L"#32770", L"ユーザー設定");
            if (!box)
                return;
            ::KillTimer(nullptr, id);
            ::SetDlgItemTextW(box, IDC_LINE_LENGTH, L"500");
            ::PostMessageW(box, WM_COMMAND, IDOK, 0);
        }
    };
    // With a null window, SetTimer ignores the given id and returns a new one, which has to be
    // kept for KillTimer.
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, &Driver::Tick);
    g_app.OnUserSettings();
    ::KillTimer(nullptr, timer);
    EXPECT_EQ(g_app.m_maxLineLength, 500);
    EXPECT_EQ(g_app.m_nameDispRate, 2.0);
    // The rate is kept in the profile as a whole number, a hundred times its value: 2.0 becomes
    // 200. The line length is stored as it is.
    EXPECT_EQ(g_app.GetProfileInt("Setting", "NameDispRate", 0), 200u);
    EXPECT_EQ(g_app.GetProfileInt("Setting", "MaxLineLength", 0), 500u);
}

// Opens each dialog with some sample content, saves a picture and leaves with Cancel. A parameter
// dialog needs a document to load from and is left out when none is open.
TEST_F(ScenwrightWindowTest, DialogPictures)
{
    CScenwrightDoc* doc = g_app.Docs().empty() ? nullptr : g_app.Docs()[0];
    bool saved = false;
    {
        Scripted<CUserSettingsDlg> d;
        d.m_rateIndex = 4;
        d.m_lineLength = 300;
        // The picture comes first and the cancel is only posted, so the dialog is still complete
        // when it is captured. DoModal returns once the modal loop has handled the posted command.
        d.script = [&saved](auto& w) { saved = Shot(w, "scenwright_user_settings.png"); Post(w, IDCANCEL); };
        d.DoModal();
        EXPECT_TRUE(saved);
    }
    {
        SearchHistory().Add("城");
        Scripted<CSearchDlg> d;
        // Reset before every dialog. Otherwise the success of the one before would hide a script
        // that never ran.
        saved = false;
        d.script = [&saved](auto& w) { saved = Shot(w, "scenwright_search.png"); Post(w, IDCANCEL); };
        d.DoModal();
        EXPECT_TRUE(saved);
    }
    {
        Scripted<CScenarioTitleDlg> d;
        d.m_title = "天下統一への道";
        saved = false;
        d.script = [&saved](auto& w) { saved = Shot(w, "scenwright_title.png"); Post(w, IDCANCEL); };
        d.DoModal();
        EXPECT_TRUE(saved);
    }
    if (doc) {
        Scripted<CScenarioParamDlg> d;
        d.Load(*doc);
        saved = false;
        d.script = [&saved](auto& w) { saved = Shot(w, "scenwright_parameters.png"); Post(w, IDCANCEL); };
        d.DoModal();
        EXPECT_TRUE(saved);
    }
    {
        Scripted<CWordReplaceDlg> d;
        for (int i = 0; i < WORD_COUNT; ++i)
            d.m_words[i] = "語";
        saved = false;
        d.script = [&saved](auto& w) { saved = Shot(w, "scenwright_words.png"); Post(w, IDCANCEL); };
        d.DoModal();
        EXPECT_TRUE(saved);
    }
    {
        Scripted<CImageReplaceDlg> d;
        d.m_pDoc = doc;
        for (int& v : d.m_values)
            v = -1;
        saved = false;
        d.script = [&saved](auto& w) { saved = Shot(w, "scenwright_images.png"); Post(w, IDCANCEL); };
        d.DoModal();
        EXPECT_TRUE(saved);
    }
}

// The counterpart of TableOf for the map pane, with the same exact match of the class name; null
// when the document has no map view.
CScenwrightView* MapOf(CDocument* doc)
{
    for (POSITION pos = doc->GetFirstViewPosition(); pos != nullptr;) {
        CView* v = doc->GetNextView(pos);
        if (std::strcmp(v->GetRuntimeClass()->m_lpszClassName, "CScenwrightView") == 0)
            return static_cast<CScenwrightView*>(v);
    }
    return nullptr;
}

// A left click on the map view at a display point of the map.
void ClickMap(CScenwrightView& map, POINT d)
{
    // Turns a display point into the view's client coordinates by adding the margin and taking off
    // the scroll position. With a margin of 10 and a scroll of 300, x = 500 becomes 210. The
    // messages go straight to the view, so the real mouse and the window on top do not matter.
    const CPoint s = map.GetScrollPosition();
    const LPARAM at = MAKELPARAM(d.x + map.m_margin.x - s.x, d.y + map.m_margin.y - s.y);
    map.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    map.SendMessage(WM_LBUTTONUP, 0, at);
    PumpPending();
}

// The castle's stored map position in display pixels at the current zoom. Ask again after a zoom,
// a move or an insertion: an insertion before the castle also shifts its index.
POINT CastleAt(CScenwrightDoc& doc, int shiro) { return doc.MapToDisplay(doc.m_shiro[shiro].x, doc.m_shiro[shiro].y); }

// Runs the game's reader on a saved file with the further arguments; its
// exit code (0 loaded), -1 when it did not run.
int GameLoad(const std::string& path, const std::string& arguments)
{
    // The program and the file are quoted here because paths may contain blanks. The further
    // arguments are added as they are, so a caller who passes a path among them has to quote it.
    std::string command = "\"" ZO_GAME_LOAD "\" \"" + path + "\" " + arguments;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!::CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        ADD_FAILURE() << command;
        return -1;
    }
    DWORD code = 1;
    // Waits at most 60 seconds. A reader that has not ended by then, or whose exit code cannot be
    // read, gives -1, which differs from the 0 that the callers expect.
    if (::WaitForSingleObject(process.hProcess, 60000) != WAIT_OBJECT_0 || !::GetExitCodeProcess(process.hProcess, &code))
        code = static_cast<DWORD>(-1);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return static_cast<int>(code);
}

// Looks only through the connections of the castle named first. A route is stored at both of its
// ends, so a full check calls this twice with the castles exchanged.
bool Linked(const CScenwrightDoc& doc, int from, int to)
{
    for (const SHIRO_CONNECT& c : doc.m_shiro[from].connect)
        if (c.shiro == to)
            return true;
    return false;
}

// An author's session on the map: the sample is shown in the lower pane,
// the application's zoom reaches it, a castle is placed in castle mode, a
// route is built from it to another castle through the real route-type
// dialog, and the file is saved; the game's reader, in a program of its own,
// loads the saved file.
TEST_F(ScenwrightWindowTest, AnAuthorPlacesACastleAndARouteOnTheMapAndSaves)
{
    if (!FileExists(ZO_SAMPLE_SCENARIO))
        GTEST_SKIP() << "no sample scenario in this build";
    const std::string path = SampleCopy("scenwright_map_session.snr");
    CScenwrightDoc* doc = Open(path);
    ASSERT_NE(doc, nullptr);
    CDispListView* table = TableOf(doc);
    CScenwrightView* map = MapOf(doc);
    ASSERT_NE(table, nullptr);
    ASSERT_NE(map, nullptr);
    CFrameWnd* frame = table->GetParentFrame();
    frame->ShowWindow(SW_MAXIMIZE);
    PumpPending();

    // One views object for the document, listing both panes.
    ASSERT_NE(doc->Views(), nullptr);
    EXPECT_EQ(doc->Views()->TableViewCount(), 1);
    ASSERT_EQ(doc->Views()->MapViewCount(), 1);
    // MapView hands out the interface pointer, so the map view is converted to the interface
    // before the two are compared.
    EXPECT_EQ(doc->Views()->MapView(0), static_cast<IScenwrightMapView*>(map));
    ASSERT_NE(doc->Map(), nullptr);
    EXPECT_GT(doc->MapWidth(), 0);

    // The application's zoom commands step the frame's map view.
    const Zoom before = doc->GetZoom();
    // One step up must change the zoom, and one step down must bring back the same factor and
    // divisor. The rest of the test thus works at the zoom the file was opened with.
    Main()->SendMessage(WM_COMMAND, ID_ZOOM_UP, 0);
    const Zoom up = doc->GetZoom();
    EXPECT_TRUE(up.factor != before.factor || up.divisor != before.divisor);
    Main()->SendMessage(WM_COMMAND, ID_ZOOM_DOWN, 0);
    EXPECT_EQ(doc->GetZoom().factor, before.factor);
    EXPECT_EQ(doc->GetZoom().divisor, before.divisor);

    // Castle mode: the new castle goes before the selected castle row, at
    // the clicked point (12 display pixels right of the first castle).
    Page(table, 3);
    table->m_grids[GRID_SHIRO].SelectCell(0, 0);
    frame->SendMessage(WM_COMMAND, ID_EDIT_MODE_PLACE_SHIRO, 0);
    EXPECT_EQ(doc->m_editMode, 4);
    const int castles = doc->m_shiroCount;
    // The new castle goes in at index 0 and moves all others up by one. The old last castle is
    // thus found at index castles afterwards, and its ID is kept to prove that after reloading.
    const std::string lastId = doc->m_shiro[castles - 1].id;
    // Worked out before the click, because castle 0 is a different one afterwards.
    const POINT first = CastleAt(*doc, 0);
    const POINT target{first.x + 12, first.y};
    {
        MessageBoxCloser closer;
        ClickMap(*map, target);
        for (const CString& t : closer.Texts())
            ADD_FAILURE() << "message: " << static_cast<const char*>(t);
    }
    ASSERT_EQ(doc->m_shiroCount, castles + 1);
    EXPECT_EQ(table->m_grids[GRID_SHIRO].GetLineSize(), castles + 1);
    // The click is converted from display to map coordinates and back again here. Rounding on the
    // way can move the point, so one pixel of difference is accepted.
    EXPECT_LE(std::abs(CastleAt(*doc, 0).x - target.x), 1);
    EXPECT_LE(std::abs(CastleAt(*doc, 0).y - target.y), 1);
    const std::string newId = doc->m_shiro[0].id;

    // Route mode: the new castle, then the last castle; the route-type
    // dialog is answered with OK.
    const int other = doc->m_shiroCount - 1;
    frame->SendMessage(WM_COMMAND, ID_EDIT_MODE_ROUTE, 0);
    EXPECT_EQ(doc->m_editMode, 5);
    {
        // The driver must exist before the clicks: the second click opens the route-type dialog
        // and does not return until it is closed. The closer next to it proves that no message box
        // appeared.
        ModalDriver ok([](CDialog& w) { w.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); });
        MessageBoxCloser closer;
        ClickMap(*map, CastleAt(*doc, 0));
        ClickMap(*map, CastleAt(*doc, other));
        EXPECT_TRUE(ModalDriver::Done());
        EXPECT_EQ(closer.Count(), 0);
    }
    // The route has to be entered at both castles, so both directions are checked.
    EXPECT_TRUE(Linked(*doc, 0, other));
    EXPECT_TRUE(Linked(*doc, other, 0));
    map->ScrollToPosition(CPoint(CastleAt(*doc, 0).x, CastleAt(*doc, 0).y));
    FlushPaint();
    EXPECT_TRUE(ZoSaveWindowScreenshot(Main()->m_hWnd, "scenwright_sample_map.png"));

    frame->SendMessage(WM_COMMAND, ID_FILE_SAVE, 0);
    PumpPending();
    EXPECT_FALSE(doc->IsModified());
    CloseAll();
    CScenwrightDoc* again = Open(path);
    ASSERT_NE(again, nullptr);
    ASSERT_EQ(again->m_shiroCount, castles + 1);
    EXPECT_EQ(again->m_shiro[0].id, newId);
    EXPECT_EQ(again->m_shiro[castles].id, lastId);
    // The route is stored by castle index, and the new castle at index 0 shifted those. Finding it
    // between 0 and castles after reloading shows that the file names the right two castles.
    EXPECT_TRUE(Linked(*again, 0, castles));
    CloseAll();

    // The game's reader loads the saved file with code 0 and the route.
    EXPECT_EQ(GameLoad(path, "0 " + std::to_string(castles)), 0);
    std::remove(path.c_str());
}

// A mode's prompt in the status bar goes with its document: closing it and
// opening another leaves the idle text.
TEST_F(ScenwrightWindowTest, AModePromptEndsWithItsDocument)
{
    if (!FileExists(ZO_SAMPLE_SCENARIO))
        GTEST_SKIP() << "no sample scenario in this build";
    const std::string path = SampleCopy("scenwright_prompt.snr");
    // Reads the first pane as it is at the time of the call, so the same helper serves before and
    // after closing.
    auto status = [] {
        CString text;
        Main()->m_wndStatusBar.GetPaneText(0, text);
        return std::string(text);
    };
    CString idle;
    // The idle text comes from the main frame itself, so the test holds whatever wording the
    // resources have.
    Main()->GetMessageString(0, idle);
    CScenwrightDoc* doc = Open(path);
    ASSERT_NE(doc, nullptr);
    TableOf(doc)->GetParentFrame()->SendMessage(WM_COMMAND, ID_EDIT_MODE_ROUTE, 0);
    EXPECT_EQ(status(), "始点となる城を指定してください");
    CloseAll();
    // Closing the document has to end its mode. The check is repeated after opening the file
    // again, since a new document must not bring the prompt back either.
    EXPECT_EQ(status(), std::string(idle));
    ASSERT_NE(Open(path), nullptr);
    EXPECT_EQ(status(), std::string(idle));
    CloseAll();
    std::remove(path.c_str());
}

// The table view's launchers open the map side's dialogs: a seasonal event's
// message and effects, a castle's description on a double-click, the
// function list into a happening's data cell and the gun dialogs of the
// settings page.
TEST_F(ScenwrightWindowTest, LaunchersEditEventsDescriptionsAndFunctions)
{
    if (!FileExists(ZO_SAMPLE_SCENARIO))
        GTEST_SKIP() << "no sample scenario in this build";
    // The original sample is opened, although the test edits it: nothing is saved, and CloseAll
    // drops the changes.
    CScenwrightDoc* doc = Open(ZO_SAMPLE_SCENARIO);
    ASSERT_NE(doc, nullptr);
    CDispListView* view = TableOf(doc);
    ASSERT_NE(view, nullptr);
    view->GetParentFrame()->ShowWindow(SW_MAXIMIZE);
    ASSERT_GT(doc->m_eventCount, 0);

    // The event message: typed text and the dialog's OK button.
    Page(view, 6);
    view->m_grids[GRID_EVENT].SelectCell(0, 1);
    PumpPending();
    EXPECT_TRUE(view->m_eventButtons[2].IsWindowEnabled());
    {
        ModalDriver driver([](CDialog& w) {
            w.SetDlgItemText(CMessageTextDlg::IDC_TEXT, "疫病が流行った");
            w.SendMessage(WM_COMMAND, CMessageTextDlg::IDC_OK);
        });
        view->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_EVENT_MESSAGE, BN_CLICKED), 0);
        EXPECT_TRUE(ModalDriver::Done());
    }
    EXPECT_EQ(std::string(doc->m_event[0].message), "疫病が流行った");
    EXPECT_TRUE(doc->IsModified());
    // Clears the mark left by the message edit. The check after the loop then shows only what the
    // effect and paint-colour dialogs did, which must be nothing when OK is pressed without a
    // change.
    doc->SetModifiedFlag(FALSE);
    // The effect and paint-colour dialogs closed without a change change nothing.
    for (const int button : {IDC_EVENT_EFFECT, IDC_EVENT_PAINT_COLOR}) {
        ModalDriver driver([](CDialog& w) { w.SendMessage(WM_COMMAND, IDOK); });
        view->SendMessage(WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
        EXPECT_TRUE(ModalDriver::Done()) << button;
    }
    EXPECT_FALSE(doc->IsModified());

    // A double-click that opens a castle's description cell opens the dialog.
    Page(view, 3);
    CCellCtrl& castles = view->m_grids[GRID_SHIRO];
    castles.SelectCell(1, 18);
    {
        ModalDriver driver([](CDialog& w) {
            w.SetDlgItemText(CMessageTextDlg::IDC_TEXT, "尾張の要");
            w.SendMessage(WM_COMMAND, CMessageTextDlg::IDC_OK);
        });
        // Imitates the notification the grid sends when a cell is to be edited. The structure
        // takes the column before the line, 18 and then 1, the reverse of SelectCell(1, 18).
        NM_CELLCTRL n = {{castles.m_hWnd, static_cast<UINT_PTR>(castles.GetDlgCtrlID()), CELLN_EDITREQUEST}, 18, 1};
        view->SendMessage(WM_NOTIFY, castles.GetDlgCtrlID(), reinterpret_cast<LPARAM>(&n));
        EXPECT_TRUE(ModalDriver::Done());
    }
    PumpPending();
    // A displayed line is not a record index, so the castle is looked up through GetLineNumber.
    // Its description is held in a separate table, and the index into it must not be negative
    // before it is used.
    const SHIRO_DATA& castle = doc->m_shiro[castles.GetLineNumber(1)];
    ASSERT_GE(castle.descriptionIndex, 0);
    EXPECT_EQ(std::string(doc->m_shiroDescription[castle.descriptionIndex]), "尾張の要");
    EXPECT_TRUE(doc->IsModified());

    // "関数選択" of the happening form: the chosen function replaces the
    // selected data cell of a happening whose type takes data 1.
    // (The sample's happenings take no data: the first one gets a type that does.)
    int event = -1, happening = 0, withData = -1;
    // Finds the first event that has a happening, then the first happening type that takes data 1.
    // The type is set before the event is selected on the page, so the form loads the happening
    // with the changed type.
    for (int e = 0; e < doc->m_condEventCount && event < 0; ++e)
        if (doc->m_condEvent[e]->happeningCount > 0)
            event = e;
    for (int t = 0; t < HAPPENING_TYPE_COUNT && withData < 0; ++t)
        if (g_happeningTypes[t].flags & OPERAND_DATA1)
            withData = t;
    ASSERT_GE(withData, 0);
    if (event >= 0)
        doc->m_condEvent[event]->happenings[happening].type = static_cast<WORD>(withData);
    EXPECT_GE(event, 0) << "the sample has no happening";
    if (event >= 0) {
        Page(view, 7);
        view->m_grids[GRID_COND_EVENT].SelectCell(event, 0);
        PumpPending();
        ASSERT_EQ(view->Core().LoadedEvent(), event);
        CCellCtrl& happenings = view->m_grids[GRID_HAPPENING];
        int line = 0;
        // Finds the displayed line of record 0. The loop has no other end, so it relies on the
        // event being loaded, which the ASSERT above makes sure of.
        while (happenings.GetLineNumber(line) != happening)
            ++line;
        happenings.SelectCell(line, 7);
        PumpPending();
        {
            ModalDriver driver([](CDialog& w) {
                auto& dlg = static_cast<CFunctionSelectDlg&>(w);
                dlg.m_grid.SelectCell(15, 0);
                NM_CELLCTRL n = {{dlg.m_grid.m_hWnd, CFunctionSelectDlg::IDC_GRID, 1}, 0, 15};
                w.SendMessage(WM_NOTIFY, CFunctionSelectDlg::IDC_GRID, reinterpret_cast<LPARAM>(&n));
                w.SendMessage(WM_COMMAND, IDOK);
            });
            view->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FUNCTION_SELECT, 1), 0);
            EXPECT_TRUE(ModalDriver::Done());
        }
        EXPECT_EQ(std::string(doc->m_condEvent[event]->happenings[happening].data1), "#城番号()");
        // The happening form's message button edits the event's message.
        {
            ModalDriver driver([](CDialog& w) {
                w.SetDlgItemText(CMessageTextDlg::IDC_TEXT, "%Year%年の事件");
                w.SendMessage(WM_COMMAND, CMessageTextDlg::IDC_OK);
            });
            // Clicks the real button of the form, so the command takes the same way through the
            // form as a user's click.
            view->m_happeningHeader.GetDlgItem(IDC_EVENT_MESSAGE_BUTTON)->SendMessage(BM_CLICK);
            EXPECT_TRUE(ModalDriver::Done());
        }
        EXPECT_EQ(std::string(doc->m_condEvent[event]->message), "%Year%年の事件");
    }

    // The settings page: a changed gun production cost is written back; the
    // production and sales dialogs open on the document.
    Page(view, PAGE_SETTINGS);
    {
        ModalDriver driver([](CDialog& w) {
            w.SetDlgItemText(1075, "321");
            w.SendMessage(WM_COMMAND, IDOK);
        });
        view->m_settings->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_GUN_BASE, BN_CLICKED), 0);
        EXPECT_TRUE(ModalDriver::Done());
    }
    EXPECT_EQ(doc->m_teppouCostStart, 321);
    for (const int button : {IDC_GUN_PRODUCTION, IDC_GUN_SALES}) {
        ModalDriver driver([](CDialog& w) { w.SendMessage(WM_COMMAND, IDOK); });
        view->m_settings->SendMessage(WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
        EXPECT_TRUE(ModalDriver::Done()) << button;
    }
    CloseAll();
}

// Returns the index of the castle with exactly this ID, or -1. The callers check for -1 before
// they use it as an index.
int FindShiro(const CScenwrightDoc& doc, const char* id)
{
    for (int s = 0; s < doc.m_shiroCount; ++s)
        if (std::strcmp(doc.m_shiro[s].id, id) == 0)
            return s;
    return -1;
}

// Copies the first column of a list in the order shown. The strings are copies, so they can be
// compared after the dialog and its list are gone.
std::vector<std::string> ItemTexts(const CListCtrl& list)
{
    std::vector<std::string> texts;
    for (int i = 0; i < list.GetItemCount(); ++i)
        texts.emplace_back(static_cast<const char*>(list.GetItemText(i, 0)));
    return texts;
}

// Finds a list row by the record index stored as its item data, since a row's position says
// nothing about the record when some are left out; -1 if the record is not listed.
int ItemOf(const CListCtrl& list, int data)
{
    for (int i = 0; i < list.GetItemCount(); ++i)
        if (static_cast<int>(list.GetItemData(i)) == data)
            return i;
    return -1;
}

// The settings page's trade buttons: a new partner refused a repeated and
// an empty ID, its long name cut, 3 months with their revenue added through
// the month dialog and given to a province on the map; then the port dialog
// stores its checks when another castle is chosen and on Escape. The game's
// reader reads the saved partners as the document holds them.
TEST_F(ScenwrightWindowTest, TradeDialogsEditPartnersAndPortsThatTheGameReads)
{
    if (!FileExists(ZO_SAMPLE_SCENARIO))
        GTEST_SKIP() << "no sample scenario in this build";
    const std::string path = SampleCopy("scenwright_trade_session.snr");
    CScenwrightDoc* doc = Open(path);
    ASSERT_NE(doc, nullptr);
    CDispListView* view = TableOf(doc);
    ASSERT_NE(view, nullptr);
    view->GetParentFrame()->ShowWindow(SW_MAXIMIZE);
    Page(view, PAGE_SETTINGS);
    const int oodaka = FindShiro(*doc, "OODAKA"), kariya = FindShiro(*doc, "KARIYA");
    ASSERT_GE(oodaka, 0);
    ASSERT_GE(kariya, 0);
    // Both castles must have a port, because the port dialog lists no others. They serve as
    // examples of two provinces: the new partner is given trade with the first and not with the
    // second.
    ASSERT_TRUE(doc->m_shiro[oodaka].port && doc->m_shiro[kariya].port);
    const int owari = doc->m_shiro[oodaka].kuni, mikawa = doc->m_shiro[kariya].kuni;
    ASSERT_EQ(doc->m_tradingPartnerCount, 2);
    const std::string firstId = doc->m_tradingPartner[0].id;

    bool shot = false;
    std::vector<CString> messages;
    {
        MessageBoxCloser closer;
        // Called once for each dialog, with its number. The month dialog is number 1 and opens
        // inside the command 1074 sent further down, so this function is entered a second time
        // before the first call has ended.
        DialogDriver driver([&](CDialog& w, int n) {
            if (n == 1) {   // the month dialog, opened by the partner dialog
                w.SetDlgItemText(1075, "3");
                w.SetDlgItemText(1076, "2600");
                w.SendMessage(WM_COMMAND, IDOK);
                return;
            }
            auto& dlg = static_cast<CTradePartnerDlg&>(w);
            dlg.m_placeGrid.UnselectCell();
            w.SendMessage(WM_COMMAND, 1070);
            const int line = dlg.m_placeGrid.GetLineSize() - 1;
            // The same line is stored three times: with an ID already in use, with an empty one
            // and with a good one. The first two are refused with one message each, in this order,
            // and only the third is kept.
            for (const char* id : {firstId.c_str(), "", "PORTUGAL"}) {
                dlg.m_placeGrid.SetLineItem(line, 0, id);
                dlg.m_placeGrid.SetLineItem(line, 1, "Aポルトガル王国の商船団");   // 23 bytes
                dlg.StorePlaceLine(line);
            }
            dlg.m_placeGrid.SelectCell(line, 0);
            dlg.SelectPlace(line);
            w.SendMessage(WM_COMMAND, 1074);
            dlg.SelectMonth(0);
            // Stands in for a click on the province map: the clicked province is set, then the
            // command the map window sends is sent. The chosen month entry is thereby given to
            // Owari.
            dlg.m_picker.m_nClickedKuni = owari;
            w.SendMessage(WM_COMMAND, CProvincePickWnd::ID);
            shot = Shot(w, "scenwright_trade_partner.png");
            w.SendMessage(WM_COMMAND, IDOK);
        });
        view->m_settings->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TRADE_PARTNER, BN_CLICKED), 0);
        EXPECT_EQ(DialogDriver::Count(), 2);
        // Copied while the closer still exists, because the checks come after its block.
        messages = closer.Texts();
    }
    EXPECT_TRUE(shot);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "既に使用されているIDです");
    EXPECT_EQ(messages[1], "IDを入力してください");
    ASSERT_EQ(doc->m_tradingPartnerCount, 3);
    const TRADING_PARTNER_DATA& added = doc->m_tradingPartner[2];
    EXPECT_STREQ(added.id, "PORTUGAL");
    // Each character after the A takes two bytes, so the kept name has 1 + 9 * 2 = 19 bytes. The
    // next character would end at byte 21, and a cut at 20 would split it.
    EXPECT_STREQ(added.name, "Aポルトガル王国の商");   // cut before the character that does not fit
    EXPECT_EQ(doc->m_tradingPartner[0].id, firstId);
    EXPECT_EQ(added.months[owari], 3);
    EXPECT_EQ(added.sales[owari], 2600);
    // A value of -1 marks a province without trade with this partner. The port dialog and the
    // game's flags both depend on it below.
    EXPECT_EQ(added.months[mikawa], -1);

    // Ports: a stored flag of a partner that cannot reach the castle stays.
    doc->m_tradingPartner[2].port[kariya] = 1;
    std::vector<std::string> owariCastles, oodakaPartners, kariyaPartners;
    // Starts at -2, which is neither a castle index nor -1, so a driver function that never ran
    // cannot pass the check.
    int shiroAfterSameClick = -2;
    shot = false;
    {
        DialogDriver driver([&](CDialog& w, int) {
            auto& dlg = static_cast<CTradePortDlg&>(w);
            auto click = [&](int kuni) {
                dlg.m_picker.m_nClickedKuni = kuni;
                w.SendMessage(WM_COMMAND, CProvincePickWnd::ID);
            };
            auto choose = [&](int shiro) {
                // Setting the selected state makes the list send its change notification, so the
                // dialog reacts as to a real click and first stores the checks of the castle shown
                // before.
                dlg.m_shiroList.SetItemState(ItemOf(dlg.m_shiroList, shiro), LVIS_SELECTED, LVIS_SELECTED);
            };
            click(owari);
            owariCastles = ItemTexts(dlg.m_shiroList);
            choose(oodaka);
            oodakaPartners = ItemTexts(dlg.m_partnerList);
            dlg.m_partnerList.SetCheck(ItemOf(dlg.m_partnerList, 2));   // saved when KARIYA is chosen
            click(mikawa);
            choose(kariya);
            click(mikawa);                                               // the same province: nothing
            shiroAfterSameClick = dlg.m_shiro;
            kariyaPartners = ItemTexts(dlg.m_partnerList);
            dlg.m_partnerList.SetCheck(ItemOf(dlg.m_partnerList, 1));   // saved on Escape
            shot = Shot(w, "scenwright_trade_port.png");
            w.SendMessage(WM_COMMAND, IDCANCEL);
        });
        view->m_settings->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TRADE_PORT, BN_CLICKED), 0);
        EXPECT_EQ(DialogDriver::Count(), 1);
    }
    EXPECT_TRUE(shot);
    std::vector<std::string> expectedCastles;
    // Builds the expected list from the document: the castles of Owari that have a port, in record
    // order, which is also the order the dialog has to show.
    for (int s = 0; s < doc->m_shiroCount; ++s)
        if (doc->m_shiro[s].kuni == owari && doc->m_shiro[s].port)
            expectedCastles.emplace_back(doc->m_shiro[s].name);
    EXPECT_EQ(owariCastles, expectedCastles);
    EXPECT_LT(expectedCastles.size(), static_cast<size_t>(std::count_if(
        doc->m_shiro.begin(), doc->m_shiro.begin() + doc->m_shiroCount,
        [&](const SHIRO_DATA& s) { return s.kuni == owari; })));   // castles without a port are not listed
    const std::string min = doc->m_tradingPartner[0].name, nanban = doc->m_tradingPartner[1].name;
    EXPECT_EQ(oodakaPartners, (std::vector<std::string>{min, nanban, added.name}));
    // The new partner is missing here because it has no months for Mikawa. Its flag for KARIYA was
    // set by hand before the dialog opened and must survive although no check box showed it.
    EXPECT_EQ(kariyaPartners, (std::vector<std::string>{min, nanban}));
    EXPECT_EQ(shiroAfterSameClick, kariya);
    EXPECT_EQ(added.port[oodaka], 1);
    EXPECT_EQ(doc->m_tradingPartner[1].port[kariya], 1);
    EXPECT_EQ(added.port[kariya], 1);
    EXPECT_EQ(doc->m_tradingPartner[0].port[kariya], 0);

    // Saved, the file reads back in the game with every partner as edited
    // (the game adds the training voyage before them).
    view->GetParentFrame()->SendMessage(WM_COMMAND, ID_FILE_SAVE, 0);
    PumpPending();
    EXPECT_FALSE(doc->IsModified());
    const std::string dump = path + ".trade";
    ASSERT_EQ(GameLoad(path, "trade \"" + dump + "\""), 0);
    std::ifstream in(dump);
    std::string line;
    // The game's program skips the training voyage it holds at index 0, so line p of the dump
    // belongs to partner p of the document.
    for (int p = 0; p < doc->m_tradingPartnerCount; ++p) {
        ASSERT_TRUE(std::getline(in, line)) << p;
        const TRADING_PARTNER_DATA& t = doc->m_tradingPartner[p];
        const size_t tab = line.find('\t');
        EXPECT_EQ(line.substr(0, tab), t.name) << p;
        // Reads the rest of the line field by field. Reading with >> skips blanks and tabs, so the
        // tab before the flags needs no step of its own, and the separator takes the semicolon
        // after each pair.
        std::stringstream fields(line.substr(tab + 1));
        for (int k = 0; k < doc->m_kuniCount; ++k) {
            int months = 0, sales = 0;
            char separator = 0;
            fields >> months >> sales >> separator;
            // The pair is read in any case, to keep the following fields in step, but compared
            // only where the document has trade with the province.
            if (t.months[k] != -1) {
                EXPECT_EQ(months, t.months[k]) << p << " " << k;
                EXPECT_EQ(sales, t.sales[k]) << p << " " << k;
            }
        }
        std::string flags;
        fields >> flags;
        ASSERT_EQ(flags.size(), static_cast<size_t>(doc->m_shiroCount)) << p;
        for (int s = 0; s < doc->m_shiroCount; ++s) {
            const SHIRO_DATA& shiro = doc->m_shiro[s];
            // The game opens a port only if all three hold: the castle has a port, its province
            // trades with the partner, and the flag is set. KARIYA and the new partner fail the
            // second, so 0 is expected there although the stored flag is 1.
            const bool open = shiro.port && t.months[shiro.kuni] != -1 && t.port[s];
            EXPECT_EQ(flags[s], open ? '1' : '0') << p << " " << shiro.id;
        }
    }
    // Windows does not delete a file that this stream still holds open, so it is closed before the
    // removal.
    in.close();
    std::remove(dump.c_str());
    CloseAll();
    std::remove(path.c_str());
}

// Button 3015 of the castle-type page opens the castle-type dialog on the
// selected type; OK writes a change back and refreshes the row, Cancel
// changes nothing.
TEST_F(ScenwrightWindowTest, CastleTypeButtonEditsTheSelectedType)
{
    if (!FileExists(ZO_SAMPLE_SCENARIO))
        GTEST_SKIP() << "no sample scenario in this build";
    const std::string path = SampleCopy("scenwright_castle_type.snr");
    CScenwrightDoc* doc = Open(path);
    ASSERT_NE(doc, nullptr);
    CDispListView* view = TableOf(doc);
    ASSERT_NE(view, nullptr);
    view->GetParentFrame()->ShowWindow(SW_MAXIMIZE);
    ASSERT_GT(doc->m_shiroTypeCount, 1);
    Page(view, 2);
    CCellCtrl& types = view->m_grids[GRID_SHIRO_TYPE];
    types.SelectCell(1, 0);
    PumpPending();
    const int record = types.GetLineNumber(1);
    // A copy, not a reference: the dialog changes the record, and the checks afterwards need the
    // old values.
    const SHIRO_TYPE_DATA before = doc->m_shiroType[record];
    doc->SetModifiedFlag(FALSE);
    CString title;
    int shownRadius = 0;
    bool saved = false;
    {
        ModalDriver driver([&](CDialog& w) {
            auto& dlg = static_cast<CCastleTypeDlg&>(w);
            w.GetDlgItemText(CCastleTypeDlg::IDC_TYPE_TITLE, title);
            shownRadius = static_cast<int>(w.GetDlgItemInt(CCastleTypeDlg::IDC_BLOCKADE_RADIUS, nullptr, TRUE));
            dlg.m_infoCombo.SetCurSel(2);   // 欧風
            // Choosing an entry from code sends no notification, so the combo box's selection
            // change is sent by hand; without it the dialog would not learn of the choice.
            w.SendMessage(WM_COMMAND, MAKEWPARAM(CCastleTypeDlg::IDC_INFO_COMBO, CBN_SELCHANGE),
                          reinterpret_cast<LPARAM>(dlg.m_infoCombo.m_hWnd));
            ::SendMessageW(w.GetDlgItem(CCastleTypeDlg::IDC_CLICK_AREA_MODE)->m_hWnd, BM_CLICK, 0, 0);
            w.SetDlgItemText(CCastleTypeDlg::IDC_BLOCKADE_RADIUS, "33");
            saved = Shot(w, "scenwright_castle_type.png");
            w.SendMessage(WM_COMMAND, IDOK);
        });
        view->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SHIRO_TYPE_ASSIST, BN_CLICKED), 0);
        EXPECT_TRUE(ModalDriver::Done());
    }
    EXPECT_TRUE(saved);
    EXPECT_EQ(std::string(title), std::string("城タイプID : ") + before.id);
    EXPECT_EQ(shownRadius, before.offsets[19]);
    const SHIRO_TYPE_DATA& after = doc->m_shiroType[record];
    EXPECT_EQ(after.offsets[19], 33);
    // Entry 2 of the combo box is stored as 2 with the top bit set. 0x8002 is 32770, too large for
    // a short, so the cast gives the negative value that the field holds.
    EXPECT_EQ(after.castlePicture, static_cast<short>(0x8002));
    EXPECT_EQ(after.offsets[18], before.offsets[18]);
    for (int i = 12; i < 16; ++i)
        EXPECT_EQ(after.offsets[i], before.offsets[i]) << i;   // the click area as it was
    EXPECT_TRUE(doc->IsModified());
    int cell = 0;
    // The radius is shown in column 33 and its new value is 33 as well; the two numbers agree only
    // by chance. Column 1 shows the picture as 2, without the top bit.
    types.GetLineItem(1, 33, &cell);
    EXPECT_EQ(cell, 33);
    types.GetLineItem(1, 1, &cell);
    EXPECT_EQ(cell, 2);

    doc->SetModifiedFlag(FALSE);
    {
        ModalDriver driver([](CDialog& w) {
            w.SetDlgItemText(CCastleTypeDlg::IDC_BLOCKADE_RADIUS, "44");
            w.SendMessage(WM_COMMAND, IDCANCEL);
        });
        view->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SHIRO_TYPE_ASSIST, BN_CLICKED), 0);
        EXPECT_TRUE(ModalDriver::Done());
    }
    EXPECT_EQ(doc->m_shiroType[record].offsets[19], 33);
    EXPECT_FALSE(doc->IsModified());

    // Without a picture folder the editor says so and goes on: the dialog
    // opens with empty pictures and the unsaved edit stays.
    doc->SetModifiedFlag(TRUE);
    char program[sizeof g_programFolder];
    // The program folder is a global that other tests use too, so it is saved whole here. It is
    // put back before the ASSERT below, which could leave the test early.
    std::memcpy(program, g_programFolder, sizeof program);
    const std::string nowhere = CScenwrightDoc::FolderOf(ZO_SAMPLE_SCENARIO) + "no_pictures\\bin\\";
    std::snprintf(g_programFolder, sizeof g_programFolder, "%s", nowhere.c_str());
    bool empty = false;
    std::vector<CString> texts;
    {
        MessageBoxCloser closer;
        ModalDriver driver([&](CDialog& w) {
            // A picture without a bitmap handle shows that the dialog opened although the picture
            // folder was not found.
            empty = static_cast<CCastleTypeDlg&>(w).m_infoPictures[0].GetHbmp() == nullptr;
            w.SendMessage(WM_COMMAND, IDCANCEL);
        });
        view->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SHIRO_TYPE_ASSIST, BN_CLICKED), 0);
        EXPECT_TRUE(ModalDriver::Done());
        texts = closer.Texts();
    }
    std::memcpy(g_programFolder, program, sizeof program);
    EXPECT_TRUE(empty);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(std::string(texts[0]), "pictureフォルダがありません");
    EXPECT_TRUE(::IsWindow(Main()->m_hWnd));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->m_shiroType[record].offsets[19], 33);
    CloseAll();
    std::remove(path.c_str());
}

}  // namespace

// Command 57609 previews the map view's page on the sample scenario; Escape
// and Close give the frame back as it was, the document untouched.
TEST_F(ScenwrightWindowTest, PrintPreviewOfTheMapView)
{
    if (!FileExists(ZO_SAMPLE_SCENARIO))
        GTEST_SKIP() << "no sample scenario in this build";
    CScenwrightDoc* doc = Open(ZO_SAMPLE_SCENARIO);
    ASSERT_NE(doc, nullptr);
    CScenwrightView* map = MapOf(doc);
    ASSERT_NE(map, nullptr);
    CFrameWnd* frame = map->GetParentFrame();
    frame->ShowWindow(SW_MAXIMIZE);
    // The preview command goes to the active view, so the map has to be made active, or the table
    // pane could receive it.
    frame->SetActiveView(map);
    FlushPaint();
    // The function returns the state that the preview must leave alone: the counts of castles,
    // route points and labels, the zoom and the scroll position. Packed into a tuple, two such
    // states can be compared in one step.
    CheckPreviewRoundTrip(g_app, Main(), "scenwright_print_preview.png", [doc, map] {
        const CPoint scroll = map->GetScrollPosition();
        return std::make_tuple(doc->m_shiroCount, doc->m_routePointCount, doc->m_labelCount, doc->GetZoom().factor,
                               doc->GetZoom().divisor, scroll.x, scroll.y);
    });
    EXPECT_EQ(frame->GetActiveView(), map);
    CloseAll();
}
