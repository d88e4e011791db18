/*
 * Starts the map editor, holds the current tool and carries out the user-interface requests of the
 * documents. A tool command is translated to a tool number and goes to SelectTool, which updates
 * the palette, prompt, selections and views together. The dialog methods share one pattern: the
 * caller's values are copied into a dialog, run modally, and copied back after OK. Active-document
 * lookups go through the main frame, its active child frame and that frame's view.
 */
#include "MapwrightApp.h"

#include "ChildFrm.h"
#include "GdiMapPainter.h"
#include "HtmlHelp.h"
#include "MainFrm.h"
#include "ExtImageDlg.h"
#include "MapDisplayDlg.h"
#include "MapPaletteDlg.h"
#include "MapResourceUsageDlg.h"
#include "MapwrightDoc.h"
#include "MapwrightTools.h"
#include "MapwrightView.h"
#include "MultiDocTemplate2.h"
#include "PlaceLabelDlg.h"
#include "PolygonAttrDlg.h"
#include "RegionListDlg.h"
#include "TerrainDataDlg.h"
#include "SegmentAttrDlg.h"
#include "resource.h"

#include <cstdio>
#include <cstring>

char g_helpPath[MAX_PATH + 32];

BEGIN_MESSAGE_MAP(CMapwrightApp, CWinApp)
    ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
    ON_COMMAND(ID_HELP_TOPICS, OnHelp)
    ON_COMMAND(ID_FILE_NEW, CWinApp::OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, CWinApp::OnFileOpen)
    ON_COMMAND(ID_FILE_PRINT_SETUP, CWinApp::OnFilePrintSetup)
    ON_COMMAND_RANGE(IDC_TOOL_SELECT, IDC_TOOL_POLYGON, OnToolCommand)
    ON_COMMAND_RANGE(IDC_TOOL_SEGMENT_ATTR, IDC_TOOL_JOIN, OnToolCommand)
    ON_COMMAND(IDC_TOOL_LABEL, OnLabelTool)
END_MESSAGE_MAP()

CMapwrightApp::CMapwrightApp() : CWinApp(nullptr) {}

// The cast relies on the program's one application object being a CMapwrightApp.
CMapwrightApp* MapwrightApp() { return static_cast<CMapwrightApp*>(AfxGetApp()); }

BOOL CMapwrightApp::InitInstance()
{
    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    return StartUp(cmdInfo);
}

BOOL CMapwrightApp::StartUp(CCommandLineInfo& cmdInfo)
{
    Enable3dControls();
    SetDefaultNames();
    // Must come before LoadStdProfileSettings, which then reads the settings from the registry
    // instead of an INI file; the 4 is the length of the recent-file list.
    SetRegistryKey("OstrevanSoft");
    LoadStdProfileSettings(4);

    // The help file beside the program.
    std::snprintf(g_helpPath, sizeof g_helpPath, "%svlmr_pr.chm::/b01top.html", ZoProgramFolder().c_str());

    // The template is created once and belongs to the framework after AddDocTemplate. Docs walks
    // it to find the open documents.
    if (m_pDocTemplate == nullptr) {
        m_pDocTemplate = new CMultiDocTemplate2(IDR_MAPTYPE, RUNTIME_CLASS(CMapwrightDoc),
                                                RUNTIME_CLASS(CChildFrame), RUNTIME_CLASS(CMapwrightView));
        AddDocTemplate(m_pDocTemplate);
    }
    CMainFrame* main = new CMainFrame;
    if (!main->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE))
        return FALSE;
    m_pMainWnd = main;
    // Registered before ProcessShellCommand, which may create or open a document, since documents
    // reach the interface through GetEditorUi.
    SetEditorUi(this);
    main->DragAcceptFiles();
    EnableShellOpen();
    RegisterShellFileTypes(TRUE);
    if (!ProcessShellCommand(cmdInfo))
        return FALSE;
    main->ShowWindow(m_nCmdShow);
    main->UpdateWindow();
    UpdateToolPalette();
    m_hCursorSizeAll = LoadStandardCursor(IDC_SIZEALL);
    m_hCursorArrow = LoadStandardCursor(IDC_ARROW);
    m_hCursorGrab = LoadCursor(IDC_GRAB);
    return TRUE;
}

std::vector<CMapwrightDoc*> CMapwrightApp::Docs()
{
    // The result is a snapshot, so callers can loop over it without holding a template position.
    std::vector<CMapwrightDoc*> docs;
    if (m_pDocTemplate)
        for (POSITION pos = m_pDocTemplate->GetFirstDocPosition(); pos != nullptr;)
            docs.push_back(static_cast<CMapwrightDoc*>(m_pDocTemplate->GetNextDoc(pos)));
    return docs;
}

CMapwrightDoc* CMapwrightApp::GetActiveDoc()
{
    CFrameWnd* main = static_cast<CFrameWnd*>(m_pMainWnd);
    // Any link of this chain can be absent, for instance when no map window is open; the result is
    // then null, and callers must allow for that.
    CFrameWnd* frame = main ? main->GetActiveFrame() : nullptr;
    CView* view = frame ? frame->GetActiveView() : nullptr;
    return view ? static_cast<CMapwrightDoc*>(view->GetDocument()) : nullptr;
}

void CMapwrightApp::FocusActiveView()
{
    CFrameWnd* main = static_cast<CFrameWnd*>(m_pMainWnd);
    CFrameWnd* frame = main ? main->GetActiveFrame() : nullptr;
    CView* view = frame ? frame->GetActiveView() : nullptr;
    if (view)
        view->SetFocus();
}

void CMapwrightApp::ShowToolPrompt()
{
    CFrameWnd* main = static_cast<CFrameWnd*>(m_pMainWnd);
    // The document is looked up only for the segment tool; for other tools the prompt is asked for
    // with null.
    if (main)
        main->SetMessageText(ToolPrompt(m_tool, m_tool == TOOL_SEGMENT ? GetActiveDoc() : nullptr));
}

void CMapwrightApp::UpdateToolPalette()
{
    CMainFrame* main = static_cast<CMainFrame*>(m_pMainWnd);
    if (!main || !main->m_toolPalette.m_hWnd)
        return;
    const UINT buttons[] = {IDC_TOOL_SELECT, IDC_TOOL_MOVE, IDC_TOOL_ENDPOINT, IDC_TOOL_SEGMENT,
                            IDC_TOOL_POLYGON, IDC_TOOL_LABEL, IDC_TOOL_SEGMENT_ATTR, IDC_TOOL_POLYGON_ATTR,
                            IDC_TOOL_ADD_VIA, IDC_TOOL_SPLIT, IDC_TOOL_JOIN};
    for (UINT id : buttons) {
        // The label command is mapped here by hand, as it also has its own handler in the message
        // map.
        const int tool = id == IDC_TOOL_LABEL ? TOOL_LABEL : ToolForCommand(id);
        CWnd* button = main->m_toolPalette.GetDlgItem(id);
        // BM_SETSTATE changes just the pushed look and sends no click, so this does not lead back
        // into SelectTool.
        if (button)
            button->SendMessage(BM_SETSTATE, tool == m_tool ? TRUE : FALSE, 0);
    }
}

void CMapwrightApp::ClearSelectionAll()
{
    for (CMapwrightDoc* d : Docs())
        d->m_selKind = SEL_NONE;
}

void CMapwrightApp::RedrawAllDocs()
{
    for (CMapwrightDoc* d : Docs())
        d->RedrawAll();
}

void CMapwrightApp::CheckTerrainLoaded()
{
    // A null warning means there is nothing to report. The message does not stop the tool from
    // being selected.
    if (const char* warning = TerrainWarning(GetActiveDoc()))
        AfxMessageBox(warning, MB_OK);
}

// The order matters: m_tool is set before the palette and prompt, which read it, and selections
// are cleared before the redraw so that the views draw without them. Focus goes back to the map
// last.
void CMapwrightApp::SelectTool(int tool)
{
    std::vector<CMapwrightDoc*> docs = Docs();
    if (tool == TOOL_SEGMENT || tool == TOOL_POLYGON)
        ApplyToolChange(tool, docs);   // the staged construction is dropped
    m_tool = tool;
    if (tool == TOOL_ENDPOINT || tool == TOOL_SEGMENT || tool == TOOL_POLYGON)
        CheckTerrainLoaded();
    UpdateToolPalette();
    ShowToolPrompt();
    if (tool != TOOL_SELECT)
        ClearSelectionAll();
    RedrawAllDocs();
    FocusActiveView();
}

// Unlike SelectTool, this neither drops a staged construction, clears selections, redraws nor
// moves the focus.
void CMapwrightApp::SwitchToSelectTool()
{
    m_tool = TOOL_SELECT;
    UpdateToolPalette();
    ShowToolPrompt();
}

void CMapwrightApp::OnToolCommand(UINT id)
{
    const int tool = ToolForCommand(id);
    // A negative number marks an id inside the command ranges that stands for no tool.
    if (tool >= 0)
        SelectTool(tool);
}

void CMapwrightApp::OnLabelTool() { AfxMessageBox(kLabelToolMessage, MB_OK); }

void CMapwrightApp::OnAppAbout()
{
    CDialog about(IDD_ABOUTBOX);
    about.DoModal();
}

void CMapwrightApp::OnHelp() { AfxHtmlHelp(nullptr, g_helpPath, HH_DISPLAY_TOPIC, 0); }

int CMapwrightApp::SegmentAttrDialog(CMapwrightDoc* doc, bool offerDelete, SegmentAttrValues& v)
{
    CSegmentAttrDlg dlg(doc, offerDelete);
    dlg.m_values = v;
    const INT_PTR result = dlg.DoModal();
    // v changes only on IDOK. Another result that is not IDCANCEL is reported to the caller as
    // IDOK with v as it was passed in.
    if (result == IDOK)
        v = dlg.m_values;
    return result == IDCANCEL ? IDCANCEL : IDOK;
}

void CMapwrightApp::PolygonAttrDialog(CMapwrightDoc* doc, PolygonAttrValues& v)
{
    CPolygonAttrDlg dlg(doc);
    dlg.m_values = v;
    if (dlg.DoModal() == IDOK)
        v = dlg.m_values;
}

bool CMapwrightApp::LabelDialog(CMapwrightDoc* doc, LabelValues& v)
{
    CPlaceLabelDlg dlg(doc);
    dlg.m_values = v;
    if (dlg.DoModal() != IDOK)
        return false;
    v = dlg.m_values;
    return true;
}

void CMapwrightApp::RegionListDialog(CMapwrightDoc* doc)
{
    CRegionListDlg dlg(doc);
    dlg.DoModal();
}

void CMapwrightApp::ProvinceListDialog(CMapwrightDoc* doc)
{
    CProvinceListDlg dlg(doc);
    dlg.DoModal();
}

void CMapwrightApp::TerrainDataDialog(CMapwrightDoc* doc)
{
    CTerrainDataDlg dlg(doc);
    dlg.DoModal();
}

bool CMapwrightApp::DisplaySettingsDialog(CMapwrightDoc*, BOOL& show, HBITMAP& bitmap, CString& path)
{
    CMapDisplayDlg dlg;
    dlg.m_bShow = show;
    dlg.m_hBitmap = bitmap;
    dlg.m_path = path;
    // After a cancel the caller's bitmap is still valid, as the dialog deletes only what it
    // loaded. After OK the old handle may have been deleted, so the new one must replace it.
    if (dlg.DoModal() != IDOK)
        return false;
    show = dlg.m_bShow;
    bitmap = dlg.m_hBitmap;
    path = dlg.m_path;
    return true;
}

void CMapwrightApp::ResourceUsageDialog(CMapwrightDoc* doc)
{
    CMapResourceUsageDlg dlg;
    dlg.m_pDoc = doc;
    dlg.DoModal();
}

void CMapwrightApp::PaletteDialog(CMapwrightDoc* doc)
{
    CMapPaletteDlg dlg(doc);
    dlg.DoModal();
}

void CMapwrightApp::ExtImageDialog(CMapwrightDoc* doc)
{
    CExtImageDlg dlg(doc);
    dlg.DoModal();
}

// The high bit of GetKeyState means the key was down as of the message being handled.
bool CMapwrightApp::IsShiftDown() { return (::GetKeyState(VK_SHIFT) & 0x8000) != 0; }

CSize CMapwrightApp::MeasureLabel(const CString& text, int font) { return CGdiMapPainter::Measure(text, font); }
