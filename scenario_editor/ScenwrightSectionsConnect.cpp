// The castle route (ShiroConnect) section: primary entries at the origin
// castle, mirror entries at the other end, waypoints in the pool.
#include "ScenwrightDoc.h"
#include "ScenwrightFields.h"

#include "AfxArchive.h"
#include "CtrlDulMap.h"

#include <cstring>
#include <string>
#include <functional>
#include <queue>
#include <utility>
#include <vector>

using namespace Scenwright;

namespace {

// Reads and writes the routes between castles, and picks the order they are written in. Reading
// takes the first free slot at each end, stores the full entry at one end and a ROUTE_MIRROR copy
// at the other, and appends waypoints to the shared m_routePoint pool. Slots fill in file order,
// so a castle's slot order records the order of its lines. Writing asks RouteWriteOrder for an
// order that keeps this wherever the slots allow one, then prints one line per primary entry. The
// castles and m_loadShiroIds must be filled before reading.
const char* const kKinds[4] = {"BROAD", "NARROW", "MOUNTAIN", "SEA"};
const char* const kLoops[3] = {"HLOOP", "VLOOP", "HVLOOP"};
// The position is the value stored in the route. The empty first name stands for no keyword:
// IndexOf passes over it, and the writer prints nothing for 0.
const char* const kInvisible[4] = {"", "TOP_INVISIBLE", "BOTTOM_INVISIBLE", "TOP_BOTTOM_INVISIBLE"};
const char* const kFreeEdition[3] = {"", "DELETE_AT_LT", "KEEP_AT_LT"};
const char* const kDrawings[2] = {"LINE", "ARC"};

int IndexOf(const char* token, const char* const* names, int count)
{
    for (int i = 0; i < count; ++i)
        if (names[i][0] && std::strcmp(token, names[i]) == 0)
            return i;
    return -1;
}

// The first slot 0 to 9 that is empty (or, with also, joins that castle).
int FreeSlot(const SHIRO_DATA& s, int also = -1)
{
    for (int i = 0; i < SHIRO_ROUTE_SLOTS - 1; ++i)
        if (s.connect[i].shiro < 0 || (also >= 0 && s.connect[i].shiro == also))
            return i;
    return -1;
}

// The order the primary entries (castle, slot) are written in. A castle's
// routes are listed, in the game as here, in the order the file names them;
// castles in table order with their slots in order would move a route ahead
// of others at its other end when the file came in another order. So the
// entries go in table order unless a castle's own order needs one earlier
// (the least such order); when the slots allow no order at all, in table order.
std::vector<std::pair<int, int>> RouteWriteOrder(const std::vector<SHIRO_DATA>& shiro, int count)
{
    std::vector<std::pair<int, int>> lines;
    // Castle s owns the lines from firstLine[s] up to, not including, firstLine[s + 1]. With two
    // routes from castle 0, none from 1 and one from 2 it holds 0, 2, 2, 3.
    std::vector<int> firstLine(static_cast<size_t>(count) + 1, 0);
    // A mirror is the same route seen from its far end, so letting it through would write the
    // route twice. Entries that point outside the table are left out too.
    auto primary = [&](int s, int i) {
        const SHIRO_CONNECT& c = shiro[static_cast<size_t>(s)].connect[i];
        return c.shiro >= 0 && c.shiro < count && c.routePoint != ROUTE_MIRROR;
    };
    for (int s = 0; s < count; ++s) {
        firstLine[static_cast<size_t>(s)] = static_cast<int>(lines.size());
        for (int i = 0; i < SHIRO_ROUTE_SLOTS - 1; ++i)
            if (primary(s, i))
                lines.emplace_back(s, i);
    }
    firstLine[static_cast<size_t>(count)] = static_cast<int>(lines.size());
    const size_t n = lines.size();
    std::vector<std::vector<int>> next(n);
    std::vector<int> before(n, 0);
    bool consistent = true;
    // Mirrors seen toward each castle from the castle in hand; the counts
    // it raised go back to 0 after it.
    std::vector<int> mirrorsSeen(static_cast<size_t>(count), 0);
    for (int s = 0; s < count && consistent; ++s) {
        int previous = -1;
        for (int i = 0; i < SHIRO_ROUTE_SLOTS - 1; ++i) {
            const int other = shiro[static_cast<size_t>(s)].connect[i].shiro;
            if (other >= 0 && other < count)
                mirrorsSeen[static_cast<size_t>(other)] = 0;
        }
        for (int i = 0; i < SHIRO_ROUTE_SLOTS - 1; ++i) {
            const SHIRO_CONNECT& c = shiro[static_cast<size_t>(s)].connect[i];
            if (c.shiro < 0 || c.shiro >= count)
                continue;
            int line = -1;
            if (c.routePoint != ROUTE_MIRROR) {
                for (int l = firstLine[static_cast<size_t>(s)]; l < firstLine[static_cast<size_t>(s) + 1]; ++l)
                    if (lines[static_cast<size_t>(l)].second == i)
                        line = l;
            } else {
                // The k-th mirror toward a castle is its k-th primary toward this one.
                int k = mirrorsSeen[static_cast<size_t>(c.shiro)]++;
                for (int l = firstLine[static_cast<size_t>(c.shiro)];
                     l < firstLine[static_cast<size_t>(c.shiro) + 1] && line < 0; ++l) {
                    const auto& at = lines[static_cast<size_t>(l)];
                    // The && stops k from falling on primaries toward other castles. With k = 1
                    // the first match lowers it to 0 and the second is taken.
                    if (shiro[static_cast<size_t>(at.first)].connect[at.second].shiro == s && k-- == 0)
                        line = l;
                }
            }
            // A mirror without a matching primary has no line to order by, so the whole attempt
            // gives way to table order.
            if (line < 0) {
                consistent = false;
                break;
            }
            if (previous >= 0) {
                // Two parallel routes can yield the same edge at both of their castles. It is then
                // stored twice and counted twice, so the count still comes down to 0 below.
                next[static_cast<size_t>(previous)].push_back(line);
                ++before[static_cast<size_t>(line)];
            }
            previous = line;
        }
    }
    if (!consistent)
        return lines;
    // Taking the smallest free line first keeps table order wherever the edges leave a choice.
    std::priority_queue<int, std::vector<int>, std::greater<int>> ready;
    for (size_t l = 0; l < n; ++l)
        if (before[l] == 0)
            ready.push(static_cast<int>(l));
    std::vector<std::pair<int, int>> order;
    order.reserve(n);
    while (!ready.empty()) {
        const int l = ready.top();
        ready.pop();
        order.push_back(lines[static_cast<size_t>(l)]);
        for (int m : next[static_cast<size_t>(l)])
            if (--before[static_cast<size_t>(m)] == 0)
                ready.push(m);
    }
    // Lines in a cycle never become ready, which leaves order short. If castles 0 and 1 each hold
    // their own primary toward the other in slot 0 and the other's mirror in slot 1, each line
    // waits for the other and order stays empty.
    return order.size() == n ? order : lines;
}

}  // namespace

void CScenwrightDoc::AddRoutePoint(int x, int y)
{
    m_routePoint.push_back(ROUTE_POINT{x, y});
    ++m_routePointCount;
}

int CScenwrightDoc::ReadShiroConnect(CArchive& ar)
{
    const int scale = m_pDulMap && m_pDulMap->m_OldForm ? 2 : 1;
    return ForEachRecord(ar, LINE_CAPACITY, &m_shiroConnectComment, [&](const char* key, const char* line, int pos, bool eof) -> int {
        const int a = m_loadShiroIds.Find(key);
        if (a < 0)
            return 15;
        CLineFields f(*this, line, pos);

        if (m_scenarioVer < 5) {
            // The list form: every castle the first one is joined to.
            for (;;) {
                const bool last = f.Next(true) == 0;
                const int x = m_loadShiroIds.Find(f.token);
                if (x < 0)
                    return 15;
                if (x != a) {
                    // Passing x lets a repeated pair reuse its slot. If A lists B and later B
                    // lists A, B's entry is overwritten as the primary and A's as the mirror, so
                    // one route remains.
                    const int slotA = FreeSlot(m_shiro[a], x);
                    if (slotA < 0)
                        return 16;
                    SHIRO_CONNECT& primary = m_shiro[a].connect[slotA];
                    // Zeroing supplies what the list form does not state: BROAD, no loop, no
                    // optional keyword, drawn as LINE.
                    std::memset(&primary, 0, sizeof primary);
                    primary.shiro = static_cast<short>(x);
                    primary.routePoint = ROUTE_NO_POINTS;
                    const int slotX = FreeSlot(m_shiro[x], a);
                    if (slotX < 0)
                        return 16;
                    SHIRO_CONNECT& mirror = m_shiro[x].connect[slotX];
                    std::memset(&mirror, 0, sizeof mirror);
                    mirror.shiro = static_cast<short>(a);
                    mirror.routePoint = ROUTE_MIRROR;
                }
                if (last)
                    break;
            }
            if (eof)
                return LE_SYNTAX;
            return 0;
        }

        if (int e = f.Next(false))
            return e;
        const int b = m_loadShiroIds.Find(f.token);
        if (b < 0)
            return 15;
        // With both ends in one castle the two slot searches below would return the same slot, and
        // the mirror would overwrite the primary.
        if (b == a)
            return 64;
        SHIRO_CONNECT route;
        std::memset(&route, 0, sizeof route);
        if (int e = f.Next(false))
            return e;
        const int loop = IndexOf(f.token, kLoops, 3);
        // Index 0 sets only hloop, 1 only vloop, 2 both. A token that is no loop name is left for
        // the kind test.
        if (loop >= 0) {
            route.hloop = loop != 1;
            route.vloop = loop != 0;
            if (int e = f.Next(false))
                return e;
        }
        const int kind = IndexOf(f.token, kKinds, 4);
        if (kind < 0)
            return 66;
        route.kind = static_cast<BYTE>(kind);
        bool last = f.Next(true) == 0;
        // A keyword that matches reads on to the next token; one that does not leaves the token
        // for the next test. The drawing name must still follow, so a line ending on a keyword is
        // refused.
        const int invisible = IndexOf(f.token, kInvisible, 4);
        if (invisible > 0) {
            if (last)
                return LE_SYNTAX;
            route.invisible = static_cast<BYTE>(invisible);
            last = f.Next(true) == 0;
        }
        const int freeEdition = IndexOf(f.token, kFreeEdition, 3);
        if (freeEdition > 0) {
            if (last)
                return LE_SYNTAX;
            route.freeEdition = static_cast<BYTE>(freeEdition);
            last = f.Next(true) == 0;
        }
        // POLYLINE is stored with the same value as LINE, so it is written back as LINE.
        if (f.Is("LINE") || f.Is("POLYLINE"))
            route.drawing = 0;
        else if (f.Is("ARC"))
            route.drawing = 1;
        else
            return 67;
        // Both slots are found before either is written, so a full castle at the far end leaves no
        // half route behind.
        const int slotA = FreeSlot(m_shiro[a]);
        if (slotA < 0)
            return 16;
        const int slotB = FreeSlot(m_shiro[b]);
        if (slotB < 0)
            return 16;
        SHIRO_CONNECT& primary = m_shiro[a].connect[slotA];
        primary = route;
        primary.shiro = static_cast<short>(b);
        SHIRO_CONNECT& mirror = m_shiro[b].connect[slotB];
        mirror = route;
        mirror.shiro = static_cast<short>(a);
        mirror.routePoint = ROUTE_MIRROR;
        if (last) {
            primary.routePoint = ROUTE_NO_POINTS;
        } else {
            // As the game: a route with waypoints needs room for one and
            // its terminator.
            if (m_routePointCount >= MAX_ROUTE_POINT - 2)
                return 65;
            // The route keeps only its start in the pool. Its end is the terminator added after
            // the loop, so nothing else may be appended in between.
            primary.routePoint = static_cast<WORD>(m_routePointCount);
            for (;;) {
                int x, y;
                if (int e = f.Int(false, x))
                    return e;
                const bool end = f.Next(true) == 0;
                if (CScenwrightDoc::ParseStrictInt(f.token, y))
                    return LE_NUMBER;
                // One place stays free for the terminator. Starting at MAX_ROUTE_POINT - 3, two
                // points fit, a third is refused, and the terminator would take the last place.
                if (m_routePointCount >= MAX_ROUTE_POINT - 1)
                    return 65;
                AddRoutePoint(x * scale, y * scale);
                if (end)
                    break;
            }
            AddRoutePoint(-1, -1);
        }
        return 0;
    });
}

void CScenwrightDoc::WriteShiroConnect(CArchive& ar)
{
    WriteSectionStart(ar, "ShiroConnect", m_shiroConnectComment);
    const int divisor = CoordinateDivisor();
    std::string text;
    auto field = [&](const char* value, const char* suffix, int width) {
        text.assign(value).append(suffix);
        WriteText(ar, text, width);
    };
    // No version is tested here: a route read from the list form is also written in the newer one,
    // as BROAD and LINE without points.
    for (const auto& [s, i] : RouteWriteOrder(m_shiro, m_shiroCount)) {
        const SHIRO_CONNECT& c = m_shiro[s].connect[i];
        WriteText(ar, "\t", 1);
        field(m_shiro[s].id, ",", 16);
        field(m_shiro[c.shiro].id, ",", 16);
        if (c.hloop || c.vloop)
            field(kLoops[c.hloop && c.vloop ? 2 : (c.hloop ? 0 : 1)], ",", 8);
        field(kKinds[c.kind < 4 ? c.kind : 0], ",", 16);
        if (c.invisible > 0 && c.invisible < 4)
            field(kInvisible[c.invisible], ", ", 0);
        if (c.freeEdition > 0 && c.freeEdition < 3)
            field(kFreeEdition[c.freeEdition], ", ", 0);
        const char* drawing = kDrawings[c.drawing ? 1 : 0];
        const int first = c.routePoint;
        // The range test must come before the pool is indexed. A route without points ends at the
        // drawing name with no comma, which is how the reader recognises one.
        if (c.routePoint == ROUTE_NO_POINTS || first >= m_routePointCount ||
            m_routePoint[first].x < 0) {
            WriteText(ar, drawing, 0);
        } else {
            field(drawing, ",", 16);
            for (int p = first; p < m_routePointCount && m_routePoint[p].x >= 0; ++p) {
                WriteNumber(ar, m_routePoint[p].x / divisor, ",", 8);
                const bool lastPoint = p + 1 >= m_routePointCount || m_routePoint[p + 1].x < 0;
                WriteNumber(ar, m_routePoint[p].y / divisor, lastPoint ? "" : ",", 8);
            }
        }
        WriteText(ar, "\r\n", 2);
    }
    WriteLine(ar, "}\r\n");
}
