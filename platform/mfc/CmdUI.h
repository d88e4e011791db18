// CCmdUI: one command's user interface (a menu item, a toolbar button, a
// status-bar pane, a dialog-bar control) while its state is updated. An
// update handler (ON_UPDATE_COMMAND_UI) enables it, checks it and sets its
// text; the window half derives a form for each kind of element.
// CRecordingCmdUI records what the handlers set, for tests.
#pragma once

#include "AfxString.h"
#include "CmdTarget.h"
#include "ZoBase.h"

class CMenu;
class CWnd;

class CCmdUI {
public:
    CCmdUI() = default;
    virtual ~CCmdUI() = default;
    CCmdUI(const CCmdUI&) = delete;
    CCmdUI& operator=(const CCmdUI&) = delete;

    UINT m_nID = 0;
    UINT m_nIndex = 0;            // index of the element among its siblings
    UINT m_nIndexMax = 0;
    CMenu* m_pMenu = nullptr;     // the menu of a menu item
    CMenu* m_pSubMenu = nullptr;  // the pop-up a menu item opens
    CMenu* m_pParentMenu = nullptr;
    CWnd* m_pOther = nullptr;     // the bar or control of any other element

    virtual void Enable(BOOL bOn = TRUE);
    // 0 unchecked, 1 checked, 2 indeterminate.
    virtual void SetCheck(int nCheck = 1);
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCTSTR lpszText);
    // Called by a handler that wants the routing to go on to the next target.
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Routes the update through pTarget (which routes it further). With
    // bDisableIfNoHndler, an element whose update handler did not call Enable
    // is enabled exactly when some target has a command handler for it.
    // Returns whether an update handler took it.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);

    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;
};

// Records what the update handlers set.
class CRecordingCmdUI : public CCmdUI {
public:
    explicit CRecordingCmdUI(UINT nID) { m_nID = nID; }

    void Enable(BOOL bOn = TRUE) override;
    void SetCheck(int nCheck = 1) override;
    void SetRadio(BOOL bOn = TRUE) override;
    void SetText(LPCTSTR lpszText) override;

    // Clears the record and updates through pTarget; returns whether an
    // update handler took it.
    BOOL Update(CCmdTarget* pTarget, BOOL bDisableIfNoHndler = TRUE);

    bool m_enableSet = false;
    bool m_enabled = true;   // what Enable set last (true when never called)
    int m_check = -1;        // what SetCheck set last, -1 never
    int m_radio = -1;        // what SetRadio set last (0 or 1), -1 never
    bool m_textSet = false;
    CString m_text;
};
