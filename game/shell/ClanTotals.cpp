/*
 * Turns the castle, general, fleet and clan tables into the figures and texts of the clan screens.
 * FillClanListStats writes g_daimyouStats and BuildClanListLines reads it back, so the totals have
 * to be filled again before the lines whenever the world has changed. ClanInfoLines and
 * ClanSelectRows work from the world tables and their sums instead and need no such call. The
 * message functions and ClassifyClanPick go from a clan or general to a message index, which one
 * shared range check resolves.
 */
#include "ClanTotals.h"

#include "ClanRanking.h"
#include "DaimyouStats.h"
#include "GunsenTable.h"
#include "ScenarioTables.h"
#include "ShellGlobals.h"
#include "ShiroInit.h"
#include "WordAssign.h"
#include "World.h"
#include "WorldSums.h"

namespace {

// Callers use the index on g_daimyouStats, on g_daimyou and on vectors of DAIMYOU_MAX entries, so
// both limits have to hold.
bool IsClanSlot(int d) { return d >= 0 && d < SHELL_DAIMYOU_SLOTS && d < DAIMYOU_MAX; }

bool MessageText(int index, CString* text)
{
    if (index < 0 || index >= static_cast<int>(g_scenarioMessages.GetSize()))
        return false;
    // A null text only asks whether the message exists; when the index is out of range, *text
    // keeps its old content.
    if (text)
        *text = g_scenarioMessages[index];
    return true;
}

}  // namespace

const char* RelationLabel(int code)
{
    static const char* const labels[] = {"宿敵", "---", "不戦同盟", "従属", "主家(従属)", "同主家(従属)",
                                         "臣従", "主家(臣従)", "同主家(臣従)", "連合", "連合盟主"};
    // Code 2 gives "不戦同盟". The -1 that FillClanListStats stores when there is no player clan gives
    // the empty string.
    return code >= 0 && code <= 10 ? labels[code] : "";
}

void FillClanListStats()
{
    // The loops below only add to their fields, so the table must be back at zero before them and
    // this call comes first.
    FillRankingStats();
    for (int i = 0; i < g_shiroCount; ++i) {
        const CShiro& s = g_shiro[i];
        const int builder = s.gunsenOrderDaimyou;
        // Only the low four bits are the number of ships being built: 0x23 counts as 3.
        const int building = s.gunsenOrder & 0x0F;
        // The ships go to the clan that ordered them, which may differ from the castle's owner.
        // This therefore stands before the owner test, which can skip the rest of the castle.
        if (building != 0 && IsClanSlot(builder))
            g_daimyouStats[builder][14] += building;
        const int d = s.daimyou;
        if (!IsClanSlot(d))
            continue;
        int* t = g_daimyouStats[d];
        t[3] += s.keizai;
        t[4] += s.kouzan;
        t[9] += s.shubihei;
        // kouekisen includes the ships on voyages, so those waiting are the remainder: 10 ships
        // with voyages of 3 and 2 give 5 waiting and 5 at sea.
        int atSea = 0;
        for (const KOUEKI_VOYAGE& v : s.voyages)
            atSea += v.ships;
        t[12] += s.kouekisen - atSea;
        t[13] += atSea;
    }
    for (int b = 0; b < g_bushouCount; ++b) {
        const CBushou& g = g_bushou[b];
        if (!IsClanSlot(g.daimyou))
            continue;
        int* t = g_daimyouStats[g.daimyou];
        t[5] += 1;
        t[6] += g.kibahei;
        t[7] += g.ashigaruhei;
        t[8] += g.teppou;
    }
    for (int e = 0; e < g_gunsenTable.m_count; ++e) {
        const GUNSEN_ENTRY& entry = g_gunsenTable.m_entries[e];
        if (IsClanSlot(entry.daimyou))
            g_daimyouStats[entry.daimyou][15] += entry.ships;
    }
    const bool player = IsClanSlot(g_playerDaimyou);
    for (int d = 0; d < g_daimyouCount && d < SHELL_DAIMYOU_SLOTS; ++d) {
        g_daimyouStats[d][10] = g_daimyou[d].shikin;
        // The relation is read from the other clan's record toward the player, not from the
        // player's own record.
        g_daimyouStats[d][11] = player ? RelationCode(g_daimyou[d].relation[g_playerDaimyou]) : -1;
    }
}

std::vector<ClanListLine> BuildClanListLines()
{
    std::vector<ClanListLine> lines;
    for (int d = 0; d < g_daimyouCount && d < SHELL_DAIMYOU_SLOTS; ++d) {
        const CDaimyou& c = g_daimyou[d];
        if (c.toushu == TOUSHU_EXTINCT)
            continue;
        const int* t = g_daimyouStats[d];
        ClanListLine line;
        line.daimyou = d;
        // These four columns are read from texts, the others from values.
        for (int col : {0, 2, 3, 12})
            line.isText[col] = true;
        line.texts[0] = c.name;
        line.values[1] = t[0];
        line.texts[2] = FormatKokudaka(t[1]);
        line.texts[3] = FormatKokudaka(t[2]);
        line.values[4] = t[3];
        line.values[5] = t[4];
        line.values[6] = t[5];
        // The totals hold troops in units, and the factor turns them into men only here: 12 units
        // at a g_heiUnit of 100 show as 1200.
        for (int k = 0; k < 4; ++k)
            line.values[7 + k] = t[6 + k] * g_heiUnit;
        line.values[11] = t[10];
        line.texts[12] = RelationLabel(t[11]);
        // The skill is shown in whole tens, rounded down: 57 appears as 5, as on the information
        // board.
        line.values[13] = c.kouzanGijutsu / 10;
        line.values[14] = c.koukaiGijutsu;
        // Ship totals 12 to 15 fill columns 15 to 18, the last of the CLAN_LIST_COLUMNS.
        for (int k = 0; k < 4; ++k)
            line.values[15 + k] = t[12 + k];
        lines.push_back(line);
    }
    return lines;
}

std::vector<ClanBoardLine> ClanInfoLines(int daimyou)
{
    std::vector<ClanBoardLine> lines;
    if (!IsClanSlot(daimyou))
        return lines;
    const CDaimyou& c = g_daimyou[daimyou];
    int y = 8;
    // The step is the distance to the next line, so it takes effect after the line is placed.
    // Steps of 20 keep a group together and 32 opens a gap: the tops run 8, 28, 48, 68, 100, 120,
    // 152, 172.
    auto add = [&](const CString& text, int step, bool small = false) {
        ClanBoardLine line;
        line.text = text;
        line.y = y;
        line.small = small;
        lines.push_back(line);
        y += step;
    };
    CString text;
    if (c.toushu >= 0 && c.toushu < g_bushouCount)
        text.Format("当主　%s", g_bushou[c.toushu].name);
    else
        text = "当主　---";
    add(text, 20);
    const int koku = SumChokkatsuKokudaka(daimyou);
    // The part below 10000 is padded to four digits, so 50007 reads 5万0007 and not 5万7.
    text.Format(ReplaceWordKokudaka("石高　%d万%04d%s"), koku / 10000, koku % 10000,
                static_cast<LPCSTR>(ReplaceWordKoku("石")));
    add(text, 20);
    text.Format(ReplaceWordShiro("城数　%d"), CountChokkatsuShiro(daimyou));
    add(text, 20);
    text.Format("資金　%d", c.shikin);
    add(text, 32);
    text.Format("航海技術　%d", c.koukaiGijutsu);
    add(text, 20);
    text.Format(ReplaceWordKouzan("鉱山技術　%d"), c.kouzanGijutsu / 10);
    add(text, 32);
    if (c.type == DAIMYOU_INDEPENDENT) {
        int counts[3] = {};
        for (int k = 0; k < g_daimyouCount && k < DAIMYOU_MAX; ++k) {
            const CDaimyou& o = g_daimyou[k];
            // The type is also the index into counts, so only 1 and 2 may pass; slot 0 stays
            // unused.
            if (o.toushu != TOUSHU_EXTINCT && o.shuka == daimyou && (o.type == 1 || o.type == 2))
                ++counts[static_cast<int>(o.type)];
        }
        text.Format(ReplaceWordDaimyouke("従属大名家数　%d"), counts[1]);
        add(text, 20);
        text.Format(ReplaceWordDaimyouke("臣従大名家数　%d"), counts[2]);
        add(text, 20);
    } else {
        text.Format("主家　%s", IsClanSlot(c.shuka) ? g_daimyou[c.shuka].name : "");
        add(text, 20);
        text.Format("（主家との関係 %s）", c.type == DAIMYOU_JUUZOKU ? "従属" : "臣従");
        add(text, 20, true);
    }
    return lines;
}

bool KuniHasShiro(int kuni)
{
    for (int i = 0; i < g_shiroCount; ++i)
        if (g_shiroInit[i].kuni == kuni)
            return true;
    return false;
}

std::vector<ClanSelectRow> ClanSelectRows(int kuni)
{
    std::vector<char> inKuni(DAIMYOU_MAX, 0);
    std::vector<int> castles(DAIMYOU_MAX, 0), koku(DAIMYOU_MAX, 0);
    for (int i = 0; i < g_shiroCount; ++i) {
        const int d = g_shiro[i].daimyou;
        if (!IsClanSlot(d))
            continue;
        // Castles and yield are added before the province test, so one castle in the province is
        // enough for a row that shows the clan's whole holdings.
        castles[static_cast<size_t>(d)] += 1;
        koku[static_cast<size_t>(d)] += g_shiro[i].kokudaka;
        if (g_shiroInit[i].kuni == kuni)
            inKuni[static_cast<size_t>(d)] = 1;
    }
    std::vector<ClanSelectRow> rows;
    for (int d = 0; d < DAIMYOU_MAX; ++d) {
        if (!inKuni[static_cast<size_t>(d)])
            continue;
        ClanSelectRow row;
        row.daimyou = d;
        row.name = g_daimyou[d].name;
        row.shiro.Format("%d", castles[static_cast<size_t>(d)]);
        row.kokudaka = FormatKokudaka(koku[static_cast<size_t>(d)]);
        rows.push_back(row);
    }
    return rows;
}

bool DaimyouMessage(int daimyou, CString* text)
{
    return daimyou >= 0 && daimyou < DAIMYOU_INIT_MAX && MessageText(g_daimyouInit[daimyou].messageIndex, text);
}

bool BushouMessage(int bushou, CString* text)
{
    if (bushou < 0 || bushou >= g_bushouCount)
        return false;
    // The scenario's table is indexed by bushouNo, not by the general's position in g_bushou, so
    // both numbers are checked.
    const int no = g_bushou[bushou].bushouNo;
    return no >= 0 && no < BUSHOU_INIT_MAX && MessageText(g_bushouInit[no].messageIndex, text);
}

ClanPick ClassifyClanPick(int daimyou, CString* text)
{
    // The range test must come before the flag is read. A refused clan leaves *text alone, even if
    // it has a message.
    if (daimyou < 0 || daimyou >= DAIMYOU_INIT_MAX || (g_daimyouInit[daimyou].code & DAIMYOU_CODE_NOT_PLAYABLE))
        return CLAN_PICK_REFUSED;
    return DaimyouMessage(daimyou, text) ? CLAN_PICK_MESSAGE : CLAN_PICK_ASK;
}
