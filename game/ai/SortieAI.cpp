// The computer half of the sortie phase (CMilitaryPhase): which castles a
// unit's generals march on this month, and which war ships sail with them or
// go to cut a castle's water route. Orders are marks; the battle resolution
// at the phase end carries them out.
#include "MilitaryPhase.h"

#include "AiUnit.h"
#include "GunsenTable.h"
#include "Random.h"
#include "RouteCost.h"
#include "SiegeBattle.h"
#include "SortInt.h"
#include "SortList.h"
#include "WorldFormulas.h"
#include "WorldSums.h"

#include <algorithm>
#include <optional>
#include <map>
#include <unordered_set>
#include <vector>

namespace {

// How EstimateSiegeMonths is to treat the water side: as the castle stands, with an attack by sea,
// or without one.
enum { SIEGE_AS_NOW = 0, SIEGE_SEA_ATTACK = 1, SIEGE_NO_SEA_ATTACK = 2 };
constexpr int SORTIE_BUSHOU_MAX = SHIRO_BUSHOU_MAX;
// The most war ships the clan gathers at one target, blockading or on their way.
constexpr int SHIPS_PER_SHIRO = 200;

// A horseman counts as three foot soldiers: 100 foot and 50 horse make 250.
int Strength(int b) { return g_bushou[b].ashigaruhei + 3 * g_bushou[b].kibahei; }

// x's relation code toward y is hostile (0 or 1); a castle without owner is
// everybody's prey.
bool RegardsHostile(int x, int y)
{
    // The relation is read in one direction only, so the order of the arguments matters: the
    // callers ask sometimes how a neighbour regards the clan, sometimes how the clan regards the
    // neighbour.
    if (x < 0 || y < 0)
        return true;
    return RelationCode(g_daimyou[x].relation[y]) <= REL_NOTHING;
}

// The castle's route list, each castle once (at its first place).
struct NEIGHBOURS {
    int shiro[SHIRO_ROUTE_MAX];
    int count = 0;
    const int* begin() const { return shiro; }
    const int* end() const { return shiro + count; }
};
NEIGHBOURS Neighbours(int shiro)
{
    NEIGHBOURS out;
    const SHIRO_INIT& init = g_shiroInit[shiro];
    for (int r = 0; r < SHIRO_ROUTE_MAX && init.route[r] >= 0; ++r) {
        const int n = init.route[r];
        // Castle numbers beyond the loaded count are dropped, so callers may use the result as an
        // index without a check.
        if (n < g_shiroCount && std::find(out.begin(), out.end(), n) == out.end())
            out.shiro[out.count++] = n;
    }
    return out;
}

// Soldiers of the generals (in the given order) that fit the ships: a
// general who does not fit is passed over, later ones may still fit.
long long FitSoldiers(const std::vector<int>& bushou, long long ships, std::vector<int>* taken = nullptr)
{
    long long sum = 0;
    for (int b : bushou) {
        const long long s = BushouSoldiers(b);
        // A ship carries 1000 men, and g_heiUnit turns stored soldiers into men. With a unit of
        // 100 and 3 ships there is room for 30: of generals with 20, 15 and 8, the first and third
        // board, 28 in all. A general without soldiers fits even when there are no ships.
        if ((sum + s) * g_heiUnit <= ships * 1000) {
            sum += s;
            if (taken)
                taken->push_back(b);
        }
    }
    return sum;
}

// The castle's generals inside without orders of the unit's corps, in the
// castle's list order.
std::vector<int> FreeBushou(int shiro, int gundan)
{
    const CShiro& s = g_shiro[shiro];
    std::vector<int> out;
    for (int k = 0; k < s.bushouCount; ++k) {
        const int b = s.bushouList[k];
        // The corps must match exactly, so -1 yields only generals who belong to no corps. A
        // general ordered earlier in the phase no longer appears, which keeps him from being sent
        // twice.
        if (!(g_bushou[b].flags & BUSHOU_FLAG_ORDERED) && g_bushou[b].gundan == gundan)
            out.push_back(b);
    }
    return out;
}

// The same, most soldiers first (ties in list order).
std::vector<int> FreeBushouSorted(int shiro, int gundan)
{
    CSortInt list(SORTIE_BUSHOU_MAX);
    for (int b : FreeBushou(shiro, gundan))
        list.AddData(b, BushouSoldiers(b));
    list.SortTopLarge(-1);
    std::vector<int> out;
    for (int k = 0; k < list.GetCount(); ++k)
        out.push_back(list.GetItem(k));
    return out;
}

// The free generals of the unit's corps that castle m can send to the
// target: by sea only those that fit its ships, most soldiers first (none
// from a blockaded castle); by land all of them in list order.
std::vector<int> FreeBushouFrom(int target, int m, int gundan, long long ships)
{
    // By land the ship count plays no part.
    if (GetRoadKind(target, m) != ROUTE_SEA)
        return FreeBushou(m, gundan);
    std::vector<int> fit;
    if (!IsShiroBlockaded(m))
        FitSoldiers(FreeBushouSorted(m, gundan), ships, &fit);
    return fit;
}

// Men that the war ships could take on board out of the castle's garrison
// (id with bit 15) and generals.
int SelectFromShiro(int ships, int shiro, bool besiegers)
{
    const CShiro& s = g_shiro[shiro];
    int ids[1 + SHIRO_BUSHOU_MAX];
    int count = 0;
    if (!besiegers) {
        // The garrison competes for places on board beside the generals. Besiegers have no such
        // entry, hence the two ways of filling the list.
        ids[count++] = 0x8000 | shiro;
        for (int k = 0; k < s.bushouCount; ++k)
            ids[count++] = s.bushouList[k];
    } else {
        for (int k = 0; k < s.houiBushouCount; ++k)
            ids[count++] = s.houiBushouList[k];
    }
    int taken[1 + SHIRO_BUSHOU_MAX];
    int takenCount = 0;
    // Only the returned number of men matters here; the selection itself is thrown away.
    return SelectBushouForGunsen(ships, count, ids, takenCount, taken);
}

int BestChibou(const int* list, int count)
{
    // An empty list yields 0.
    int best = 0;
    for (int k = 0; k < count; ++k)
        best = std::max<int>(best, g_bushou[list[k]].chibou);
    return best;
}

// What one unit's sortie step knows of the general table, kept up to date
// as it writes orders, so that each target does not scan the whole table:
// the unit's generals free to march, and the generals of the clan's side
// already ordered, by target (table order).
struct UnitOrders {
    // The lists in byTarget stay in ascending general number. OrderShutsujin relies on this for
    // its binary search and to find the same generals a scan of the table would.
    int daimyou = -1;
    int gundan = -1;
    int available = 0;
    std::map<int, std::vector<int>> byTarget;
};
// Null outside a unit's step; OrderShutsujin then scans the general table instead.
UnitOrders* s_unitOrders = nullptr;

bool IsAvailable(int b, int daimyou, int gundan)
{
    const CBushou& r = g_bushou[b];
    // Stricter than FreeBushou, as it also refuses besiegers and generals shut in by a siege.
    // UnitOrders::available counts exactly those who pass here, so whoever writes an order must
    // lower the count by the same test.
    if (r.gundan != gundan || (r.flags & (BUSHOU_FLAG_ORDERED | BUSHOU_FLAG_BESIEGING)))
        return false;
    return IsSideBushou(b, daimyou) && r.shiro >= 0 && r.shiro < g_shiroCount && !IsShiroBesieged(r.shiro);
}

class CUnitOrdersScope {
public:
    CUnitOrdersScope(int daimyou, int gundan)
    {
        m_orders.daimyou = daimyou;
        m_orders.gundan = gundan;
        // Both counts take generals of the clan's side only.
        std::vector<int> scratch;
        // Orders of corps that acted earlier are recorded here too, so a later unit sees the
        // forces already on their way.
        for (int b : SideBushou(daimyou, scratch)) {
            if (IsAvailable(b, daimyou, gundan))
                ++m_orders.available;
            const CBushou& r = g_bushou[b];
            if ((r.flags & BUSHOU_FLAG_ORDERED) && r.sortieTarget >= 0)
                m_orders.byTarget[r.sortieTarget].push_back(b);
        }
        // The outer record is kept and put back by the destructor, so scopes may be nested.
        m_outer = s_unitOrders;
        s_unitOrders = &m_orders;
    }
    ~CUnitOrdersScope() { s_unitOrders = m_outer; }
    // s_unitOrders points into this object, so a copy would leave it pointing at the wrong record.
    CUnitOrdersScope(const CUnitOrdersScope&) = delete;
    CUnitOrdersScope& operator=(const CUnitOrdersScope&) = delete;

private:
    UnitOrders m_orders;
    UnitOrders* m_outer = nullptr;
};

UnitOrders* OrdersOf(int daimyou, int gundan)
{
    // A record of another clan or corps is of no use, since its count of available generals
    // belongs to that unit.
    if (s_unitOrders && s_unitOrders->daimyou == daimyou && s_unitOrders->gundan == gundan)
        return s_unitOrders;
    return nullptr;
}

// Sorts the list's pairs and shuffles equal keys.
void SortShuffled(CSortList& list, bool ascending)
{
    if (ascending)
        list.SortTopSmall();
    else
        list.SortTopLarge();
    list.Randomize();
}

}  // namespace

void CMilitaryPhase::RunDaimyou(int daimyou)
{
    // A clan with any behaviour bit set orders no sorties, and neither do its corps.
    if ((g_daimyou[daimyou].code & DAIMYOU_CODE_BEHAVIOUR_MASK) != 0)
        return;
    // Sorties are only ordered here: no castle or general changes hands.
    CClanShiroScope scope(daimyou);
    // Ships are ordered only through the table's operations: the counts at a
    // castle may walk the table's lists by castle.
    std::optional<CGunsenIndexScope> ships;
    if (g_gunsenTable.m_count > 0)
        ships.emplace();
    // The corps choose before the clan. The generals and ships they order are no longer free when
    // the clan's own turn comes.
    for (int slot = 0; slot < GUNDAN_MAX; ++slot)
        if (g_gundan[slot].gundanchou != -1 && g_gundan[slot].daimyou == daimyou)
            RunGundan(daimyou, slot);
    RunGundan(daimyou, -1);
}

void CMilitaryPhase::RunGundan(int daimyou, int gundan)
{
    // A vassal clan gives no orders of its own.
    if (g_daimyou[daimyou].type == DAIMYOU_SHINJUU)
        return;
    if (gundan >= 0 && !(g_gundan[gundan].policy & GUNDAN_POLICY_SHINKOU))
        return;
    const int n = g_shiroCount;
    if (n <= 0)
        return;
    // Has to stand before the first order and live to the end of the function: OrderShutsujin both
    // reads this record and updates it.
    CUnitOrdersScope orders(daimyou, gundan);

    // The clan's army in the attack estimates: its 20 strongest free generals.
    int topList[SORTIE_BUSHOU_MAX];
    const int topCount = ListArmy(daimyou, true, topList);

    // The lists take the side's castles and their neighbours, each castle
    // once.
    std::vector<int> sideShiro;
    const std::vector<int>& side = SideShiro(daimyou, sideShiro);
    // A side castle adds at most one entry to listA or listG and at most one per route to listE or
    // listF. As no castle enters a list twice, the castle count is a bound as well.
    const int room = static_cast<int>(std::min<long long>(n, 1LL * SHIRO_ROUTE_MAX * side.size()));
    CSortList listA(room), listE(room), listF(room), listG(room);
    listA.count = listE.count = listF.count = listG.count = 0;
    // An enemy castle that borders several of ours is met several times; the sets let it be
    // estimated and listed once.
    std::unordered_set<int> inE, inF;
    auto append = [](CSortList& list, int key, int value) {
        list.keys[list.count] = key;
        list.values[list.count++] = value;
    };
    // A corps deals with castles in its target provinces and with those next to one; the clan
    // itself deals with every castle of the side.
    auto inUnit = [&](int c) {
        if (gundan < 0 || g_gundan[gundan].IsTargetKuni(c))
            return true;
        for (int m : Neighbours(c))
            if (g_gundan[gundan].IsTargetKuni(m))
                return true;
        return false;
    };

    for (int c : side) {
        if (!inUnit(c))
            continue;
        // The key is the time the present siege is expected to take. A besieged castle is listed
        // for relief only, and its neighbours are not looked at from here.
        if (IsShiroBesieged(c)) {
            append(listA, EstimateSiegeMonths(-1, c, -1, nullptr, -1, nullptr, SIEGE_AS_NOW, nullptr), c);
            continue;
        }
        int strongest = -1;
        int strongestSoldiers = 0;
        for (int m : Neighbours(c)) {
            const int owner = g_shiro[m].daimyou;
            if (owner == daimyou || !RegardsHostile(owner, daimyou))
                continue;
            const int houi = g_shiro[m].houiDaimyou;
            // A siege by our own side goes to listE for strengthening. The castle counts neither
            // as a target for a new attack nor as a threat.
            if (houi >= 0 && GetTopDaimyou(houi) == daimyou) {
                if (inE.insert(m).second) {
                    append(listE, EstimateSiegeMonths(-1, m, -1, nullptr, -1, nullptr, SIEGE_AS_NOW, nullptr), m);
                }
                continue;
            }
            // A castle besieged by somebody who is not hostile to the clan is left to him.
            if (IsShiroBesieged(m) && houi >= 0 && !RegardsHostile(houi, daimyou))
                continue;
            if (inF.insert(m).second) {
                bool sea = false;
                const SHIRO_INIT& init = g_shiroInit[m];
                // One sea route to any castle of the side is enough for the estimate to include an
                // attack by sea.
                for (int r = 0; r < SHIRO_ROUTE_MAX && init.route[r] >= 0 && !sea; ++r)
                    sea = init.routeKind[r] == ROUTE_SEA && init.route[r] < n && IsSideShiro(init.route[r], daimyou);
                // The estimate assumes the clan's strongest free generals, not those near this
                // castle, so the key only ranks the targets. OrderShutsujin estimates again with
                // the force that can really go.
                append(listF,
                       EstimateSiegeMonths(daimyou, m, topCount, topList, -1, nullptr,
                                           sea ? SIEGE_SEA_ATTACK : SIEGE_NO_SEA_ATTACK, nullptr),
                       m);
            }
            // Reached even for a neighbour already in listF, because it may threaten several of
            // our castles. Only castles with generals inside count, and the first of equals stays.
            if (g_shiro[m].bushouCount > 0) {
                const int soldiers = g_shiro[m].SumHeisuu();
                if (strongest < 0 || soldiers > strongestSoldiers) {
                    strongest = m;
                    strongestSoldiers = soldiers;
                }
            }
        }
        if (strongest >= 0) {
            const CShiro& s = g_shiro[strongest];
            // The time our castle would hold if its strongest hostile neighbour came with all the
            // generals in it.
            append(listG,
                   EstimateSiegeMonths(s.daimyou, c, s.bushouCount, s.bushouList, -1, nullptr, SIEGE_AS_NOW,
                                       nullptr),
                   c);
        }
    }

    // Relief of the own castles under siege.
    SortShuffled(listA, true);
    // The castles expected to fall soonest choose first from the free generals. A need of 0 means
    // that any force with soldiers is enough.
    for (int k = 0; k < listA.count; ++k)
        OrderShutsujin(daimyou, gundan, listA.values[k], 0);

    // More weight for the sieges that take long.
    SortShuffled(listE, false);
    for (int k = 0; k < listE.count; ++k) {
        const int m = listE.values[k];
        // A siege expected to end within two months gets no further generals.
        if (listE.keys[k] <= 2)
            continue;
        int list[2 * SORTIE_BUSHOU_MAX];
        int count = 0;
        const int gathered =
            CollectShutsujinBushou(daimyou, gundan, m, SORTIE_BUSHOU_MAX - g_shiro[m].houiBushouCount, count, list);
        if (gathered == 0)
            continue;
        // Collected generals and besiegers together stay within one castle's limit, because the
        // besiegers were taken off the room asked for above.
        for (int j = 0; j < g_shiro[m].houiBushouCount; ++j)
            list[count++] = g_shiro[m].houiBushouList[j];
        // The trial list only tells whether reinforcements would shorten the siege. OrderShutsujin
        // makes its own choice, under stricter rules, and may still send nobody.
        if (EstimateSiegeMonths(daimyou, m, count, list, -1, nullptr, SIEGE_AS_NOW, nullptr) < listE.keys[k])
            OrderShutsujin(daimyou, gundan, m, g_shiro[m].SumHeisuu());
    }

    // Attacks on hostile neighbours.
    SortShuffled(listF, true);
    for (int k = 0; k < listF.count; ++k) {
        const int m = listF.values[k];
        if (!IsShiroBesieged(m)) {
            OrderShutsujin(daimyou, gundan, m, g_shiro[m].SumHeisuu());
            continue;
        }
        // Somebody hostile is besieging the castle. The unit joins only when it can clearly
        // outnumber him and the castle is expected to fall within a month.
        const int besiegers = g_shiro[m].SumHouiHeisuu();
        int list[SORTIE_BUSHOU_MAX];
        int count = 0;
        const int gathered = CollectShutsujinBushou(daimyou, gundan, m, SORTIE_BUSHOU_MAX, count, list);
        // Between 1.1 and 1.5, so against 1000 besiegers more than 1100 to 1500 soldiers must be
        // at hand. The number is drawn before the tests, so it uses up a random value in either
        // case.
        const double factor = MsRand() / 32767.0 * 0.4 + 1.1;
        if (besiegers * factor < gathered &&
            EstimateSiegeMonths(-1, m, -1, nullptr, -1, nullptr, SIEGE_AS_NOW, nullptr) <= 1)
            OrderShutsujin(daimyou, gundan, m, g_shiro[m].SumHeisuu());
    }

    // Reinforcement of the threatened castles.
    SortShuffled(listG, true);
    for (int k = 0; k < listG.count; ++k)
        if (listG.keys[k] <= 2)
            OrderShutsujin(daimyou, gundan, listG.values[k], 0);

    // War ships to cut the water routes.
    for (int k = 0; k < listE.count; ++k)
        if (HasWaterRoute(listE.values[k]))
            SendFuusaGunsen(listE.values[k], daimyou);
    for (int k = 0; k < listF.count; ++k)
        if (HasWaterRoute(listF.values[k]))
            SendFuusaGunsen(listF.values[k], daimyou);
}

// Lists the strongest free generals who could reach the target, at most room of them, and returns
// their soldiers. Nothing is ordered, so the same generals can turn up for several targets until
// OrderShutsujin marks them.
int CMilitaryPhase::CollectShutsujinBushou(int daimyou, int gundan, int target, int room, int& count, int* list)
{
    CSortInt taken(4 * SORTIE_BUSHOU_MAX);
    for (int m : Neighbours(target)) {
        if (!IsSideShiro(m, daimyou) || IsShiroBesieged(m))
            continue;
        for (int b : FreeBushouFrom(target, m, gundan, g_gunsenTable.CountIdleAtShiro(m)))
            taken.AddData(b, BushouSoldiers(b));
    }
    taken.SortTopLarge(-1);
    // A full siege can make the room 0 or less; the list is then empty and the sum 0.
    count = std::min(std::max(room, 0), taken.GetCount());
    int sum = 0;
    for (int k = 0; k < count; ++k) {
        list[k] = taken.GetItem(k);
        sum += taken.GetSort(k);
    }
    return sum;
}

// Gathers the free generals around the target, decides whether they go and only then writes the
// orders, so every early return leaves the world unchanged. The parameter need is the number of
// soldiers to overcome, 0 for a castle to be helped.
void CMilitaryPhase::OrderShutsujin(int daimyou, int gundan, int target, int need)
{
    const CShiro& t = g_shiro[target];
    const int owner = t.daimyou;
    const int side = GetTopDaimyou(owner);

    // 1. Strengths of the two sides (only the clan's last test reads them).
    auto oursExceedTheirs = [&]() {
        // Goes through the whole general table, and is therefore called last in its condition.
        long long ours = 0;
        long long theirs = 0;
        for (int b = 0; b < g_bushouCount; ++b) {
            if (IsSideBushou(b, daimyou))
                ours += Strength(b);
            else if (side >= 0 && IsSideBushou(b, side))
                theirs += Strength(b);
        }
        return ours > theirs;
    };

    // 2. The present force: our besiegers, then those ordered there.
    std::vector<int> present;
    // The besiegers come first and those on their way fill the places left, so that the number of
    // newcomers can be limited further down.
    if (t.houiDaimyou == daimyou)
        for (int k = 0; k < t.houiBushouCount; ++k)
            present.push_back(t.houiBushouList[k]);
    UnitOrders* unit = OrdersOf(daimyou, gundan);
    auto addPresent = [&](int b) {
        const CBushou& r = g_bushou[b];
        // Tested again even for generals from the record. A besieger already in the list is not
        // added twice.
        if (r.sortieTarget == target && (r.flags & BUSHOU_FLAG_ORDERED) && IsSideBushou(b, daimyou) &&
            std::find(present.begin(), present.end(), b) == present.end())
            present.push_back(b);
    };
    if (unit) {
        const auto it = unit->byTarget.find(target);
        if (it != unit->byTarget.end())
            for (size_t k = 0; k < it->second.size() && present.size() < SORTIE_BUSHOU_MAX; ++k)
                addPresent(it->second[k]);
    } else {
        for (int b = 0; b < g_bushouCount && present.size() < SORTIE_BUSHOU_MAX; ++b)
            addPresent(b);
    }

    // 3. The unit's generals free to march.
    int available = 0;
    if (unit) {
        available = unit->available;
    } else {
        for (int b = 0; b < g_bushouCount; ++b)
            if (IsAvailable(b, daimyou, gundan))
                ++available;
    }

    // 4. Candidates from the neighbouring castles of our side.
    const NEIGHBOURS around = Neighbours(target);
    int ownAround = 0;
    for (int m : around)
        if (IsSideShiro(m, daimyou))
            ++ownAround;
    long long seaCapacity = 0;
    CSortInt candidates(4 * SORTIE_BUSHOU_MAX);
    for (int m : around) {
        if (!IsSideShiro(m, daimyou) || IsShiroBesieged(m))
            continue;
        // When the side has a single castle beside the target, that castle sends nobody if its
        // generals are weaker than those of another hostile neighbour: 3000 soldiers facing 3500
        // stay at home.
        if (ownAround == 1) {
            bool exposed = false;
            const int own = g_shiro[m].SumBushouHeisuu();
            for (int y : Neighbours(m)) {
                // The target itself is left out, since the march is aimed at it, and so are
                // castles without generals, which cannot attack.
                if (y == target || IsSideShiro(y, daimyou) || g_shiro[y].bushouCount == 0)
                    continue;
                if (!RegardsHostile(daimyou, g_shiro[y].daimyou))
                    continue;
                long long threat;
                const CShiro& ys = g_shiro[y];
                if (GetRoadKind(m, y) == ROUTE_SEA) {
                    CSortInt ysort(SORTIE_BUSHOU_MAX);
                    for (int k = 0; k < ys.bushouCount; ++k)
                        ysort.AddData(ys.bushouList[k], BushouSoldiers(ys.bushouList[k]));
                    ysort.SortTopLarge(-1);
                    std::vector<int> sorted;
                    for (int k = 0; k < ysort.GetCount(); ++k)
                        sorted.push_back(ysort.GetItem(k));
                    // Across the sea a neighbour threatens only with the soldiers his ships can
                    // carry, filled up from the largest general down.
                    threat = FitSoldiers(sorted, g_gunsenTable.CountAtShiro(y));
                } else {
                    threat = ys.SumBushouHeisuu();
                }
                if (own < threat) {
                    exposed = true;
                    break;
                }
            }
            if (exposed)
                continue;
        }
        long long ships = 0;
        if (HasWaterRoute(m)) {
            ships = g_gunsenTable.CountIdleAtShiro(m);
            // Where the clan already blockades the target, new ships must fit under the limit:
            // with 150 there and 30 on their way, at most 20 more. The generals who can cross are
            // limited with them.
            if (t.fuusaDaimyou == daimyou)
                ships = std::min<long long>(
                    ships, std::max(0, SHIPS_PER_SHIRO - g_gunsenTable.CountBlockadeAt(target) -
                                           g_gunsenTable.CountBoundFor(target, daimyou)));
            // The ships of all contributing castles are added up for the test in step 10.
            seaCapacity += ships;
        }
        for (int b : FreeBushouFrom(target, m, gundan, ships))
            candidates.AddData(b, BushouSoldiers(b));
    }

    // 5. How many may go.
    candidates.SortTopLarge(-1);
    // Besiegers, those on their way and newcomers together may not exceed the limit of one castle.
    int n = std::min<int>(candidates.GetCount(), SORTIE_BUSHOU_MAX - static_cast<int>(present.size()));
    if (n <= 0)
        return;

    // 6. The kind of target.
    const bool friendly = owner == daimyou || (owner >= 0 && !RegardsHostile(owner, daimyou));
    // Counts a siege by a vassal as ours, since the top clan is compared.
    const bool ourSiege = t.houiDaimyou >= 0 && GetTopDaimyou(t.houiDaimyou) == daimyou;

    // 7. Shuffled ties; a vassal's general in the last place changes places
    // with the nearest of the clan's own before him.
    candidates.SortTopLarge(-1);
    candidates.Randomize();
    if (g_bushou[candidates.GetItem(n - 1)].daimyou != daimyou) {
        for (int k = n - 2; k >= 0; --k) {
            if (g_bushou[candidates.GetItem(k)].daimyou != daimyou)
                continue;
            const int item = candidates.GetItem(k);
            const int key = candidates.GetSort(k);
            candidates.DeleteData(k);
            candidates.AddData(item, key);
            break;
        }
    }
    std::vector<int> chosen;
    for (int k = 0; k < n; ++k)
        chosen.push_back(candidates.GetItem(k));

    // 8. The force.
    long long force = 0;
    for (int b : chosen)
        force += BushouSoldiers(b);
    if (force <= 0)
        return;
    // Our besiegers add to the force in the tests of steps 9 and 12 without marching themselves.
    const long long besiegers = ourSiege ? t.SumHouiHeisuu() : 0;

    // 9. One kept back when everybody would march.
    bool keptBack = false;
    // With a need of 1000, besiegers of 200 and a force of 1500 whose last general leads 150, 1550
    // remain against the 1300 required, so he stays. The last place is used because the list runs
    // from the largest down.
    if (n == available && !friendly && need * 1.3 <= static_cast<double>(force + besiegers - BushouSoldiers(chosen.back()))) {
        force -= BushouSoldiers(chosen.back());
        chosen.pop_back();
        // Later steps use n as the length of chosen, so both must shrink together.
        --n;
        keptBack = true;
    }

    // 10. Whether the water route can be cut.
    bool blockade = false;
    long long seaDefence = 0;
    if (HasWaterRoute(target)) {
        // The clan's own blockade already cuts the route, so no sea battle has to be weighed and
        // seaDefence stays 0.
        if (t.fuusaDaimyou == daimyou) {
            blockade = true;
        } else {
            const long long carried = seaCapacity > 0 ? FitSoldiers(chosen, seaCapacity) : 0;
            seaDefence = SelectFromShiro(g_gunsenTable.CountAtShiro(target), target, false);
            // A foreign blockade has to be beaten as well. The stronger of the two fleets counts,
            // not their sum.
            if (t.fuusaDaimyou >= 0)
                seaDefence = std::max<long long>(
                    seaDefence, SelectFromShiro(g_gunsenTable.CountBlockadeAt(target), target, true));
            // Equal numbers do not suffice to cut the route.
            blockade = carried > seaDefence;
        }
    }

    // 11. The months with the whole force.
    std::vector<int> force20 = present;
    // Step 5 limited the newcomers by the places left, so the joined list stays within one
    // castle's limit.
    force20.insert(force20.end(), chosen.begin(), chosen.end());
    const int forceCount = static_cast<int>(force20.size());
    const int months = EstimateSiegeMonths(daimyou, target, forceCount, force20.data(), -1, nullptr,
                                           blockade ? SIEGE_SEA_ATTACK : SIEGE_NO_SEA_ATTACK, nullptr);

    // 12. Go or not.
    bool go = false;
    if (friendly) {
        // Between 0.8 and 1.0, so help may set out with somewhat less than the need. With a need
        // of 0 the test passes at once, as the force is above 0 here.
        const double factor = MsRand() / 32767.0 * 0.2 + 0.8;
        go = need * factor < static_cast<double>(force);
        if (!go) {
            const int besiegerChibou = t.houiBushouCount > 0 ? BestChibou(t.houiBushouList, t.houiBushouCount) : 0;
            // Too weak a force still goes when its cleverest general is at least 3 points of
            // chibou ahead of the best besieger.
            go = BestChibou(chosen.data(), n) >= besiegerChibou + 3;
        }
    } else if (HasWaterRoute(target) && !blockade) {
        // The ports each castle around reaches by sea (the first to reach a
        // port decides whether it counts), their ships summed.
        long long shipsNear = 0;
        std::unordered_set<int> seen;
        for (int x : around) {
            if (!IsSideShiro(x, daimyou) || !HasWaterRoute(x))
                continue;
            CRouteSearch search(daimyou, x, ROUTE_TYPE_SEA);
            int y = 0, cost = 0;
            for (int i = 0; search.Settled(i, &y, &cost); ++i) {
                // The set spans all starting castles. A port rejected for one of them is not
                // looked at again from the next.
                if (!seen.insert(y).second)
                    continue;
                if (cost > g_distanceLimit)
                    continue;
                if (gundan >= 0 && !g_gundan[gundan].IsTargetKuni(y))
                    continue;
                bool otherFront = false;
                // A port that also faces another hostile castle is taken to need its ships there,
                // so they are not counted.
                for (int z : Neighbours(y)) {
                    if (z != target && !IsSideShiro(z, daimyou) &&
                        RegardsHostile(daimyou, GetTopDaimyou(g_shiro[z].daimyou))) {
                        otherFront = true;
                        break;
                    }
                }
                if (!otherFront)
                    shipsNear += g_gunsenTable.CountAtShiro(y);
            }
        }
        // If the ships nearby could win the sea, the march goes ahead only when waiting for them
        // gains at most a month. With 6 months now and 4 by sea, 5 is less than 6 and the unit
        // waits; with 5 by sea it goes. If they could not win it, a simulated siege of up to 24
        // months is accepted.
        if (FitSoldiers(chosen, shipsNear) > seaDefence)
            go = EstimateSiegeMonths(daimyou, target, forceCount, force20.data(), -1, nullptr, SIEGE_SEA_ATTACK,
                                     nullptr) + 1 >= months;
        else
            go = SimulateSiegeMonths(true, daimyou, target, forceCount, force20.data(), t.bushouCount,
                                     t.bushouList) <= 24;
    } else {
        // Between 1.05 and 1.25: against 1000 defenders the force with its besiegers must exceed
        // 1050 to 1250.
        const double factor = MsRand() / 32767.0 * 0.2 + 1.05;
        if (need * factor < static_cast<double>(force + besiegers)) {
            // As long as a free general stays behind, superior numbers are enough. Sending the
            // last one takes a further reason: at least as many soldiers as the income supports,
            // an empty treasury, or a castle that falls within a month.
            if (available > n || keptBack)
                go = true;
            else
                go = SumGundanHeiryoku(daimyou, -1) >= EstimateIncomeHeisuu(daimyou, -1) ||
                     g_daimyou[daimyou].shikin < 0 || months <= 1;
        }
        // A second chance for the clan itself with a full army of newcomers: more than half the
        // need suffices if its side is stronger than the enemy's as a whole.
        if (gundan < 0 && n >= SORTIE_BUSHOU_MAX && force + besiegers > need / 2 && oursExceedTheirs())
            go = true;
    }
    if (!go)
        return;

    // 13. The orders, castle by castle; ships for the groups crossing by sea.
    long long shipsSent = 0;
    // Generals from one castle travel as a group, so that their ships are counted once for all
    // their soldiers rather than rounded up for each general.
    std::vector<char> handled(static_cast<size_t>(n), 0);
    for (int i = 0; i < n; ++i) {
        if (handled[static_cast<size_t>(i)])
            continue;
        const int from = g_bushou[chosen[static_cast<size_t>(i)]].shiro;
        const bool bySea = GetRoadKind(target, from) == ROUTE_SEA;
        long long group = 0;
        for (int j = i; j < n; ++j) {
            CBushou& r = g_bushou[chosen[static_cast<size_t>(j)]];
            if (r.shiro != from)
                continue;
            handled[static_cast<size_t>(j)] = 1;
            const int b = chosen[static_cast<size_t>(j)];
            // A general without soldiers was chosen but gets no order and stays where he is.
            if (BushouSoldiers(b) <= 0)
                continue;
            if (unit) {
                // Must come before the flags are written: once ordered, the general fails this
                // test and the count would not go down.
                if (IsAvailable(b, daimyou, gundan))
                    --unit->available;
                if (IsSideBushou(b, daimyou)) {
                    std::vector<int>& list = unit->byTarget[target];
                    // Inserted at his place in table order and never twice, as the next reading of
                    // the list expects.
                    const auto at = std::lower_bound(list.begin(), list.end(), b);
                    if (at == list.end() || *at != b)
                        list.insert(at, b);
                }
            }
            r.sortieTarget = static_cast<short>(target);
            r.originShiro = r.shiro;
            r.flags = static_cast<WORD>(r.flags | BUSHOU_FLAG_ORDERED);
            if (bySea)
                r.flags = static_cast<WORD>(r.flags | BUSHOU_FLAG_BY_SEA);
            else
                r.flags = static_cast<WORD>(r.flags & ~BUSHOU_FLAG_BY_SEA);
            group += BushouSoldiers(chosen[static_cast<size_t>(j)]);
        }
        if (bySea) {
            const int ships = ShipsForSoldiers(group);
            // Takes ships without a destination (-1) at the castle and binds them for the target.
            g_gunsenTable.SetDestination(from, -1, target, ships);
            shipsSent += ships;
        }
    }

    // 14. Escort ships when the water route can be cut.
    if (t.fuusaDaimyou == daimyou)
        shipsSent += g_gunsenTable.CountBlockadeAt(target);
    const int stationed = g_gunsenTable.CountAtShiro(target);
    // Escorts are sent only when the route can be cut and fewer ships are committed than lie at
    // the target.
    if (!blockade || shipsSent >= stationed)
        return;
    // Just enough to draw level: 12 ships at the target and 8 of ours leave 4 to find.
    long long wanted = stationed - shipsSent;
    if (t.fuusaDaimyou == daimyou)
        wanted = std::min<long long>(wanted, std::max(0, SHIPS_PER_SHIRO - g_gunsenTable.CountBlockadeAt(target)));
    CSortInt spares(SHIRO_ROUTE_MAX);
    const SHIRO_INIT& init = g_shiroInit[target];
    std::vector<int> done;
    // The route list is read directly here because the kind of each route is needed. For a castle
    // listed more than once, the first entry decides.
    for (int r = 0; r < SHIRO_ROUTE_MAX && init.route[r] >= 0; ++r) {
        const int k = init.route[r];
        if (k >= g_shiroCount || std::find(done.begin(), done.end(), k) != done.end())
            continue;
        done.push_back(k);
        if (!IsSideShiro(k, daimyou) || init.routeKind[r] != ROUTE_SEA)
            continue;
        // A castle keeps the ships its soldiers outside any corps would need: 10 idle ships and a
        // need of 7 leave 3 to lend.
        const int spare = g_gunsenTable.CountIdleAtShiro(k) - ShipsForSoldiers(g_shiro[k].SumHeisuuOfGundan(-1));
        if (spare > 0)
            spares.AddData(k, spare);
    }
    spares.SortTopLarge(-1);
    // At most the ten castles with the most ships to spare take part.
    const int count = std::min(10, spares.GetCount());
    long long total = 0;
    std::vector<int> amounts(static_cast<size_t>(count)), shares(static_cast<size_t>(count), 0);
    for (int k = 0; k < count; ++k) {
        amounts[static_cast<size_t>(k)] = spares.GetSort(k);
        total += amounts[static_cast<size_t>(k)];
    }
    // When the spare ships do not exceed the number wanted, all of them go; otherwise the wanted
    // number is spread over the castles.
    if (total <= wanted)
        shares = amounts;
    else
        LevelAllocate(amounts.data(), count, static_cast<int>(wanted), shares.data());
    for (int k = 0; k < count; ++k)
        if (shares[static_cast<size_t>(k)] > 0)
            g_gunsenTable.SetDestination(spares.GetItem(k), -1, target, shares[static_cast<size_t>(k)]);
}

// Tops up the ships bound for the target until they can carry the army there and match the fleet
// in its port. Without an army of ours at or on its way to the castle nothing is sent, so the
// marches must be ordered first.
void CMilitaryPhase::SendFuusaGunsen(int target, int daimyou)
{
    const CShiro& t = g_shiro[target];
    std::vector<int> list;
    if (t.houiDaimyou >= 0 && GetTopDaimyou(t.houiDaimyou) == daimyou)
        for (int k = 0; k < t.houiBushouCount; ++k)
            list.push_back(t.houiBushouList[k]);
    for (int m : Neighbours(target)) {
        if (!IsSideShiro(m, daimyou))
            continue;
        const CShiro& s = g_shiro[m];
        for (int k = 0; k < s.bushouCount; ++k)
            if (g_bushou[s.bushouList[k]].sortieTarget == target &&
                (g_bushou[s.bushouList[k]].flags & BUSHOU_FLAG_ORDERED))
                list.push_back(s.bushouList[k]);
    }
    if (list.empty())
        return;
    // Starts as true, so if the estimate leaves it untouched no ships sail. A castle expected to
    // fall by assault needs no blockade.
    bool byAssault = true;
    EstimateSiegeMonths(daimyou, target, static_cast<int>(list.size()), list.data(), -1, nullptr, SIEGE_SEA_ATTACK,
                        &byAssault);
    if (byAssault)
        return;

    const int defence = g_gunsenTable.CountAtShiro(target);
    int ours = g_gunsenTable.CountBoundFor(target, daimyou);
    if (t.fuusaDaimyou == daimyou)
        ours += g_gunsenTable.CountBlockadeAt(target);
    long long soldiers = 0;
    for (int b : list)
        soldiers += BushouSoldiers(b);
    // Even an army without soldiers asks for one ship, since the route cannot be cut with none.
    const int needed = std::max(1, ShipsForSoldiers(soldiers));
    // The larger of both demands, less what is already there or on its way: 5 ships needed, 8 in
    // the port and 2 of ours make 6.
    int send = std::max(needed - ours, defence - ours);
    if (send <= 0)
        return;
    // With 195 ships of ours and 10 to send, only 5 go.
    if (ours + send > SHIPS_PER_SHIRO)
        send = SHIPS_PER_SHIRO - ours;
    if (send <= 0)
        return;

    int rest = send;
    for (int e = 0; e < g_gunsenTable.m_count && rest > 0; ++e) {
        const GUNSEN_ENTRY& entry = g_gunsenTable.m_entries[e];
        // Ships that blockade or already have a destination stay with their task.
        if ((entry.flags & GUNSEN_FLAG_BLOCKADE) || entry.destination != -1 || entry.ships <= 0)
            continue;
        if (entry.shiro < 0 || entry.shiro >= g_shiroCount || !IsSideDaimyou(entry.daimyou, daimyou))
            continue;
        bool seaRoute = false;
        const SHIRO_INIT& init = g_shiroInit[entry.shiro];
        // Only castles with a direct sea route to the target take part.
        for (int r = 0; r < SHIRO_ROUTE_MAX && init.route[r] >= 0 && !seaRoute; ++r)
            seaRoute = init.route[r] == target && init.routeKind[r] == ROUTE_SEA;
        if (!seaRoute)
            continue;
        // Copied first, because entry refers into the table that SetDestination works on.
        const int shiro = entry.shiro;
        const int ships = entry.ships;
        // The last castle gives only what is still missing: with 6 wanted and entries of 4 and 5,
        // the first sends 4 and the second 2. If the table ends earlier, the target gets fewer
        // ships than wanted.
        if (ships >= rest) {
            g_gunsenTable.SetDestination(shiro, -1, target, rest);
            return;
        }
        g_gunsenTable.SetDestination(shiro, -1, target, ships);
        rest -= ships;
    }
}
