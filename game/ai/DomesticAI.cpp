/*
 * Spends a unit's money for the month in a fixed order: trade voyages, mines, markets, fields,
 * ships, voyages once more and, for the clan itself, guns. The corps go before the clan, and a
 * unit's steps draw on one purse, so an earlier step leaves less for a later one. Candidates are
 * mostly rated, sorted and then served from the top while the money lasts. The balance forecast
 * has to be filled before the development steps, which test their outlay against it. The accounts
 * behind that forecast are costly to share wrongly, so their lifetime follows the clan step or the
 * run of clan steps.
 */
#include "DomesticAI.h"

#include "AiUnit.h"
#include "Development.h"
#include "GunsenPlan.h"
#include "MonthlyEconomy.h"
#include "ScenarioTables.h"
#include "SortInt.h"
#include "SortList.h"
#include "TradeShipPlan.h"
#include "WorldFormulas.h"
#include "WorldSums.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

bool IsPort(int shiro) { return (g_shiroInit[shiro].flags & SHIRO_FLAG_PORT) != 0; }

// The value the castle had when the snapshot was taken. DevelopAI compares it with the present
// value to leave out castles that have risen since.
int SnapshotValue(DevelopKind kind, int shiro)
{
    const CShiro& s = g_shiroSnapshot[shiro];
    return kind == DEVELOP_KOKUDAKA ? s.kokudaka : kind == DEVELOP_KEIZAI ? s.keizai : s.kouzan;
}

// Months until the outlay is earned back. DevelopAI uses the result as a length into the 24-month
// forecast.
int Payback(DevelopKind kind, int shiro)
{
    switch (kind) {
    case DEVELOP_KOKUDAKA: return EstimateKokudakaPayback(shiro);
    case DEVELOP_KEIZAI: return EstimateKeizaiPayback(shiro);
    default: return EstimateKouzanPayback(shiro);
    }
}

// Guns that still fit under the target ratio: at most trunc(foot x target - guns).
int CapToTarget(int number, int guns, int foot, double target)
{
    // With 1000 foot, 450 guns, a target of 0.5 and 100 wanted, 550 / 1000 is too much, so 500 -
    // 450 = 50 remain. The result can be 0 or negative when the guns already reach the target, so
    // callers test it. The foot count must not be 0.
    if (static_cast<double>(number + guns) / foot > target)
        number = std::min<long long>(number, static_cast<long long>(foot * target - guns));
    return number;
}

}  // namespace

CDomesticAI::CDomesticAI() = default;

CDomesticAI::~CDomesticAI() = default;

// No castle changes hands and no general moves in a clan's domestic step:
// its units share the castle list, the politics table of the development
// estimates and the accounts' index.
void CDomesticAI::RunDaimyou(int daimyou)
{
    CClanShiroScope shiro(daimyou);
    CDevelopSkillTable skills(daimyou);
    std::optional<CMonthlyEconomy> own;
    if (const CClanIndexSteps* steps = CClanIndexSteps::Live()) {
        // During a run of clan steps the accounts outlive this call and serve the next clan too. A
        // different serial means another run has begun, so the old index may no longer hold and is
        // built anew.
        if (!m_runEconomy || m_runSerial != steps->Serial()) {
            m_runEconomy = std::make_unique<CMonthlyEconomy>();
            m_runSerial = steps->Serial();
        }
        m_economy = m_runEconomy.get();
    } else {
        // Outside a run nothing guarantees that the index stays true between clans, so the
        // accounts live in the local optional and end with this call.
        m_runEconomy.reset();
        m_economy = &own.emplace();
    }
    m_economyDaimyou = daimyou;
    for (int slot = 0; slot < GUNDAN_MAX; ++slot)
        if (g_gundan[slot].gundanchou != -1 && g_gundan[slot].daimyou == daimyou)
            RunGundan(daimyou, slot);
    RunGundan(daimyou, -1);
    // The pointer may lead to the local accounts, which die on return. Clearing it makes a later
    // direct call of RunGundan build its own.
    m_economy = nullptr;
    m_economyDaimyou = -1;
}

void CDomesticAI::RunGundan(int daimyou, int gundan)
{
    // Within RunDaimyou the shared accounts and the politics table already exist. A direct call,
    // or one for another clan, has to set up both for itself.
    if (m_economy && m_economyDaimyou == daimyou) {
        RunUnit(daimyou, gundan, *m_economy);
        return;
    }
    CDevelopSkillTable skills(daimyou);
    CMonthlyEconomy economy;
    RunUnit(daimyou, gundan, economy);
}

void CDomesticAI::RunUnit(int daimyou, int gundan, CMonthlyEconomy& economy)
{
    if (gundan >= 0 && !(g_gundan[gundan].policy & GUNDAN_POLICY_NAISEI))
        return;
    // The forecast is taken once, before any spending. Later steps show their outlay only through
    // the unit's funds, never in m_forecast.
    economy.ForecastBalance(daimyou, gundan, DOMESTIC_FORECAST_MONTHS, m_forecast);
    DispatchKouekisen(daimyou, gundan);
    DevelopKouzanAI(daimyou, gundan);
    DevelopKeizaiAI(daimyou, gundan);
    DevelopKokudakaAI(daimyou, gundan);
    BuildShips(daimyou, gundan);
    // A second round, so that trade ships built just above can be sent out with what money is
    // left.
    DispatchKouekisen(daimyou, gundan);
    if (gundan < 0)
        PlanTeppou(daimyou);
}

void CDomesticAI::DispatchKouekisen(int daimyou, int gundan)
{
    // (Without ports in the world the unit has none: nothing is sent.)
    if (g_tradingPartnerCount <= 0)
        return;
    long long money = UnitShikin(daimyou, gundan);
    if (money <= 0)
        return;

    std::vector<int> scratch;
    std::vector<int> ports;
    for (int i : ClanShiro(daimyou, scratch))
        if (IsUnitShiro(i, daimyou, gundan) && !IsShiroBesieged(i) && IsPort(i) && g_shiro[i].kouekisen >= 1)
            ports.push_back(i);
    // Room for one entry per pair of port and partner, the most the loops below can add. The list
    // itself is made with at least one place.
    const int capacity = static_cast<int>(ports.size()) * g_tradingPartnerCount;
    CSortList list(capacity > 0 ? capacity : 1);
    list.count = 0;
    bool foreign = false;
    const int skill = g_daimyou[daimyou].koukaiGijutsu;
    for (int shiro : ports) {
        const int kuni = g_shiroInit[shiro].kuni;
        for (int p = 0; p < g_tradingPartnerCount; ++p) {
            const CTradingPartner& partner = g_tradingPartners[p];
            const int months = partner.shoyouGessuu[kuni];
            // A voyage of 0 months cannot be rated (it would divide by 0).
            if (months <= 0 || !partner.kouekiKahi[shiro])
                continue;
            // Partner 0 is open to any skill. For the others a voyage of 3 months needs a skill of
            // at least 300.
            if (p != 0 && months * 100 > skill)
                continue;
            const int base = p == 0 ? 100 : 1000;
            // The rating is the gain per month of travel: sales of 2500 on a foreign voyage of 3
            // months give (2500 - 1000) / 3 = 500.
            list.keys[list.count] = static_cast<int>((0LL + partner.uriage[kuni] - base) / months);
            // Port and partner share one number: castle 5 and partner 3 become 1283, taken apart
            // below by division and remainder. This holds while partner numbers stay under 256.
            list.values[list.count++] = shiro * 256 + p;
            if (p != 0)
                foreign = true;
        }
    }
    list.SortTopLarge();
    for (int k = 0; k < list.count; ++k) {
        const int shiro = list.values[k] / 256;
        const int p = list.values[k] % 256;
        // One foreign voyage in the list rules out partner 0 for the whole unit, even from ports
        // that have no foreign voyage of their own.
        if (foreign && p == 0)
            continue;
        if (g_shiro[shiro].kouekisen <= 0)
            continue;
        const int cost = DispatchCost(p);
        // The first voyage that cannot be paid ends the round; cheaper ones further down are not
        // tried.
        if (money < cost)
            return;
        const int ships = static_cast<int>(std::min<long long>(money / cost, IdleShips(shiro)));
        if (ships > 0)
            SendKouekisen(daimyou, gundan, shiro, p, ships);
        // The sum is a local copy, so it has to be lowered here for the next voyage to see what is
        // left.
        money -= 1LL * cost * ships;
    }
}

void CDomesticAI::DevelopKouzanAI(int daimyou, int gundan) { DevelopAI(DEVELOP_KOUZAN, daimyou, gundan); }
void CDomesticAI::DevelopKeizaiAI(int daimyou, int gundan) { DevelopAI(DEVELOP_KEIZAI, daimyou, gundan); }
void CDomesticAI::DevelopKokudakaAI(int daimyou, int gundan) { DevelopAI(DEVELOP_KOKUDAKA, daimyou, gundan); }

void CDomesticAI::DevelopAI(int kindValue, int daimyou, int gundan)
{
    const DevelopKind kind = static_cast<DevelopKind>(kindValue);
    // New fields are left alone from the third to the eighth month.
    if (kind == DEVELOP_KOKUDAKA && g_month >= 3 && g_month <= 8)
        return;
    std::vector<int> scratch;
    std::vector<int> shiro;
    for (int i : ClanShiro(daimyou, scratch))
        if (IsUnitShiro(i, daimyou, gundan) && !IsShiroBesieged(i) && DevelopValue(kind, i) <= SnapshotValue(kind, i))
            shiro.push_back(i);
    const int n = static_cast<int>(shiro.size());
    CSortList list(n > 0 ? n : 1);
    list.count = 0;
    for (int i : shiro) {
        const int value = DevelopValue(kind, i);
        const int maximum = DevelopMaximum(kind, i);
        // With true, Develop only reports the value the castle would reach; the call with false
        // further down carries it out.
        const long long gain = 0LL + Develop(kind, i, true) - value;
        int room = 0;
        if (maximum != 0)
            room = static_cast<int>(99.0 * (1.0 - static_cast<double>(value) / maximum));
        // The gain decides and the remaining room, 0 to 99 below the maximum, breaks ties. A gain
        // of 12 at 600 of 800 gives 1200 + 24 = 1224.
        list.keys[list.count] = static_cast<int>(gain * 100 + room);
        list.values[list.count++] = i;
    }
    list.SortTopLarge();

    const int cost = DevelopCost(kind);
    int& funds = UnitShikin(daimyou, gundan);
    for (int k = 0; k < list.count && funds >= cost; ++k) {
        const int i = list.values[k];
        const int payback = Payback(kind, i);
        // Besides refusing slow investments, this keeps the month index below within m_forecast.
        if (payback >= DOMESTIC_FORECAST_MONTHS)
            continue;
        long long balance = 0LL + funds - cost;
        bool dips = false;
        // Follows the balance until the outlay is earned back. Funds of 500, a cost of 300 and
        // forecasts of -100 and -150 give 200, 100, -50: refused. The next castle may still pass
        // if it pays back sooner.
        for (int m = 0; m < payback && !dips; ++m) {
            balance += m_forecast[m];
            dips = balance < 0;
        }
        if (dips)
            continue;
        Develop(kind, i, false);
        funds -= cost;
    }
}

void CDomesticAI::BuildShips(int daimyou, int gundan)
{
    int& funds = UnitShikin(daimyou, gundan);

    // Trade ships, only while no port of the unit has one idle.
    bool idle = false;
    std::vector<int> scratch;
    const std::vector<int>& own = ClanShiro(daimyou, scratch);
    std::vector<int> ports;
    for (size_t k = 0; k < own.size() && !idle; ++k) {
        const int i = own[k];
        if (!IsUnitShiro(i, daimyou, gundan) || IsShiroBesieged(i) || !IsPort(i))
            continue;
        // One idle ship anywhere in the unit ends the search and cancels the building; ports with
        // ten ships are full.
        if (IdleShips(i) > 0)
            idle = true;
        else if (g_shiro[i].kouekisen < 10)
            ports.push_back(i);
    }
    if (!idle && !ports.empty() && g_kouekisenPrice > 0) {
        const int n = static_cast<int>(ports.size());
        CSortList list(n);
        list.count = 0;
        for (int i : ports) {
            list.keys[list.count] = g_shiro[i].kouekisen;
            list.values[list.count++] = i;
        }
        list.SortTopSmall();
        // Building ships changes neither the upkeep nor the income.
        const long long upkeep = static_cast<long long>(1.1 * CalcIjihi(daimyou, gundan)) +
                                 SumGundanKokudaka(daimyou, gundan) / 30;
        // Only a monthly deficit counts. A surplus is cut to 0, so ships are never built on income
        // still to come.
        const long long net = std::min(0LL, CalcShuunyuu(daimyou, gundan) - upkeep);
        // Months until the next ninth month, at most 5: July gives 2, while September gives 0,
        // then 12, then 5.
        int months = 9 - g_month;
        if (months <= 0)
            months += 12;
        months = std::min(months, 5);
        for (int k = 0; k < list.count; ++k) {
            CShiro& s = g_shiro[list.values[k]];
            // Computed anew for each port, since funds has shrunk. Funds of 1000 with a deficit of
            // 100 over 2 months leave 800 to spend.
            const long long money = funds + net * months;
            if (money < g_kouekisenPrice)
                break;
            const int ships = static_cast<int>(std::min<long long>(money / g_kouekisenPrice, 10 - s.kouekisen));
            s.kouekisen = static_cast<signed char>(s.kouekisen + ships);
            funds -= ships * g_kouekisenPrice;
        }
    }

    // War ships after the clan's plan.
    if (gundan >= 0 || g_daimyou[daimyou].type == DAIMYOU_SHINJUU || g_gunsenPrice <= 0)
        return;
    std::vector<short> plan(static_cast<size_t>(std::max(g_shiroCount, 1)), 0);
    const int wanted = PlanGunsenOrders(daimyou, plan.data());
    if (wanted <= 0)
        return;
    const int estimate = EstimateShikinAtHarvest(daimyou, -1, 1.1);
    // The rating sets how far the budget moves from the estimate towards the present funds: 1000
    // in hand, an estimate of 400 and a rating of 5 give 700. An estimate above the funds is cut
    // to the funds.
    const long long budget = std::min<long long>(
        static_cast<long long>(estimate + (0.0 + funds - estimate) * GunsenKenzou(daimyou) * 0.1), funds);
    if (budget < g_gunsenPrice)
        return;
    const int ships = static_cast<int>(std::min<long long>(wanted, budget / g_gunsenPrice));
    CSortInt list(std::max(g_shiroCount, 1));
    for (int i = 0; i < g_shiroCount; ++i)
        if (plan[static_cast<size_t>(i)] > 0)
            list.AddData(i, plan[static_cast<size_t>(i)]);
    list.SortTopLarge(-1);
    // Ports with equal orders are shuffled, so the castle number does not decide who is served
    // first.
    list.Randomize();
    const int n = list.GetCount();
    std::vector<int> amounts(static_cast<size_t>(n)), shares(static_cast<size_t>(n), 0);
    for (int k = 0; k < n; ++k)
        amounts[static_cast<size_t>(k)] = list.GetSort(k);
    LevelAllocate(amounts.data(), n, ships, shares.data());
    for (int k = 0; k < n; ++k) {
        const int share = shares[static_cast<size_t>(k)];
        if (share <= 0)
            continue;
        CShiro& s = g_shiro[list.GetItem(k)];
        // The low four bits hold the number of ships, and a plan of at most 5 per castle fits. The
        // whole byte is overwritten, which loses nothing because the plan passes over ports that
        // are already building.
        s.gunsenOrder = static_cast<BYTE>((4 << 4) | (share & 0x0F));
        s.gunsenOrderDaimyou = static_cast<short>(daimyou);
        funds -= share * g_gunsenPrice;
    }
}

void CDomesticAI::PlanTeppou(int daimyou)
{
    CDaimyou& d = g_daimyou[daimyou];
    if (d.shikin <= 0)
        return;
    // A rating of 5 and an equipment rate of 40 give a target of 0.5 x 0.4 = 0.2 guns per foot
    // soldier.
    const double target = TeppouShuushuu(daimyou) / 10.0 * (g_teppouSoubiRitsu[3] / 100.0);
    int guns = 0;
    int foot = 0;
    const double ratio = CalcTeppouSoubiRitsu(daimyou, guns, foot);
    // The test for foot must come first: the ratios below divide by it.
    if (foot == 0 || ratio >= 1.0 || ratio >= target)
        return;

    const int output = CalcTeppouSeisan(daimyou);
    if (output > 0) {
        const int price = static_cast<int>(g_heiUnit * g_teppouCost[3]);
        // A price of 0 (or less) cannot be produced at: skipped.
        if (price > 0) {
            int number = std::min(d.shikin / price, output);
            // Money and output bound the number first, then the target. Guns produced here count
            // as owned when the purchases below are weighed.
            number = CapToTarget(number, guns, foot, target);
            if (number > 0) {
                d.teppouSeisan = static_cast<WORD>(d.teppouSeisan + number);
                guns += number;
                d.shikin -= number * price;
            }
        }
    }

    if (d.shikin <= 0 || g_teppouKounyuuCount <= 0)
        return;
    std::vector<int> amounts(static_cast<size_t>(g_teppouKounyuuCount)), months(amounts.size());
    ListTeppouKounyuu(daimyou, amounts.data(), months.data());
    CSortList list(g_teppouKounyuuCount);
    list.count = 0;
    for (int m = 0; m < g_teppouKounyuuCount; ++m) {
        if (amounts[static_cast<size_t>(m)] <= 0)
            continue;
        // Cheapest offer first, and at equal price the one with the smaller month count, which
        // fills the low part of the key. The cap keeps a huge price from wrapping round to the
        // front.
        const long long key = static_cast<long long>(g_teppouKounyuu[m].price) * 256 + months[static_cast<size_t>(m)];
        list.keys[list.count] = static_cast<int>(std::min<long long>(key, 0x7FFFFFFF));
        list.values[list.count++] = m;
    }
    list.SortTopSmall();
    for (int k = 0; k < list.count; ++k) {
        // Guns already ordered in this loop count towards the ratio, so buying ends as soon as the
        // target or the end of the money is reached.
        if (d.shikin <= 0 || static_cast<double>(guns) / foot >= target)
            break;
        const int m = list.values[k];
        const int price = static_cast<int>(g_heiUnit * g_teppouKounyuu[m].price);
        if (price <= 0)
            continue;
        int number = std::min(d.shikin / price, amounts[static_cast<size_t>(m)]);
        number = CapToTarget(number, guns, foot, target);
        if (number <= 0)
            continue;
        d.teppouOrders[m].amount = static_cast<WORD>(number);
        d.teppouOrders[m].months = static_cast<signed char>(months[static_cast<size_t>(m)]);
        guns += number;
        d.shikin -= number * price;
    }
}
