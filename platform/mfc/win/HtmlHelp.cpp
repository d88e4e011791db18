/*
 * Forwards help requests to the HtmlHelpW entry of hhctrl.ocx, with the narrow texts converted to
 * wide ones first.
 */
#include "AfxWin.h"
#include "WinText.h"

namespace {

typedef HWND(WINAPI* HtmlHelpWProc)(HWND, LPCWSTR, UINT, DWORD_PTR);

HtmlHelpWProc HelpEntry()
{
    static HtmlHelpWProc entry = nullptr;
    // Set before the load is attempted, so a failure is remembered too: later calls return the
    // null entry at once instead of searching for the control again.
    static bool tried = false;
    if (!tried) {
        tried = true;
        // The module is not freed, because entry points into it for as long as the program runs.
        if (HMODULE module = ::LoadLibraryW(L"hhctrl.ocx"))
            entry = reinterpret_cast<HtmlHelpWProc>(reinterpret_cast<void*>(::GetProcAddress(module, "HtmlHelpW")));
    }
    return entry;
}

}  // namespace

HWND AfxHtmlHelp(HWND hwndCaller, LPCTSTR lpszFile, UINT uCommand, DWORD_PTR dwData)
{
    HtmlHelpWProc entry = HelpEntry();
    if (entry == nullptr)
        return nullptr;
    std::wstring file = AfxWide(lpszFile);
    // The commands that take a text as their data get it converted too.
    std::wstring dataText;
    if ((uCommand == HH_DISPLAY_TOPIC || uCommand == HH_DISPLAY_INDEX) && dwData != 0) {
        dataText = AfxWide(reinterpret_cast<LPCTSTR>(dwData));
        // dataText is declared outside this block so that the pointer stored in dwData stays valid
        // until entry has returned.
        dwData = reinterpret_cast<DWORD_PTR>(dataText.c_str());
    }
    return entry(hwndCaller, lpszFile != nullptr ? file.c_str() : nullptr, uCommand, dwData);
}
