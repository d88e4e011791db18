/*
 * Turns the global world tables into display texts and sort keys, without touching a window. Both
 * builders walk g_bushou in index order. The upper one takes normal and guest generals, the lower
 * one all other statuses, so no general is in both lists. The positions in `texts`, the column
 * headings in the list dialog and the tables in GeneralSortKey describe the same columns, so a
 * change to one needs the others changed too.
 */
#include "GeneralRows.h"

#include "ClanTotals.h"
#include "CtrlDulMap.h"
#include "ScenarioTables.h"
#include "ShiroInit.h"
#include "World.h"

namespace {

bool IsClan(int d) { return d >= 0 && d < g_daimyouCount && d < DAIMYOU_MAX; }

// Climbs one step only: a DAIMYOU_SHINJUU clan 5 whose shuka is 2 gives 2, any other valid clan
// gives itself. An invalid number gives -1.
int TopClan(int d)
{
    if (!IsClan(d))
        return -1;
    return g_daimyou[d].type == DAIMYOU_SHINJUU ? g_daimyou[d].shuka : d;
}

CString ClanName(int d) { return IsClan(d) ? CString(g_daimyou[d].name) : CString(); }

CString Number(int v)
{
    CString text;
    text.Format("%d", v);
    return text;
}

// Null asks only whether a text exists, without fetching it.
int Icon(int b) { return BushouMessage(b, nullptr) ? 1 : 0; }

// 武勇, 政治, 智謀, 野戦統率, 水軍統率 from texts[from] on.
void PutAbilities(const CBushou& b, std::vector<CString>& texts, size_t from)
{
    const int values[5] = {b.buyuu, b.seiji, b.chibou, b.yasenTousotsu, b.suigunTousotsu};
    for (size_t i = 0; i < 5; ++i)
        texts[from + i] = Number(values[i]);
}

}  // namespace

bool IsListedGeneral(int bushou, int clan, bool withVassals)
{
    const CBushou& b = g_bushou[bushou];
    if (b.status != BUSHOU_NORMAL && b.status != BUSHOU_GUEST)
        return false;
    if (b.daimyou == clan)
        return true;
    // Past this test he belongs to a vassal of `clan`. With clan 5 a vassal of 2, a guest of 5 is
    // listed for 2 in either case, a normal general of 5 only with withVassals.
    if (TopClan(b.daimyou) != clan)
        return false;
    return withVassals || b.status == BUSHOU_GUEST;
}

CString GeneralRankText(int bushou)
{
    const CBushou& b = g_bushou[bushou];
    // "当主" and "客将" can appear only for a general without a valid gundan; otherwise the gundan
    // text wins, even for the clan's head.
    if (b.gundan < 0 || b.gundan >= GUNDAN_MAX) {
        if (IsClan(b.daimyou) && g_daimyou[b.daimyou].toushu == bushou)
            return "当主";
        return b.status == BUSHOU_GUEST ? "客将" : "";
    }
    const int leader = g_gundan[b.gundan].gundanchou;
    if (leader == bushou)
        return "軍団長";
    CString text;
    // A gundan whose leader number is out of range leaves the text empty.
    if (leader >= 0 && leader < g_bushouCount)
        text.Format("%s 軍団", g_bushou[leader].name);
    return text;
}

CString GeneralAgeText(int bushou)
{
    const CBushou& b = g_bushou[bushou];
    if (b.flags & BUSHOU_FLAG_AGE_UNKNOWN)
        return "---";
    CString text;
    // Plain difference of years: born in 1534, he is "26" in 1560, or "26?" with the uncertain
    // flag.
    text.Format("%d%s", g_year - b.birthYear, (b.flags & BUSHOU_FLAG_BIRTH_UNCERTAIN) ? "?" : "");
    return text;
}

const char* GeneralStatusName(int status)
{
    static const char* const names[] = {"通常", "捕虜", "人質", "客将"};
    return status >= 0 && status <= 3 ? names[status] : "";
}

std::vector<GeneralRow> BuildGeneralRows(int clan, bool withVassals)
{
    std::vector<GeneralRow> rows;
    ZoDulMap::CCtrlDulMap& map = GetMapCtrl();
    for (int i = 0; i < g_bushouCount; ++i) {
        if (!IsListedGeneral(i, clan, withVassals))
            continue;
        const CBushou& b = g_bushou[i];
        GeneralRow row;
        row.bushou = i;
        row.icon = Icon(i);
        row.texts.resize(GENERAL_UPPER_COLUMNS);
        row.texts[0] = b.name;
        // Without a valid shiro both place columns stay empty. The kuni name also needs the map's
        // table to be loaded and the number to be below its count; the shiro name shows
        // regardless.
        if (b.shiro >= 0 && b.shiro < g_shiroCount) {
            const int kuni = g_shiroInit[b.shiro].kuni;
            if (kuni < map.m_KuniCount && map.m_pKuni)
                row.texts[1] = map.KuniName(kuni);
            row.texts[2] = g_shiroInit[b.shiro].name;
        }
        row.texts[3] = ClanName(b.daimyou);
        row.texts[4] = GeneralRankText(i);
        row.texts[5] = GeneralAgeText(i);
        // Troops and guns are stored in units of g_heiUnit: a stored 12 with a unit of 10 shows as
        // 120.
        row.texts[6] = Number(b.kibahei * g_heiUnit);
        row.texts[7] = Number(b.ashigaruhei * g_heiUnit);
        row.texts[8] = Number(b.teppou * g_heiUnit);
        // Fills 9 to 13, the last five of the 14 columns.
        PutAbilities(b, row.texts, 9);
        rows.push_back(row);
    }
    return rows;
}

std::vector<GeneralRow> BuildHeldGeneralRows(int clan)
{
    std::vector<GeneralRow> rows;
    for (int i = 0; i < g_bushouCount; ++i) {
        const CBushou& b = g_bushou[i];
        if (b.status == BUSHOU_NORMAL || b.status == BUSHOU_GUEST || b.homeDaimyou != clan)
            continue;
        GeneralRow row;
        row.bushou = i;
        row.icon = Icon(i);
        row.texts.resize(GENERAL_LOWER_COLUMNS);
        row.texts[0] = b.name;
        row.texts[1] = GeneralStatusName(b.status);
        // The clan shown here is the one holding him; homeDaimyou, tested above, is the one he
        // belongs to.
        row.texts[2] = ClanName(b.holderDaimyou);
        row.texts[3] = GeneralAgeText(i);
        PutAbilities(b, row.texts, 4);
        rows.push_back(row);
    }
    return rows;
}

int GeneralSortKey(bool lower, int column)
{
    // Columns 1 and 2 share key 9, so a click on either gives the same order.
    static const int upper[GENERAL_UPPER_COLUMNS] = {0, 9, 9, 10, 1, 2, 3, 4, 5, 6, 7, 8, 11, 12};
    static const int held[GENERAL_LOWER_COLUMNS] = {0, 13, 10, 2, 6, 7, 8, 11, 12};
    if (column < 0)
        return -1;
    if (lower)
        return column < GENERAL_LOWER_COLUMNS ? held[column] : -1;
    return column < GENERAL_UPPER_COLUMNS ? upper[column] : -1;
}
