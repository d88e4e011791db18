/*
 * Wraps Win32 menu handles and converts item texts between the program's narrow strings and the
 * wide API. An object destroys the menu it holds when it goes, unless Detach has given the handle
 * up. Loading and creating both end in Attach, which takes a handle only while the object is
 * empty. FromHandle instead finds a wrapper for an existing handle through a temporary map. The
 * item functions work directly on m_hMenu.
 */
#include "AfxWin.h"
#include "TempMap.h"
#include "WinText.h"

namespace {

bool IsMenuAlive(void* h)
{
    return ::IsMenu(static_cast<HMENU>(h)) != FALSE;
}

// Lets the map fill a wrapper directly, without the checks Attach makes.
void SetMenuHandle(CMenu* menu, void* h)
{
    menu->m_hMenu = static_cast<HMENU>(h);
}

// Strings only where the flags say the item is one.
bool HasText(UINT nFlags, LPCTSTR text)
{
    // For bitmap and owner-drawn items the pointer carries a handle or the program's own data, so
    // reading it as text would be wrong. Such values pass through unconverted.
    return (nFlags & (MF_BITMAP | MF_OWNERDRAW | MF_SEPARATOR)) == 0 && text != nullptr;
}

}  // namespace

CMenu::~CMenu()
{
    DestroyMenu();
}

CMenu* CMenu::FromHandle(HMENU hMenu)
{
    if (hMenu == nullptr)
        return nullptr;
    return AfxTempMap<CMenu>::Lookup(hMenu, &SetMenuHandle, &IsMenuAlive);
}

BOOL CMenu::Attach(HMENU hMenu)
{
    // Refusing a second handle keeps the one already held from being lost.
    if (hMenu == nullptr || m_hMenu != nullptr)
        return FALSE;
    m_hMenu = hMenu;
    return TRUE;
}

HMENU CMenu::Detach()
{
    // With the member cleared, the destructor leaves the menu alone and the caller has to destroy
    // it.
    HMENU h = m_hMenu;
    m_hMenu = nullptr;
    return h;
}

BOOL CMenu::LoadMenu(UINT nIDResource)
{
    // Packing the number into a pointer lets both overloads share one path.
    return LoadMenu(MAKEINTRESOURCEA(nIDResource));
}

BOOL CMenu::LoadMenu(LPCTSTR lpszResourceName)
{
    AfxResName name(lpszResourceName);
    // The resource module is asked first; a menu it lacks is then looked for in the program's own
    // module.
    HMENU menu = ::LoadMenuW(AfxGetResourceHandle(), name.Get());
    if (menu == nullptr)
        menu = ::LoadMenuW(AfxGetInstanceHandle(), name.Get());
    return Attach(menu);
}

// A failed creation hands null to Attach, which turns it into FALSE.
BOOL CMenu::CreateMenu() { return Attach(::CreateMenu()); }
BOOL CMenu::CreatePopupMenu() { return Attach(::CreatePopupMenu()); }

BOOL CMenu::DestroyMenu()
{
    if (m_hMenu == nullptr)
        return FALSE;
    // Detach clears m_hMenu before the menu is destroyed, so a second call returns FALSE. Windows
    // destroys the attached sub-menus as well.
    return ::DestroyMenu(Detach());
}

CMenu* CMenu::GetSubMenu(int nPos) const { return FromHandle(::GetSubMenu(m_hMenu, nPos)); }
// Windows reports failure as -1, which becomes 0xFFFFFFFF here and not 0.
UINT CMenu::GetMenuItemCount() const { return static_cast<UINT>(::GetMenuItemCount(m_hMenu)); }
UINT CMenu::GetMenuItemID(int nPos) const { return ::GetMenuItemID(m_hMenu, nPos); }
UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const { return ::GetMenuState(m_hMenu, nID, nFlags); }

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    // The first call only measures. For 5 characters the buffer gets 6, the last for the
    // terminator; on failure it still holds one, so &buffer[0] stays valid. The result is the
    // length of the narrow text, which can exceed the wide count for double-byte characters.
    int length = ::GetMenuStringW(m_hMenu, nIDItem, nullptr, 0, nFlags);
    std::wstring buffer(static_cast<size_t>(length > 0 ? length : 0) + 1, L'\0');
    int got = ::GetMenuStringW(m_hMenu, nIDItem, &buffer[0], length + 1, nFlags);
    rString = AfxNarrow(buffer.c_str(), got > 0 ? got : 0);
    return rString.GetLength();
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    if (!HasText(nFlags, lpszNewItem))
        return ::AppendMenuW(m_hMenu, nFlags, nIDNewItem, reinterpret_cast<LPCWSTR>(lpszNewItem));
    // The temporary wide string lives to the end of this statement, which is enough because
    // Windows copies the text.
    return ::AppendMenuW(m_hMenu, nFlags, nIDNewItem, AfxWide(lpszNewItem).c_str());
}

BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    // nPosition is a command id unless nFlags contains MF_BYPOSITION.
    if (!HasText(nFlags, lpszNewItem))
        return ::InsertMenuW(m_hMenu, nPosition, nFlags, nIDNewItem, reinterpret_cast<LPCWSTR>(lpszNewItem));
    return ::InsertMenuW(m_hMenu, nPosition, nFlags, nIDNewItem, AfxWide(lpszNewItem).c_str());
}

BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    if (!HasText(nFlags, lpszNewItem))
        return ::ModifyMenuW(m_hMenu, nPosition, nFlags, nIDNewItem, reinterpret_cast<LPCWSTR>(lpszNewItem));
    return ::ModifyMenuW(m_hMenu, nPosition, nFlags, nIDNewItem, AfxWide(lpszNewItem).c_str());
}

// RemoveMenu leaves an item's sub-menu alive for reuse, while DeleteMenu destroys it too.
BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags) { return ::RemoveMenu(m_hMenu, nPosition, nFlags); }
BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags) { return ::DeleteMenu(m_hMenu, nPosition, nFlags); }

UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable)
{
    // The result is the item's previous state, or 0xFFFFFFFF if there is no such item.
    return static_cast<UINT>(::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable));
}

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck)
{
    return ::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck);
}

BOOL CMenu::CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags)
{
    // Checks nIDItem and clears the other items from nIDFirst to nIDLast.
    return ::CheckMenuRadioItem(m_hMenu, nIDFirst, nIDLast, nIDItem, nFlags);
}

BOOL CMenu::SetDefaultItem(UINT uItem, BOOL fByPos) { return ::SetMenuDefaultItem(m_hMenu, uItem, fByPos); }

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect)
{
    return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd->GetSafeHwnd(), lpRect);
}
