/*
 * Starts the editor and keeps the settings its documents share. Start-up reads the profile into
 * members and the global default records, registers the application as the seam and prompts that
 * documents call, then makes the document template and main frame, and only then carries out the
 * command line. Later commands act on what start-up left: the settings dialog rewrites two values
 * and redraws the open documents, and zooming goes to the map view of the active child window.
 */
#include "ScenwrightApp.h"

#include "ChildFrm.h"
#include "DispListView.h"
#include "HtmlHelp.h"
#include "MainFrm.h"
#include "ScenwrightDefaults.h"
#include "ScenwrightDoc.h"
#include "ScenwrightDocTemplate.h"
#include "ScenwrightMapDialogsWin.h"
#include "ScenwrightView.h"
#include "UserSettingsDlg.h"
#include "ZoMisc.h"
#include "resource.h"

#include <cstdio>
#include <cstring>

Scenwright::DAIMYOU_DATA g_defaultDaimyou;
Scenwright::SHIRO_DATA g_defaultShiro;
Scenwright::BUSHOU_DATA g_defaultBushou;
char g_programFolder[200];
char g_helpPath[MAX_PATH + 32];

const double g_nameRates[8] = {0.1, 0.2, 0.5, 1.0, 2.0, 5.0, 10.0, 20.0};

// Relies on g_nameRates rising: 0.3 gives index 2 (0.5), 2.0 gives index 4, and 25.0 passes every
// entry and gives 7.
int NameRateIndex(double rate)
{
    for (int i = 0; i < 8; ++i)
        if (g_nameRates[i] >= rate)
            return i;
    return 7;
}

BEGIN_MESSAGE_MAP(CScenwrightApp, CWinApp)
    ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
    ON_COMMAND(ID_HELP_TOPICS, OnHelp)
    ON_COMMAND(ID_FILE_NEW, CWinApp::OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, CWinApp::OnFileOpen)
    ON_COMMAND(ID_FILE_PRINT_SETUP, CWinApp::OnFilePrintSetup)
    ON_COMMAND(ID_ZOOM_UP, OnZoomUp)
    ON_COMMAND(ID_ZOOM_DOWN, OnZoomDown)
    ON_COMMAND(ID_USER_SETTINGS, OnUserSettings)
END_MESSAGE_MAP()

CScenwrightApp::CScenwrightApp() : CWinApp("Scenwright") {}

CScenwrightApp* ScenwrightAppObject() { return static_cast<CScenwrightApp*>(AfxGetApp()); }

BOOL CScenwrightApp::InitInstance()
{
    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    return StartUp(cmdInfo);
}

// Reads through this application's profile, so SetRegistryKey must have run; the results replace
// the globals that DefaultDaimyou, DefaultShiro and DefaultBushou return by reference.
void CScenwrightApp::LoadDefaultRecords()
{
    const Scenwright::DefaultRecords r =
        Scenwright::ReadDefaultRecords([this](const char* section, const char* key, int fallback) {
            return static_cast<int>(GetProfileInt(section, key, fallback));
        });
    g_defaultDaimyou = r.daimyou;
    g_defaultShiro = r.shiro;
    g_defaultBushou = r.bushou;
}

BOOL CScenwrightApp::StartUp(CCommandLineInfo& cmdInfo)
{
    Enable3dControls();
    // Must precede every profile read, as it decides where GetProfileInt looks.
    SetRegistryKey("OstrevanSoft");
    LoadStdProfileSettings(4);

    // The folder ends with its separator, so the help file name is appended directly. Both buffers
    // are cut to their size and stay terminated.
    const std::string folder = ZoProgramFolder();
    std::snprintf(g_programFolder, sizeof g_programFolder, "%s", folder.c_str());
    std::snprintf(g_helpPath, sizeof g_helpPath, "%svlmr_pr.chm::/c01top.html", folder.c_str());

    // Settings outside the dialog's choices are taken at its nearest bound.
    int rate = static_cast<int>(GetProfileInt("Setting", "NameDispRate", 200));
    // The profile holds the rate as a percentage: 150 becomes 1.5, 5 becomes 0.1 and 3000 becomes
    // 20.0. The value need not be one of the g_nameRates entries.
    m_nameDispRate = rate < 10 ? 0.1 : rate > 2000 ? 20.0 : rate / 100.0;
    int length = static_cast<int>(GetProfileInt("Setting", "MaxLineLength", 300));
    m_maxLineLength = length < 0 ? 0 : length > 1000000 ? 1000000 : length;
    m_osCheck = CheckOS();
    LoadDefaultRecords();
    // Registered before the command line is processed, since creating or opening a document there
    // can already show messages through the prompts.
    SetScenwrightApp(this);
    SetScenwrightPrompts(this);

    // A template that already exists is kept, so it is not added twice. AddDocTemplate hands its
    // ownership to the framework.
    if (m_pDocTemplate == nullptr) {
        m_pDocTemplate = new CScenwrightDocTemplate(IDR_SCENWRTYPE, RUNTIME_CLASS(CScenwrightDoc),
                                                    RUNTIME_CLASS(CChildFrame), RUNTIME_CLASS(CDispListView));
        AddDocTemplate(m_pDocTemplate);
    }
    CMainFrame* main = new CMainFrame;
    if (!main->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE))
        return FALSE;
    m_pMainWnd = main;
    main->DragAcceptFiles();
    EnableShellOpen();
    // Registration walks the document templates, so it has to follow AddDocTemplate.
    RegisterShellFileTypes(TRUE);
    if (!ProcessShellCommand(cmdInfo))
        return FALSE;
    main->ShowWindow(m_nCmdShow);
    main->UpdateWindow();
    m_hCursorSizeAll = LoadStandardCursor(IDC_SIZEALL);
    m_hCursorArrow = LoadStandardCursor(IDC_ARROW);
    m_clipboardFormat = ::RegisterClipboardFormatA("SCENWRIGHT");
    return TRUE;
}

// The documents stay owned by the template; the list is a snapshot and is empty before start-up
// has made the template.
std::vector<CScenwrightDoc*> CScenwrightApp::Docs()
{
    std::vector<CScenwrightDoc*> docs;
    if (m_pDocTemplate)
        for (POSITION pos = m_pDocTemplate->GetFirstDocPosition(); pos != nullptr;)
            docs.push_back(static_cast<CScenwrightDoc*>(m_pDocTemplate->GetNextDoc(pos)));
    return docs;
}

void CScenwrightApp::MessageOk(const char* text) { AfxMessageBox(text, MB_OK); }

bool CScenwrightApp::AskOkCancel(const char* text, bool questionIcon)
{
    return AfxMessageBox(text, MB_OKCANCEL | (questionIcon ? MB_ICONQUESTION : 0)) == IDOK;
}

bool CScenwrightApp::AskYesNo(const char* text) { return AfxMessageBox(text, MB_YESNO | MB_ICONQUESTION) == IDYES; }

bool CScenwrightApp::SelectDaimyou(CScenwrightDoc& doc, int& value) { return RunDaimyouSelectDlg(doc, value); }

bool CScenwrightApp::SelectBushou(CScenwrightDoc& doc, int shiro, int kuni, int& value)
{
    return RunBushouSelectDlg(doc, shiro, kuni, value);
}

void CScenwrightApp::ShowResourceUsage(CScenwrightDoc& doc) { RunResourceUsageDlg(doc); }

// Works with table indices instead of rates, and leaves the profile and the views alone unless the
// user confirmed a change.
void CScenwrightApp::OnUserSettings()
{
    CUserSettingsDlg dlg;
    dlg.m_rateIndex = NameRateIndex(m_nameDispRate);
    dlg.m_lineLength = m_maxLineLength;
    // Compared after the dialog to detect a change. A rate of 3.0 is shown as index 5 (5.0), and
    // OK without a change keeps 3.0.
    const int index = dlg.m_rateIndex, length = dlg.m_lineLength;
    if (dlg.DoModal() != IDOK || (dlg.m_rateIndex == index && dlg.m_lineLength == length))
        return;
    // An index outside the table, such as -1 for no selection, leaves the rate as it was.
    if (dlg.m_rateIndex >= 0 && dlg.m_rateIndex < 8)
        m_nameDispRate = g_nameRates[dlg.m_rateIndex];
    m_maxLineLength = dlg.m_lineLength;
    // Stored as a percentage, the form StartUp divides by 100: 0.5 is written as 50.
    WriteProfileInt("Setting", "NameDispRate", static_cast<int>(m_nameDispRate * 100));
    WriteProfileInt("Setting", "MaxLineLength", m_maxLineLength);
    for (CScenwrightDoc* doc : Docs())
        doc->RedrawMapView();
}

// Does nothing without a main window, an active child or a document. Only the sign of direction
// counts, so each call changes the zoom by one step.
void CScenwrightApp::OnZoom(int direction)
{
    CMDIFrameWnd* main = static_cast<CMDIFrameWnd*>(m_pMainWnd);
    CMDIChildWnd* child = main ? main->MDIGetActive() : nullptr;
    if (!child)
        return;
    CDocument* doc = child->GetActiveDocument();
    if (!doc)
        return;
    for (POSITION pos = doc->GetFirstViewPosition(); pos != nullptr;) {
        CView* view = doc->GetNextView(pos);
        // A document can have table and map views in several child windows. The class name makes
        // the cast below valid, and the parent test picks the map view in the active window.
        if (std::strcmp(view->GetRuntimeClass()->m_lpszClassName, "CScenwrightView") == 0 &&
            view->GetParentFrame() == child) {
            static_cast<CScenwrightView*>(view)->ChangeZoom(direction > 0 ? 1 : -1);
            return;
        }
    }
}

void CScenwrightApp::OnAppAbout()
{
    CDialog about(IDD_ABOUTBOX);
    about.DoModal();
}

void CScenwrightApp::OnHelp() { AfxHtmlHelp(nullptr, g_helpPath, HH_DISPLAY_TOPIC, 0); }
