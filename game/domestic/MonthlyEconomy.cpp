/*
 * Computes what a clan or one of its corps earns and pays in a month, and applies the result to
 * its funds. Each calculation starts from index lists built once per object, so ownership must
 * stay fixed while the object lives. For a month end the order is Harvest, PrepareSettlement, then
 * SettleDaimyou per clan: the crops feed the prepared sums, and the sums replace most walks over
 * castles and generals. Forecasts use the same income and upkeep methods in estimate mode, which
 * leaves the game tables unchanged. Random draws are spread through the steps, so reordering them
 * changes the results.
 */
#include "MonthlyEconomy.h"

#include "ClanIndexScope.h"
#include "CtrlDulMap.h"
#include "DomesticUtil.h"
#include "GameDate.h"
#include "GameUi.h"
#include "PersonnelList.h"
#include "Random.h"
#include "Rounding.h"
#include "ScenarioTables.h"
#include "World.h"
#include "WorldFormulas.h"

#include <algorithm>
#include <utility>
#include <climits>
#include <cstdio>

// Both tables are indexed by tax level and run in opposite directions: level 0 takes 70% of the
// harvest and pulls support towards 1%, level 8 takes 30% and pulls it towards 99%.
const int g_taxRates[TAX_LEVEL_COUNT] = {70, 65, 60, 55, 50, 45, 40, 35, 30};
const int g_taxSupportTargets[TAX_LEVEL_COUNT] = {1, 14, 26, 38, 50, 62, 74, 86, 99};

namespace {

// One uniform draw from 0 to 1, both ends included.
double Draw() { return MsRand() / 32767.0; }

bool IsAlive(int daimyou) { return g_daimyou[daimyou].toushu != TOUSHU_EXTINCT; }

// The trade code tells just two cases apart: zero and any other value.
int People(int daimyou) { return g_daimyou[daimyou].code & DAIMYOU_CODE_PEOPLE_MASK; }

bool IsPort(int shiro) { return (g_shiroInit[shiro].flags & SHIRO_FLAG_PORT) != 0; }

// The range check lets callers pass the castle of a general who has none; a negative index counts
// as not besieged.
bool IsBesieged(int shiro) { return shiro >= 0 && shiro < g_shiroCount && g_shiro[shiro].houiBushouCount > 0; }

// Returns a reference so that settling writes straight back to the table. Any negative corps
// number selects the clan's own funds.
int& Funds(int daimyou, int gundan) { return gundan < 0 ? g_daimyou[daimyou].shikin : g_gundan[gundan].shikin; }

}  // namespace

CMonthlyEconomy::CMonthlyEconomy() = default;

CMonthlyEconomy::~CMonthlyEconomy() = default;

// Runs once per object unless PrepareSettlement clears the flag. When prepared, the passes depend
// on each other: corps come first because AddShiro needs their owners, and castles precede
// generals because AddBushou reads the siege flags.
void CMonthlyEconomy::Index()
{
    if (m_indexed)
        return;
    m_indexed = true;
    const int clans = std::max(g_daimyouCount, 0);
    // A corps without a leader gets the key -1, which keeps it out of each clan's list and so out
    // of the settlement.
    GroupByClan(GUNDAN_MAX, clans, [](int g) { return g_gundan[g].gundanchou == -1 ? -1 : g_gundan[g].daimyou; },
                m_gundanStart, m_gundanList);
    if (m_prepared) {
        const size_t n = static_cast<size_t>(clans);
        m_gundanOwner.assign(GUNDAN_MAX, -1);
        for (size_t c = 0; c < n; ++c)
            for (int k = m_gundanStart[c]; k < m_gundanStart[c + 1]; ++k)
                m_gundanOwner[static_cast<size_t>(m_gundanList[static_cast<size_t>(k)])] = static_cast<int>(c);
        // Heads and corps share one array, with corps placed after the clans. With 60 clans, corps
        // 3 is at index 63; UnitOf does this arithmetic.
        m_units.assign(n + GUNDAN_MAX, UNIT_SUMS());
        m_clanBushou.assign(n, UNIT_SUMS());
        m_stale.assign(n, 0);
        // Sized by DAIMYOU_MAX and not by the clan count, because AddShiro counts mines for owners
        // beyond the clans in use.
        m_mines.assign(DAIMYOU_MAX, 0);
        m_ownerSums.Clear();
        m_personnelLists.resize(static_cast<size_t>(std::max(g_bushouCount, 0)));  // every entry written below
        m_prisoners.clear();
        m_shiroBesieged.assign(static_cast<size_t>(std::max(g_shiroCount, 0)), 0);
    }
    // The sums are added as the tables are indexed, in table order.
    GroupByClan(
        g_shiroCount, clans,
        [this](int i) {
            // The key function also does the adding up, so it must run exactly once per castle; a
            // second call would double the sums. The same holds for the generals below.
            const int owner = g_shiro[i].daimyou;
            if (m_prepared)
                AddShiro(i, owner);
            if (m_taxInputs)
                m_taxInputs->AddShiro(g_shiro[i]);
            return owner;
        },
        m_shiroStart, m_shiroList);
    GroupByClan(
        g_bushouCount, clans,
        [this](int i) {
            const CBushou& b = g_bushou[i];
            // Generals are grouped by the clan they serve, which can differ from their raw daimyou
            // field; SettleGundan checks that field separately.
            const int served = ServedDaimyou(b);
            if (m_prepared) {
                AddBushou(i, served);
                m_personnelLists[static_cast<size_t>(i)] = PersonnelListOf(b);
                if (b.status == BUSHOU_PRISONER)
                    m_prisoners.push_back(i);
            }
            if (m_taxInputs)
                m_taxInputs->AddBushou(g_bushou[i]);
            return served;
        },
        m_bushouStart, m_bushouList);
    m_gunsenTaiki.assign(g_daimyouCount, 0);
    m_gunsenFuusa.assign(g_daimyouCount, 0);
    for (int i = 0; i < g_gunsenTable.m_count; ++i) {
        const GUNSEN_ENTRY& e = g_gunsenTable.m_entries[i];
        // Entries with an owner outside the clan table are skipped, since the owner is used
        // directly as an index below.
        if (e.daimyou < 0 || e.daimyou >= g_daimyouCount)
            continue;
        (e.flags & GUNSEN_FLAG_BLOCKADE ? m_gunsenFuusa : m_gunsenTaiki)[e.daimyou] += e.ships;
    }
}

// Must follow Harvest, because AddShiro multiplies the crops into the harvest sums. Clearing
// m_indexed forces the passes to run again even if an earlier call has already built the plain
// lists.
void CMonthlyEconomy::PrepareSettlement(int taxClans)
{
    m_prepared = true;
    m_indexed = false;
    // Created before Index, whose passes feed it when it exists. In other months it stays null and
    // TakeTaxInputs returns a default value.
    if (g_month == 9)
        m_taxInputs = std::make_unique<CTaxInputsSum>(taxClans);
    Index();
}

// Hands the result out once: the collector is released, so a second call returns a default value.
CLAN_TAX_INPUTS CMonthlyEconomy::TakeTaxInputs()
{
    if (!m_taxInputs)
        return CLAN_TAX_INPUTS();
    CLAN_TAX_INPUTS in = m_taxInputs->Finish();
    m_taxInputs.reset();
    return in;
}

// Before PrepareSettlement the vector is empty, so the size check gives 0 for any clan.
int CMonthlyEconomy::MinesOf(int daimyou) const
{
    return daimyou >= 0 && static_cast<size_t>(daimyou) < m_mines.size() ? m_mines[static_cast<size_t>(daimyou)] : 0;
}

// The swap leaves the caller's old contents in the member, and the reset then drops them. A second
// call therefore hands over a default object.
void CMonthlyEconomy::TakeOwnerSums(SHIRO_OWNER_SUMS& sums)
{
    std::swap(sums, m_ownerSums);
    m_ownerSums = SHIRO_OWNER_SUMS();
}

void CMonthlyEconomy::TakePersonnelLists(std::vector<int>& listOf, std::vector<int>& prisoners)
{
    // Swapping hands over the buffers without copying; whatever the caller had in them is cleared
    // afterwards.
    listOf.swap(m_personnelLists);
    prisoners.swap(m_prisoners);
    m_personnelLists.clear();
    m_prisoners.clear();
}

// Gives the unit's index into m_units, or -1 when the corps is out of range, has no leader or
// belongs to another clan. The clan number is not checked for the head's part, so callers check it
// first.
int CMonthlyEconomy::UnitOf(int daimyou, int gundan) const
{
    if (gundan == -1)
        return daimyou;
    if (gundan < 0 || gundan >= GUNDAN_MAX || m_gundanOwner[static_cast<size_t>(gundan)] != daimyou)
        return -1;
    return static_cast<int>(m_clanBushou.size()) + gundan;
}

// Null tells the caller to walk the lists instead. That happens before PrepareSettlement, for a
// clan out of range, for an unknown corps, and once desertion has changed the clan's generals.
const CMonthlyEconomy::UNIT_SUMS* CMonthlyEconomy::Prepared(int daimyou, int gundan) const
{
    if (!m_prepared || daimyou < 0 || static_cast<size_t>(daimyou) >= m_stale.size() ||
        m_stale[static_cast<size_t>(daimyou)])
        return nullptr;
    const int unit = UnitOf(daimyou, gundan);
    return unit < 0 ? nullptr : &m_units[static_cast<size_t>(unit)];
}

// The checks narrow step by step: the siege flag is stored for each castle, mines and owner sums
// need an owner below DAIMYOU_MAX, and unit sums need a clan in use and a valid corps.
void CMonthlyEconomy::AddShiro(int shiro, int owner)
{
    const CShiro& s = g_shiro[shiro];
    const bool besieged = s.houiBushouCount > 0;
    m_shiroBesieged[static_cast<size_t>(shiro)] = besieged;
    if (owner < 0 || owner >= DAIMYOU_MAX)
        return;
    m_mines[static_cast<size_t>(owner)] += s.kouzan;
    m_ownerSums.Add(s);
    if (static_cast<size_t>(owner) >= m_clanBushou.size())
        return;
    const int unit = UnitOf(owner, s.gundan);
    if (unit < 0)
        return;
    UNIT_SUMS& sum = m_units[static_cast<size_t>(unit)];
    sum.machi += s.keizai;
    sum.kouzan += s.kouzan;
    // A siege keeps the garrison out of the upkeep, but the castle's town and mine income has
    // already been counted above. CalcUpkeep's own walk follows the same garrison rule.
    if (besieged)
        sum.shiroBesieged = true;
    else
        sum.garrison += s.shubihei;
    if (g_month == 9) {
        const int crop = m_crops[g_shiroInit[shiro].kuni];
        // These factors must match those in ShuukakuBase. A castle of 1000 koku yields 1300 with a
        // good crop, 900 with a poor one and 1000 otherwise.
        const double factor = crop > 0 ? 1.3 : crop < 0 ? 0.9 : 1;
        sum.harvest += s.kokudaka * factor;
    }
    // Records only that something is due, so that ReturnKouekisen can skip units with no arrivals
    // this month.
    if (IsPort(shiro))
        for (const KOUEKI_VOYAGE& v : s.voyages)
            if (v.ships > 0 && v.monthsLeft == 0)
                sum.voyagesDue = true;
}

// Adds the general's men twice: to the total of the clan served, which CalcUpkeep uses for
// vassals, and to the unit if it is valid.
void CMonthlyEconomy::AddBushou(int bushou, int served)
{
    if (served < 0 || static_cast<size_t>(served) >= m_clanBushou.size())
        return;
    const CBushou& b = g_bushou[bushou];
    const int unit = UnitOf(served, b.gundan);
    auto add = [&b, this](UNIT_SUMS& sum) {
        // Tested before the castle's state, so a general out besieging is charged at the field
        // rate even when his own castle is under siege.
        if (b.flags & BUSHOU_FLAG_BESIEGING) {
            sum.shutsujinKiba += b.kibahei;
            sum.shutsujinAshigaru += b.ashigaruhei;
            return;
        }
        if (b.shiro >= 0 && static_cast<size_t>(b.shiro) < m_shiroBesieged.size() &&
            m_shiroBesieged[static_cast<size_t>(b.shiro)]) {
            sum.bushouBesieged = true;
            return;
        }
        sum.taikiKiba += b.kibahei;
        sum.taikiAshigaru += b.ashigaruhei;
    };
    add(m_clanBushou[static_cast<size_t>(served)]);
    if (unit >= 0)
        add(m_units[static_cast<size_t>(unit)]);
}

// These four give half-open ranges into the grouped lists. Index must have run, and d must be a
// clan in the table, because the end is read from entry d + 1.
const int* CMonthlyEconomy::ShiroBegin(int d) const { return m_shiroList.data() + m_shiroStart[d]; }
const int* CMonthlyEconomy::ShiroEnd(int d) const { return m_shiroList.data() + m_shiroStart[d + 1]; }
const int* CMonthlyEconomy::BushouBegin(int d) const { return m_bushouList.data() + m_bushouStart[d]; }
const int* CMonthlyEconomy::BushouEnd(int d) const { return m_bushouList.data() + m_bushouStart[d + 1]; }

// Crops are drawn in two stages. Each region gets poor, normal or good with equal chance, then
// each province keeps a non-normal result with a chance of about 70% and otherwise falls back to
// normal. About 53% of the provinces in a valid region end up normal.
int CMonthlyEconomy::Harvest()
{
    if (g_month != 9)
        return TAX_LEVEL_STANDARD;
    int regionCrops[256] = {};
    const int regions = std::min(std::max(g_regionCount, 0), 256);
    for (int i = 0; i < regions; ++i)
        regionCrops[i] = static_cast<int>(MsRand() / 32768.0 * 3) - 1;
    const ZoDulMap::CCtrlDulMap& map = GetMapCtrl();
    const int kuniCount = std::min(std::max(g_kuniCount, 0), 256);
    for (int k = 0; k < kuniCount; ++k) {
        int v = 0;
        if (k < map.m_KuniCount && map.m_pKuni) {
            const int region = map.m_pKuni[k].Region;
            if (region >= 0 && region < regions)
                v = regionCrops[region];
        }
        // The draw happens only for a non-normal region, so the number of random values used
        // depends on the regions' results.
        m_crops[k] = static_cast<signed char>(v != 0 && Draw() < 0.7 ? v : 0);
    }
    // Placed after the crops are drawn, so an automatic run gets real crops and skips just the
    // screen.
    if (g_autoRunning)
        return TAX_LEVEL_STANDARD;
    const int level = GameUi().ChooseTaxLevel(std::vector<signed char>(m_crops, m_crops + kuniCount));
    // An answer outside the table falls back to the standard level, since the level is later used
    // as an array index.
    return level >= 0 && level < TAX_LEVEL_COUNT ? level : TAX_LEVEL_STANDARD;
}

long long CMonthlyEconomy::ShuukakuBase(int daimyou, int gundan, bool estimate)
{
    Index();
    double sum = 0;
    for (const int* p = ShiroBegin(daimyou); p != ShiroEnd(daimyou); ++p) {
        const CShiro& s = g_shiro[*p];
        if (s.gundan != gundan)
            continue;
        double factor = 1;
        // An estimate treats each province as normal, so a forecast does not depend on crops
        // already drawn.
        if (!estimate) {
            const int crop = m_crops[g_shiroInit[*p].kuni];
            factor = crop > 0 ? 1.3 : crop < 0 ? 0.9 : 1;
        }
        sum += s.kokudaka * factor;
    }
    return static_cast<long long>(sum);
}

int CMonthlyEconomy::CalcShuukaku(int daimyou, int gundan, bool estimate)
{
    return ClampToInt(ShuukakuBase(daimyou, gundan, estimate));
}

// Entries for clans beyond g_daimyouCount stay 0, so the result has the requested length even when
// count is larger than the table.
std::vector<int> CMonthlyEconomy::CalcHeadShuukakuOfClans(int count, bool estimate)
{
    const size_t n = static_cast<size_t>(std::max(count, 0));
    std::vector<int> base(n, 0);
    // ShuukakuBase(c, -1, estimate) of every clan in one pass over the
    // castles in table order: each clan's castles are added in the order of
    // its list, so every sum is the same double.
    Index();
    const int clans = std::min(count, g_daimyouCount);
    // No stale check is needed here: desertion changes soldiers, while these sums depend on koku
    // and crops.
    if (m_prepared && !estimate && g_month == 9) {
        // Settling takes each head's sum from the prepared ones.
        for (int c = 0; c < clans; ++c)
            base[static_cast<size_t>(c)] =
                ClampToInt(static_cast<long long>(m_units[static_cast<size_t>(c)].harvest));
        return base;
    }
    // Turns the per-clan lists into an owner per castle. Castles in no list keep -1, and the loop
    // below skips them before reading their row.
    std::vector<int> clanOf(SHIRO_MAX, -1);
    for (int c = 0; c < clans; ++c)
        for (const int* p = ShiroBegin(c); p != ShiroEnd(c); ++p)
            clanOf[static_cast<size_t>(*p)] = c;
    std::vector<double> sums(static_cast<size_t>(std::max(clans, 0)), 0.0);
    for (int k = 0; k < SHIRO_MAX; ++k) {
        const int c = clanOf[static_cast<size_t>(k)];
        if (c < 0 || g_shiro[k].gundan != -1)
            continue;
        const CShiro& s = g_shiro[k];
        double factor = 1;
        if (!estimate) {
            const int crop = m_crops[g_shiroInit[k].kuni];
            factor = crop > 0 ? 1.3 : crop < 0 ? 0.9 : 1;
        }
        sums[static_cast<size_t>(c)] += s.kokudaka * factor;
    }
    for (int c = 0; c < clans; ++c) {
        const size_t i = static_cast<size_t>(c);
        base[i] = ClampToInt(static_cast<long long>(sums[i]));
    }
    return base;
}

// Matches voyages by their remaining months. Settling varies the profit, raises the clan's skill
// and the partner's closeness, and empties the voyage; an estimate just adds up the unvaried
// profit.
int CMonthlyEconomy::ReturnKouekisen(int daimyou, int gundan, int year, int month, bool estimate)
{
    Index();
    // The distance from the current month is compared with monthsLeft: 0 finds ships due now,
    // while a forecast for next month looks for voyages with 1 left.
    const int ahead = CountMonths(g_year, g_month, year, month);
    if (!estimate && ahead == 0) {
        const UNIT_SUMS* sums = Prepared(daimyou, gundan);
        // Returning early skips no draw or update, because the walk would find no matching voyage.
        if (sums && !sums->voyagesDue)
            return 0;
    }
    const bool show = !estimate && daimyou == g_playerDaimyou;
    std::vector<GameTradeShipRow> rows;
    CDaimyou& clan = g_daimyou[daimyou];
    long long result = 0;
    for (const int* p = ShiroBegin(daimyou); p != ShiroEnd(daimyou); ++p) {
        CShiro& s = g_shiro[*p];
        if (s.gundan != gundan || !IsPort(*p))
            continue;
        const int kuni = g_shiroInit[*p].kuni;
        for (KOUEKI_VOYAGE& v : s.voyages) {
            if (v.ships <= 0 || v.monthsLeft != ahead)
                continue;
            const bool known = v.partner < TRADING_PARTNER_MAX;
            CTradingPartner* partner = known ? &g_tradingPartners[v.partner] : nullptr;
            // An unknown partner or a province beyond the sales table yields no profit, but when
            // settling the voyage is still closed below. With 5 ships at 300 each the profit is
            // 1500, which settling varies between 1200 and 1800.
            long long profit = partner && kuni < TRADING_PARTNER_KUNI ? 1LL * v.ships * partner->uriage[kuni] : 0;
            if (!estimate)
                profit = static_cast<long long>(profit * (0.8 + 0.4 * Draw()));
            if (show) {
                GameTradeShipRow row;
                row.partner = partner ? partner->name : "";
                row.port = g_shiroInit[*p].name;
                char text[32];
                std::snprintf(text, sizeof text, "%d隻", v.ships);
                row.ships = text;
                std::snprintf(text, sizeof text, "%d", ClampToInt(profit));
                // Partner 0 is shown as dashes; the computed profit is still added to the result.
                row.profit = v.partner == 0 ? "---" : text;
                rows.push_back(row);
            }
            result += profit;
            if (estimate)
                continue;
            // Six months with 5 ships add 2 * 6 * 5 = 60, up to the limit of 10000.
            clan.koukaiGijutsu = static_cast<short>(std::min(10000, clan.koukaiGijutsu + 2 * v.months * v.ships));
            if (partner) {
                BYTE& closeness = partner->shinmitsudo[daimyou];
                // Each ship adds between 1 and 2 points before rounding, so 5 ships add 5 to 10.
                // The cap of 100 is applied before the cast to a byte.
                closeness = static_cast<BYTE>(std::min(100, closeness + RoundHalfAway(v.ships * (1 + Draw()))));
            }
            // Zero ships marks the voyage as finished, so another call in the same month does not
            // pay it again.
            v.ships = 0;
        }
    }
    if (!rows.empty() && !g_autoRunning)
        GameUi().ShowTradeShipReturn(rows);
    return ClampToInt(result);
}

// Sets besieged to true when it meets a siege but never clears it, so the caller must start it at
// false.
int CMonthlyEconomy::CalcUpkeep(int daimyou, int gundan, bool includeBesieged, ECONOMY_UPKEEP& upkeep,
                                bool& besieged)
{
    Index();
    const bool vassal = g_daimyou[daimyou].type == DAIMYOU_SHINJUU;
    long long taikiKiba = 0, taikiAshigaru = 0, shutsujinKiba = 0, shutsujinAshigaru = 0;
    long long garrison = 0;
    // The prepared sums leave out besieged men, so a call that includes them has to walk the
    // lists.
    const UNIT_SUMS* sums = includeBesieged ? nullptr : Prepared(daimyou, gundan);
    if (sums) {
        // A vassal's generals count for each of its units.
        const UNIT_SUMS& men = vassal ? m_clanBushou[static_cast<size_t>(daimyou)] : *sums;
        taikiKiba = men.taikiKiba;
        taikiAshigaru = men.taikiAshigaru;
        shutsujinKiba = men.shutsujinKiba;
        shutsujinAshigaru = men.shutsujinAshigaru;
        garrison = sums->garrison;
        if (men.bushouBesieged || sums->shiroBesieged)
            besieged = true;
    }
    // With prepared sums at hand, the loop condition ends this walk and the next one at once.
    for (const int* p = BushouBegin(daimyou); !sums && p != BushouEnd(daimyou); ++p) {
        const CBushou& b = g_bushou[*p];
        if (!vassal && b.gundan != gundan)
            continue;
        if (b.flags & BUSHOU_FLAG_BESIEGING) {
            shutsujinKiba += b.kibahei;
            shutsujinAshigaru += b.ashigaruhei;
            continue;
        }
        // The flag is raised even when the men are counted, so the caller still learns of the
        // siege.
        if (IsBesieged(b.shiro)) {
            besieged = true;
            if (!includeBesieged)
                continue;
        }
        taikiKiba += b.kibahei;
        taikiAshigaru += b.ashigaruhei;
    }
    for (const int* p = ShiroBegin(daimyou); !sums && p != ShiroEnd(daimyou); ++p) {
        const CShiro& s = g_shiro[*p];
        if (s.gundan != gundan)
            continue;
        if (s.houiBushouCount > 0) {
            besieged = true;
            if (!includeBesieged)
                continue;
        }
        garrison += s.shubihei;
    }
    const double unit = g_heiUnit;
    // Service in the field doubles the stationed rate, and cavalry costs three times as much as
    // foot. If g_heiUnit were 10, 200 cavalry would cost 3000 stationed and 6000 in the field.
    upkeep.taikiKiba = ClampToInt(static_cast<long long>(taikiKiba * unit * 1.5));
    upkeep.taikiAshigaru = ClampToInt(static_cast<long long>(taikiAshigaru * unit * 0.5));
    upkeep.shutsujinKiba = ClampToInt(static_cast<long long>(shutsujinKiba * unit * 3));
    upkeep.shutsujinAshigaru = ClampToInt(static_cast<long long>(shutsujinAshigaru * unit * 1));
    upkeep.shubihei = ClampToInt(static_cast<long long>(garrison * unit * 0.1));
    // Ships are counted per clan and not per corps, so the head's part alone pays for them;
    // charging corps too would bill the same ships repeatedly.
    upkeep.taikiGunsen = gundan < 0 ? ClampToInt(50LL * m_gunsenTaiki[daimyou]) : 0;
    upkeep.shutsujinGunsen = gundan < 0 ? ClampToInt(100LL * m_gunsenFuusa[daimyou]) : 0;
    // The leading 0LL makes the addition 64-bit, since seven clamped ints can exceed the int range
    // together.
    upkeep.total = ClampToInt(0LL + upkeep.taikiKiba + upkeep.taikiAshigaru + upkeep.shutsujinKiba +
                            upkeep.shutsujinAshigaru + upkeep.shubihei + upkeep.taikiGunsen +
                            upkeep.shutsujinGunsen);
    return upkeep.total;
}

// Reads x's relation towards y, so the order of the arguments matters.
bool CMonthlyEconomy::IsTrading(int x, int y) const
{
    const int code = RelationCode(g_daimyou[x].relation[y]);
    return code == REL_FUSEN || code == REL_JUUZOKU_SHUKA || code == REL_SHINJUU_SHUKA;
}

// Weighs the clans that share j's trade: 3 for one with a castle in a common province, 1 for
// another neighbour. One of the first kind and two of the second give 5. The result is cached, so
// relations must not change during the object's life. Valid only for j of people code 0, whose
// adjacency row exists.
int CMonthlyEconomy::Competition(int j)
{
    int& c = m_competition[j];
    if (c >= 0)
        return c;
    c = 0;
    for (int k = 0; k < g_activeDaimyouCount; ++k)
        if (k != j && IsAlive(k) && IsTrading(k, j) && m_adjacentTo[j][k])
            c += SharesKuni(k, j) ? 3 : 1;
    return c;
}

void CMonthlyEconomy::IndexTrade()
{
    if (m_tradeIndexed)
        return;
    m_tradeIndexed = true;
    const int clans = std::min(g_activeDaimyouCount, g_daimyouCount);
    m_adjacentTo.assign(g_daimyouCount, {});
    m_adjacentFrom.assign(g_daimyouCount, {});
    m_competition.assign(g_daimyouCount, -1);
    m_people0.clear();
    m_otherPeople.clear();
    for (int j = 0; j < clans; ++j)
        (People(j) != 0 ? m_otherPeople : m_people0).push_back(j);
    // Without a clan of another people in the table no clan trades between
    // peoples, and the neighbourhoods are never looked at.
    bool otherPeople = false;
    // Looks at the whole clan table, not just the acting clans listed above.
    for (int j = 0; j < g_daimyouCount && !otherPeople; ++j)
        otherPeople = People(j) != 0;
    if (m_people0.empty() || !otherPeople)
        return;
    for (int j : m_people0) {
        m_adjacentTo[j].assign(g_daimyouCount, 0);
        m_adjacentFrom[j].assign(g_daimyouCount, 0);
    }
    for (int i = 0; i < g_shiroCount; ++i) {
        const int a = g_shiro[i].daimyou;
        if (a < 0 || a >= g_daimyouCount)
            continue;
        const SHIRO_INIT& init = g_shiroInit[i];
        // The first negative entry ends a castle's route list.
        for (int r = 0; r < SHIRO_ROUTE_MAX && init.route[r] >= 0; ++r) {
            const int n = init.route[r];
            if (n >= g_shiroCount || init.routeKind[r] > ROUTE_SEA)
                continue;
            const int b = g_shiro[n].daimyou;
            if (b < 0 || b >= g_daimyouCount)
                continue;
            // Rows exist just for clans of people code 0, so an empty row means there is nothing
            // to record. A route from a's castle to b's marks a in b's "to" row and b in a's
            // "from" row.
            if (!m_adjacentTo[b].empty())
                m_adjacentTo[b][a] = 1;
            if (!m_adjacentFrom[a].empty())
                m_adjacentFrom[a][b] = 1;
        }
    }
}

// Has no estimate mode: a forecast also draws random numbers here when the clan has a trading
// partner.
int CMonthlyEconomy::CalcKoueki(int daimyou)
{
    Index();
    IndexTrade();
    if (People(daimyou) == 0) {
        // One suitable partner is enough and further ones add nothing. The amount lies between
        // 1250 and 1500.
        for (int k : m_otherPeople)
            if (IsAlive(k) && IsTrading(daimyou, k) && m_adjacentFrom[daimyou][k])
                return static_cast<int>((2500 + 500 * Draw()) / 2);
        return 0;
    }
    long long sum = 0;
    for (int j : m_people0) {
        if (!IsAlive(j) || !IsTrading(daimyou, j) || !m_adjacentTo[j][daimyou])
            continue;
        const int w = SharesKuni(daimyou, j) ? 3 : 1;
        const int c = Competition(j);
        // Each partner's 2500 to 3000 is split by weight. With a total weight of 5 and an own
        // weight of 3, a middle draw gives 2750 / 5 * 3 = 1650. A living, acting clan is itself
        // part of that total, as it passes the same tests in Competition.
        sum += static_cast<long long>((2500 + 500 * Draw()) / c * w);
    }
    return ClampToInt(sum);
}

// Unless estimating, this also changes the game: popular support moves in September and returning
// voyages are closed. It should therefore run once per unit and month when settling.
int CMonthlyEconomy::CalcIncome(int daimyou, int gundan, int year, int month, int taxLevel, bool estimate,
                                ECONOMY_INCOME& income)
{
    Index();
    if (taxLevel < 0 || taxLevel >= TAX_LEVEL_COUNT)
        taxLevel = TAX_LEVEL_STANDARD;
    income = ECONOMY_INCOME();
    long long machi = 0, kouzan = 0;
    // The prepared sums contain this month's actual crops and arrivals, so they fit neither an
    // estimate nor another month.
    const UNIT_SUMS* sums = !estimate && year == g_year && month == g_month ? Prepared(daimyou, gundan) : nullptr;
    if (sums) {
        machi = sums->machi;
        kouzan = sums->kouzan;
    }
    for (const int* p = ShiroBegin(daimyou); !sums && p != ShiroEnd(daimyou); ++p) {
        const CShiro& s = g_shiro[*p];
        if (s.gundan == gundan) {
            machi += s.keizai;
            kouzan += s.kouzan;
        }
    }
    if (month == 9) {
        const long long base =
            sums ? static_cast<long long>(sums->harvest) : ShuukakuBase(daimyou, gundan, estimate);
        // The multiplication is done in 64 bits before dividing. A base of 20000 at level 2 gives
        // 20000 * 60 / 100 = 12000.
        income.shuukaku = ClampToInt(base * g_taxRates[taxLevel] / 100);
        if (!estimate) {
            const int target = g_taxSupportTargets[taxLevel] * 10;
            for (const int* p = ShiroBegin(daimyou); p != ShiroEnd(daimyou); ++p) {
                CShiro& s = g_shiro[*p];
                if (s.gundan != gundan)
                    continue;
                // Support runs from 0 to 1000, hence the target times 10. It closes 16% to 24% of
                // the gap: from 400 towards 500 it moves to between 416 and 424.
                const int support = s.minshuu + RoundHalfAway((target - s.minshuu) * 0.2 * (0.8 + 0.4 * Draw()));
                s.minshuu = static_cast<short>(std::min(1000, std::max(0, support)));
            }
        }
    }
    income.machi = ClampToInt(machi);
    // Mining skill acts as a share of 1000: output 300 at skill 500 brings in 150.
    income.kouzan = ClampToInt(kouzan * g_daimyou[daimyou].kouzanGijutsu / 1000);
    income.koueki = gundan < 0 ? CalcKoueki(daimyou) : 0;
    income.kouekisen = ReturnKouekisen(daimyou, gundan, year, month, estimate);
    income.total = ClampToInt(0LL + income.shuukaku + income.machi + income.kouzan + income.koueki +
                            income.kouekisen);
    return income.total;
}

// Marks the provinces of a's castles, then stops at the first castle of b in a marked one. A clan
// number outside the table gives false.
bool CMonthlyEconomy::SharesKuni(int a, int b)
{
    Index();
    if (a < 0 || b < 0 || a >= g_daimyouCount || b >= g_daimyouCount)
        return false;
    bool marked[256] = {};
    for (const int* p = ShiroBegin(a); p != ShiroEnd(a); ++p)
        marked[g_shiroInit[*p].kuni] = true;
    for (const int* p = ShiroBegin(b); p != ShiroEnd(b); ++p)
        if (marked[g_shiroInit[*p].kuni])
            return true;
    return false;
}

void CMonthlyEconomy::SettleGundan(int daimyou, int gundan, int taxLevel, ECONOMY_INCOME& income,
                                   ECONOMY_UPKEEP& upkeep, bool& besieged)
{
    Index();
    CalcIncome(daimyou, gundan, g_year, g_month, taxLevel, false, income);
    CalcUpkeep(daimyou, gundan, false, upkeep, besieged);
    int& funds = Funds(daimyou, gundan);
    // Added in 64 bits and capped at SHIKIN_MAX before the narrowing, so neither large balances
    // nor deep debts wrap around.
    funds = ClampToInt(std::min<long long>(0LL + funds + income.total - upkeep.total, SHIKIN_MAX));
    if (funds >= 0)
        return;
    long long strength = 0;
    for (const int* p = BushouBegin(daimyou); p != BushouEnd(daimyou); ++p) {
        const CBushou& b = g_bushou[*p];
        // The list holds generals by the clan served, so the raw owner is checked as well. A
        // cavalryman weighs as much as three foot soldiers.
        if (b.daimyou == daimyou && b.gundan == gundan)
            strength += (b.ashigaruhei + 3LL * b.kibahei) * g_heiUnit;
    }
    // A deficit below three times the strength has no consequences: at strength 1000, funds of
    // -2999 pass and -3000 causes desertion. With no strength at all, any deficit goes on to the
    // loss step.
    if (strength > 0 && -static_cast<long long>(funds) < 3 * strength)
        return;
    if (gundan < 0 && daimyou == g_playerDaimyou && !g_autoRunning) {
        char text[160];
        std::snprintf(text, sizeof text, "%sは資金がマイナスのため一部の兵に見放されました", g_daimyou[daimyou].name);
        GameUi().Notice(text);
    }
    // The whole clan is marked, not just this unit, because a vassal's upkeep counts all its
    // generals. Corps settled later then walk the lists and see the reduced numbers.
    if (m_prepared && static_cast<size_t>(daimyou) < m_stale.size())
        m_stale[static_cast<size_t>(daimyou)] = 1;
    for (const int* p = BushouBegin(daimyou); p != BushouEnd(daimyou); ++p) {
        CBushou& b = g_bushou[*p];
        if (b.gundan != gundan)
            continue;
        // Between 92% and 97% remain, with separate draws for cavalry and foot. Of 1000 men 920 to
        // 970 stay, while rounding leaves groups of 6 or fewer intact.
        b.kibahei = static_cast<short>(RoundHalfAway(b.kibahei * (0.92 + 0.05 * Draw())));
        b.ashigaruhei = static_cast<short>(RoundHalfAway(b.ashigaruhei * (0.92 + 0.05 * Draw())));
    }
}

// Settles the head's part first and then each corps that has a leader. The first SettleGundan call
// also makes sure the corps lists read below exist.
void CMonthlyEconomy::SettleDaimyou(int daimyou, int taxLevel)
{
    ECONOMY_INCOME income;
    ECONOMY_UPKEEP upkeep;
    bool besieged = false;
    SettleGundan(daimyou, -1, taxLevel, income, upkeep, besieged);
    const bool player = daimyou == g_playerDaimyou;
    GameIncomeReport report;
    if (player) {
        const CDaimyou& d = g_daimyou[daimyou];
        report.daimyou = daimyou;
        report.daimyouName = d.name;
        report.year = g_year;
        report.month = g_month;
        report.besieged = besieged;
        const int items[5] = {income.shuukaku, income.machi, income.kouzan, income.koueki, income.kouekisen};
        std::copy(items, items + 5, report.income);
        const int costs[7] = {upkeep.taikiKiba, upkeep.taikiAshigaru, upkeep.shutsujinKiba,
                              upkeep.shutsujinAshigaru, upkeep.shubihei, upkeep.taikiGunsen,
                              upkeep.shutsujinGunsen};
        std::copy(costs, costs + 7, report.upkeep);
    }
    const size_t clan = static_cast<size_t>(daimyou);
    for (int k = m_gundanStart[clan]; k < m_gundanStart[clan + 1]; ++k) {
        const int g = m_gundanList[static_cast<size_t>(k)];
        // A reference, so the funds put into the report row are those after the corps has been
        // settled.
        const CGundan& corps = g_gundan[g];
        ECONOMY_INCOME corpsIncome;
        ECONOMY_UPKEEP corpsUpkeep;
        bool corpsBesieged = false;
        SettleGundan(daimyou, g, taxLevel, corpsIncome, corpsUpkeep, corpsBesieged);
        if (player) {
            GameIncomeReport::CorpsRow row;
            row.gundan = g;
            const int leader = corps.gundanchou;
            row.leaderName = leader >= 0 && leader < g_bushouCount ? g_bushou[leader].name : "";
            row.income = corpsIncome.total;
            row.upkeep = corpsUpkeep.total;
            row.funds = corps.shikin;
            report.corps.push_back(row);
        }
    }
    if (player && !g_autoRunning) {
        report.funds = g_daimyou[daimyou].shikin;
        GameUi().ShowIncomeReport(report);
    }
}

// The caller's net array must hold at least the given number of months. Upkeep is computed once
// from today's forces, besieged men included, and charged unchanged to each month.
void CMonthlyEconomy::ForecastBalance(int daimyou, int gundan, int months, int* net)
{
    ECONOMY_UPKEEP upkeep;
    bool besieged = false;
    const int cost = CalcUpkeep(daimyou, gundan, true, upkeep, besieged);
    int year = g_year, month = g_month;
    for (int i = 0; i < months; ++i) {
        // Advances before calculating, so net[0] is next month. A forecast that reaches September
        // includes the harvest at the standard tax level with normal crops.
        AddMonths(year, month, 1);
        ECONOMY_INCOME income;
        net[i] = ClampToInt(0LL + CalcIncome(daimyou, gundan, year, month, TAX_LEVEL_STANDARD, true, income) - cost);
    }
}
