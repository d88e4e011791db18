// CMainFrame: the editor's MDI frame with its toolbar, status bar and the
// tool palette docked on the right; it keeps its placement in the profile.
#pragma once

#include "AfxWin.h"

class CMainFrame : public CMDIFrameWnd {
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame() = default;
    CToolBar m_wndToolBar;
    CStatusBar m_wndStatusBar;
    CDialogBar m_wndPalette;

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()
};
