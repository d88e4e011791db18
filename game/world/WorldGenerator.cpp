/*
 * Fills the global tables with a random but repeatable world and can then set its armies and
 * fleets in motion. GenerateWorld clears the old world, seeds the random numbers and runs the Make
 * functions in a fixed order, because each builds on the last: clans need castles, generals need
 * castle owners, corps need stationed generals, and fleets need sea routes and owners. All of them
 * draw from one random sequence, so adding, dropping or moving a single draw changes everything
 * generated after it. GiveWorldSortieOrders and then SendWorldArmiesBack work on the finished
 * world.
 */
#include "WorldGenerator.h"

#include "Random.h"
#include "RouteCost.h"
#include "ScenarioTables.h"
#include "ShellGlobals.h"
#include "World.h"
#include "WorldSums.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// A whole number in [lo, hi] from one draw.
int Draw(int lo, int hi) { return lo + MsRand() % (hi - lo + 1); }

int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// The water flag is set on both ends only if the join succeeded, since MakeGunsen later uses it to
// choose the castles that get ships.
void Route(int a, int b, int kind)
{
    if (JoinShiro(a, b, kind) && kind == ROUTE_SEA) {
        g_shiroInit[a].flags |= SHIRO_FLAG_WATER_ROUTE;
        g_shiroInit[b].flags |= SHIRO_FLAG_WATER_ROUTE;
    }
}

// The two codes differ for unequal ties: codeXY goes into x's row about y, codeYX into y's row
// about x.
void Relate(int x, int y, int codeXY, int codeYX)
{
    g_daimyou[x].relation[y] = static_cast<BYTE>(codeXY);
    g_daimyou[y].relation[x] = static_cast<BYTE>(codeYX);
}

void MakeCastles(int count, int kuni)
{
    g_shiroCount = count;
    // The castles stand in the smallest square grid that holds them all; 10 castles need 4
    // columns, and the last row may be only partly filled.
    int cols = 1;
    while (cols * cols < count)
        ++cols;
    for (int i = 0; i < count; ++i) {
        SHIRO_INIT& init = g_shiroInit[i];
        init = SHIRO_INIT();
        std::snprintf(init.name, sizeof init.name, "城%d", i);
        // Provinces are contiguous runs of castle numbers of nearly equal length: 10 castles in 3
        // provinces give 0 to 3, 4 to 6 and 7 to 9.
        init.kuni = static_cast<BYTE>(static_cast<long long>(i) * kuni / count);
        // The grid step is 40 and the shift at most 15, so neighbours in a row or column stay at
        // least 25 apart along it.
        init.x = (i % cols) * 40 + Draw(0, 15);
        init.y = (i / cols) * 40 + Draw(0, 15);
        init.maxLevel = static_cast<signed char>(Draw(3, 10));
        init.maxKeizai = static_cast<short>(Draw(200, 999));
        // About one castle in four has a mine. The second draw happens only for those, so the
        // length of the random sequence depends on the outcome.
        init.maxKouzan = static_cast<short>(Draw(0, 3) == 0 ? Draw(100, 500) : 0);
        init.maxKokudaka = Draw(20, 200) * 1000;
        if (i % 5 == 2)
            init.flags |= SHIRO_FLAG_PORT;
    }
    // Routes need a second pass: the first one resets each record, which would wipe a route
    // already entered for a later castle.
    for (int i = 0; i < count; ++i) {
        // Land routes go to the right and downward neighbours only, so each pair is joined once.
        // The two tests stop at the row's end and at the end of a partly filled last row.
        if ((i + 1) % cols != 0 && i + 1 < count)
            Route(i, i + 1, Draw(ROUTE_BROAD, ROUTE_MOUNTAIN));
        if (i + cols < count)
            Route(i, i + cols, Draw(ROUTE_BROAD, ROUTE_MOUNTAIN));
        // The sea routes skip a row: with 25 castles in 5 columns, castle 3 is joined to castle
        // 13.
        if (i % 7 == 3 && i + 2 * cols < count)
            Route(i, i + 2 * cols, ROUTE_SEA);
    }
}

void MakeClans(int count, int castles)
{
    g_activeDaimyouCount = count;
    g_daimyouInitCount = g_daimyouCount = count + 1;  // the watcher slot
    for (int c = 0; c <= count; ++c) {
        CDaimyou& d = g_daimyou[c];
        d = CDaimyou();
        d.shuka = c;
        std::fill(d.relation, d.relation + DAIMYOU_MAX, static_cast<BYTE>(REL_NOTHING));
        // The watcher slot still gets its own number as shuka and a blank relation row; leaving
        // before the draws means it takes nothing from the random sequence.
        if (c == count)
            break;  // the watcher: no head, no castles
        std::snprintf(d.name, sizeof d.name, "家%d", c);
        d.code = DAIMYOU_PEOPLE_NORMAL;
        d.shikin = Draw(10, 200) * 100;
        d.kouzanGijutsu = static_cast<short>(Draw(100, 1000));
        d.koukaiGijutsu = static_cast<short>(Draw(0, 100));
    }
    for (int c = 0; c < count; ++c) {
        // Every sixth clan serves its neighbour as a vassal; some neighbours
        // keep a non-aggression pact.
        if (c % 6 == 5 && g_daimyou[c - 1].type == DAIMYOU_INDEPENDENT) {
            g_daimyou[c].type = DAIMYOU_SHINJUU;
            g_daimyou[c].shuka = c - 1;
            Relate(c, c - 1, REL_SHINJUU, REL_SHINJUU_SHUKA);
        } else if (c > 0 && Draw(0, 3) == 0) {
            Relate(c, c - 1, REL_FUSEN, REL_FUSEN);
        }
    }
    // Castles in blocks by clan, a few without an owner.
    for (int i = 0; i < castles; ++i) {
        CShiro& s = g_shiro[i];
        s = CShiro();
        // Consecutive castles go to the same clan: 10 castles for 4 clans give 0 to 2, 3 and 4, 5
        // to 7, and 8 and 9. Without clans the owner is -1.
        const int owner = count > 0 ? static_cast<int>(static_cast<long long>(i) * count / castles) : -1;
        // One castle in twenty on average loses its owner, so even a clan with a block of castles
        // can end up with none.
        s.daimyou = static_cast<short>(Draw(0, 19) == 0 ? -1 : owner);
        const SHIRO_INIT& init = g_shiroInit[i];
        s.level = static_cast<BYTE>(Draw(1, init.maxLevel));
        // Half to all of the castle's maximum. The maximum is a multiple of 1000, so dividing by
        // 10 first loses nothing.
        s.kokudaka = init.maxKokudaka / 10 * Draw(5, 10);
        s.keizai = static_cast<short>(Draw(10, init.maxKeizai));
        s.kouzan = static_cast<short>(init.maxKouzan ? Draw(0, init.maxKouzan) : 0);
        s.shubihei = static_cast<short>(Draw(50, 2000));
        s.hyourou = Draw(100, 5000);
        s.minshuu = static_cast<short>(Draw(200, 1000));
    }
}

// Stations the generals evenly over the clans and their castles, then makes those who appear in
// later years. The first `count` rows of g_bushouInit belong to the present generals and the next
// `mitoujou` rows to the later ones.
void MakeBushou(int count, int mitoujou, int clans, int year)
{
    g_bushouInitCount = count + mitoujou;
    std::vector<std::vector<int>> castlesOf(static_cast<size_t>(clans));
    for (int i = 0; i < g_shiroCount; ++i) {
        if (g_shiro[i].daimyou >= 0)
            castlesOf[g_shiro[i].daimyou].push_back(i);
    }
    std::vector<size_t> next(static_cast<size_t>(clans), 0);
    // Draws one general and copies his values into the init row, so both records agree. What
    // depends on his clan or place is set by the callers afterwards.
    auto fill = [year](CBushou& b, BUSHOU_INIT& init, int no) {
        b = CBushou();
        init = BUSHOU_INIT();
        std::snprintf(b.name, sizeof b.name, "武将%d", no);
        std::snprintf(init.name, sizeof init.name, "%s", b.name);
        b.buyuu = static_cast<BYTE>(Draw(20, 100));
        b.seiji = static_cast<BYTE>(Draw(20, 100));
        b.yashin = static_cast<BYTE>(Draw(20, 100));
        b.chuusei = static_cast<BYTE>(Draw(20, 100));
        b.chibou = static_cast<BYTE>(Draw(20, 100));
        b.yasenTousotsu = static_cast<BYTE>(Draw(20, 100));
        b.suigunTousotsu = static_cast<BYTE>(Draw(20, 100));
        b.birthYear = static_cast<short>(year - Draw(15, 70));
        b.deathYear = static_cast<short>(b.birthYear + Draw(40, 85));
        b.kibahei = static_cast<short>(Draw(0, 200));
        b.ashigaruhei = static_cast<short>(Draw(100, 1500));
        b.teppou = static_cast<short>(Draw(0, b.ashigaruhei / 4));
        b.bushouNo = static_cast<short>(no);
        init.buyuu = b.buyuu;
        init.seiji = b.seiji;
        init.chibou = b.chibou;
        init.yasenTousotsu = b.yasenTousotsu;
        init.suigunTousotsu = b.suigunTousotsu;
        init.yashin = b.yashin;
        init.chuusei = b.chuusei;
        init.kibahei = b.kibahei;
        init.ashigaruhei = b.ashigaruhei;
        init.teppou = b.teppou;
        init.birthYear = b.birthYear;
        init.deathYear = b.deathYear;
    };
    g_bushouCount = count;
    int clan = 0;
    for (int g = 0; g < count; ++g) {
        CBushou& b = g_bushou[g];
        BUSHOU_INIT& init = g_bushouInit[g];
        fill(b, init, g);
        // The next clan in turn with a castle that has room.
        int placed = -1;
        // The clan advances after each try, successful or not, so the next general starts with the
        // following clan. After one full round without room he stays unplaced. With no clans the
        // loop does not run, which also keeps the remainder by `clans` from dividing by zero.
        for (int tries = 0; tries < clans && placed < 0; ++tries, clan = (clan + 1) % clans) {
            std::vector<int>& own = castlesOf[clan];
            for (size_t k = 0; k < own.size() && placed < 0; ++k) {
                // The search starts behind the castle last used by this clan, which spreads its
                // generals over its castles instead of filling the first one up.
                const int s = own[(next[clan] + k) % own.size()];
                if (g_shiro[s].bushouCount < SHIRO_BUSHOU_MAX) {
                    placed = s;
                    next[clan] = (next[clan] + k + 1) % own.size();
                    b.daimyou = static_cast<short>(clan);
                }
            }
        }
        if (placed >= 0) {
            CShiro& s = g_shiro[placed];
            // The castle's list and the general's shiro must name each other; both are set here
            // together.
            s.bushouList[s.bushouCount++] = g;
            b.shiro = b.originShiro = static_cast<short>(placed);
            CDaimyou& d = g_daimyou[b.daimyou];
            // The first general placed in a clan becomes its head; later ones find the place
            // taken.
            if (d.toushu < 0)
                d.toushu = g;
            init.daimyou = b.daimyou;
            init.keishou = static_cast<signed char>(Draw(-1, 5));
        } else {
            // A general without a clan gets a castle number but is not entered in that castle's
            // list, so he takes up none of its room.
            b.daimyou = BUSHOU_RONIN;
            b.shiro = static_cast<short>(g_shiroCount > 0 ? Draw(0, g_shiroCount - 1) : -1);
        }
        init.appearPlace = b.shiro;
        init.appearYear = static_cast<short>(year);
        init.birthKind = 0x80;
    }
    // Clans without a general but with castles are alive without a head.
    for (int c = 0; c < clans; ++c) {
        if (g_daimyou[c].toushu < 0 && !castlesOf[c].empty())
            g_daimyou[c].toushu = TOUSHU_NONE;
    }
    // Castle lords: the first general stationed.
    for (int i = 0; i < g_shiroCount; ++i) {
        if (g_shiro[i].bushouCount > 0)
            g_shiro[i].shireikan = static_cast<short>(g_shiro[i].bushouList[0]);
    }
    g_mitoujouCount = mitoujou;
    for (int m = 0; m < mitoujou; ++m) {
        // Continues the numbering after the present generals, which also selects the matching init
        // row.
        const int no = count + m;
        CBushou& b = g_mitoujouBushou[m];
        BUSHOU_INIT& init = g_bushouInit[no];
        fill(b, init, no);
        // Replaces the adult's birth year drawn by fill with an age of 0 to 14. The death year
        // follows from it, and the init row has to be written again to keep matching.
        b.birthYear = static_cast<short>(year - Draw(0, 14));
        b.deathYear = static_cast<short>(b.birthYear + Draw(40, 85));
        init.birthYear = b.birthYear;
        init.deathYear = b.deathYear;
        // The appearance lies 1 to 20 years ahead of the start.
        init.appearYear = static_cast<short>(year + Draw(1, 20));
        init.daimyou = static_cast<short>(clans > 0 && Draw(0, 1) ? Draw(0, clans - 1) : -2);
        init.appearPlace = static_cast<short>(g_shiroCount > 0 ? Draw(0, g_shiroCount - 1) : 0);
    }
}

void MakeGundan(int count, int clans)
{
    int made = 0;
    for (int c = 0; c < clans && made < count; ++c) {
        // The clan's second castle with a general who is not the head leads a corps.
        int seen = 0;
        for (int i = 0; i < g_shiroCount && made < count; ++i) {
            CShiro& s = g_shiro[i];
            if (s.daimyou != c || s.bushouCount == 0)
                continue;
            // Castles without generals were not counted, and only the second counted one
            // qualifies. If its first general is the clan's head, the clan gets no corps, since
            // `seen` has then moved past 2; so a clan has one corps at most.
            if (++seen != 2)
                continue;
            const int leader = s.bushouList[0];
            if (leader == g_daimyou[c].toushu)
                continue;
            CGundan& g = g_gundan[made];
            g.gundanchou = leader;
            g.daimyou = c;
            g.shikin = Draw(0, 50) * 100;
            g.policy = static_cast<WORD>(Draw(GUNDAN_POLICY_TAIKI, GUNDAN_POLICY_SHINKOU_NAISEI));
            // The castle and all generals stationed there take the same corps number, so sums over
            // the corps find both.
            s.gundan = static_cast<short>(made);
            for (int k = 0; k < s.bushouCount; ++k)
                g_bushou[s.bushouList[k]].gundan = static_cast<short>(made);
            ++made;
        }
    }
}

void MakeGunsen(int count, int clans)
{
    g_gunsenTable.m_count = 0;
    // First the owners' ships in the castles with a sea route, then other
    // clans' ships there, until the entries are made or no pair is left.
    for (int round = 0; round <= clans && g_gunsenTable.m_count < count; ++round) {
        for (int i = 0; i < g_shiroCount && g_gunsenTable.m_count < count; ++i) {
            if (!(g_shiroInit[i].flags & SHIRO_FLAG_WATER_ROUTE) || g_shiro[i].daimyou < 0)
                continue;
            // Round 0 takes the castle's owner and round r the clan r - 1, so with 3 clans round 3
            // handles clan 2. The bound on the rounds ends the loop even when the wanted number
            // cannot be reached.
            const int clan = round == 0 ? g_shiro[i].daimyou : round - 1;
            // The owner's own ships were already placed in round 0.
            if (round > 0 && clan == g_shiro[i].daimyou)
                continue;
            g_gunsenTable.AddGunsen(clan, i, Draw(1, 20));
        }
    }
}

void MakeTrade(int year, int kuni)
{
    g_teppouKounyuuCount = 3;
    for (int m = 0; m < g_teppouKounyuuCount; ++m) {
        TEPPOU_KOUNYUU& t = g_teppouKounyuu[m];
        t = TEPPOU_KOUNYUU();
        std::snprintf(t.name, sizeof t.name, "市%d", m);
        // A drawn -1 leaves the province unserved; ListTeppouKounyuu skips negative times.
        for (int k = 0; k < kuni; ++k)
            t.shoyouGessuu[k] = static_cast<signed char>(Draw(-1, 6));
        t.openYear = static_cast<short>(year + Draw(-2, 3));
        t.startPrice = Draw(20, 60);
        t.priceFall = Draw(1, 20) / 10.0;
        t.minPrice = 10.0;
        t.startSupply = Draw(50, 300);
        t.supplyRise = Draw(1, 30);
        t.maxSupply = 2000.0;
    }
    for (int k = 0; k < kuni; ++k) {
        TEPPOU_SEISAN& p = g_teppouSeisan[k];
        p = TEPPOU_SEISAN();
        // About one province in four gets gun production; the others keep the values of a fresh
        // record.
        if (Draw(0, 3) == 0) {
            p.startYear = static_cast<short>(year + Draw(-3, 5));
            p.initial = Draw(10, 100);
            p.increase = Draw(1, 50) / 10.0;
            p.maximum = 500.0;
        }
    }
    g_tradingPartnerCount = 2;
    for (int i = 0; i < g_tradingPartnerCount; ++i) {
        CTradingPartner& t = g_tradingPartners[i];
        t = CTradingPartner();
        std::snprintf(t.name, sizeof t.name, "港%d", i);
        for (int k = 0; k < kuni; ++k) {
            t.uriage[k] = Draw(0, 500);
            // Delivery always takes at least one month here, because SendKouekisen uses the value
            // as it stands, without a test for negative ones.
            t.shoyouGessuu[k] = static_cast<signed char>(Draw(1, 12));
        }
        for (int s = 0; s < g_shiroCount; ++s)
            t.kouekiKahi[s] = static_cast<BYTE>(g_shiroInit[s].flags & SHIRO_FLAG_PORT ? 1 : 0);
    }
}

}  // namespace

// Asks for as many records as the tables hold. One clan slot is left for the watcher, and no later
// generals are requested, since they would take init rows away from the present ones.
WORLD_GEN_SETUP CapacityWorldSetup()
{
    WORLD_GEN_SETUP setup;
    setup.daimyou = DAIMYOU_MAX - 1;
    setup.shiro = SHIRO_MAX;
    setup.bushou = BUSHOU_MAX;
    setup.mitoujou = 0;
    setup.kuni = KUNI_MAX;
    setup.gundan = GUNDAN_MAX;
    setup.gunsen = GUNSEN_ENTRY_MAX;
    return setup;
}

void ClearWorld()
{
    // The rows have to be cleared while the count still tells how many are in use.
    for (int i = 0; i < g_bushouInitCount; ++i)
        g_bushouInit[i] = BUSHOU_INIT();
    g_bushouInitCount = 0;
    ClearWorldTables();
}

// The sizes are clamped to the tables, so an oversized or negative request still gives a world.
// The same setup gives the same world again, because the seed is set before the first draw.
void GenerateWorld(const WORLD_GEN_SETUP& setup)
{
    ClearWorld();
    MsSrand(setup.seed);
    const int clans = Clamp(setup.daimyou, 0, DAIMYOU_MAX - 1);
    const int castles = Clamp(setup.shiro, 0, SHIRO_MAX);
    const int kuni = Clamp(setup.kuni, 1, KUNI_MAX);
    g_kuniCount = kuni;
    // Any unit other than 10 becomes 1, so the divisions by g_heiUnit never meet a zero.
    g_heiUnit = setup.heiUnit == 10 ? 10 : 1;
    g_year = g_startYear = setup.year == 0 ? 1 : setup.year;
    g_month = g_startMonth = Clamp(setup.month, 1, 12);
    MakeCastles(castles, kuni);
    MakeClans(clans, castles);
    const int mitoujou = Clamp(setup.mitoujou, 0, BUSHOU_INIT_MAX);
    // Later generals are granted their init rows first; the present ones get what is left, up to
    // their own table's limit.
    const int bushou = Clamp(setup.bushou, 0, std::min(BUSHOU_MAX, BUSHOU_INIT_MAX - mitoujou));
    MakeBushou(bushou, mitoujou, clans, g_year);
    MakeGundan(Clamp(setup.gundan, 0, GUNDAN_MAX), clans);
    MakeGunsen(Clamp(setup.gunsen, 0, GUNSEN_ENTRY_MAX), clans);
    MakeTrade(g_year, kuni);
    // Copied only after clans, generals and corps have written to the castles, so the snapshot
    // equals the finished state. ConsumeChoubeiKanouSuu measures its losses from it.
    for (int i = 0; i < castles; ++i)
        g_shiroSnapshot[i] = g_shiro[i];
    // The order covers the watcher slot too, as g_daimyouInitCount is one more than the number of
    // clans.
    for (int c = 0; c < g_daimyouInitCount; ++c)
        g_daimyouOrder[c] = c;
    g_phase = PHASE_JINJI;
    g_playerDaimyou = clans;  // the watcher slot
    g_spectator = 1;
    g_portShiroCount = CountPortShiro();
    g_gameOver = 0;
}

// Orders every generalStep-th general and every entryStep-th fleet to move; a step of 3 takes
// records 0, 3, 6 and so on. Steps below 1 count as 1, since a step of 0 would never end the loop.
void GiveWorldSortieOrders(int generalStep, int entryStep)
{
    for (int g = 0; g < g_bushouCount; g += std::max(generalStep, 1)) {
        CBushou& b = g_bushou[g];
        if (b.daimyou < 0 || b.shiro < 0)
            continue;
        // The target is the far end of the castle's first route, whoever owns it; a castle without
        // routes gives no order.
        const int target = g_shiroInit[b.shiro].route[0];
        if (target < 0)
            continue;
        b.sortieTarget = static_cast<short>(target);
        b.originShiro = b.shiro;
        b.flags |= BUSHOU_FLAG_ORDERED;
        // The flag must agree with the kind of the chosen route, because SendWorldArmiesBack tells
        // land marches from sea ones by it.
        if (g_shiroInit[b.shiro].routeKind[0] == ROUTE_SEA)
            b.flags |= BUSHOU_FLAG_BY_SEA;
    }
    for (int e = 0; e < g_gunsenTable.m_count; e += std::max(entryStep, 1)) {
        GUNSEN_ENTRY& entry = g_gunsenTable.m_entries[e];
        const SHIRO_INIT& init = g_shiroInit[entry.shiro];
        // The route list ends at its first negative entry. A fleet whose castle has no sea route
        // keeps its destination as it was.
        for (int r = 0; r < SHIRO_ROUTE_MAX && init.route[r] >= 0; ++r) {
            if (init.routeKind[r] == ROUTE_SEA) {
                entry.destination = init.route[r];
                break;
            }
        }
    }
}

// Makes armies meet on the road: for every `every`-th land march, one hostile general in the
// target castle is sent toward the marching army's castle. It needs the sortie targets to be set
// already, and it changes nothing where no march exists.
void SendWorldArmiesBack(int every)
{
    auto hostile = [](int x, int y) {
        // The limits are checked before the relation is read, so a clan number outside the table
        // counts as not hostile.
        return x >= 0 && x < DAIMYOU_MAX && y >= 0 && y < DAIMYOU_MAX && RelationCode(g_daimyou[x].relation[y]) <= 1;
    };
    int marches = 0;
    for (int g = 0; g < g_bushouCount; ++g) {
        const CBushou& b = g_bushou[g];
        const int from = b.shiro, to = b.sortieTarget;
        // The counter stands after the other tests so that it rises only for land marches with a
        // valid start. With `every` 3, the third, sixth and ninth are answered.
        if (to < 0 || (b.flags & BUSHOU_FLAG_BY_SEA) || from < 0 || ++marches % std::max(every, 1) != 0)
            continue;
        const CShiro& target = g_shiro[to];
        for (int k = 0; k < target.bushouCount; ++k) {
            CBushou& o = g_bushou[target.bushouList[k]];
            // Only a general without a target of his own is sent, and only the first that fits. If
            // he stands later in the table than g, the outer loop will reach him and count his
            // march as well.
            if (o.sortieTarget == -1 && o.daimyou >= 0 &&
                hostile(GetTopDaimyou(o.daimyou), GetTopDaimyou(b.daimyou))) {
                o.sortieTarget = static_cast<short>(from);
                o.flags |= BUSHOU_FLAG_ORDERED;
                break;
            }
        }
    }
}
