/*
 * Builds the frame's bars on WM_CREATE and writes its placement to the profile on WM_DESTROY. The
 * message map leads to both handlers, which also call the base class: first on creation, last on
 * destruction.
 */
#include "MainFrame.h"

#include "ReliefwrightRes.h"

IMPLEMENT_DYNCREATE(CMainFrame, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {
const UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_KANA, ID_INDICATOR_CAPS, ID_INDICATOR_NUM,
                            ID_INDICATOR_SCRL};
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // The bars are children of the frame, so the base creation comes first; returning -1 here or
    // below makes the window's creation fail.
    if (CMDIFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT,
                               WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS |
                                   CBRS_FLYBY | CBRS_SIZE_DYNAMIC) ||
        !m_wndToolBar.LoadToolBar(128))
        return -1;
    if (!m_wndStatusBar.Create(this) ||
        !m_wndStatusBar.SetIndicators(kIndicators, sizeof kIndicators / sizeof kIndicators[0]))
        return -1;
    m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
    // The bar and the frame must both allow docking before DockControlBar.
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndToolBar);
    if (!m_wndPalette.Create(this, IDD_PALETTE, WS_VISIBLE | CBRS_RIGHT | CBRS_BORDER_LEFT, 1))
        return -1;
    return 0;
}

void CMainFrame::OnDestroy()
{
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof placement;
    if (GetWindowPlacement(&placement)) {
        CWinApp* app = AfxGetApp();
        // rcNormalPosition is the restored rectangle even while the window is maximised, hence the
        // separate Maximized value; a minimised window stores 0 there.
        const RECT& r = placement.rcNormalPosition;
        app->WriteProfileInt("Window", "Left", r.left);
        app->WriteProfileInt("Window", "Top", r.top);
        app->WriteProfileInt("Window", "Right", r.right);
        app->WriteProfileInt("Window", "Bottom", r.bottom);
        app->WriteProfileInt("Window", "Maximized", placement.showCmd == SW_SHOWMAXIMIZED ? 1 : 0);
    }
    CMDIFrameWnd::OnDestroy();
}
