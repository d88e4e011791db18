// AfxMessageBox. Native: recorded and answered as queued. Windows: the
// window half's box (with the application's caption) once a CWinApp
// exists, else the system's box owned by the active window.
#include "AfxMsgBox.h"

#ifdef ZO_WINDOWS
#include "Cp932.h"

#include <cstring>
#include <string>

namespace {
AfxMessageBoxHandler g_handler = nullptr;
}

void AfxSetMessageBoxHandler(AfxMessageBoxHandler handler)
{
    g_handler = handler;
}

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT nIDHelp)
{
    if (g_handler != nullptr)
        return g_handler(lpszText, nType, nIDHelp);
    const char* text = lpszText != nullptr ? lpszText : "";
    return ::MessageBoxW(::GetActiveWindow(), Cp932ToWide(text, std::strlen(text)).c_str(), L"", nType);
}

#else
#include "MsgBoxRecorder.h"

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT /*nIDHelp*/)
{
    return ZoMsgBoxRecorder::RecordTyped(lpszText, nType);
}
#endif
