// CMapwrightApp: the province-map editor's application: start-up, the current
// tool with its palette and prompt, and the editor UI the documents use
// (dialogs, prompt, focus, Shift key, label measures).
#pragma once

#include "AfxWin.h"
#include "EditorUi.h"

#include <vector>

class CMapwrightDoc;
class CMultiDocTemplate2;

class CMapwrightApp : public CWinApp, public IMapEditorUi {
public:
    CMapwrightApp();

    int m_tool = 0;
    HCURSOR m_hCursorSizeAll = nullptr;
    HCURSOR m_hCursorArrow = nullptr;
    HCURSOR m_hCursorGrab = nullptr;
    CMultiDocTemplate2* m_pDocTemplate = nullptr;

    BOOL InitInstance() override;
    // Start-up after the command line was read (InitInstance's steps 1-10).
    BOOL StartUp(CCommandLineInfo& cmdInfo);

    CMapwrightDoc* GetActiveDoc();
    void FocusActiveView();
    void ShowToolPrompt() override;
    void UpdateToolPalette();
    void ClearSelectionAll();
    void RedrawAllDocs();
    void CheckTerrainLoaded();
    void SelectTool(int tool);
    std::vector<CMapwrightDoc*> Docs();

    // The editor UI.
    int SegmentAttrDialog(CMapwrightDoc* doc, bool offerDelete, SegmentAttrValues& v) override;
    void PolygonAttrDialog(CMapwrightDoc* doc, PolygonAttrValues& v) override;
    bool LabelDialog(CMapwrightDoc* doc, LabelValues& v) override;
    int CurrentTool() override { return m_tool; }
    void SwitchToSelectTool() override;
    bool IsShiftDown() override;
    void RegionListDialog(CMapwrightDoc* doc) override;
    void ProvinceListDialog(CMapwrightDoc* doc) override;
    void TerrainDataDialog(CMapwrightDoc* doc) override;
    bool DisplaySettingsDialog(CMapwrightDoc* doc, BOOL& show, HBITMAP& bitmap, CString& path) override;
    void ResourceUsageDialog(CMapwrightDoc* doc) override;
    void PaletteDialog(CMapwrightDoc* doc) override;
    void ExtImageDialog(CMapwrightDoc* doc) override;
    CSize MeasureLabel(const CString& text, int font) override;

protected:
    void FocusActiveViewCmd() { FocusActiveView(); }
    void OnAppAbout();
    void OnHelp();
    void OnToolCommand(UINT id);
    void OnLabelTool();
    DECLARE_MESSAGE_MAP()
};

CMapwrightApp* MapwrightApp();

// The help file's path: the program's folder and "vlmr_pr.chm::/b01top.html".
extern char g_helpPath[MAX_PATH + 32];
