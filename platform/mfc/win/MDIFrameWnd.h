// CMDIFrameWnd: the main frame of a program with several documents. Its
// client is MDICLIENT; the "window" menu (the pop-up with the cascade and
// tile commands) lists the children. Without an active child it shows its own
// menu; an active child brings its template's menu and accelerators.
// Closing it asks every document about unsaved changes; Cancel keeps the
// program open.
#pragma once

#include "FrameWnd.h"

class CMDIChildWnd;

// The first id MDICLIENT gives the children in the window menu.
#define AFX_IDM_FIRST_MDICHILD 0xFF00

class CMDIFrameWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMDIFrameWnd)
public:
    HWND m_hWndMDIClient = nullptr;

    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    CFrameWnd* GetActiveFrame() override;
    CDocument* GetActiveDocument() override;
    CMDIChildWnd* MDIGetActive(BOOL* pbMaximized = nullptr) const;
    void MDIActivate(CWnd* pWndActivate);
    void MDICascade();
    void MDITile(int nType = MDITILE_HORIZONTAL);
    void MDINext();
    // The pop-up of hMenu with the window commands, or null.
    static HMENU FindWindowMenu(HMENU hMenu);
    void OnUpdateFrameMenu(HMENU hMenuAlt) override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void OnWindowCascade();
    void OnWindowTile();
    void OnUpdateMDIWindowCmd(CCmdUI* pCmdUI);

    DECLARE_MESSAGE_MAP()

protected:
    HWND GetClientPane() override { return m_hWndMDIClient; }
};
