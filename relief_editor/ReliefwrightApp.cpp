/*
 * Starts the editor, keeps the tool state and connects the palette to the rest of the program.
 * InitInstance registers the document template, creates the main frame, runs the command line and
 * only then sets up the palette, which is reached through m_pMainWnd. Tool and content commands
 * both end in UpdatePalette, which reads the controls again and shows or hides them. Imported
 * grids enter through a new document, and choosing another tool than the area tool clears the
 * selections of the relief views in all documents.
 */
#include "ReliefwrightApp.h"

#include "Cp932.h"
#include "ElevationImportDlg.h"
#include "ChildFrame.h"
#include "MainFrame.h"
#include "MultiDocTemplate2.h"
#include "ReliefMessage.h"
#include "ReliefwrightDoc.h"
#include "ReliefwrightRes.h"
#include "ReliefwrightView.h"

#include <vector>

namespace {

// The relief library's messages go through the framework's box (the
// application's name as caption).
void ShowLibraryMessage(const char* text)
{
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

const UINT kContentGroup[] = {IDC_PEN_CONTENT_LABEL, IDC_PEN_FLAT, IDC_PEN_SEA, IDC_PEN_RAISE,
                              IDC_PEN_SINK, IDC_PEN_SINK_BELOW, IDC_PEN_CONVERGE, IDC_PEN_SMOOTH,
                              IDC_PEN_SHARPEN};

}  // namespace

// Writes the state of each button in the group, so exactly id ends up checked, or none if id is
// not in the group.
void CReliefwrightApp::CheckPaletteRadio(const UINT* group, int count, UINT id)
{
    CWnd* palette = Palette();
    for (int i = 0; i < count; ++i)
        palette->CheckDlgButton(group[i], group[i] == id ? BST_CHECKED : BST_UNCHECKED);
}

BEGIN_MESSAGE_MAP(CReliefwrightApp, CWinApp)
    ON_COMMAND(ID_FILE_NEW, CWinApp::OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, CWinApp::OnFileOpen)
    ON_COMMAND(ID_FILE_PRINT_SETUP, CWinApp::OnFilePrintSetup)
    ON_COMMAND(IDC_TOOL_AREA, OnToolArea)
    ON_COMMAND(IDC_TOOL_PEN, OnToolPen)
    ON_COMMAND(IDC_TOOL_POLYGON, OnToolPolygon)
    ON_COMMAND(IDC_PEN_FLAT, OnPenContent)
    ON_COMMAND(IDC_PEN_SEA, OnPenContent)
    ON_COMMAND(IDC_PEN_RAISE, OnPenContent)
    ON_COMMAND(IDC_PEN_SINK, OnPenContent)
    ON_COMMAND(IDC_PEN_SINK_BELOW, OnPenContent)
    ON_COMMAND(IDC_PEN_CONVERGE, OnPenContent)
    ON_COMMAND(IDC_PEN_SMOOTH, OnPenContent)
    ON_COMMAND(IDC_PEN_SHARPEN, OnPenContent)
    ON_COMMAND(ID_IMPORT_GTOPO30, OnImportGtopo30)
    ON_COMMAND(ID_IMPORT_SRTM, OnImportSrtm)
    ON_COMMAND(ID_HELP_TOPICS, OnHelpTopics)
    ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
END_MESSAGE_MAP()

CReliefwrightApp::CReliefwrightApp() : CWinApp("Reliefwright") {}

BOOL CReliefwrightApp::InitInstance()
{
    // 1. Profile.
    AfxEnableControlContainer();
    Enable3dControls();
    SetRegistryKey("OstrevanSoft");
    LoadStdProfileSettings(4);
    // Set before the command line is processed, since that may already open a document and make
    // the library report a problem.
    Zo3dMap::SetMessageSink(&ShowLibraryMessage);

    // 2. The help path: the program's own folder, whole.
    std::vector<wchar_t> module(32768);
    // n is the length without the terminator, so the string is built from exactly the characters
    // written. The 32768 buffer holds the longest path Windows allows.
    const DWORD n = ::GetModuleFileNameW(nullptr, module.data(), static_cast<DWORD>(module.size()));
    CString folder = WideToCp932(std::wstring(module.data(), n)).c_str();
    const int slash = folder.ReverseFind('\\');
    // Keeping the separator lets the help file name be appended directly; without one the path
    // stays relative.
    folder = slash >= 0 ? folder.Left(slash + 1) : CString();
    m_strHelpPath = folder + "vlmr_pr.chm::/a01top.html";

    // 3. The document template.
    AddDocTemplate(new CMultiDocTemplate2(129, RUNTIME_CLASS(CReliefwrightDoc),
                                          RUNTIME_CLASS(CChildFrame),
                                          RUNTIME_CLASS(CReliefwrightView)));

    // 4. The main frame.
    CMainFrame* frame = new CMainFrame;
    if (!frame->LoadFrame(128, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) {
        delete frame;
        return FALSE;
    }
    // Palette() casts this pointer, and the framework looks here for the frame that receives new
    // document windows, so it has to be set before the steps below.
    m_pMainWnd = frame;
    frame->DragAcceptFiles();
    EnableShellOpen();
    // Walks the registered document templates, so it must come after AddDocTemplate.
    RegisterShellFileTypes(TRUE);

    // 5. The command line.
    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    if (!ProcessShellCommand(cmdInfo))
        return FALSE;

    // 6. The saved placement.
    const int maximized = GetProfileInt("Window", "Maximized", 0);
    CRect placed;
    // With nothing saved all four values are -1, the width comes out as 0 and RestorePlacement
    // refuses it; the frame then keeps the position it was created with.
    if (ReliefShell::RestorePlacement(GetProfileInt("Window", "Left", -1),
                                      GetProfileInt("Window", "Top", -1),
                                      GetProfileInt("Window", "Right", -1),
                                      GetProfileInt("Window", "Bottom", -1),
                                      ::GetSystemMetrics(SM_CXSCREEN),
                                      ::GetSystemMetrics(SM_CYSCREEN), placed)) {
        WINDOWPLACEMENT wp = {};
        // SetWindowPlacement needs the structure's length filled in.
        wp.length = sizeof wp;
        wp.showCmd = maximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
        // This is the restored position, so a frame shown maximized still returns to the saved
        // rectangle.
        wp.rcNormalPosition = placed;
        frame->SetWindowPlacement(&wp);
    }

    // 7. Show.
    frame->ShowWindow(maximized ? SW_SHOWMAXIMIZED : m_nCmdShow);
    frame->UpdateWindow();

    // 8. The palette's start state.
    CWnd* palette = Palette();
    CComboBox* amount = static_cast<CComboBox*>(palette->GetDlgItem(IDC_PEN_AMOUNT));
    // ReadPenSettings maps the selected index through kAmounts, so the items must stand in that
    // table's order. Index 2, selected below, means 5 metres.
    if (amount->GetCount() == 0)
        for (const char* item : {"1m", "2m", "5m", "10m", "20m"})
            amount->AddString(item);
    amount->SetCurSel(2);
    CheckPaletteRadio(ReliefShell::kContentRadios, 8, IDC_PEN_FLAT);
    CheckPaletteRadio(ReliefShell::kSizeRadios, 4, IDC_PEN_MIDDLE);
    // The target and the radios have to be set before UpdatePalette, which reads them back to
    // decide what is visible.
    palette->SetDlgItemText(IDC_PEN_TARGET, "0");
    m_nTool = 0;
    UpdatePalette();

    // 9. Clipboard format, cursors.
    m_nClipFormat = ::RegisterClipboardFormatW(L"3D MAP");
    m_hMoveCursor = LoadStandardCursor(IDC_SIZEALL);
    m_hArrowCursor = LoadStandardCursor(IDC_ARROW);
    return TRUE;
}

CWnd* CReliefwrightApp::Palette() const
{
    return &static_cast<CMainFrame*>(m_pMainWnd)->m_wndPalette;
}

// Reads the controls on each call instead of caching, so a caller gets what the palette shows at
// that moment.
ReliefShell::PenSettings CReliefwrightApp::GetPenSettings() const
{
    CWnd* palette = Palette();
    bool content[8], size[4];
    for (int i = 0; i < 8; ++i)
        content[i] = palette->IsDlgButtonChecked(ReliefShell::kContentRadios[i]) == BST_CHECKED;
    for (int i = 0; i < 4; ++i)
        size[i] = palette->IsDlgButtonChecked(ReliefShell::kSizeRadios[i]) == BST_CHECKED;
    const int sel = static_cast<CComboBox*>(palette->GetDlgItem(IDC_PEN_AMOUNT))->GetCurSel();
    // Room for 99 characters and the terminator, matching the limit ReadPenSettings passes to
    // DecimalValue.
    char text[100] = {};
    palette->GetDlgItemText(IDC_PEN_TARGET, text, 100);
    return ReliefShell::ReadPenSettings(content, size, sel, text);
}

void CReliefwrightApp::UpdatePalette()
{
    CWnd* palette = Palette();
    const UINT tools[3] = {IDC_TOOL_AREA, IDC_TOOL_PEN, IDC_TOOL_POLYGON};
    for (int i = 0; i < 3; ++i)
        static_cast<CButton*>(palette->GetDlgItem(tools[i]))->SetState(i == m_nTool);
    const ReliefShell::PenSettings pen = GetPenSettings();
    const std::vector<UINT> shown = ReliefShell::VisiblePaletteControls(m_nTool, pen.content);
    // Goes through the full list rather than the shown one, so controls left over from the
    // previous tool or content get hidden.
    for (UINT id : ReliefShell::PaletteGroupControls()) {
        const bool show = std::find(shown.begin(), shown.end(), id) != shown.end();
        palette->GetDlgItem(id)->ShowWindow(show ? SW_SHOW : SW_HIDE);
    }
}

void CReliefwrightApp::FocusActiveView()
{
    CFrameWnd* frame = static_cast<CMainFrame*>(m_pMainWnd)->GetActiveFrame();
    // GetActiveFrame returns the main frame itself when no child window is active, and then there
    // is no view to focus.
    if (frame && frame != m_pMainWnd)
        if (CView* view = frame->GetActiveView())
            view->SetFocus();
}

void CReliefwrightApp::SelectTool(int tool)
{
    // UpdatePalette reads m_nTool, so the new tool is stored first.
    m_nTool = tool;
    UpdatePalette();
    FocusActiveView();
    // A selection belongs to the area tool, so the pen and polygon tools start without one.
    if (tool != 0)
        ClearAllSelections();
}

void CReliefwrightApp::OnToolArea() { SelectTool(0); }
void CReliefwrightApp::OnToolPen() { SelectTool(1); }
void CReliefwrightApp::OnToolPolygon() { SelectTool(2); }
void CReliefwrightApp::OnPenContent() { UpdatePalette(); }

void CReliefwrightApp::OpenImportedGrid(int width, int height, short* samples)
{
    POSITION pos = GetFirstDocTemplatePosition();
    CDocTemplate* tmpl = pos ? GetNextDocTemplate(pos) : nullptr;
    if (!tmpl)
        return;
    // A null path makes the framework create an untitled document. OnNewDocument gives it a
    // default grid first, which SetImportedGrid then replaces. The cast relies on the first
    // template being the one for relief documents.
    auto* doc = static_cast<CReliefwrightDoc*>(tmpl->OpenDocumentFile(nullptr));
    if (doc)
        doc->SetImportedGrid(width, height, samples);
}

void CReliefwrightApp::ClearAllSelections()
{
    POSITION tpos = GetFirstDocTemplatePosition();
    while (tpos) {
        CDocTemplate* tmpl = GetNextDocTemplate(tpos);
        POSITION dpos = tmpl->GetFirstDocPosition();
        // GetNextDoc and GetNextView advance the position before the item is used; a null position
        // ends the loop.
        while (dpos) {
            CDocument* doc = tmpl->GetNextDoc(dpos);
            POSITION vpos = doc->GetFirstViewPosition();
            while (vpos) {
                CView* view = doc->GetNextView(vpos);
                if (view->IsKindOf(RUNTIME_CLASS(CReliefwrightView)))
                    static_cast<CReliefwrightView*>(view)->ClearSelection();
            }
        }
    }
}

void CReliefwrightApp::OnImportGtopo30()
{
    CElevationImportDlg dlg;
    dlg.m_nDataKind = 0;
    // DoModal blocks until the dialog closes, and the application outlives the dialog, so
    // capturing this is sound.
    dlg.m_onResult = [this](int w, int h, short* samples) { OpenImportedGrid(w, h, samples); };
    dlg.DoModal();
}

void CReliefwrightApp::OnImportSrtm()
{
    AfxMessageBox("この機能は現在使用できません");
}

void CReliefwrightApp::OnHelpTopics()
{
    AfxHtmlHelp(m_pMainWnd ? m_pMainWnd->GetSafeHwnd() : nullptr, m_strHelpPath, HH_DISPLAY_TOPIC, 0);
}

void CReliefwrightApp::OnAppAbout()
{
    CDialog about(IDD_ABOUTBOX);
    about.DoModal();
}
