// CDialogBar: a bar made from a dialog template, docked on an edge of the
// frame (CBRS_RIGHT: right edge, border on its left). Its controls' commands
// enter the frame's command route. When idle, push buttons and non-automatic
// check boxes and radio buttons whose command has no handler are disabled;
// automatic check boxes and radio buttons, group boxes, combo boxes, edits
// and static texts are left as they are.
#pragma once

#include "ControlBar.h"

class CDialogBar : public CControlBar {
    DECLARE_DYNAMIC(CDialogBar)
public:
    BOOL Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID);
    BOOL Create(CWnd* pParentWnd, LPCTSTR lpszTemplateName, UINT nStyle, UINT nID);

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CSize m_sizeDefault;
};
