/*
 * Holds provision purchases and castle enlargements as pending plans, apart from the game world
 * until the player confirms. Each constructor picks the castles the clan may act on, and a
 * castle's position in that list is the row number shared by the parallel vectors. Changes are
 * weighed against the money left, which is the clan's current funds less what is planned. Apply
 * then alters the castles and takes the money; it does not clear the plan, so it must run only
 * once.
 */
#include "CastlePlans.h"

#include "GameUi.h"
#include "ScenarioTables.h"
#include "WordAssign.h"
#include "World.h"

#include <algorithm>
#include <climits>

namespace {

bool IsOwnCastle(int i, int daimyou, int kuni)
{
    return g_shiro[i].daimyou == daimyou && g_shiroInit[i].kuni == kuni;
}

}  // namespace

CProvisionPlan::CProvisionPlan(int daimyou, int kuni) : m_daimyou(daimyou)
{
    for (int i = 0; i < g_shiroCount; ++i) {
        if (!IsOwnCastle(i, daimyou, kuni))
            continue;
        const bool besieged = g_shiro[i].houiBushouCount > 0;
        const bool supplied = (g_shiroInit[i].flags & SHIRO_FLAG_WATER_ROUTE) && g_gunsenTable.CountBlockadeAt(i) == 0;
        if (!besieged || supplied)
            m_shiro.push_back(i);
    }
    m_amount.assign(m_shiro.size(), 0);
}

long long CProvisionPlan::MoneyLeft() const
{
    long long planned = 0;
    for (int a : m_amount)
        planned += a;
    return g_daimyou[m_daimyou].shikin - planned;
}

int CProvisionPlan::Maximum(int shiro)
{
    const long long m = 1LL * g_shiro[shiro].level * g_shiroHyourouMax;
    return static_cast<int>(std::min<long long>(m, INT_MAX));
}

int CProvisionPlan::Cap(int row) const
{
    // The row's own amount is added back because MoneyLeft has already taken it off; otherwise the
    // cap would shrink as the row's plan grows.
    const long long cap = std::min<long long>(Maximum(m_shiro[row]),
                                              g_shiro[m_shiro[row]].hyourou + MoneyLeft() + m_amount[row]);
    return static_cast<int>(std::max<long long>(std::min<long long>(cap, INT_MAX), INT_MIN));
}

int CProvisionPlan::OnesRange(int row) const
{
    return std::max(0, static_cast<int>(std::min<long long>(0LL + Cap(row) - g_shiro[m_shiro[row]].hyourou, INT_MAX)));
}

int CProvisionPlan::TensRange(int row) const
{
    const int hyourou = g_shiro[m_shiro[row]].hyourou;
    // Counts from the stock rounded down to ten: stock 1234 and cap 1300 give (1300 - 1230) / 10 =
    // 7, while OnesRange gives 66. Where the cap is the castle's maximum, SetAmount trims 70 to
    // 66.
    const long long tens = std::max(0LL, (0LL + Cap(row) - hyourou / 10 * 10) / 10);
    return static_cast<int>(std::min<long long>(tens, INT_MAX));
}

bool CProvisionPlan::SetAmount(int row, int amount)
{
    const long long room = 0LL + Maximum(m_shiro[row]) - g_shiro[m_shiro[row]].hyourou;
    const int before = m_amount[row];
    m_amount[row] = static_cast<int>(std::max(0LL, std::min<long long>(amount, room)));
    if (MoneyLeft() >= 0)
        return true;
    GameUi().Notice("資金が足りません");
    m_amount[row] = before;
    return false;
}

bool CProvisionPlan::SetTens(int row, int tens)
{
    // An amount of 37 with the tens set to 5 becomes 57.
    const long long amount = m_amount[row] % 10 + 10LL * tens;
    return SetAmount(row, static_cast<int>(std::min<long long>(amount, INT_MAX)));
}

void CProvisionPlan::Apply()
{
    for (size_t row = 0; row < m_shiro.size(); ++row) {
        CShiro& s = g_shiro[m_shiro[row]];
        s.hyourou += m_amount[row];
        g_daimyou[m_daimyou].shikin -= m_amount[row];
    }
}

CCastleWorksPlan::CCastleWorksPlan(int daimyou, int kuni) : m_daimyou(daimyou)
{
    for (int i = 0; i < g_shiroCount; ++i)
        if (IsOwnCastle(i, daimyou, kuni) && g_shiro[i].houiBushouCount == 0)
            m_shiro.push_back(i);
    m_ordered.assign(m_shiro.size(), 0);
}

int CCastleWorksPlan::FundsOf() const { return g_daimyou[m_daimyou].shikin; }

bool CCastleWorksPlan::IsDone(int row) const
{
    const int i = m_shiro[row];
    // The snapshot comparison catches an enlargement applied before this plan was made, which the
    // plan's own flags cannot show.
    return m_ordered[row] || g_shiro[i].level > g_shiroSnapshot[i].level;
}

int CCastleWorksPlan::Cost(int shiro) { return g_shiro[shiro].level * 1000; }

bool CCastleWorksPlan::Order(int row)
{
    if (row < 0 || row >= static_cast<int>(m_shiro.size()))
        return false;
    const int i = m_shiro[row];
    if (g_shiro[i].level >= g_shiroInit[i].maxLevel) {
        GameUi().Notice(ReplaceWordShiro("この城はこれ以上は拡張できません"));
        return false;
    }
    if (IsDone(row)) {
        GameUi().Notice("実行済みです");
        return false;
    }
    if (MoneyLeft() < Cost(i)) {
        GameUi().Notice("資金が足りません");
        return false;
    }
    m_ordered[row] = 1;
    // The level rises only in Apply, so the cost is that of the present scale: a castle at 3 adds
    // 3000.
    m_total += Cost(i);
    return true;
}

void CCastleWorksPlan::Apply()
{
    for (size_t row = 0; row < m_shiro.size(); ++row)
        if (m_ordered[row])
            ++g_shiro[m_shiro[row]].level;
    g_daimyou[m_daimyou].shikin -= m_total;
}
