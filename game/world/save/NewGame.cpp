/*
 * Turns the loaded scenario tables into the starting state of a game. SetupNewGame runs the steps
 * on shared global tables, and their order matters: castles get owners before generals are placed
 * by them, generals settle who heads each clan, and treasuries and castle lords are worked out
 * from that. Relations come before the strength history, which looks at who is subject to whom.
 * The year must be set before InitTeppouMarkets compares it with the opening years.
 */
#include "NewGame.h"

#include "CtrlDulMap.h"
#include "GameUi.h"
#include "GeneralPlacement.h"
#include "Random.h"
#include "ScenarioTables.h"
#include "ScriptVariables.h"
#include "ShellGlobals.h"
#include "Treaties.h"
#include "World.h"
#include "WorldSums.h"

#include <cstring>
#include <vector>

namespace {

constexpr int PICTURE_FLAG_COUNT = 5000;

// Turns away -1, the mark of no owner, as well as numbers past the scenario's clans, so the result
// can index the clan tables.
bool IsScenarioClan(int d)
{
    return d >= 0 && d < g_daimyouInitCount;
}

// Step 5: every clan slot back to an empty independent clan without relations.
void ResetClanSlots()
{
    // Goes through the whole table, not just the scenario's clans, so that nothing of an earlier
    // game stays in the higher slots.
    for (int i = 0; i < DAIMYOU_MAX; ++i) {
        CDaimyou& d = g_daimyou[i];
        d.reserved8 = -1;
        std::memset(d.name, 0, sizeof d.name);
        d.code = 1;
        // Stands until PlaceOnMap finds the clan a head; step 11 changes it for a clan that has
        // castles but no general.
        d.toushu = TOUSHU_EXTINCT;
        d.reserved48 = -1;
        d.riseCount = 0;
        d.type = DAIMYOU_INDEPENDENT;
        // An independent clan is its own master.
        d.shuka = i;
        std::memset(d.relation, REL_NOTHING, sizeof d.relation);
        d.teppouSeisan = 0;
        d.teppou = 0;
        for (TEPPOU_ORDER& o : d.teppouOrders)
            o = TEPPOU_ORDER();
    }
}

// Step 8: a castle's state at the start.
void SetUpShiro(int i)
{
    CShiro& s = g_shiro[i];
    s.daimyou = g_shiroInit[i].daimyou;
    s.gundan = -1;
    s.houiDaimyou = -1;
    s.fuusaDaimyou = -1;
    s.siegeProgress = 0;
    // Worked in long long so that the products cannot overflow an int.
    const long long m = g_shiroHyourouMax;
    const long long level = s.level;
    // Whole thousands count: 25,900 gives 25 * 300 = 7,500. The result is then held between half
    // and all of level * m; at level 2 with m = 10,000 that is 10,000 to 20,000, so 7,500 becomes
    // 10,000.
    long long hyourou = s.kokudaka / 1000 * 300LL;
    if (hyourou < level * m / 2)
        hyourou = level * m / 2;
    if (hyourou > level * m)
        hyourou = level * m;
    s.hyourou = static_cast<int>(hyourou);
    const int heiUnit = g_heiUnit > 0 ? g_heiUnit : 1;
    // The garrison is kept in units of heiUnit men: with m = 10,000 and level 2 it is 1,000 at a
    // unit of 1, and 100 at a unit of 10.
    s.shubihei = static_cast<short>(m / 10 * level / heiUnit / 2);
    s.bushouCount = 0;
    s.houiBushouCount = 0;
    s.sakugara = 10000;
    for (KOUEKI_VOYAGE& v : s.voyages)
        v.ships = 0;
    s.gunsenOrder = 0;
}

// Step 9a: a general built from his scenario record.
CBushou BuildBushou(int i)
{
    // Each record takes two random draws here, even if the general is later left out, so adding or
    // removing a record shifts the draws of those after it.
    const BUSHOU_INIT& r = g_bushouInit[i];
    CBushou b;
    std::memcpy(b.name, r.name, sizeof b.name);
    b.status = 0;
    b.buyuu = r.buyuu;
    b.seiji = r.seiji;
    b.chibou = r.chibou;
    b.yasenTousotsu = r.yasenTousotsu;
    b.suigunTousotsu = r.suigunTousotsu;
    b.yashin = r.yashin;
    b.chuusei = r.chuusei;
    b.chargeA = static_cast<BYTE>(static_cast<int>(MsRand() / 32767.0 * 20) * b.chibou);
    b.chargeB = static_cast<BYTE>(static_cast<int>(MsRand() / 32767.0 * 20) * b.chibou);
    b.waitA = b.waitB = 0;
    b.birthYear = r.birthYear;
    b.deathYear = r.deathYear;
    // The link back to the scenario record, through which PlaceOnMap finds the succession rank of
    // a clan's present head.
    b.bushouNo = static_cast<short>(i);
    b.daimyou = r.daimyou;
    b.kibahei = r.kibahei;
    b.ashigaruhei = r.ashigaruhei;
    b.teppou = r.teppou;
    b.flags = 0;
    // No clans to turn to should he ever become a ronin.
    for (short& c : b.roninCandidates)
        c = -1;
    // Bit 7 of birthKind marks a record already placed by an earlier new game.
    const int birthKind = r.birthKind & 0x7F;
    if (birthKind == 1)
        b.flags |= BUSHOU_FLAG_BIRTH_UNCERTAIN;
    else if (birthKind == 2)
        b.flags |= BUSHOU_FLAG_AGE_UNKNOWN;
    return b;
}

// The castle at which a general of clan d placed by province stands: one
// of d's castles in the province at random; -1 when it has none.
int DrawOwnShiroInKuni(int kuni, int d)
{
    // Asks g_shiro for the owner, so SetUpShiro must have run for the castles first.
    std::vector<int> own;
    for (int s = 0; s < g_shiroCount; ++s)
        if (g_shiroInit[s].kuni == kuni && g_shiro[s].daimyou == d)
            own.push_back(s);
    if (own.empty())
        return -1;
    const int n = static_cast<int>(own.size());
    // With three castles, a draw of 20,000 gives 1.83 and so the second one. A province without a
    // castle of the clan takes no draw.
    int k = static_cast<int>(MsRand() / 32768.0 * n);
    if (k >= n)
        k = n - 1;
    return own[k];
}

// Step 9b: the general goes on the map. False when placing must stop.
bool PlaceOnMap(int i, CBushou b)
{
    // A general who is left out also returns true, since the records after him can still be
    // placed.
    const BUSHOU_INIT& r = g_bushouInit[i];
    g_bushouInit[i].birthKind |= 0x80;
    int d = r.daimyou;
    // Below -2 the clan number is in the low 15 bits: -32763 (0x8005) means clan 5. -1 and -2 stay
    // negative and take their clan from a castle's owner.
    if (d < -2)
        d &= 0x7FFF;
    // Bit 15 tells a province from a castle: 0x8003 is province 3, 0x0003 is castle 3.
    const bool byKuni = (static_cast<WORD>(r.appearPlace) & 0x8000) != 0;
    const int kuni = static_cast<WORD>(r.appearPlace) & 0x7FFF;
    if (d < 0) {
        // For a province this draw settles just the clan; his castle is drawn again below from
        // those the clan holds there.
        const int s = byKuni ? PickRandomShiroInKuni(kuni, -1) : r.appearPlace;
        if (s < 0 || s >= g_shiroCount || g_shiro[s].daimyou < 0)
            return true;  // no castle or no owner: left out
        d = g_shiro[s].daimyou;
    }
    if (d > 999) {
        GameUi().Notice("大名家の番号が大きすぎます");
        return false;
    }
    b.daimyou = static_cast<short>(d);
    const int shiro = byKuni ? DrawOwnShiroInKuni(kuni, d) : r.appearPlace;
    if (shiro < 0 || shiro >= g_shiroCount)
        return true;
    b.shiro = static_cast<short>(shiro);
    b.gundan = -1;
    b.moveTarget = b.sortieTarget = -1;
    b.flags &= static_cast<WORD>(~(BUSHOU_FLAG_ORDERED | BUSHOU_FLAG_BESIEGING | BUSHOU_FLAG_BATTLE));
    const int index = g_bushouCount++;
    g_bushou[index] = b;

    CDaimyou& clan = g_daimyou[d];
    // The first general placed heads the clan for the time being. A later one with a rank takes
    // over if the head has none or a higher number: rank 1 replaces rank 3, while an equal rank
    // leaves the earlier general in place.
    if (clan.toushu < 0) {
        clan.toushu = index;
    } else if (r.keishou >= 0) {
        const int headNo = g_bushou[clan.toushu].bushouNo;
        const int headOrder = headNo >= 0 && headNo < g_bushouInitCount
                                  ? g_bushouInit[headNo].keishou
                                  : -1;
        if (headOrder < 0 || headOrder > r.keishou)
            clan.toushu = index;
    }
    // Tested after storing, so the general who fills the last slot is kept and the stop prevents a
    // write past the table.
    if (g_bushouCount >= BUSHOU_MAX) {
        GameUi().Notice("初期武将が多すぎます");
        return false;
    }
    return true;
}

// Step 9c: the general waits in the reserve until his year.
bool PlaceInReserve(int i, CBushou b)
{
    const BUSHOU_INIT& r = g_bushouInit[i];
    // In the reserve these two fields hold the year and place of appearance instead of targets.
    // The place keeps its province bit, so it must not be used as a castle index as it stands.
    b.moveTarget = r.appearYear;
    b.sortieTarget = r.appearPlace;
    g_mitoujouBushou[g_mitoujouCount++] = b;
    if (g_mitoujouCount >= BUSHOU_MAX) {
        GameUi().Notice("初期未登場武将が多すぎます");
        return false;
    }
    return true;
}

// Step 13: one initial relation between a and j.
void ApplyDoumei(int a, int j, int relation)
{
    // The closer ties are built up in steps, each on top of the one before. Rows apply in table
    // order, so a later REL_NOTHING row wipes what an earlier one set.
    switch (relation) {
    case REL_FUSEN:
        ConcludeFusenDoumei(a, j, true);
        break;
    case REL_JUUZOKU:
        ConcludeFusenDoumei(a, j, true);
        MakeJuuzoku(a, j, true);
        break;
    case REL_SHINJUU:
        ConcludeFusenDoumei(a, j, true);
        MakeJuuzoku(a, j, true);
        MakeShinjuu(a, j);
        break;
    case REL_SHUKUTEKI:
        // A relation set by an earlier row is not overwritten, but its hold still becomes
        // permanent on both sides.
        if (RelationCode(g_daimyou[a].relation[j]) == REL_NOTHING) {
            g_daimyou[a].SetRelation(j, REL_SHUKUTEKI);
            g_daimyou[j].SetRelation(a, REL_SHUKUTEKI);
        }
        g_daimyou[a].SetRelationHold(j, REL_HOLD_PERMANENT);
        g_daimyou[j].SetRelationHold(a, REL_HOLD_PERMANENT);
        break;
    case REL_NOTHING:
        g_daimyou[a].relation[j] = REL_NOTHING;
        g_daimyou[j].relation[a] = REL_NOTHING;
        break;
    default:
        break;
    }
}

}  // namespace

// Makes the colour of each castle picture's top-left pixel its transparent colour. Castle types
// may share a picture, so finished ones are remembered and skipped.
void SetShiroTypeTransparency()
{
    ZoDulMap::CCtrlDulMap& map = GetMapCtrl();
    std::vector<bool> done(PICTURE_FLAG_COUNT, false);
    for (int t = 0; t < g_shiroTypeCount; ++t) {
        for (short number : g_shiroTypes[t].mapPicture) {
            if (number < 0 || number >= PICTURE_FLAG_COUNT || done[number])
                continue;
            ZoBmp::CControlBmp& bmp = map.m_Image[number];
            // Only 8-bit pictures with a colour table hold an index to look up.
            if (bmp.GetBufferPtr() == nullptr || bmp.GetWidth() <= 0 || bmp.GetHeight() <= 0 ||
                bmp.GetBitCount() != 8 || bmp.GetPalletNum() <= 0)
                continue;
            RGBQUAD pallet[256];
            const int count = bmp.GetPallet(pallet);
            const int index = bmp.GetBufferTopLeftPtr()[0];
            // An index past the colour table has no colour to take, so the picture keeps its
            // setting.
            if (index < count)
                bmp.SetTransparentColor(ZoBmp::CControlBmp::RGBQUADtoCOLORREF(pallet[index]));
            done[number] = true;
        }
    }
}

void InitTeppouMarkets()
{
    // Producers with an initial figure of 0 are passed over and keep their current one; the others
    // start at 0 until their start year.
    for (TEPPOU_SEISAN& p : g_teppouSeisan)
        if (p.initial != 0.0)
            p.current = g_year >= p.startYear ? p.initial : 0.0;
    g_teppouCost[3] = g_teppouCost[0];
    for (int i = 0; i < g_teppouKounyuuCount; ++i) {
        TEPPOU_KOUNYUU& m = g_teppouKounyuu[i];
        if (g_year >= m.openYear) {
            // The price is raised to its minimum and the supply cut to its maximum: a start price
            // of 3 with a minimum of 5 opens at 5.
            m.price = m.startPrice < m.minPrice ? m.minPrice : m.startPrice;
            m.supply = m.startSupply > m.maxSupply ? m.maxSupply : m.startSupply;
        } else {
            m.price = 0.0;
            m.supply = 0.0;
        }
        m.playerOrdered = 0;
    }
    g_teppouSoubiRitsu[3] = g_teppouSoubiRitsu[0];
}

void SetupNewGame()
{
    // 1-2.
    g_scriptVariables.Clear();
    g_viewOnly = 0;
    SetShiroTypeTransparency();
    // 4.
    g_year = g_startYear;
    g_month = g_startMonth;
    g_autoRunning = 0;
    g_gameOver = 0;
    g_daimyouCount = g_daimyouInitCount;
    g_activeDaimyouCount = g_daimyouInitCount;
    // 5-7.
    ResetClanSlots();
    for (CGundan& k : g_gundan) {
        k.gundanchou = -1;
        k.daimyou = -1;
    }
    // Must follow ResetClanSlots, which blanks the names and codes.
    for (int i = 0; i < g_daimyouInitCount; ++i) {
        g_daimyou[i].code = g_daimyouInit[i].code;
        std::memcpy(g_daimyou[i].name, g_daimyouInit[i].name, sizeof g_daimyou[i].name);
    }
    // 8.
    for (int i = 0; i < g_shiroCount; ++i)
        SetUpShiro(i);
    // 9.
    g_bushouCount = 0;
    g_mitoujouCount = 0;
    for (int i = 0; i < g_bushouInitCount; ++i) {
        const CBushou b = BuildBushou(i);
        // An appearance year of 0 means on the map from the start. A full table on either side
        // ends the loop, so the remaining records of both kinds are not read.
        const bool go = g_bushouInit[i].appearYear == 0 ? PlaceOnMap(i, b) : PlaceInReserve(i, b);
        if (!go)
            break;
    }
    // 10.
    for (int i = 0; i < g_bushouCount; ++i) {
        CShiro& s = g_shiro[g_bushou[i].shiro];
        // When the list is full, the general keeps this castle in his own record but is missing
        // from its list.
        if (s.bushouCount < SHIRO_BUSHOU_MAX)
            s.bushouList[s.bushouCount++] = i;
    }
    // 11.
    int months = 9 - g_startMonth;
    // Months left until the next September: a start in January gives 8, in October 11, in
    // September 0.
    if (months < 0)
        months += 12;
    for (int i = 0; i < g_daimyouInitCount; ++i) {
        CDaimyou& d = g_daimyou[i];
        const DAIMYOU_INIT& r = g_daimyouInit[i];
        // A treasury of -1 is worked out instead: 120,000 kokudaka and a January start give
        // 120,000 / 12 * 0.8 * 8 = 64,000.
        d.shikin = r.shikin != -1
                       ? r.shikin
                       : static_cast<int>(SumChokkatsuKokudaka(i) / 12.0 * 0.8 * months);
        d.koukaiGijutsu = r.koukaiGijutsu;
        d.kouzanGijutsu = r.kouzanGijutsu;
        if (d.toushu == TOUSHU_EXTINCT && CountChokkatsuShiro(i) > 0)
            d.toushu = TOUSHU_NONE;
    }
    // 12. Castles without an owner, and clans without a head, have no lord.
    for (int i = 0; i < g_shiroCount; ++i) {
        CShiro& s = g_shiro[i];
        // The lord is the clan's head for all its castles, wherever he is stationed.
        const int head = IsScenarioClan(s.daimyou) ? g_daimyou[s.daimyou].toushu : -1;
        s.shireikan = static_cast<short>(head >= 0 ? head : -1);
    }
    // 13.
    for (int r = 0; r < g_doumeiInitCount; ++r) {
        const DOUMEI_INIT& row = g_doumeiInit[r];
        const int a = row.daimyou1;
        if (!IsScenarioClan(a))
            continue;
        // -1 as the second clan means all of them: for clan 2 of five, the row applies to 0, 1, 3
        // and 4.
        const int first = row.daimyou2 == -1 ? 0 : row.daimyou2;
        const int last = row.daimyou2 == -1 ? g_activeDaimyouCount - 1 : row.daimyou2;
        for (int j = first; j <= last; ++j)
            if (j != a && IsScenarioClan(j))
                ApplyDoumei(a, j, row.relation);
    }
    // 14.
    g_rengouCount = 0;
    g_portShiroCount = CountPortShiro();
    // 15.
    std::vector<int> strength(DAIMYOU_MAX, 0);
    for (int i = 0; i < g_shiroCount; ++i) {
        const int owner = g_shiro[i].daimyou;
        if (!IsScenarioClan(owner))
            continue;
        // A subject clan's castle counts 5 for itself and 1 for its master, so three castles give
        // 15 and 3. The type and master were set by the relations in step 13.
        strength[owner] += 5;
        const CDaimyou& d = g_daimyou[owner];
        if (d.type == DAIMYOU_SHINJUU && IsScenarioClan(d.shuka))
            strength[d.shuka] += 1;
    }
    // The whole history gets the same figure, so it starts out level.
    for (int i = 0; i < g_daimyouInitCount; ++i)
        for (short& h : g_daimyou[i].strengthHistory)
            h = static_cast<short>(strength[i]);
    // 16.
    InitTeppouMarkets();
    g_gunsenTable.RemoveAtLandlockedShiro();
}
