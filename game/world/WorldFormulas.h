// The world's economic and personnel formulas. A corps of -1 is the clan
// head's own part; funds are the clan's `shikin` for -1, else the corps'.
#pragma once

#include "ZoBase.h"

#include <vector>

// Monthly income: town economy + trunc(mine x kouzanGijutsu / 1000), computed
// in 64 bits and clamped to the int range (INT_MIN .. INT_MAX); the soldier
// estimates below are clamped the same way.
int CalcShuunyuu(int daimyou, int gundan);
int CalcChokkatsuShuunyuu(int daimyou);
// Monthly upkeep estimate of the corps (with the clan's war ships for -1),
// and of the whole clan.
int CalcIjihi(int daimyou, int gundan);
int CalcDaimyouIjihi(int daimyou);
// CalcDaimyouIjihi, CalcChokkatsuShuunyuu and SumGundanKokudaka(c, -1) of
// clans 0 .. count-1 (the September tax levels' inputs), in one pass over
// each table.
struct CLAN_TAX_INPUTS {
    std::vector<int> ijihi;
    std::vector<int> shuunyuu;
    std::vector<int> headKokudaka;
};
CLAN_TAX_INPUTS CalcTaxInputsOfClans(int count);
// CalcTaxInputsOfClans added up by a pass that walks the generals and the
// castles for other sums too: each table's records given in table order.
class CShiro;
class CBushou;
class CTaxInputsSum {
public:
    explicit CTaxInputsSum(int count);
    void AddBushou(const CBushou& b);
    void AddShiro(const CShiro& s);
    // The sums, with the war ships' upkeep added.
    CLAN_TAX_INPUTS Finish();

private:
    int m_count;
    CLAN_TAX_INPUTS m_in;
    std::vector<long long> m_keizai, m_kouzan;
};
// Funds expected at the September harvest.
int EstimateShikinAtHarvest(int daimyou, int gundan, double factor);
// Soldier units the monthly income can support / the clan or corps can afford.
int EstimateIncomeHeisuu(int daimyou, int gundan);
int EstimateAffordableHeisuu(int daimyou, int gundan);
// Cavalry and foot that may be raised in the corps' castles.
void CalcChoubeiKanouSuu(int daimyou, int gundan, int& kiba, int& ashigaru);
// Lowers the people's support of the corps' castles after raising the given
// totals (since the phase began), from the phase-start values.
void ConsumeChoubeiKanouSuu(int daimyou, int gundan, int kiba, int ashigaru);
// Books n trade ships of port `shiro` for partner `partner` in the first free
// voyage slot and charges the clan or corps; nothing when no slot is free.
void SendKouekisen(int daimyou, int gundan, int shiro, int partner, int ships);
// Guns the clan produces this month; marks the producing provinces (one
// byte per province, g_kuniCount entries) when `kuniMarks` is given.
int CalcTeppouSeisan(int daimyou, BYTE* kuniMarks = nullptr);
// Per gun market: the amount the clan may buy (0 none, -1 an order runs) and
// the delivery months (-1 not served). Arrays of g_teppouKounyuuCount ints.
void ListTeppouKounyuu(int daimyou, int* amounts, int* months);
// Gun equipment ratio guns / foot (1.0 without foot soldiers).
double CalcTeppouSoubiRitsu(int daimyou, int& teppou, int& ashigaru);
// Makes the general the guest general (客将) of the clan in his `daimyou`.
void MakeKyakushou(int bushou);
// The same with the clan's generals listed (in any order; at least every
// general of the clan the new guest belongs to): only they are searched for
// the present guest.
void MakeKyakushou(int bushou, const std::vector<int>& clanBushou);
// Chooses among `count` (at most 31) ids (a general, or with bit 15 the
// garrison of castle id & 0x7fff) those that fit into the ships, largest
// first; writes them and their number and returns the soldiers taken.
int SelectBushouForGunsen(int ships, int count, const int* ids, int& takenCount, int* takenIds);
