/*
 * Turns the clan, castle and general tables plus a finished province map into the text of a
 * scenario. Clans are read first because castles name their owners, and castles before generals
 * because generals name a castle. Castles are put on land inside their province, then spread
 * apart, and only then joined by routes, so routes and written positions agree. The generated
 * sections are gathered in one stream and spliced into a header template, whose placeholders are
 * resolved from the same data. Bad input ends the build with a ContentError, which for a table row
 * names file and line.
 */
#include "SampleScenario.h"

#include "ContentError.h"
#include "Cp932.h"
#include "MapOutline.h"
#include "MapProjection.h"
#include "Random.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <numeric>
#include <sstream>

namespace {

// --- Source tables ----------------------------------------------------------

struct SourceLine {
    // The file and the 1-based line travel with the fields, so that a check made long after
    // reading can still point at the row at fault.
    std::string file;
    int line;
    std::vector<std::string> fields;
    [[noreturn]] void Fail(const std::string& what) const
    {
        throw ContentError(file + ":" + std::to_string(line) + ": " + what);
    }
    const std::string& At(size_t i) const
    {
        // Columns past the end fail here instead of reading outside the vector, so callers can use
        // fixed column numbers.
        if (i >= fields.size())
            Fail("too few fields");
        return fields[i];
    }
    int Int(size_t i) const
    {
        char* end = nullptr;
        const long v = std::strtol(At(i).c_str(), &end, 10);
        // strtol stops at the first character it cannot use, so "12a" leaves end on the "a" and
        // fails. An empty field leaves end on the terminator and looks like a full match, hence
        // the separate test.
        if (At(i).empty() || *end)
            Fail("not an integer: " + At(i));
        return static_cast<int>(v);
    }
    double Real(size_t i) const
    {
        char* end = nullptr;
        const double v = std::strtod(At(i).c_str(), &end);
        if (At(i).empty() || *end)
            Fail("not a number: " + At(i));
        return v;
    }
};

std::string Trim(const std::string& s)
{
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos)
        return "";
    const size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

std::vector<std::string> ReadLines(const std::string& path)
{
    // Binary mode keeps line ends as stored on every platform; the carriage return of a CRLF file
    // is dropped by hand below, so both kinds of file give the same lines.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw ContentError("cannot open " + path + " (the scenario's source in content/scenario)");
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Table rows: "|"-separated fields, "#" comment lines and blank lines skipped.
std::vector<SourceLine> ReadTable(const std::string& path, size_t minFields)
{
    std::vector<SourceLine> rows;
    const std::vector<std::string> lines = ReadLines(path);
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string t = Trim(lines[i]);
        if (t.empty() || t[0] == '#')
            continue;
        // The number counts comment and blank lines too, so it matches what an editor shows.
        SourceLine row{path, static_cast<int>(i + 1), {}};
        std::stringstream ss(t);
        std::string f;
        while (std::getline(ss, f, '|'))
            row.fields.push_back(Trim(f));
        // getline reports no field after a closing separator: "a|b|" yields two fields, and this
        // adds the empty third one. Without it a row whose last column is left empty would come
        // out one field short.
        if (t.back() == '|')
            row.fields.push_back("");
        if (row.fields.size() < minFields)
            row.Fail("too few fields");
        rows.push_back(row);
    }
    return rows;
}

// --- The world of the scenario ----------------------------------------------

struct Clan {
    // The first two lines hold what the table gives; the counters start at zero and grow as
    // castles and generals are read. A clan whose general count is still zero at the end stops the
    // build.
    std::string id, name, message, seat;
    int navigation, mining, guns, warships;
    int castles = 0, generals = 0;
};

// kuni is an index into the map's province array, not an id. x and y may be fractions of a sample;
// Pos turns them into whole route units when they are written.
struct Castle {
    std::string id, name;
    int kuni;
    double x, y;            // grid samples
    std::string owner;
    int rank, mine;
    bool port;
};

// Returns -1 for an unknown id, which callers must test before using the result as an index.
int KuniIndex(const ZoDulMap::CCtrlDulMap& map, const std::string& id)
{
    for (int k = 0; k < map.m_KuniCount; ++k)
        if (id == map.m_pKuni[k].Id)
            return k;
    return -1;
}

// Rounds to the nearest sample and clamps to the grid, so a point off the map reads the height of
// the nearest edge sample. Rows are m_Stride apart, which is why the width is used only for the
// clamp.
short Elevation(const ZoDulMap::CCtrlDulMap& map, double x, double y)
{
    const Zo3dMap::CCtrlElvMap& e = map.m_ElvMap;
    const int ix = std::max(0, std::min(e.m_Width - 1, static_cast<int>(std::lround(x))));
    const int iy = std::max(0, std::min(e.m_Height - 1, static_cast<int>(std::lround(y))));
    return e.m_Elevation[static_cast<size_t>(iy) * e.m_Stride + ix];
}

// Moves a castle that the map's borders put outside its province to the
// nearest grid sample inside it.
void PlaceInKuni(const ZoDulMap::CCtrlDulMap& map, Castle& c, const SourceLine& row)
{
    // PointInKuni works in route units while Elevation takes grid samples, so only the former gets
    // coordinates multiplied by this factor.
    const double u = MapProjection::kUnit;
    if (PointInKuni(map, c.kuni, c.x * u, c.y * u) && Elevation(map, c.x, c.y) > 0)
        return;
    const int cx = static_cast<int>(std::lround(c.x)), cy = static_cast<int>(std::lround(c.y));
    // Searches square rings around the rounded position, one sample wider each time up to 40, and
    // stops at the first ring that holds a land sample of the province.
    for (int r = 1; r <= 40; ++r) {
        double best = 1e18;
        int bx = 0, by = 0;
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                // Skips the inside of the square, which smaller rings have already covered; only
                // samples exactly r away on one axis remain.
                if (std::max(std::abs(dx), std::abs(dy)) != r)
                    continue;
                const int x = cx + dx, y = cy + dy;
                if (Elevation(map, x, y) <= 0 || !PointInKuni(map, c.kuni, x * u, y * u))
                    continue;
                // Within a ring the distance is measured from the unrounded position, so a corner
                // loses to a sample straight across.
                const double d = (x - c.x) * (x - c.x) + (y - c.y) * (y - c.y);
                if (d < best) {
                    best = d;
                    bx = x;
                    by = y;
                }
            }
        if (best < 1e18) {
            c.x = bx;
            c.y = by;
            return;
        }
    }
    row.Fail("castle " + c.id + " lies far outside its province");
}

// A castle counts as coastal when a sample of height 0 lies in the 9 by 9 square around it.
// MakeRoutes also accepts castles marked as ports without this test.
bool Coastal(const ZoDulMap::CCtrlDulMap& map, const Castle& c)
{
    for (int dy = -4; dy <= 4; ++dy)
        for (int dx = -4; dx <= 4; ++dx)
            if (Elevation(map, c.x + dx, c.y + dy) == 0)
                return true;
    return false;
}

// The route kind of a straight way over land, or "" when it crosses water.
std::string LandKind(const ZoDulMap::CCtrlDulMap& map, const Castle& a, const Castle& b)
{
    const double d = std::hypot(b.x - a.x, b.y - a.y);
    // Two steps per sample of distance: castles 10 samples apart are checked at 21 points, both
    // ends included. The minimum of 1 keeps the division below valid when two castles share a
    // place.
    const int steps = std::max(1, static_cast<int>(d * 2));
    int highest = 0;
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        const short h = Elevation(map, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
        if (h <= 0)
            return "";
        highest = std::max<int>(highest, h);
    }
    // The highest point on the way decides, not the average: 499 is still BROAD, 500 to 1199
    // NARROW, and 1200 or more MOUNTAIN.
    return highest < 500 ? "BROAD" : highest < 1200 ? "NARROW" : "MOUNTAIN";
}

struct Route {
    int a, b;
    std::string kind;
};

std::vector<Route> MakeRoutes(const ZoDulMap::CCtrlDulMap& map, const std::vector<Castle>& castles)
{
    const int n = static_cast<int>(castles.size());
    auto dist = [&](int i, int j) {
        return std::hypot(castles[i].x - castles[j].x, castles[i].y - castles[j].y);
    };
    std::vector<bool> coastal(n);
    for (int i = 0; i < n; ++i)
        coastal[i] = castles[i].port || Coastal(map, castles[i]);
    std::vector<Route> routes;
    std::vector<int> degree(n, 0);
    // Union-find over the castles: two castles belong to the same connected part when root gives
    // the same index. The second pass relies on it to tell which parts are still apart.
    std::vector<int> parent(n);
    std::iota(parent.begin(), parent.end(), 0);
    auto root = [&](int i) {
        // Each step also points the entry at its grandparent, which shortens the chain for later
        // lookups without changing the root.
        while (parent[i] != i)
            i = parent[i] = parent[parent[i]];
        return i;
    };
    auto add = [&](int i, int j, const std::string& kind) {
        // A castle takes at most eight routes. A refused pair leaves the parts unmerged, so a
        // longer pair later in the sorted list can still join them.
        if (degree[i] >= 8 || degree[j] >= 8)
            return false;
        routes.push_back({i, j, kind});
        ++degree[i];
        ++degree[j];
        parent[root(i)] = root(j);
        return true;
    };
    // Neighbours: pairs with no third castle nearer to both (the relative
    // neighbourhood graph), joined by land where the way stays on land, by
    // sea between two castles on the coast.
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j) {
            const double d = dist(i, j);
            // Direct neighbours are at most 70 samples apart. The joining pass further down has no
            // such limit, so distant islands can still be reached.
            if (d > 70)
                continue;
            bool blocked = false;
            // A pair 30 apart is dropped when a third castle is 20 from one and 25 from the other,
            // since 25 is below 30. The comparison is strict, so a third castle exactly 30 from
            // one end does not block.
            for (int k = 0; k < n && !blocked; ++k)
                if (k != i && k != j && std::max(dist(i, k), dist(j, k)) < d)
                    blocked = true;
            if (blocked)
                continue;
            const std::string land = LandKind(map, castles[i], castles[j]);
            if (!land.empty())
                add(i, j, land);
            else if (coastal[i] && coastal[j])
                add(i, j, "SEA");
        }
    // Islands and coasts left apart: the shortest sea ways between coastal
    // castles of different parts, until all are joined.
    std::vector<std::pair<double, std::pair<int, int>>> sea;
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (coastal[i] && coastal[j])
                sea.push_back({dist(i, j), {i, j}});
    // Sorted by distance, then by castle index, so equal distances always come out in the same
    // order.
    std::sort(sea.begin(), sea.end());
    // The roots are looked up again for each pair because an earlier addition may have joined the
    // two parts. This way a sea route is added only where it connects something new.
    for (const auto& s : sea)
        if (root(s.second.first) != root(s.second.second))
            add(s.second.first, s.second.second, "SEA");
    return routes;
}

// Converts samples to whole route units, the form in which the scenario stores places: with 128
// units a sample, 10.5 and 20 become "1344, 2560".
std::string Pos(double x, double y)
{
    const int u = MapProjection::kUnit;
    return std::to_string(static_cast<long>(std::lround(x * u))) + ", " +
           std::to_string(static_cast<long>(std::lround(y * u)));
}

}  // namespace

SampleKuniArea MakeKuniArea(const ZoDulMap::CCtrlDulMap& map, int k)
{
    // The limits start beyond any expected coordinate, so the first outline point replaces all
    // four.
    long l = 1L << 30, t = 1L << 30, rgt = -(1L << 30), b = -(1L << 30);
    for (int p = 0; p < map.m_PolygonCount; ++p)
        if (map.m_pPolygon[p].Kuni == k)
            for (const POINT& pt : PolygonOutline(map, p)) {
                l = std::min<long>(l, pt.x);
                t = std::min<long>(t, pt.y);
                rgt = std::max<long>(rgt, pt.x);
                b = std::max<long>(b, pt.y);
            }
    const int u = MapProjection::kUnit;
    SampleKuniArea a;
    // Route units become samples, with a margin of 3 samples on each side that stops at the edge
    // of the grid.
    a.left = std::max(0, static_cast<int>(l / u) - 3);
    a.top = std::max(0, static_cast<int>(t / u) - 3);
    a.right = std::min(map.m_ElvMap.m_Width - 1, static_cast<int>(rgt / u) + 3);
    a.bottom = std::min(map.m_ElvMap.m_Height - 1, static_cast<int>(b / u) + 3);
    const int w = std::max(1, a.right - a.left), h = std::max(1, a.bottom - a.top);
    // The largest whole magnification that fits the area in 440 by 360 pixels: 50 by 60 samples
    // allow 8 and 6, so 6 is taken if kMaxKuniScale permits. The floor of 2 wins over the fit, so
    // an area 300 samples wide becomes 600 pixels.
    a.scale = std::max(2, std::min(kMaxKuniScale, std::min(440 / w, 360 / h)));
    return a;
}

RECT CastleFootprint(const std::string& cp932Name, int x, int y)
{
    // The length is in CP932 bytes, not characters: a name of three double-byte characters has 6
    // bytes, giving 24 pixels to each side. The owner label and a minimum of 10 can widen this.
    const int nameHalf = static_cast<int>(cp932Name.size()) * 4;  // 16 pixels a character
    const int half = std::max({10, nameHalf, kOwnerLabelHalfWidth});
    return RECT{x - half, y - 24, x + half, y + 24};
}

namespace {

// A castle's place in grid samples as its province's map shows it: the
// scenario's route units (128 a sample) at the province's magnification.
int OnKuniMap(double samples, int scale)
{
    // Rounds to route units first, as the written scenario does, and only then scales, so overlaps
    // are judged on the stored position. At scale 6, 10.5 samples are 1344 units and land on pixel
    // 63.
    return static_cast<int>(std::lround(samples * MapProjection::kUnit) * scale / MapProjection::kUnit);
}

// Moves the castles of each province apart until their footprints on the
// province's map no longer overlap, each step halving the overlap of a pair
// along the shorter way out; a castle stays on land in its province (a move
// that would leave it goes to the other castle of the pair).
void SpreadCastles(const ZoDulMap::CCtrlDulMap& map, std::vector<Castle>& castles)
{
    const double u = MapProjection::kUnit;
    std::vector<int> scale(map.m_KuniCount);
    // Worked out once per province, because the scale depends on the outlines and not on where the
    // castles stand.
    for (int k = 0; k < map.m_KuniCount; ++k)
        scale[k] = MakeKuniArea(map, k).scale;
    std::vector<std::string> names;
    for (const Castle& c : castles) {
        // The footprint counts CP932 bytes, so the UTF-8 names are converted up front; a name
        // without a CP932 form already fails here.
        const std::vector<unsigned char> name = ToCp932Crlf(c.name);
        names.emplace_back(name.begin(), name.end());
    }
    // The place as the scenario writes it (whole route units) must be on
    // land in the province.
    auto fits = [&](const Castle& c, double x, double y) {
        const double rx = std::lround(x * u), ry = std::lround(y * u);
        return Elevation(map, rx / u, ry / u) > 0 && PointInKuni(map, c.kuni, rx, ry);
    };
    // Moving one pair can push a castle into another, so passes repeat until one makes no move.
    // The limit ends the work when castles keep pushing each other, and overlaps may then remain.
    for (int round = 0; round < 2000; ++round) {
        bool moved = false;
        for (size_t i = 0; i < castles.size(); ++i)
            for (size_t j = i + 1; j < castles.size(); ++j) {
                Castle& a = castles[i];
                Castle& b = castles[j];
                // Castles of different provinces never share a province map, so their footprints
                // cannot collide.
                if (a.kuni != b.kuni)
                    continue;
                const int f = scale[a.kuni];
                const RECT ra = CastleFootprint(names[i], OnKuniMap(a.x, f), OnKuniMap(a.y, f));
                const RECT rb = CastleFootprint(names[j], OnKuniMap(b.x, f), OnKuniMap(b.y, f));
                const long ox = std::min(ra.right, rb.right) - std::max(ra.left, rb.left);
                const long oy = std::min(ra.bottom, rb.bottom) - std::max(ra.top, rb.top);
                if (ox <= 0 || oy <= 0)
                    continue;
                // Half the overlap and a pixel more each, in grid samples,
                // the shorter way out first (every other round the longer
                // one, so that castles in a row along one way spread along
                // the other), the other way when neither castle can go.
                const bool shorter = (ox <= oy) == (round % 2 == 0);
                for (const bool across : {shorter, !shorter}) {
                    // An overlap of 10 pixels at scale 6 gives (5 + 1) / 6 = 1 sample for each
                    // castle, so the pair parts by 12 pixels.
                    const double step = ((across ? ox : oy) / 2.0 + 1) / static_cast<double>(f);
                    // Pushes b away from a. Equal coordinates count as positive, so two castles on
                    // the same spot still separate.
                    const double sign = (across ? b.x - a.x : b.y - a.y) >= 0 ? 1 : -1;
                    const double dx = across ? sign * step : 0, dy = across ? 0 : sign * step;
                    // Both answers are needed before either castle moves, since each decides how
                    // far the other goes.
                    const bool aMoves = fits(a, a.x - dx, a.y - dy), bMoves = fits(b, b.x + dx, b.y + dy);
                    if (aMoves) {
                        a.x -= dx * (bMoves ? 1 : 2);
                        a.y -= dy * (bMoves ? 1 : 2);
                        // When b is stuck, a tries both shares at once. If that double step leaves
                        // the land or the province, half is taken back, which returns a to the
                        // single step already tested.
                        if (!fits(a, a.x, a.y)) {
                            a.x += dx;
                            a.y += dy;
                        }
                    }
                    if (bMoves) {
                        b.x += dx * (aMoves ? 1 : 2);
                        b.y += dy * (aMoves ? 1 : 2);
                        if (!fits(b, b.x, b.y)) {
                            b.x -= dx;
                            b.y -= dy;
                        }
                    }
                    if (aMoves || bMoves) {
                        moved = true;
                        // One way is enough for this pair in this round; the second is tried only
                        // when neither castle could move along the first.
                        break;
                    }
                }
            }
        if (!moved)
            break;
    }
}

}  // namespace

std::string BuildScenarioText(const std::string& dir, const ZoDulMap::CCtrlDulMap& map)
{
    const std::string clanFile = dir + "/spring1560_clans.txt";
    const std::string castleFile = dir + "/spring1560_castles.txt";
    const std::string generalFile = dir + "/spring1560_generals.txt";
    const std::string headerFile = dir + "/spring1560_header.txt";

    std::vector<Clan> clans;
    std::map<std::string, size_t> clanOf;
    for (const SourceLine& r : ReadTable(clanFile, 8)) {
        // The order follows the struct, not the table: the message is column 7 and the seat column
        // 6.
        Clan c{r.At(0), r.At(1), r.At(7), r.At(6), r.Int(2), r.Int(3), r.Int(4), r.Int(5)};
        if (clanOf.count(c.id))
            r.Fail("clan " + c.id + " twice");
        clanOf[c.id] = clans.size();
        clans.push_back(c);
    }

    std::vector<Castle> castles;
    std::map<std::string, size_t> castleOf;
    for (const SourceLine& r : ReadTable(castleFile, 9)) {
        Castle c;
        c.id = r.At(0);
        c.name = r.At(1);
        c.kuni = KuniIndex(map, r.At(2));
        if (c.kuni < 0)
            r.Fail("unknown province " + r.At(2));
        // The table lists latitude before longitude, while ToGrid takes longitude first, hence
        // column 4 ahead of column 3.
        MapProjection::ToGrid(r.Real(4), r.Real(3), c.x, c.y);
        c.owner = r.At(5);
        if (!clanOf.count(c.owner))
            r.Fail("unknown clan " + c.owner);
        c.rank = r.Int(6);
        c.port = r.At(7) == "Y";
        c.mine = r.Int(8);
        if (castleOf.count(c.id))
            r.Fail("castle " + c.id + " twice");
        PlaceInKuni(map, c, r);
        castleOf[c.id] = castles.size();
        ++clans[clanOf[c.owner]].castles;
        castles.push_back(c);
    }
    // Needs the complete list, since each castle is compared with the others of its province. It
    // must also run before the Shiro section and MakeRoutes, which both use the final places.
    SpreadCastles(map, castles);
    // Seats can be checked only now, because clans are read before castles. The count test comes
    // first so that the lookup never inserts an unknown id.
    for (const Clan& c : clans)
        if (!castleOf.count(c.seat) || castles[castleOf[c.seat]].owner != c.id)
            throw ContentError(clanFile + ": the seat of " + c.id + " is not a castle of the clan");

    std::ostringstream sections;

    // Clans.
    sections << "Daimyou {\n";
    for (const Clan& c : clans)
        sections << c.id << ", " << c.name << ", NORMAL, " << c.navigation << ", " << c.mining
                 << ", -1, " << c.guns << ", " << c.warships << ", YES, NORMAL, \"" << c.message
                 << "\"\n";
    sections << "}\n";

    // Castles: sizes from the rank with a little variation of our own.
    MsSrand(1560);
    sections << "Shiro {\n";
    for (const Castle& c : castles) {
        static const int kMaxLevel[4] = {0, 4, 6, 8}, kLevel[4] = {0, 2, 4, 6};
        static const int kKoku[4] = {0, 40000, 80000, 150000}, kKeizai[4] = {0, 400, 800, 1500};
        const int vary = 85 + MsRand() % 31;     // 85 to 115 percent
        // Integer division rounds down to full thousands: rank 2 with 97 percent gives 77600,
        // stored as 77000. The keizai figure is cut to tens in the same way, 776 becoming 770.
        const int koku = kKoku[c.rank] * vary / 100 / 1000 * 1000;
        const int keizai = kKeizai[c.rank] * vary / 100 / 10 * 10;
        const Clan& owner = clans[clanOf[c.owner]];
        const int tradeShips = c.port && c.rank >= 2 ? 1 : 0;
        // Only ports of clans with at least 4 warships get any, namely half the clan's number
        // rounded down: 5 gives 2.
        const int warShips = c.port && owner.warships >= 4 ? owner.warships / 2 : 0;
        const int support = 50 + MsRand() % 21;
        sections << c.id << ", " << c.name << ", " << map.m_pKuni[c.kuni].Id << ", "
                 << kMaxLevel[c.rank] << ", " << kLevel[c.rank] << ", " << Pos(c.x, c.y) << ", "
                 << koku * 5 / 3 << ", " << koku << ", " << keizai * 2 << ", " << keizai << ", "
                 << c.mine * 300 << ", " << c.mine * 120 << ", " << (c.port ? "YES" : "NO") << ", "
                 << tradeShips << ", " << warShips << ", NO, " << support << ", NORMAL, " << c.owner
                 << ", \"\"\n";
    }
    sections << "}\n";

    // Routes between neighbouring castles.
    sections << "ShiroConnect {\n";
    for (const Route& r : MakeRoutes(map, castles))
        sections << castles[r.a].id << ", " << castles[r.b].id << ", " << r.kind << ", LINE\n";
    sections << "}\n";

    // Generals.
    std::map<std::string, std::string> generalId;
    sections << "Bushou {\n";
    int number = 0;
    for (const SourceLine& r : ReadTable(generalFile, 8)) {
        const std::string name = r.At(0), clan = r.At(1), birthText = r.At(2);
        // atoi takes the leading digits, and text without any becomes 0 and fails the range check
        // below. The birth field itself is written out unchanged, so anything after the digits is
        // kept.
        const int birth = std::atoi(birthText.c_str());
        const int death = std::atoi(r.At(3).c_str());
        if (birth < 1400 || death < 1560 || death <= birth)
            r.Fail("years out of order for " + name);
        std::istringstream abil(r.At(5));
        int a[7];
        for (int& v : a)
            if (!(abil >> v) || v < 0 || v > 10)
                r.Fail("seven abilities 0-10 expected");
        const int succession = r.Int(6);
        std::string place = r.At(7);
        // The last column depends on the clan: for a free general it must be a province id, for
        // the others a castle id, with the clan's seat filled in when it is empty.
        if (clan == "FREE") {
            if (place.empty() || KuniIndex(map, place) < 0)
                r.Fail("a free general needs a province");
        } else {
            if (!clanOf.count(clan))
                r.Fail("unknown clan " + clan);
            ++clans[clanOf[clan]].generals;
            if (place.empty())
                place = clans[clanOf[clan]].seat;
            if (!castleOf.count(place))
                r.Fail("unknown castle " + place);
        }
        // A general appears in the year he turns 15 if that is after 1560, otherwise 0 is written:
        // birth in 1550 gives 1565, birth in 1545 gives 0.
        const int appear = birth + 15 > 1560 ? birth + 15 : 0;
        const bool head = succession == 0;
        // Troops follow from the first and fourth abilities, and the head of a clan, succession 0,
        // gets double. With 7 and 8 a head has 440 cavalry and 1720 foot.
        const int cavalry = std::min(2000, (a[0] * 20 + a[3] * 10) / 10 * 10 * (head ? 2 : 1));
        const int foot = std::min(5000, (300 + a[3] * 70) * (head ? 2 : 1));
        // Dividing in steps cuts the result to tens: clan guns 9 and ability 8 give 7, then 35,
        // then 30. The FREE test also keeps the lookup from inserting a clan that does not exist.
        const int guns = clan == "FREE" ? 0 : std::min(1000, clans[clanOf[clan]].guns * a[3] / 10 * 5 / 10 * 10);
        char id[16];
        // Ids run from B000 in table order, so a new row shifts those after it. The header
        // therefore refers to generals by name through @B{}.
        std::snprintf(id, sizeof id, "B%03d", number++);
        generalId[name] = id;
        std::string kind = r.At(4);
        if (kind != "BYOUSHI" && kind != "SENSHI" && kind != "SHOKEI" && kind != "UNKNOWN")
            r.Fail("unknown death kind " + kind);
        sections << id << ", " << name;
        for (int v : a)
            sections << ", " << v;
        sections << ", " << cavalry << ", " << foot << ", " << guns << ", " << birthText << ", "
                 << death << ", " << kind << ", " << appear << ", "
                 << (clan == "FREE" ? "D_FREE" : clan) << ", " << succession << ", " << place
                 << ", \"\"\n";
    }
    sections << "}\n";
    for (const Clan& c : clans)
        if (c.generals == 0)
            throw ContentError(generalFile + ": clan " + c.id + " has no general");

    // The national map shows the land with a little sea around it.
    {
        long l = 1L << 30, t = 1L << 30, rgt = -(1L << 30), b = -(1L << 30);
        const int u = MapProjection::kUnit;
        for (int p = 0; p < map.m_PolygonCount; ++p) {
            // Islets (less than 6 x 6 samples) do not widen the view.
            const RECT& r = map.m_pPolygonRect[p];
            // Both sides must be small for an outline to be skipped; a long, thin island still
            // counts.
            if ((r.right - r.left) < 6 * u && (r.bottom - r.top) < 6 * u)
                continue;
            l = std::min<long>(l, r.left);
            t = std::min<long>(t, r.top);
            rgt = std::max<long>(rgt, r.right);
            b = std::max<long>(b, r.bottom);
        }
        // Bounds become samples with a margin of 6, held inside the grid: a left edge at 2560
        // units is sample 20 and is written as 14.
        sections << "MainMapKakudai " << std::max(0L, l / u - 6) << ", " << std::max(0L, t / u - 6)
                 << ", " << std::min<long>(map.m_ElvMap.m_Width - 1, rgt / u + 6) << ", "
                 << std::min<long>(map.m_ElvMap.m_Height - 1, b / u + 6) << "\n";
    }

    // What each province's map window shows.
    sections << "KuniArea {\n";
    for (int k = 0; k < map.m_KuniCount; ++k) {
        // The same function gave SpreadCastles its scale, so the castles were spread at the
        // magnification written here.
        const SampleKuniArea a = MakeKuniArea(map, k);
        sections << map.m_pKuni[k].Id << ", " << a.scale << ", " << a.left << ", " << a.top << ", "
                 << a.right << ", " << a.bottom << "\n";
    }
    sections << "}\n";

    // The header with its small sections, and the placeholders in it.
    std::ostringstream out;
    const std::vector<std::string> header = ReadLines(headerFile);
    for (size_t i = 0; i < header.size(); ++i) {
        std::string line = header[i];
        // Only a "#" in the first column marks a comment here. The line number below still counts
        // such lines.
        if (!line.empty() && line[0] == '#')
            continue;
        const SourceLine where{headerFile, static_cast<int>(i + 1), {}};
        if (line == "@SECTIONS") {
            out << sections.str();
            continue;
        }
        // Each pass replaces the first remaining marker by an id, so a line may name several
        // generals. This needs the complete generalId table, which is why the header is handled
        // last.
        for (size_t at; (at = line.find("@B{")) != std::string::npos;) {
            const size_t end = line.find('}', at);
            if (end == std::string::npos || !generalId.count(line.substr(at + 3, end - at - 3)))
                where.Fail("unknown general in @B{}");
            line.replace(at, end - at + 1, generalId[line.substr(at + 3, end - at - 3)]);
        }
        for (size_t at; (at = line.find("@POS{")) != std::string::npos;) {
            const size_t end = line.find('}', at);
            double lat, lon, x, y;
            if (end == std::string::npos ||
                std::sscanf(line.substr(at + 5, end - at - 5).c_str(), "%lf , %lf", &lat, &lon) != 2)
                where.Fail("bad @POS{}");
            // The marker holds latitude then longitude, like the castle table. The place is
            // written as projected, without the land and province checks that castles go through.
            MapProjection::ToGrid(lon, lat, x, y);
            line.replace(at, end - at + 1, Pos(x, y));
        }
        std::vector<std::string> ids;
        std::string marker;
        // A marker at the start of a line repeats the line once per id, with the id in its place:
        // "@KUNI_ALL, 5" becomes one line ending in ", 5" for each province.
        if (line.rfind("@KUNI_ALL", 0) == 0) {
            marker = "@KUNI_ALL";
            for (int k = 0; k < map.m_KuniCount; ++k)
                ids.push_back(map.m_pKuni[k].Id);
        } else if (line.rfind("@REGION_ALL", 0) == 0) {
            marker = "@REGION_ALL";
            for (int r = 0; r < map.m_RegionCount; ++r)
                ids.push_back(map.m_pRegion[r].Id);
        } else if (line.rfind("@KUNI_LIST{", 0) == 0) {
            const size_t end = line.find('}');
            if (end == std::string::npos)
                where.Fail("bad @KUNI_LIST{}");
            marker = line.substr(0, end + 1);
            // 11 is the length of "@KUNI_LIST{", so this is the text between the braces. Each id
            // must be a province of the map.
            std::stringstream list(line.substr(11, end - 11));
            for (std::string id; std::getline(list, id, ',');) {
                if (KuniIndex(map, Trim(id)) < 0)
                    where.Fail("unknown province " + id);
                ids.push_back(Trim(id));
            }
        }
        if (marker.empty()) {
            out << line << "\n";
            continue;
        }
        for (const std::string& id : ids)
            out << id << line.substr(marker.size()) << "\n";
    }
    return out.str();
}

// Works one character at a time so that an error can name the line and the character; the text is
// either converted whole or refused.
std::vector<unsigned char> ToCp932Crlf(const std::string& utf8)
{
    std::vector<unsigned char> out;
    size_t lineNo = 1;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c == '\n') {
            out.push_back('\r');
            out.push_back('\n');
            ++i;
            ++lineNo;
            continue;
        }
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        }
        // The lead byte gives the length of the sequence. A stray continuation byte, 0x80 to 0xBF,
        // gives 0 and is refused, as is a sequence cut off by the end of the text.
        const int n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
        if (n == 0 || i + n > utf8.size())
            throw ContentError("scenario line " + std::to_string(lineNo) + ": bad UTF-8");
        // The mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three,
        // 0x07 for four. Each following byte adds six bits.
        unsigned long cp = c & (0xFF >> (n + 1));
        for (int k = 1; k < n; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        const std::wstring wide(1, static_cast<wchar_t>(cp));
        const std::string sj = WideToCp932(wide);
        // Converting back and comparing refuses a character whose CP932 bytes would read as a
        // different one, not just those that give no bytes.
        if (sj.empty() || Cp932ToWide(sj) != wide)
            throw ContentError("scenario line " + std::to_string(lineNo) + ": " +
                               utf8.substr(i, n) + " has no CP932 form");
        out.insert(out.end(), sj.begin(), sj.end());
        i += n;
    }
    return out;
}
