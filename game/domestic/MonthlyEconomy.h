// The month's accounts of every clan and corps: the September harvest with its
// regional crops and the tax level, the monthly income (harvest, town economy,
// mines, trade between peoples, returning trade ships), the upkeep of
// soldiers, garrisons and war ships, the settlement of funds with desertion
// after a deep deficit, and the forecast of the coming months' balance.
//
// A unit of account is a clan with corps -1 (the clan head's own part) or a
// corps 0-99 of the clan. The object lives for one month end or one forecast:
// castle ownership, the clans' generals and the corps' clans and leaders do
// not change while it lives, so it indexes them once, on first use. Every screen goes through GameUi() and
// is skipped while g_autoRunning.
#pragma once

#include "ShiroOwnerSums.h"
#include "ZoBase.h"

#include <memory>
#include <vector>

struct CLAN_TAX_INPUTS;
class CTaxInputsSum;

constexpr int TAX_LEVEL_COUNT = 9;
constexpr int TAX_LEVEL_STANDARD = 4;
constexpr int SHIKIN_MAX = 1000000000;

// Percent of the harvest taken, and the target of popular support in percent,
// by tax level.
extern const int g_taxRates[TAX_LEVEL_COUNT];
extern const int g_taxSupportTargets[TAX_LEVEL_COUNT];

struct ECONOMY_INCOME {
    int total = 0;  // the sum of the other five
    int shuukaku = 0;
    int machi = 0;
    int kouzan = 0;
    int koueki = 0;     // trade between peoples
    int kouekisen = 0;  // returning trade ships
};

struct ECONOMY_UPKEEP {
    int total = 0;  // the sum of the other seven
    int taikiKiba = 0;
    int taikiAshigaru = 0;
    int shutsujinKiba = 0;
    int shutsujinAshigaru = 0;
    int shubihei = 0;
    int taikiGunsen = 0;
    int shutsujinGunsen = 0;
};

class CMonthlyEconomy {
public:
    CMonthlyEconomy();
    virtual ~CMonthlyEconomy();

    // In September: the crops of every province and the player's tax level
    // from the harvest screen; 4 in other months or while running by itself.
    int Harvest();
    // The unit's rice yield, with the crops unless estimating (never beyond
    // the int range).
    int CalcShuukaku(int daimyou, int gundan, bool estimate);
    // CalcShuukaku(c, -1, estimate) of clans 0 .. count-1 in one pass (after
    // PrepareSettlement in September, from its sums).
    std::vector<int> CalcHeadShuukakuOfClans(int count, bool estimate);
    // Profit of the unit's trade ships due back in the given month; unless
    // estimating they are settled and the player sees them returning.
    int ReturnKouekisen(int daimyou, int gundan, int year, int month, bool estimate);
    int CalcUpkeep(int daimyou, int gundan, bool includeBesieged, ECONOMY_UPKEEP& upkeep, bool& besieged);
    int CalcIncome(int daimyou, int gundan, int year, int month, int taxLevel, bool estimate,
                   ECONOMY_INCOME& income);
    // Some province holds a castle of each clan (raw owners).
    bool SharesKuni(int daimyouA, int daimyouB);
    // Settles one unit for the current month.
    void SettleGundan(int daimyou, int gundan, int taxLevel, ECONOMY_INCOME& income,
                      ECONOMY_UPKEEP& upkeep, bool& besieged);
    // Settles the clan and its corps; the player gets the income report.
    void SettleDaimyou(int daimyou, int taxLevel);
    // Before settling the month (after Harvest): every unit's income and
    // upkeep terms are added up in the passes that index the tables, so that
    // settling a unit goes through its own castles and generals only where
    // it draws or changes them. Castles, generals, corps and war ships must
    // stay as they are, but for what the settling itself changes. In
    // September the same passes add up the tax levels' inputs of clans
    // 0 .. taxClans-1 (CalcTaxInputsOfClans), for TakeTaxInputs.
    void PrepareSettlement(int taxClans);
    CLAN_TAX_INPUTS TakeTaxInputs();
    // The mines' output of the clan's castles, every corps included (after
    // PrepareSettlement).
    int MinesOf(int daimyou) const;
    // Each owner's castles and their koku as PrepareSettlement's walk found
    // them; settling changes no castle's owner or koku. Not made before it.
    void TakeOwnerSums(SHIRO_OWNER_SUMS& sums);
    // Each general's personnel list (PersonnelListOf) and the prisoners in
    // table order, as PrepareSettlement's walk found them; settling changes
    // no general's clan, holder or status. Empty before it.
    void TakePersonnelLists(std::vector<int>& listOf, std::vector<int>& prisoners);
    // net[i]: the estimated balance of the (i+1)-th coming month.
    void ForecastBalance(int daimyou, int gundan, int months, int* net);

    // The crop of each province (-1 poor, 0 normal, +1 good) after Harvest.
    const signed char* Crops() const { return m_crops; }
    int Crop(int kuni) const { return kuni >= 0 && kuni < 256 ? m_crops[kuni] : 0; }

private:
    void Index();
    const int* ShiroBegin(int daimyou) const;
    const int* ShiroEnd(int daimyou) const;
    const int* BushouBegin(int daimyou) const;
    const int* BushouEnd(int daimyou) const;
    void IndexTrade();
    int CalcKoueki(int daimyou);
    bool IsTrading(int x, int y) const;
    int Competition(int j);
    long long ShuukakuBase(int daimyou, int gundan, bool estimate);
    // What PrepareSettlement adds up for one unit.
    struct UNIT_SUMS {
        long long machi = 0, kouzan = 0;
        long long garrison = 0;  // castles not besieged
        long long taikiKiba = 0, taikiAshigaru = 0, shutsujinKiba = 0, shutsujinAshigaru = 0;
        double harvest = 0;  // in September: ShuukakuBase(c, g, false) before its cut to 64 bits
        bool shiroBesieged = false, bushouBesieged = false;
        bool voyagesDue = false;  // a port with ships due back this month
    };
    int UnitOf(int daimyou, int gundan) const;
    // The unit's prepared sums while they still hold, else null.
    const UNIT_SUMS* Prepared(int daimyou, int gundan) const;
    void AddShiro(int shiro, int owner);
    void AddBushou(int bushou, int served);

    signed char m_crops[256] = {};
    bool m_indexed = false;
    // Castles by raw owner and generals by the clan they serve, as index lists
    // (offsets per clan into one array, castle and table order kept).
    std::vector<int> m_shiroStart, m_shiroList;
    std::vector<int> m_bushouStart, m_bushouList;
    // The corps with a leader, by clan (corps order kept).
    std::vector<int> m_gundanStart, m_gundanList;
    // War ships per clan: stationed and blockading.
    std::vector<int> m_gunsenTaiki, m_gunsenFuusa;
    // Clans adjacent to / from each clan of people code 0 (built on first use).
    std::vector<std::vector<char>> m_adjacentTo, m_adjacentFrom;
    std::vector<int> m_competition;  // per clan of code 0, -1 not yet computed
    std::vector<int> m_people0, m_otherPeople;  // the acting clans by people code
    bool m_tradeIndexed = false;
    // PrepareSettlement's sums: clans 0 .. n-1 (their heads' parts), then
    // corps 0 .. GUNDAN_MAX-1; every general of each clan (a vassal's
    // upkeep counts them for each unit); the clans whose generals deserted
    // since (their sums no longer hold).
    bool m_prepared = false;
    std::vector<UNIT_SUMS> m_units, m_clanBushou;
    std::vector<char> m_stale;
    std::vector<int> m_mines;
    SHIRO_OWNER_SUMS m_ownerSums;
    std::vector<int> m_personnelLists, m_prisoners;
    std::vector<int> m_gundanOwner;
    std::vector<char> m_shiroBesieged;
    std::unique_ptr<CTaxInputsSum> m_taxInputs;
};
