// Helpers the computer players share: the planning unit's purse (a clan, or
// one of its corps), the clan's side, ships for soldiers and the level
// allocation.
#pragma once

#include "ClanIndexScope.h"
#include "World.h"

#include <vector>

// Funds and guns in stock of the unit: the clan's record for corps -1, the
// corps' record otherwise.
int& UnitShikin(int daimyou, int gundan);
int& UnitTeppou(int daimyou, int gundan);

// A clan is on the side of `daimyou` when it is the clan itself or a vassal
// whose master is the clan.
inline bool IsSideDaimyou(int owner, int daimyou)
{
    if (owner == daimyou)
        return owner >= 0;
    if (owner < 0 || owner >= DAIMYOU_MAX)
        return false;
    const CDaimyou& d = g_daimyou[owner];
    return d.type == DAIMYOU_SHINJUU && d.shuka == daimyou;
}
inline bool IsSideShiro(int shiro, int daimyou) { return IsSideDaimyou(g_shiro[shiro].daimyou, daimyou); }
inline bool IsSideBushou(int bushou, int daimyou) { return IsSideDaimyou(g_bushou[bushou].daimyou, daimyou); }

// Small questions the computer players ask of castles and generals.
inline bool IsShiroBesieged(int shiro) { return g_shiro[shiro].houiBushouCount > 0; }
inline bool IsShiroBlockaded(int shiro) { return g_shiro[shiro].fuusaDaimyou != -1; }
inline bool HasWaterRoute(int shiro) { return (g_shiroInit[shiro].flags & SHIRO_FLAG_WATER_ROUTE) != 0; }
inline int BushouSoldiers(int bushou) { return g_bushou[bushou].ashigaruhei + g_bushou[bushou].kibahei; }
// The unit's castles of the armament and domestic steps: the clan's own; for
// a corps those in its provinces.
inline bool IsUnitShiro(int shiro, int daimyou, int gundan)
{
    if (g_shiro[shiro].daimyou != daimyou)
        return false;
    return gundan < 0 || g_gundan[gundan].IsTargetKuni(shiro);
}

// The clan's army: the 20 generals of its side with the most soldiers (only
// those outside no castle walls when `free`), most first; returns how many
// were written to list (room for SHIRO_BUSHOU_MAX).
int ListArmy(int daimyou, bool free, int* list);

// War ships for s soldiers (stored units): ceil(s x HeiUnit / 1000).
int ShipsForSoldiers(long long soldiers);

// Shares `quantity` over `n` entries whose amounts are sorted largest first:
// the largest amounts come down to the next one first, the last part is
// split as evenly as possible (later entries of a group take the remainder).
// shares[i] is added to (callers clear it).
void LevelAllocate(const int* amounts, int n, int quantity, int* shares);

// The clan's ratings from its scenario clan line: 鉄砲収集 (0-100) and
// 軍船建造 (0-10).
int TeppouShuushuu(int daimyou);
int GunsenKenzou(int daimyou);

// The castles the clan owns, in index order. While a CClanShiroScope of the
// clan lives (its holder changes no castle's owner and no general's clan) the
// list is built once; otherwise `scratch` is filled and returned.
const std::vector<int>& ClanShiro(int daimyou, std::vector<int>& scratch);

// One clan's step: the world's per-clan index (castles by owner, generals by
// clan and the generals of the clan's side, see CClanIndexScope), which the
// world's sums, ListArmy and the unit lists walk instead of the whole tables.
// No castle or general may change hands while it lives.
class CClanShiroScope {
public:
    explicit CClanShiroScope(int daimyou);
    ~CClanShiroScope();
    CClanShiroScope(const CClanShiroScope&) = delete;
    CClanShiroScope& operator=(const CClanShiroScope&) = delete;

    int m_daimyou;
    CClanIndexScope m_index;

private:
    CClanShiroScope* m_outer;
};

// The generals of the clan's side in table order: the live scope's list, or
// `scratch` filled from the whole table.
const std::vector<int>& SideBushou(int daimyou, std::vector<int>& scratch);
// Likewise the castles of the clan's side.
const std::vector<int>& SideShiro(int daimyou, std::vector<int>& scratch);
