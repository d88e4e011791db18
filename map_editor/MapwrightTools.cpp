/*
 * Maps palette commands to tools and tools to prompts by searching one fixed table, and resets
 * document state when the tool changes. The current tool is not kept here: callers pass it in,
 * along with the documents concerned. ToolPrompt reads the pending flag that ApplyToolChange
 * clears, so the change has to be applied before the prompt is fetched.
 */
#include "MapwrightTools.h"

#include "MapwrightDoc.h"

const char kLabelToolMessage[] = "ラベル設置はシナリオエディタ(Scenwright.exe)の機能を使用してください）";

namespace {

const char kSegmentSecondPrompt[] = "通過点を順次指定し、最後に終点となる端点を指定してください";

}  // namespace

const std::vector<MapTool>& MapTools()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const std::vector<MapTool> tools = {
        {TOOL_SELECT, 1001, "アイテム選択", "アイテムを選択してください"},
        {TOOL_MOVE, 1002, "アイテム移動",
         "移動するアイテムをドラッグしてください（Shiftキーと併用すると線分ごと移動できます）"},
        {TOOL_ENDPOINT, 1003, "端点設置", "端点を設置するポイントをクリックしてください"},
        {TOOL_SEGMENT, 1004, "線分設置", "始点となる端点を指定してください"},
        {TOOL_POLYGON, 1005, "ポリゴン設置", "ポリゴンの辺となる線分を順次指定してください"},
        {TOOL_SEGMENT_ATTR, 1010, "線分属性変更", "属性変更する線分をクリックしてください"},
        {TOOL_POLYGON_ATTR, 1011, "ポリゴン属性変更", "属性変更するポリゴンをクリックしてください"},
        {TOOL_ADD_VIA, 1012, "線分上に通過点追加", "通過点を追加する線分上をクリックしてください"},
        {TOOL_SPLIT, 1013, "線分分割（端点追加）",
         "線分を分割する位置（端点を追加する位置）をクリックしてください"},
        {TOOL_JOIN, 1014, "線分結合（端点除去）",
         "線分を結合する位置（除去する端点の位置）をクリックしてください"},
    };
    return tools;
}

int ToolForCommand(UINT command)
{
    for (const MapTool& t : MapTools())
        if (t.command == command)
            return t.tool;
    return -1;
}

const char* ToolPrompt(int tool, const CMapwrightDoc* activeDoc)
{
    // Tested before the table search, which would otherwise return the prompt for the starting
    // endpoint.
    if (tool == TOOL_SEGMENT && activeDoc && activeDoc->m_bSegmentPending == 1)
        return kSegmentSecondPrompt;
    for (const MapTool& t : MapTools())
        if (t.tool == tool)
            return t.prompt;
    return "";
}

void ApplyToolChange(int tool, const std::vector<CMapwrightDoc*>& docs)
{
    for (CMapwrightDoc* d : docs) {
        if (tool == TOOL_SEGMENT)
            d->m_bSegmentPending = 0;
        if (tool == TOOL_POLYGON)
            d->m_bPolygonPending = 0;
        // Choosing TOOL_SEGMENT thus clears the pending segment and the selection but leaves a
        // pending polygon alone.
        if (tool != TOOL_SELECT)
            d->m_selKind = SEL_NONE;
    }
}

const char* TerrainWarning(const CMapwrightDoc* activeDoc)
{
    // This test must come first, as the next one dereferences the document.
    if (!activeDoc)
        return "新規ファイルを作成し、地形データファイルを読み込まなければ、アイテムを設置できません";
    if (!activeDoc->m_elvMap.m_Elevation)
        return "地形データファイルを読み込まなければ、アイテムを設置できません";
    return nullptr;
}
