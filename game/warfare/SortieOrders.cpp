/*
 * Holds the rules for sortie orders, apart from any window. A source is checked first, then the
 * destination against it, then come the limit and the candidates, and OrderSortieGenerals finally
 * writes the order into g_bushou. Only that last step changes the world; the others read it and
 * answer with a text, a number or a list. Clans are mostly compared through GetTopDaimyou, so the
 * daimyou passed in should be a top clan.
 */
#include "SortieOrders.h"

#include "RouteCost.h"
#include "WordAssign.h"
#include "World.h"

namespace {

bool ValidShiro(int shiro) { return shiro >= 0 && shiro < g_shiroCount; }

bool ValidBushou(int bushou) { return bushou >= 0 && bushou < g_bushouCount; }

int RelationCodeOf(int from, int toward)
{
    // Clans out of range count as having no relation, so the "> REL_NOTHING" tests below do not
    // refuse on their account.
    if (from < 0 || from >= DAIMYOU_MAX || toward < 0 || toward >= DAIMYOU_MAX)
        return REL_NOTHING;
    return RelationCode(g_daimyou[from].relation[toward]);
}

template <class F>
void ForEachListed(const int* list, int count, F&& f)
{
    // Stops at SHIRO_BUSHOU_MAX even if the count is larger, and skips entries that are not valid
    // generals, so callers can index g_bushou freely.
    for (int k = 0; k < count && k < SHIRO_BUSHOU_MAX; ++k)
        if (ValidBushou(list[k]))
            f(list[k]);
}

}  // namespace

SORTIE_SOURCE CheckSortieSource(int daimyou, int shiro)
{
    SORTIE_SOURCE result;
    if (!ValidShiro(shiro) || daimyou < 0 || daimyou >= DAIMYOU_MAX)
        return result;
    const int head = g_daimyou[daimyou].toushu;
    // The distance rule applies only when the clan's head and his castle are both valid; otherwise
    // it is passed over and the source is judged on ownership alone.
    if (ValidBushou(head) && ValidShiro(g_bushou[head].shiro)) {
        const int h = g_shiroInit[g_bushou[head].shiro].kuni;
        const int p = g_shiroInit[shiro].kuni;
        if (h != p && !IsKuniAdjacent(h, p)) {
            result.refusal = "当主の所在地から遠すぎるため、出陣指示できません\n"
                             "（当主と同じ国か、隣接国のみ出陣指示可能です）";
            return result;
        }
    }
    const CShiro& s = g_shiro[shiro];
    // Castles of vassals qualify too, but a besieged castle cannot send anyone out. Failing here
    // leaves the refusal empty, so the caller has no text to show.
    result.accepted = s.daimyou >= 0 && GetTopDaimyou(s.daimyou) == daimyou && s.houiBushouCount == 0;
    return result;
}

int SortieLinkKind(int source, int destination, bool byWater)
{
    if (!ValidShiro(source))
        return -1;
    const SHIRO_INIT& init = g_shiroInit[source];
    int k = -1;
    // The route list ends at the first -1 or at SHIRO_ROUTE_MAX, and the same destination may
    // appear in it more than once with different kinds.
    for (int r = 0; r < SHIRO_ROUTE_MAX && init.route[r] != -1; ++r) {
        if (init.route[r] != destination)
            continue;
        const int t = init.routeKind[r];
        // By water a sea link replaces whatever was found before; by land it counts only while
        // nothing else is known, and any land link replaces it. Links listed as sea, mountain,
        // narrow thus give ROUTE_SEA by water and ROUTE_NARROW by land.
        if ((byWater || k == -1) && t == ROUTE_SEA)
            k = ROUTE_SEA;
        if (byWater && k != -1)
            continue;
        // Among land links the broad road beats the narrow one, and the narrow one beats the
        // mountain path, whatever their order in the list.
        if (t == ROUTE_BROAD)
            k = ROUTE_BROAD;
        else if (t == ROUTE_NARROW && k != ROUTE_BROAD)
            k = ROUTE_NARROW;
        else if (t == ROUTE_MOUNTAIN && k != ROUTE_BROAD && k != ROUTE_NARROW)
            k = ROUTE_MOUNTAIN;
    }
    return k;
}

CString CheckSortieDestination(int daimyou, int source, int destination, bool byWater)
{
    if (!ValidShiro(destination))
        return ReplaceWordShiro("隣接した城しか出陣できません");
    const int k = SortieLinkKind(source, destination, byWater);
    if (k == -1)
        return ReplaceWordShiro("隣接した城しか出陣できません");
    if (byWater && k != ROUTE_SEA)
        return ReplaceWordSuiro("水路で接続されていません");
    // By land SortieLinkKind gives ROUTE_SEA only when no land link exists, so this does not
    // refuse castles joined both ways.
    if (!byWater && k == ROUTE_SEA)
        return ReplaceWordRikuro("陸路で接続されていません");
    const CShiro& c = g_shiro[destination];
    // An ownerless castle has no relation toward anyone: it is open to attack.
    if (c.daimyou >= 0 && GetTopDaimyou(c.daimyou) != daimyou && RelationCodeOf(c.daimyou, daimyou) > REL_NOTHING &&
        c.houiBushouCount == 0)
        return ReplaceWordShiro(ReplaceWordDaimyouke("敵に包囲されていない同盟大名家および従属大名家の城へは出陣できません"));
    // An ally's castle gets past the test above once it is besieged, which allows a relief army.
    // Here the besieger is checked: an allied one bars the sortie, while the clan's own siege can
    // be reinforced.
    if (c.houiDaimyou != -1) {
        const int t = GetTopDaimyou(c.houiDaimyou);
        if (t != daimyou && RelationCodeOf(t, daimyou) > REL_NOTHING)
            return ReplaceWordShiro(ReplaceWordDaimyouke("同盟を結んでいる大名家が攻撃している城には出陣できません"));
    }
    return CString();
}

int SortieGeneralLimit(int daimyou, int destination, bool sortie)
{
    if (!ValidShiro(destination))
        return 0;
    const CShiro& c = g_shiro[destination];
    auto staying = [destination](int b) {
        const CBushou& g = g_bushou[b];
        // A general under orders to go elsewhere frees his place.
        return !(g.flags & BUSHOU_FLAG_ORDERED) || g.sortieTarget == destination;
    };
    int s = 0, o = 0;
    // A sortie counts places in the siege army, and only if the clan itself leads that siege; a
    // move counts places among the generals inside the castle.
    if (sortie) {
        if (c.houiBushouCount > 0 && c.houiDaimyou == daimyou)
            ForEachListed(c.houiBushouList, c.houiBushouCount, [&](int b) { s += staying(b) ? 1 : 0; });
    } else {
        ForEachListed(c.bushouList, c.bushouCount, [&](int b) { s += staying(b) ? 1 : 0; });
    }
    for (int i = 0; i < g_bushouCount; ++i) {
        const CBushou& g = g_bushou[i];
        if (g.daimyou < 0 || GetTopDaimyou(g.daimyou) != daimyou)
            continue;
        o += (sortie ? g.sortieTarget : g.moveTarget) == destination ? 1 : 0;
    }
    // Can be zero or negative, so callers must compare it as a signed number.
    return SHIRO_BUSHOU_MAX - s - o;
}

std::vector<int> SortieCandidates(int daimyou, int source)
{
    std::vector<int> out;
    if (!ValidShiro(source))
        return out;
    const CShiro& s = g_shiro[source];
    const bool own = s.daimyou >= 0 && GetTopDaimyou(s.daimyou) == daimyou;
    // Generals who belong to a gundan or already have an order are not offered.
    auto take = [&](int b) {
        const CBushou& g = g_bushou[b];
        if (g.gundan == -1 && !(g.flags & BUSHOU_FLAG_ORDERED))
            out.push_back(b);
    };
    // From a castle the clan does not hold, the army can only leave the siege camp, so the
    // besieging generals are listed in place of those inside.
    if (own)
        ForEachListed(s.bushouList, s.bushouCount, take);
    else
        ForEachListed(s.houiBushouList, s.houiBushouCount, take);
    return out;
}

void OrderSortieGenerals(const std::vector<int>& generals, int destination, bool byWater)
{
    for (int b : generals) {
        // Garrison entries are skipped: they have no record in g_bushou that could hold an order.
        if ((b & 0x8000) || !ValidBushou(b))
            continue;
        CBushou& g = g_bushou[b];
        g.sortieTarget = static_cast<short>(destination);
        // This flag also takes the general out of SortieCandidates, so he cannot be ordered twice.
        // He stays in his castle's lists for now; only the order is recorded.
        g.flags |= BUSHOU_FLAG_ORDERED;
        if (byWater)
            g.flags |= BUSHOU_FLAG_BY_SEA;
        else
            g.flags &= static_cast<WORD>(~BUSHOU_FLAG_BY_SEA);
        g.originShiro = g.shiro;
    }
}
