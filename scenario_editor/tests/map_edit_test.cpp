// Map editing: modes and prompts, selection, display-area drags, deleting
// map items with the route mirror table, the frame's commands and filling
// table cells from map clicks.
#include "ScenwrightEditFixture.h"

#include "AfxRes.h"
#include "CmdUI.h"
#include "CtrlDulMap.h"
#include "ScenarioFixture.h"
#include "ScenwrightCommands.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

using namespace Scenwright;

namespace {

void Command(CScenwrightDoc& doc, UINT id)
{
    ASSERT_TRUE(doc.OnCmdMsg(id, CN_COMMAND, nullptr, nullptr)) << id;
}

TEST(ScenwrightMapEdit, ModeCommandsButtonsAndPrompts)
{
    CEditEnv e;
    CScenwrightDoc& d = *e.doc;
    const struct {
        UINT command;
        int mode;
        const char* prompt;
        bool hint;
    } cases[] = {
        {ID_EDIT_MODE_SELECT, 2, "城、経路、経路通過点を選択してください", true},
        {ID_EDIT_MODE_MOVE, 3, "移動するアイテム（城、経路通過点）をドラッグしてください", false},
        {ID_EDIT_MODE_PLACE_SHIRO, 4, "城を設置するポイントをクリックしてください", false},
        {ID_EDIT_MODE_ROUTE, 5, "始点となる城を指定してください", false},
        {ID_EDIT_MODE_ADD_ROUTE_POINT, 6, "通過点を追加する経路上をクリックしてください", false},
        {ID_EDIT_MODE_ROUTE_ATTR, 7, "属性変更する経路をクリックしてください", false},
        {ID_EDIT_MODE_ADD_LABEL, 9, "", false},
        {ID_EDIT_MODE_EDIT_LABEL, 10, "", false},
    };
    for (const auto& c : cases) {
        d.m_selectKind = 3;
        d.m_routeState = 1;   // a route half built
        const int redraws = e.views.Map().redraws;
        Command(d, c.command);
        EXPECT_EQ(d.m_editMode, c.mode);
        EXPECT_EQ(d.m_selectKind, 0);
        EXPECT_EQ(e.table().mode, c.mode);
        EXPECT_FALSE(e.table().deleteEnabled);
        EXPECT_EQ(e.table().hint, c.hint) << c.mode;
        EXPECT_EQ(e.views.status, c.prompt) << c.mode;
        EXPECT_EQ(e.views.Map().redraws, redraws + 1);
    }
    // The other prompts of the mode table.
    EXPECT_STREQ(CScenwrightDoc::ModePrompt(0, 0), "");
    EXPECT_STREQ(CScenwrightDoc::ModePrompt(1, 0), "国表示エリアをドラッグして指定してください");
    EXPECT_STREQ(CScenwrightDoc::ModePrompt(5, 1), "通過点を順次指定し、最後に終点となる城を指定してください");
    EXPECT_STREQ(CScenwrightDoc::ModePrompt(8, 0), "マップ使用エリアをドラッグして指定してください");
    EXPECT_FALSE(d.IsModified());
    // A page change: mode 0, nothing selected, the drag rectangle hidden.
    d.OnKuniAreaRowSelected(1);
    EXPECT_EQ(d.m_editMode, 1);
    EXPECT_TRUE(e.views.Map().shown);
    d.OnPageChanged();
    EXPECT_EQ(d.m_editMode, 0);
    EXPECT_TRUE(e.table().hint);
    EXPECT_EQ(d.m_areaKuni, -1);
    EXPECT_FALSE(e.views.Map().shown);
}

TEST(ScenwrightMapEdit, SelectMapItemByHitPriority)
{
    CEditEnv e;
    CScenwrightDoc& d = *e.doc;
    CGridRecorder& grid = e.table().grids[GRID_SHIRO];
    grid.SetLines(d.m_shiroCount);
    std::swap(grid.lines[2], grid.lines[5]);   // sorted: row 2 shows castle 5
    const struct {
        int point, shiro, routeShiro, routeSlot, label;
        int kind, index;
    } cases[] = {
        {3, 5, 1, 0, 0, 2, 3},       // a waypoint beats a castle
        {-1, 5, 1, 0, 0, 1, 5},
        {-1, -1, 1, 2, 0, 3, 65536 + 2},
        {-1, -1, -1, 0, 1, 4, 1},
        {-1, -1, -1, 0, -1, 0, -1},
    };
    for (const auto& c : cases) {
        e.views.hitRoutePoint = c.point;
        e.views.hitShiro = c.shiro;
        e.views.hitRouteShiro = c.routeShiro;
        e.views.hitRouteSlot = c.routeSlot;
        e.views.hitLabel = c.label;
        grid.selLine = 7;
        d.SelectMapItem(POINT{10, 10});
        EXPECT_EQ(d.m_selectKind, c.kind);
        EXPECT_EQ(d.m_selectItem, c.index);
        EXPECT_EQ(e.table().deleteEnabled, c.kind != 0);
        EXPECT_EQ(grid.selLine, c.kind == 1 ? 2 : -1) << c.kind;
    }
}

TEST(ScenwrightMapEdit, DisplayAreaDrags)
{
    CEditEnv e;
    CScenwrightDoc& d = *e.doc;
    d.m_zoomNumerator = 2;
    d.m_zoomDenominator = 1;
    e.views.Map().origin = POINT{7, 9};
    // Nothing happens without a current province.
    d.BeginKuniAreaDrag(POINT{5, 7});
    EXPECT_FALSE(d.IsModified());
    d.OnKuniAreaRowSelected(3);
    EXPECT_EQ(d.m_editMode, 1);
    ASSERT_EQ(d.m_kuniArea[3].right, 0);
    d.BeginKuniAreaDrag(POINT{5, 7});
    EXPECT_EQ(d.m_kuniArea[3].left, 2);
    EXPECT_EQ(d.m_kuniArea[3].top, 3);
    EXPECT_EQ(d.m_kuniArea[3].right, 2);
    EXPECT_EQ(d.m_kuniArea[3].bottom, 3);
    EXPECT_EQ(d.m_areaDragStart.x, 2);
    EXPECT_TRUE(d.IsModified());
    EXPECT_FALSE(e.views.Map().dragEnabled);
    // A second click leaves the area that is set now.
    d.BeginKuniAreaDrag(POINT{50, 50});
    EXPECT_EQ(d.m_kuniArea[3].right, 2);
    // Flags 2 | 8 store only top and bottom; -1 becomes 0 by truncation,
    // a bottom beyond the map the last row.
    d.SetModifiedFlag(FALSE);
    d.OnKuniAreaDragged(RECT{100, -1, 101, 1000}, 2 | 8);
    EXPECT_EQ(d.m_kuniArea[3].left, 2);
    EXPECT_EQ(d.m_kuniArea[3].top, 0);
    EXPECT_EQ(d.m_kuniArea[3].right, 2);
    EXPECT_EQ(d.m_kuniArea[3].bottom, 79);
    EXPECT_TRUE(d.IsModified());
    d.OnKuniAreaDragged(RECT{-30, 0, 400, 0}, 1 | 4);
    EXPECT_EQ(d.m_kuniArea[3].left, 0);
    EXPECT_EQ(d.m_kuniArea[3].right, 99);
    // The same edges again change nothing and mark nothing.
    d.SetModifiedFlag(FALSE);
    d.OnKuniAreaDragged(RECT{-30, 0, 400, 0}, 1 | 4);
    EXPECT_FALSE(d.IsModified());
    EXPECT_EQ(std::count(e.views.log.begin(), e.views.log.end(), "UpdateKuniAreaList"), 3);
    // The drag rectangle in view points: the area times the zoom, moved by
    // the origin, limited to the zoomed map.
    d.m_kuniArea[3] = RECT{2, 3, 10, 20};
    d.SetKuniAreaDragRect(3);
    const CMapViewRecorder& m = e.views.Map();
    EXPECT_EQ(m.rect.left, 11);
    EXPECT_EQ(m.rect.top, 15);
    EXPECT_EQ(m.rect.right, 27);
    EXPECT_EQ(m.rect.bottom, 49);
    EXPECT_EQ(m.limit.left, 7);
    EXPECT_EQ(m.limit.right, 7 + 200 - 1);
    EXPECT_EQ(m.limit.bottom, 9 + 160 - 1);
    // The main map area: only while a scenario is loaded.
    d.OnMainMapAreaRowSelected(0);
    EXPECT_EQ(d.m_editMode, 8);
    d.OnMainMapAreaDragged(RECT{20, 20, 40, 40}, 1);
    EXPECT_EQ(d.m_mainMapArea.left, 10);
    EXPECT_EQ(d.m_mainMapArea.right, 100);
    EXPECT_NE(std::find(e.views.log.begin(), e.views.log.end(), "UpdateMainMapAreaLine"), e.views.log.end());
    CScenwrightDoc fresh;
    fresh.OnMainMapAreaRowSelected(0);
    EXPECT_EQ(fresh.m_editMode, 0);
    EXPECT_EQ(fresh.m_mainAreaEdit, -1);
}

// The fixture's pool (13 entries): [100] T | [200 210 220] T |
// [300 310 320 330] T | [400] T.
TEST(ScenwrightMapEdit, DeletingWaypoints)
{
    const struct {
        int point;
        int poolCount;
        int firstOfRoute0, firstOfRoute1, firstOfRoute3, firstOfRoute4;
    } cases[] = {
        // The only waypoint at pool index 0: two entries go, the route is straight.
        {0, 11, 0xFFFF, 0, 4, 9},
        // The first of three: one entry goes, the route keeps its first index.
        {2, 12, 0, 2, 5, 10},
        {3, 12, 0, 2, 5, 10},
        // The only waypoint of the last route.
        {11, 11, 0, 2, 6, 0xFFFF},
    };
    for (const auto& c : cases) {
        CEditEnv e;
        CScenwrightDoc& d = *e.doc;
        ASSERT_EQ(d.m_routePointCount, 13);
        d.m_selectKind = 2;
        d.m_selectItem = c.point;
        Command(d, ID_DELETE_SELECTED_ITEM);
        EXPECT_EQ(d.m_routePointCount, c.poolCount) << c.point;
        EXPECT_EQ(d.m_shiro[0].connect[0].routePoint, c.firstOfRoute0) << c.point;
        EXPECT_EQ(d.m_shiro[1].connect[1].routePoint, c.firstOfRoute1) << c.point;
        EXPECT_EQ(d.m_shiro[3].connect[1].routePoint, c.firstOfRoute3) << c.point;
        EXPECT_EQ(d.m_shiro[4].connect[1].routePoint, c.firstOfRoute4) << c.point;
        EXPECT_EQ(CheckRoutes(d), "") << c.point;
        EXPECT_EQ(d.m_selectKind, 0);
        EXPECT_FALSE(e.table().deleteEnabled);
        EXPECT_TRUE(d.IsModified());
    }
    // The second waypoint of the first route with three: 210 is gone.
    CEditEnv e;
    e.doc->m_selectKind = 2;
    e.doc->m_selectItem = 3;
    e.doc->OnDeleteSelectedItem();
    EXPECT_EQ(e.doc->m_routePoint[3].x, 220);
    // A terminator or an index outside the pool is no waypoint.
    for (int item : {1, 12, -1}) {
        e.doc->SetModifiedFlag(FALSE);
        e.doc->m_selectKind = 2;
        e.doc->m_selectItem = item;
        e.doc->OnDeleteSelectedItem();
        EXPECT_FALSE(e.doc->IsModified()) << item;
        EXPECT_EQ(e.doc->m_routePointCount, 12);
    }
}

TEST(ScenwrightMapEdit, DeletingRoutesRebuildsTheMirrors)
{
    const struct {
        int shiro, slot;
        int poolCount;
        int laterFirst;   // the first waypoint of castle 4's route afterwards
    } cases[] = {
        {3, 1, 8, 6},       // four waypoints: five entries go
        {2, 1, 13, 11},     // a straight route: the pool stays
        {0, 0, 11, 9},
    };
    for (const auto& c : cases) {
        CEditEnv e;
        CScenwrightDoc& d = *e.doc;
        const int other = d.m_shiro[c.shiro].connect[c.slot].shiro;
        ASSERT_GE(other, 0);
        d.m_selectKind = 3;
        d.m_selectItem = c.shiro << 16 | c.slot;
        d.OnDeleteSelectedItem();
        EXPECT_EQ(d.m_routePointCount, c.poolCount);
        for (const SHIRO_CONNECT& s : d.m_shiro[other].connect)
            EXPECT_FALSE(s.shiro == c.shiro) << "the mirror at the other end is gone";
        for (const SHIRO_CONNECT& s : d.m_shiro[c.shiro].connect)
            EXPECT_FALSE(s.shiro == other);
        int first = -1;
        for (const SHIRO_CONNECT& s : d.m_shiro[4].connect)
            if (s.shiro == 0 && s.routePoint != ROUTE_MIRROR)
                first = s.routePoint;
        EXPECT_EQ(first, c.laterFirst);
        EXPECT_EQ(CheckRoutes(d), "");
        EXPECT_EQ(d.m_selectKind, 0);
        EXPECT_TRUE(d.IsModified());
        // Written and read back, the routes are the same.
        auto again = LoadDoc(SaveBytes(d), nullptr, "routes.snr");
        ASSERT_EQ(again->LoadError(), 0);
        EXPECT_EQ(again->m_routePointCount, d.m_routePointCount);
    }
}

TEST(ScenwrightMapEdit, RebuildRefusesAnEleventhSlot)
{
    CEditEnv e;
    CScenwrightDoc& d = *e.doc;
    // Castle 5 holds ten routes of its own, to castles 6 to 9.
    for (int i = 0; i < 10; ++i) {
        SHIRO_CONNECT& c = d.m_shiro[5].connect[i];
        std::memset(&c, 0, sizeof c);
        c.shiro = static_cast<short>(6 + i % 4);
        c.routePoint = ROUTE_NO_POINTS;
    }
    ASSERT_TRUE(d.RebuildShiroConnect());
    EXPECT_EQ(CheckRoutes(d), "");
    // A route from castle 8 would need an eleventh slot at castle 5: nothing
    // changes and the user is told.
    SHIRO_CONNECT* extra = nullptr;
    for (SHIRO_CONNECT& c : d.m_shiro[8].connect)
        if (c.shiro < 0) {
            extra = &c;
            break;
        }
    ASSERT_TRUE(extra);
    std::memset(extra, 0, sizeof *extra);
    extra->shiro = 5;
    extra->routePoint = ROUTE_NO_POINTS;
    const std::vector<SHIRO_DATA> before(d.m_shiro);
    EXPECT_FALSE(d.RebuildShiroConnect());
    ASSERT_EQ(e.prompts().messages.size(), 1u);
    EXPECT_EQ(e.prompts().messages[0].rfind("一つの城からの経路は 10 以下にしてください", 0), 0u);
    EXPECT_EQ(std::memcmp(d.m_shiro.data(), before.data(), sizeof(SHIRO_DATA) * before.size()), 0);
}

TEST(ScenwrightMapEdit, DeletingCastlesAndLabels)
{
    CEditEnv e;
    CScenwrightDoc& d = *e.doc;
    // A refused castle deletion keeps the selection.
    d.m_selectKind = 1;
    d.m_selectItem = 1;
    Command(d, ID_DELETE_SELECTED_ITEM);
    EXPECT_EQ(d.m_selectKind, 1);
    EXPECT_EQ(d.m_shiroCount, 10);
    // A deleted castle is no longer selected: a second Delete removes nothing.
    d.m_selectItem = 6;
    d.m_shiro[6].daimyou = 0;
    d.UpdateModeButtons();
    EXPECT_TRUE(e.table().deleteEnabled);
    Command(d, ID_DELETE_SELECTED_ITEM);
    EXPECT_EQ(d.m_shiroCount, 9);
    EXPECT_EQ(d.m_selectKind, 0);
    EXPECT_FALSE(e.table().deleteEnabled);
    Command(d, ID_DELETE_SELECTED_ITEM);
    EXPECT_EQ(d.m_shiroCount, 9);
    // Labels.
    e.Reset();
    d.m_selectKind = 4;
    d.m_selectItem = 0;
    Command(d, ID_DELETE_SELECTED_ITEM);
    EXPECT_EQ(d.m_labelCount, 1);
    EXPECT_STREQ(d.m_label[0].text, "山");
    EXPECT_TRUE(d.IsModified());
    EXPECT_EQ(d.m_selectKind, 0);
    e.Reset();
    d.m_selectKind = 4;
    d.m_selectItem = 5;
    Command(d, ID_DELETE_SELECTED_ITEM);
    EXPECT_EQ(d.m_labelCount, 1);
    EXPECT_FALSE(d.IsModified());
}

TEST(ScenwrightMapCommands, SeasonsAndLabels)
{
    CEditEnv e;
    CScenwrightDoc& d = *e.doc;
    CRecordingCmdUI spring(ID_SEASON_SPRING), summer(ID_SEASON_SUMMER), labels(ID_TOGGLE_LABELS);
    spring.Update(&d);
    EXPECT_EQ(spring.m_check, 1);
    const int redraws = e.views.Map().redraws;
    Command(d, ID_SEASON_SUMMER);
    Command(d, ID_SEASON_SUMMER);
    EXPECT_EQ(e.views.Map().redraws, redraws + 1);
    EXPECT_EQ(d.m_season, 1);
    EXPECT_EQ(d.Map()->m_ElvMap.m_Season, 1);
    spring.Update(&d);
    summer.Update(&d);
    EXPECT_EQ(spring.m_check, 0);
    EXPECT_EQ(summer.m_check, 1);
    Command(d, ID_TOGGLE_LABELS);
    labels.Update(&d);
    EXPECT_EQ(labels.m_check, 0);
    EXPECT_FALSE(d.m_labelDisplay);
    EXPECT_FALSE(d.IsModified());
    Command(d, ID_RESOURCE_USAGE);
    EXPECT_EQ(e.prompts().log, std::vector<std::string>{"RESOURCES"});
}

TEST(ScenwrightMapCommands, CastleCoordinateConversion)
{
    CEditEnv e;
    CScenwrightDoc& d = *e.doc;
    d.Map()->m_ElvMap.CreateNewMap(1680, 1000);
    d.m_shiro[0].x = 89600;
    d.m_shiro[1].x = 12800;
    d.m_shiro[1].y = 50000;
    e.prompts().answers = {false};
    Command(d, ID_CONVERT_SHIRO_COORDINATES);
    EXPECT_EQ(d.m_shiro[0].x, 89600);
    EXPECT_FALSE(d.IsModified());
    EXPECT_EQ(e.prompts().log,
              std::vector<std::string>{"OKCANCEL:旧default.map用の城座標を、新default.vmfの座標に変換します\n"
                                       "（正確には変換されませんので、変換後に手動で城位置を修正してください）"});
    Command(d, ID_CONVERT_SHIRO_COORDINATES);
    EXPECT_EQ(d.m_shiro[0].x, 215040);
    EXPECT_EQ(d.m_shiro[1].x, 38400);
    EXPECT_EQ(d.m_shiro[1].y, 128000);
    EXPECT_TRUE(d.IsModified());
    EXPECT_NE(std::find(e.views.log.begin(), e.views.log.end(), "UpdateShiroList"), e.views.log.end());
    CRecordingCmdUI convert(ID_CONVERT_SHIRO_COORDINATES);
    convert.Update(&d);
    EXPECT_TRUE(convert.m_enabled);
    CScenwrightDoc fresh;
    convert.Update(&fresh);
    EXPECT_FALSE(convert.m_enabled);
}

TEST(ScenwrightMapCommands, SavingStoresTheOpenCellEditFirst)
{
    CEditEnv e;
    CScenwrightDoc& d = *e.doc;
    // The open edit holds a new title for the first clan.
    e.table().onStore = [&] { std::strcpy(d.m_daimyou[0].name, "新名"); };
    const std::string path = WriteTempFile("", "saved.snr");
    d.SetPathName(path.c_str(), FALSE);
    d.SetModifiedFlag();
    Command(d, ID_FILE_SAVE);
    EXPECT_FALSE(d.IsModified());
    auto again = LoadDoc(SaveBytes(d), nullptr, "saved2.snr");
    std::FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_TRUE(f);
    std::string bytes(1 << 16, '\0');
    bytes.resize(std::fread(&bytes[0], 1, bytes.size(), f));
    std::fclose(f);
    EXPECT_NE(bytes.find("\"新名\""), std::string::npos);
    // A save that fails keeps the modified flag.
    e.table().onStore = [&] { std::strcpy(d.m_daimyou[0].name, "次名"); };
    const std::string folder = WriteTempFile("", "blocker") + "_dir";
    std::filesystem::create_directories(folder);
    d.SetPathName((folder + "/missing/x.snr").c_str(), FALSE);
    d.SetModifiedFlag();
    Command(d, ID_FILE_SAVE);
    EXPECT_TRUE(d.IsModified());
    EXPECT_STREQ(d.m_daimyou[0].name, "次名");
    // Closing asks about unsaved changes after the edits are stored.
    e.views.log.clear();
    d.SetModifiedFlag(FALSE);
    EXPECT_TRUE(d.SaveModified());
    EXPECT_EQ(e.views.log, std::vector<std::string>{"StoreEditValues"});
}

// --- Filling cells from map clicks --------------------------------------

// Province squares: K1 (0) at x 0..10, ..., K6 (5) at x 50..60, top 0..10.
TEST(ScenwrightFillFromMap, GeneralPage)
{
    CEditEnv e;
    CScenwrightDoc& d = *e.doc;
    ASSERT_EQ(d.DetectKuni(POINT{55, 5}), 5);
    ASSERT_EQ(d.DetectKuni(POINT{55, 50}), -1);
    CTableViewRecorder& t = e.table();
    t.page = PAGE_BUSHOU;
    CGridRecorder& g = t.grids[GRID_BUSHOU];
    g.SetLines(d.m_bushouCount);
    // Affiliation: a castle gives its owner.
    g.Edit(1, 17);
    e.views.hitShiro = 3;
    EXPECT_TRUE(d.SetListItemFromMap(1, 1, 55, 50));
    EXPECT_EQ(d.m_bushou[1].daimyou, 2);
    EXPECT_EQ(g.lines[1].cells[17].text, "丙家");
    EXPECT_EQ(g.lines[1].cells[17].value, 2);
    EXPECT_EQ(g.state, 0);
    EXPECT_TRUE(d.IsModified());
    // Empty map: Free on OK, nothing on Cancel (the edit closes).
    e.views.hitShiro = -1;
    const struct {
        bool ok;
        short clan;
    } free[] = {{false, 2}, {true, BUSHOU_FREE}};
    for (const auto& c : free) {
        e.Reset();
        g.Edit(1, 17);
        e.prompts().answers = {c.ok};
        EXPECT_TRUE(d.SetListItemFromMap(1, 1, 55, 50));
        EXPECT_EQ(e.prompts().log, std::vector<std::string>{"OKCANCEL?:所属Freeに設定します"});
        EXPECT_EQ(d.m_bushou[1].daimyou, c.clan);
        EXPECT_EQ(g.state, 0);
        EXPECT_EQ(d.IsModified(), c.ok);
    }
    EXPECT_EQ(g.lines[1].cells[17].text, "Free");
    // Appearance place: province 5 gives -32763 after the question.
    e.Reset();
    g.Edit(0, 19);
    EXPECT_TRUE(d.SetListItemFromMap(1, 1, 55, 5));
    EXPECT_EQ(e.prompts().log, std::vector<std::string>{"OKCANCEL?:登場国を国5に設定します"});
    EXPECT_EQ(d.m_bushou[0].place, -32763);
    EXPECT_EQ(g.lines[0].cells[19].value, -32763);
    EXPECT_EQ(g.lines[0].cells[19].text, "国5");
    // Neither castle nor province: the edit stays open.
    g.Edit(0, 19);
    EXPECT_TRUE(d.SetListItemFromMap(1, 1, 55, 50));
    EXPECT_EQ(g.state, 1);
    // A castle.
    e.views.hitShiro = 9;
    EXPECT_TRUE(d.SetListItemFromMap(1, 1, 55, 50));
    EXPECT_EQ(d.m_bushou[0].place, 9);
    EXPECT_EQ(g.lines[0].cells[19].text, "城九");
    // Any other cell: the first general appearing at the castle after the
    // selected row is selected; the click is not used.
    g.selLine = 1;
    g.selColumn = 3;
    g.state = 0;
    EXPECT_FALSE(d.SetListItemFromMap(1, 1, 55, 50));
    EXPECT_EQ(g.selLine, 4);
    EXPECT_FALSE(d.SetListItemFromMap(1, 1, 55, 50));
    EXPECT_EQ(g.selLine, 0);   // wrapped
}

TEST(ScenwrightFillFromMap, CastlePageProvinceAndRowSearch)
{
    CEditEnv e;
    CScenwrightDoc& d = *e.doc;
    CTableViewRecorder& t = e.table();
    t.page = PAGE_SHIRO;
    CGridRecorder& g = t.grids[GRID_SHIRO];
    g.SetLines(d.m_shiroCount);
    // Its own province: nothing written.
    g.Edit(0, 2);
    EXPECT_TRUE(d.SetListItemFromMap(0, 0, 5, 5));
    EXPECT_FALSE(d.IsModified());
    EXPECT_EQ(g.state, 0);
    // 200 castles in K6 refuse, 199 accept.
    for (int n : {200, 199}) {
        CEditEnv f;
        CScenwrightDoc& fd = *f.doc;
        while (fd.m_shiroCount < 10 + n - 1) {
            SHIRO_DATA s = fd.m_shiro[5];
            std::snprintf(s.id, sizeof s.id, "S_X%d", fd.m_shiroCount);
            fd.m_shiro.push_back(s);
            ++fd.m_shiroCount;
        }
        ASSERT_EQ(fd.CountShiroInKuni(5), n);
        f.table().page = PAGE_SHIRO;
        f.table().grids[GRID_SHIRO].SetLines(fd.m_shiroCount);
        f.table().grids[GRID_SHIRO].Edit(0, 2);
        EXPECT_TRUE(fd.SetListItemFromMap(0, 0, 55, 5));
        if (n == 200) {
            EXPECT_EQ(f.prompts().log, std::vector<std::string>{"OK:１国の中の城数が多すぎます"});
            EXPECT_EQ(fd.m_shiro[0].kuni, 0);
        } else {
            EXPECT_TRUE(f.prompts().log.empty());
            EXPECT_EQ(fd.m_shiro[0].kuni, 5);
            EXPECT_EQ(f.table().grids[GRID_SHIRO].lines[0].cells[2].text, "国5");
        }
    }
    // Other cells in modes 0 and 2: the castle's row is selected.
    e.views.hitShiro = 4;
    g.selLine = -1;
    EXPECT_FALSE(d.SetListItemFromMap(0, 0, 55, 50));
    EXPECT_EQ(g.selLine, 4);
    d.m_editMode = 3;
    e.views.hitShiro = 6;
    EXPECT_FALSE(d.SetListItemFromMap(0, 0, 55, 50));
    EXPECT_EQ(g.selLine, 4);
}

TEST(ScenwrightFillFromMap, ClanAndDiplomacyPages)
{
    CEditEnv e;
    CScenwrightDoc& d = *e.doc;
    CTableViewRecorder& t = e.table();
    // Clan page, no row selected: the search starts at row 1, row 0 last.
    t.page = PAGE_DAIMYOU;
    CGridRecorder& clans = t.grids[GRID_DAIMYOU];
    clans.SetLines(d.m_daimyouCount);
    e.views.hitShiro = 0;   // owned by clan 0
    EXPECT_FALSE(d.SetListItemFromMap(0, 0, 0, 0));
    EXPECT_EQ(clans.selLine, 0);
    e.views.hitShiro = 1;   // clan 1
    clans.selLine = -1;
    EXPECT_FALSE(d.SetListItemFromMap(0, 0, 0, 0));
    EXPECT_EQ(clans.selLine, 1);
    // Diplomacy page.
    t.page = PAGE_DOUMEI;
    CGridRecorder& g = t.grids[GRID_DOUMEI];
    g.SetLines(d.m_doumeiCount);
    g.Edit(0, 2);
    e.views.hitShiro = -1;
    EXPECT_TRUE(d.SetListItemFromMap(0, 0, 0, 0));
    EXPECT_EQ(e.prompts().log, std::vector<std::string>{"OKCANCEL?:「ALL」に設定します"});
    EXPECT_EQ(d.m_doumei[0].daimyou2, -1);
    EXPECT_EQ(g.lines[0].cells[2].text, "ALL");
    g.Edit(0, 0);
    e.Reset();
    EXPECT_TRUE(d.SetListItemFromMap(0, 0, 0, 0));   // no castle: the edit closes
    EXPECT_FALSE(d.IsModified());
    e.views.hitShiro = 3;   // clan 2
    g.Edit(1, 0);
    EXPECT_TRUE(d.SetListItemFromMap(0, 0, 0, 0));
    EXPECT_EQ(d.m_doumei[1].daimyou1, 2);
    // Other cells: the next row naming the castle's clan, in the current column.
    g.selLine = 1;
    g.selColumn = 1;
    g.state = 0;
    e.views.hitShiro = 0;   // clan 0: rows 0 and 2
    EXPECT_FALSE(d.SetListItemFromMap(0, 0, 0, 0));
    EXPECT_EQ(g.selLine, 2);
    EXPECT_EQ(g.selColumn, 1);
}

TEST(ScenwrightFillFromMap, ConditionPageNeverUsesTheClick)
{
    CEditEnv e;
    CScenwrightDoc& d = *e.doc;
    CTableViewRecorder& t = e.table();
    t.page = PAGE_COND_EVENT;
    t.grids[GRID_COND_EVENT].SetLines(1);
    t.grids[GRID_COND_EVENT].SelectCell(0, 0);
    CGridRecorder& cond = t.grids[GRID_CONDITION];
    CGridRecorder& hap = t.grids[GRID_HAPPENING];
    cond.SetLines(2);
    hap.SetLines(1);
    COND_EVENT_DATA& ev = *d.m_condEvent[0];
    // Castle A on empty map: -1, and the click still reaches the mode.
    cond.Edit(1, 3);
    EXPECT_FALSE(d.SetListItemFromMap(0, 0, 55, 50));
    EXPECT_EQ(ev.conditions[1].operand[2], -1);
    EXPECT_TRUE(d.IsModified());
    EXPECT_EQ(cond.state, 0);
    EXPECT_NE(std::find(e.views.log.begin(), e.views.log.end(), "UpdateConditionLine 0 1"), e.views.log.end());
    // Clan A: the castle's owner, else the clan dialog (cancel: unchanged).
    e.Reset();
    cond.Edit(1, 1);
    e.views.hitShiro = 3;
    d.SetListItemFromMap(0, 0, 55, 50);
    EXPECT_EQ(ev.conditions[1].operand[0], 2);
    e.views.hitShiro = -1;
    cond.Edit(1, 2);
    e.prompts().choices = {1};
    d.SetListItemFromMap(0, 0, 55, 50);
    EXPECT_EQ(ev.conditions[1].operand[1], 1);
    cond.Edit(1, 2);
    e.prompts().choices = {-1000};
    d.SetListItemFromMap(0, 0, 55, 50);
    EXPECT_EQ(ev.conditions[1].operand[1], 1);
    // General A: the dialog for the castle, else for the province, else -1.
    e.Reset();
    cond.Edit(0, 4);
    e.views.hitShiro = 9;
    e.prompts().choices = {4};
    d.SetListItemFromMap(0, 0, 55, 5);
    EXPECT_EQ(ev.conditions[0].operand[4], 4);
    e.views.hitShiro = -1;
    cond.Edit(0, 4);
    e.prompts().choices = {2};
    d.SetListItemFromMap(0, 0, 55, 5);
    cond.Edit(0, 4);
    d.SetListItemFromMap(0, 0, 55, 50);
    EXPECT_EQ(e.prompts().log, (std::vector<std::string>{"SELECT_BUSHOU 9 -1", "SELECT_BUSHOU -1 5"}));
    EXPECT_EQ(ev.conditions[0].operand[4], -1);
    // The happening grid in the same click: castle 2 and general 2.
    hap.Edit(0, 4);
    e.views.hitShiro = 8;
    d.SetListItemFromMap(0, 0, 55, 50);
    EXPECT_EQ(ev.happenings[0].operand[3], 8);
    EXPECT_EQ(hap.state, 0);
}

}  // namespace
