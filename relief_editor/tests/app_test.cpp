// The whole editor under Wine: start-up, palette, a pen stroke and Undo,
// copy and paste, a screenshot of the main window.
#include "MainFrm.h"
#include "Reliefwright.h"
#include "ReliefwrightDoc.h"
#include "ReliefwrightRes.h"
#include "ReliefwrightView.h"
#include "Screenshot.h"

#include <gtest/gtest.h>

namespace {

CReliefwrightApp g_app;

void PumpPending()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    g_app.OnIdle(0);
}

CReliefwrightView* ActiveView()
{
    auto* frame = static_cast<CMainFrame*>(g_app.m_pMainWnd);
    CFrameWnd* child = frame->GetActiveFrame();
    return child ? static_cast<CReliefwrightView*>(child->GetActiveView()) : nullptr;
}

CWnd* Palette() { return &static_cast<CMainFrame*>(g_app.m_pMainWnd)->m_wndPalette; }

bool Visible(UINT id) { return Palette()->GetDlgItem(id)->IsWindowVisible() != FALSE; }

}  // namespace

TEST(ReliefwrightApp, StartPaletteStrokeUndoAndScreenshot)
{
    ASSERT_TRUE(g_app.InitInstance());
    PumpPending();
    CReliefwrightView* view = ActiveView();
    ASSERT_NE(view, nullptr);
    CReliefwrightDoc* doc = view->GetDocument();
    EXPECT_EQ(doc->m_ElvMap.m_Width, 640);

    // Palette start state: area tool, groups hidden, middle size and 5m chosen.
    EXPECT_FALSE(Visible(IDC_PEN_FLAT));
    EXPECT_FALSE(Visible(IDC_PEN_MIDDLE));
    ReliefShell::PenSettings pen = g_app.GetPenSettings();
    EXPECT_EQ(pen.content, 0);
    EXPECT_EQ(pen.size, 1);
    EXPECT_EQ(pen.amount, 5);

    // An area selection, then the pen tool clears it.
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(60, 40));
    view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(60, 40));
    EXPECT_TRUE(view->HasSelection());
    g_app.m_pMainWnd->SendMessage(WM_COMMAND, IDC_TOOL_PEN, 0);
    EXPECT_FALSE(view->HasSelection());
    EXPECT_TRUE(Visible(IDC_PEN_FLAT));
    EXPECT_TRUE(Visible(IDC_PEN_MIDDLE));
    EXPECT_FALSE(Visible(IDC_PEN_AMOUNT));

    // A raising stroke, then Undo.
    g_app.CheckPaletteRadio(ReliefShell::kContentRadios, 8, IDC_PEN_RAISE);
    g_app.m_pMainWnd->SendMessage(WM_COMMAND, IDC_PEN_RAISE, 0);
    EXPECT_TRUE(Visible(IDC_PEN_AMOUNT));
    g_app.CheckPaletteRadio(ReliefShell::kSizeRadios, 4, IDC_PEN_HUGE);
    pen = g_app.GetPenSettings();
    EXPECT_EQ(pen.content, 2);
    EXPECT_EQ(pen.size, 3);
    for (int i = 0; i < 40; ++i) {
        const LPARAM at = MAKELPARAM(100 + 3 * i, 100 + i);
        view->SendMessage(i == 0 ? WM_LBUTTONDOWN : WM_MOUSEMOVE, MK_LBUTTON, at);
    }
    view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(220, 140));
    const short raised = doc->m_ElvMap.m_Elevation[110 * doc->m_ElvMap.m_Stride + 130];
    EXPECT_GE(raised, 5);   // raised by 5 m at least once
    EXPECT_TRUE(doc->IsModified());
    PumpPending();
    EXPECT_TRUE(ZoSaveWindowScreenshot(g_app.m_pMainWnd->GetSafeHwnd(), "relief_main.png"));
    g_app.m_pMainWnd->SendMessage(WM_COMMAND, ID_EDIT_UNDO, 0);
    EXPECT_EQ(doc->m_ElvMap.m_Elevation[110 * doc->m_ElvMap.m_Stride + 130], 0);

    doc->SetModifiedFlag(FALSE);
    g_app.m_pMainWnd->DestroyWindow();
    PumpPending();
}
