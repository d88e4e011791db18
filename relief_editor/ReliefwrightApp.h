// CReliefwrightApp: the relief-map editor's application: start-up, profile,
// the clipboard format, help, the tool state the palette holds, and the
// commands that need no document.
#pragma once

#include "AfxWin.h"
#include "ReliefShellRules.h"

class CMainFrame;

class CReliefwrightApp : public CWinApp {
public:
    CReliefwrightApp();

    // --- Members. ---
    UINT m_nClipFormat = 0;           // "3D MAP"
    HCURSOR m_hMoveCursor = nullptr;
    HCURSOR m_hArrowCursor = nullptr;
    int m_nTool = 0;                  // 0 area, 1 pen, 2 polygon
    CString m_strHelpPath;            // the program's folder + the help file and topic

    BOOL InitInstance() override;

    // The pen settings as the palette shows them now.
    ReliefShell::PenSettings GetPenSettings() const;
    // A new untitled document with the given grid (the samples are copied).
    void OpenImportedGrid(int width, int height, short* samples);
    // Ends every view's area drag and empties its selection.
    void ClearAllSelections();
    // The palette's controls for the current tool and content.
    void UpdatePalette();
    // Selects id among the radios of group (the others cleared).
    void CheckPaletteRadio(const UINT* group, int count, UINT id);

    // Commands.
    void OnToolArea();
    void OnToolPen();
    void OnToolPolygon();
    void OnPenContent();
    void OnImportGtopo30();
    void OnImportSrtm();
    void OnHelpTopics();
    void OnAppAbout();

    DECLARE_MESSAGE_MAP()

private:
    CWnd* Palette() const;
    void SelectTool(int tool);
    void FocusActiveView();
};

inline CReliefwrightApp* ReliefApp()
{
    return static_cast<CReliefwrightApp*>(AfxGetApp());
}
