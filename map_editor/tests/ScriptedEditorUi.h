// The editor UI of tests and headless runs: records what the document asked
// and answers from queues (or with the dialogs' starting values).
#pragma once

#include "EditorUi.h"

#include <deque>
#include <string>
#include <vector>

class ScriptedEditorUi : public IMapEditorUi {
public:
    ScriptedEditorUi();    // installs itself
    ~ScriptedEditorUi() override;   // restores the previous UI

    struct SegmentAnswer {
        int result = IDOK;
        SegmentAttrValues values;
        bool keep = true;   // answer OK with the values the dialog opened with
    };
    std::deque<SegmentAnswer> segmentAnswers;
    std::deque<PolygonAttrValues> polygonAnswers;   // empty: keep the opening values
    std::deque<LabelValues> labelAnswers;           // empty: Cancel

    // What the dialogs were opened with, in order ("segment", "polygon", "label").
    std::vector<std::string> opened;
    std::vector<bool> segmentOfferedDelete;
    std::vector<SegmentAttrValues> segmentOpenedWith;
    std::vector<PolygonAttrValues> polygonOpenedWith;
    std::vector<LabelValues> labelOpenedWith;

    int tool = TOOL_SELECT;
    bool shift = false;
    int prompts = 0;
    int focus = 0;
    int switchedToSelect = 0;

    int SegmentAttrDialog(CMapwrightDoc* doc, bool offerDelete, SegmentAttrValues& v) override;
    void PolygonAttrDialog(CMapwrightDoc* doc, PolygonAttrValues& v) override;
    bool LabelDialog(CMapwrightDoc* doc, LabelValues& v) override;
    int CurrentTool() override { return tool; }
    void SwitchToSelectTool() override
    {
        tool = TOOL_SELECT;
        ++switchedToSelect;
        ++prompts;
    }
    void ShowToolPrompt() override { ++prompts; }
    void FocusActiveView() override { ++focus; }
    bool IsShiftDown() override { return shift; }
    void RegionListDialog(CMapwrightDoc*) override { opened.push_back("regions"); }
    void ProvinceListDialog(CMapwrightDoc*) override { opened.push_back("provinces"); }
    void TerrainDataDialog(CMapwrightDoc*) override { opened.push_back("terrain"); }
    bool DisplaySettingsDialog(CMapwrightDoc*, BOOL&, HBITMAP&, CString&) override
    {
        opened.push_back("display");
        return false;
    }
    void ResourceUsageDialog(CMapwrightDoc*) override { opened.push_back("usage"); }
    void PaletteDialog(CMapwrightDoc*) override { opened.push_back("palette"); }
    void ExtImageDialog(CMapwrightDoc*) override { opened.push_back("images"); }
    CSize MeasureLabel(const CString& text, int font) override;

private:
    IMapEditorUi* m_previous;
};

// Records label texts and endpoint circles.
class RecordingPainter : public IMapPainter {
public:
    struct Item {
        bool text;
        RECT box;
        std::string label;
        int font;
        COLORREF colour;
        POINT centre;
        int radius;
        bool selected;
    };
    std::vector<Item> items;
    void Text(const RECT& box, const CString& text, int font, COLORREF colour) override;
    void Circle(POINT centre, int radius, bool selected) override;
};
