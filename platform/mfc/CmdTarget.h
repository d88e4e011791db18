// Message maps: each class that handles messages lists them between
// BEGIN_MESSAGE_MAP and END_MESSAGE_MAP; the lists chain to the base class.
// Portable: documents and applications route commands and update their
// commands' user interface (CCmdUI) in both builds.
#pragma once

#include "Object.h"
#include "ZoBase.h"

class CCmdTarget;
class CCmdUI;
class CWnd;

#ifndef ZO_WINDOWS
// The window messages and the notification header message maps name.
#define WM_NOTIFY 0x004E
#define WM_COMMAND 0x0111
typedef struct tagNMHDR {
    HWND hwndFrom;
    UINT_PTR idFrom;
    UINT code;
} NMHDR, *LPNMHDR;
#define MAKEWPARAM(l, h) ((WPARAM)(DWORD)MAKELONG(l, h))
#endif

// Calls one handler. Returns TRUE when the handler took the message; *result
// receives the window procedure's result.
typedef BOOL (*AFX_MSGTHUNK)(CCmdTarget* target, UINT id, WPARAM wParam, LPARAM lParam, LRESULT* result);

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;   // window message (WM_COMMAND, WM_NOTIFY, WM_xxx)
    UINT nCode;      // notification code for WM_COMMAND / WM_NOTIFY
    UINT nID;        // first control or command id
    UINT nLastID;    // last id of a range
    const UINT* pRegisteredMessage;  // ON_REGISTERED_MESSAGE: the variable holding the number
    AFX_MSGTHUNK pfn;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Extra data of a WM_NOTIFY routed through OnCmdMsg.
struct AFX_NOTIFY {
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

// Code given to OnCmdMsg for a menu or accelerator command.
#define CN_COMMAND 0
// Code given to OnCmdMsg to update a command's user interface: pExtra is the
// CCmdUI.
#define CN_UPDATE_COMMAND_UI (static_cast<int>(0xFFFFFFFF))

// Given as OnCmdMsg's pHandlerInfo: asks only whether a handler exists (the
// handler is not called); pTarget receives the object that has it.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget;
    const AFX_MSGMAP_ENTRY* pEntry;
};
// Reflected messages are looked up at this offset.
#define WM_REFLECT_BASE 0xBC00

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;
    ~CCmdTarget() override = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;

    // Routes a command (nCode = notification code) to this object's message
    // map; a WM_NOTIFY comes with nCode = MAKELONG(any, WM_NOTIFY) and pExtra
    // an AFX_NOTIFY*, whose header holds the notification code. nCode
    // CN_UPDATE_COMMAND_UI calls the command's update handler with the
    // CCmdUI in pExtra; the handler keeps the command routing on with
    // CCmdUI::ContinueRouting. A pHandlerInfo (AFX_CMDHANDLERINFO*) only asks
    // whether a handler exists.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo);

    // The wait cursor while a long operation runs (counted: each Begin needs
    // its End). Restore shows it again after a message box.
    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

    // First entry of this object's map chain that matches.
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT message, UINT code, UINT id) const;

    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
};

// Leaves the following members protected, as MFC does.
#define DECLARE_MESSAGE_MAP()                           \
public:                                                 \
    static const AFX_MSGMAP* GetThisMessageMap();       \
    const AFX_MSGMAP* GetMessageMap() const override;   \
protected:

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                    \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                               \
    {                                                                             \
        typedef theClass ThisClass;                                               \
        typedef baseClass TheBaseClass;                                           \
        (void)sizeof(ThisClass); /* a map may have no entries */                  \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                         \
            { 0, 0, 0, 0, nullptr, nullptr } };                                   \
        static const AFX_MSGMAP messageMap = { &TheBaseClass::GetThisMessageMap, &_messageEntries[0] }; \
        return &messageMap;                                                       \
    }

// The body of a handler thunk: `self` is the object, `wParam`, `lParam`, `id`
// and `pResult` the message. The body sets *pResult where the message has a
// result.
#define AFX_THUNK(...)                                                            \
    [](CCmdTarget* _target, UINT id, WPARAM wParam, LPARAM lParam, LRESULT* pResult) -> BOOL { \
        ThisClass* self = static_cast<ThisClass*>(_target);                       \
        (void)self; (void)id; (void)wParam; (void)lParam; (void)pResult;          \
        __VA_ARGS__;                                                              \
        return TRUE;                                                              \
    }

#define AFX_MSG_ENTRY(msg, ...) { (UINT)(msg), 0, 0, 0, nullptr, AFX_THUNK(__VA_ARGS__) },

// Commands and control notifications (WM_COMMAND).
#define ON_COMMAND(id, fn) { WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(id), nullptr, AFX_THUNK(self->fn()) },
#define ON_COMMAND_RANGE(idFirst, idLast, fn) \
    { WM_COMMAND, CN_COMMAND, (UINT)(idFirst), (UINT)(idLast), nullptr, AFX_THUNK(self->fn(id)) },
#define ON_CONTROL(code, id, fn) { WM_COMMAND, (UINT)(code), (UINT)(id), (UINT)(id), nullptr, AFX_THUNK(self->fn()) },
#define ON_CONTROL_RANGE(code, idFirst, idLast, fn) \
    { WM_COMMAND, (UINT)(code), (UINT)(idFirst), (UINT)(idLast), nullptr, AFX_THUNK(self->fn(id)) },
#define ON_BN_CLICKED(id, fn) ON_CONTROL(BN_CLICKED, id, fn)
#define ON_BN_DOUBLECLICKED(id, fn) ON_CONTROL(BN_DOUBLECLICKED, id, fn)
#define ON_BN_SETFOCUS(id, fn) ON_CONTROL(BN_SETFOCUS, id, fn)
#define ON_BN_KILLFOCUS(id, fn) ON_CONTROL(BN_KILLFOCUS, id, fn)
#define ON_EN_CHANGE(id, fn) ON_CONTROL(EN_CHANGE, id, fn)
#define ON_EN_UPDATE(id, fn) ON_CONTROL(EN_UPDATE, id, fn)
#define ON_EN_SETFOCUS(id, fn) ON_CONTROL(EN_SETFOCUS, id, fn)
#define ON_EN_KILLFOCUS(id, fn) ON_CONTROL(EN_KILLFOCUS, id, fn)
#define ON_EN_MAXTEXT(id, fn) ON_CONTROL(EN_MAXTEXT, id, fn)
#define ON_CBN_SELCHANGE(id, fn) ON_CONTROL(CBN_SELCHANGE, id, fn)
#define ON_CBN_SELENDOK(id, fn) ON_CONTROL(CBN_SELENDOK, id, fn)
#define ON_CBN_CLOSEUP(id, fn) ON_CONTROL(CBN_CLOSEUP, id, fn)
#define ON_CBN_DROPDOWN(id, fn) ON_CONTROL(CBN_DROPDOWN, id, fn)
#define ON_CBN_EDITCHANGE(id, fn) ON_CONTROL(CBN_EDITCHANGE, id, fn)
#define ON_CBN_KILLFOCUS(id, fn) ON_CONTROL(CBN_KILLFOCUS, id, fn)
#define ON_CBN_SETFOCUS(id, fn) ON_CONTROL(CBN_SETFOCUS, id, fn)
#define ON_LBN_SELCHANGE(id, fn) ON_CONTROL(LBN_SELCHANGE, id, fn)
#define ON_LBN_DBLCLK(id, fn) ON_CONTROL(LBN_DBLCLK, id, fn)
#define ON_STN_CLICKED(id, fn) ON_CONTROL(STN_CLICKED, id, fn)

// WM_NOTIFY: fn(NMHDR*, LRESULT*), ranges fn(UINT id, NMHDR*, LRESULT*).
#define ON_NOTIFY(code, id, fn) { WM_NOTIFY, (UINT)(code), (UINT)(id), (UINT)(id), nullptr, \
    AFX_THUNK(self->fn(reinterpret_cast<NMHDR*>(lParam), pResult)) },
#define ON_NOTIFY_RANGE(code, idFirst, idLast, fn) { WM_NOTIFY, (UINT)(code), (UINT)(idFirst), (UINT)(idLast), nullptr, \
    AFX_THUNK(self->fn(id, reinterpret_cast<NMHDR*>(lParam), pResult)) },

// Notifications reflected back to the control that sent them.
#define ON_CONTROL_REFLECT(code, fn) { WM_REFLECT_BASE + WM_COMMAND, (UINT)(code), 0, 0, nullptr, AFX_THUNK(self->fn()) },
#define ON_NOTIFY_REFLECT(code, fn) { WM_REFLECT_BASE + WM_NOTIFY, (UINT)(code), 0, 0, nullptr, \
    AFX_THUNK(self->fn(reinterpret_cast<NMHDR*>(lParam), pResult)) },

// Command user interface: fn(CCmdUI*), also for ranges.
#define ON_UPDATE_COMMAND_UI(id, fn) { WM_COMMAND, static_cast<UINT>(CN_UPDATE_COMMAND_UI), (UINT)(id), (UINT)(id), \
    nullptr, AFX_THUNK(self->fn(reinterpret_cast<CCmdUI*>(lParam))) },
#define ON_UPDATE_COMMAND_UI_RANGE(idFirst, idLast, fn) { WM_COMMAND, static_cast<UINT>(CN_UPDATE_COMMAND_UI), \
    (UINT)(idFirst), (UINT)(idLast), nullptr, AFX_THUNK(self->fn(reinterpret_cast<CCmdUI*>(lParam))) },

// User messages: LRESULT fn(WPARAM, LPARAM).
#define ON_MESSAGE(msg, fn) AFX_MSG_ENTRY(msg, *pResult = self->fn(wParam, lParam))
#define ON_REGISTERED_MESSAGE(var, fn) { 0, 0, 0, 0, &(var), AFX_THUNK(*pResult = self->fn(wParam, lParam)) },

// The wait cursor for the life of the object.
class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    void Restore();
};

// Wait cursors now in force (0: the normal cursor).
int AfxGetWaitCursorCount();
