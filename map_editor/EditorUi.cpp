/*
 * Holds the single process-wide UI pointer and a fallback that shows nothing, so a caller can ask
 * for a dialog, the tool or a text size without a null test. Calls go through GetEditorUi, which
 * picks the fallback whenever SetEditorUi has stored null.
 */
#include "EditorUi.h"

namespace {

// Answers every dialog with its starting values; the select tool; the
// label fonts' cell sizes (8 x 16, small 7 x 14).
class DefaultEditorUi : public IMapEditorUi {
public:
    // IDOK with the values untouched: the caller carries on with what it passed in, whereas
    // IDCANCEL would mean deleting the segment.
    int SegmentAttrDialog(CMapwrightDoc*, bool, SegmentAttrValues&) override { return IDOK; }
    void PolygonAttrDialog(CMapwrightDoc*, PolygonAttrValues&) override {}
    bool LabelDialog(CMapwrightDoc*, LabelValues&) override { return false; }
    int CurrentTool() override { return TOOL_SELECT; }
    void SwitchToSelectTool() override {}
    void ShowToolPrompt() override {}
    void FocusActiveView() override {}
    bool IsShiftDown() override { return false; }
    void RegionListDialog(CMapwrightDoc*) override {}
    void ProvinceListDialog(CMapwrightDoc*) override {}
    void TerrainDataDialog(CMapwrightDoc*) override {}
    bool DisplaySettingsDialog(CMapwrightDoc*, BOOL&, HBITMAP&, CString&) override { return false; }
    void ResourceUsageDialog(CMapwrightDoc*) override {}
    void PaletteDialog(CMapwrightDoc*) override {}
    void ExtImageDialog(CMapwrightDoc*) override {}
    CSize MeasureLabel(const CString& text, int font) override
    {
        // "abc" measures 24 x 16 in fonts 0 and 1, and 21 x 14 in font 2.
        return font >= 2 ? CSize(7 * text.GetLength(), 14) : CSize(8 * text.GetLength(), 16);
    }
};

DefaultEditorUi g_defaultUi;
IMapEditorUi* g_ui = nullptr;

}  // namespace

IMapEditorUi* GetEditorUi() { return g_ui ? g_ui : &g_defaultUi; }

// Returns the raw pointer, null if the default was in use, so passing the result back later
// restores the earlier state. Nothing is deleted here; ui must outlive its installation.
IMapEditorUi* SetEditorUi(IMapEditorUi* ui)
{
    IMapEditorUi* previous = g_ui;
    g_ui = ui;
    return previous;
}
