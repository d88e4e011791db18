// Map editing of the scenario document: the edit modes and their prompts,
// selecting a map item, the display-area drags, deleting the selected map
// item with the route mirror table, and the frame's season, label,
// coordinate conversion, saving and resource-usage commands.
#include "ScenwrightDoc.h"

#include "CmdUI.h"
#include "CtrlDulMap.h"

#include <array>
#include <cstring>
#include <vector>

using namespace Scenwright;

namespace {

// A route is stored at both its castles. The slot that owns the waypoints is the primary one; the
// slot at the other castle carries ROUTE_MIRROR. A straight route, with ROUTE_NO_POINTS, is
// primary too. A negative castle index marks a free slot.
bool IsPrimaryRoute(const SHIRO_CONNECT& c)
{
    return c.shiro >= 0 && c.routePoint != ROUTE_MIRROR;
}

// Must hold before routePoint is used as an index into m_routePoint: the two special values are
// not positions in the pool and must not be shifted when the pool changes.
bool HasWaypoints(const SHIRO_CONNECT& c)
{
    return c.shiro >= 0 && c.routePoint != ROUTE_MIRROR && c.routePoint != ROUTE_NO_POINTS;
}

// View to map: times the denominator, divided by the numerator, truncated.
int ViewToMap(long long v, int numerator, int denominator)
{
    if (numerator == 0)
        return 0;
    // The product is taken in 64 bits before the division. At zoom 1/2 a view value of 101 gives
    // 202; at 2/1 it gives 50.
    return static_cast<int>(v * denominator / numerator);
}

int Clamp(int v, int low, int high)
{
    return v < low ? low : (v > high ? high : v);
}

}  // namespace

// ---------------------------------------------------------------------------
// The map and its hit tests

int CScenwrightDoc::DetectKuni(POINT point) const
{
    if (!m_pDulMap || m_kuniCount <= 0)
        return -1;
    const int kuni = m_pDulMap->DetectKuni(CPoint(point));
    // The map may know more provinces than the scenario has. A number past the scenario's count
    // becomes -1, and a negative answer passes through unchanged.
    return kuni < m_kuniCount ? kuni : -1;
}

// Without a map both sizes are 0, which GetViewSize takes as nothing to show.
int CScenwrightDoc::MapWidth() const { return m_pDulMap ? m_pDulMap->GetMapWidth() : 0; }
int CScenwrightDoc::MapHeight() const { return m_pDulMap ? m_pDulMap->GetMapHeight() : 0; }

// ---------------------------------------------------------------------------
// Modes

const char* CScenwrightDoc::ModePrompt(int mode, int routeState)
{
    // Modes 0, 9 and 10 have no prompt and clear the status text. Mode 5 has two prompts, as its
    // clicks first name the start castle and then the waypoints and the end castle.
    switch (mode) {
    case 1: return "国表示エリアをドラッグして指定してください";
    case 2: return "城、経路、経路通過点を選択してください";
    case 3: return "移動するアイテム（城、経路通過点）をドラッグしてください";
    case 4: return "城を設置するポイントをクリックしてください";
    case 5:
        return routeState == 0 ? "始点となる城を指定してください"
                               : "通過点を順次指定し、最後に終点となる城を指定してください";
    case 6: return "通過点を追加する経路上をクリックしてください";
    case 7: return "属性変更する経路をクリックしてください";
    case 8: return "マップ使用エリアをドラッグして指定してください";
    default: return "";
    }
}

void CScenwrightDoc::SetEditMode(int mode)
{
    // The selection goes first because UpdateModeButtons derives the delete button from
    // m_selectKind. The mode must also be stored before the buttons and the prompt, which both
    // read it from the member.
    m_selectKind = 0;
    m_editMode = mode;
    UpdateModeButtons();
    ShowModePrompt();
    RedrawMapView();
}

void CScenwrightDoc::OnEditModeSelect() { SetEditMode(2); }
void CScenwrightDoc::OnEditModeMove() { SetEditMode(3); }
void CScenwrightDoc::OnEditModePlaceShiro() { SetEditMode(4); }
void CScenwrightDoc::OnEditModeAddRoutePoint() { SetEditMode(6); }
void CScenwrightDoc::OnEditModeRouteAttr() { SetEditMode(7); }
void CScenwrightDoc::OnEditModeAddLabel() { SetEditMode(9); }
void CScenwrightDoc::OnEditModeEditLabel() { SetEditMode(10); }

void CScenwrightDoc::OnEditModeRoute()
{
    // Must precede SetEditMode, whose prompt depends on m_routeState; otherwise a route begun
    // earlier would make it ask for waypoints instead of a start castle.
    m_routeState = 0;
    SetEditMode(5);
}

void CScenwrightDoc::UpdateModeButtons()
{
    const int mode = m_editMode;
    const bool deleteEnabled = m_selectKind != 0;
    const bool hint = mode == 0 || mode == 2;
    ForEachTableView([&](IScenwrightTableView& v) { v.UpdateModeButtons(mode, deleteEnabled, hint); });
}

void CScenwrightDoc::ShowModePrompt()
{
    if (m_views)
        m_views->SetStatusText(ModePrompt(m_editMode, m_routeState));
}

// Selects what lies under a view point. m_selectKind becomes 1 for a castle, 2 for a waypoint, 3
// for a route, 4 for a label and 0 for nothing, and m_selectItem says which one. The tests run in
// the order waypoint, castle, route, label, so a waypoint can still be picked although it lies on
// its route's line.
void CScenwrightDoc::SelectMapItem(POINT view)
{
    m_selectKind = 0;
    // Each test that runs leaves its answer in the index: nothing hit
    // leaves -1, the label test's answer.
    m_selectItem = HitTestRoutePoint(view);
    if (m_selectItem >= 0) {
        m_selectKind = 2;
    } else if ((m_selectItem = HitTestShiro(view)) >= 0) {
        m_selectKind = 1;
    } else {
        int shiro, slot, segment;
        HitTestRoute(view, shiro, slot, segment);
        if (shiro >= 0) {
            m_selectKind = 3;
            // A route needs two numbers, so the castle goes into the high half and the slot into
            // the low half: castle 5, slot 2 gives 327682. OnDeleteSelectedItem takes them apart
            // again.
            m_selectItem = shiro << 16 | (slot & 0xFFFF);
        } else if ((m_selectItem = HitTestLabel(view)) >= 0) {
            m_selectKind = 4;
        }
    }
    ForEachGrid(GRID_SHIRO, [&](IScenwrightTableView&, IScenwrightGrid& grid) {
        // The castle grid follows the map: selecting something other than a castle clears its
        // cell.
        if (m_selectKind != 1) {
            grid.SelectCell(-1, -1);
            return;
        }
        const int lines = grid.GetLineSize();
        // The row is searched by its line number because a grid row need not equal the castle's
        // index. Both bounds are needed, since the grid and the table can differ in length.
        for (int row = 0; row < m_shiroCount && row < lines; ++row)
            if (grid.GetLineNumber(row) == m_selectItem) {
                grid.SelectCell(row, -1);
                break;
            }
    });
    UpdateModeButtons();
    RedrawMapView();
}

void CScenwrightDoc::OnKuniAreaRowSelected(int kuni)
{
    // A row outside the province table ends the area editing and hides the rectangle, but leaves
    // the mode and the selection alone.
    if (kuni < 0 || kuni >= MAX_KUNI) {
        m_areaKuni = -1;
        HideDragRect();
        return;
    }
    m_selectKind = 0;
    m_editMode = 1;
    m_areaKuni = kuni;
    SetKuniAreaDragRect(kuni);
    UpdateModeButtons();
    RedrawMapView();
}

// The main map has a single area, so m_mainAreaEdit serves as a switch: here and in the drag
// functions it is tested for its sign alone.
void CScenwrightDoc::OnMainMapAreaRowSelected(int row)
{
    if (row < 0 || !HasScenario()) {
        m_mainAreaEdit = -1;
        HideDragRect();
        return;
    }
    m_selectKind = 0;
    m_editMode = 8;
    m_mainAreaEdit = row;
    SetMainMapAreaDragRect();
    UpdateModeButtons();
    RedrawMapView();
}

void CScenwrightDoc::OnPageChanged()
{
    // Back to the neutral mode. Both area indexes become -1, so a late drag message finds no area
    // to change.
    m_editMode = 0;
    m_selectKind = 0;
    UpdateModeButtons();
    m_areaKuni = -1;
    m_mainAreaEdit = -1;
    HideDragRect();
    RedrawMapView();
}

// ---------------------------------------------------------------------------
// Display areas

void CScenwrightDoc::BeginAreaDrag(RECT& area, POINT& start, POINT view)
{
    // An area that is set is changed only through the drag rectangle.
    if (area.left != 0 || area.top != 0 || area.right != 0 || area.bottom != 0)
        return;
    // Display areas are kept in whole map pixels, while castles, waypoints and labels are kept in
    // 1/128 of a map pixel. No factor of 128 belongs here.
    const int x = ViewToMap(view.x, m_zoomNumerator, m_zoomDenominator);
    const int y = ViewToMap(view.y, m_zoomNumerator, m_zoomDenominator);
    start = POINT{x, y};
    // The new area starts as a single point. If that point is (0, 0), the area still equals an
    // unset one, so the document has not changed and is not marked.
    area = RECT{x, y, x, y};
    if (x != 0 || y != 0)
        SetModifiedFlag();
    // The following mouse moves grow the new area from the start point.
    ForEachMapView([](IScenwrightMapView& v) { v.EnableDragRect(false); });
    UpdateAllViews(nullptr);
}

void CScenwrightDoc::BeginKuniAreaDrag(POINT view)
{
    if (m_areaKuni < 0 || m_areaKuni >= MAX_KUNI)
        return;
    BeginAreaDrag(m_kuniArea[m_areaKuni], m_areaDragStart, view);
}

void CScenwrightDoc::BeginMainMapAreaDrag(POINT view)
{
    if (m_mainAreaEdit < 0)
        return;
    BeginAreaDrag(m_mainMapArea, m_mainAreaDragStart, view);
}

// Shows an area as the drag rectangle of each map view. Both rectangles are scaled by the zoom and
// moved by the view's own map origin, and the limit ends on the map's last pixel. With zoom 1/2, a
// map 1000 wide and an origin of 10, the limit's right edge is 10 + 500 - 1 = 509, and an area
// edge at 201 lands on 100 + 10 = 110.
void CScenwrightDoc::PlaceDragRect(const RECT& area)
{
    const double z = m_zoomDenominator != 0 ? static_cast<double>(m_zoomNumerator) / m_zoomDenominator : 1.0;
    const int w = MapWidth(), h = MapHeight();
    auto scaled = [z](long v) { return static_cast<int>(v * z); };
    ForEachMapView([&](IScenwrightMapView& v) {
        const POINT o = v.MapOrigin();
        const RECT limit{o.x, o.y, o.x + scaled(w) - 1, o.y + scaled(h) - 1};
        const RECT rect{scaled(area.left) + o.x, scaled(area.top) + o.y, scaled(area.right) + o.x,
                        scaled(area.bottom) + o.y};
        v.SetDragRect(limit, rect);
    });
}

void CScenwrightDoc::SetKuniAreaDragRect(int kuni)
{
    if (kuni >= 0 && kuni < MAX_KUNI)
        PlaceDragRect(m_kuniArea[kuni]);
}

void CScenwrightDoc::SetMainMapAreaDragRect() { PlaceDragRect(m_mainMapArea); }

void CScenwrightDoc::HideDragRect()
{
    ForEachMapView([](IScenwrightMapView& v) { v.HideDragRect(); });
}

// Takes a changed drag rectangle back into the area. The flag bits name the edges that moved: 1
// left, 2 top, 4 right, 8 bottom. The other edges keep their exact map value; converting them as
// well could shift them by the rounding of the zoom.
void CScenwrightDoc::OnAreaDragged(RECT& area, const RECT& view, int flags)
{
    const int w = MapWidth(), h = MapHeight();
    const RECT before = area;
    // The result is held inside the map: at zoom 1/2 on a map 1000 wide, view 510 gives 1020 and
    // is cut to 999.
    auto map = [&](long v, int size) { return Clamp(ViewToMap(v, m_zoomNumerator, m_zoomDenominator), 0, size - 1); };
    if (flags & 1)
        area.left = map(view.left, w);
    if (flags & 2)
        area.top = map(view.top, h);
    if (flags & 4)
        area.right = map(view.right, w);
    if (flags & 8)
        area.bottom = map(view.bottom, h);
    // A drag that ends on the same map pixels leaves the document unmodified.
    if (std::memcmp(&before, &area, sizeof area) != 0)
        SetModifiedFlag();
}

void CScenwrightDoc::OnKuniAreaDragged(const RECT& view, int flags)
{
    // The drag rectangle reports no province, so the edge changes go to the one chosen last in the
    // list. The list is refreshed after the area has its new values.
    if (m_areaKuni < 0 || m_areaKuni >= MAX_KUNI)
        return;
    OnAreaDragged(m_kuniArea[m_areaKuni], view, flags);
    ForEachTableView([](IScenwrightTableView& v) { v.UpdateKuniAreaList(); });
    UpdateAllViews(nullptr);
}

void CScenwrightDoc::OnMainMapAreaDragged(const RECT& view, int flags)
{
    if (m_mainAreaEdit < 0)
        return;
    OnAreaDragged(m_mainMapArea, view, flags);
    ForEachTableView([](IScenwrightTableView& v) { v.UpdateMainMapAreaLine(); });
    UpdateAllViews(nullptr);
}

// ---------------------------------------------------------------------------
// Deleting the selected map item

void CScenwrightDoc::AfterMapItemDeleted()
{
    SetModifiedFlag();
    // The index may name another item once the tables have closed up, so the selection must not
    // survive the deletion. It is cleared before the buttons are updated, which disables the
    // delete button.
    m_selectKind = 0;
    UpdateModeButtons();
    RedrawMapView();
}

// Deletes what SelectMapItem chose. Waypoints of all routes share one pool, m_routePoint, in which
// each run ends with an entry of negative x. Removing entries therefore means correcting the start
// index of the routes whose runs lie behind them.
void CScenwrightDoc::OnDeleteSelectedItem()
{
    const int item = m_selectItem;
    switch (m_selectKind) {
    case 1:
        // A deleted castle's index names another castle now (or none).
        if (DeleteShiro(item)) {
            // A refused castle deletion leaves the selection as it was.
            m_selectKind = 0;
            UpdateModeButtons();
            RedrawMapView();
        }
        return;
    case 2: {
        // An entry with negative x is a run's terminator, not a waypoint. Deleting it would join
        // two runs.
        if (item < 0 || item >= m_routePointCount || m_routePoint[item].x < 0)
            return;
        const int w = item;
        // True when the point is alone in its run: a terminator follows, and a terminator or the
        // pool's start precedes it. Then the terminator goes too, as a route must not point at an
        // empty run. In a pool of A, B, end, C, end, deleting C removes two entries and deleting A
        // removes one.
        const bool only = w + 1 < m_routePointCount && m_routePoint[w + 1].x < 0 &&
                          (w == 0 || m_routePoint[w - 1].x < 0);
        const int removed = only ? 2 : 1;
        m_routePoint.erase(m_routePoint.begin() + w, m_routePoint.begin() + w + removed);
        m_routePointCount -= removed;
        // Routes starting behind the deleted point move down by the number of removed entries. A
        // route that started at the point itself keeps its index, because its next waypoint has
        // slid into that place.
        for (int s = 0; s < m_shiroCount; ++s)
            for (int i = 0; i < SHIRO_ROUTE_SLOTS - 1; ++i) {
                SHIRO_CONNECT& c = m_shiro[s].connect[i];
                if (!HasWaypoints(c))
                    continue;
                if (c.routePoint > w)
                    c.routePoint = static_cast<WORD>(c.routePoint - removed);
                else if (c.routePoint == w && removed == 2)
                    c.routePoint = ROUTE_NO_POINTS;   // the route is straight now
            }
        AfterMapItemDeleted();
        return;
    }
    case 3: {
        const int shiro = item >> 16, slot = item & 0xFFFF;
        if (shiro < 0 || shiro >= m_shiroCount || slot >= SHIRO_ROUTE_SLOTS - 1)
            return;
        SHIRO_CONNECT& route = m_shiro[shiro].connect[slot];
        // A mirror slot does not know where the waypoints are, so the deletion has to start from
        // the primary slot.
        if (!IsPrimaryRoute(route))
            return;
        const int f = route.routePoint;
        if (HasWaypoints(route) && f < m_routePointCount) {
            // Finds the run's terminator, which is removed with the run. For waypoints 3 and 4
            // with the terminator at 5, three entries go, and a route starting at 6 then starts at
            // 3.
            int t = f;
            while (t < m_routePointCount - 1 && m_routePoint[t].x >= 0)
                ++t;
            const int removed = t + 1 - f;
            m_routePoint.erase(m_routePoint.begin() + f, m_routePoint.begin() + t + 1);
            m_routePointCount -= removed;
            for (int s = 0; s < m_shiroCount; ++s)
                for (int i = 0; i < SHIRO_ROUTE_SLOTS - 1; ++i) {
                    SHIRO_CONNECT& c = m_shiro[s].connect[i];
                    if (HasWaypoints(c) && c.routePoint > f)
                        c.routePoint = static_cast<WORD>(c.routePoint - removed);
                }
        }
        // Freeing the primary slot is enough: the rebuild copies nothing from mirrors, so the
        // entry at the other castle disappears with it.
        route.shiro = -1;
        RebuildShiroConnect();
        AfterMapItemDeleted();
        return;
    }
    case 4:
        if (DeleteLabel(item))
            AfterMapItemDeleted();
        return;
    default:
        return;
    }
}

// Builds the route slots of all castles anew from the primary slots, writing a fresh mirror at
// each route's other end. Old mirrors and routes to castles outside the table are dropped. Slots
// are filled from the front, so a slot number or reference kept from before the call may name
// another route afterwards. Returns false, with a message and no change, when a castle would need
// too many slots.
bool CScenwrightDoc::RebuildShiroConnect()
{
    const int count = m_shiroCount;
    // Gives the other castle of a route worth keeping, or -1. The counting and the filling pass
    // must share this test, or the counts would not guarantee a free slot.
    auto routeEnd = [count](const SHIRO_CONNECT& c) {
        return IsPrimaryRoute(c) && c.shiro < count ? static_cast<int>(c.shiro) : -1;
    };
    // Every route needs a slot at both ends: refuse before changing anything
    // when a castle would need more than ten.
    std::vector<int> used(static_cast<size_t>(count), 0);
    for (int i = 0; i < count; ++i)
        for (const SHIRO_CONNECT& c : m_shiro[i].connect) {
            const int o = routeEnd(c);
            if (o < 0)
                continue;
            // A route from castle 2 to castle 7 takes one slot at each of them.
            ++used[i];
            ++used[o];
        }
    for (int i = 0; i < count; ++i)
        if (used[i] > SHIRO_ROUTE_SLOTS - 1) {
            CString text;
            text.Format("一つの城からの経路は %d 以下にしてください", SHIRO_ROUTE_SLOTS - 1);
            text += "\n(" + CString(m_shiro[i].id) + ")";
            ScenwrightPrompts().MessageOk(text);
            return false;
        }
    using Slots = std::array<SHIRO_CONNECT, SHIRO_ROUTE_SLOTS>;
    SHIRO_CONNECT empty;
    std::memset(&empty, 0, sizeof empty);
    // Zero is a valid castle index, so a zeroed slot alone would look like a route to castle 0.
    empty.shiro = -1;
    Slots none;
    none.fill(empty);
    // The new slots are collected apart because the old ones are still being read; writing a
    // mirror straight into m_shiro could overwrite a route not yet copied.
    std::vector<Slots> scratch(static_cast<size_t>(count), none);
    auto freeSlot = [](Slots& slots) -> SHIRO_CONNECT& {
        for (int k = 0; k < SHIRO_ROUTE_SLOTS - 1; ++k)
            if (slots[k].shiro < 0)
                return slots[k];
        return slots[SHIRO_ROUTE_SLOTS - 1];   // never reached: counted above
    };
    for (int i = 0; i < count; ++i)
        for (const SHIRO_CONNECT& c : m_shiro[i].connect) {
            const int o = routeEnd(c);
            if (o < 0)
                continue;
            freeSlot(scratch[i]) = c;
            SHIRO_CONNECT& mirror = freeSlot(scratch[o]);
            // The mirror takes over the route's type, then points back to the first castle. Its
            // waypoint index is replaced so that the run has one owner.
            mirror = c;
            mirror.shiro = static_cast<short>(i);
            mirror.routePoint = ROUTE_MIRROR;
        }
    for (int i = 0; i < count; ++i)
        std::memcpy(m_shiro[i].connect, scratch[i].data(), sizeof m_shiro[i].connect);
    return true;
}

// ---------------------------------------------------------------------------
// Frame commands

void CScenwrightDoc::SetSeason(int season)
{
    if (m_season == season)
        return;
    m_season = season;
    // The season is remembered even without a map.
    if (m_pDulMap)
        m_pDulMap->SetSeason(season);
    RedrawMapView();
}

// The four menu marks fix the numbering of m_season: 0 spring, 1 summer, 2 autumn, 3 winter.
void CScenwrightDoc::OnUpdateSeasonSpring(CCmdUI* cmdUI) { cmdUI->SetCheck(m_season == 0); }
void CScenwrightDoc::OnUpdateSeasonSummer(CCmdUI* cmdUI) { cmdUI->SetCheck(m_season == 1); }
void CScenwrightDoc::OnUpdateSeasonAutumn(CCmdUI* cmdUI) { cmdUI->SetCheck(m_season == 2); }
void CScenwrightDoc::OnUpdateSeasonWinter(CCmdUI* cmdUI) { cmdUI->SetCheck(m_season == 3); }

void CScenwrightDoc::OnToggleLabels()
{
    // A display setting, so the document is not marked as modified.
    m_labelDisplay = !m_labelDisplay;
    RedrawMapView();
}

void CScenwrightDoc::OnUpdateToggleLabels(CCmdUI* cmdUI) { cmdUI->SetCheck(m_labelDisplay); }

void CScenwrightDoc::OnConvertShiroCoordinates()
{
    if (!HasScenario())
        return;
    if (!ScenwrightPrompts().AskOkCancel("旧default.map用の城座標を、新default.vmfの座標に変換します\n"
                                         "（正確には変換されませんので、変換後に手動で城位置を修正してください）",
                                         false))
        return;
    // Castle positions count 128 units to a map pixel, so this is the map's size in those units.
    const long long maxX = static_cast<long long>(MapWidth()) * 128;
    const long long maxY = static_cast<long long>(MapHeight()) * 128;
    // Triples a coordinate in 64 bits and then limits it, so the result fits an int. On a map 1000
    // wide the limit is 128000: 40000 becomes 120000, and 50000 would give 150000 and is cut to
    // 128000. A second run triples the values again.
    auto convert = [](int v, long long limit) {
        const long long t = static_cast<long long>(v) * 3;
        return static_cast<int>(t > limit ? limit : (t < -0x7FFFFFFFLL ? -0x7FFFFFFFLL : t));
    };
    bool changed = false;
    for (int i = 0; i < m_shiroCount; ++i) {
        const int x = convert(m_shiro[i].x, maxX), y = convert(m_shiro[i].y, maxY);
        // Compared before the new values are stored; afterwards there would be no difference left
        // to find.
        changed = changed || x != m_shiro[i].x || y != m_shiro[i].y;
        m_shiro[i].x = x;
        m_shiro[i].y = y;
    }
    ForEachTableView([](IScenwrightTableView& v) { v.UpdateShiroList(); });
    if (changed)
        SetModifiedFlag();
    RedrawMapView();
}

void CScenwrightDoc::OnUpdateConvertShiroCoordinates(CCmdUI* cmdUI) { cmdUI->Enable(HasScenario()); }

// Lets the table views hand over values still being typed. It has to run before the base class
// saves or asks about saving, or the last entry would be missing from the file.
void CScenwrightDoc::StoreEditValues()
{
    ForEachTableView([](IScenwrightTableView& v) { v.StoreEditValues(); });
}

void CScenwrightDoc::OnFileSave()
{
    StoreEditValues();
    CDocument::OnFileSave();
}

void CScenwrightDoc::OnFileSaveAs()
{
    StoreEditValues();
    CDocument::OnFileSaveAs();
}

BOOL CScenwrightDoc::SaveModified()
{
    // Storing first also lets a pending entry set the modified flag in time, so that the base
    // class asks about it before the document closes.
    StoreEditValues();
    return CDocument::SaveModified();
}

void CScenwrightDoc::OnResourceUsage() { ScenwrightPrompts().ShowResourceUsage(*this); }
