// The editor's tools without a window: the palette's tool table with its
// prompts, and the document side of choosing a tool. The application holds
// the current tool and shows the prompt; the palette's buttons send the
// commands of the table.
#pragma once

#include "Afx.h"

#include <vector>

class CMapwrightDoc;

struct MapTool {
    int tool;           // CMapwrightApp::m_tool
    UINT command;       // palette button
    const char* caption;
    const char* prompt;
};

// The tool table in palette order (tool 5, the label button, is never chosen).
const std::vector<MapTool>& MapTools();
// The tool of a palette command, or -1.
int ToolForCommand(UINT command);
// The status-bar prompt of a tool; for the segment tool it depends on whether
// the active document has a segment under construction. "" for other numbers.
const char* ToolPrompt(int tool, const CMapwrightDoc* activeDoc);

// The palette's label button: its only message.
extern const char kLabelToolMessage[];

// What choosing tool n does to the open documents, before the palette and the
// prompt follow: the segment tool drops every staged segment, the polygon tool
// every staged polygon, and every tool but the select tool clears every
// selection.
void ApplyToolChange(int tool, const std::vector<CMapwrightDoc*>& docs);

// The warning of the endpoint, segment and polygon tools without a document
// or without relief data, or null.
const char* TerrainWarning(const CMapwrightDoc* activeDoc);
