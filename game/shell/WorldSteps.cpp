// The world's own monthly steps: gun prices, trade voyages, illness, the
// strength history and war ships under construction.
#include "GameFlow.h"

#include "ClanIndexScope.h"
#include "GameUi.h"
#include "Random.h"
#include "RouteCost.h"
#include "ScenarioTables.h"
#include "SortList.h"
#include "TurnFlowUtil.h"
#include "WordAssign.h"
#include "World.h"
#include "WorldStepRules.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

namespace {

// The generals of every clan in table order, built once for a step that
// looks at the generals of one clan at a time, with what the illness step
// reads of them: its hand-overs read a small table instead of the generals,
// and it visits only the generals its chance can reach (in table order).
struct BushouOfDaimyou {
    std::vector<int> first;
    std::vector<int> general;
    int largest = 0;  // the most generals of one clan
    std::vector<int> bravery;  // buyuu by table index (a step that changes none)
    std::vector<char> gone;    // set by the step for each general it takes out
    std::vector<int> mayFallIll;

    BushouOfDaimyou()
        : bravery(static_cast<size_t>(std::max(g_bushouCount, 0))), gone(bravery.size(), 0)
    {
        GroupByClan(
            g_bushouCount, DAIMYOU_MAX,
            [this](int i) {
                const CBushou& b = g_bushou[i];
                bravery[static_cast<size_t>(i)] = b.buyuu;
                double p = 0.0;
                if (b.daimyou != BUSHOU_GONE && IllnessChance(g_year, g_month, b.deathYear, p))
                    mayFallIll.push_back(i);
                return static_cast<int>(b.daimyou);
            },
            first, general);
        for (int c = 0; c < DAIMYOU_MAX; ++c)
            largest = std::max(largest, Count(c));
    }
    int Count(int c) const { return first[static_cast<size_t>(c) + 1] - first[static_cast<size_t>(c)]; }
    const int* Begin(int c) const { return general.data() + first[static_cast<size_t>(c)]; }
};

// The dead general's troops go to the heir clan's generals (those of the
// clan when `clans` was built and not taken out since), the bravest first.
// `order` holds at least the clan's count + 1 pairs.
void HandOverTroops(const CBushou& dead, int heir, const BushouOfDaimyou& clans, CSortList& order)
{
    TROOPS left;
    left.foot = dead.ashigaruhei;
    left.cavalry = dead.kibahei;
    left.guns = dead.teppou;
    if (left.foot <= 0 && left.cavalry <= 0 && left.guns <= 0)
        return;
    order.count = 0;
    const int* candidates = clans.Begin(heir);
    const int count = clans.Count(heir);
    for (int k = 0; k < count; ++k) {
        const int i = candidates[k];
        if (clans.gone[static_cast<size_t>(i)])
            continue;
        order.keys[order.count] = clans.bravery[static_cast<size_t>(i)];
        order.values[order.count] = i;
        ++order.count;
    }
    // The bravest first, as a whole sort would order them; places are settled
    // only as far as they are read.
    for (int k = 0; k < order.count; ++k) {
        order.SettleLarge(k);
        CBushou& b = g_bushou[order.values[k]];
        TROOPS own;
        own.foot = b.ashigaruhei;
        own.cavalry = b.kibahei;
        own.guns = b.teppou;
        TakeOverTroops(own, left, g_heiUnit);
        b.ashigaruhei = static_cast<short>(own.foot);
        b.kibahei = static_cast<short>(own.cavalry);
        b.teppou = static_cast<short>(own.guns);
        if (left.foot <= 0 && left.cavalry <= 0 && left.guns <= 0)
            break;
    }
}

}  // namespace

void CGameFlow::DriftPrices()
{
    // {initial, monthly step, limit, current}
    g_teppouSoubiRitsu[3] = std::min(g_teppouSoubiRitsu[3] + g_teppouSoubiRitsu[1], g_teppouSoubiRitsu[2]);
    g_teppouCost[3] = std::max(g_teppouCost[3] - g_teppouCost[1], g_teppouCost[2]);
    for (int k = 0; k < g_kuniCount && k < KUNI_MAX; ++k) {
        TEPPOU_SEISAN& p = g_teppouSeisan[k];
        if (p.initial == 0.0 || p.startYear > g_year)
            continue;
        p.current = p.current == 0.0 ? p.initial : std::min(p.current + p.increase, p.maximum);
    }
    for (int i = 0; i < g_teppouKounyuuCount; ++i) {
        TEPPOU_KOUNYUU& m = g_teppouKounyuu[i];
        if (m.openYear > g_year)
            continue;
        if (m.supply == 0.0) {
            m.price = m.startPrice;
            m.supply = m.startSupply;
        } else {
            m.price = std::max(m.price - m.priceFall, m.minPrice);
            m.supply = std::min(m.supply + m.supplyRise, m.maxSupply);
        }
    }
}

void CGameFlow::CountDownShiro()
{
    for (int i = 0; i < g_shiroCount; ++i) {
        if (!(g_shiroInit[i].flags & SHIRO_FLAG_PORT))
            continue;
        for (KOUEKI_VOYAGE& v : g_shiro[i].voyages)
            if (v.ships != 0)
                --v.monthsLeft;
    }
}

void CGameFlow::ProcessIllnessDeaths(CString& text)
{
    text.Empty();
    BushouOfDaimyou byClan;
    m_clanGenerals.resize(DAIMYOU_MAX);
    for (int c = 0; c < DAIMYOU_MAX; ++c)
        m_clanGenerals[static_cast<size_t>(c)] = byClan.Count(c);
    // One list for every hand-over (made at the first).
    std::unique_ptr<CSortList> order;

    // Only a general's own death changes his clan or death year below.
    for (const int i : byClan.mayFallIll) {
        CBushou& b = g_bushou[i];
        double p = 0.0;
        IllnessChance(g_year, g_month, b.deathYear, p);
        if (b.daimyou >= 0 && b.daimyou < DAIMYOU_MAX &&
            IsSparedIllness(byClan.Count(b.daimyou), g_year - b.birthYear))
            continue;
        if (!(MsRand() / 32767.0 <= p))
            continue;

        const int c = b.daimyou;
        b.daimyou = BUSHOU_GONE;
        byClan.gone[static_cast<size_t>(i)] = 1;
        if (c >= 0 && c < DAIMYOU_MAX)
            --m_clanGenerals[static_cast<size_t>(c)];
        b.flags &= static_cast<WORD>(~BUSHOU_FLAG_BESIEGING);
        if (b.status == BUSHOU_NORMAL || b.status == BUSHOU_GUEST) {
            // A ronin has no clan whose generals could take his troops.
            const int heir = b.status == BUSHOU_GUEST ? GetTopDaimyou(c) : c;
            if (heir >= 0 && heir < DAIMYOU_MAX) {
                if (!order)
                    order = std::make_unique<CSortList>(byClan.largest + 1);
                HandOverTroops(b, heir, byClan, *order);
            }
        }

        // The line is put together piece by piece (no format to parse for
        // every death of the month).
        if (b.status == BUSHOU_PRISONER || b.status == BUSHOU_HOSTAGE) {
            text += DaimyouNameOrEmpty(b.homeDaimyou);
            text += "の";
            text += b.name;
            text += "（";
            text += DaimyouNameOrEmpty(b.holderDaimyou);
            text += b.status == BUSHOU_PRISONER ? "捕虜）が病没しました\n" : "人質）が病没しました\n";
        } else {
            text += DaimyouNameOrEmpty(c);
            text += " の ";
            text += b.name;
            text += " が病没しました\n";
        }
    }
}

void CGameFlow::RecordStrengthHistory()
{
    std::vector<int> strength(DAIMYOU_MAX, 0);
    for (int i = 0; i < g_shiroCount; ++i) {
        const int o = g_shiro[i].daimyou;
        if (o < 0 || o >= DAIMYOU_MAX)
            continue;
        strength[static_cast<size_t>(o)] += 5;
        const int master = g_daimyou[o].shuka;
        if (g_daimyou[o].type == DAIMYOU_SHINJUU && master >= 0 && master < DAIMYOU_MAX)
            strength[static_cast<size_t>(master)] += 1;
    }
    for (int c = 0; c < g_activeDaimyouCount && c < DAIMYOU_MAX; ++c) {
        CDaimyou& d = g_daimyou[c];
        std::copy_backward(d.strengthHistory, d.strengthHistory + 11, d.strengthHistory + 12);
        d.strengthHistory[0] = static_cast<short>(std::min(strength[static_cast<size_t>(c)], SHRT_MAX));
        d.trend = static_cast<signed char>(StrengthTrend(d.strengthHistory));
    }
}

void CGameFlow::CompleteWarships()
{
    CString notice;
    std::vector<short> costs;
    for (int k = 0; k < g_shiroCount; ++k) {
        CShiro& s = g_shiro[k];
        const int n = s.gunsenOrder & 0x0F;
        if (n == 0)
            continue;
        const int top = GetTopDaimyou(s.daimyou);
        if (top != GetTopDaimyou(s.gunsenOrderDaimyou)) {
            s.gunsenOrder = 0;
            continue;
        }
        const int months = (s.gunsenOrder >> 4) - 1;
        if (months > 0) {
            s.gunsenOrder = static_cast<BYTE>((months << 4) | n);
            continue;
        }
        s.gunsenOrder = 0;

        const int stationed = g_gunsenTable.CountAtShiro(k);
        int surplus = 0;
        int destination = -1;
        if (stationed + n > 200) {
            surplus = std::min(n, stationed + n - 200);
            costs.assign(static_cast<size_t>(g_shiroCount), ROUTE_COST_UNREACHABLE);
            CalcRouteCost(top, 0, k, costs.data(), ROUTE_TYPE_SEA);
            std::vector<int> atShiro(static_cast<size_t>(g_shiroCount), 0);
            for (int e = 0; e < g_gunsenTable.m_count; ++e) {
                const GUNSEN_ENTRY& entry = g_gunsenTable.m_entries[e];
                if (!(entry.flags & GUNSEN_FLAG_BLOCKADE) && entry.shiro >= 0 && entry.shiro < g_shiroCount)
                    atShiro[static_cast<size_t>(entry.shiro)] += entry.ships;
            }
            int bestCost = ROUTE_COST_UNREACHABLE;
            for (int j = 0; j < g_shiroCount; ++j) {
                const short cost = costs[static_cast<size_t>(j)];
                if (j == k || cost >= ROUTE_COST_UNREACHABLE || cost >= bestCost)
                    continue;
                if (atShiro[static_cast<size_t>(j)] + surplus > 200 || g_shiro[j].fuusaDaimyou != -1)
                    continue;
                bestCost = cost;
                destination = j;
            }
            if (destination >= 0)
                g_gunsenTable.AddGunsen(top, destination, surplus);
        }
        g_gunsenTable.AddGunsen(top, k, n - surplus);

        if (top != g_playerDaimyou || top < 0)
            continue;
        const char* kuni = KuniNameOrEmpty(g_shiroInit[k].kuni);
        CString line;
        if (surplus == 0) {
            line.Format(ReplaceWordGunsen("%sの%sで%d隻の軍船が完成しました\n"), kuni, g_shiroInit[k].name, n);
        } else if (destination >= 0) {
            line.Format(ReplaceWordGunsen(ReplaceWordShiro(
                            "%sの%sで%d隻の軍船が完成しました\n（城の軍船最大数を超えるので%d隻が%sに移動されました）\n")),
                        kuni, g_shiroInit[k].name, n, surplus, g_shiroInit[destination].name);
        } else {
            line.Format(ReplaceWordGunsen(ReplaceWordShiro(
                            "%sの%sで%d隻の軍船が完成しました\n（城の軍船最大数を超えるので%d隻が配備できませんでした）\n")),
                        kuni, g_shiroInit[k].name, n, surplus);
        }
        notice += line;
    }
    if (!notice.IsEmpty() && !g_autoRunning)
        GameUi().ShowWarshipsDone(notice);
}
