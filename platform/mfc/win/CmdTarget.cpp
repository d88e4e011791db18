/*
 * Finds and runs message handlers through tables chained from a class to its bases.
 * FindMessageEntry starts at the table the virtual GetMessageMap returns and walks towards the
 * base, so a derived entry wins over an inherited one. OnCmdMsg uses that search for commands and
 * notifications and calls the handler found; FALSE tells the caller that no entry matched.
 */
#include "CmdTarget.h"

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    // The entry with a null pfn ends the table, and the null base link in the map ends the chain.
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
    // Reflected messages match on the code but not on the id.
    const bool byCode = message == WM_COMMAND || message == WM_NOTIFY ||
                        message == WM_REFLECT_BASE + WM_COMMAND || message == WM_REFLECT_BASE + WM_NOTIFY;
    const bool byId = message == WM_COMMAND || message == WM_NOTIFY;
    for (const AFX_MSGMAP* map = GetMessageMap(); map != nullptr;
         map = map->pfnGetBaseMap != nullptr ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn != nullptr; ++e) {
            UINT entryMessage = e->pRegisteredMessage != nullptr ? *e->pRegisteredMessage : e->nMessage;
            // A registered message whose number is still 0 is skipped; otherwise it would answer
            // to message 0.
            if (entryMessage != message || (e->pRegisteredMessage != nullptr && entryMessage == 0))
                continue;
            if (byCode && e->nCode != code)
                continue;
            if (byId && (id < e->nID || id > e->nLastID))
                continue;
            return e;
        }
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* /*pHandlerInfo*/)
{
    // A notification is marked by WM_NOTIFY in the high word of nCode; pExtra then points to an
    // AFX_NOTIFY.
    if (HIWORD(static_cast<UINT>(nCode)) == WM_NOTIFY) {
        // The full notification code is the one in the header.
        AFX_NOTIFY* notify = static_cast<AFX_NOTIFY*>(pExtra);
        const AFX_MSGMAP_ENTRY* e = FindMessageEntry(WM_NOTIFY, notify->pNMHDR->code, nID);
        if (e == nullptr)
            return FALSE;
        LRESULT dummy = 0;
        // Handlers may write a result without testing the pointer, so a dummy stands in when the
        // caller wants none.
        return e->pfn(this, nID, nID, reinterpret_cast<LPARAM>(notify->pNMHDR),
                      notify->pResult != nullptr ? notify->pResult : &dummy);
    }
    const AFX_MSGMAP_ENTRY* e = FindMessageEntry(WM_COMMAND, static_cast<UINT>(nCode), nID);
    if (e == nullptr)
        return FALSE;
    LRESULT result = 0;
    return e->pfn(this, nID, MAKEWPARAM(nID, nCode), 0, &result);
}
