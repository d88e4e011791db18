// Mapwright's windows under Wine: start-up, the palette, the view's clicks
// and the file, driven by commands and mouse messages.
#include "CtrlDulMap.h"
#include "MainFrm.h"
#include "MapwrightApp.h"
#include "MapwrightDoc.h"
#include "MapwrightView.h"
#include "PreviewCheck.h"
#include "Screenshot.h"
#include "resource.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// One application object serves all the tests. SetUp starts it when it is first needed, and later
// tests find its documents, current tool and window as earlier ones left them. Tests that edit an
// open document therefore clear its modified flag at the end, and counts of open documents are
// best taken relative to the start of a test.
CMapwrightApp g_app;

// The helpers work on the running main window through real window messages and commands, so a test
// passes through the same handlers as a user's click. They rely on SetUp having started the
// application.
class MapwrightWindowTest : public ::testing::Test {
protected:
    // Runs before each test but does its work once: a main window that already exists means the
    // application is up.
    void SetUp() override
    {
        if (g_app.m_pMainWnd == nullptr) {
            CCommandLineInfo info;   // no file: a new document
            ASSERT_TRUE(g_app.StartUp(info));
            // A fixed size keeps client coordinates and screenshots independent of the default
            // window placement.
            Main()->MoveWindow(0, 0, 1000, 720);
            PumpPending();
        }
    }
    static CMainFrame* Main() { return static_cast<CMainFrame*>(g_app.m_pMainWnd); }
    // Null when no child frame is active or the frame has no view. The cast is unchecked, so the
    // active view must be a CMapwrightView.
    static CMapwrightView* ActiveView()
    {
        CFrameWnd* frame = Main()->GetActiveFrame();
        return frame ? static_cast<CMapwrightView*>(frame->GetActiveView()) : nullptr;
    }
    static CString StatusText()
    {
        CString text;
        Main()->m_wndStatusBar.GetPaneText(0, text);
        return text;
    }
    // BM_CLICK is sent, so the button's handler has finished on return. If that handler opens a
    // message box, the call blocks until the box closes; such a click needs a MessageBoxCloser
    // alive around it.
    static void ClickPalette(UINT id)
    {
        ::SendMessageW(Main()->m_toolPalette.GetDlgItem(id)->m_hWnd, BM_CLICK, 0, 0);
        Idle();
    }
    // Messages, then the bars' update as when the program is idle.
    static void Idle()
    {
        PumpPending();
        // Count 0 is the idle pass in which MFC updates the command states. Without it, checks of
        // pressed, checked or enabled buttons would read the state from before the last action.
        g_app.OnIdle(0);
    }
    // The sample map open in a maximised frame; null when this build has none.
    static CMapwrightView* OpenSampleMaximized()
    {
        // Opened only to learn whether the file exists. A missing sample gives null and the caller
        // skips; a sample that is there but does not open also records a failure, so the test
        // counts as failed even though the caller then skips.
        FILE* f = std::fopen(ZO_SAMPLE_MAP, "rb");
        if (!f)
            return nullptr;
        std::fclose(f);
        if (g_app.OpenDocumentFile(ZO_SAMPLE_MAP) == nullptr) {
            ADD_FAILURE() << "the sample map did not open";
            return nullptr;
        }
        PumpPending();
        CMapwrightView* view = ActiveView();
        if (view == nullptr) {
            ADD_FAILURE() << "no active view";
            return nullptr;
        }
        view->GetParentFrame()->ShowWindow(SW_MAXIMIZE);
        Idle();
        return view;
    }
    static bool Checked(UINT id)
    {
        // Reads the button itself rather than the document, so it is only current after Idle has
        // run the update.
        return ::SendMessageW(Main()->m_toolPalette.GetDlgItem(id)->m_hWnd, BM_GETCHECK, 0, 0) == BST_CHECKED;
    }
};

// Needs the application as it was just after start-up, with a single untouched document. It
// therefore has to run before the tests that leave other documents open, which the order of
// declaration gives.
TEST_F(MapwrightWindowTest, OpensTheSampleMapEditsAndSaves)
{
    FILE* f = std::fopen(ZO_SAMPLE_MAP, "rb");
    if (!f)
        GTEST_SKIP() << "no sample map in this build";
    std::fclose(f);

    // The untouched start-up document is replaced by the file.
    ASSERT_EQ(g_app.Docs().size(), 1u);
    EXPECT_TRUE(g_app.Docs()[0]->IsPristine());
    CDocument* opened = g_app.OpenDocumentFile(ZO_SAMPLE_MAP);
    PumpPending();
    ASSERT_NE(opened, nullptr);
    // Still one document: the file took the place of the empty one instead of joining it.
    ASSERT_EQ(g_app.Docs().size(), 1u);
    CMapwrightDoc* doc = g_app.Docs()[0];
    EXPECT_EQ(doc->m_kuniCount, 68);
    CMapwrightView* view = ActiveView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetDocument(), doc);
    view->GetParentFrame()->ShowWindow(SW_MAXIMIZE);
    Idle();
    EXPECT_TRUE(Checked(IDC_SHOW_ENDPOINTS));
    EXPECT_FALSE(Checked(IDC_REAL_DISPLAY));
    // Nothing is selected yet, so there is nothing to delete; the button is checked again below
    // once an endpoint is selected.
    EXPECT_FALSE(Main()->m_toolPalette.GetDlgItem(IDC_DELETE)->IsWindowEnabled());
    EXPECT_TRUE(ZoSaveWindowScreenshot(Main()->m_hWnd, "mapwright_sample_1to1.png"));

    // The endpoint tool from the palette: pressed button and prompt.
    ClickPalette(IDC_TOOL_ENDPOINT);
    EXPECT_EQ(g_app.m_tool, TOOL_ENDPOINT);
    // BM_GETSTATE returns several state bits together, so the pushed bit is masked out rather than
    // compared with the whole value.
    EXPECT_TRUE(::SendMessageW(Main()->m_toolPalette.GetDlgItem(IDC_TOOL_ENDPOINT)->m_hWnd, BM_GETSTATE, 0, 0) &
                BST_PUSHED);
    EXPECT_EQ(StatusText(), "端点を設置するポイントをクリックしてください");

    // A click on the map adds an endpoint there; one in the margin does not.
    const int before = doc->m_endpointCount;
    // Scroll position and margin turn a map pixel into a client point: client = margin - scroll +
    // pixel. Both are kept because the select click further down must hit the same spot.
    const CPoint s = view->GetScrollPosition();
    const CPoint margin = view->m_margin;
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(margin.x - s.x + 40, margin.y - s.y + 30));
    PumpPending();
    ASSERT_EQ(doc->m_endpointCount, before + 1);
    // Stored coordinates are 128 units to a map pixel. At 1:1 the click 40 pixels right and 30
    // down of the map's corner must give 5120 and 3840.
    EXPECT_EQ(doc->m_endpoints[before].x, 40 * 128);
    EXPECT_EQ(doc->m_endpoints[before].y, 30 * 128);
    view->ScrollToPosition(CPoint(0, 0));   // the margin shows
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    EXPECT_EQ(doc->m_endpointCount, before + 1);
    EXPECT_TRUE(ZoSaveWindowScreenshot(Main()->m_hWnd, "mapwright_sample_margin.png"));
    // Puts the view back where s was taken; otherwise the later click computed from s would miss
    // the endpoint.
    view->ScrollToPosition(s);
    EXPECT_TRUE(doc->IsModified());

    // The label button only speaks.
    {
        // Must exist before the click, since the box is modal and ClickPalette does not return
        // until it is answered. The block ends the closer's life before the next step.
        MessageBoxCloser closer;
        ClickPalette(IDC_TOOL_LABEL);
        EXPECT_EQ(closer.Count(), 1);
    }
    // The label button must not have changed the tool chosen before it.
    EXPECT_EQ(g_app.m_tool, TOOL_ENDPOINT);

    // Real display from the palette, then the select tool; delete the new endpoint.
    ClickPalette(IDC_REAL_DISPLAY);
    EXPECT_EQ(doc->m_bRealDisplay, 1);
    EXPECT_TRUE(Checked(IDC_REAL_DISPLAY));
    EXPECT_TRUE(ZoSaveWindowScreenshot(Main()->m_hWnd, "mapwright_sample_real.png"));
    // The second click switches real display off again, so the rest of the test runs in the
    // ordinary display.
    ClickPalette(IDC_REAL_DISPLAY);
    ClickPalette(IDC_TOOL_SELECT);
    // The same client point as the click that added the endpoint, so the select tool finds exactly
    // that one.
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(margin.x - s.x + 40, margin.y - s.y + 30));
    PumpPending();
    EXPECT_EQ(doc->m_selKind, SEL_ENDPOINT);
    // The selection changes the document at once, but the palette's buttons only follow on the
    // idle update.
    Idle();
    EXPECT_TRUE(Main()->m_toolPalette.GetDlgItem(IDC_DELETE)->IsWindowEnabled());
    EXPECT_FALSE(Main()->m_toolPalette.GetDlgItem(IDC_ATTR_CHANGE)->IsWindowEnabled());
    // Sent to the main frame as a command, so this checks the command's routing to the document
    // and not the button.
    Main()->SendMessage(WM_COMMAND, IDC_DELETE);
    PumpPending();
    EXPECT_EQ(doc->m_endpointCount, before);

    // Zoom by the wheel, then save; the game's loader reads the result.
    view->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    // One notch forward takes the zoom from 1 to 2. The wheel distance sits in the high word of
    // wParam, the keys in the low word.
    EXPECT_EQ(doc->m_zoomFactor, 2);
    PumpPending();
    EXPECT_TRUE(ZoSaveWindowScreenshot(Main()->m_hWnd, "mapwright_sample_x2.png"));
    const char* path = "mapwright_window_saved.vmf";
    // Calling the document directly avoids the file dialog and writes to a separate file, so the
    // sample map stays as it is for later tests.
    ASSERT_TRUE(doc->OnSaveDocument(path));
    std::unique_ptr<ZoDulMap::CCtrlDulMap> game(new ZoDulMap::CCtrlDulMap);
    EXPECT_EQ(game->LoadDulMap(path), 0);
    // The same 68 provinces that the editor counted after opening the sample must come out of the
    // game's loader.
    EXPECT_EQ(game->m_KuniCount, 68);
    std::remove(path);
    doc->SetModifiedFlag(FALSE);
}

}  // namespace

#include "PlaceLabelDlg.h"
#include "PolygonAttrDlg.h"
#include "SegmentAttrDlg.h"

#include <algorithm>
#include <functional>

namespace {

// A dialog that runs a script once it is up: the script posts what the user
// would do, and the modal loop handles it in order.
template <class Dlg>
class Scripted : public Dlg {
public:
    using Dlg::Dlg;
    // Runs inside OnInitDialog, before the modal loop handles input. It can read controls
    // directly, but what the user does should be posted, and a script has to post something that
    // ends the dialog or DoModal would not return.
    std::function<void(Scripted&)> script;
    // Filled in by the script and read by the test after DoModal, when the controls no longer
    // exist to be asked.
    bool deleteVisible = true;
    bool textureComboEnabled = true;

protected:
    BOOL OnInitDialog() override
    {
        // The base class goes first so that the controls exist and hold their values when the
        // script looks at them.
        const BOOL result = Dlg::OnInitDialog();
        if (script)
            script(*this);
        return result;
    }
};

// Posts the notification a button would send, without touching the button: its check mark does not
// change and a disabled button does not stop it.
void Post(CWnd& dlg, UINT id) { dlg.PostMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
// Clicks the control itself, so a radio button or check box changes its state before it notifies
// the dialog. Use this where the dialog reads that state back.
void PostClick(CWnd& dlg, UINT id) { dlg.GetDlgItem(id)->PostMessage(BM_CLICK, 0, 0); }
// The key goes to a child control, as real keyboard input would, and the modal loop then decides
// whether it cancels the dialog. Scripts post it before IDOK: had Escape closed the dialog,
// DoModal would give IDCANCEL instead of IDOK.
void PostEscape(CWnd& dlg) { dlg.GetDlgItem(IDOK)->PostMessage(WM_KEYDOWN, VK_ESCAPE, 1); }

// The toolbar's bitmap has an icon of its own for each of its commands.
TEST_F(MapwrightWindowTest, ToolbarHasAnIconForEachCommand)
{
    // Separators take a place in the bar but no picture in the strip, so they are left out of the
    // count.
    CToolBar& bar = Main()->m_wndToolBar;
    int buttons = 0;
    for (int i = 0; i < bar.GetCount(); ++i)
        buttons += bar.GetItemID(i) != ID_SEPARATOR ? 1 : 0;
    EXPECT_EQ(buttons, 14);
    HBITMAP strip = static_cast<HBITMAP>(::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINFRAME),
                                                      IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    ASSERT_NE(strip, nullptr);
    BITMAP bm = {};
    ::GetObjectW(strip, sizeof(bm), &bm);
    // One cell of 16 pixels for each button: 14 buttons need a strip 224 wide. A command added
    // without a picture fails here.
    ASSERT_EQ(bm.bmWidth, 16 * buttons);
    ASSERT_EQ(bm.bmHeight, 15);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = bm.bmWidth;
    // A negative height asks for the rows from the top down, so that row 0 in the buffer is the
    // top of the icons. With 32 bits a pixel the rows have no padding, and one DWORD is one pixel.
    info.bmiHeader.biHeight = -15;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    std::vector<DWORD> pixels(static_cast<size_t>(bm.bmWidth) * 15);
    HDC dc = ::GetDC(nullptr);
    // GetDIBits returns the number of rows it copied; anything but 15 leaves part of the buffer
    // unfilled.
    ASSERT_EQ(::GetDIBits(dc, strip, 0, 15, pixels.data(), &info, DIB_RGB_COLORS), 15);
    ::ReleaseDC(nullptr, dc);
    ::DeleteObject(strip);
    // Cuts icon b out of the strip: pixel (x, y) lies at y * width + 16 * b + x. With width 224,
    // the first pixel in the second row of icon 2 is 224 + 32 = 256. The mask drops the fourth
    // byte, which holds no colour.
    auto image = [&](int b) {
        std::vector<DWORD> icon;
        for (int y = 0; y < 15; ++y)
            for (int x = 0; x < 16; ++x)
                icon.push_back(pixels[static_cast<size_t>(y) * bm.bmWidth + 16 * b + x] & 0xFFFFFF);
        return icon;
    };
    for (int b = 0; b < buttons; ++b) {
        const std::vector<DWORD> icon = image(b);
        // 0xC0C0C0 counts as background. Requiring more than 8 other pixels catches a cell that
        // was left blank.
        EXPECT_GT(std::count_if(icon.begin(), icon.end(), [](DWORD p) { return p != 0xC0C0C0; }), 8) << b;
        // Compares with the earlier icons only, so each pair is looked at once: 14 icons make 91
        // pairs.
        for (int other = 0; other < b; ++other)
            EXPECT_NE(icon, image(other)) << b << " and " << other;
    }
}

TEST_F(MapwrightWindowTest, AttributeDialogs)
{
    std::unique_ptr<CMapwrightDoc> doc(new CMapwrightDoc);
    // The unique_ptr owns the document. With auto-delete on, the framework could delete it as
    // well. The other tests with a document of their own do the same.
    doc->m_bAutoDelete = FALSE;

    // From the segment tool: no delete button, Escape does nothing.
    Scripted<CSegmentAttrDlg> seg(doc.get(), false);
    // Kind 3 and thick are the starting values. The click on white must change the kind to 1 and
    // leave thick alone.
    seg.m_values.kind = 3;
    seg.m_values.thick = true;
    seg.script = [](Scripted<CSegmentAttrDlg>& d) {
        // Looks at the control's own style bit. IsWindowVisible would also depend on the dialog,
        // which is not yet shown while OnInitDialog runs.
        d.deleteVisible = (::GetWindowLongW(d.GetDlgItem(IDC_SEG_DELETE)->m_hWnd, GWL_STYLE) & WS_VISIBLE) != 0;
        PostEscape(d);
        PostClick(d, IDC_SEG_WHITE);
        Post(d, IDOK);
    };
    EXPECT_EQ(seg.DoModal(), IDOK);
    EXPECT_FALSE(seg.deleteVisible);
    EXPECT_EQ(seg.m_values.kind, 1);
    EXPECT_TRUE(seg.m_values.thick);

    // From the attribute tool: the delete button asks, then ends with cancel.
    Scripted<CSegmentAttrDlg> del(doc.get(), true);
    del.script = [](Scripted<CSegmentAttrDlg>& d) {
        d.deleteVisible = (::GetWindowLongW(d.GetDlgItem(IDC_SEG_DELETE)->m_hWnd, GWL_STYLE) & WS_VISIBLE) != 0;
        // No IDOK is posted after this, so the delete button has to end the dialog by itself once
        // the question is answered.
        Post(d, IDC_SEG_DELETE);
    };
    {
        MessageBoxCloser closer({IDOK});
        EXPECT_EQ(del.DoModal(), IDCANCEL);
        EXPECT_EQ(closer.LastText(), "この線分を削除します");
    }
    EXPECT_TRUE(del.deleteVisible);

    // A lake keeps its sub byte; the texture combo is off for it.
    tagKUNI k{};
    std::snprintf(k.Id, sizeof k.Id, "K0");
    // Gives the province combo a second entry, so that kuniCombo 1 below names something and can
    // come back unchanged.
    doc->InsertKuni(0, k);
    Scripted<CPolygonAttrDlg> poly(doc.get());
    poly.m_values = PolygonAttrValues{0x92, 7, 1};
    poly.script = [](Scripted<CPolygonAttrDlg>& d) {
        d.textureComboEnabled = d.GetDlgItem(IDC_POLY_TEXTURE_SET)->IsWindowEnabled() != FALSE;
        PostEscape(d);
        Post(d, IDOK);
    };
    // The dialog is only opened and accepted: all three values must return as they went in,
    // although a lake has no use for the texture combo.
    EXPECT_EQ(poly.DoModal(), IDOK);
    EXPECT_FALSE(poly.textureComboEnabled);
    EXPECT_EQ(poly.m_values.kind, 0x92);
    EXPECT_EQ(poly.m_values.sub, 7);
    EXPECT_EQ(poly.m_values.kuniCombo, 1);

    // A new polygon's dialog: texture, set 0, sea painted as land, undefined.
    Scripted<CPolygonAttrDlg> fresh(doc.get());
    fresh.script = [](Scripted<CPolygonAttrDlg>& d) {
        d.textureComboEnabled = d.GetDlgItem(IDC_POLY_TEXTURE_SET)->IsWindowEnabled() != FALSE;
        PostClick(d, IDC_POLY_SHADOW);
        Post(d, IDOK);
    };
    EXPECT_EQ(fresh.DoModal(), IDOK);
    EXPECT_TRUE(fresh.textureComboEnabled);
    EXPECT_EQ(fresh.m_values.kind, 0xC0);
    EXPECT_EQ(fresh.m_values.sub, 0);
    EXPECT_EQ(fresh.m_values.kuniCombo, 0);

    // The label dialog splits and composes the style word.
    Scripted<CPlaceLabelDlg> label(doc.get());
    label.m_values.text = "x";
    // Font 2 and form 1 come out of 0x0312. Composing after the dialog must give the same word, so
    // the part that is neither font nor form has to survive the round trip too.
    CMapwrightDoc::SplitLabelStyle(0x0312, label.m_values);
    label.script = [](Scripted<CPlaceLabelDlg>& d) { Post(d, IDOK); };
    EXPECT_EQ(label.DoModal(), IDOK);
    EXPECT_EQ(label.m_values.text, "x");
    EXPECT_EQ(label.m_values.font, 2);
    EXPECT_EQ(label.m_values.form, 1);
    EXPECT_EQ(CMapwrightDoc::ComposeLabelStyle(label.m_values), 0x0312);
}

}  // namespace

#include "RegionListDlg.h"

namespace {

// Selects a row of a list by a posted message, so it comes in order with the
// posted commands.
void PostSelectRow(CListCtrl& list, int row)
{
    // Static because a posted message carries only the pointer, and the list reads the item after
    // this function has returned. The calls can share it: the row travels in wParam, and each call
    // writes the same contents.
    static LVITEMW item;
    item = LVITEMW();
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    list.PostMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

// Polygons refer to provinces by index, so deleting or moving a row has to renumber them. The test
// makes polygon i belong to province i and follows the numbers through one deletion and one move.
TEST_F(MapwrightWindowTest, ProvinceListDeletesAndMovesWithTheirPolygons)
{
    std::unique_ptr<CMapwrightDoc> doc(new CMapwrightDoc);
    doc->m_bAutoDelete = FALSE;
    for (int i = 0; i < 7; ++i) {
        tagKUNI k{};
        std::snprintf(k.Id, sizeof k.Id, "K%d", i);
        k.Region = -1;
        doc->InsertKuni(i, k);
        doc->m_polygons[i] = tagPOLYGON{0, 0x40, 0, static_cast<short>(i)};
    }
    doc->m_polygonCount = 7;
    // Cleared after the set-up, so that the check at the end sees only what the dialog did.
    doc->SetModifiedFlag(FALSE);
    Scripted<CProvinceListDlg> dlg(doc.get());
    int rows = 0;
    dlg.script = [&rows](Scripted<CProvinceListDlg>& d) {
        rows = d.m_list.GetItemCount();
        // Deletes K5. Row 5 is gone when the next messages arrive, but rows 0 to 4 keep their
        // numbers, so row 2 is still K2.
        PostSelectRow(d.m_list, 5);
        Post(d, IDC_LIST_DELETE);
        PostSelectRow(d.m_list, 2);
        Post(d, IDC_LIST_UP);
        PostEscape(d);
        Post(d, IDOK);
    };
    {
        MessageBoxCloser closer({IDOK});
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(closer.LastText(), "削除します");
    }
    EXPECT_EQ(rows, 8);   // seven provinces and the empty row
    ASSERT_EQ(doc->m_kuniCount, 6);
    EXPECT_STREQ(doc->m_kuni[1].Id, "K2");
    EXPECT_STREQ(doc->m_kuni[2].Id, "K1");
    // K5 is gone, so its polygon belongs to no province. K6 moved down from 6 to 5 and its polygon
    // follows. K2 went up past K1, so polygon 1 now points to 2 and polygon 2 to 1.
    EXPECT_EQ(doc->m_polygons[5].Kuni, -1);
    EXPECT_EQ(doc->m_polygons[6].Kuni, 5);
    EXPECT_EQ(doc->m_polygons[1].Kuni, 2);
    EXPECT_EQ(doc->m_polygons[2].Kuni, 1);
    EXPECT_TRUE(doc->IsModified());
}

}  // namespace

#include "TerrainDataDlg.h"

namespace {

TEST_F(MapwrightWindowTest, TerrainDataDefaultAndDelete)
{
    std::unique_ptr<CMapwrightDoc> doc(new CMapwrightDoc);
    doc->m_bAutoDelete = FALSE;
    // Starts at 1 because a new document already has set 0; with T1 and T2 there are three sets.
    for (int i = 1; i <= 2; ++i) {
        tagTEXTURE_SET set;
        set.Name.Format("T%d", i);
        doc->InsertTextureSet(i, set);
    }
    doc->SetModifiedFlag(FALSE);

    // Choosing the default marks the document modified (the file stores it).
    Scripted<CTerrainDataDlg> dlg(doc.get());
    bool saveEnabled = true;
    dlg.script = [&saveEnabled](Scripted<CTerrainDataDlg>& d) {
        saveEnabled = d.GetDlgItem(IDC_TERRAIN_SAVE)->IsWindowEnabled() != FALSE;
        PostSelectRow(d.m_list, 2);
        Post(d, IDC_TEXTURE_DEFAULT);
        PostEscape(d);
        Post(d, IDOK);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_FALSE(saveEnabled);   // no relief yet
    // The chosen default is an index into the sets. The second deletion below relies on it being
    // 2.
    EXPECT_EQ(doc->m_selectedTextureSet, 2);
    EXPECT_TRUE(doc->IsModified());

    // Set 0 cannot go; set 1 goes after the question.
    Scripted<CTerrainDataDlg> first(doc.get());
    first.script = [](Scripted<CTerrainDataDlg>& d) {
        PostSelectRow(d.m_list, 0);
        Post(d, IDC_TEXTURE_DELETE);
        Post(d, IDOK);
    };
    {
        // The refusal only informs. The list stays open behind it, and the IDOK posted last still
        // closes it normally.
        MessageBoxCloser closer;
        EXPECT_EQ(first.DoModal(), IDOK);
        EXPECT_EQ(closer.LastText(), "標準テクスチャは削除できません");
    }
    Scripted<CTerrainDataDlg> second(doc.get());
    second.script = [](Scripted<CTerrainDataDlg>& d) {
        PostSelectRow(d.m_list, 1);
        Post(d, IDC_TEXTURE_DELETE);
        Post(d, IDOK);
    };
    {
        MessageBoxCloser closer({IDOK});
        EXPECT_EQ(second.DoModal(), IDOK);
        EXPECT_EQ(closer.LastText(), "T1 を削除します");
    }
    // Of three sets two remain. T2 has moved from index 2 to 1, and the default went with it, so
    // it still names the same set.
    ASSERT_EQ(doc->m_textureSetCount, 2);
    EXPECT_STREQ(doc->m_textureSets[1].Name, "T2");
    EXPECT_EQ(doc->m_selectedTextureSet, 1);
}

}  // namespace

#include "MapDisplayDlg.h"
#include "MapResourceUsageDlg.h"

namespace {

TEST_F(MapwrightWindowTest, DisplaySettingsAndResourceUsage)
{
    // Without a bitmap the check box is off limits; cancel changes nothing.
    Scripted<CMapDisplayDlg> display;
    // A value the test can recognise: it must still be there after the cancel.
    display.m_path = "before.bmp";
    bool checkEnabled = true;
    display.script = [&checkEnabled](Scripted<CMapDisplayDlg>& d) {
        checkEnabled = d.GetDlgItem(IDC_OVERLAY_SHOW)->IsWindowEnabled() != FALSE;
        Post(d, IDCANCEL);
    };
    EXPECT_EQ(display.DoModal(), IDCANCEL);
    EXPECT_FALSE(checkEnabled);
    EXPECT_EQ(display.m_hBitmap, nullptr);
    EXPECT_EQ(display.m_path, "before.bmp");

    std::unique_ptr<CMapwrightDoc> doc(new CMapwrightDoc);
    doc->m_bAutoDelete = FALSE;
    // Only the count is set, with no points behind it, because the dialog is only asked to show
    // the number. The document must not be drawn or saved in this state.
    doc->m_viaPointCount = 12345;
    Scripted<CMapResourceUsageDlg> usage;
    usage.m_pDoc = doc.get();
    CString via, viaMax, ends;
    usage.script = [&](Scripted<CMapResourceUsageDlg>& d) {
        // The texts are read while the controls exist. These numbers are the dialog's control IDs
        // for the via points in use, their limit and the endpoints in use.
        d.GetDlgItemText(1037, via);
        d.GetDlgItemText(1044, viaMax);
        d.GetDlgItemText(1036, ends);
        Post(d, IDOK);
    };
    EXPECT_EQ(usage.DoModal(), IDOK);
    EXPECT_EQ(via, "12345");
    EXPECT_EQ(viaMax, "200000");
    EXPECT_EQ(ends, "0");
}

}  // namespace

#include "MapPaletteDlg.h"

namespace {

TEST_F(MapwrightWindowTest, PaletteSquaresAndInvertedSliders)
{
    std::unique_ptr<CMapwrightDoc> doc(new CMapwrightDoc);
    doc->m_bAutoDelete = FALSE;
    doc->m_palette[9] = RGB(1, 2, 3);
    Scripted<CMapPaletteDlg> dlg(doc.get());
    dlg.script = [](Scripted<CMapPaletteDlg>& d) {
        // Entry 9: second row, second column at (44, 44); between squares nothing changes.
        d.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(44, 44));
        // Falls in the gap beside the square just clicked. The selection must stay at 9 instead of
        // being cleared or moved on.
        d.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(62, 44));
        Post(d, IDOK);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_selected, 9);
    EXPECT_EQ(doc->m_palette[9], RGB(1, 2, 3));   // unchanged without a slider move
    // OK marks the document as modified here even though no colour was changed.
    EXPECT_TRUE(doc->IsModified());

    // A slider moved to the top: the component becomes 255.
    Scripted<CMapPaletteDlg> top(doc.get());
    top.m_selected = 9;
    top.script = [](Scripted<CMapPaletteDlg>& d) {
        // SetPos moves the slider without telling the dialog, so the scroll message is posted by
        // hand with the slider's window as its sender. Position 0 is the top of a vertical slider.
        static_cast<CSliderCtrl*>(d.GetDlgItem(IDC_PAL_R_SLIDER))->SetPos(0);
        d.PostMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0),
                      reinterpret_cast<LPARAM>(d.GetDlgItem(IDC_PAL_R_SLIDER)->m_hWnd));
        Post(d, IDOK);
    };
    EXPECT_EQ(top.DoModal(), IDOK);
    // The scale is inverted, so position 0 gives red 255. Green 2 and blue 3 must not be touched.
    EXPECT_EQ(doc->m_palette[9], RGB(255, 2, 3));
}

}  // namespace

namespace {

TEST_F(MapwrightWindowTest, OpenKeepsModifiedDocumentsAndToolsClearEverySelection)
{
    FILE* f = std::fopen(ZO_SAMPLE_MAP, "rb");
    if (!f)
        GTEST_SKIP() << "no sample map in this build";
    std::fclose(f);
    // Earlier tests may have left documents open, so the counts below are relative to this one.
    const size_t before = g_app.Docs().size();
    Main()->SendMessage(WM_COMMAND, ID_FILE_NEW);
    PumpPending();
    ASSERT_EQ(g_app.Docs().size(), before + 1);
    CMapwrightDoc* fresh = g_app.Docs().back();
    EXPECT_TRUE(fresh->IsPristine());
    // The flag is what protects the new document: an untouched one could be replaced by the file
    // opened next.
    fresh->SetModifiedFlag(TRUE);
    ASSERT_NE(g_app.OpenDocumentFile(ZO_SAMPLE_MAP), nullptr);
    PumpPending();
    const std::vector<CMapwrightDoc*> docs = g_app.Docs();
    // Only a lower bound, since the sample may already be open from an earlier test and then need
    // not add a document.
    EXPECT_GE(docs.size(), before + 1);
    EXPECT_NE(std::find(docs.begin(), docs.end(), fresh), docs.end());   // modified: kept

    // A tool other than the select tool clears the selection of every document.
    for (CMapwrightDoc* d : docs)
        d->m_selKind = SEL_LABEL;
    // Switching to the select tool must keep the selections that were just set in all the
    // documents.
    ClickPalette(IDC_TOOL_SELECT);
    for (CMapwrightDoc* d : docs)
        EXPECT_EQ(d->m_selKind, SEL_LABEL);
    {
        MessageBoxCloser closer;   // the new document has no relief: a warning
        ClickPalette(IDC_TOOL_POLYGON);
    }
    for (CMapwrightDoc* d : docs)
        EXPECT_EQ(d->m_selKind, SEL_NONE);
    // Later tests share the application, so the tool goes back to select and no document stays
    // marked as modified.
    ClickPalette(IDC_TOOL_SELECT);
    for (CMapwrightDoc* d : g_app.Docs())
        d->SetModifiedFlag(FALSE);
}

}  // namespace

#include "ExtImageDlg.h"
#include "ImageFileDialogs.h"
#include "MapDisplayDlg.h"
#include "MapPaletteDlg.h"
#include "MapResourceUsageDlg.h"
#include "DialogDriver.h"
#include "MemoryPrinter.h"
#include "PlaceLabelDlg.h"
#include "PolygonAttrDlg.h"
#include "RegionDlg.h"
#include "RegionListDlg.h"
#include "SegmentAttrDlg.h"
#include "TerrainDataDlg.h"
#include "TextureDlg.h"

namespace {

TEST_F(MapwrightWindowTest, ImageGridDragsAnImageToAnotherPlace)
{
    std::unique_ptr<CMapwrightDoc> doc(new CMapwrightDoc);
    doc->m_bAutoDelete = FALSE;
    const char* ids[] = {"x", "y", "z"};
    // The sizes differ, 40 x 30, 140 x 70 and 240 x 110, so the test can tell from the width that
    // a picture moved together with its ID.
    for (int i = 0; i < 3; ++i) {
        ZoBmp::CControlBmp image;
        image.CreateBitmap(40 + 100 * i, 30 + 40 * i, 24, 0, nullptr);
        ASSERT_TRUE(doc->AddExtImage(i, ids[i], image));
    }
    doc->SetModifiedFlag(FALSE);
    Scripted<CExtImageDlg> dlg(doc.get());
    int columns = 0;
    dlg.script = [&columns](Scripted<CExtImageDlg>& d) {
        columns = d.m_grid.m_columns;
        CWnd& g = d.m_grid;
        // Press on the first cell, drag along the row to the third, release there. All of it is
        // posted, so it runs in order once the grid is up.
        g.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 60));
        g.PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(270, 60));
        g.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(270, 60));
        d.PostMessage(WM_USER + 7, 0, 0);
        Post(d, IDCANCEL);
    };
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // With fewer than three columns the point (270, 60) would not be the third cell, and the
    // checks below would mean nothing.
    ASSERT_GE(columns, 3);
    // The dragged image is taken out and put in at the end while the others close up: x, y, z
    // becomes y, z, x. An exchange of two places would have given z, y, x. The new order stays
    // although the dialog was cancelled, because the grid works directly on the document.
    EXPECT_EQ(doc->m_extImageIds[0], "y");
    EXPECT_EQ(doc->m_extImageIds[1], "z");
    EXPECT_EQ(doc->m_extImageIds[2], "x");
    EXPECT_EQ(doc->m_extImages[2].GetWidth(), 40);
    EXPECT_EQ(dlg.m_grid.m_selection, 2);
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(MapwrightWindowTest, ImageGridScreenshot)
{
    std::unique_ptr<CMapwrightDoc> doc(new CMapwrightDoc);
    doc->m_bAutoDelete = FALSE;
    for (int i = 0; i < 7; ++i) {
        ZoBmp::CControlBmp image;
        image.CreateBitmap(60 + 30 * i, 50 + 20 * i, 24, 0, nullptr);
        CString id;
        id.Format("IMG_%d", i);   // captions with underscores, which must show
        doc->AddExtImage(i, id, image);
    }
    Scripted<CExtImageDlg> dlg(doc.get());
    bool saved = false;
    dlg.script = [&saved](Scripted<CExtImageDlg>& d) {
        // Sent rather than posted: the script takes the picture itself, so the selection of the
        // second cell has to be in place before it goes on.
        d.m_grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, 60));
        d.m_grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(150, 60));
        d.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        // The dialog is not yet on the screen during OnInitDialog. It must be shown and both
        // windows painted at once, or the picture would come out empty.
        d.ShowWindow(SW_SHOW);
        d.UpdateWindow();
        d.m_grid.UpdateWindow();
        PumpPending();
        saved = ZoSaveWindowScreenshot(d.m_hWnd, "mapwright_ext_images.png");
        Post(d, IDCANCEL);
    };
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.m_grid.m_selection, 1);
    EXPECT_TRUE(saved);
}

// A printer that also counts what was drawn near the page's top-left corner.
class SamplingPrinter : public CMemoryPrinter {
public:
    int m_coloured = 0;   // pixels neither white nor the blank page's black in the top-left 200 x 200, on a grid of 10
    // The page has to be sampled before the base class closes it, so that call comes last. The
    // grid gives 20 x 20 = 400 samples; the mask leaves the colour bytes, and black is skipped
    // because it is what an unpainted page holds.
    void ClosePrinter(HDC dc) override
    {
        for (int y = 0; y < 200; y += 10)
            for (int x = 0; x < 200; x += 10)
                if ((::GetPixel(dc, x, y) & 0xFFFFFF) != 0xFFFFFF && (::GetPixel(dc, x, y) & 0xFFFFFF) != 0)
                    ++m_coloured;
        CMemoryPrinter::ClosePrinter(dc);
    }
};

TEST_F(MapwrightWindowTest, OwnCursorIconAboutBoxAndPrinting)
{
    EXPECT_NE(g_app.m_hCursorGrab, nullptr);
    EXPECT_NE(g_app.m_hCursorGrab, ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32649)));   // not the system hand
    EXPECT_NE(::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINFRAME)), nullptr);

    Scripted<CDialog> about(IDD_ABOUTBOX);
    bool saved = false;
    about.script = [&saved](Scripted<CDialog>& d) {
        d.ShowWindow(SW_SHOW);
        d.UpdateWindow();
        PumpPending();
        saved = ZoSaveWindowScreenshot(d.m_hWnd, "mapwright_about.png");
        Post(d, IDOK);
    };
    EXPECT_EQ(about.DoModal(), IDOK);
    EXPECT_TRUE(saved);

    // Ctrl+P's command prints one page: the map from the page's top-left corner.
    FILE* f = std::fopen(ZO_SAMPLE_MAP, "rb");
    if (!f)
        GTEST_SKIP() << "no sample map in this build";
    std::fclose(f);
    ASSERT_NE(g_app.OpenDocumentFile(ZO_SAMPLE_MAP), nullptr);
    PumpPending();
    CMapwrightView* view = ActiveView();
    ASSERT_NE(view, nullptr);
    view->GetParentFrame()->ShowWindow(SW_MAXIMIZE);
    Idle();
    // Scrolled, so that the page shows what the window shows rather than the
    // map's top-left corner.
    view->ScrollToPosition(CPoint(view->m_margin.x + 200, view->m_margin.y + 150));
    // Lets the scrolled window settle before the print command reads its position.
    PumpPending();
    SamplingPrinter printer;
    AfxSetPrinterSeam(&printer);
    Main()->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    // Taken out before the first ASSERT. A failed one returns at once, and the application would
    // be left with a pointer to a printer that no longer exists.
    AfxSetPrinterSeam(nullptr);
    ASSERT_EQ(printer.m_jobs.size(), 1u);
    EXPECT_EQ(printer.m_pages, 1);
    // One sample that is neither white nor black is enough to show that the map reached the page.
    EXPECT_GT(printer.m_coloured, 0);
}

TEST_F(MapwrightWindowTest, AnUnreadableImageFileKeepsThePicture)
{
    ZoBmp::CControlBmp image;
    ASSERT_TRUE(image.CreateBitmap(30, 20, 24, 0, nullptr));
    const char* bad = "mapwright_damaged.png";
    FILE* f = std::fopen(bad, "wb");
    ASSERT_NE(f, nullptr);
    // Starts with the first four bytes of a PNG file but continues as plain text, so the name and
    // the beginning promise an image that cannot be decoded. The escape ends at P, which is not a
    // hexadecimal digit.
    std::fputs("\x89PNG not really", f);
    std::fclose(f);
    {
        MessageBoxCloser closer;
        EXPECT_FALSE(LoadImageFileKeeping(bad, image));
        EXPECT_EQ(closer.LastText(), "ファイル読み込みエラー");
    }
    // The size from before the failed load shows that the old picture was not cleared on the way.
    EXPECT_EQ(image.GetWidth(), 30);
    EXPECT_EQ(image.GetHeight(), 20);
    std::remove(bad);
    // A readable file replaces it.
    ZoBmp::CControlBmp other;
    ASSERT_TRUE(other.CreateBitmap(12, 9, 24, 0, nullptr));
    const char* good = "mapwright_good.bmp";
    ASSERT_TRUE(other.SaveBmpFile(good));
    EXPECT_TRUE(LoadImageFileKeeping(good, image));
    EXPECT_EQ(image.GetWidth(), 12);
    std::remove(good);
}

// Expects a dialog that is already up. It is moved to the screen's corner with its size kept and
// painted at once, so that the picture holds the whole finished window.
bool Shot(CWnd& dlg, const char* name)
{
    dlg.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    dlg.UpdateWindow();
    PumpPending();
    return ZoSaveWindowScreenshot(dlg.m_hWnd, name);
}

// Every dialog of the editor as a picture: opened, shown, cancelled.
TEST_F(MapwrightWindowTest, DialogScreenshots)
{
    std::unique_ptr<CMapwrightDoc> doc(new CMapwrightDoc);
    doc->m_bAutoDelete = FALSE;
    // Three regions, with province i in region i, give the lists and combos something to show.
    for (int i = 0; i < 3; ++i) {
        tagREGION r;
        std::snprintf(r.Id, sizeof r.Id, "R%d", i);
        std::snprintf(r.Name, sizeof r.Name, "地域%d", i);
        doc->InsertRegion(i, r);
        tagKUNI k{};
        std::snprintf(k.Id, sizeof k.Id, "K%d", i);
        std::snprintf(k.Name, sizeof k.Name, "国%d", i);
        k.Region = static_cast<short>(i);
        doc->InsertKuni(i, k);
    }
    struct Case {
        const char* file;
        // Each entry builds its dialog, runs it and returns the result, so the loop can treat
        // dialogs with different constructors and fields alike. The captured document pointer is
        // only valid while doc lives.
        std::function<INT_PTR()> open;
    };
    CMapwrightDoc* d = doc.get();
    const Case cases[] = {
        {"mapwright_segment.png", [d] { CSegmentAttrDlg x(d, true); return x.DoModal(); }},
        {"mapwright_polygon.png", [d] { CPolygonAttrDlg x(d); return x.DoModal(); }},
        {"mapwright_label.png", [d] { CPlaceLabelDlg x(d); x.m_values.text = "地名"; return x.DoModal(); }},
        {"mapwright_regions.png", [d] { CRegionListDlg x(d); return x.DoModal(); }},
        {"mapwright_provinces.png", [d] { CProvinceListDlg x(d); return x.DoModal(); }},
        {"mapwright_region_entry.png", [] { CRegionDlg x; x.m_id = "R9"; x.m_name = "地域"; return x.DoModal(); }},
        {"mapwright_province_entry.png", [d] { CProvinceDlg x(d); x.m_id = "K9"; x.m_region = 2; return x.DoModal(); }},
        {"mapwright_terrain.png", [d] { CTerrainDataDlg x(d); return x.DoModal(); }},
        {"mapwright_texture.png", [] { CTextureDlg x; return x.DoModal(); }},
        {"mapwright_image.png", [] { CImageDlg x; x.m_id = "IMG"; x.m_image.CreateBitmap(64, 48, 24, 0, nullptr); return x.DoModal(); }},
        {"mapwright_display.png", [] { CMapDisplayDlg x; return x.DoModal(); }},
        {"mapwright_resources.png", [d] { CMapResourceUsageDlg x; x.m_pDoc = d; return x.DoModal(); }},
        {"mapwright_palette.png", [d] { CMapPaletteDlg x(d); return x.DoModal(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Starts false for each case; it stays false if no dialog came up to be photographed.
        bool saved = false;
        // Must exist before open is called, because DoModal does not return until the driver has
        // ended the dialog.
        DialogDriver driver([&](CDialog& dlg, int) {
            saved = Shot(dlg, c.file);
            dlg.EndDialog(IDCANCEL);   // some of them ignore Escape and Cancel
        });
        EXPECT_EQ(c.open(), IDCANCEL);
        EXPECT_TRUE(saved);
    }
    doc->SetModifiedFlag(FALSE);
}

// Entry dialogs opened from their lists: the province edit, a region insert,
// a texture set added from the terrain dialog, an image edited from the image
// grid; and the label dialog's refusal of an empty text.
TEST_F(MapwrightWindowTest, NestedDialogsOfTheLists)
{
    std::unique_ptr<CMapwrightDoc> doc(new CMapwrightDoc);
    doc->m_bAutoDelete = FALSE;
    for (int i = 0; i < 2; ++i) {
        tagKUNI k{};
        std::snprintf(k.Id, sizeof k.Id, "K%d", i);
        k.Region = -1;
        doc->InsertKuni(i, k);
    }
    doc->SetModifiedFlag(FALSE);

    // Province list, row 1, edit: the entry dialog's name reaches the document.
    {
        CProvinceListDlg list(doc.get());
        // The driver is called for each dialog as it comes up, with n counting from 0: here 0 is
        // the list and 1 the entry dialog opened by its edit button. The same pattern drives the
        // blocks below.
        DialogDriver driver([&list](CDialog& dlg, int n) {
            if (n == 0) {
                PostSelectRow(list.m_list, 1);
                Post(dlg, IDC_LIST_EDIT);
            } else if (n == 1) {
                dlg.SetDlgItemText(IDC_ENTRY_NAME, "新国");
                Post(dlg, IDOK);
                // Posted after the entry dialog's own IDOK, so the inner dialog is accepted before
                // the list closes. In the other order the list would be asked to end with its
                // entry dialog still open.
                Post(list, IDOK);
            }
        });
        EXPECT_EQ(list.DoModal(), IDOK);
        // Makes sure that the entry dialog really opened; the list alone could also have returned
        // IDOK.
        EXPECT_EQ(DialogDriver::Count(), 2);
    }
    EXPECT_STREQ(doc->m_kuni[1].Name, "新国");
    EXPECT_TRUE(doc->IsModified());

    // Region list, nothing selected, insert: the new region goes last.
    {
        CRegionListDlg list(doc.get());
        DialogDriver driver([&list](CDialog& dlg, int n) {
            if (n == 0) {
                Post(dlg, IDC_LIST_INSERT);
            } else if (n == 1) {
                dlg.SetDlgItemText(IDC_ENTRY_ID, "R5");
                dlg.SetDlgItemText(IDC_ENTRY_NAME, "新地域");
                Post(dlg, IDOK);
                Post(list, IDOK);
            }
        });
        EXPECT_EQ(list.DoModal(), IDOK);
    }
    ASSERT_EQ(doc->m_regionCount, 1);
    EXPECT_STREQ(doc->m_regions[0].Id, "R5");
    EXPECT_STREQ(doc->m_regions[0].Name, "新地域");

    // Terrain data, add before set 0: a texture set without its pictures is refused.
    {
        CTerrainDataDlg terrain(doc.get());
        MessageBoxCloser closer;
        DialogDriver driver([&terrain](CDialog& dlg, int n) {
            if (n == 0) {
                PostSelectRow(terrain.m_list, 0);
                Post(dlg, IDC_TEXTURE_ADD);
            } else if (n == 1) {
                dlg.SetDlgItemText(IDC_TEX_ID, "TX");
                Post(dlg, IDOK);       // refused: stays open
                Post(dlg, IDCANCEL);
                // The cancel before it closes the refused texture dialog; only then can the
                // terrain dialog be accepted.
                Post(terrain, IDOK);
            }
        });
        // Taken before the dialog runs, so the check afterwards shows that the refused set left
        // nothing behind.
        const int sets = doc->m_textureSetCount;
        EXPECT_EQ(terrain.DoModal(), IDOK);
        EXPECT_EQ(closer.LastText(), "全てのテクスチャを読み込んでいません");
        EXPECT_EQ(doc->m_textureSetCount, sets);
    }

    // The image grid's edit: the image dialog shows the ID and gives the new one back.
    {
        ZoBmp::CControlBmp image;
        image.CreateBitmap(50, 40, 24, 0, nullptr);
        ASSERT_TRUE(doc->AddExtImage(0, "old", image));
        CExtImageDlg grid(doc.get());
        CString shownId;
        DialogDriver driver([&](CDialog& dlg, int n) {
            if (n == 0) {
                // Sent, so the image is selected before the edit command is handled; the first
                // cell covers this point.
                grid.m_grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 30));
                grid.m_grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(30, 30));
                Post(dlg, IDC_EXT_EDIT);
            } else if (n == 1) {
                dlg.GetDlgItemText(IDC_IMG_ID, shownId);
                dlg.SetDlgItemText(IDC_IMG_ID, "new");
                Post(dlg, IDOK);
                Post(grid, IDCANCEL);
            }
        });
        grid.DoModal();
        EXPECT_EQ(shownId, "old");
        // The new ID is in the document although the grid itself was cancelled: the edit is
        // written when the image dialog is accepted.
        EXPECT_EQ(doc->m_extImageIds[0], "new");
    }

    // The label dialog refuses an empty text and stays open.
    {
        CPlaceLabelDlg label(doc.get());
        MessageBoxCloser closer;
        DialogDriver driver([](CDialog& dlg, int n) {
            if (n == 0) {
                dlg.SetDlgItemText(IDC_LABEL_TEXT, "");
                Post(dlg, IDOK);
                // Reached only if OK was refused. Had the empty text been accepted, DoModal would
                // have returned IDOK.
                Post(dlg, IDCANCEL);
            }
        });
        EXPECT_EQ(label.DoModal(), IDCANCEL);
        EXPECT_EQ(closer.Count(), 1);
        EXPECT_EQ(closer.LastText(), "地名ラベルを入力してください");
    }
    doc->SetModifiedFlag(FALSE);
}

// Right-drag scrolls the view by hand; the wheel stops at 1/10, where clicks
// still land on the map's own points and the margin takes none.
TEST_F(MapwrightWindowTest, HandScrollAndTheSmallestZoom)
{
    CMapwrightView* view = OpenSampleMaximized();
    if (view == nullptr)
        GTEST_SKIP() << "no sample map in this build";
    CMapwrightDoc* doc = view->GetDocument();

    const CPoint before = view->GetScrollPosition();
    view->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(300, 300));
    view->SendMessage(WM_MOUSEMOVE, MK_RBUTTON, MAKELPARAM(250, 260));
    view->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(250, 260));
    // The map follows the hand: the pointer goes 50 left and 40 up, so the scroll position grows
    // by 50 and 40.
    EXPECT_EQ(view->GetScrollPosition(), CPoint(before.x + 50, before.y + 40));
    // A move without the right button held ends hand scrolling.
    view->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(100, 100));
    EXPECT_EQ(view->GetScrollPosition(), CPoint(before.x + 50, before.y + 40));

    // More notches than the way down to the limit needs, so the last ones also check that the zoom
    // stays there.
    for (int i = 0; i < 8; ++i)
        view->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
    PumpPending();
    // The scale is factor over divisor, here 1/10.
    EXPECT_EQ(doc->m_zoomDivisor, 10);
    EXPECT_EQ(doc->m_zoomFactor, 1);
    EXPECT_TRUE(ZoSaveWindowScreenshot(Main()->m_hWnd, "mapwright_sample_tenth.png"));

    ClickPalette(IDC_TOOL_ENDPOINT);
    const int ends = doc->m_endpointCount;
    // Taken again after zooming, since the earlier scroll position belongs to another scale.
    const CPoint s = view->GetScrollPosition();
    const CPoint margin = view->m_margin;
    // At 1/10 one window pixel covers ten map pixels: 4 and 3 pixels from the map's corner are map
    // pixels 40 and 30, stored as 5120 and 3840.
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(margin.x - s.x + 4, margin.y - s.y + 3));
    PumpPending();
    ASSERT_EQ(doc->m_endpointCount, ends + 1);
    EXPECT_EQ(doc->m_endpoints[ends].x, 40 * 128);
    EXPECT_EQ(doc->m_endpoints[ends].y, 30 * 128);
    // Three pixels left of the map, in the margin. In integer arithmetic -3 / 10 is 0, so a test
    // for the margin made after such a division would wrongly put this click on the map's edge.
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(margin.x - s.x - 3, margin.y - s.y + 3));
    EXPECT_EQ(doc->m_endpointCount, ends + 1);
    ClickPalette(IDC_TOOL_SELECT);
    doc->SetModifiedFlag(FALSE);
}

}  // namespace

// Command 57609 previews the view's page on the sample map; Escape and Close
// give the frame back as it was, the document untouched.
TEST_F(MapwrightWindowTest, PrintPreviewOfTheSampleMap)
{
    CMapwrightView* view = OpenSampleMaximized();
    if (view == nullptr)
        GTEST_SKIP() << "no sample map in this build";
    CMapwrightDoc* doc = view->GetDocument();
    // The function passed in describes what the preview must leave alone: the open file, the size
    // of the view at its present zoom, and the scroll position.
    CheckPreviewRoundTrip(g_app, Main(), "mapwright_print_preview.png", [doc, view] {
        const CSize size = doc->GetViewSize();
        const CPoint scroll = view->GetScrollPosition();
        return std::make_tuple(doc->GetPathName(), size.cx, size.cy, scroll.x, scroll.y);
    });
}
