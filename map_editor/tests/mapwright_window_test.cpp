// Mapwright's windows under Wine: start-up, the palette, the view's clicks
// and the file, driven by commands and mouse messages.
#include "CtrlDulMap.h"
#include "MainFrm.h"
#include "MapwrightApp.h"
#include "MapwrightDoc.h"
#include "MapwrightView.h"
#include "Screenshot.h"
#include "resource.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace {

CMapwrightApp g_app;

class MapwrightWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (g_app.m_pMainWnd == nullptr) {
            CCommandLineInfo info;   // no file: a new document
            ASSERT_TRUE(g_app.StartUp(info));
            Main()->MoveWindow(0, 0, 1000, 720);
            PumpPending();
        }
    }
    static CMainFrame* Main() { return static_cast<CMainFrame*>(g_app.m_pMainWnd); }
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
    static void ClickPalette(UINT id)
    {
        ::SendMessageW(Main()->m_toolPalette.GetDlgItem(id)->m_hWnd, BM_CLICK, 0, 0);
        Idle();
    }
    // Messages, then the bars' update as when the program is idle.
    static void Idle()
    {
        PumpPending();
        g_app.OnIdle(0);
    }
    static bool Checked(UINT id)
    {
        return ::SendMessageW(Main()->m_toolPalette.GetDlgItem(id)->m_hWnd, BM_GETCHECK, 0, 0) == BST_CHECKED;
    }
};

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
    EXPECT_FALSE(Main()->m_toolPalette.GetDlgItem(IDC_DELETE)->IsWindowEnabled());
    EXPECT_TRUE(ZoSaveWindowScreenshot(Main()->m_hWnd, "mapwright_sample_1to1.png"));

    // The endpoint tool from the palette: pressed button and prompt.
    ClickPalette(IDC_TOOL_ENDPOINT);
    EXPECT_EQ(g_app.m_tool, TOOL_ENDPOINT);
    EXPECT_TRUE(::SendMessageW(Main()->m_toolPalette.GetDlgItem(IDC_TOOL_ENDPOINT)->m_hWnd, BM_GETSTATE, 0, 0) &
                BST_PUSHED);
    EXPECT_EQ(StatusText(), "端点を設置するポイントをクリックしてください");

    // A click on the map adds an endpoint there; one in the margin does not.
    const int before = doc->m_endpointCount;
    const CPoint s = view->GetScrollPosition();
    const CPoint margin = view->m_margin;
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(margin.x - s.x + 40, margin.y - s.y + 30));
    PumpPending();
    ASSERT_EQ(doc->m_endpointCount, before + 1);
    EXPECT_EQ(doc->m_endpoints[before].x, 40 * 128);
    EXPECT_EQ(doc->m_endpoints[before].y, 30 * 128);
    view->ScrollToPosition(CPoint(0, 0));   // the margin shows
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    EXPECT_EQ(doc->m_endpointCount, before + 1);
    EXPECT_TRUE(ZoSaveWindowScreenshot(Main()->m_hWnd, "mapwright_sample_margin.png"));
    view->ScrollToPosition(s);
    EXPECT_TRUE(doc->IsModified());

    // The label button only speaks.
    {
        MessageBoxCloser closer;
        ClickPalette(IDC_TOOL_LABEL);
        EXPECT_EQ(closer.Count(), 1);
    }
    EXPECT_EQ(g_app.m_tool, TOOL_ENDPOINT);

    // Real display from the palette, then the select tool; delete the new endpoint.
    ClickPalette(IDC_REAL_DISPLAY);
    EXPECT_EQ(doc->m_bRealDisplay, 1);
    EXPECT_TRUE(Checked(IDC_REAL_DISPLAY));
    EXPECT_TRUE(ZoSaveWindowScreenshot(Main()->m_hWnd, "mapwright_sample_real.png"));
    ClickPalette(IDC_REAL_DISPLAY);
    ClickPalette(IDC_TOOL_SELECT);
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(margin.x - s.x + 40, margin.y - s.y + 30));
    PumpPending();
    EXPECT_EQ(doc->m_selKind, SEL_ENDPOINT);
    Idle();
    EXPECT_TRUE(Main()->m_toolPalette.GetDlgItem(IDC_DELETE)->IsWindowEnabled());
    EXPECT_FALSE(Main()->m_toolPalette.GetDlgItem(IDC_ATTR_CHANGE)->IsWindowEnabled());
    Main()->SendMessage(WM_COMMAND, IDC_DELETE);
    PumpPending();
    EXPECT_EQ(doc->m_endpointCount, before);

    // Zoom by the wheel, then save; the game's loader reads the result.
    view->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    EXPECT_EQ(doc->m_zoomFactor, 2);
    PumpPending();
    EXPECT_TRUE(ZoSaveWindowScreenshot(Main()->m_hWnd, "mapwright_sample_x2.png"));
    const char* path = "mapwright_window_saved.vmf";
    ASSERT_TRUE(doc->OnSaveDocument(path));
    std::unique_ptr<ZoDulMap::CCtrlDulMap> game(new ZoDulMap::CCtrlDulMap);
    EXPECT_EQ(game->LoadDulMap(path), 0);
    EXPECT_EQ(game->m_KuniCount, 68);
    std::remove(path);
    doc->SetModifiedFlag(FALSE);
}

}  // namespace
