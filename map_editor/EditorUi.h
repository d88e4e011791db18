// What the province-map document asks of the editor's windows: the attribute
// dialogs, the current tool and its prompt, the focus, the Shift key and the
// label text. The Windows program answers with its dialogs and GDI; tests
// and headless runs install a scripted implementation that records what was
// asked and answers as told. Messages go through AfxMessageBox.
#pragma once

#include "Afx.h"

class CMapwrightDoc;

// The values the segment-attribute dialog exchanges with its opener.
struct SegmentAttrValues {
    int kind = 0;           // 0 black, 1 white, 2 invisible, 3 custom colour
    int paletteIndex = 0;   // custom colour
    bool thick = false;     // thick line when enlarged
};

// The values the polygon-attribute dialog exchanges with its opener.
struct PolygonAttrValues {
    BYTE kind = 0x40;
    BYTE sub = 0;
    int kuniCombo = 0;      // 0 undefined, k province k - 1
};

// The values the label dialog exchanges with its opener.
struct LabelValues {
    CString text;
    int font = 0;           // 0 standard, 1 italic, 2 small
    int colour = 0;         // 0 white, 1 custom colour
    int paletteIndex = 0;
    int form = 0;           // display form 0, 1, 2
};

// Tools of the palette (CMapwrightApp::m_tool).
enum {
    TOOL_SELECT = 0,
    TOOL_MOVE = 1,
    TOOL_ENDPOINT = 2,
    TOOL_SEGMENT = 3,
    TOOL_POLYGON = 4,
    TOOL_LABEL = 5,
    TOOL_SEGMENT_ATTR = 6,
    TOOL_POLYGON_ATTR = 7,
    TOOL_ADD_VIA = 8,
    TOOL_SPLIT = 9,
    TOOL_JOIN = 10,
};

class IMapEditorUi {
public:
    virtual ~IMapEditorUi() = default;
    // Segment-attribute dialog; with offerDelete its delete button is shown.
    // IDOK with the values, or IDCANCEL: the user asked to delete the segment.
    virtual int SegmentAttrDialog(CMapwrightDoc* doc, bool offerDelete, SegmentAttrValues& v) = 0;
    // Polygon-attribute dialog: only OK closes it.
    virtual void PolygonAttrDialog(CMapwrightDoc* doc, PolygonAttrValues& v) = 0;
    // Label dialog: true for OK.
    virtual bool LabelDialog(CMapwrightDoc* doc, LabelValues& v) = 0;
    // The palette's current tool.
    virtual int CurrentTool() = 0;
    // The current tool becomes the select tool; palette and prompt follow.
    virtual void SwitchToSelectTool() = 0;
    // The prompt of the current tool (its second prompt while a segment is staged).
    virtual void ShowToolPrompt() = 0;
    virtual void FocusActiveView() = 0;
    // Whether Shift is held now.
    virtual bool IsShiftDown() = 0;
    // The region and province list dialogs (they write into the document).
    virtual void RegionListDialog(CMapwrightDoc* doc) = 0;
    virtual void ProvinceListDialog(CMapwrightDoc* doc) = 0;
    // The display settings: true for OK with the new values.
    virtual bool DisplaySettingsDialog(CMapwrightDoc* doc, BOOL& show, HBITMAP& bitmap, CString& path) = 0;
    virtual void ResourceUsageDialog(CMapwrightDoc* doc) = 0;
    // The palette dialog (it writes into the document on OK).
    virtual void PaletteDialog(CMapwrightDoc* doc) = 0;
    // The extended-image dialog (it writes into the document).
    virtual void ExtImageDialog(CMapwrightDoc* doc) = 0;
    // The terrain-data dialog (relief file and texture sets).
    virtual void TerrainDataDialog(CMapwrightDoc* doc) = 0;
    // Width and height of a label's text in its font (0 standard, 1 italic,
    // 2 small) at the font's fixed size.
    virtual CSize MeasureLabel(const CString& text, int font) = 0;
};

// The editor's UI: installed by the program (or a test). Never null: without
// one, a default that answers every dialog with its starting values, the
// select tool and the fonts' cell sizes.
IMapEditorUi* GetEditorUi();
// Installs ui (null: the default) and returns the previous one.
IMapEditorUi* SetEditorUi(IMapEditorUi* ui);

// Draws label texts and endpoint circles into the render bitmap: GDI on
// Windows, a recorder in tests.
class IMapPainter {
public:
    virtual ~IMapPainter() = default;
    // Text centred horizontally and vertically in box, transparent background.
    virtual void Text(const RECT& box, const CString& text, int font, COLORREF colour) = 0;
    // Circle of the given radius in a one-pixel solid pen: endpoint (white)
    // or selected endpoint (red).
    virtual void Circle(POINT centre, int radius, bool selected) = 0;
};
