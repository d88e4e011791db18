// The whole editor under Wine: start-up and palette, a pen stroke and Undo,
// save and reopen, copy and paste between documents with the paste panel,
// imports, and the window placement across runs.
#include "Cp932.h"
#include "MainFrame.h"
#include "tests/MemoryPrinter.h"
#include "PasteDlg.h"
#include "tests/PreviewCheck.h"
#include "ReliefwrightApp.h"
#include "ReliefwrightDoc.h"
#include "ReliefwrightRes.h"
#include "ReliefwrightView.h"
#include "Screenshot.h"
#include "WindowTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

using namespace ReliefWindowTest;

namespace {

// The one application object of the process. Each test starts it again with InitInstance, but what
// it stores in the profile outlives a test, which the two placement tests rely on.
CReliefwrightApp g_app;

// No test enters the application's own Run loop, so this stands in for one turn of it: the queued
// messages first, then one idle call with count 0.
void Pump()
{
    PumpPending();
    g_app.OnIdle(0);
}

CMainFrame* Frame() { return static_cast<CMainFrame*>(g_app.m_pMainWnd); }

// With no document window open, GetActiveFrame returns the main frame itself, which has no relief
// view; that case becomes null here. Tests that use the result unchecked depend on a document
// being open.
CReliefwrightView* ActiveView()
{
    CFrameWnd* child = Frame()->GetActiveFrame();
    return child && child != Frame() ? static_cast<CReliefwrightView*>(child->GetActiveView()) : nullptr;
}

CWnd* Palette() { return &Frame()->m_wndPalette; }
// IsWindowVisible is also false while a parent is hidden, so a true result means that the palette
// and the frame are showing as well. The id has to belong to the palette, since the control is
// used without a null check.
bool Visible(UINT id) { return Palette()->GetDlgItem(id)->IsWindowVisible() != FALSE; }
// SendMessage returns only after the handler has finished, including any modal dialog it runs. A
// ModalSequence therefore has to exist before the command is sent.
void Command(UINT id) { Frame()->SendMessage(WM_COMMAND, id, 0); }

// Presses, moves once straight to the end point and releases, in client coordinates of the view.
// The messages go directly to the window, so the position of the real cursor plays no part.
void Drag(CWnd* view, CPoint from, CPoint to)
{
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
    view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
}

// Rows lie m_Stride samples apart, not m_Width: a grid 640 cells wide has 641 samples a row, so
// (130, 110) is sample 110 * 641 + 130 = 70640. The coordinates are not checked.
short At(CReliefwrightDoc* doc, int x, int y)
{
    return doc->m_ElvMap.m_Elevation[y * doc->m_ElvMap.m_Stride + x];
}

// Gives each test a freshly started editor with its start-up document and closes it afterwards, so
// that documents and windows do not pass from one test to the next.
class ReliefwrightApp : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed assertion here skips the body of the test, but TearDown still runs; it has to
        // cope with an editor that never got its main window.
        ASSERT_TRUE(g_app.InitInstance());
        Pump();
    }
    void TearDown() override
    {
        // Empty after a failed start, or when a test has closed the frame itself as the placement
        // test does.
        if (g_app.m_pMainWnd) {
            POSITION pos = g_app.GetFirstDocTemplatePosition();
            CDocTemplate* tmpl = g_app.GetNextDocTemplate(pos);
            // The changed marks go first, so that no document has anything to save by the time the
            // frame closes.
            POSITION dpos = tmpl->GetFirstDocPosition();
            while (dpos)
                tmpl->GetNextDoc(dpos)->SetModifiedFlag(FALSE);
            g_app.m_pMainWnd->DestroyWindow();
            // Takes out what the closing has left in the queue. PeekMessage removes a WM_QUIT too,
            // which would otherwise end the first modal loop of the next test.
            Pump();
        }
    }
    // Walks the list of the first document template; GetNextDoc moves the position on and sets it
    // to null after the last document.
    int DocumentCount() const
    {
        POSITION pos = g_app.GetFirstDocTemplatePosition();
        CDocTemplate* tmpl = g_app.GetNextDocTemplate(pos);
        int n = 0;
        POSITION dpos = tmpl->GetFirstDocPosition();
        while (dpos) {
            tmpl->GetNextDoc(dpos);
            ++n;
        }
        return n;
    }
};

}  // namespace

TEST_F(ReliefwrightApp, PaletteStrokeUndoAndScreenshot)
{
    CReliefwrightView* view = ActiveView();
    ASSERT_NE(view, nullptr);
    CReliefwrightDoc* doc = view->GetDocument();
    EXPECT_EQ(doc->m_ElvMap.m_Width, 640);

    // Start state: area tool, both groups hidden, middle size and 5 m chosen.
    EXPECT_FALSE(Visible(IDC_PEN_FLAT));
    EXPECT_FALSE(Visible(IDC_PEN_MIDDLE));
    ReliefShell::PenSettings pen = g_app.GetPenSettings();
    EXPECT_EQ(pen.content, 0);
    EXPECT_EQ(pen.size, 1);
    EXPECT_EQ(pen.amount, 5);
    EXPECT_EQ(pen.target, 0);

    // An area selection; the pen tool clears it.
    Drag(view, CPoint(10, 10), CPoint(60, 40));
    EXPECT_TRUE(view->HasSelection());
    Command(IDC_TOOL_PEN);
    EXPECT_FALSE(view->HasSelection());
    EXPECT_TRUE(Visible(IDC_PEN_FLAT));
    EXPECT_TRUE(Visible(IDC_PEN_MIDDLE));
    // The content is still 0 from the start state, and that one takes no amount.
    EXPECT_FALSE(Visible(IDC_PEN_AMOUNT));

    // The polygon tool: contents without sizes; converge shows the target.
    Command(IDC_TOOL_POLYGON);
    EXPECT_FALSE(Visible(IDC_PEN_MIDDLE));
    // A click by the user would move the radio mark and send the command. The test does the two
    // steps itself, and the visibility checks come only after the command.
    g_app.CheckPaletteRadio(ReliefShell::kContentRadios, 8, IDC_PEN_CONVERGE);
    Command(IDC_PEN_CONVERGE);
    EXPECT_TRUE(Visible(IDC_PEN_AMOUNT));
    EXPECT_TRUE(Visible(IDC_PEN_TARGET));
    g_app.CheckPaletteRadio(ReliefShell::kContentRadios, 8, IDC_PEN_SMOOTH);
    Command(IDC_PEN_SMOOTH);
    EXPECT_FALSE(Visible(IDC_PEN_AMOUNT));
    EXPECT_FALSE(Visible(IDC_PEN_TARGET));

    // A raising stroke, then Undo.
    Command(IDC_TOOL_PEN);
    g_app.CheckPaletteRadio(ReliefShell::kContentRadios, 8, IDC_PEN_RAISE);
    Command(IDC_PEN_RAISE);
    EXPECT_TRUE(Visible(IDC_PEN_AMOUNT));
    // No command follows for the size: GetPenSettings reads the marks when it is called, and so
    // already returns size 3.
    g_app.CheckPaletteRadio(ReliefShell::kSizeRadios, 4, IDC_PEN_HUGE);
    pen = g_app.GetPenSettings();
    EXPECT_EQ(pen.content, 2);
    EXPECT_EQ(pen.size, 3);
    // The stroke runs from (100, 100) to (217, 139), one cell down for every three across. Its
    // eleventh point, i = 10, is (130, 110), the cell checked below.
    for (int i = 0; i < 40; ++i)
        view->SendMessage(i == 0 ? WM_LBUTTONDOWN : WM_MOUSEMOVE, MK_LBUTTON,
                          MAKELPARAM(100 + 3 * i, 100 + i));
    view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(220, 140));
    // The cell starts at 0 and the preselected amount is 5 m. The check asks for at least that,
    // which also allows for a cell raised more than once as the wide pen passes over it.
    EXPECT_GE(At(doc, 130, 110), 5);
    EXPECT_TRUE(doc->IsModified());
    // Lets the pending paint messages draw the stroke before the picture is taken.
    Pump();
    EXPECT_TRUE(ZoSaveWindowScreenshot(Frame()->GetSafeHwnd(), "relief_main.png"));
    // One Undo takes back the whole stroke of forty mouse messages, and with it the changed mark
    // that the stroke had set.
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(At(doc, 130, 110), 0);
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(ReliefwrightApp, SaveReopenAndTheUntouchedDocumentMakesWay)
{
    const char* path = "relief_app_saved.3dm";
    // A file left by an interrupted run could make the later checks pass on old data.
    std::remove(path);
    CReliefwrightDoc* first = ActiveView()->GetDocument();
    EXPECT_TRUE(first->IsPristine());

    Command(ID_FILE_NEW);
    CReliefwrightDoc* second = ActiveView()->GetDocument();
    // Were the start-up document still the active one, the lines below would change, save and
    // close the wrong document.
    ASSERT_NE(second, first);
    // Written straight into the grid, past the editing methods; OnSaveDocument is called directly
    // too, so no file dialog comes up.
    second->m_ElvMap.m_Elevation[5] = 1234;
    second->SetZoom(1, 5);
    ASSERT_TRUE(second->OnSaveDocument(path));
    // Having been saved is enough to end the pristine state. Only a pristine document gives way
    // when a file is opened.
    EXPECT_FALSE(second->IsPristine());
    // The framework deletes the document in this call, so second must not be used after it.
    second->OnCloseDocument();
    EXPECT_EQ(DocumentCount(), 1);

    // Opening the file closes the start-up document, which leaves first invalid as well; from here
    // on only reopened is used.
    ASSERT_NE(g_app.OpenDocumentFile(path), nullptr);
    EXPECT_EQ(DocumentCount(), 1);   // the untouched start-up document made way
    CReliefwrightDoc* reopened = ActiveView()->GetDocument();
    EXPECT_EQ(reopened->m_ElvMap.m_Width, 640);
    EXPECT_EQ(reopened->m_ElvMap.m_Elevation[5], 1234);
    EXPECT_EQ(reopened->m_nZoomMul, 1);
    EXPECT_FALSE(reopened->CanUndo());
    std::remove(path);
}

TEST_F(ReliefwrightApp, CopyAndPasteBetweenDocumentsWithThePanel)
{
    CReliefwrightView* source = ActiveView();
    CReliefwrightDoc* from = source->GetDocument();
    // 641 is the stride of the 640-cell grid. Each height is 100 plus its column, so a pasted
    // value tells which source column it came from.
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 640; ++x)
            from->m_ElvMap.m_Elevation[y * 641 + x] = static_cast<short>(100 + x);
    // The loop wrote past the map's own methods, so the map has to be told that its heights are
    // new.
    from->m_ElvMap.ElevationDataModified();
    source->Invalidate();
    // Both end cells belong to the selection: columns 20 to 220 make 201 and rows 30 to 130 make
    // 101.
    Drag(source, CPoint(20, 30), CPoint(220, 130));
    ASSERT_TRUE(source->HasSelection());
    // Asks the view for the state of the command as a menu would and keeps the answer, with no
    // menu involved.
    CRecordingCmdUI copy(ID_EDIT_COPY);
    copy.Update(source);
    EXPECT_TRUE(copy.m_enabled);
    Command(ID_EDIT_COPY);

    Command(ID_FILE_NEW);
    CReliefwrightView* target = ActiveView();
    ASSERT_NE(target, source);
    CReliefwrightDoc* to = target->GetDocument();
    CRecordingCmdUI paste(ID_EDIT_PASTE);
    // The new document has no selection of its own; the block on the clipboard is enough to enable
    // Paste.
    paste.Update(target);
    EXPECT_TRUE(paste.m_enabled);
    Command(ID_EDIT_PASTE);
    // Paste changes no height yet: the block floats over the grid until the panel confirms or
    // abandons it.
    ASSERT_TRUE(target->m_paste.active);
    ASSERT_NE(target->m_pPasteDlg, nullptr);
    EXPECT_EQ(target->m_pPasteDlg->IsDlgButtonChecked(IDC_PASTE_ADD), 1u);
    EXPECT_EQ(target->m_paste.width, 201);
    // While a block floats, the transforms and a second Paste stay disabled, so the grid below it
    // cannot change size or shape.
    for (UINT id : {ID_TRANS_BARREL, ID_TRANS_SINK, ID_TRANS_ROTATE, ID_TRANS_SCALE, ID_EDIT_PASTE}) {
        CRecordingCmdUI ui(id);
        ui.Update(target);
        EXPECT_FALSE(ui.m_enabled) << id;
    }
    Pump();
    EXPECT_TRUE(ZoSaveWindowScreenshot(Frame()->GetSafeHwnd(), "relief_paste.png"));

    // The block blinks: a tick hides its picture, the next shows it.
    target->SendMessage(WM_TIMER, 1, 0);
    EXPECT_TRUE(target->m_paste.blink);
    target->SendMessage(WM_TIMER, 1, 0);
    EXPECT_FALSE(target->m_paste.blink);

    // A zoom change abandons the paste and its panel.
    Command(ID_ZOOM_IN);
    EXPECT_FALSE(target->m_paste.active);
    // The panel's object outlives its window, which is why the flag can still be read through the
    // pointer.
    EXPECT_TRUE(target->m_pPasteDlg->m_bDestroyed);
    EXPECT_EQ(to->m_nZoomMul, 2);
    // Back at 1:1 a mouse pixel equals a grid cell, which the drag below counts on.
    Command(ID_ZOOM_1);

    // Paste again, drag the block by 10 cells and confirm it as an addition.
    Command(ID_EDIT_PASTE);
    ASSERT_TRUE(target->m_paste.active);
    // The block moves by the length of the drag and does not jump to the mouse: (30, 30) to (40,
    // 35) adds (10, 5), wherever the block started.
    const CPoint start = target->m_paste.pos;
    Drag(target, CPoint(30, 30), CPoint(40, 35));
    EXPECT_EQ(target->m_paste.pos, CPoint(start.x + 10, start.y + 5));
    // The button belongs to the panel, which passes the matching paste command on to the view.
    target->m_pPasteDlg->SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_FALSE(target->m_paste.active);
    const CPoint p = target->m_paste.pos;
    // The target was flat at 0, so adding gives the source heights themselves: 120 from column 20
    // at the upper left and 320 from column 220 at the lower right.
    EXPECT_EQ(At(to, p.x, p.y), 100 + 20);
    EXPECT_EQ(At(to, p.x + 200, p.y + 100), 100 + 220);
    EXPECT_TRUE(to->IsModified());
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(At(to, p.x, p.y), 0);
}

TEST_F(ReliefwrightApp, SinkWithoutASelectionWorksOnTheWholeGrid)
{
    CReliefwrightView* view = ActiveView();
    CReliefwrightDoc* doc = view->GetDocument();
    // The grid holds one sample more than cells in both directions, hence 641 * 401 and not 640 *
    // 400.
    for (int i = 0; i < 641 * 401; ++i)
        doc->m_ElvMap.m_Elevation[i] = 30;
    {
        // The driver has to be alive before the command, which returns only when the dialog has
        // closed. The block ends its timer before the heights are checked.
        ModalSequence driver({{[](HWND d) { SetItem(d, IDC_SINK_AMOUNT, L"12"); }, IDOK}});
        Command(ID_TRANS_SINK);
        EXPECT_EQ(ModalSequence::Done(), 1u);
    }
    // 30 - 12 = 18 in the first and the last cell shows that the whole grid was lowered.
    EXPECT_EQ(At(doc, 0, 0), 18);
    EXPECT_EQ(At(doc, 639, 399), 18);
}

TEST_F(ReliefwrightApp, SrtmImportOnlyShowsItsMessage)
{
    // Has to be in place before the command, so that the text lands in the log and no real box
    // waits for a click.
    Messages messages;
    Command(ID_IMPORT_SRTM);
    EXPECT_EQ(Messages::Log(), std::vector<std::string>{"この機能は現在使用できません"});
    EXPECT_EQ(DocumentCount(), 1);
}

TEST_F(ReliefwrightApp, ImportedGridOpensAsANewDocument)
{
    short samples[6] = {0, 5, 9, 300, 2, 1};
    // Unlike an opened file, the imported grid does not replace the untouched start-up document,
    // so two documents are open afterwards.
    g_app.OpenImportedGrid(3, 2, samples);
    EXPECT_EQ(DocumentCount(), 2);
    CReliefwrightDoc* doc = ActiveView()->GetDocument();
    EXPECT_EQ(doc->m_ElvMap.m_Width, 3);
    // The samples are read row by row: with a width of 3, the fourth one, 300, is the first cell
    // of the second row.
    EXPECT_EQ(At(doc, 0, 1), 300);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->m_nZoomDiv, 1);
}

TEST_F(ReliefwrightApp, PlacementIsSavedWhenTheFrameCloses)
{
    // The frame must be in its normal state, or the size set next would not be the one that counts
    // and Maximized would not be stored as 0.
    Frame()->ShowWindow(SW_SHOWNORMAL);
    Frame()->MoveWindow(-50, 30, 800, 600);
    ActiveView()->GetDocument()->SetModifiedFlag(FALSE);
    Frame()->DestroyWindow();
    Pump();
    // GetProfileInt returns an unsigned number; without the cast, -50 would come back as a huge
    // positive one. The right edge is -50 + 800 = 750.
    EXPECT_EQ(static_cast<int>(g_app.GetProfileInt("Window", "Left", 0)), -50);
    EXPECT_EQ(static_cast<int>(g_app.GetProfileInt("Window", "Right", 0)), 750);
    // The default of 9 tells a stored 0 from a missing entry.
    EXPECT_EQ(g_app.GetProfileInt("Window", "Maximized", 9), 0u);
}

TEST_F(ReliefwrightApp, StartsAtTheSavedPlacementMovedOnScreen)
{
    // The previous test saved 800 x 600 at left -50: it opens at left 0.
    WINDOWPLACEMENT wp = {};
    // GetWindowPlacement needs the length filled in before the call.
    wp.length = sizeof wp;
    ASSERT_TRUE(Frame()->GetWindowPlacement(&wp));
    // Without the stored 750, as when this test runs alone on a fresh profile, there is nothing to
    // compare and the test passes unchecked.
    if (g_app.GetProfileInt("Window", "Right", 0) == 750) {
        EXPECT_EQ(wp.rcNormalPosition.left, 0);
        EXPECT_EQ(wp.rcNormalPosition.right - wp.rcNormalPosition.left, 800);
    }
}

TEST_F(ReliefwrightApp, WheelZoomKeepsTheGridPointAndRightDragScrolls)
{
    CReliefwrightView* view = ActiveView();
    CReliefwrightDoc* doc = view->GetDocument();
    view->ScrollToPosition(CPoint(300, 200));
    // Read back and not assumed to be (300, 200), because scrolling is limited by the size of the
    // view.
    const CPoint before = view->GetScrollPosition();
    CPoint screen(50, 50);
    // The wheel message carries screen coordinates, unlike the button and move messages.
    view->ClientToScreen(&screen);
    view->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(screen.x, screen.y));
    EXPECT_EQ(doc->m_nZoomMul, 2);
    // The kept point is the one in the upper-left corner. From (300, 200) the view goes to (600,
    // 400); holding the point under the mouse at (50, 50) would give 650 across.
    EXPECT_EQ(view->GetScrollPosition(), CPoint(before.x * 2, before.y * 2));
    // Two notches back lead from 2:1 over 1:1 to 1:2, so the scroll position ends at half of the
    // first one.
    view->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(screen.x, screen.y));
    view->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(screen.x, screen.y));
    EXPECT_EQ(doc->m_nZoomDiv, 2);
    EXPECT_EQ(view->GetScrollPosition(), CPoint(before.x / 2, before.y / 2));

    // Right-drag: the map follows the mouse.
    const CPoint start = view->GetScrollPosition();
    view->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(100, 100));
    view->SendMessage(WM_MOUSEMOVE, MK_RBUTTON, MAKELPARAM(80, 90));
    // The mouse went 20 left and 10 up, so the scroll position grows by the same amounts.
    EXPECT_EQ(view->GetScrollPosition(), CPoint(start.x + 20, start.y + 10));
    view->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(80, 90));
    // A move after the release must leave the map where it is.
    view->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
    EXPECT_EQ(view->GetScrollPosition(), CPoint(start.x + 20, start.y + 10));
}

TEST_F(ReliefwrightApp, PrintingDrawsOnePageThroughTheFramework)
{
    CMemoryPrinter printer;
    // The printer is a local object, so the seam is cleared again before the first assertion can
    // leave the test.
    AfxSetPrinterSeam(&printer);
    Command(ID_FILE_PRINT_DIRECT);
    AfxSetPrinterSeam(nullptr);
    EXPECT_EQ(printer.m_pages, 1);
    ASSERT_EQ(printer.m_jobs.size(), 1u);
    EXPECT_EQ(printer.m_jobs[0], "Reliwr1");
}

namespace {

// A file that cannot be opened gives an empty vector, which the size checks of the callers then
// catch.
std::vector<BYTE> FileBytes(const char* path)
{
    std::vector<BYTE> bytes;
    if (std::FILE* f = std::fopen(path, "rb")) {
        // An int, so that EOF stays different from a byte of 0xFF.
        int c;
        while ((c = std::fgetc(f)) != EOF)
            bytes.push_back(static_cast<BYTE>(c));
        std::fclose(f);
    }
    return bytes;
}

}  // namespace

TEST_F(ReliefwrightApp, ExportsAndTheThreeDjImportThroughTheirQuestions)
{
    CReliefwrightDoc* doc = ActiveView()->GetDocument();
    // 258 is 1 * 256 + 2, so its two bytes differ and the export shows their order: 1 first, then
    // 2.
    doc->m_ElvMap.m_Elevation[0] = 258;
    doc->SetModifiedFlag(FALSE);
    // An existing file could bring up a question about overwriting, which would use up a step
    // meant for another dialog.
    std::remove("relief_app_export.hgt");
    std::remove("relief_app_export.3dj");
    {
        ModalSequence steps({{[](HWND d) { SetItem(d, kFileNameBox, L"relief_app_export.hgt"); }, IDOK}});
        Command(ID_EXPORT_HGT);
        EXPECT_EQ(ModalSequence::Done(), 1u);
    }
    const std::vector<BYTE> hgt = FileBytes("relief_app_export.hgt");
    // Two bytes for each of the 640 x 400 cells; the extra row and column of the grid stay out of
    // the file.
    ASSERT_EQ(hgt.size(), 640u * 400u * 2u);
    EXPECT_EQ(hgt[0], 1);
    EXPECT_EQ(hgt[1], 2);
    {
        ModalSequence steps({{nullptr, IDOK},   // the notice
                             {[](HWND d) { SetItem(d, kFileNameBox, L"relief_app_export.3dj"); }, IDOK}});
        Command(ID_EXPORT_3DJ);
        EXPECT_EQ(ModalSequence::Done(), 2u);
    }
    const std::vector<BYTE> jpeg = FileBytes("relief_app_export.3dj");
    ASSERT_GT(jpeg.size(), 6u);
    EXPECT_EQ(jpeg[0], 3);
    EXPECT_FALSE(doc->IsModified());   // exporting changes nothing

    // Import it into a new document.
    Command(ID_FILE_NEW);
    CReliefwrightDoc* other = ActiveView()->GetDocument();
    ASSERT_NE(other, doc);
    // Cleared so that the changed mark checked below can only come from the import.
    other->SetModifiedFlag(FALSE);
    {
        ModalSequence steps({{nullptr, IDOK},
                             {[](HWND d) { SetItem(d, kFileNameBox, L"relief_app_export.3dj"); }, IDOK}});
        Command(ID_IMPORT_3DJ);
        EXPECT_EQ(ModalSequence::Done(), 2u);
    }
    EXPECT_TRUE(other->IsModified());
    EXPECT_EQ(other->m_ElvMap.m_Width, 640);
    // Only the sign is checked: the way through the file need not bring 258 back exactly.
    EXPECT_GT(other->m_ElvMap.m_Elevation[0], 0);
    std::remove("relief_app_export.hgt");
    std::remove("relief_app_export.3dj");
}

namespace {

// Shared with the enumeration callback, a plain function that cannot capture; a test has to clear
// it first.
std::vector<std::wstring> g_texts;

BOOL CALLBACK CollectText(HWND hWnd, LPARAM)
{
    // Longer texts are cut to 127 characters. Returning TRUE keeps the enumeration going to the
    // last child window.
    wchar_t text[128] = {};
    ::GetWindowTextW(hWnd, text, 128);
    g_texts.push_back(text);
    return TRUE;
}

}  // namespace

// The .3dj notice's box is as wide as its longest line: each of its own
// lines stays one line.
TEST_F(ReliefwrightApp, TheThreeDjNoticeKeepsEachOfItsLinesWhole)
{
    int lines = 0, shownLines = 0;
    bool saved = false;
    {
        // The step measures while the box is still up; its results leave through the captured
        // variables, since the window is gone when the command returns.
        ModalSequence steps({{[&](HWND box) {
                                  // The message box's text is a static control with this id.
                                  HWND text = ::GetDlgItem(box, 0xFFFF);
                                  ASSERT_NE(text, nullptr);
                                  wchar_t content[2048] = {};
                                  ::GetWindowTextW(text, content, 2048);
                                  RECT client;
                                  ::GetClientRect(text, &client);
                                  HDC dc = ::GetDC(text);
                                  // A fresh device context has the system's default font, so the
                                  // control's own one is selected; otherwise heights and wrapping
                                  // would be measured for another font.
                                  HGDIOBJ old = ::SelectObject(
                                      dc, reinterpret_cast<HGDIOBJ>(::SendMessageW(text, WM_GETFONT, 0, 0)));
                                  TEXTMETRICW tm = {};
                                  ::GetTextMetricsW(dc, &tm);
                                  // The width is that of the control. With DT_CALCRECT nothing is
                                  // drawn; the bottom edge grows to the height that the wrapped
                                  // text needs.
                                  RECT wrapped = {0, 0, client.right, 0};
                                  ::DrawTextW(dc, content, -1, &wrapped, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
                                  ::SelectObject(dc, old);
                                  ::ReleaseDC(text, dc);
                                  for (const wchar_t* c = content; *c; ++c)
                                      lines += *c == L'\n' ? 1 : 0;
                                  // The last line has no line feed after it: 11 line feeds make 12
                                  // lines.
                                  ++lines;
                                  // The total height divided by the height of one line. A single
                                  // line too long for the box would wrap and give 13 in place of
                                  // 12.
                                  shownLines = static_cast<int>(wrapped.bottom / tm.tmHeight);
                                  saved = ZoSaveWindowScreenshot(box, "reliefwright_3dj_notice.png");
                              },
                              IDOK},
                             {nullptr, IDCANCEL}});   // the file name question
        Command(ID_EXPORT_3DJ);
        EXPECT_EQ(ModalSequence::Done(), 2u);
    }
    EXPECT_EQ(lines, 12);
    EXPECT_EQ(shownLines, lines);
    EXPECT_TRUE(saved);
}

TEST_F(ReliefwrightApp, AboutBoxAndItsTitleLine)
{
    g_texts.clear();
    std::wstring caption;
    {
        // Caption and child texts are read while the dialog is open, because its windows no longer
        // exist after the command.
        ModalSequence steps({{[&](HWND d) {
                                  wchar_t text[128] = {};
                                  ::GetWindowTextW(d, text, 128);
                                  caption = text;
                                  ::EnumChildWindows(d, &CollectText, 0);
                              },
                              IDOK}});
        Command(ID_APP_ABOUT);
        EXPECT_EQ(ModalSequence::Done(), 1u);
    }
    EXPECT_EQ(caption, L"Reliefwrightのﾊﾞｰｼﾞｮﾝ情報");
    EXPECT_NE(std::find(g_texts.begin(), g_texts.end(), L"３次元地形エディタ Reliefwright Version 1.15e"),
              g_texts.end());
}

TEST_F(ReliefwrightApp, HelpPathIsTheProgramFolderAndTheStartTopic)
{
    wchar_t module[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, module, MAX_PATH);
    std::wstring folder(module);
    // Cuts behind the last backslash and keeps it, so the help file name can be appended directly.
    folder = folder.substr(0, folder.rfind(L'\\') + 1);
    // The folder is converted to code page 932 first, because it is compared as a byte string.
    const CString expected = CString(WideToCp932(folder).c_str()) + "vlmr_pr.chm::/a01top.html";
    EXPECT_EQ(g_app.m_strHelpPath, expected);
    Command(ID_HELP_TOPICS);   // no help file here: nothing opens, nothing hangs
}

// Command 57609 previews the view's page on the sample relief; Escape and
// Close give the frame back as it was, the grid untouched.
TEST_F(ReliefwrightApp, PrintPreviewOfTheSampleRelief)
{
    std::FILE* f = std::fopen(ZO_SAMPLE_RELIEF, "rb");
    if (!f)
        GTEST_SKIP() << "no sample relief in this build";
    // Opened only to see whether the sample is there; closed again before the editor opens it.
    std::fclose(f);
    ASSERT_NE(g_app.OpenDocumentFile(ZO_SAMPLE_RELIEF), nullptr);
    Pump();
    CReliefwrightView* view = ActiveView();
    ASSERT_NE(view, nullptr);
    view->GetParentFrame()->ShowWindow(SW_MAXIMIZE);
    Pump();
    auto* doc = static_cast<CReliefwrightDoc*>(view->GetDocument());
    ASSERT_TRUE(doc->HasMap());
    // Gives the check a copy of the heights whenever it asks for one. The whole buffer is copied,
    // rows times stride, so a change in the extra row or column would show too.
    CheckPreviewRoundTrip(g_app, Frame(), "reliefwright_print_preview.png", [doc] {
        const Zo3dMap::CCtrlElvMap& m = doc->m_ElvMap;
        return std::vector<short>(m.m_Elevation, m.m_Elevation + static_cast<size_t>(m.m_Stride) * m.m_Rows);
    });
}
