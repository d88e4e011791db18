/*
 * Collects what one castle can send by water when the plan is built, then keeps a sailing count
 * for each clan row until the caller reads it. The constructor fills the general list, the two
 * limits and the rows; a source outside the castle table leaves them empty and zero. Every change
 * to the sailing column keeps a row between 0 and its available ships. The ships limit is held by
 * some setters only, so Check has the last word before orders are written.
 */
#include "NavySortiePlan.h"

#include "SortieOrders.h"
#include "WordAssign.h"
#include "World.h"

#include <algorithm>

namespace {

constexpr int kShipsAtCastle = 200;

bool ValidBushou(int b) { return b >= 0 && b < g_bushouCount; }

}  // namespace

CNavySortiePlan::CNavySortiePlan(const NAVY_SORTIE_SETUP& setup) : m_setup(setup)
{
    const int source = setup.source;
    if (source < 0 || source >= g_shiroCount)
        return;
    const CShiro& s = g_shiro[source];
    // A castle of the player's side offers its stationed generals; at another's castle the
    // generals besieging it are offered instead. setup.daimyou is compared with a top clan, so it
    // must be one itself.
    const bool own = s.daimyou >= 0 && GetTopDaimyou(s.daimyou) == setup.daimyou;
    const bool fight = FightMode();

    // The general grid.
    const int* list = own ? s.bushouList : s.houiBushouList;
    const int count = own ? s.bushouCount : s.houiBushouCount;
    for (int k = 0; k < count && k < SHIRO_BUSHOU_MAX; ++k) {
        const int b = list[k];
        if (!ValidBushou(b))
            continue;
        const CBushou& g = g_bushou[b];
        if (g.flags & BUSHOU_FLAG_WITHDREW)
            continue;
        // Generals of a gundan or with orders cannot be sent out again, but they can still fight
        // where they are.
        if (!fight && (g.gundan != -1 || (g.flags & BUSHOU_FLAG_ORDERED)))
            continue;
        m_generals.push_back(b);
    }
    if (setup.garrison)
        m_generals.push_back(source | 0x8000);

    // The limits.
    if (fight) {
        m_shipsLimit = kShipsAtCastle;
        m_generalsLimit = SHIRO_BUSHOU_MAX + 1;
    } else {
        // Fleets already bound for the destination use up its 200 places, and for a move the idle
        // ships lying there do too: 50 bound and 30 idle leave 120. The result can fall below 0,
        // which the setters treat as 0.
        const int bound = g_gunsenTable.CountBoundFor(setup.destination, setup.daimyou);
        m_shipsLimit = kShipsAtCastle - bound;
        if (!setup.sortie)
            m_shipsLimit -= g_gunsenTable.CountIdleAtShiro(setup.destination);
        m_generalsLimit = SortieGeneralLimit(setup.daimyou, setup.destination, setup.sortie);
    }

    // The ships: stationed ones at the clan's own castle, its blockading
    // fleet at another's.
    for (int i = 0; i < g_gunsenTable.m_count; ++i) {
        const GUNSEN_ENTRY& e = g_gunsenTable.m_entries[i];
        // At an own castle entries with the blockade flag are passed over, at another's those
        // without it.
        if (e.shiro != source || ((e.flags & GUNSEN_FLAG_BLOCKADE) != 0) == own)
            continue;
        // Ships with a destination are spoken for: they count in the row's total but cannot be
        // assigned, except in a fight.
        const int available = fight || e.destination == -1 ? e.ships : 0;
        auto row = std::find_if(m_rows.begin(), m_rows.end(),
                                [&](const NAVY_CLAN_ROW& r) { return r.daimyou == e.daimyou; });
        // A clan has one row however many entries it owns. A new clan is dropped once capacity - 1
        // rows exist, while listed clans go on adding.
        if (row != m_rows.end()) {
            row->total += e.ships;
            row->available += available;
        } else if (static_cast<int>(m_rows.size()) < setup.capacity - 1) {
            NAVY_CLAN_ROW r;
            r.daimyou = e.daimyou;
            r.total = e.ships;
            r.available = available;
            m_rows.push_back(r);
        }
    }
}

int CNavySortiePlan::ShipsAvailable() const
{
    int n = 0;
    for (const NAVY_CLAN_ROW& r : m_rows)
        n += r.available;
    return n;
}

CString CNavySortiePlan::Word() const { return m_setup.sortie ? "出陣" : "移動"; }

CString CNavySortiePlan::ShipsLimitText() const
{
    CString text;
    text.Format(ReplaceWordGunsen("%s軍船数上限 = %d"), static_cast<LPCSTR>(Word()), m_shipsLimit);
    return text;
}

int CNavySortiePlan::Soldiers(const std::vector<int>& rows)
{
    long long soldiers = 0;
    for (int id : rows) {
        if (id & 0x8000) {
            const int shiro = id & 0x7FFF;
            if (shiro < g_shiroCount)
                soldiers += 1LL * g_shiro[shiro].shubihei * g_heiUnit;
        } else if (ValidBushou(id)) {
            soldiers += 1LL * (g_bushou[id].ashigaruhei + g_bushou[id].kibahei) * g_heiUnit;
        }
    }
    // The sum is kept in 64 bits and capped before it is narrowed, so huge armies cannot wrap to a
    // negative count.
    return static_cast<int>(std::min<long long>(soldiers, 2000000000LL));
}

int CNavySortiePlan::ShipsNeeded(int soldiers, bool anySelected)
{
    // 2001 soldiers need 3 ships; generals without soldiers still need 1.
    const int needed = static_cast<int>((static_cast<long long>(soldiers) + 999) / 1000);
    return anySelected ? std::max(1, needed) : needed;
}

void CNavySortiePlan::OrderRows(const std::vector<int>& daimyou)
{
    std::vector<NAVY_CLAN_ROW> rows;
    for (int d : daimyou) {
        auto it = std::find_if(m_rows.begin(), m_rows.end(), [d](const NAVY_CLAN_ROW& r) { return r.daimyou == d; });
        if (it != m_rows.end())
            rows.push_back(*it);
    }
    // Given each clan once at most, a list that lacks one yields fewer rows, and the old order
    // stays rather than losing ships.
    if (rows.size() == m_rows.size())
        m_rows.swap(rows);
}

int CNavySortiePlan::ClanShipsMax(int row) const
{
    const NAVY_CLAN_ROW& r = m_rows[static_cast<size_t>(row)];
    // With a limit of 100, 70 ships sailing in other rows and 50 available here, the row may sail
    // 30. The row's own ships are added back because Sailing() includes them.
    return std::max(0, std::min(r.available, m_shipsLimit + r.sailing - Sailing()));
}

void CNavySortiePlan::SetClanShips(int row, int ships)
{
    m_rows[static_cast<size_t>(row)].sailing = std::min(std::max(ships, 0), ClanShipsMax(row));
}

int CNavySortiePlan::Sailing() const
{
    int n = 0;
    for (const NAVY_CLAN_ROW& r : m_rows)
        n += r.sailing;
    return n;
}

// Changes the sailing sum by d. With 5 and 3 sailing, -4 empties the last row and leaves 4 in the
// first. Giving stops at the available ships and ignores the ships limit, so callers that need the
// limit apply it first.
void CNavySortiePlan::Distribute(int d)
{
    if (d < 0) {
        for (auto r = m_rows.rbegin(); r != m_rows.rend() && d < 0; ++r) {
            const int take = std::min(r->sailing, -d);
            r->sailing -= take;
            d += take;
        }
    } else {
        for (auto r = m_rows.begin(); r != m_rows.end() && d > 0; ++r) {
            const int give = std::min(std::max(0, r->available - r->sailing), d);
            r->sailing += give;
            d -= give;
        }
    }
}

void CNavySortiePlan::SetTotal(int total) { Distribute(total - Sailing()); }

int CNavySortiePlan::MatchSoldiers(int needed)
{
    // Bounded by the available ships, the target is one Distribute can reach exactly, so the
    // returned value equals the new sum.
    const int target = std::max(0, std::min({needed, ShipsAvailable(), m_shipsLimit}));
    Distribute(target - Sailing());
    return target;
}

int CNavySortiePlan::SetMax()
{
    const int target = std::max(0, std::min(ShipsAvailable(), m_shipsLimit));
    if (target > Sailing())
        Distribute(target - Sailing());
    return target;
}

CString CNavySortiePlan::Check(int chosen, int needed) const
{
    // A move may go without generals, as ships alone.
    if (chosen == 0 && m_setup.sortie)
        return ReplaceWordBushou("出陣武将が選択されていません");
    if (chosen > m_generalsLimit)
        return ReplaceWordBushou("武将数が多すぎます");
    // The ships that sail are those of the sailing column, whatever was typed
    // as the total, and no castle takes more than its limit.
    const int sailing = Sailing();
    if (sailing < needed)
        return ReplaceWordGunsen("兵数に対して軍船が不足しています");
    if (sailing > m_shipsLimit)
        return ReplaceWordGunsen("軍船数が多すぎます") + "\n（" + ShipsLimitText() + "）";
    return CString();
}
