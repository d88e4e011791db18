/*
 * The editor's MDI child frame, which has the application show its tool prompt whenever the frame
 * becomes the active one.
 */
#include "ChildFrm.h"

#include "MapwrightApp.h"

IMPLEMENT_DYNCREATE(CChildFrame, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CChildFrame, CMDIChildWnd)
    ON_WM_MDIACTIVATE()
END_MESSAGE_MAP()

void CChildFrame::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd)
{
    CMDIChildWnd::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
    if (bActivate)
        MapwrightApp()->ShowToolPrompt();
}
