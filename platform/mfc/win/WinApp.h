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
#include <vector>

class CWnd;
class CDocTemplate;

// What the command line asks: nothing (a new document), a file to open,
// printing a file (/p, /pt printer driver port) and exiting, or DDE (/dde).
class CCommandLineInfo {
public:
    enum { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppUnregister, FileNothing = -1 };
    virtual ~CCommandLineInfo() = default;
    // One argument (without its '/' or '-' when bFlag).
    virtual void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast);

    int m_nShellCommand = FileNew;
    CString m_strFileName;
    CString m_strPrinterName;
    CString m_strDriverName;
    CString m_strPortName;
    BOOL m_bShowSplash = TRUE;
    BOOL m_bRunEmbedded = FALSE;
    BOOL m_bRunAutomated = FALSE;
};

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

    // Documents and their templates (the application owns the templates).
    void AddDocTemplate(CDocTemplate* pTemplate);
    POSITION GetFirstDocTemplatePosition() const;
    CDocTemplate* GetNextDocTemplate(POSITION& pos) const;
    // Opens a file (a document already open on the path is activated
    // instead). Returns the document, or null when nothing was opened; callers
    // take the result as a success flag only.
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName);
    // The file dialog: bOpenFileDialog picks an existing file (the
    // templates' filters plus all files), else a name to save under.
    BOOL DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                          CDocTemplate* pTemplate);
    BOOL SaveAllModified();
    void CloseAllDocuments(BOOL bEndSession);
    int GetOpenDocumentCount() const;

    // The command line (the program's own arguments).
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);
    // Shell integration: DDE [open("%1")] and the file types of the templates
    // (type, name, icon, open, print and printto under HKCU\Software\Classes).
    void EnableShellOpen();
    void RegisterShellFileTypes(BOOL bCompat = FALSE);
    // A DDE command from the shell: only open("path") is carried out.
    virtual BOOL OnDDECommand(LPTSTR lpszCommand);

    // Framework commands, for the programs' message maps.
    void OnFileNew();
    void OnFileOpen();
    void OnFilePrintSetup();
    void OnAppExit();
    void OnOpenRecentFile(UINT nID);
    void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);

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

    // Takes string 57344 (else the program's file name) as the
    // application's name where none was given.
    void SetDefaultNames();

    DECLARE_MESSAGE_MAP()

public:
    // Printing from the command line ends the program afterwards.
    BOOL m_bPrintAndExit = FALSE;
    // The printer of /pt (empty: the dialog or the default printer).
    CString m_strPrinterName;
    CString m_strDdeService;

private:
    std::vector<CDocTemplate*> m_templates;
    HWND m_hDdeWnd = nullptr;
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
