/*
 * Gives the computer players' steps one way to reach a unit's funds and guns, the castles and
 * generals of a clan or its side, and the sums for ships and level shares. The list functions
 * first try s_clanShiro, the innermost live CClanShiroScope, and return its index when the clan
 * matches. Otherwise they scan the world tables into the caller's scratch vector.
 */
#include "AiUnit.h"

#include "ScenarioTables.h"
#include "SortInt.h"

#include <algorithm>

int& UnitShikin(int daimyou, int gundan)
{
    return gundan < 0 ? g_daimyou[daimyou].shikin : g_gundan[gundan].shikin;
}

int& UnitTeppou(int daimyou, int gundan)
{
    return gundan < 0 ? g_daimyou[daimyou].teppou : g_gundan[gundan].teppou;
}

int ShipsForSoldiers(long long soldiers)
{
    // Rounds up: 21 soldiers at a unit of 50 are 1050 men and need 2 ships.
    const long long men = soldiers * g_heiUnit;
    if (men <= 0)
        return 0;
    return static_cast<int>((men + 999) / 1000);
}

// With amounts 10, 6, 6, 1 and quantity 12, the first entry takes 4 to reach 6. The remaining 8
// cannot bring all three down to 1, so they split 2, 3, 3 and the shares are 6, 3, 3, 0. The last
// entry levels down to 0, so a quantity above the sum of the amounts stays partly unshared.
void LevelAllocate(const int* amounts, int n, int quantity, int* shares)
{
    int q = quantity;
    for (int i = 0; i < n && q > 0; ++i) {
        const int next = i + 1 < n ? amounts[i + 1] : 0;
        if (amounts[i] == next)
            continue;
        const long long step = amounts[i] - next;
        if (step * (i + 1) >= q) {
            for (int j = 0; j <= i; ++j) {
                const int part = q / (i + 1 - j);
                shares[j] += part;
                q -= part;
            }
            return;
        }
        for (int j = 0; j <= i; ++j)
            shares[j] += static_cast<int>(step);
        q -= static_cast<int>(step * (i + 1));
    }
}

int TeppouShuushuu(int daimyou)
{
    return daimyou >= 0 && daimyou < DAIMYOU_INIT_MAX ? g_daimyouInit[daimyou].teppouShuushuu : 0;
}

int GunsenKenzou(int daimyou)
{
    return daimyou >= 0 && daimyou < DAIMYOU_INIT_MAX ? g_daimyouInit[daimyou].gunsenKenzou : 0;
}

namespace {
CClanShiroScope* s_clanShiro = nullptr;

void ListSideBushou(int daimyou, std::vector<int>& out)
{
    out.clear();
    for (int b = 0; b < g_bushouCount; ++b)
        if (IsSideBushou(b, daimyou))
            out.push_back(b);
}
}  // namespace

// The outer scope is kept for the destructor to restore, so nested scopes must end in reverse
// order.
CClanShiroScope::CClanShiroScope(int daimyou) : m_daimyou(daimyou), m_index(daimyou), m_outer(s_clanShiro)
{
    s_clanShiro = this;
}

CClanShiroScope::~CClanShiroScope() { s_clanShiro = m_outer; }

const std::vector<int>& ClanShiro(int daimyou, std::vector<int>& scratch)
{
    // The result refers into the scope or into scratch and must not outlive either.
    if (s_clanShiro && s_clanShiro->m_daimyou == daimyou)
        return s_clanShiro->m_index.m_shiro;
    scratch.clear();
    for (int i = 0; i < g_shiroCount; ++i)
        if (g_shiro[i].daimyou == daimyou)
            scratch.push_back(i);
    return scratch;
}

const std::vector<int>& SideBushou(int daimyou, std::vector<int>& scratch)
{
    if (s_clanShiro && s_clanShiro->m_daimyou == daimyou)
        return s_clanShiro->m_index.m_sideBushou;
    ListSideBushou(daimyou, scratch);
    return scratch;
}

const std::vector<int>& SideShiro(int daimyou, std::vector<int>& scratch)
{
    if (s_clanShiro && s_clanShiro->m_daimyou == daimyou)
        return s_clanShiro->m_index.m_sideShiro;
    scratch.clear();
    for (int i = 0; i < g_shiroCount; ++i)
        if (IsSideShiro(i, daimyou))
            scratch.push_back(i);
    return scratch;
}

int ListArmy(int daimyou, bool free, int* list)
{
    CSortInt top(64);
    std::vector<int> scratch;
    for (int b : SideBushou(daimyou, scratch))
        if (!(free && (g_bushou[b].flags & BUSHOU_FLAG_BESIEGING)))
            top.AddData(b, BushouSoldiers(b));
    top.SortTopLarge(SHIRO_BUSHOU_MAX);
    const int count = std::min(SHIRO_BUSHOU_MAX, top.GetCount());
    for (int k = 0; k < count; ++k)
        list[k] = top.GetItem(k);
    return count;
}
