#include "PersonnelAI.h"

#include "GameUi.h"
#include "PersonnelList.h"
#include "PersonnelServices.h"
#include "WordAssign.h"
#include "World.h"
#include "WorldFormulas.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

bool IsFollowerOf(int e, int a)
{
    return g_daimyou[e].shuka == a &&
           (g_daimyou[e].type == DAIMYOU_JUUZOKU || g_daimyou[e].type == DAIMYOU_SHINJUU);
}

// n empty lists; the lists of the last month's steps keep their room, so that
// the month's indexes are not grown anew one element at a time.
void EmptyLists(std::vector<std::vector<int>>& lists, size_t n)
{
    lists.resize(n);
    for (std::vector<int>& list : lists)
        list.clear();
}

}  // namespace

int CPersonnelAI::ListOf(int bushou) { return PersonnelListOf(g_bushou[bushou]); }

void CPersonnelAI::Relist(int bushou)
{
    const int to = ListOf(bushou);
    const int from = m_listOf[static_cast<size_t>(bushou)];
    if (to == from)
        return;
    if (from >= 0) {
        std::vector<int>& list = m_lists[static_cast<size_t>(from)];
        const int place = m_placeIn[static_cast<size_t>(bushou)];
        list[static_cast<size_t>(place)] = list.back();
        m_placeIn[static_cast<size_t>(list.back())] = place;
        list.pop_back();
    }
    m_listOf[static_cast<size_t>(bushou)] = to;
    if (to >= 0) {
        std::vector<int>& list = m_lists[static_cast<size_t>(to)];
        m_placeIn[static_cast<size_t>(bushou)] = static_cast<int>(list.size());
        list.push_back(bushou);
    }
}

void CPersonnelAI::KeepLists(std::vector<int>& listOf, std::vector<int>& prisoners)
{
    m_keptListOf.swap(listOf);
    m_keptPrisoners.swap(prisoners);
    m_listsKept = true;
}

void CPersonnelAI::BeginSteps()
{
    // One pass over the generals: the prisoners, and each one's list;
    // unless a walk made for another step found them just before.
    std::vector<int> sizes(2 * DAIMYOU_MAX, 0);
    const bool kept = m_listsKept && m_keptListOf.size() == static_cast<size_t>(std::max(g_bushouCount, 0));
    m_listsKept = false;
    if (kept) {
        m_listOf.swap(m_keptListOf);
        m_prisoners.swap(m_keptPrisoners);
        for (const int list : m_listOf)
            if (list >= 0)
                ++sizes[static_cast<size_t>(list)];
    } else {
        m_prisoners.clear();
        m_listOf.assign(static_cast<size_t>(g_bushouCount), -1);
        for (int i = 0; i < g_bushouCount; ++i) {
            if (g_bushou[i].status == BUSHOU_PRISONER)
                m_prisoners.push_back(i);
            const int list = ListOf(i);
            m_listOf[static_cast<size_t>(i)] = list;
            if (list >= 0)
                ++sizes[static_cast<size_t>(list)];
        }
    }

    EmptyLists(m_realm, DAIMYOU_MAX);
    m_top.assign(DAIMYOU_MAX, -1);
    m_hasFollower.assign(DAIMYOU_MAX, 0);
    for (int e = 0; e < DAIMYOU_MAX; ++e) {
        const int top = GetTopDaimyou(e);
        m_top[static_cast<size_t>(e)] = top;
        if (top >= 0 && top < DAIMYOU_MAX)
            m_realm[static_cast<size_t>(top)].push_back(e);
        const int master = g_daimyou[e].shuka;
        if (master >= 0 && master < DAIMYOU_MAX && IsFollowerOf(e, master))
            m_hasFollower[static_cast<size_t>(master)] = 1;
    }
    m_castlesListed = false;
    EmptyLists(m_lists, 2 * DAIMYOU_MAX);
    for (size_t k = 0; k < sizes.size(); ++k)
        m_lists[k].reserve(static_cast<size_t>(sizes[k]));
    // The lists in table order, as Relist of every general in turn makes them.
    m_placeIn.assign(static_cast<size_t>(g_bushouCount), -1);
    for (int i = 0; i < g_bushouCount; ++i) {
        const int list = m_listOf[static_cast<size_t>(i)];
        if (list < 0)
            continue;
        std::vector<int>& members = m_lists[static_cast<size_t>(list)];
        m_placeIn[static_cast<size_t>(i)] = static_cast<int>(members.size());
        members.push_back(i);
    }
    m_prisonersIndexed = true;
}

void CPersonnelAI::EndSteps()
{
    m_prisonersIndexed = false;
    m_prisoners.clear();
    EmptyLists(m_realm, m_realm.size());
    m_top.clear();
    m_hasFollower.clear();
    EmptyLists(m_castles, m_castles.size());
    m_castlesListed = false;
    EmptyLists(m_lists, m_lists.size());
    m_listOf.clear();
    m_placeIn.clear();
}

void CPersonnelAI::RunDaimyou(int a)
{
    auto recruit = [&](int i) {
        CBushou& b = g_bushou[i];
        if (b.status != BUSHOU_PRISONER || b.daimyou != BUSHOU_HELD || b.holderDaimyou != a)
            return;
        if (!IsRecruitablePrisoner(i))
            return;
        const bool recruited = RecruitPrisoner(i);
        if (m_prisonersIndexed)
            Relist(i);
        if (!recruited)
            return;
        if (!g_autoRunning) {
            CString text;
            text.Format("%sは%sの家臣になりました", b.name, g_daimyou[b.daimyou].name);
            GameUi().Notice(text);
        }
    };
    if (m_prisonersIndexed) {
        for (const int i : m_prisoners)
            recruit(i);
    } else {
        for (int i = 0; i < g_bushouCount; ++i)
            recruit(i);
    }
    InviteGuests(a);
}

void CPersonnelAI::InviteGuests(int a)
{
    if (g_bushouCount == 0)
        return;
    const bool indexed = m_prisonersIndexed && a >= 0 && a < DAIMYOU_MAX;
    const size_t ua = static_cast<size_t>(a);
    // Guests come only from clans that follow the clan (a vassal's generals,
    // a follower's hostages): without a follower nothing below can be chosen,
    // and nothing below draws or writes before the choice.
    bool hasFollower = false;
    if (indexed) {
        hasFollower = m_hasFollower[ua] != 0;
    } else {
        for (int e = 0; e < DAIMYOU_MAX && !hasFollower; ++e)
            hasFollower = IsFollowerOf(e, a);
    }
    if (!hasFollower)
        return;
    // The clans whose top clan is `a`: `a` itself and the vassals under it.
    bool mine[DAIMYOU_MAX];
    if (!indexed)
        for (int e = 0; e < DAIMYOU_MAX; ++e)
            mine[e] = GetTopDaimyou(e) == a;
    auto isMine = [&](int e) {
        return e >= 0 && e < DAIMYOU_MAX && (indexed ? m_top[static_cast<size_t>(e)] == a : mine[e]);
    };

    // The free places are counted when a hostage is first chosen: until then
    // nothing below moves a general (a general of a clan becomes its guest
    // where he stands).
    int free = 0;
    bool counted = false;
    auto freePlaces = [&]() {
        if (counted)
            return free;
        counted = true;
        if (indexed) {
            free = FreePlaces(a);
        } else {
            for (int s = 0; s < g_shiroCount; ++s)
                if (isMine(g_shiro[s].daimyou))
                    free += SHIRO_BUSHOU_MAX - g_shiro[s].bushouCount;
        }
        return free;
    };

    // The clan's generals are summed, and every general the choice below can
    // take (a vassal's man or a held hostage) is kept. Sums of whole numbers
    // and the choice below do not depend on the order they are met in.
    double sumBuyuu = 0, sumChibou = 0;
    int n = 0;
    std::vector<int> candidates;
    auto visit = [&](int i) {
        const CBushou& b = g_bushou[i];
        if (isMine(b.daimyou)) {
            sumBuyuu += b.buyuu;
            sumChibou += b.chibou;
            ++n;
            if (b.daimyou != a)
                candidates.push_back(i);
        } else if (b.status == BUSHOU_HOSTAGE && b.daimyou == BUSHOU_HELD && b.holderDaimyou == a) {
            candidates.push_back(i);
        }
    };
    if (indexed) {
        for (const int e : m_realm[ua])
            for (const int i : m_lists[static_cast<size_t>(e)])
                visit(i);
        for (const int i : m_lists[DAIMYOU_MAX + ua])
            visit(i);
    } else {
        for (int i = 0; i < g_bushouCount; ++i)
            visit(i);
    }
    const double avgBuyuu = n ? sumBuyuu / n : 0, avgChibou = n ? sumChibou / n : 0;
    auto able = [&](const CBushou& b) { return b.buyuu > avgBuyuu || b.chibou > avgChibou; };

    // (clan the guest is chosen for, general), grouped by clan, the largest
    // clan number first.
    std::vector<std::pair<int, int>> pairs;
    for (const int i : candidates) {
        const CBushou& b = g_bushou[i];
        if (!able(b))
            continue;
        const int e = b.daimyou;
        if (e >= 0 && e != a && g_daimyou[e].type == DAIMYOU_SHINJUU && g_daimyou[e].shuka == a &&
            g_daimyou[e].toushu != i) {
            pairs.emplace_back(e, i);
            continue;
        }
        const int h = b.homeDaimyou;
        if (b.status == BUSHOU_HOSTAGE && b.daimyou == BUSHOU_HELD && b.holderDaimyou == a &&
            g_year - b.birthYear >= 15 && h >= 0 && h < DAIMYOU_MAX &&
            (g_daimyou[h].type == DAIMYOU_JUUZOKU || g_daimyou[h].type == DAIMYOU_SHINJUU) &&
            g_daimyou[h].shuka == a) {
            pairs.emplace_back(h, i);
        }
    }
    if (pairs.empty())
        return;
    std::sort(pairs.begin(), pairs.end(), [](const std::pair<int, int>& x, const std::pair<int, int>& y) {
        return x.first != y.first ? x.first > y.first : x.second < y.second;
    });
    const int count = static_cast<int>(pairs.size());
    for (int start = 0; start < count;) {
        int end = start;
        while (end < count && pairs[static_cast<size_t>(end)].first == pairs[static_cast<size_t>(start)].first)
            ++end;
        // The ablest (武勇 + 2 x 智謀); a guest among the ablest keeps his
        // place, other ties go to the first in table order.
        int best = -1, bestValue = -1;
        bool guestOnTop = false;
        for (int i = start; i < end; ++i) {
            const int id = pairs[static_cast<size_t>(i)].second;
            const CBushou& b = g_bushou[id];
            const int v = b.buyuu + 2 * b.chibou;
            if (v > bestValue || (v == bestValue && id < best)) {
                bestValue = v;
                best = id;
            }
        }
        for (int i = start; i < end; ++i) {
            const CBushou& b = g_bushou[pairs[static_cast<size_t>(i)].second];
            if (b.status == BUSHOU_GUEST && b.buyuu + 2 * b.chibou == bestValue)
                guestOnTop = true;
        }
        start = end;
        if (guestOnTop)
            continue;
        CBushou& g = g_bushou[best];
        if (g.status == BUSHOU_NORMAL) {
            if (g.daimyou == g_playerDaimyou && g_playerDaimyou >= 0) {
                CString text;
                text.Format(ReplaceWordBushou("当家の %s が %s に客将として招かれました"), g.name,
                            g_daimyou[a].name);
                GameUi().Notice(text);
            }
            MakeGuest(best);
        } else if (g.status == BUSHOU_HOSTAGE && freePlaces() > 0) {
            g.daimyou = g.homeDaimyou;
            g.kibahei = g.ashigaruhei = g.teppou = 0;
            if (g.daimyou == g_playerDaimyou && g_playerDaimyou >= 0) {
                CString text;
                text.Format(ReplaceWordGenpuku("当家から人質に出していた %s が %s で元服し、客将に取立てられました"),
                            g.name, g_daimyou[a].name);
                GameUi().Notice(text);
            }
            MakeGuest(best);
            --free;
        }
    }
}

int CPersonnelAI::FreePlaces(int a)
{
    if (!m_castlesListed) {
        // Castles keep their owners while the steps run.
        m_castlesListed = true;
        EmptyLists(m_castles, DAIMYOU_MAX);
        for (int s = 0; s < g_shiroCount; ++s) {
            const int owner = g_shiro[s].daimyou;
            if (owner >= 0 && owner < DAIMYOU_MAX)
                m_castles[static_cast<size_t>(owner)].push_back(s);
        }
    }
    int free = 0;
    for (const int e : m_realm[static_cast<size_t>(a)])
        for (const int s : m_castles[static_cast<size_t>(e)])
            free += SHIRO_BUSHOU_MAX - g_shiro[s].bushouCount;
    return free;
}

void CPersonnelAI::MakeGuest(int bushou)
{
    const int clan = g_bushou[bushou].daimyou;
    if (!m_prisonersIndexed || clan < 0 || clan >= DAIMYOU_MAX) {
        MakeKyakushou(bushou);
        return;
    }
    MakeKyakushou(bushou, m_lists[static_cast<size_t>(clan)]);
    Relist(bushou);
}
