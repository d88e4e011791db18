/*
 * Creates the main window with its toolbar and status bar; if either step fails, -1 makes Windows
 * abandon the window.
 */
#include "MainFrm.h"

#include "resource.h"

IMPLEMENT_DYNCREATE(CMainFrame, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

int CMainFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CMDIFrameWnd::OnCreate(lpcs) == -1 || !ZoCreateFrameBars(this, m_wndToolBar, m_wndStatusBar, IDR_MAINFRAME))
        return -1;
    return 0;
}
