// CWinApp: the one application object of a program, its profile in the
// registry (HKCU\Software\<company>\<program>\<section>) and its resources.
//
// A program defines one global object of a class derived from CWinApp and
// its entry point as
//     int WINAPI WinMain(HINSTANCE h, HINSTANCE p, LPSTR cmd, int show)
//     { return AfxWinMain(h, p, cmd, show); }
#pragma once

#include "Afx.h"
#include "CmdTarget.h"
#include "RecentFileList.h"

#include <memory>

class CWnd;

class CWinApp : public CCmdTarget {
public:
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;

    // Start-up and the message loop.
    virtual BOOL InitApplication();
    virtual BOOL InitInstance();
    virtual int Run();
    virtual int ExitInstance();
    virtual BOOL OnIdle(LONG lCount);
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    BOOL PumpMessage();

    // Profile. Without SetRegistryKey there is no profile: reads give the
    // defaults and writes fail.
    void SetRegistryKey(LPCTSTR lpszRegistryKey);
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
    CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = nullptr);
    // *ppData receives a new[] buffer the caller deletes with delete[].
    BOOL GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes);
    BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
    // A NULL entry deletes the section, a NULL value deletes the entry.
    BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
    BOOL WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes);
    HKEY GetAppRegistryKey();
    HKEY GetSectionKey(LPCTSTR lpszSection);

    virtual void AddToRecentFileList(LPCTSTR lpszPathName);

    // Resources.
    HICON LoadIcon(LPCTSTR lpszResourceName) const;
    HICON LoadIcon(UINT nIDResource) const;
    HCURSOR LoadCursor(LPCTSTR lpszResourceName) const;
    HCURSOR LoadCursor(UINT nIDResource) const;
    HCURSOR LoadStandardCursor(LPCTSTR lpszCursorName) const;  // IDC_xxx
    HICON LoadStandardIcon(LPCTSTR lpszIconName) const;  // IDI_xxx
    // Older look switches: nothing to do on current systems.
    BOOL Enable3dControls() { return TRUE; }
    BOOL Enable3dControlsStatic() { return TRUE; }

    LPCTSTR m_pszAppName = nullptr;
    LPCTSTR m_pszRegistryKey = nullptr;
    LPCTSTR m_pszProfileName = nullptr;
    LPCTSTR m_pszExeName = nullptr;
    HINSTANCE m_hInstance = nullptr;
    LPSTR m_lpCmdLine = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;
    CWnd* m_pMainWnd = nullptr;
    CRecentFileList* m_pRecentFileList = nullptr;

    // Takes the program's file name as its name where none was given.
    void SetDefaultNames();

private:
    CString m_appName;
    CString m_registryKey;
    CString m_profileName;
    CString m_exeName;
    std::unique_ptr<CRecentFileList> m_recentFiles;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
LPCTSTR AfxGetAppName();
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE hInstResource);
// Containers of ActiveX controls need nothing here.
inline void AfxEnableControlContainer() {}
int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);

// AfxMessageBox (AfxMsgBox.h): the system's message box with the
// application's name as caption, owned by the active window of the program.
