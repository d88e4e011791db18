/*
 * Answers which generals are inside a castle, and which are refugees there, without walking the
 * whole general table each time. Build groups the generals by castle once, Note appends later
 * arrivals, and Collect merges both and tests each candidate against the live table. Departures
 * are therefore never removed from the index, only filtered out. The answer depends on Note being
 * called after generals change castle; a change in the number of generals forces a new Build.
 */
#include "CastleGeneralIndex.h"

#include "World.h"

#include <algorithm>
#include <cassert>

CCastleGeneralIndex::Mode CCastleGeneralIndex::s_mode = CCastleGeneralIndex::Mode::Indexed;
CCastleGeneralIndex::CHECKS CCastleGeneralIndex::s_checks;

namespace {

// Sorts a general into the lists when he is at the castle and not besieging.
void Take(int shiro, int g, std::vector<int>& inside, std::vector<int>& refugees, size_t limit)
{
    const CBushou& b = g_bushou[g];
    if (b.shiro != shiro || (b.flags & BUSHOU_FLAG_BESIEGING))
        return;
    // The limit holds for each list by itself, so full refugees do not keep others from being
    // listed inside.
    std::vector<int>& list = (b.flags & BUSHOU_FLAG_WITHDREW) ? refugees : inside;
    if (list.size() < limit)
        list.push_back(g);
}

}  // namespace

void CCastleGeneralIndex::CollectByScan(int shiro, std::vector<int>& inside, std::vector<int>& refugees,
                                        size_t limit)
{
    inside.clear();
    refugees.clear();
    for (int g = 0; g < g_bushouCount; ++g)
        Take(shiro, g, inside, refugees, limit);
}

void CCastleGeneralIndex::Build()
{
    const int generals = g_bushouCount > 0 ? g_bushouCount : 0;
    const int castles = g_shiroCount > 0 ? g_shiroCount : 0;
    m_bushouCount = generals;
    m_where.resize(static_cast<size_t>(generals));
    // One slot more than there are castles, so that castle c's generals lie from m_first[c] up to
    // m_first[c + 1], the last castle included.
    m_first.assign(static_cast<size_t>(castles) + 1, 0);
    // One record a general, far apart: each is asked for from memory a few
    // generals ahead.
    constexpr int AHEAD = 8;
    for (int g = 0; g < generals; ++g) {
        if (g + AHEAD < generals)
            __builtin_prefetch(&g_bushou[g + AHEAD].shiro);
        // Only the castle is indexed, besiegers included. The besieging and withdrawn flags are
        // left to Take, so a change of flag alone needs no Note.
        const short s = g_bushou[g].shiro;
        m_where[static_cast<size_t>(g)] = s;
        if (s >= 0 && s < castles)
            ++m_first[static_cast<size_t>(s) + 1];
    }
    // Running sums turn counts into starts: castles with 2, 0 and 1 generals give 0, 2, 2, 3.
    for (int c = 0; c < castles; ++c)
        m_first[static_cast<size_t>(c) + 1] += m_first[static_cast<size_t>(c)];
    m_members.resize(static_cast<size_t>(m_first[static_cast<size_t>(castles)]));
    // Filled from each castle's end backwards, so that the generals of a
    // castle keep table order.
    std::vector<int> end(m_first.begin() + 1, m_first.end());
    for (int g = generals - 1; g >= 0; --g) {
        const short s = m_where[static_cast<size_t>(g)];
        if (s >= 0 && s < castles)
            m_members[static_cast<size_t>(--end[static_cast<size_t>(s)])] = g;
    }
    m_movedHead.assign(static_cast<size_t>(castles), -1);
    m_moved.clear();
    m_built = true;
}

// Arrivals form one linked list per castle inside a shared vector. Links are positions, not
// pointers, so they survive the vector's growth; -1 ends a list.
void CCastleGeneralIndex::Add(int shiro, int bushou)
{
    m_moved.push_back({bushou, m_movedHead[static_cast<size_t>(shiro)]});
    m_movedHead[static_cast<size_t>(shiro)] = static_cast<int>(m_moved.size()) - 1;
}

void CCastleGeneralIndex::Note(int count, const int* list)
{
    // Before the first Build there is nothing to keep up to date, since Build reads the table as
    // it then stands.
    if (!m_built)
        return;
    if (g_bushouCount != m_bushouCount) {
        m_built = false;
        return;
    }
    for (int k = 0; k < count; ++k) {
        const int g = list[k];
        if (g < 0 || g >= m_bushouCount)
            continue;
        const short s = g_bushou[g].shiro;
        short& seen = m_where[static_cast<size_t>(g)];
        if (s == seen)
            continue;
        // Departures are recorded too, even to no castle; otherwise a general who left and came
        // back to the same castle would look unmoved.
        seen = s;
        if (s >= 0 && s < g_shiroCount)
            Add(s, g);
    }
}

// shiro must be a valid castle index, as it is used unchecked on the indexed path. Both lists are
// replaced, and come out in table order.
void CCastleGeneralIndex::Collect(int shiro, std::vector<int>& inside, std::vector<int>& refugees, std::size_t limit)
{
    if (s_mode == Mode::Plain) {
        CollectByScan(shiro, inside, refugees, limit);
        return;
    }
    if (!m_built || g_bushouCount != m_bushouCount)
        Build();
    // Every general now at the castle was there at the gathering or has
    // been noted arriving since; the others listed here have left again.
    const size_t gathered = static_cast<size_t>(m_first[static_cast<size_t>(shiro) + 1] - m_first[static_cast<size_t>(shiro)]);
    m_candidates.assign(m_members.begin() + m_first[static_cast<size_t>(shiro)],
                        m_members.begin() + m_first[static_cast<size_t>(shiro) + 1]);
    for (int m = m_movedHead[static_cast<size_t>(shiro)]; m >= 0; m = m_moved[static_cast<size_t>(m)].next)
        m_candidates.push_back(m_moved[static_cast<size_t>(m)].bushou);
    // The gathered part is already sorted and free of duplicates, so this is needed only after
    // arrivals. General 7 who left and returned stands in both parts and would be listed twice;
    // sorting also makes the limit cut off the same generals as a full scan.
    if (m_candidates.size() > gathered) {
        std::sort(m_candidates.begin(), m_candidates.end());
        m_candidates.erase(std::unique(m_candidates.begin(), m_candidates.end()), m_candidates.end());
    }
    inside.clear();
    refugees.clear();
    for (int g : m_candidates)
        Take(shiro, g, inside, refugees, limit);
    if (s_mode == Mode::Checked) {
        std::vector<int> scannedInside, scannedRefugees;
        CollectByScan(shiro, scannedInside, scannedRefugees, limit);
        // Checked mode counts differences from the full scan instead of stopping on them.
        ++s_checks.collects;
        s_checks.mismatches += scannedInside != inside || scannedRefugees != refugees;
        for (int m = m_movedHead[static_cast<size_t>(shiro)]; m >= 0; m = m_moved[static_cast<size_t>(m)].next) {
            const CBushou& b = g_bushou[m_moved[static_cast<size_t>(m)].bushou];
            // Counts noted arrivals who are still here and not besieging; one noted twice counts
            // twice.
            s_checks.arrivals += b.shiro == shiro && !(b.flags & BUSHOU_FLAG_BESIEGING);
        }
        return;
    }
#ifndef NDEBUG
    // Debug builds make the same comparison in indexed mode, but stop at the first difference.
    std::vector<int> scannedInside, scannedRefugees;
    CollectByScan(shiro, scannedInside, scannedRefugees, limit);
    assert(scannedInside == inside && scannedRefugees == refugees);
#endif
}
