/*
 * Holds the scenario text the editing tests start from, and the helpers that load, extend and
 * check it. CEditEnv puts its application object in force, loads the text with LoadDoc, lays
 * square provinces over the map, attaches the recording views and ends with Reset, so a test
 * begins with empty logs. AddTestRoute extends the route tables that CheckRoutes walks, and
 * GameCodeOfNewRows saves the edited document and passes the bytes to the game's reader. The
 * application object set through SetScenwrightApp is shared state: a helper that replaces it has
 * to put it back.
 */
#include "ScenwrightEditFixture.h"

#include "CtrlDulMap.h"

#include <cstdio>
#include <cstring>

// Names and row numbers differ on purpose for the clans: D_0003 is row 2 and D_X is row 3, while
// castle S_n is row n. The five routes form a ring from S_0 to S_4 and back, with 1, 3, 0, 4 and 1
// waypoints, so runs of several lengths and a route without any are present. K1 and K2 hold two
// castles each. The generals' appearance years lie on both sides of the start year 1560, and
// B_00002 belongs to no clan and is placed by province (K8), not by castle. Tests may count on
// these rows, so change them with care.
const char kEditScenario[] =
    "ScenarioVer : 11\n"
    "MapFile : \"test.map\"\n"
    "Title : \"編集\"\n"
    "MainMapKakudai : 0, 0, 100, 80\n"
    "StartYear\t: 1560\n"
    "HeiUnit\t\t: 10\n"
    "TeppouSeisan {\n"
    "\tK2 : 1543, 10, 2, 100\n"
    "}\n"
    "TeppouKounyuu {\n"
    "\tTS_A : \"南蛮\", 1550, 500, 1.25, 100, 10, 2, 50\n"
    "}\n"
    "Event {\n"
    "\tE_A, \"疫病\"\n"
    "\tE_B, \"飢饉\"\n"
    "\tE_C, \"地震\"\n"
    "}\n"
    "EventDetail {\n"
    "\tE_A {\n"
    "\t\tCorrelation : E_B, RELATE\n"
    "\t\tCorrelation : E_C, EXCLUDE_PARTIAL\n"
    "\t}\n"
    "\tE_B {\n"
    "\t\tCorrelation : E_C, EXCLUDE_WHOLE\n"
    "\t}\n"
    "\tE_C {\n"
    "\t\tCorrelation : E_A, RELATE\n"
    "\t}\n"
    "}\n"
    "Daimyou {\n"
    "\tD_0000 : \"甲家\", NORMAL, 5, 100, 3000, 20, 4, YES, NORMAL, \"\"\n"
    "\tD_0001 : \"乙家\", NORMAL, 5, 100, 3000, 20, 4, YES, NORMAL, \"\"\n"
    "\tD_0003 : \"丙家\", NORMAL, 5, 100, 3000, 20, 4, YES, NORMAL, \"\"\n"
    "\tD_X : \"丁家\", NORMAL, 5, 100, 3000, 20, 4, YES, NORMAL, \"\"\n"
    "}\n"
    "Doumei {\n"
    "\tD_0000, FUSEN, D_0001\n"
    "\tD_0001, FUSEN, D_ALL\n"
    "\tD_0003, JUUZOKU, D_0000\n"
    "}\n"
    "ShiroType {\n"
    "\tST_A : NORMAL, NORMAL, NORMAL, NORMAL, NORMAL, NORMAL, NORMAL, NORMAL, NORMAL, NORMAL, NORMAL, "
    "NORMAL, NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -10, -10, 10, 10, 0, 0, 20, 30\n"
    "\tST_B : NORMAL, NORMAL, NORMAL, NORMAL, NORMAL, NORMAL, NORMAL, NORMAL, NORMAL, NORMAL, NORMAL, "
    "NORMAL, NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -10, -10, 10, 10, 0, 0, 20, 30\n"
    "}\n"
    "Shiro {\n"
    "\tS_0 : \"城零\", K1, 8, 5, 1000, 2000, 50000, 40000, 300, 200, 10, 5, YES, 3, 2, NO, 60, ST_A, D_0000, \"\"\n"
    "\tS_1 : \"城一\", K2, 8, 5, 3000, 2000, 50000, 40000, 300, 200, 10, 5, YES, 3, 2, NO, 60, ST_A, D_0001, \"\"\n"
    "\tS_2 : \"城二\", K3, 8, 5, 5000, 2000, 50000, 40000, 300, 200, 10, 5, NO, 0, 0, NO, 60, ST_A, D_0001, \"\"\n"
    "\tS_3 : \"城三\", K4, 8, 5, 7000, 2000, 50000, 40000, 300, 200, 10, 5, NO, 0, 0, NO, 60, ST_A, D_0003, \"\"\n"
    "\tS_4 : \"城四\", K5, 8, 5, 9000, 2000, 50000, 40000, 300, 200, 10, 5, NO, 0, 0, NO, 60, ST_A, D_0003, \"\"\n"
    "\tS_5 : \"城五\", K6, 8, 5, 1000, 6000, 50000, 40000, 300, 200, 10, 5, NO, 0, 0, NO, 60, ST_A, D_0000, \"\"\n"
    "\tS_6 : \"城六\", K7, 8, 5, 3000, 6000, 50000, 40000, 300, 200, 10, 5, NO, 0, 0, NO, 60, ST_B, D_0000, \"\"\n"
    "\tS_7 : \"城七\", K8, 8, 5, 5000, 6000, 50000, 40000, 300, 200, 10, 5, YES, 0, 0, NO, 60, ST_A, D_0001, \"\"\n"
    "\tS_8 : \"城八\", K1, 8, 5, 7000, 6000, 50000, 40000, 300, 200, 10, 5, YES, 0, 0, NO, 60, ST_A, D_0001, \"\"\n"
    "\tS_9 : \"城九\", K2, 8, 5, 9000, 6000, 50000, 40000, 300, 200, 10, 5, NO, 0, 0, NO, 60, ST_A, D_0003, \"\"\n"
    "}\n"
    "ShiroConnect {\n"
    "\tS_0, S_1, BROAD, LINE, 100, 100\n"
    "\tS_1, S_2, BROAD, LINE, 200, 200, 210, 210, 220, 220\n"
    "\tS_2, S_3, NARROW, LINE\n"
    "\tS_3, S_4, SEA, ARC, 300, 300, 310, 310, 320, 320, 330, 330\n"
    "\tS_4, S_0, MOUNTAIN, LINE, 400, 400\n"
    "}\n"
    "TradingPartner {\n"
    "\tT_A : \"呂宋\"\n"
    "}\n"
    "TradingKuni {\n"
    "\tT_A : 4, 1500, K1, K2\n"
    "}\n"
    "TradingPort {\n"
    "\tT_A : S_0, S_1, S_8\n"
    "}\n"
    "Bushou {\n"
    "\tB_00000 : \"将零\", 5, 5, 5, 5, 5, 5, 5, 0, 100, 0, 1530, 1590, BYOUSHI, 1559, D_0000, 0, S_0, \"\"\n"
    "\tB_00001 : \"将一\", 5, 5, 5, 5, 5, 5, 5, 0, 100, 0, 1530, 1590, BYOUSHI, 1560, D_0001, 0, S_9, \"\"\n"
    "\tB_00002 : \"将二\", 5, 5, 5, 5, 5, 5, 5, 0, 100, 0, 1530, 1590, BYOUSHI, 1565, D_FREE, 0, K8, \"\"\n"
    "\tB_00003 : \"将三\", 5, 5, 5, 5, 5, 5, 5, 0, 100, 0, 1530, 1590, BYOUSHI, 1550, D_0003, 0, S_1, \"\"\n"
    "\tB_00004 : \"将四\", 5, 5, 5, 5, 5, 5, 5, 0, 100, 0, 1530, 1590, BYOUSHI, 1561, D_0003, 0, S_9, \"\"\n"
    "}\n"
    "ConditionalEvent {\n"
    "\tCE_0000 {\n"
    "\t\tTitle\t\t: \"甲\"\n"
    "\t\tPeriodStart\t: NONE\n"
    "\t\tPeriodEnd\t: NONE\n"
    "\t\tLogic\t\t: AND\n"
    "\t\tRepeatType\t: ONCE\n"
    "\t\tSubRoutine\t: NO\n"
    "\t\tLoopType\t: NONE\n"
    "\t\tLoopVariable\t: \"\"\n"
    "\t\tCondition {\n"
    "\t\t\tCONDITION_DAIMYOU_EXIST, D_0001, D_X, NONE, NONE, \"\", \"\"\n"
    "\t\t\tCONDITION_SHIRO_OWNER1, D_0000, NONE, S_5, NONE, \"\", \"\"\n"
    "\t\t}\n"
    "\t\tMessage {\n"
    "\t\t\t\"起きた\"\n"
    "\t\t}\n"
    "\t\tHappening {\n"
    "\t\t\tHAPPENING_BUSHOU_DEAD, NONE, NONE, NONE, NONE, B_00003, NONE, \"\", \"\"\n"
    "\t\t}\n"
    "\t}\n"
    "}\n"
    "Label {\n"
    "\t\"海\", 100, 200, NONE, WHOLE, 2, 14, YES, NO\n"
    "\t\"山\", 1, 2, K2, PART, 9, 40, NO, YES\n"
    "}\n";

// Replaces the outline arrays of the document's map with one closed square per entry. Square i
// owns end points and segments 4i to 4i+3, polygon buffer entries 5i to 5i+4 and polygon i. For i
// = 1 the segments join points 4-5, 5-6, 6-7 and 7-4, and the buffer holds 4, 5, 6, 7, -1 from
// index 5 on. The indices are stored as short, so the list must stay small enough for 5i to fit.
void SetMapGeometry(CScenwrightDoc& doc, int width, int height, const std::vector<KuniSquare>& squares)
{
    ZoDulMap::CCtrlDulMap& map = *doc.Map();
    map.m_ElvMap.CreateNewMap(width, height);
    const int n = static_cast<int>(squares.size());
    // The map holds these as raw arrays, so the old ones are released before the pointers are
    // overwritten. The counts are set together with the new arrays, because a count left from the
    // old map would run past the new allocation.
    delete[] map.m_pEndPoint;
    delete[] map.m_pViaPoint;
    delete[] map.m_pSegment;
    delete[] map.m_pPolygonBuffer;
    delete[] map.m_pPolygon;
    delete[] map.m_pPolygonRect;
    // Nothing is allocated for this one here, so it must become null; otherwise it would still
    // point at the released memory.
    map.m_pPolygonRect = nullptr;
    map.m_EndPointCount = 4 * n;
    map.m_pEndPoint = new POINT[4 * n];
    map.m_ViaPointCount = 1;
    map.m_pViaPoint = new POINT[1]{{-1, -1}};
    map.m_SegmentCount = 4 * n;
    map.m_pSegment = new ZoDulMap::tagSEGMENT[4 * n];
    map.m_PolygonBufferCount = 5 * n;
    map.m_pPolygonBuffer = new int[5 * n];
    map.m_PolygonCount = n;
    map.m_pPolygon = new ZoDulMap::tagPOLYGON[n];
    // End points are kept in map units, not pixels, with 128 units to a pixel when the map has no
    // unit of its own. A left edge at pixel 10 then becomes 1280.
    const int unit = map.m_Unit ? map.m_Unit : 128;
    for (int i = 0; i < n; ++i) {
        const KuniSquare& s = squares[i];
        POINT* p = map.m_pEndPoint + 4 * i;
        p[0] = POINT{s.left * unit, s.top * unit};
        p[1] = POINT{s.right * unit, s.top * unit};
        p[2] = POINT{s.right * unit, s.bottom * unit};
        p[3] = POINT{s.left * unit, s.bottom * unit};
        for (int k = 0; k < 4; ++k) {
            // The modulo closes the outline: the side with k = 3 runs from the last corner back to
            // corner 0.
            map.m_pSegment[4 * i + k] = ZoDulMap::tagSEGMENT{static_cast<short>(4 * i + k),
                                                             static_cast<short>(4 * i + (k + 1) % 4), 0, 0};
            map.m_pPolygonBuffer[5 * i + k] = 4 * i + k;
        }
        // The -1 ends this polygon's list of segments, which is why each square takes five buffer
        // entries for four sides.
        map.m_pPolygonBuffer[5 * i + 4] = -1;
        map.m_pPolygon[i] = ZoDulMap::tagPOLYGON{static_cast<short>(5 * i), 0, 0, static_cast<short>(s.kuni)};
    }
    // Names are given to each province of the map, also to those without a square. They count from
    // 0, so the province written K1 in the scenario is 国0.
    for (int k = 0; k < map.m_KuniCount; ++k)
        std::snprintf(map.m_pKuni[k].Name, sizeof map.m_pKuni[k].Name, "国%d", k);
}

// Both records are zeroed first, so a field not set here is 0. The general is born in 1530,
// appears in 1555 and dies in 1590, which makes him already present and still alive in the
// fixture's start year 1560.
CEditTestApp::CEditTestApp()
{
    std::memset(&daimyou, 0, sizeof daimyou);
    daimyou.navigation = 5;
    daimyou.mining = 100;
    daimyou.funds = 1000;
    daimyou.gunCollection = 10;
    daimyou.shipBuilding = 3;
    std::memset(&bushou, 0, sizeof bushou);
    std::strcpy(bushou.name, "新将");
    bushou.buyuu = bushou.seiji = bushou.chibou = bushou.yasenTousotsu = bushou.suigunTousotsu = 5;
    bushou.yashin = bushou.chuusei = 5;
    bushou.ashigaruhei = 100;
    bushou.birthYear = 1530;
    bushou.deathYear = 1590;
    bushou.appearYear = 1555;
}

CEditEnv::CEditEnv(const std::string& text, int kuniCount) : env(kuniCount)
{
    SetScenwrightApp(&app);
    bool ok = false;
    doc = LoadDoc(text, &ok, "edit.snr");
    // After a failed load doc still points to a document, but it has no test geometry and no
    // views, and Reset has not run.
    if (!ok)
        return;
    // K1 .. K8 as squares of 10 x 10 pixels along the top of a 100 x 80 map.
    std::vector<KuniSquare> squares;
    // Square k covers x from 10k to 10k + 10 and y from 0 to 10, so K8 ends at x = 80. The map
    // below y = 10 belongs to no province. With a kuniCount of 3 just three squares are made.
    for (int k = 0; k < 8 && k < kuniCount; ++k)
        squares.push_back(KuniSquare{k, k * 10, 0, k * 10 + 10, 10});
    SetMapGeometry(*doc, 100, 80, squares);
    doc->SetViews(&views);
    Reset();
}

// The document goes first, while the application object, the views and the prompts it may refer to
// still exist; the members are destroyed only after this body.
CEditEnv::~CEditEnv()
{
    doc.reset();
    SetScenwrightApp(nullptr);
}

namespace {

// Serves a given set of default records, including the castle record that CEditTestApp does not
// override. It keeps its own copy, so the caller's records need not outlive it.
class CRecordsApp : public IScenwrightApp {
public:
    explicit CRecordsApp(const Scenwright::DefaultRecords& r) : records(r) {}
    int GetMaxLineLength() const override { return 300; }
    const Scenwright::DAIMYOU_DATA& DefaultDaimyou() const override { return records.daimyou; }
    const Scenwright::BUSHOU_DATA& DefaultBushou() const override { return records.bushou; }
    const Scenwright::SHIRO_DATA& DefaultShiro() const override { return records.shiro; }
    Scenwright::DefaultRecords records;
};

}  // namespace

// Puts a local application object in force for the insertions only. It is replaced by the
// fixture's own before the result is looked at, so a refusal does not leave a pointer to a dead
// local behind.
int GameCodeOfNewRows(CEditEnv& e, const Scenwright::DefaultRecords& records)
{
    CRecordsApp app(records);
    SetScenwrightApp(&app);
    CScenwrightDoc& d = *e.doc;
    CGridRecorder& grid = e.table().grids[Scenwright::GRID_SHIRO];
    grid.SetLines(d.m_shiroCount);
    grid.selLine = 0;
    // The first refusal stops the chain: later rows are not tried, and rows inserted before it
    // stay in the document.
    const bool inserted = d.InsertDaimyou(0) && d.InsertBushou(0) && d.InsertShiroAt(42, 30, 42, 30);
    SetScenwrightApp(&e.app);
    if (!inserted)
        return -1;
    int code = -1;
    GameLoadImage(SaveBytes(d), code, "new_rows.snr");
    return code;
}

// Only what was recorded is emptied. Answers and choices still queued in the prompt recorder stay,
// and so do the line counts and selections of the grids.
void CEditEnv::Reset()
{
    prompts().Clear();
    views.log.clear();
    doc->SetModifiedFlag(FALSE);
}

// Stops at the first fault and names the castle and slot. Run it after the mirrors have been
// rebuilt, since a primary route without its mirror counts as a fault.
std::string CheckRoutes(const CScenwrightDoc& doc)
{
    using namespace Scenwright;
    for (int s = 0; s < doc.m_shiroCount; ++s) {
        for (int i = 0; i < SHIRO_ROUTE_SLOTS; ++i) {
            const SHIRO_CONNECT& c = doc.m_shiro[s].connect[i];
            if (c.shiro < 0)
                continue;
            const std::string where = "castle " + std::to_string(s) + " slot " + std::to_string(i);
            // The last slot must stay empty, so that a search for a free slot finds an end.
            if (i == SHIRO_ROUTE_SLOTS - 1)
                return where + ": the eleventh slot is used";
            if (c.shiro >= doc.m_shiroCount)
                return where + ": names no castle";
            const SHIRO_DATA& other = doc.m_shiro[c.shiro];
            // Counts the entries at the other castle that point back here and are of the opposite
            // sort, mirror against primary. Comparing with the number of like entries here allows
            // parallel routes: with two primary routes from castle 0 to castle 1, both counts are
            // 2.
            int matches = 0;
            for (const SHIRO_CONNECT& o : other.connect)
                if (o.shiro == s && (o.routePoint == ROUTE_MIRROR) != (c.routePoint == ROUTE_MIRROR))
                    ++matches;
            int same = 0;
            for (const SHIRO_CONNECT& o : doc.m_shiro[s].connect)
                if (o.shiro == c.shiro && (o.routePoint == ROUTE_MIRROR) == (c.routePoint == ROUTE_MIRROR))
                    ++same;
            if (matches != same)
                return where + ": mirrors do not pair";
            // Mirrors and routes without waypoints carry a marker in routePoint, not a pool index,
            // so there is no run to follow.
            if (c.routePoint != ROUTE_MIRROR && c.routePoint != ROUTE_NO_POINTS) {
                int p = c.routePoint;
                if (p >= doc.m_routePointCount || doc.m_routePoint[p].x < 0)
                    return where + ": the first waypoint is no waypoint";
                // A run ends at the first negative x. With waypoints at 4, 5 and 6 and the
                // terminator at 7, p stops at 7; reaching the end of the pool means the terminator
                // is absent.
                while (p < doc.m_routePointCount && doc.m_routePoint[p].x >= 0)
                    ++p;
                if (p >= doc.m_routePointCount)
                    return where + ": the run has no terminator";
            }
        }
    }
    if (doc.m_routePointCount != static_cast<int>(doc.m_routePoint.size()))
        return "pool count differs from the pool";
    return "";
}

// Castle a needs a free slot before its last one, because the search for a slot has no bound of
// its own and CheckRoutes rejects a used last slot.
void AddTestRoute(CScenwrightDoc& d, int a, int b, BYTE kind, BYTE drawing, BYTE invisible,
                  const std::vector<POINT>& points, BYTE hloop)
{
    using namespace Scenwright;
    SHIRO_CONNECT c{};
    c.shiro = static_cast<short>(b);
    c.kind = kind;
    c.drawing = drawing;
    c.invisible = invisible;
    c.hloop = hloop;
    // The run starts at the present end of the pool, so the index is taken before anything is
    // appended. With 12 entries and two new waypoints, the run fills 12 and 13, the terminator
    // takes 14 and the count becomes 15.
    c.routePoint = points.empty() ? ROUTE_NO_POINTS : static_cast<WORD>(d.m_routePointCount);
    for (const POINT& p : points)
        d.m_routePoint.push_back(ROUTE_POINT{p.x * 128, p.y * 128});
    if (!points.empty())
        d.m_routePoint.push_back(ROUTE_POINT{-1, -1});
    d.m_routePointCount = static_cast<int>(d.m_routePoint.size());
    int k = 0;
    while (d.m_shiro[a].connect[k].shiro >= 0)
        ++k;
    d.m_shiro[a].connect[k] = c;
    // Only castle a has the route so far; the rebuild gives castle b its mirror.
    d.RebuildShiroConnect();
}
