/*
 * Builds the strings and rows of the castle board from the global world tables. The functions keep
 * no state, so a text reflects the tables at the moment of the call and must be fetched again
 * after a change. The castle functions index g_shiro directly and need a valid castle number,
 * while the description lookups check their index first and answer with an empty string.
 */
#include "CastleBoard.h"

#include "ScenarioTables.h"
#include "TradeShipPlan.h"
#include "WordAssign.h"
#include "World.h"

#include <algorithm>

namespace {

// Splits the value at 10000, so the format must take two ints and then a string. With "%d万%04d%s",
// 120005 becomes 12万0005 plus the unit word; the zero padding keeps the lower part four digits
// wide.
CString Koku(int value, const char* format)
{
    CString s;
    s.Format(format, value / 10000, value % 10000, static_cast<LPCSTR>(g_wordAssign[WORD_KOKU]));
    return s;
}

}  // namespace

std::vector<SIEGE_LAYER> SiegeLayers(int shiro)
{
    const CShiro& s = g_shiro[shiro];
    std::vector<SIEGE_LAYER> layers;
    // The cap limits the board to ten layer words; level 0 yields an empty list.
    const int scale = std::min<int>(s.level, 10);
    for (int j = 0; j < scale; ++j) {
        SIEGE_LAYER layer;
        layer.word = g_wordAssign[WORD_SHIRO_LEVEL1 + j];
        // At level 3 with progress 150, layer 2 gets 150 and shows as fallen, layer 1 gets 50 and
        // shows 50%, and layer 0 gets -50, which is clamped to 0%.
        const int v = s.siegeProgress - 100 * (scale - 1 - j);
        if (v >= 100)
            layer.text = "陥落";
        else
            layer.text.Format("%d%%", std::max(0, v));
        layers.push_back(layer);
    }
    return layers;
}

std::vector<GUNSEN_ROW> StationedGunsenRows(int shiro)
{
    std::vector<GUNSEN_ROW> rows;
    for (int i = 0; i < g_gunsenTable.m_count; ++i) {
        const GUNSEN_ENTRY& e = g_gunsenTable.m_entries[i];
        if (e.shiro != shiro || (e.flags & GUNSEN_FLAG_BLOCKADE))
            continue;
        // Entries of clan 2 with 5 ships, clan 4 with 3 and clan 2 with 1 give the rows 2: 6 and
        // 4: 3.
        auto row = std::find_if(rows.begin(), rows.end(), [&](const GUNSEN_ROW& r) { return r.daimyou == e.daimyou; });
        if (row == rows.end())
            rows.push_back({e.daimyou, e.ships});
        else
            row->ships += e.ships;
    }
    return rows;
}

std::vector<GUNSEN_ROW> BlockadeGunsenRows(int shiro)
{
    std::vector<GUNSEN_ROW> rows;
    for (int i = 0; i < g_gunsenTable.m_count; ++i) {
        const GUNSEN_ENTRY& e = g_gunsenTable.m_entries[i];
        if (e.shiro == shiro && (e.flags & GUNSEN_FLAG_BLOCKADE))
            rows.push_back({e.daimyou, e.ships});
    }
    return rows;
}

CString BushouPositionText(int bushou)
{
    const CBushou& b = g_bushou[bushou];
    CString s;
    // Corps membership is tested first, so it hides the clan head and guest texts for a general
    // who is in a corps.
    if (b.gundan >= 0 && b.gundan < GUNDAN_MAX) {
        const int leader = g_gundan[b.gundan].gundanchou;
        if (leader == bushou)
            return "軍団長";
        s.Format("%s 軍団", leader >= 0 && leader < g_bushouCount ? g_bushou[leader].name : "");
        return s;
    }
    if (b.daimyou < 0 || b.daimyou >= DAIMYOU_MAX)
        return s;
    if (g_daimyou[b.daimyou].toushu == bushou)
        return "当主";
    if (b.status == BUSHOU_GUEST) {
        // A guest is shown under the top clan of his clan, not under the clan stored in his own
        // record.
        const int top = GetTopDaimyou(b.daimyou);
        s.Format("%s 客将", top >= 0 && top < DAIMYOU_MAX ? g_daimyou[top].name : "");
    }
    return s;
}

bool ShowsActionColumn(int shiro, bool besiegers)
{
    const CShiro& s = g_shiro[shiro];
    if (besiegers)
        return s.houiDaimyou >= 0 && GetTopDaimyou(s.houiDaimyou) == g_playerDaimyou && g_phase == PHASE_SENRYAKU;
    return GetTopDaimyou(s.daimyou) == g_playerDaimyou &&
           (g_phase == PHASE_GAIKOU || g_phase == PHASE_SENRYAKU || g_phase == PHASE_SHUTSUJIN);
}

CString BushouActionText(int bushou)
{
    const CBushou& b = g_bushou[bushou];
    // The ordered flag alone is not enough in the two later phases: without a target for the
    // current phase the cell stays empty.
    if (b.daimyou < 0 || GetTopDaimyou(b.daimyou) != g_playerDaimyou || !(b.flags & BUSHOU_FLAG_ORDERED))
        return CString();
    if (g_phase == PHASE_GAIKOU)
        return "済";
    if (g_phase == PHASE_SENRYAKU && b.moveTarget >= 0)
        return "移動";
    if (g_phase == PHASE_SHUTSUJIN && b.sortieTarget >= 0)
        return "出陣";
    return CString();
}

std::vector<CString> CastleInfoRow(int shiro, int row)
{
    const CShiro& s = g_shiro[shiro];
    const SHIRO_INIT& init = g_shiroInit[shiro];
    // Mine and port come from the initial record, so a mine whose current output is 0 still shows
    // its cell.
    const bool mine = init.maxKouzan > 0;
    const bool port = (init.flags & SHIRO_FLAG_PORT) != 0;
    std::vector<CString> cells(5);
    if (row == 0) {
        // Word replacement runs on the format before the name goes in, so a name is never altered;
        // the replaced text must keep its placeholders.
        if (s.shireikan >= 0 && s.shireikan < g_bushouCount)
            cells[0].Format(ReplaceWordJoushu("城主　%s"), g_bushou[s.shireikan].name);
        else
            cells[0] = ReplaceWordJoushu("城主　---");
        const CString yield = Koku(s.kokudaka, "%d万%04d%s");
        const CString most = Koku(init.maxKokudaka, "%d万%04d%s");
        cells[1].Format(ReplaceWordKokudaka("石高　%s (Max %s)"), static_cast<LPCSTR>(yield), static_cast<LPCSTR>(most));
        cells[2].Format("守備兵　%d", s.shubihei * g_heiUnit);
        if (mine)
            cells[3].Format("%d", s.kouzan);
        if (port)
            cells[4].Format("待機 %d", IdleShips(shiro));
    } else {
        cells[0].Format(ReplaceWordShiro("城規模　%d (Max %d)"), s.level, init.maxLevel);
        cells[1].Format(ReplaceWordKeizai("経済　%d (Max %d)"), s.keizai, init.maxKeizai);
        // Support is stored in tenths of a percent: 875 prints as 87.5%.
        cells[2].Format("民衆支持率　%3d.%d%%", s.minshuu / 10, s.minshuu % 10);
        if (mine)
            cells[3].Format("Max %d", init.maxKouzan);
        if (port)
            cells[4].Format("航海 %d", ShipsAtSea(shiro));
    }
    return cells;
}

CString CastleProvisionsText(int shiro)
{
    CString s;
    // The maximum grows with the castle's current level, not with its highest possible one.
    s.Format(ReplaceWordHyourou("兵糧 %d (Max%d)"), g_shiro[shiro].hyourou, g_shiro[shiro].level * g_shiroHyourouMax);
    return s;
}

namespace {

CString ScenarioMessage(int index)
{
    return index >= 0 && index < g_scenarioMessages.GetSize() ? g_scenarioMessages[index] : CString();
}

}  // namespace

CString ShiroDescription(int shiro)
{
    return shiro >= 0 && shiro < g_shiroCount ? ScenarioMessage(g_shiroInit[shiro].messageIndex) : CString();
}

CString BushouDescription(int bushou)
{
    if (bushou < 0 || bushou >= g_bushouCount)
        return CString();
    // The text hangs on the initial record, so the lookup goes from the general through bushouNo
    // to messageIndex, with each index checked before it is used.
    const int init = g_bushou[bushou].bushouNo;
    return init >= 0 && init < g_bushouInitCount ? ScenarioMessage(g_bushouInit[init].messageIndex) : CString();
}
