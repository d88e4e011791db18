#include "ScenwrightApp.h"

#include "ChildFrm.h"
#include "DispListView.h"
#include "HtmlHelp.h"
#include "MainFrm.h"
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

void CScenwrightApp::LoadDefaultRecords()
{
    using namespace Scenwright;
    g_defaultDaimyou = DAIMYOU_DATA{};
    g_defaultShiro = SHIRO_DATA{};
    g_defaultBushou = BUSHOU_DATA{};
    auto get = [this](const char* section, const char* key, int fallback) {
        return static_cast<int>(GetProfileInt(section, key, fallback));
    };
    const char* d = "DaimyouDefaultParameter";
    g_defaultDaimyou.kind = static_cast<signed char>(get(d, "Kind", 0));
    g_defaultDaimyou.funds = get(d, "Kane", -1);
    g_defaultDaimyou.navigation = static_cast<short>(get(d, "KoukaiGijutsu", 0));
    g_defaultDaimyou.mining = static_cast<short>(get(d, "KouzanGijutsu", 0));
    g_defaultDaimyou.gunCollection = static_cast<signed char>(get(d, "TeppouShuushuu", 10));
    g_defaultDaimyou.shipBuilding = static_cast<signed char>(get(d, "GunsenKenzou", 3));
    g_defaultDaimyou.notPlayable = static_cast<signed char>(get(d, "NotPlayable", 0));
    g_defaultDaimyou.behaviour = static_cast<signed char>(get(d, "ShingunType", 0));
    const char* s = "ShiroDefaultParameter";
    g_defaultShiro.maxLevel = static_cast<signed char>(get(s, "LevelMax", 5));
    g_defaultShiro.level = static_cast<signed char>(get(s, "Level", 3));
    g_defaultShiro.maxKokudaka = get(s, "KokudakaMax", 10000);
    g_defaultShiro.kokudaka = get(s, "Kokudaka", 5000);
    g_defaultShiro.maxKeizai = static_cast<short>(get(s, "KeizaiMax", 1000));
    g_defaultShiro.keizai = static_cast<short>(get(s, "Keizai", 500));
    g_defaultShiro.maxKouzan = static_cast<short>(get(s, "KouzanMax", 0));
    g_defaultShiro.kouzan = static_cast<short>(get(s, "Kouzan", 0));
    g_defaultShiro.port = static_cast<signed char>(get(s, "Minato", 0));
    g_defaultShiro.kouekisen = static_cast<signed char>(get(s, "KouekiSen", 0));
    g_defaultShiro.gunsen = static_cast<short>(get(s, "GunSen", 0));
    g_defaultShiro.minshuu = static_cast<short>(get(s, "MinshuuShiji", 50));
    g_defaultShiro.shiroType = static_cast<short>(get(s, "ShiroType", 0));
    const char* b = "BushouDefaultParameter";
    g_defaultBushou.buyuu = static_cast<signed char>(get(b, "Buyuu", 3));
    g_defaultBushou.seiji = static_cast<signed char>(get(b, "Naisei", 3));
    g_defaultBushou.chibou = static_cast<signed char>(get(b, "Chibou", 3));
    g_defaultBushou.yasenTousotsu = static_cast<signed char>(get(b, "Tousotsu", 3));
    g_defaultBushou.suigunTousotsu = static_cast<signed char>(get(b, "Suigun", 3));
    g_defaultBushou.yashin = static_cast<signed char>(get(b, "Yashin", 3));
    g_defaultBushou.chuusei = static_cast<signed char>(get(b, "Chuusei", 3));
    g_defaultBushou.kibahei = static_cast<short>(get(b, "Kihei", 0));
    g_defaultBushou.ashigaruhei = static_cast<short>(get(b, "Hohei", 0));
    g_defaultBushou.teppou = static_cast<short>(get(b, "Teppou", 0));
    g_defaultBushou.birthYear = static_cast<short>(get(b, "Birth", 0));
    g_defaultBushou.deathYear = static_cast<short>(get(b, "Dead", 0));
    g_defaultBushou.appearYear = static_cast<short>(get(b, "Toujou", 0));
    g_defaultBushou.keishou = static_cast<signed char>(get(b, "Keishou", -1));
    g_defaultBushou.birthKind = static_cast<signed char>(get(b, "BirthType", 0));
    g_defaultBushou.deathKind = static_cast<signed char>(get(b, "DeadType", 3));
    g_defaultBushou.freeOnFall = static_cast<signed char>(get(b, "SemiFree", 0));
    g_defaultBushou.daimyou = 0;
    g_defaultBushou.place = 0;
}

BOOL CScenwrightApp::StartUp(CCommandLineInfo& cmdInfo)
{
    Enable3dControls();
    SetRegistryKey("OstrevanSoft");
    LoadStdProfileSettings(4);

    const std::string folder = ZoProgramFolder();
    std::snprintf(g_programFolder, sizeof g_programFolder, "%s", folder.c_str());
    std::snprintf(g_helpPath, sizeof g_helpPath, "%svlmr_pr.chm::/c01top.html", folder.c_str());

    // Settings outside the dialog's choices are taken at its nearest bound.
    int rate = static_cast<int>(GetProfileInt("Setting", "NameDispRate", 200));
    m_nameDispRate = rate < 10 ? 0.1 : rate > 2000 ? 20.0 : rate / 100.0;
    int length = static_cast<int>(GetProfileInt("Setting", "MaxLineLength", 300));
    m_maxLineLength = length < 0 ? 0 : length > 1000000 ? 1000000 : length;
    m_osCheck = CheckOS();
    LoadDefaultRecords();
    SetScenwrightApp(this);
    SetScenwrightPrompts(this);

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

void CScenwrightApp::OnUserSettings()
{
    CUserSettingsDlg dlg;
    dlg.m_rateIndex = NameRateIndex(m_nameDispRate);
    dlg.m_lineLength = m_maxLineLength;
    const int index = dlg.m_rateIndex, length = dlg.m_lineLength;
    if (dlg.DoModal() != IDOK || (dlg.m_rateIndex == index && dlg.m_lineLength == length))
        return;
    if (dlg.m_rateIndex >= 0 && dlg.m_rateIndex < 8)
        m_nameDispRate = g_nameRates[dlg.m_rateIndex];
    m_maxLineLength = dlg.m_lineLength;
    WriteProfileInt("Setting", "NameDispRate", static_cast<int>(m_nameDispRate * 100));
    WriteProfileInt("Setting", "MaxLineLength", m_maxLineLength);
    for (CScenwrightDoc* doc : Docs())
        doc->RedrawMapView();
}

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
