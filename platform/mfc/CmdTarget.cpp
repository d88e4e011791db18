/*
 * Finds the handler for a command or notification by walking static tables from the object's own
 * class up through its bases, and keeps a counted wait cursor. OnCmdMsg turns the routing code
 * into a message, code and id, FindMessageEntry picks the first matching entry, and that entry's
 * thunk calls the member function. The wait cursor count is one global shared by all targets, so
 * each Begin needs its End even when different objects make the calls.
 */
#include "CmdTarget.h"
#include "CmdUI.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    // The root of every chain: an empty list whose null pfn ends the scan at once, and a null base
    // that ends the walk.
    static const AFX_MSGMAP_ENTRY entries[] = { { 0, 0, 0, 0, nullptr, nullptr } };
    static const AFX_MSGMAP map = { nullptr, &entries[0] };
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT message, UINT code, UINT id) const
{
    const bool byCode = message == WM_COMMAND || message == WM_NOTIFY ||
                        message == WM_REFLECT_BASE + WM_COMMAND || message == WM_REFLECT_BASE + WM_NOTIFY;
    const bool byId = message == WM_COMMAND || message == WM_NOTIFY;
    for (const AFX_MSGMAP* map = GetMessageMap(); map != nullptr;
         map = map->pfnGetBaseMap != nullptr ? map->pfnGetBaseMap() : nullptr) {
        // The end is recognised by pfn, not nMessage, because a registered-message entry also has
        // nMessage 0.
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn != nullptr; ++e) {
            UINT entryMessage = e->pRegisteredMessage != nullptr ? *e->pRegisteredMessage : e->nMessage;
            // A registered message whose variable is still 0 has no number yet, so it must not
            // match message 0.
            if (entryMessage != message || (e->pRegisteredMessage != nullptr && entryMessage == 0))
                continue;
            if (byCode && e->nCode != code)
                continue;
            // Both ends are inclusive: a range 100 to 105 takes 103 and 105 but not 106. Reflected
            // entries skip this test, as their ids are stored as 0.
            if (byId && (id < e->nID || id > e->nLastID))
                continue;
            return e;
        }
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    // MAKELONG(0, WM_NOTIFY) is 0x004E0000, so its high word selects this branch; CN_COMMAND has
    // high word 0 and goes on below.
    if (HIWORD(static_cast<UINT>(nCode)) == WM_NOTIFY && nCode != CN_UPDATE_COMMAND_UI) {
        // The full notification code is the one in the header.
        AFX_NOTIFY* notify = static_cast<AFX_NOTIFY*>(pExtra);
        const AFX_MSGMAP_ENTRY* e = FindMessageEntry(WM_NOTIFY, notify->pNMHDR->code, nID);
        if (e == nullptr)
            return FALSE;
        if (pHandlerInfo != nullptr) {
            *static_cast<AFX_CMDHANDLERINFO*>(pHandlerInfo) = AFX_CMDHANDLERINFO{this, e};
            return TRUE;
        }
        // Handlers may write through the result pointer without testing it, so a caller that gave
        // none gets a scratch variable.
        LRESULT dummy = 0;
        return e->pfn(this, nID, nID, reinterpret_cast<LPARAM>(notify->pNMHDR),
                      notify->pResult != nullptr ? notify->pResult : &dummy);
    }
    const AFX_MSGMAP_ENTRY* e = FindMessageEntry(WM_COMMAND, static_cast<UINT>(nCode), nID);
    if (e == nullptr)
        return FALSE;
    if (pHandlerInfo != nullptr) {
        *static_cast<AFX_CMDHANDLERINFO*>(pHandlerInfo) = AFX_CMDHANDLERINFO{this, e};
        return TRUE;
    }
    LRESULT result = 0;
    if (nCode == CN_UPDATE_COMMAND_UI) {
        CCmdUI* ui = static_cast<CCmdUI*>(pExtra);
        ui->m_bContinueRouting = FALSE;
        e->pfn(this, nID, MAKEWPARAM(nID, 0), reinterpret_cast<LPARAM>(ui), &result);
        // The thunk's own TRUE is ignored here: a handler that called ContinueRouting counts as
        // not having handled the update, so the router tries the next target.
        const BOOL handled = !ui->m_bContinueRouting;
        ui->m_bContinueRouting = FALSE;
        return handled;
    }
    return e->pfn(this, nID, MAKEWPARAM(nID, nCode), reinterpret_cast<LPARAM>(pExtra), &result);
}

// ---------------------------------------------------------------- wait cursor

namespace {

int g_waitCount = 0;
#ifdef ZO_WINDOWS
HCURSOR g_cursorBeforeWait = nullptr;
#endif

void ShowWaitCursor()
{
#ifdef ZO_WINDOWS
    ::SetCursor(::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_WAIT)));
#endif
}

}  // namespace

void CCmdTarget::BeginWaitCursor()
{
#ifdef ZO_WINDOWS
    // Only the outermost Begin saves the cursor; a nested one would save the wait cursor itself.
    if (g_waitCount == 0)
        g_cursorBeforeWait = ::GetCursor();
#endif
    ++g_waitCount;
    ShowWaitCursor();
}

void CCmdTarget::EndWaitCursor()
{
    // An End without a Begin is ignored, which keeps the count from going negative.
    if (g_waitCount == 0)
        return;
    --g_waitCount;
#ifdef ZO_WINDOWS
    if (g_waitCount == 0) {
        ::SetCursor(g_cursorBeforeWait != nullptr ? g_cursorBeforeWait
                                                  : ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW)));
        g_cursorBeforeWait = nullptr;
    }
#endif
}

void CCmdTarget::RestoreWaitCursor()
{
    if (g_waitCount > 0)
        ShowWaitCursor();
}

int AfxGetWaitCursorCount()
{
    return g_waitCount;
}

namespace {
// The object whose Begin/End the wait cursors use; it has no state.
CCmdTarget& WaitTarget()
{
    static CCmdTarget target;
    return target;
}
}  // namespace

CWaitCursor::CWaitCursor() { WaitTarget().BeginWaitCursor(); }
CWaitCursor::~CWaitCursor() { WaitTarget().EndWaitCursor(); }
void CWaitCursor::Restore() { WaitTarget().RestoreWaitCursor(); }
