// Scenario sections: castle types, castles and the routes between them.
#include "ScenarioReader.h"

#include "CtrlDulMap.h"
#include "ScenarioErrors.h"
#include "ScenarioTables.h"

#include <cstring>

namespace {

// "NORMAL" (standard) or the index of a named picture of the map.
int PictureValue(const char* t, int normal, int (*find)(const char*))
{
    if (std::strcmp(t, "NORMAL") == 0)
        return normal;
    return find(t);
}

// Returns the first image of the map whose ID matches, or -1, which callers turn into their own
// error code.
int MapImageIndex(const char* id)
{
    const ZoDulMap::CCtrlDulMap& map = GetMapCtrl();
    for (int i = 0; i < map.m_ImageCount; ++i)
        if (map.m_ImageId[i] == id)
            return i;
    return -1;
}

// Sorts each axis separately, so the two points may come in either order: (30,5) and (10,20) give
// left 10, top 5, right 30, bottom 20.
void Span(RECT& r, int x1, int y1, int x2, int y2)
{
    r.left = x1 < x2 ? x1 : x2;
    r.right = x1 < x2 ? x2 : x1;
    r.top = y1 < y2 ? y1 : y2;
    r.bottom = y1 < y2 ? y2 : y1;
}

// The first rectangle is copied rather than merged. Otherwise the zeros total starts with would
// stretch the box to the map's origin.
void Unite(RECT& total, bool& any, const RECT& r)
{
    if (!any) {
        total = r;
        any = true;
        return;
    }
    if (r.left < total.left) total.left = r.left;
    if (r.top < total.top) total.top = r.top;
    if (r.right > total.right) total.right = r.right;
    if (r.bottom > total.bottom) total.bottom = r.bottom;
}

}  // namespace

// Reads one castle type per line into a local and appends it once the line is complete. The line
// grows with scenarioVer: six pictures at first, seven map pictures from version 9, and the
// offsets from version 10. The field that ends the line therefore depends on the version, and each
// loop works out whether more must follow.
int CScenarioReader::ReadShiroType()
{
    char t[TOKEN_CAP];
    for (;;) {
        if (int e = ReadLineStart(t))
            return e == SECTION_END ? 0 : e;
        if (int e = AddNewId(t, shiroTypeIds, shiroTypeIndex, shiroTypeCount, SHIRO_TYPE_ID_MAX,
                             {97, 98, 99}))
            return e;
        SHIRO_TYPE type;

        if (int e = ExpectMore(t))
            return e;
        // A word's position is added to SHIRO_PICTURE_NORMAL, so the order here must match the
        // picture constants. Words win over map images of the same name, as images are searched
        // only when no word fits.
        static const char* const kWords[4] = {"NORMAL", "CHINA", "EUROPE", "GENDAI"};
        int picture = -1;
        for (int i = 0; i < 4; ++i)
            if (std::strcmp(t, kWords[i]) == 0)
                picture = SHIRO_PICTURE_NORMAL + i;
        if (picture < 0)
            picture = MapImageIndex(t);
        if (picture < 0)
            return 100;
        type.picture = static_cast<WORD>(picture);

        // Four field pictures and the naval picture. Before version 9 the naval picture is the
        // last field of the line.
        for (int i = 0; i < 5; ++i) {
            const bool more = i < 4 || scenarioVer >= 9;
            if (int e = more ? ExpectMore(t) : ExpectEol(t))
                return e;
            const int v = PictureValue(t, SHIRO_PICTURE_NORMAL, MapImageIndex);
            if (v < 0)
                return 100;
            if (i < 4)
                type.fieldPicture[i] = static_cast<WORD>(v);
            else
                type.navalPicture = static_cast<WORD>(v);
        }
        if (scenarioVer >= 9) {
            for (int i = 0; i < 7; ++i) {
                const bool more = i < 6 || scenarioVer >= 10;
                if (int e = more ? ExpectMore(t) : ExpectEol(t))
                    return e;
                // NORMAL is stored as -1 here, not as SHIRO_PICTURE_NORMAL, so it cannot be
                // mistaken for an image index.
                int v = -1;
                if (std::strcmp(t, "NORMAL") != 0) {
                    v = MapImageIndex(t);
                    if (v < 0)
                        return 100;
                }
                type.mapPicture[i] = static_cast<short>(v);
            }
        }
        if (scenarioVer >= 10) {
            for (int i = 0; i < SHIRO_TYPE::OFFSET_COUNT; ++i) {
                int v;
                if (int e = ReadIntField(v, i < SHIRO_TYPE::OFFSET_COUNT - 1))
                    return e;
                type.offset[i] = static_cast<short>(v);
            }
        } else {
            // SetDefaultOffsets clears the whole array, so it has to run before the scenario-wide
            // icon and name offsets are filled in.
            SetDefaultOffsets(type);
            type.offset[SHIRO_TYPE::ICON_X] = static_cast<short>(g_shiroOffset[0]);
            type.offset[SHIRO_TYPE::ICON_Y] = static_cast<short>(g_shiroOffset[1]);
            type.offset[SHIRO_TYPE::NAME_Y] = static_cast<short>(g_shiroNameOffset);
            type.offset[SHIRO_TYPE::DAIMYOU_NAME_Y] = static_cast<short>(g_daimyouNameOffset);
        }
        g_shiroTypes[shiroTypeCount++] = type;
    }
}

// Gives a type the values used when the scenario supplies no offsets: a click box reaching 10 to
// each side, a siege radius of 20 and a blockade radius of 30. The rest become 0.
void CScenarioReader::SetDefaultOffsets(SHIRO_TYPE& type)
{
    for (short& o : type.offset)
        o = 0;
    type.offset[SHIRO_TYPE::CLICK_LEFT] = -10;
    type.offset[SHIRO_TYPE::CLICK_TOP] = -10;
    type.offset[SHIRO_TYPE::CLICK_RIGHT] = 10;
    type.offset[SHIRO_TYPE::CLICK_BOTTOM] = 10;
    type.offset[SHIRO_TYPE::SIEGE_RADIUS] = 20;
    type.offset[SHIRO_TYPE::BLOCKADE_RADIUS] = 30;
}

// Builds the types that ReadShiro's five built-in words refer to by position, so both orders must
// agree: word 1, RYUUKYUU, and word 2, CHINA, share one picture. It must run after ReadShiro,
// which picks the built-in words only while shiroTypeCount is 0; this method sets the count to 5
// and adds nothing to shiroTypeIndex. It overwrites entries 0 to 4, so it suits only a scenario
// that declares no types.
void CScenarioReader::CreateDefaultShiroTypes()
{
    static const WORD kPictures[5] = {SHIRO_PICTURE_NORMAL, SHIRO_PICTURE_CHINA,
                                      SHIRO_PICTURE_CHINA, SHIRO_PICTURE_EUROPE,
                                      SHIRO_PICTURE_GENDAI};
    for (int i = 0; i < 5; ++i) {
        SHIRO_TYPE type;
        SetDefaultOffsets(type);
        type.picture = kPictures[i];
        g_shiroTypes[i] = type;
    }
    shiroTypeCount = 5;
    g_shiroTypeCount = 5;
}

// Derives the castle flag from the routes, so it has to run after the castles and their
// connections have been read. A route list ends at the first -1 or at SHIRO_ROUTE_MAX.
void CScenarioReader::MarkWaterRoutes()
{
    for (int s = 0; s < shiroCount; ++s) {
        SHIRO_INIT& init = g_shiroInit[s];
        for (int i = 0; i < SHIRO_ROUTE_MAX && init.route[i] != -1; ++i)
            if (init.routeKind[i] == ROUTE_SEA)
                init.flags |= SHIRO_FLAG_WATER_ROUTE;
    }
}

// Reads one YES or NO field. The more argument says whether the line must go on after it, and the
// caller supplies the code for any other word. On an error yes keeps its old value.
int CScenarioReader::ReadYesNo(bool more, bool& yes, int error)
{
    char t[TOKEN_CAP];
    if (int e = more ? ExpectMore(t) : ExpectEol(t))
        return e;
    if (std::strcmp(t, "YES") == 0)
        yes = true;
    else if (std::strcmp(t, "NO") == 0)
        yes = false;
    else
        return error;
    return 0;
}

// Reads one castle per line, splitting it between the fixed data in g_shiroInit and the changing
// state in g_shiro. Owners, and castle types if the scenario declares its own, must have been read
// earlier because they are looked up by ID here. The entry is filled in place and counted only at
// the end, so a castle whose line fails stays outside shiroCount.
int CScenarioReader::ReadShiro()
{
    // Sized for a whole line because the message at the end of the castle line is read into the
    // same buffer.
    std::vector<char> buffer(LINE_CAP);
    char* t = buffer.data();
    for (;;) {
        if (int e = ReadLineStart(t))
            return e == SECTION_END ? 0 : e;
        if (int e = AddNewId(t, shiroIds, shiroIndex, shiroCount, SHIRO_ID_MAX, {9, 10, 11}))
            return e;
        SHIRO_INIT& init = g_shiroInit[shiroCount];
        CShiro& shiro = g_shiro[shiroCount];
        // Nothing of an earlier game's castle at this place may remain: the
        // lists past their counts and the phase snapshot are part of the
        // game's state too.
        init = SHIRO_INIT();
        shiro = CShiro();
        g_shiroSnapshot[shiroCount] = CShiro();

        if (int e = ReadName(t, true, 20, 12))
            return e;
        std::memset(init.name, 0, sizeof init.name);
        std::strcpy(init.name, t);

        if (int e = ExpectMore(t))
            return e;
        int k;
        if (int e = KuniNo(t, k))
            return e;
        // The 200th castle of a province is still accepted; the 201st fails.
        if (++shiroPerKuni[k] > 200)
            return 45;
        init.kuni = static_cast<BYTE>(k);

        int v;
        // Versions before 6 have no such field, so their castles may reach the full level 10.
        int maxLevel = 10;
        if (scenarioVer >= 6) {
            if (int e = ReadIntInRange(maxLevel, true, 0, 10, 78))
                return e;
        }
        init.maxLevel = static_cast<signed char>(maxLevel);
        if (int e = ReadIntInRange(v, true, 0, 10, 23))
            return e;
        // Level 0 is kept only for a castle whose maximum is 0 too. With a maximum of 10, a level
        // read as 0 becomes 1.
        if (v == 0 && maxLevel != 0)
            v = 1;
        shiro.level = static_cast<BYTE>(v);

        int x, y;
        if (int e = ReadIntField(x, true))
            return e;
        if (int e = ReadIntField(y, true))
            return e;
        // Older scenarios give the position in map cells of 128 units, so 10 becomes 1280.
        // Multiplying as unsigned avoids a signed overflow.
        if (scenarioVer < 5) {
            x = static_cast<int>(static_cast<unsigned>(x) * 128u);
            y = static_cast<int>(static_cast<unsigned>(y) * 128u);
        }
        init.x = x;
        init.y = y;

        if (int e = ReadIntField(init.maxKokudaka, true))
            return e;
        if (int e = ReadIntField(v, true))
            return e;
        shiro.kokudaka = v;
        if (int e = ReadIntField(v, true))
            return e;
        init.maxKeizai = static_cast<short>(v);
        if (int e = ReadIntField(v, true))
            return e;
        shiro.keizai = static_cast<short>(v);
        init.maxKouzan = 0;
        shiro.kouzan = 0;
        if (scenarioVer >= 2) {
            if (int e = ReadIntField(v, true))
                return e;
            init.maxKouzan = static_cast<short>(v);
            if (int e = ReadIntField(v, true))
                return e;
            shiro.kouzan = static_cast<short>(v);
        }
        bool yes;
        if (int e = ReadYesNo(true, yes, 33))
            return e;
        // A plain assignment, so it must come before the lines that add further flags.
        init.flags = yes ? SHIRO_FLAG_PORT : 0;
        if (int e = ReadIntInRange(v, true, 0, 100, 34))
            return e;
        shiro.kouekisen = static_cast<signed char>(v);
        // Kept aside until the owner is known, since the fleet entry needs both.
        int ships;
        if (int e = ReadIntInRange(ships, true, 0, 200, 35))
            return e;
        if (scenarioVer >= 8) {
            if (int e = ReadYesNo(true, yes, 33))
                return e;
            if (yes)
                init.flags |= SHIRO_FLAG_SEA_BASE;
        }
        if (int e = ReadIntInRange(v, true, 0, 100, 41))
            return e;
        // Read as 0 to 100 but held in tenths: 75 is stored as 750.
        shiro.minshuu = static_cast<short>(v * 10);

        int type = 0;
        if (scenarioVer >= 4) {
            if (int e = ExpectMore(t))
                return e;
            // Without declared types the word's position is the type number, matching the order of
            // CreateDefaultShiroTypes. With declared types only their IDs are accepted, and NORMAL
            // has no special meaning.
            if (shiroTypeCount == 0) {
                static const char* const kWords[5] = {"NORMAL", "RYUUKYUU", "CHINA", "EUROPE",
                                                      "GENDAI"};
                type = -1;
                for (int i = 0; i < 5; ++i)
                    if (std::strcmp(t, kWords[i]) == 0)
                        type = i;
                if (type < 0)
                    return 62;
            } else {
                type = Lookup(shiroTypeIndex, t);
                if (type < 0)
                    return 101;
            }
        }
        init.shiroType = static_cast<short>(type);

        // Up to version 6 the owner ends the line; from version 7 a message follows it.
        if (int e = scenarioVer >= 7 ? ExpectMore(t) : ExpectEol(t))
            return e;
        const int owner = Lookup(daimyouIndex, t);
        if (owner < 0)
            return 14;
        init.daimyou = static_cast<short>(owner);
        // -1 stands for a castle without a message.
        init.messageIndex = -1;
        if (scenarioVer >= 7) {
            if (int e = ExpectEol(t, LINE_CAP, true))
                return e;
            init.messageIndex = AddMessage(t);
        }
        if (ships > 0) {
            // The table was emptied when the load began and this castle is
            // new, so it has no entry to add to: append without a search.
            GUNSEN_ENTRY entry;
            entry.daimyou = static_cast<short>(owner);
            entry.shiro = static_cast<short>(shiroCount);
            entry.ships = static_cast<short>(ships);
            g_gunsenTable.AppendEntry(entry);
        }
        // AddRoute takes the first -1 as the free place, so the list must be all -1 before any
        // route is added.
        for (short& route : init.route)
            route = -1;
        ++shiroCount;
    }
}

// Enters a route in the lists of both castles, each naming the other. The castles must differ, or
// both sides would pick the same place; the callers rule that out. For a = 3 and b = 7, castle 3
// gets route 7 with geometryA and castle 7 gets route 3 with geometryB. With reuse, an existing
// entry for the same neighbour is overwritten instead of a second one being added.
int CScenarioReader::AddRoute(int a, int b, int kind, int style, int geometryA, int geometryB,
                              bool reuse)
{
    const int ends[2] = {a, b};
    int slot[2];
    // Places are found for both ends before anything is written, so a full list at one castle
    // cannot leave a one-sided route.
    for (int side = 0; side < 2; ++side) {
        const SHIRO_INIT& init = g_shiroInit[ends[side]];
        const int other = ends[1 - side];
        slot[side] = -1;
        for (int i = 0; i < SHIRO_ROUTE_MAX; ++i) {
            if (init.route[i] == -1 || (reuse && init.route[i] == other)) {
                slot[side] = i;
                break;
            }
        }
        if (slot[side] < 0)
            return 16;
    }
    const int geometry[2] = {geometryA, geometryB};
    for (int side = 0; side < 2; ++side) {
        SHIRO_INIT& init = g_shiroInit[ends[side]];
        const int i = slot[side];
        init.route[i] = static_cast<short>(ends[1 - side]);
        init.routeGeometry[i] = static_cast<short>(geometry[side]);
        init.routeKind[i] = static_cast<BYTE>(kind);
        init.routeStyle[i] = static_cast<BYTE>(style);
        // The extra element past SHIRO_ROUTE_MAX ends even a full list.
        init.route[SHIRO_ROUTE_MAX] = -1;
    }
    return 0;
}

// Reads the routes; the castles must already be in shiroIndex. Before version 5 a line is a castle
// followed by its neighbours. Later a line describes one route: two castles, an optional loop
// word, the kind, optional visibility and deletion words, LINE or ARC, then optional waypoints. In
// that part r tells how the last token ended, so it must be refreshed with each token read.
int CScenarioReader::ReadShiroConnect()
{
    char t[TOKEN_CAP];
    for (;;) {
        if (int e = ReadLineStart(t)) {
            if (e == SECTION_END)
                return scenarioVer < 5 ? CheckBackRoutes() : 0;
            return e;
        }
        const int a = Lookup(shiroIndex, t);
        if (a < 0)
            return 15;
        int r;

        if (scenarioVer < 5) {
            do {
                r = Token(t);
                if (r == TOKEN_EOF)
                    return SE_SYNTAX;
                const int b = Lookup(shiroIndex, t);
                if (b < 0)
                    return 15;
                // A castle naming itself is skipped here, while the newer format rejects it. In a
                // do-while loop, continue still runs the test below, so a line ending in such an
                // entry stops properly.
                if (b == a)
                    continue;
                // Reuse matters because both castles of a route may list each other; the second
                // mention then overwrites the first instead of filling another place.
                if (int e = AddRoute(a, b, ROUTE_BROAD, 0, -1, -2, true))
                    return e;
            } while (r == TOKEN_MORE);
            continue;
        }

        if (int e = ExpectMore(t))
            return e;
        const int b = Lookup(shiroIndex, t);
        if (b < 0)
            return 15;
        if (b == a)
            return 64;

        if (int e = ExpectMore(t))
            return e;
        // Bit 0 means a horizontal loop and bit 1 a vertical one, so HVLOOP is 3.
        int loop = 0;
        if (std::strcmp(t, "HLOOP") == 0)
            loop = 1;
        else if (std::strcmp(t, "VLOOP") == 0)
            loop = 2;
        else if (std::strcmp(t, "HVLOOP") == 0)
            loop = 3;
        if (loop)
            if (int e = ExpectMore(t))
                return e;
        // The position becomes the stored kind, which MarkWaterRoutes compares with ROUTE_SEA, so
        // the order must match the ROUTE_ constants.
        static const char* const kKinds[4] = {"BROAD", "NARROW", "MOUNTAIN", "SEA"};
        int kind = -1;
        for (int i = 0; i < 4; ++i)
            if (std::strcmp(t, kKinds[i]) == 0)
                kind = i;
        if (kind < 0)
            return 66;

        r = Token(t);
        int visibility = 0;
        if (std::strcmp(t, "TOP_INVISIBLE") == 0)
            visibility = 1;
        else if (std::strcmp(t, "BOTTOM_INVISIBLE") == 0)
            visibility = 2;
        else if (std::strcmp(t, "TOP_BOTTOM_INVISIBLE") == 0)
            visibility = 3;
        // An optional word must be followed by another token, because LINE or ARC is still to
        // come.
        if (visibility) {
            if (r != TOKEN_MORE)
                return SE_SYNTAX;
            r = Token(t);
        }
        int deletion = 0;
        if (std::strcmp(t, "DELETE_AT_LT") == 0)
            deletion = 1;
        else if (std::strcmp(t, "KEEP_AT_LT") == 0)
            deletion = 2;
        if (deletion) {
            if (r != TOKEN_MORE)
                return SE_SYNTAX;
            r = Token(t);
        }
        int drawing;
        if (std::strcmp(t, "LINE") == 0)
            drawing = 0;
        else if (std::strcmp(t, "ARC") == 0)
            drawing = 1;
        else
            return 67;
        if (r == TOKEN_EOF)
            return SE_SYNTAX;

        // Bit 0 is the drawing, bits 2 and 3 the deletion, bits 4 and 5 the visibility, bit 6 the
        // horizontal and bit 7 the vertical loop. HVLOOP, TOP_INVISIBLE, KEEP_AT_LT and ARC give 1
        // + 8 + 16 + 64 + 128 = 217.
        const int style = drawing | deletion << 2 | visibility << 4 | (loop & 1) << 6 |
                          (loop >> 1) << 7;
        // No waypoints: -1 takes the place of a point index in the first castle's geometry.
        if (r == TOKEN_EOL) {
            if (int e = AddRoute(a, b, kind, style, -1, -2, false))
                return e;
            continue;
        }
        // Leaves room for at least one waypoint and the entry that ends the list.
        if (routePointCount >= ROUTE_POINT_MAX - 2)
            return 65;
        const int first = routePointCount;
        if (int e = AddRoute(a, b, kind, style, first, -2, false))
            return e;
        if (int e = ReadWaypoints(a, b, style))
            return e;
    }
}

// Appends the waypoints up to the end of the line to g_routePoints, closes them with an entry
// whose x is -1, and stores the box around the whole route in g_routeRects. The closing entry of
// one list also carries, in y, the box number of the next, so routePointCount must be at least 1
// on entry. A list starting at 5 with three points fills 5 to 7, ends at 8 and has its box number
// in entry 4.
int CScenarioReader::ReadWaypoints(int a, int b, int style)
{
    const SHIRO_INIT& from = g_shiroInit[a];
    const SHIRO_INIT& to = g_shiroInit[b];
    const int first = routePointCount;
    const bool straight = style == 0;
    const bool looping = (style & 0xC0) != 0;
    RECT total = {0, 0, 0, 0};
    bool any = false;
    int px = from.x, py = from.y;   // previous point of the route
    int viaX = 0, viaY = 0;
    bool haveVia = false;

    const auto arc = [&](int x1, int y1, int vx, int vy, int x2, int y2) {
        RECT rc;
        // A looping route is given the whole map as its box instead of one worked out from its
        // points.
        if (looping) {
            const ZoDulMap::CCtrlDulMap& map = GetMapCtrl();
            rc.left = 0;
            rc.top = 0;
            rc.right = map.GetMapWidth() * 128;
            rc.bottom = map.GetMapHeight() * 128;
        } else {
            CalcArcBoundingRect(x1, y1, vx, vy, x2, y2, rc);
        }
        Unite(total, any, rc);
    };

    for (;;) {
        int x, y;
        if (int e = ReadIntField(x, true))
            return e;
        char t[TOKEN_CAP];
        // The y value is read as a raw token because its ending shows whether this was the last
        // waypoint.
        const int r = Token(t);
        if (r == TOKEN_EOF)
            return SE_SYNTAX;
        if (ParseInt(t, y))
            return SE_INT;
        // Keeps one entry free for the closing entry written after the loop.
        if (routePointCount >= ROUTE_POINT_MAX - 1)
            return 65;
        g_routePoints[routePointCount].x = x;
        g_routePoints[routePointCount].y = y;
        ++routePointCount;
        const bool last = r == TOKEN_EOL;

        if (straight) {
            RECT rc;
            Span(rc, px, py, x, y);
            Unite(total, any, rc);
            px = x;
            py = y;
            // The castle at the far end is not among the waypoints, so the last stretch to it is
            // added here.
            if (last) {
                Span(rc, px, py, to.x, to.y);
                Unite(total, any, rc);
                break;
            }
        } else if (!haveVia) {
            viaX = x;
            viaY = y;
            haveVia = true;
            if (last) {
                arc(px, py, viaX, viaY, to.x, to.y);
                break;
            }
        } else {
            arc(px, py, viaX, viaY, x, y);
            haveVia = false;
            px = x;
            py = y;
            // An even number of waypoints leaves no point to pass through, so the rest of the way
            // counts as a straight line.
            if (last) {
                RECT rc;
                Span(rc, px, py, to.x, to.y);
                Unite(total, any, rc);
                break;
            }
        }
    }
    g_routePoints[routePointCount].x = -1;
    g_routePoints[routePointCount].y = 0;
    // Must be taken before the push below, while the size is still the number the new box will
    // get.
    g_routePoints[first - 1].y = static_cast<int>(g_routeRects.size());
    g_routeRects.push_back(total);
    ++routePointCount;
    return 0;
}

// Looks up each route from the other side: if castle 2 lists 5, castle 5 must list 2. On a
// mismatch detailText names the castle that lacks the way back.
int CScenarioReader::CheckBackRoutes()
{
    for (int s = 0; s < shiroCount; ++s) {
        const SHIRO_INIT& init = g_shiroInit[s];
        for (int i = 0; i < SHIRO_ROUTE_MAX && init.route[i] != -1; ++i) {
            const int target = init.route[i];
            const SHIRO_INIT& back = g_shiroInit[target];
            bool found = false;
            for (int j = 0; j < SHIRO_ROUTE_MAX && back.route[j] != -1; ++j)
                if (back.route[j] == s)
                    found = true;
            if (!found) {
                detailText = CString(IdAt(shiroIds, target)) + "経路未設定";
                return SE_ROUTE_MISMATCH;
            }
        }
    }
    return 0;
}
