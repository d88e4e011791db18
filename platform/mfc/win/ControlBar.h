// CControlBar: a bar along an edge of its frame (toolbar, status bar, dialog
// bar). The frame lays the visible bars out (RecalcLayout): the status bar at
// the bottom over the whole width, then the top bars, then those on the left
// and right. A bar's commands go to its frame and enter the command route;
// its elements are updated through the frame when the application is idle.
#pragma once

#include "Afx.h"
#include "FrameWnd.h"
#include "Wnd.h"

class CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)
public:
    CControlBar();
    ~CControlBar() override;

    // Size the bar wants: bStretch fills the frame's width or height.
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
    // Updates the bar's elements through pTarget.
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) = 0;

    DWORD GetBarStyle() const { return m_dwStyle; }
    void SetBarStyle(DWORD dwStyle) { m_dwStyle = dwStyle; }
    void EnableDocking(DWORD dwDockStyle) { m_dwDockStyle = dwDockStyle; }
    BOOL IsVisible() const { return IsWindowVisible(); }
    BOOL IsHorizontal() const { return (m_dwStyle & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0; }
    CFrameWnd* GetDockingFrame() const { return m_pDockSite; }

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    DWORD m_dwStyle = 0;       // CBRS_ styles
    DWORD m_dwDockStyle = 0;
    CFrameWnd* m_pDockSite = nullptr;
    int m_cxLeftBorder = 0;    // space left of the bar's contents

protected:
    // Registers with the frame once the window exists.
    void AttachToFrame(CWnd* pParentWnd);
};
