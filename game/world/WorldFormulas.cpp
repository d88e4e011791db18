/*
 * Works out income, upkeep, soldier estimates, levies, trade voyages and gun supply straight from
 * the global world tables, and also changes a few of them. A CWorldScope picks the castles and
 * generals that a sum covers, and small per-record helpers give each one's share, so the one-clan
 * sums and the all-clans accumulator CTaxInputsSum use the same arithmetic. Most functions only
 * read; ConsumeChoubeiKanouSuu, SendKouekisen and MakeKyakushou write to the world.
 * ConsumeChoubeiKanouSuu also needs g_shiroSnapshot to hold the castles as they were when the
 * phase began.
 */
#include "WorldFormulas.h"

#include "GeneralPlacement.h"
#include "Rounding.h"
#include "WorldScope.h"
#include "WorldSums.h"

#include <utility>
#include <vector>

namespace {

// Funds of the clan (corps -1) or of the corps.
int& Shikin(int daimyou, int gundan)
{
    return gundan == -1 ? g_daimyou[daimyou].shikin : g_gundan[gundan].shikin;
}

// Months until September's harvest: 12 in September, 1 in August.
int MonthsToHarvest()
{
    int m = 9 - g_month;
    if (m <= 0)
        m += 12;
    return m;
}

// War-ship cost in the income estimates: only for the clan head's part.
int GunsenCost(int daimyou, int gundan)
{
    return gundan == -1 ? g_gunsenTable.CountOfDaimyou(daimyou) * 50 : 0;
}

// What the mines yield: trunc(output x mining technology / 1000), in 64 bits,
// because output x technology passes int long before the yield does.
long long KouzanShuunyuu(long long kouzan, int daimyou)
{
    return kouzan * g_daimyou[daimyou].kouzanGijutsu / 1000;
}

// The mine output is summed over the castles before the technology is applied, so the yield is
// truncated once. Two mines of 150 at technology 333 give 300 x 333 / 1000 = 99, where truncating
// each mine separately would give 98.
int Shuunyuu(const CWorldScope& scope, int daimyou)
{
    long long keizai = 0;
    long long kouzan = 0;
    scope.ForEachShiro([&](int, const CShiro& s) {
        keizai += s.keizai;
        kouzan += s.kouzan;
    });
    return ClampToInt(keizai + KouzanShuunyuu(kouzan, daimyou));
}

// A horseman costs as much as three foot soldiers. With g_heiUnit 1, 100 foot and 20 horse count
// as 160 men: 208 while besieging, otherwise 123, truncated for each general.
int BushouIjihi(const CBushou& b)
{
    const int men = b.ashigaruhei * g_heiUnit + 3 * b.kibahei * g_heiUnit;
    return (b.flags & BUSHOU_FLAG_BESIEGING) ? static_cast<int>(men * 1.3) : static_cast<int>(men * 0.77);
}

int ShiroIjihi(const CShiro& s)
{
    return s.shubihei * g_heiUnit / 10;
}

int GunsenIjihi(const GUNSEN_ENTRY& e)
{
    return (e.flags & GUNSEN_FLAG_BLOCKADE) ? e.ships * 100 : e.ships * 50;
}

// The ships are found by owner and not through the scope, so withGunsen may be set for only one
// part of a clan; setting it for each corps would count the same fleet again.
int Ijihi(const CWorldScope& scope, int daimyou, bool withGunsen)
{
    int sum = 0;
    scope.ForEachBushou([&](int, const CBushou& b) { sum += BushouIjihi(b); });
    scope.ForEachShiro([&](int, const CShiro& s) { sum += ShiroIjihi(s); });
    if (withGunsen) {
        for (int i = 0; i < g_gunsenTable.m_count; ++i) {
            const GUNSEN_ENTRY& e = g_gunsenTable.m_entries[i];
            if (e.daimyou == daimyou)
                sum += GunsenIjihi(e);
        }
    }
    return sum;
}

// Keeps ownerless records, such as castles with owner -1, and clans beyond the requested range
// from indexing the accumulator's vectors.
bool IsClanOf(int owner, int count)
{
    return owner >= 0 && owner < count;
}

}  // namespace

int CalcShuunyuu(int c, int g)
{
    return Shuunyuu(CWorldScope::Gundan(c, g), c);
}

int CalcChokkatsuShuunyuu(int c)
{
    return Shuunyuu(CWorldScope::Chokkatsu(c), c);
}

int CalcIjihi(int c, int g)
{
    return Ijihi(CWorldScope::Gundan(c, g), c, g == -1);
}

int CalcDaimyouIjihi(int c)
{
    return Ijihi(CWorldScope::Chokkatsu(c), c, true);
}

// Finish adds the ships itself, so only the generals and the castles are passed in here.
CLAN_TAX_INPUTS CalcTaxInputsOfClans(int count)
{
    CTaxInputsSum sum(count);
    for (int i = 0; i < g_bushouCount; ++i)
        sum.AddBushou(g_bushou[i]);
    for (int i = 0; i < g_shiroCount; ++i)
        sum.AddShiro(g_shiro[i]);
    return sum.Finish();
}

// A negative count is taken as 0; the vectors are then empty and IsClanOf rejects every record.
CTaxInputsSum::CTaxInputsSum(int count) : m_count(count > 0 ? count : 0)
{
    const size_t n = static_cast<size_t>(m_count);
    m_in.ijihi.assign(n, 0);
    m_in.headKokudaka.assign(n, 0);
    m_keizai.assign(n, 0);
    m_kouzan.assign(n, 0);
}

// Every clan's terms are added in the order the one-clan sums add them (the
// integer sums do not depend on how the tables' passes interleave).
void CTaxInputsSum::AddBushou(const CBushou& b)
{
    if (IsClanOf(b.daimyou, m_count))
        m_in.ijihi[static_cast<size_t>(b.daimyou)] += BushouIjihi(b);
}

void CTaxInputsSum::AddShiro(const CShiro& s)
{
    if (!IsClanOf(s.daimyou, m_count))
        return;
    const size_t c = static_cast<size_t>(s.daimyou);
    m_in.ijihi[c] += ShiroIjihi(s);
    m_keizai[c] += s.keizai;
    m_kouzan[c] += s.kouzan;
    // Upkeep and income take in the castles of the clan's corps too, but the rice yield counts
    // only castles under no corps.
    if (s.gundan == -1)
        m_in.headKokudaka[c] += s.kokudaka;
}

// Call it once, after the last record: it adds the ships onto the running upkeep and then moves
// the result out, which leaves the accumulator spent.
CLAN_TAX_INPUTS CTaxInputsSum::Finish()
{
    const size_t n = static_cast<size_t>(m_count);
    for (int i = 0; i < g_gunsenTable.m_count; ++i) {
        const GUNSEN_ENTRY& e = g_gunsenTable.m_entries[i];
        if (IsClanOf(e.daimyou, m_count))
            m_in.ijihi[static_cast<size_t>(e.daimyou)] += GunsenIjihi(e);
    }
    m_in.shuunyuu.assign(n, 0);
    for (size_t c = 0; c < n; ++c)
        m_in.shuunyuu[c] = ClampToInt(m_keizai[c] + KouzanShuunyuu(m_kouzan[c], static_cast<int>(c)));
    return std::move(m_in);
}

// Only a monthly deficit is projected; a surplus is cut to 0, so the estimate never exceeds the
// present funds. In June, three months ahead, income 1000 against scaled upkeep 1200 gives -200 x
// 3, which is funds less 600.
int EstimateShikinAtHarvest(int c, int g, double factor)
{
    int d = CalcShuunyuu(c, g) - static_cast<int>(CalcIjihi(c, g) * factor);
    if (d > 0)
        d = 0;
    return d * MonthsToHarvest() + Shikin(c, g);
}

// Rice counts with a twelfth of its yearly yield, halved. Town income 1000 and yield 24000 without
// mines or ships make 2000, and four fifths of that is 1600 soldiers at g_heiUnit 1. The result
// can be negative when the ships cost more than the income.
int EstimateIncomeHeisuu(int c, int g)
{
    const long long keizai = SumGundanKeizai(c, g);
    const long long kokudaka = SumGundanKokudaka(c, g);
    const long long income = keizai + KouzanShuunyuu(SumGundanKouzan(c, g), c) +
                             kokudaka / 12 / 2 - GunsenCost(c, g);
    return ClampToInt(static_cast<long long>((income / g_heiUnit) * 0.8));
}

int EstimateAffordableHeisuu(int c, int g)
{
    int a = EstimateIncomeHeisuu(c, g);
    if (a < 0)
        a = 0;
    const int m = MonthsToHarvest();
    // The second estimate spreads the present funds over the months to the harvest. A corps with
    // 1200 in June has 400 a month, hence 320 units at g_heiUnit 1. The larger of the two
    // estimates counts, not their sum.
    int b = static_cast<int>((Shikin(c, g) / m - GunsenCost(c, g)) * 0.8) / g_heiUnit;
    if (b < 0)
        b = 0;
    return a > b ? a : b;
}

// Each castle offers a share of its yield in proportion to its support, with ten times as many
// foot as horse. Support 500 and yield 40000 give 20 horse and 200 foot at g_heiUnit 1. Rounding
// waits until all castles are added, so small castles still contribute.
void CalcChoubeiKanouSuu(int c, int g, int& kiba, int& ashigaru)
{
    double k = 0.0;
    double a = 0.0;
    CWorldScope::Gundan(c, g).ForEachShiro([&](int, const CShiro& s) {
        const double rate = s.minshuu / 1000.0;
        k += rate * (s.kokudaka / 1000.0 / g_heiUnit);
        a += rate * (s.kokudaka / 100.0 / g_heiUnit);
    });
    kiba = RoundHalfAway(k);
    ashigaru = RoundHalfAway(a);
}

void ConsumeChoubeiKanouSuu(int c, int g, int kiba, int ashigaru)
{
    const CWorldScope scope = CWorldScope::Gundan(c, g);
    const double men = static_cast<double>(3 * kiba + ashigaru) * g_heiUnit;
    const int total = SumGundanKokudaka(c, g);
    // Without rice yield there is nothing the support could be spread over:
    // leave the castles as they are instead of dividing by zero.
    if (total <= 0)
        return;
    // The loss is in thousandths and the same for each castle of the corps: 100 men raised from a
    // total yield of 50000 cost 2 points.
    const int loss = RoundHalfAway(men / total * 1000.0);
    scope.ForEachShiro([&](int i, CShiro& s) {
        // Starting from the snapshot lets the caller repeat the call with new totals in the same
        // phase without the losses piling up.
        const int value = g_shiroSnapshot[i].minshuu - loss;
        s.minshuu = static_cast<short>(value < 0 ? 0 : value);
    });
}

void SendKouekisen(int c, int g, int shiro, int partner, int ships)
{
    CShiro& s = g_shiro[shiro];
    for (KOUEKI_VOYAGE& v : s.voyages) {
        // A ship count of 0 is what marks a voyage slot as free.
        if (v.ships != 0)
            continue;
        const signed char months =
            g_tradingPartners[partner].shoyouGessuu[g_shiroInit[shiro].kuni];
        v.ships = static_cast<signed char>(ships);
        v.partner = static_cast<BYTE>(partner);
        v.monthsLeft = months;
        v.months = months;
        // Partner 0 costs 100 a ship and the others 1000, so three ships to partner 1 cost 3000.
        // The charge is made only once a slot has been filled.
        Shikin(c, g) -= ships * (partner == 0 ? 100 : 1000);
        return;
    }
}

int CalcTeppouSeisan(int c, BYTE* kuniMarks)
{
    int total[KUNI_MAX] = {};
    int own[KUNI_MAX] = {};
    for (int i = 0; i < g_shiroCount; ++i) {
        const int kuni = g_shiroInit[i].kuni;
        // Counting a ruined town as 1 keeps its owner's share of the province above zero, and it
        // makes total[k] nonzero wherever own[k] is, which the division below relies on.
        const int keizai = g_shiro[i].keizai < 1 ? 1 : g_shiro[i].keizai;
        total[kuni] += keizai;
        if (g_shiro[i].daimyou == c)
            own[kuni] += keizai;
    }
    const int kuniCount = g_kuniCount < KUNI_MAX ? g_kuniCount : KUNI_MAX;
    double sum = 0.0;
    for (int k = 0; k < kuniCount; ++k) {
        const bool produces = g_teppouSeisan[k].current != 0.0 && own[k] != 0;
        // The clan gets its share of the province's economy: 300 out of 900 with an output of 90
        // adds 30 guns.
        if (produces)
            sum += static_cast<double>(own[k]) / total[k] * g_teppouSeisan[k].current;
        if (kuniMarks)
            kuniMarks[k] = produces ? 1 : 0;
    }
    const int result = RoundHalfAway(sum / g_heiUnit);
    // A production too small to round to one unit still yields 1; only a true zero gives 0.
    return (result == 0 && sum != 0.0) ? 1 : result;
}

void ListTeppouKounyuu(int c, int* amounts, int* months)
{
    for (int m = 0; m < g_teppouKounyuuCount; ++m) {
        const TEPPOU_KOUNYUU& market = g_teppouKounyuu[m];
        amounts[m] = 0;
        months[m] = -1;
        if (market.supply == 0.0)
            continue;
        // Looks for the shortest delivery time among the clan's castles. Negative times mean the
        // market does not serve that province, and 10000 left standing means that no castle is
        // served.
        int best = 10000;
        for (int i = 0; i < g_shiroCount; ++i) {
            if (g_shiro[i].daimyou != c)
                continue;
            const int v = market.shoyouGessuu[g_shiroInit[i].kuni];
            if (v >= 0 && v < best)
                best = v;
        }
        if (best == 10000)
            continue;
        months[m] = best;
        // A running order blocks a further one, except for the player's clan while the market's
        // playerOrdered is set.
        const bool canOrder = g_daimyou[c].teppouOrders[m].amount == 0 ||
                              (c == g_playerDaimyou && market.playerOrdered != 0);
        if (canOrder) {
            // A longer delivery shrinks the offer: supply 300 at g_heiUnit 1 with 2 months gives
            // 300 / 3 = 100. At least 1 is offered.
            const int amount = static_cast<int>(market.supply) / g_heiUnit / (best + 1);
            amounts[m] = amount < 1 ? 1 : amount;
        } else {
            amounts[m] = -1;
        }
    }
}

double CalcTeppouSoubiRitsu(int c, int& teppou, int& ashigaru)
{
    ashigaru = 0;
    teppou = 0;
    CWorldScope::Chokkatsu(c).ForEachBushou([&](int, const CBushou& b) {
        ashigaru += b.ashigaruhei;
        teppou += b.teppou;
    });
    // Guns in the clan's store and those still on order count as equipment too, so the ratio can
    // exceed 1.0.
    teppou += g_daimyou[c].teppou;
    for (const TEPPOU_ORDER& order : g_daimyou[c].teppouOrders)
        teppou += order.amount;
    return ashigaru == 0 ? 1.0 : static_cast<double>(teppou) / ashigaru;
}

namespace {

// The guest general's part of MakeKyakushou; `findGuest(clan)` gives the
// clan's present guest general (the first in table order other than the new
// one), or -1.
template <typename FindGuest>
void MakeKyakushouWith(int bushou, FindGuest findGuest)
{
    CBushou& b = g_bushou[bushou];
    const int clan = b.daimyou;
    if (b.status == BUSHOU_HOSTAGE) {
        b.moveTarget = -1;
        b.sortieTarget = -1;
        if (clan >= 0 && g_daimyou[clan].toushu == TOUSHU_EXTINCT) {
            // His clan is gone: he serves the clan that held him.
            b.status = BUSHOU_NORMAL;
            // The holder must become his clan before the move, and he ends as an ordinary general,
            // so the guest search is skipped.
            b.daimyou = b.holderDaimyou;
            MoveBushouToShiro(bushou, b.shiro, true, false);
            return;
        }
        MoveBushouToShiro(bushou, b.shiro, true, false);
    }
    const int i = findGuest(clan);
    if (i >= 0) {
        CBushou& old = g_bushou[i];
        // The new guest takes over the former guest's troops and guns and hands him his own, so no
        // soldiers are gained or lost.
        std::swap(old.kibahei, b.kibahei);
        std::swap(old.ashigaruhei, b.ashigaruhei);
        std::swap(old.teppou, b.teppou);
        old.status = BUSHOU_NORMAL;
    }
    b.status = BUSHOU_GUEST;
}

bool IsOtherGuestOf(int i, int clan, int bushou)
{
    return i != bushou && g_bushou[i].daimyou == clan && g_bushou[i].status == BUSHOU_GUEST;
}

}  // namespace

void MakeKyakushou(int bushou)
{
    MakeKyakushouWith(bushou, [&](int clan) {
        for (int i = 0; i < g_bushouCount; ++i)
            if (IsOtherGuestOf(i, clan, bushou))
                return i;
        return -1;
    });
}

void MakeKyakushou(int bushou, const std::vector<int>& clanBushou)
{
    // The lowest index is kept instead of the first hit, so an unsorted list finds the same guest
    // as the walk over the whole table.
    MakeKyakushouWith(bushou, [&](int clan) {
        int first = -1;
        for (const int i : clanBushou)
            if ((first < 0 || i < first) && IsOtherGuestOf(i, clan, bushou))
                first = i;
        return first;
    });
}

int SelectBushouForGunsen(int ships, int count, const int* ids, int& takenCount, int* takenIds)
{
    takenCount = 0;
    // The limit matches the size of the local list; ids beyond the 31st are ignored.
    if (count > 31)
        count = 31;
    if (ships <= 0 || count <= 0)
        return 0;
    // Largest first; equal men keep the given order (an insertion sort of
    // the few candidates, stable as CSortInt's sort).
    struct CANDIDATE {
        int men;
        int id;
    } list[31];
    for (int i = 0; i < count; ++i) {
        const int id = ids[i];
        const int men = (id & 0x8000) ? g_shiro[id & 0x7FFF].shubihei
                                      : g_bushou[id].kibahei + g_bushou[id].ashigaruhei;
        int j = i;
        for (; j > 0 && list[j - 1].men < men; --j)
            list[j] = list[j - 1];
        list[j] = CANDIDATE{men, id};
    }
    int taken = 0;
    for (int i = 0; i < count; ++i) {
        const int men = list[i].men;
        // A ship carries 1000 men, and a group that does not fit is passed over without ending the
        // search. With two ships at g_heiUnit 1, groups of 1500, 800 and 400 give 1500 + 400 =
        // 1900.
        if ((taken + men) * g_heiUnit <= ships * 1000) {
            taken += men;
            takenIds[takenCount++] = list[i].id;
        }
    }
    return taken;
}
