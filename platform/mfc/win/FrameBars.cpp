/*
 * Creates a frame's toolbar and status bar and docks the toolbar; a failure stops at once and
 * leaves the bars made so far in place.
 */
#include "AfxWin.h"

bool ZoCreateFrameBars(CFrameWnd* frame, CToolBar& toolBar, CStatusBar& statusBar, UINT toolBarId)
{
    static const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_KANA, ID_INDICATOR_CAPS, ID_INDICATOR_NUM,
                                      ID_INDICATOR_SCRL};
    if (!toolBar.CreateEx(frame, TBSTYLE_FLAT,
                          WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY |
                              CBRS_SIZE_DYNAMIC) ||
        !toolBar.LoadToolBar(toolBarId))
        return false;
    // The count must match the array above. Pane 0, the separator, receives the frame's messages.
    if (!statusBar.Create(frame) || !statusBar.SetIndicators(indicators, 5))
        return false;
    toolBar.EnableDocking(CBRS_ALIGN_ANY);
    frame->EnableDocking(CBRS_ALIGN_ANY);
    frame->DockControlBar(&toolBar);
    return true;
}
