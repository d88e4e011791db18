#include "GeneralPlacement.h"

#include "BushouLifecycle.h"
#include "GameUi.h"
#include "PortSearch.h"
#include "Random.h"
#include "RouteCost.h"
#include "RouteGuide.h"
#include "TableEndMove.h"
#include "World.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

bool IsValidShiro(int shiro)
{
    return shiro >= 0 && shiro < g_shiroCount;
}

// Detaches the general from his old castle's list, names `shiro` as his
// castle and lists him there when it has room.
void PlaceStep(int bushou, int shiro)
{
    CBushou& b = g_bushou[bushou];
    DetachBushouFromShiro(bushou);
    b.shiro = static_cast<short>(shiro);
    b.flags &= static_cast<WORD>(~BUSHOU_FLAG_BESIEGING);
    CShiro& s = g_shiro[shiro];
    if (s.bushouCount >= 0 && s.bushouCount < SHIRO_BUSHOU_MAX)
        s.bushouList[s.bushouCount++] = bushou;
}

bool HasRoom(const CShiro& s)
{
    return s.bushouCount < SHIRO_BUSHOU_MAX;
}

int ShiroTop(int shiro)
{
    return GetTopDaimyou(g_shiro[shiro].daimyou);
}

// The most targets of a far search that the landmarks' bounds guide to:
// their bound takes a step per target at each castle the search reaches.
constexpr size_t FEW_TARGETS = 32;

}  // namespace

void DetachBushouFromShiro(int bushou)
{
    const CBushou& b = g_bushou[bushou];
    if (!IsValidShiro(b.shiro))
        return;
    if (b.flags & BUSHOU_FLAG_BESIEGING)
        g_shiro[b.shiro].RemoveHouiBushou(bushou);
    else
        g_shiro[b.shiro].RemoveBushou(bushou);
}

bool MoveBushouToShiro(int bushou, int shiro, bool force, bool expensiveSea)
{
    if (!IsValidShiro(shiro))
        return false;
    // The castle's counts are read once the general's side is known: asked
    // for from memory together with his record.
    __builtin_prefetch(&g_shiro[shiro].bushouCount);
    const int top = GetTopDaimyou(g_bushou[bushou].daimyou);
    // The castles' sides as the war-ship table keeps them, when it does: the
    // search then reads a castle's record only where it is of the side.
    const int* tops = g_gunsenTable.ShiroTops();
    auto sideOf = [tops](int i) { return tops ? tops[i] : ShiroTop(i); };
    const CShiro& target = g_shiro[shiro];
    if (sideOf(shiro) == top && HasRoom(target) && target.houiBushouCount == 0) {
        PlaceStep(bushou, shiro);
        return true;
    }

    // The nearest castle of the side that qualifies, the lowest index among
    // equal ones; with none reachable, the first castle that qualifies. No
    // search is needed when no castle qualifies. When one of the first
    // castles the search reaches qualifies, the first castle is not needed
    // and not looked for. When none of the castles a longer walk reaches
    // qualifies, the search goes on guided towards the castles that do.
    const int routeType = expensiveSea ? ROUTE_TYPE_DEAR_SEA : ROUTE_TYPE_ALL;
    CRouteSearch search(-1, shiro, routeType);
    const int guideFrom = std::max(64, g_shiroCount / 32);
    auto best = [&](auto qualifies) {
        auto ofSide = [&](int i) { return sideOf(i) == top && qualifies(g_shiro[i]); };
        bool reached = false, exhausted = false;
        int castle = 0, cost = 0;
        auto walk = [&](int& i, int until) {
            for (; i < until && !reached; ++i) {
                if (!search.Settled(i, &castle, &cost)) {
                    exhausted = true;
                    return;
                }
                reached = ofSide(castle);
            }
        };
        int walked = 0;
        walk(walked, 64);
        int first = 0;
        while (!reached && first < g_shiroCount && !ofSide(first))
            ++first;
        if (first == g_shiroCount)
            return -1;
        walk(walked, guideFrom);
        if (!reached && !exhausted) {
            std::vector<short> targets;
            for (int i = first; i < g_shiroCount; ++i) {
                if (ofSide(i))
                    targets.push_back(static_cast<short>(i));
            }
            std::vector<short> found(static_cast<size_t>(g_shiroCount));
            const CRouteTables& tables = CurrentRouteTables();
            // A few targets are guided towards by the landmarks' bounds,
            // worked out only where the search goes; many by exact bounds.
            const CRouteLandmarks* landmarks =
                targets.size() <= FEW_TARGETS ? RouteLandmarks(tables, routeType) : nullptr;
            const int goals = static_cast<int>(targets.size());
            const int n =
                landmarks ? CheapestGoalsGuided(tables, shiro, routeType, CLandmarkBound(tables, *landmarks, targets),
                                                targets.data(), goals, found.data())
                          : CheapestGoalsGuided(tables, shiro, routeType, RouteCostBoundsTo(tables, targets, routeType),
                                                targets.data(), goals, found.data());
            if (n >= 0)
                return n > 0 ? static_cast<int>(*std::min_element(found.begin(), found.begin() + n)) : first;
        }
        const short* found = nullptr;
        int count = 0;
        // The castles walked before the one that qualifies do not.
        search.Cheapest(ofSide, &found, &count, reached ? walked - 1 : walked);
        return count > 0 ? static_cast<int>(found[0]) : first;
    };
    int chosen = best([](const CShiro& s) { return s.houiBushouCount == 0 && HasRoom(s); });
    if (chosen < 0)
        chosen = best([](const CShiro& s) { return HasRoom(s); });
    if (chosen < 0 && force)
        chosen = best([](const CShiro&) { return true; });
    if (chosen < 0)
        return false;
    PlaceStep(bushou, chosen);
    return true;
}

bool MoveBushouToNeighbourShiro(int bushou, int shiro, bool allowBesieged)
{
    if (!IsValidShiro(shiro))
        return false;
    const int top = GetTopDaimyou(g_bushou[bushou].daimyou);
    const SHIRO_INIT& init = g_shiroInit[shiro];
    for (int pass = 0; pass < (allowBesieged ? 2 : 1); ++pass) {
        for (int r = 0; r < SHIRO_ROUTE_MAX && init.route[r] != -1; ++r) {
            const int n = init.route[r];
            if (!IsValidShiro(n) || ShiroTop(n) != top || !HasRoom(g_shiro[n]))
                continue;
            if (pass == 0 && g_shiro[n].houiBushouCount != 0)
                continue;
            PlaceStep(bushou, n);
            return true;
        }
    }
    return false;
}

bool MoveBushouToFirstShiro(int bushou)
{
    const int top = GetTopDaimyou(g_bushou[bushou].daimyou);
    // The castles' sides from the war-ship table where it keeps them: a walk
    // over one number per castle rather than over the castle records (the
    // generals of a fallen castle without a clan come here, and mostly find
    // none).
    const int* tops = g_gunsenTable.ShiroTops();
    for (int i = 0; i < g_shiroCount; ++i) {
        if ((tops ? tops[i] : ShiroTop(i)) == top) {
            PlaceStep(bushou, i);
            return true;
        }
    }
    return false;
}

void PlaceBushouInShiro(int bushou, int shiro)
{
    if (!IsValidShiro(shiro))
        return;
    if (HasRoom(g_shiro[shiro])) {
        PlaceStep(bushou, shiro);
        return;
    }
    if (MoveBushouToNeighbourShiro(bushou, shiro, true) ||
        MoveBushouToShiro(bushou, shiro, true, false))
        return;
    CBushou& b = g_bushou[bushou];
    DetachBushouFromShiro(bushou);
    b.shiro = static_cast<short>(shiro);
    b.flags &= static_cast<WORD>(~BUSHOU_FLAG_BESIEGING);
}

int PickRandomShiroInKuni(int kuni, int daimyou)
{
    const int top = daimyou == -1 ? -1 : GetTopDaimyou(daimyou);
    int n = 0;
    for (int i = 0; i < g_shiroCount; ++i)
        if (g_shiroInit[i].kuni == kuni && (daimyou == -1 || ShiroTop(i) == top))
            ++n;
    if (n == 0)
        return -1;
    int k = static_cast<int>(MsRand() / 32768.0 * n);
    for (int i = 0; i < g_shiroCount; ++i)
        if (g_shiroInit[i].kuni == kuni && (daimyou == -1 || ShiroTop(i) == top) && k-- == 0)
            return i;
    return -1;
}

void ValidateBushouLocations()
{
    ValidateBushouLocations(VALIDATE_EXTRAS());
}

void ValidateBushouLocations(const VALIDATE_EXTRAS& extras)
{
    // The top clan of every clan, looked up once: retiring a general and
    // moving one change no clan's master and no castle's owner.
    std::vector<int> tops(DAIMYOU_MAX);
    for (int c = 0; c < DAIMYOU_MAX; ++c)
        tops[static_cast<size_t>(c)] = GetTopDaimyou(c);
    auto topOf = [&tops](int c) { return c >= 0 && c < DAIMYOU_MAX ? tops[static_cast<size_t>(c)] : c; };
    // Every castle's lists are rebuilt from empty, with its owner's top clan
    // and the lengths of its lists kept beside the castle records: the walks
    // below only write to a castle's record, unless a general has to move.
    // The walk over the castles writes the lengths kept so far (none, unless
    // a move of flagged generals listed some first). A field is written only
    // when it changes: most castles are neither besieged nor blockaded, and
    // a record left unwritten costs far less than one written.
    const size_t castles = static_cast<size_t>(g_shiroCount > 0 ? g_shiroCount : 0);
    std::vector<int> castleTop(castles);
    std::vector<signed char> listed(castles, 0), besiegers(castles, 0);
    // The last listed besieger's top clan, -1 none.
    std::vector<short> besiegerTop(castles, -1);
    // A general who stays where he is gets number `number` in his castle's
    // list (or in none: a held general, one of no clan). False when he
    // leaves the table or has to move. `live`: the castles' lengths, besieger
    // clans and top clans (castleTop) are those of the walk over the
    // castles; else that walk is still to come, and the lengths and besieger
    // clans are kept beside only.
    auto stays = [&](const CBushou& b, int number, bool live) {
        if (b.daimyou < 0)
            return b.daimyou != BUSHOU_GONE && b.daimyou != BUSHOU_RONIN;
        const int from = b.shiro;
        if (!IsValidShiro(from))
            return false;
        const size_t c = static_cast<size_t>(from);
        CShiro& s = g_shiro[from];
        if (b.flags & BUSHOU_FLAG_BESIEGING) {
            const int k = besiegers[c];
            if (k < SHIRO_BUSHOU_MAX) {
                s.houiBushouList[k] = number;
                besiegers[c] = static_cast<signed char>(k + 1);
                besiegerTop[c] = static_cast<short>(topOf(b.daimyou));
                if (live) {
                    s.houiBushouCount = besiegers[c];
                    s.houiDaimyou = besiegerTop[c];
                }
            }
            return true;
        }
        if (topOf(b.daimyou) != (live ? castleTop[c] : topOf(s.daimyou)))
            return false;
        const int k = listed[c];
        if (k < SHIRO_BUSHOU_MAX) {
            s.bushouList[k] = number;
            listed[c] = static_cast<signed char>(k + 1);
            if (live)
                s.bushouCount = listed[c];
        }
        return true;
    };
    // The entry of the castle's list a general is listed in is asked for
    // from memory a few generals ahead.
    constexpr int AHEAD = 16;
    auto prefetchAhead = [&listed, &besiegers](int i) {
        if (i + AHEAD >= g_bushouCount)
            return;
        const CBushou& next = g_bushou[i + AHEAD];
        if (IsValidShiro(next.shiro)) {
            const size_t c = static_cast<size_t>(next.shiro);
            const CShiro& s = g_shiro[next.shiro];
            // The entry he will most likely take: the next one of the list
            // as it stands now (the later lines of a long list are not the
            // first line's).
            const int k = (next.flags & BUSHOU_FLAG_BESIEGING) ? besiegers[c] : listed[c];
            const int at = k >= 0 && k < SHIRO_BUSHOU_MAX ? k : 0;
            __builtin_prefetch((next.flags & BUSHOU_FLAG_BESIEGING) ? &s.houiBushouList[at] : &s.bushouList[at], 1);
        }
    };
    // The walk over the generals below starts at general `first`. With a
    // move of flagged generals, the generals before the first mover keep
    // their places: they are listed as the move walks over them (none
    // retires before them, so each one's number is his index), up to the
    // first who does not stay where he is. He and all after him, the movers
    // last, are left to the walk below, which starts once the table, the
    // heads and leaders are renumbered, and the walk over the castles has
    // renumbered the lords.
    int first = 0;
    CBushouRenumbering moved;
    const CBushouRenumbering* lords = extras.lords;
    if (extras.moveFlagged != 0) {
        bool listing = true;
        moved.MoveFlagged(extras.moveFlagged, [&](int i, int k, const CBushou& b) {
            listing = listing && k == i;
            if (!listing)
                return;
            if (i + AHEAD < g_bushouCount && IsValidShiro(g_bushou[i + AHEAD].shiro))
                __builtin_prefetch(&g_shiro[g_bushou[i + AHEAD].shiro].daimyou);
            prefetchAhead(i);
            if (stays(b, k, false))
                first = k + 1;
            else
                listing = false;
        });
        moved.RenumberHeads();
        lords = &moved;
    }
    if (lords && lords->Identity())
        lords = nullptr;
    // The castles with assault progress, when idle sieges end.
    std::vector<int> assaulted;
    // A castle's blockader lies far from its other fields: both are asked
    // for from memory a few castles ahead.
    for (int i = 0; i < g_shiroCount; ++i) {
        if (i + AHEAD < g_shiroCount) {
            __builtin_prefetch(&g_shiro[i + AHEAD].fuusaDaimyou);
            __builtin_prefetch(&g_shiro[i + AHEAD].bushouCount, 1);
        }
        CShiro& s = g_shiro[i];
        const size_t c = static_cast<size_t>(i);
        if (lords) {
            const short lord = static_cast<short>((*lords)(s.shireikan));
            if (lord != s.shireikan)
                s.shireikan = lord;
        }
        if (extras.endIdleSieges && s.siegeProgress != 0)
            assaulted.push_back(i);
        if (s.bushouCount != listed[c])
            s.bushouCount = listed[c];
        if (s.houiBushouCount != besiegers[c])
            s.houiBushouCount = besiegers[c];
        if (s.houiDaimyou != besiegerTop[c])
            s.houiDaimyou = besiegerTop[c];
        if (s.fuusaDaimyou != -1)
            s.fuusaDaimyou = -1;
        castleTop[c] = topOf(s.daimyou);
    }
    // The generals to go are taken out of the table together at the end
    // (one by one each removal would move the rest of the table). The lists
    // get every general's number as it will be then: his index less the
    // generals retired before him, all known when he is reached.
    // Both are made when the first general retires (usually none does;
    // nothing before that changes a clan's head or a corps' leader).
    std::vector<char> retired;
    int removed = 0;
    std::optional<CRetirementPass> pass;
    auto retire = [&](int i, bool archive) {
        if (!pass) {
            pass.emplace();
            retired.assign(static_cast<size_t>(g_bushouCount), 0);
        }
        pass->Retire(i, archive);
        retired[static_cast<size_t>(i)] = 1;
        ++removed;
    };
    // After general i was placed by a move: his list entry (the last one of
    // his castle's list when it had room) gets his number, and the lengths
    // kept beside are read again from the castles the move touched.
    auto placed = [&](int i, int from) {
        const int to = g_bushou[i].shiro;
        for (int c : {from, to}) {
            if (!IsValidShiro(c))
                continue;
            const CShiro& s = g_shiro[c];
            listed[static_cast<size_t>(c)] = s.bushouCount;
            besiegers[static_cast<size_t>(c)] = s.houiBushouCount;
        }
        if (!IsValidShiro(to))
            return;
        CShiro& s = g_shiro[to];
        const int n = s.bushouCount;
        if (n > 0 && n <= SHIRO_BUSHOU_MAX && s.bushouList[n - 1] == i)
            s.bushouList[n - 1] = i - removed;
    };
    for (int i = first; i < g_bushouCount; ++i) {
        prefetchAhead(i);
        CBushou& b = g_bushou[i];
        if (stays(b, i - removed, true))
            continue;
        if (b.daimyou == BUSHOU_GONE) {
            retire(i, false);
            continue;
        }
        if (b.daimyou == BUSHOU_RONIN) {
            retire(i, true);
            continue;
        }
        const int from = b.shiro;
        if (!IsValidShiro(from)) {
            // A general of a clan without a castle field: the clan's first
            // castle, else he cannot stand anywhere.
            if (MoveBushouToFirstShiro(i))
                placed(i, from);
            else
                retire(i, false);
            continue;
        }
        // A general found in a castle of another top clan.
        const int top = topOf(b.daimyou);
        const CShiro& s = g_shiro[from];
        const bool alive = b.daimyou < g_daimyouInitCount &&
                           g_daimyou[b.daimyou].toushu != TOUSHU_EXTINCT;
        if (alive && GameUi().ShowsDebugNotices()) {
            char text[512];
            std::snprintf(text, sizeof text,
                          "Debug Message : %sの所属大名 %s(主家:%s)と現在いる城(%s)の所有大名 "
                          "%s(主家:%s)が食い違っていますので武将を強制移動します",
                          b.name, DaimyouName(b.daimyou), DaimyouName(top),
                          g_shiroInit[from].name, DaimyouName(s.daimyou),
                          DaimyouName(GetTopDaimyou(s.daimyou)));
            GameUi().DebugNotice(text);
        }
        if (MoveBushouToShiro(i, from, true, false)) {
            placed(i, from);
            continue;
        }
        if (alive && !g_autoRunning) {
            char text[256];
            std::snprintf(text, sizeof text,
                          "Debug Message : 移動可能な城が無いので%sは削除されました", b.name);
            GameUi().DebugNotice(text);
        }
        retire(i, false);
    }
    if (removed > 0)
        RemoveRetiredBushou(retired, false);
    // The castles' top clans are still those of the walk over the castles
    // (no castle changed hands since): the war-ship table gets them before
    // the first lifted blockade looks for ports.
    bool topsOffered = false;
    auto offerTops = [&]() {
        if (!topsOffered)
            g_gunsenTable.OfferShiroTops(castleTop.data());
        topsOffered = true;
    };
    for (int e = 0; e < g_gunsenTable.m_count; ++e) {
        const GUNSEN_ENTRY& entry = g_gunsenTable.m_entries[e];
        if (entry.ships <= 0 || !(entry.flags & GUNSEN_FLAG_BLOCKADE) || !IsValidShiro(entry.shiro))
            continue;
        CShiro& s = g_shiro[entry.shiro];
        if (s.houiBushouCount == 0) {
            offerTops();
            g_gunsenTable.WithdrawBlockade(entry.shiro, -1, entry.shiro, 10000);
        } else {
            s.fuusaDaimyou = s.houiDaimyou;
        }
    }
    for (int c : assaulted) {
        if (g_shiro[c].houiBushouCount == 0)
            g_shiro[c].siegeProgress = 0;
    }
}
