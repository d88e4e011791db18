#include "GunsenTable.h"

#include "AfxArchive.h"
#include "GameUi.h"
#include "RecordImage.h"
#include "RouteCost.h"
#include "World.h"

#include <cstdio>
#include <vector>

using namespace RecordImage;

CGunsenTable g_gunsenTable;

void GUNSEN_ENTRY::WriteImage(BYTE* image) const
{
    PutU16(image, Image::Flags, flags);
    PutU16(image, Image::Daimyou, daimyou);
    PutU16(image, Image::Shiro, shiro);
    PutU16(image, Image::Ships, ships);
    PutU16(image, Image::Destination, destination);
}

void GUNSEN_ENTRY::ReadImage(const BYTE* image)
{
    flags = GetU16(image, Image::Flags);
    daimyou = GetS16(image, Image::Daimyou);
    shiro = GetS16(image, Image::Shiro);
    ships = GetS16(image, Image::Ships);
    destination = GetS16(image, Image::Destination);
}

CGunsenTable::~CGunsenTable() = default;

void CGunsenTable::AddGunsen(int daimyou, int shiro, int ships)
{
    for (int i = 0; i < m_count; ++i) {
        GUNSEN_ENTRY& e = m_entries[i];
        if (e.daimyou == daimyou && e.shiro == shiro && e.flags == 0) {
            e.ships = static_cast<short>(e.ships + ships);
            return;
        }
    }
    Append(0, daimyou, shiro, ships, -1);
}

bool CGunsenTable::Append(WORD flags, int daimyou, int shiro, int ships, int destination)
{
    if (m_count >= GUNSEN_ENTRY_MAX)
        return false;
    GUNSEN_ENTRY& e = m_entries[m_count++];
    e.flags = flags;
    e.daimyou = static_cast<short>(daimyou);
    e.shiro = static_cast<short>(shiro);
    e.ships = static_cast<short>(ships);
    e.destination = static_cast<short>(destination);
    return true;
}

namespace {

constexpr int SHIPS_PER_SHIRO = 200;

bool IsBlockading(const GUNSEN_ENTRY& e)
{
    return (e.flags & GUNSEN_FLAG_BLOCKADE) != 0;
}

bool IsOfDaimyou(const GUNSEN_ENTRY& e, int daimyou)
{
    return daimyou == -1 || e.daimyou == daimyou;
}

bool IsValidShiro(int shiro)
{
    return shiro >= 0 && shiro < g_shiroCount;
}

bool HasWaterRoute(int shiro)
{
    return IsValidShiro(shiro) && (g_shiroInit[shiro].flags & SHIRO_FLAG_WATER_ROUTE);
}

int ShiroTop(int shiro)
{
    return IsValidShiro(shiro) ? GetTopDaimyou(g_shiro[shiro].daimyou) : -1;
}

const char* ShiroName(int shiro)
{
    return IsValidShiro(shiro) ? g_shiroInit[shiro].name : "";
}

// Work areas of the route searches (single-threaded, no allocation).
short s_costs[SHIRO_MAX];
short s_costsFrom[SHIRO_MAX];
BYTE s_visited[SHIRO_MAX];

}  // namespace

void CGunsenTable::MoveOrOrder(int shiro, int daimyou, int target, int ships, bool order)
{
    const int count = m_count;  // appended parts are not walked again
    for (int i = 0; i < count && ships > 0; ++i) {
        GUNSEN_ENTRY& e = m_entries[i];
        if (e.shiro != shiro || IsBlockading(e) || e.ships <= 0 || !IsOfDaimyou(e, daimyou))
            continue;
        if (order && e.destination != -1)
            continue;
        if (e.ships <= ships) {
            if (order)
                e.destination = static_cast<short>(target);
            else
                e.shiro = static_cast<short>(target);
            ships -= e.ships;
            continue;
        }
        // Split: the rest goes as a copy; with a full table it stays.
        GUNSEN_ENTRY part = e;
        part.ships = static_cast<short>(ships);
        if (order)
            part.destination = static_cast<short>(target);
        else
            part.shiro = static_cast<short>(target);
        if (Append(part.flags, part.daimyou, part.shiro, part.ships, part.destination))
            e.ships = static_cast<short>(e.ships - ships);
        ships = 0;
    }
}

void CGunsenTable::MoveGunsen(int shiro, int daimyou, int newShiro, int ships)
{
    MoveOrOrder(shiro, daimyou, newShiro, ships, false);
}

void CGunsenTable::SetDestination(int shiro, int daimyou, int destination, int ships)
{
    MoveOrOrder(shiro, daimyou, destination, ships, true);
}

void CGunsenTable::SendGunsen(int from, int daimyou, int to, int ships, bool blockading)
{
    if (!IsValidShiro(from) || !IsValidShiro(to))
        return;
    const int top = GetTopDaimyou(blockading ? g_shiro[from].fuusaDaimyou : g_shiro[from].daimyou);
    auto available = [&](const GUNSEN_ENTRY& e) {
        return e.shiro == from && e.destination == -1 && e.ships > 0 && IsOfDaimyou(e, daimyou) &&
               IsBlockading(e) == blockading;
    };
    int total = 0;
    for (int i = 0; i < m_count; ++i) {
        if (available(m_entries[i]))
            total += m_entries[i].ships;
    }
    if (ships > total)
        ships = total;
    if (ships <= 0)
        return;

    for (int c = 0; c < g_shiroCount; ++c)
        s_visited[c] = 0;
    bool costsMade = false;
    int pass = 1;
    int candidate = to;
    for (;;) {
        int present = 0;
        if (candidate != from) {
            for (int i = 0; i < m_count; ++i) {
                const GUNSEN_ENTRY& e = m_entries[i];
                if (e.shiro == candidate) {
                    if (IsBlockading(e) == blockading &&
                        (e.destination == -1 || e.destination == candidate))
                        present += e.ships;
                } else if (e.destination == candidate) {
                    present += e.ships;
                }
            }
        }
        int room = SHIPS_PER_SHIRO - present;
        if (room > ships)
            room = ships;
        if (room > 0) {
            for (int i = 0; i < m_count && room > 0; ++i) {
                GUNSEN_ENTRY& e = m_entries[i];
                if (!available(e))
                    continue;
                e.destination = static_cast<short>(candidate);
                if (e.ships > room) {
                    // The rest stays idle as a new entry; with a full table the
                    // whole entry goes.
                    if (Append(e.flags, e.daimyou, e.shiro, e.ships - room, -1))
                        e.ships = static_cast<short>(room);
                    ships -= room;
                    break;
                }
                room -= e.ships;
                ships -= e.ships;
            }
        }
        if (ships <= 0)
            return;
        s_visited[candidate] = 1;

        if (!costsMade) {
            CalcRouteCost(top, 0, to, s_costs, ROUTE_TYPE_SEA);
            CalcRouteCost(top, 0, from, s_costsFrom, ROUTE_TYPE_SEA);
            costsMade = true;
        }
        candidate = -1;
        while (candidate == -1 && pass <= 2) {
            int best = ROUTE_COST_UNREACHABLE;
            for (int c = 0; c < g_shiroCount; ++c) {
                if (s_visited[c] || s_costs[c] >= best)
                    continue;
                if (pass == 1 && s_costsFrom[c] > g_distanceLimit)
                    continue;
                best = s_costs[c];
                candidate = c;
            }
            if (candidate == -1)
                ++pass;
        }
        if (candidate == -1)
            return;
    }
}

int CGunsenTable::FindPort(int shiro, int top, int ownDaimyou) const
{
    if (!IsValidShiro(shiro))
        return -1;
    // The nearest port of the side with room, first by sea alone, then by
    // any route, then also among blockaded ports. Of equal ones the first
    // counts, or the last one of `ownDaimyou` when there is one.
    auto qualifies = [&](int c, bool blockadedToo) {
        return HasWaterRoute(c) && (blockadedToo || g_shiro[c].fuusaDaimyou == -1) && ShiroTop(c) == top &&
               CountAtShiro(c) < SHIPS_PER_SHIRO;
    };
    auto anyQualifies = [&](bool blockadedToo) {
        for (int c = 0; c < g_shiroCount; ++c) {
            if (qualifies(c, blockadedToo))
                return true;
        }
        return false;
    };
    auto nearest = [&](CRouteSearch& search, bool blockadedToo) {
        const short* found = nullptr;
        int count = 0;
        search.Cheapest([&](int c) { return qualifies(c, blockadedToo); }, &found, &count);
        int port = count > 0 ? found[0] : -1;
        for (int i = 1; i < count && ownDaimyou != -1; ++i) {
            if (g_shiro[found[i]].daimyou == ownDaimyou)
                port = found[i];
        }
        return port;
    };
    // Without any port that qualifies anywhere no search is needed.
    int port = -1;
    if (anyQualifies(false)) {
        {
            CRouteSearch bySea(-1, shiro, ROUTE_TYPE_SEA);
            port = nearest(bySea, false);
        }
        if (port == -1) {
            CRouteSearch byAny(-1, shiro, ROUTE_TYPE_ALL);
            port = nearest(byAny, false);
            if (port == -1)
                port = nearest(byAny, true);
        }
    } else if (anyQualifies(true)) {
        CRouteSearch byAny(-1, shiro, ROUTE_TYPE_ALL);
        port = nearest(byAny, true);
    }
    return port;
}

void CGunsenTable::WithdrawBlockade(int shiro, int daimyou, int port, int ships)
{
    int present = 0;
    const int count = m_count;  // entries appended below are stationed
    for (int i = 0; i < count && ships > 0; ++i) {
        if (m_entries[i].shiro != shiro || !IsBlockading(m_entries[i]) ||
            m_entries[i].ships <= 0 || !IsOfDaimyou(m_entries[i], daimyou))
            continue;
        int m = m_entries[i].ships < ships ? m_entries[i].ships : ships;
        while (m > 0) {
            GUNSEN_ENTRY& e = m_entries[i];
            const int top = GetTopDaimyou(e.daimyou);
            if (port != -1 && ShiroTop(port) == top) {
                present = CountAtShiro(port);
                if (present >= SHIPS_PER_SHIRO) {
                    port = -1;
                    continue;
                }
            } else {
                port = FindPort(shiro, top, -1);
                present = port == -1 ? 0 : CountAtShiro(port);
            }
            int take = SHIPS_PER_SHIRO - present;
            if (take > m)
                take = m;
            if (e.ships > take) {
                if (port != -1)
                    Append(0, e.daimyou, port, take, -1);  // lost with a full table
                e.ships = static_cast<short>(e.ships - take);
            } else if (port != -1) {
                e.flags = 0;
                e.shiro = static_cast<short>(port);
                e.destination = -1;
            } else {
                e.ships = 0;
            }
            present += take;
            if (present >= SHIPS_PER_SHIRO)
                port = -1;
            ships -= take;
            m -= take;
        }
    }
    if (IsValidShiro(shiro) && CountBlockadeAt(shiro) == 0)
        g_shiro[shiro].fuusaDaimyou = -1;
}

void CGunsenTable::RelocateEntry(int entry, int shiro)
{
    if (entry < 0 || entry >= m_count)
        return;
    const int daimyou = m_entries[entry].daimyou;
    const int top = GetTopDaimyou(daimyou);
    int remaining = m_entries[entry].ships;
    int target = -1;
    if (IsValidShiro(shiro) && ShiroTop(shiro) == top && g_shiro[shiro].fuusaDaimyou == -1 &&
        CountAtShiro(shiro) < SHIPS_PER_SHIRO)
        target = shiro;
    for (;;) {
        GUNSEN_ENTRY& e = m_entries[entry];
        if (target == -1)
            target = FindPort(shiro, top, daimyou);
        if (target == -1) {
            e.ships = 0;
            e.destination = -1;
            e.flags = 0;
            return;
        }
        int take = SHIPS_PER_SHIRO - CountAtShiro(target);
        if (take > remaining)
            take = remaining;
        if (e.ships > take) {
            Append(0, daimyou, target, take, -1);  // lost with a full table
            e.ships = static_cast<short>(e.ships - take);
            remaining -= take;
            target = -1;
            continue;
        }
        e.flags = 0;
        e.shiro = static_cast<short>(target);
        e.destination = -1;
        return;
    }
}

void CGunsenTable::ArriveAll()
{
    for (int i = 0; i < m_count; ++i) {
        GUNSEN_ENTRY& e = m_entries[i];
        if (e.destination == -1)
            continue;
        e.shiro = e.destination;
        e.destination = -1;
        e.flags = 0;
    }
    CheckAndCompact();
}

void CGunsenTable::ClearDestinations()
{
    for (int i = 0; i < m_count; ++i)
        m_entries[i].destination = -1;
}

void CGunsenTable::CheckAndCompact()
{
    // The later entries of the same clan, castle and flags, in table order:
    // next[i] is the first such entry after i (-1 none), found among the
    // later entries of i's castle. An entry's key does not change below, only
    // its ships.
    std::vector<int> next(static_cast<size_t>(m_count), -1);
    {
        std::vector<int> firstAt(65536, -1);  // by castle field + 32768
        std::vector<int> laterAt(static_cast<size_t>(m_count), -1);
        for (int i = m_count - 1; i >= 0; --i) {
            const GUNSEN_ENTRY& e = m_entries[i];
            int& first = firstAt[static_cast<size_t>(e.shiro + 32768)];
            int j = first;
            while (j >= 0 && (m_entries[j].daimyou != e.daimyou || m_entries[j].flags != e.flags))
                j = laterAt[static_cast<size_t>(j)];
            next[static_cast<size_t>(i)] = j;
            laterAt[static_cast<size_t>(i)] = first;
            first = i;
        }
    }
    char text[256];
    for (int i = 0; i < m_count; ++i) {
        GUNSEN_ENTRY& e = m_entries[i];
        if (e.ships == 0)
            continue;
        if (e.ships < 0)
            GameUi().Notice("軍船数がマイナスです");
        const bool validClan = e.daimyou >= 0 && e.daimyou < g_daimyouInitCount;
        if (!IsBlockading(e) && validClan && g_daimyou[e.daimyou].toushu == TOUSHU_EXTINCT) {
            e.ships = 0;
            continue;
        }
        if (!HasWaterRoute(e.shiro)) {
            if (GameUi().ShowsDebugNotices()) {
                std::snprintf(text, sizeof text,
                              "Debug Message : 水路がない城（%s）に軍船が存在します", ShiroName(e.shiro));
                GameUi().DebugNotice(text);
            }
            e.ships = 0;
            continue;
        }
        if (!IsBlockading(e) && GetTopDaimyou(e.daimyou) != ShiroTop(e.shiro) && GameUi().ShowsDebugNotices()) {
            std::snprintf(text, sizeof text,
                          "Debug Message : %sで、軍船(%s)と城(%s)の所有大名が異なり、臣従関係でもありません",
                          ShiroName(e.shiro), DaimyouName(e.daimyou),
                          DaimyouName(g_shiro[e.shiro].daimyou));
            GameUi().DebugNotice(text);
        }
        for (int j = next[static_cast<size_t>(i)]; j >= 0; j = next[static_cast<size_t>(j)]) {
            GUNSEN_ENTRY& later = m_entries[j];
            if (later.ships != 0) {
                e.ships = static_cast<short>(e.ships + later.ships);
                later.ships = 0;
            }
        }
    }
    Compact();

    std::vector<int> stationed(static_cast<size_t>(g_shiroCount), 0);
    std::vector<int> blockading(static_cast<size_t>(g_shiroCount), 0);
    for (int i = 0; i < m_count; ++i) {
        const GUNSEN_ENTRY& e = m_entries[i];
        if (IsValidShiro(e.shiro))
            (IsBlockading(e) ? blockading : stationed)[e.shiro] += e.ships;
    }
    for (int c = 0; c < g_shiroCount; ++c) {
        if (stationed[c] > SHIPS_PER_SHIRO) {
            std::snprintf(text, sizeof text, "%sで軍船数が多すぎます", ShiroName(c));
            GameUi().Notice(text);
        }
        if (blockading[c] > SHIPS_PER_SHIRO) {
            std::snprintf(text, sizeof text, "%sで海上封鎖軍船数が多すぎます", ShiroName(c));
            GameUi().Notice(text);
        }
    }
}

void CGunsenTable::Compact()
{
    int kept = 0;
    for (int i = 0; i < m_count; ++i) {
        if (m_entries[i].ships != 0)
            m_entries[kept++] = m_entries[i];
    }
    for (int i = kept; i < m_count; ++i)
        m_entries[i] = GUNSEN_ENTRY();
    m_count = kept;
}

void CGunsenTable::RemoveAtLandlockedShiro()
{
    for (int i = 0; i < m_count; ++i) {
        GUNSEN_ENTRY& e = m_entries[i];
        if (!HasWaterRoute(e.shiro))
            e.ships = 0;
    }
    CheckAndCompact();
}

namespace {

template <typename F>
int SumShips(const GUNSEN_ENTRY* entries, int count, F&& match)
{
    int sum = 0;
    for (int i = 0; i < count; ++i) {
        if (match(entries[i]))
            sum += entries[i].ships;
    }
    return sum;
}

// Ships needed to carry the general's foot and cavalry (1000 true soldiers a
// ship, rounded up).
int ShipsToCarry(const CBushou& b)
{
    const int men = (b.kibahei + b.ashigaruhei) * g_heiUnit;
    return (men + 999) / 1000;
}

}  // namespace

int CGunsenTable::CountAtShiro(int shiro) const
{
    return SumShips(m_entries, m_count, [&](const GUNSEN_ENTRY& e) {
        return e.shiro == shiro && !IsBlockading(e);
    });
}

int CGunsenTable::CountIdleAtShiro(int shiro) const
{
    return SumShips(m_entries, m_count, [&](const GUNSEN_ENTRY& e) {
        return e.shiro == shiro && !IsBlockading(e) && e.destination == -1;
    });
}

int CGunsenTable::CountBlockadeAt(int shiro) const
{
    return SumShips(m_entries, m_count, [&](const GUNSEN_ENTRY& e) {
        return e.shiro == shiro && IsBlockading(e);
    });
}

int CGunsenTable::CountIdleBlockadeAt(int shiro) const
{
    return SumShips(m_entries, m_count, [&](const GUNSEN_ENTRY& e) {
        return e.shiro == shiro && IsBlockading(e) && e.destination == -1;
    });
}

int CGunsenTable::CountOrderedBetween(int shiro, int destination) const
{
    return SumShips(m_entries, m_count, [&](const GUNSEN_ENTRY& e) {
        return e.shiro == shiro && !IsBlockading(e) && e.destination == destination;
    });
}

int CGunsenTable::CountBoundFor(int shiro, int daimyou) const
{
    return SumShips(m_entries, m_count, [&](const GUNSEN_ENTRY& e) {
        return e.destination == shiro && GetTopDaimyou(e.daimyou) == daimyou;
    });
}

int CGunsenTable::CountOfDaimyou(int daimyou) const
{
    return SumShips(m_entries, m_count, [&](const GUNSEN_ENTRY& e) { return e.daimyou == daimyou; });
}

void CGunsenTable::CountSparePerShiro(short* out, int gundan) const
{
    std::vector<int> idle(static_cast<size_t>(g_shiroCount), 0);
    for (int i = 0; i < m_count; ++i) {
        const GUNSEN_ENTRY& e = m_entries[i];
        if (IsValidShiro(e.shiro) && !IsBlockading(e) && e.destination == -1)
            idle[e.shiro] += e.ships;
    }
    const bool narrow = gundan >= 0 && gundan < GUNDAN_MAX;
    const CGundan* corps = narrow ? &g_gundan[gundan] : nullptr;
    const int top = narrow ? GetTopDaimyou(corps->daimyou) : -1;
    for (int c = 0; c < g_shiroCount; ++c) {
        const CShiro& s = g_shiro[c];
        int value = s.fuusaDaimyou == -1 ? idle[c] : 0;
        if (narrow && GetTopDaimyou(s.daimyou) == top) {
            if (!corps->IsTargetKuni(c)) {
                bool corpsHere = false;
                for (int k = 0; k < s.bushouCount && !corpsHere; ++k)
                    corpsHere = g_bushou[s.bushouList[k]].gundan == gundan;
                if (!corpsHere)
                    value = 0;
            } else {
                int reserved = 0;
                for (int k = 0; k < s.bushouCount; ++k) {
                    const CBushou& b = g_bushou[s.bushouList[k]];
                    if (b.gundan <= gundan || b.gundan >= GUNDAN_MAX)
                        continue;
                    const CGundan& other = g_gundan[b.gundan];
                    bool hasTarget = false;
                    for (BYTE kuni : other.targetKuni)
                        hasTarget = hasTarget || kuni != GUNDAN_NO_TARGET;
                    if ((other.policy & 3) != 0 && hasTarget)
                        reserved += ShipsToCarry(b);
                }
                value -= reserved < value ? reserved : value;
            }
        }
        out[c] = static_cast<short>(value);
    }
}

void CGunsenTable::Save(CArchive& ar) const
{
    ar << m_count;
    BYTE image[GUNSEN_ENTRY::Image::Size];
    for (int i = 0; i < m_count; ++i) {
        m_entries[i].WriteImage(image);
        ar.Write(image, sizeof image);
    }
}

bool CGunsenTable::Load(CArchive& ar)
{
    int count = 0;
    ar >> count;
    if (count < 0 || count > GUNSEN_ENTRY_MAX)
        return false;
    constexpr UINT size = GUNSEN_ENTRY::Image::Size;
    std::vector<BYTE> images(static_cast<size_t>(count) * size);
    if (count > 0 && ar.Read(images.data(), static_cast<UINT>(images.size())) != images.size())
        throw CArchiveException(CArchiveException::endOfFile);
    for (int i = 0; i < count; ++i)
        m_entries[i].ReadImage(images.data() + static_cast<size_t>(i) * size);
    for (int i = count; i < GUNSEN_ENTRY_MAX; ++i)
        m_entries[i] = GUNSEN_ENTRY();
    m_count = count;
    return true;
}
