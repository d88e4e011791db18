/*
 * Answers a control panel's questions from its arguments and the world tables: where a key moves
 * the focus, what a province's board says, which clans are listed, and where a list ends. The
 * functions do not call each other.
 */
#include "PanelRules.h"

#include "ClanRanking.h"
#include "CtrlDulMap.h"
#include "ScenarioTables.h"
#include "ShiroInit.h"
#include "WordAssign.h"
#include "World.h"

// Indexed by row, then column, within the bounds PanelFocusTarget checks. Rows 0 and 8 hold one
// number in both columns.
const int g_panelFocusGrid[9][2] = {
    {1008, 1008}, {1175, 1060}, {1064, 1061}, {1176, 1062}, {1177, 1063},
    {1178, 1179}, {1013, 1011}, {1012, 1010}, {1014, 1014},
};

// Only the first g_colorCodedDaimyouCount entries count; later ones may be left over from a longer
// list.
int g_colorCodedDaimyou[10] = {};
int g_colorCodedDaimyouCount = 0;

// Up and down skip disabled cells in the same column and do not wrap. On false the outputs are
// left untouched.
bool PanelFocusTarget(PanelKey key, int column, int row, const std::function<bool(int, int)>& enabled,
                      int* toColumn, int* toRow)
{
    if (column < 0 || column > 1 || row < 0 || row > 8)
        return false;
    int c = column;
    int r = row;
    switch (key) {
    case PANEL_KEY_UP:
        for (r = row - 1; r >= 0 && !enabled(c, r); --r) {
        }
        if (r < 0)
            return false;
        break;
    case PANEL_KEY_DOWN:
        for (r = row + 1; r <= 8 && !enabled(c, r); ++r) {
        }
        if (r > 8)
            return false;
        break;
    case PANEL_KEY_LEFT:
    case PANEL_KEY_RIGHT:
        // Left pressed in column 0 stays there and still returns true if that cell is enabled.
        c = key == PANEL_KEY_LEFT ? 0 : 1;
        if (!enabled(c, r))
            return false;
        break;
    }
    *toColumn = c;
    *toRow = r;
    return true;
}

// Returns six lines in a fixed order, at y = 5, 20 and so on to 80; a negative kuni gives the
// labels without values.
std::vector<KuniBoardLine> KuniBoardLines(int kuni)
{
    const CString labels[6] = {
        "国名", ReplaceWordTeppou(ReplaceWordTeppouSeisan("鉄砲生産")), ReplaceWordKokudaka("石高"),
        ReplaceWordKeizai("経済"), ReplaceWordKouzan("鉱山"), "貿易港"};
    std::vector<KuniBoardLine> lines(6);
    for (int k = 0; k < 6; ++k) {
        lines[static_cast<size_t>(k)].label = labels[k];
        lines[static_cast<size_t>(k)].y = 5 + 15 * k;
    }
    if (kuni < 0)
        return lines;
    int koku = 0, keizai = 0, kouzan = 0, ports = 0;
    // Totals come from the castles whose initial entry names this province; bit 1 of its flags
    // counts as a port.
    for (int i = 0; i < g_shiroCount; ++i) {
        if (g_shiroInit[i].kuni != kuni)
            continue;
        koku += g_shiro[i].kokudaka;
        keizai += g_shiro[i].keizai;
        kouzan += g_shiro[i].kouzan;
        if (g_shiroInit[i].flags & 1)
            ++ports;
    }
    ZoDulMap::CCtrlDulMap& map = GetMapCtrl();
    if (kuni < map.m_KuniCount && map.m_pKuni)
        lines[0].value = map.KuniName(kuni);
    if (kuni < KUNI_MAX)
        lines[1].value = g_teppouSeisan[kuni].initial != 0.0 ? "可能" : "不可";
    lines[2].value = FormatKokudaka(koku);
    lines[3].value.Format("%d", keizai);
    lines[4].value.Format("%d", kouzan);
    lines[5].value.Format("%d", ports);
    return lines;
}

// Keeps the first ten clans and drops the rest.
void StoreListedClans(const std::vector<int>& listed)
{
    g_colorCodedDaimyouCount = 0;
    for (int d : listed) {
        if (g_colorCodedDaimyouCount >= 10)
            break;
        g_colorCodedDaimyou[g_colorCodedDaimyouCount++] = d;
    }
}

// With height 100, a top of 77 is accepted and ends at 98, while 78 is refused and leaves *bottom
// unchanged.
bool FitClanListBottom(int listTop, int height, int* bottom)
{
    if (listTop >= height - 22)
        return false;
    *bottom = height - 2;
    return true;
}
