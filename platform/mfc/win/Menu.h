// CMenu: menus from resources or built in code; item texts are CP932.
#pragma once

#include "Afx.h"
#include "SafeThis.h"

class CWnd;

// Holds at most one menu handle and destroys it on destruction.
class CMenu {
public:
    CMenu() = default;
    virtual ~CMenu();
    // Copying is ruled out because two objects would both destroy the same menu.
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    // Null means empty, the one state in which Attach, LoadMenu and the create calls can succeed.
    HMENU m_hMenu = nullptr;
    operator HMENU() const { return m_hMenu; }
    // May be called through a null pointer. The test goes through AfxSafeThis because a compiler
    // may assume that this is never null and drop a plain check.
    HMENU GetSafeHmenu() const { return AfxSafeThis(this) != nullptr ? m_hMenu : nullptr; }

    static CMenu* FromHandle(HMENU hMenu);
    BOOL Attach(HMENU hMenu);
    // Ownership passes to the caller.
    HMENU Detach();

    BOOL LoadMenu(UINT nIDResource);
    BOOL LoadMenu(LPCTSTR lpszResourceName);
    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    BOOL DestroyMenu();

    // The wrapper comes from FromHandle's map and is not the caller's to delete; null if the item
    // opens no sub-menu.
    CMenu* GetSubMenu(int nPos) const;
    UINT GetMenuItemCount() const;
    UINT GetMenuItemID(int nPos) const;
    UINT GetMenuState(UINT nID, UINT nFlags) const;
    int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;

    // With MF_POPUP, nIDNewItem is the sub-menu's handle.
    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    BOOL RemoveMenu(UINT nPosition, UINT nFlags);
    BOOL DeleteMenu(UINT nPosition, UINT nFlags);
    UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable);
    UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck);
    BOOL CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags);
    BOOL SetDefaultItem(UINT uItem, BOOL fByPos = FALSE);

    // Returns the chosen command with TPM_RETURNCMD, else whether it ran.
    BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect = nullptr);
};
