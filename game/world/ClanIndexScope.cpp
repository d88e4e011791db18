/*
 * Builds per-clan index lists of castles and generals, either by scanning the tables or by copying
 * from an index grouped once for all clans. Live scopes form a stack linked through m_outer with
 * s_innermost on top, and the all-clan indexes form a second stack under s_steps. A new scope
 * takes its lists from the top index when there is one, and Find walks the scope stack outwards.
 * The lists are snapshots taken at construction.
 */
#include "ClanIndexScope.h"

#include "World.h"

#include <algorithm>
#include <iterator>

namespace {
CClanIndexScope* s_innermost = nullptr;
CClanIndexSteps* s_steps = nullptr;
unsigned s_lastSerial = 0;

bool IsClan(int owner) { return owner >= 0 && owner < DAIMYOU_MAX; }

// The clan whose side a general of clan `owner` is on besides his own: the
// master of a vassal clan, else -1.
int MasterOf(int owner)
{
    if (!IsClan(owner))
        return -1;
    const CDaimyou& d = g_daimyou[owner];
    // Only one level is followed: the master's own master is not looked up. A clan naming itself
    // as master gives -1, otherwise its records would appear twice in its merged side list.
    return d.type == DAIMYOU_SHINJUU && d.shuka != owner && IsClan(d.shuka) ? d.shuka : -1;
}

void Range(const std::vector<int>& start, const std::vector<int>& list, int clan, std::vector<int>& out)
{
    // The start array has one more element than there are clans, so clan + 1 is valid even for the
    // last clan.
    out.assign(list.begin() + start[static_cast<size_t>(clan)], list.begin() + start[static_cast<size_t>(clan) + 1]);
}
// The records of 0 .. count-1 that the clan owns, and those of its side.
template <typename Owner>
void Scan(int count, Owner ownerOf, int daimyou, std::vector<int>& own, std::vector<int>& side)
{
    for (int i = 0; i < count; ++i) {
        const int owner = ownerOf(i);
        if (owner == daimyou)
            own.push_back(i);
        // The sign tests keep the side list empty for negative keys. MasterOf returns -1 for a
        // clan without a master, which would otherwise match a scope opened for -1.
        if ((owner == daimyou && owner >= 0) || (MasterOf(owner) == daimyou && daimyou >= 0))
            side.push_back(i);
    }
}

// The clan's own list and its vassals' (both in table order) as one list in
// table order.
void Merge(const std::vector<int>& own, const std::vector<int>& start, const std::vector<int>& list, int clan,
           std::vector<int>& out)
{
    const auto b = list.begin() + start[static_cast<size_t>(clan)];
    const auto e = list.begin() + start[static_cast<size_t>(clan) + 1];
    out.clear();
    out.reserve(own.size() + static_cast<size_t>(e - b));
    // Both inputs must be ascending for this to work. Own {2, 9} and vassals' {4} give {2, 4, 9},
    // the order Scan produces.
    std::merge(own.begin(), own.end(), b, e, std::back_inserter(out));
}
}  // namespace

CClanIndexScope::CClanIndexScope(int daimyou) : m_daimyou(daimyou), m_outer(s_innermost)
{
    // Keys such as BUSHOU_RONIN are left out of the grouped index, so they need the scan even
    // while an index is live.
    if (s_steps && IsClan(daimyou)) {
        s_steps->Fill(*this);
    } else {
        Scan(g_shiroCount, [](int i) { return static_cast<int>(g_shiro[i].daimyou); }, daimyou, m_shiro,
             m_sideShiro);
        Scan(g_bushouCount, [](int i) { return static_cast<int>(g_bushou[i].daimyou); }, daimyou, m_bushou,
             m_sideBushou);
    }
    s_innermost = this;
}

// Restoring the outer pointer assumes scopes end in reverse order of creation.
CClanIndexScope::~CClanIndexScope() { s_innermost = m_outer; }

const CClanIndexScope* CClanIndexScope::Find(int daimyou)
{
    for (const CClanIndexScope* p = s_innermost; p; p = p->m_outer)
        if (p->m_daimyou == daimyou)
            return p;
    return nullptr;
}

CClanIndexSteps::CClanIndexSteps() : m_outer(s_steps), m_serial(++s_lastSerial)
{
    auto owner = [](int i) { return static_cast<int>(g_shiro[i].daimyou); };
    auto clan = [](int i) { return static_cast<int>(g_bushou[i].daimyou); };
    GroupByClan(g_shiroCount, DAIMYOU_MAX, owner, m_shiroStart, m_shiro);
    GroupByClan(g_bushouCount, DAIMYOU_MAX, clan, m_bushouStart, m_bushou);
    GroupByClan(g_shiroCount, DAIMYOU_MAX, [&](int i) { return MasterOf(owner(i)); }, m_vassalShiroStart,
                m_vassalShiro);
    GroupByClan(g_bushouCount, DAIMYOU_MAX, [&](int i) { return MasterOf(clan(i)); }, m_vassalStart, m_vassal);
    // Published only once all four groupings are complete.
    s_steps = this;
}

CClanIndexSteps::~CClanIndexSteps() { s_steps = m_outer; }

const CClanIndexSteps* CClanIndexSteps::Live() { return s_steps; }

void CClanIndexSteps::Fill(CClanIndexScope& scope) const
{
    const int clan = scope.m_daimyou;
    Range(m_shiroStart, m_shiro, clan, scope.m_shiro);
    Range(m_bushouStart, m_bushou, clan, scope.m_bushou);
    // Merge reads the own lists, so the two Range calls must come first.
    Merge(scope.m_shiro, m_vassalShiroStart, m_vassalShiro, clan, scope.m_sideShiro);
    Merge(scope.m_bushou, m_vassalStart, m_vassal, clan, scope.m_sideBushou);
}
