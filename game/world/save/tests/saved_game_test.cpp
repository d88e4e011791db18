// The saved game: byte-identical round trips, every truncation point, the
// forms of older versions, refusals and damaged values that leave the running
// game untouched, and the view-only save.
#include "SaveFixture.h"

#include "ConditionalEvent.h"
#include "CtrlDulMap.h"
#include "EmbeddedFile.h"
#include "FileUtil.h"
#include "GameUiRecorder.h"
#include "IdDictionary.h"
#include "SavedGame.h"
#include "ScenarioEvent.h"
#include "ScenarioTables.h"
#include "ScriptVariables.h"
#include "SettingsFile.h"
#include "ShellGlobals.h"
#include "WordAssign.h"
#include "World.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#ifndef ZO_WINDOWS
#include <sys/resource.h>
#endif

namespace {

// A file that cannot be opened gives an empty vector rather than an error, so a missing save shows
// up as a mismatch in the comparison that uses the result. Binary mode keeps Windows from
// translating line ends inside the data.
std::vector<BYTE> ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<BYTE>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Changes the running game in ways a load must undo.
void Disturb()
{
    // The values are ones the fixture world is not expected to hold, spread over plain numbers,
    // names, the word table, script state and events. A load that skipped one of these tables
    // would leave the disturbed value behind, and the byte comparison after it would differ.
    g_year = 0;
    std::strcpy(g_bushou[0].name, "x");
    g_shiro[1].kokudaka = -5;
    ResetWordAssign();
    g_scriptVariables.Clear();
    g_idDictionary.Clear();
    g_conditionalEvents.clear();
    // The count is a variable of its own beside the container, so both are emptied together to
    // keep them in step.
    g_conditionalEventCount = 0;
    g_bgmNormal = "other.mid";
    // The round-trip test expects -1 here after a load, so any other value will do to show that
    // the load resets it.
    g_kuniViewCenter[3].x = 5;
    g_activeDaimyouCount = 0;
}

// Gives each test a freshly built small world and a recorder in place of the real message boxes
// and file dialogs. The tests change global tables freely and rely on this rebuild instead of
// cleaning up. The scope is declared after the recorder it points to: members are destroyed in
// reverse order, so the recorder outlives it.
class SavedGameTest : public ::testing::Test {
protected:
    void SetUp() override { BuildSmallWorld(); }

    CGameUiRecorder ui;
    CScopedGameUi scope{&ui};
};

// Takes the world's bytes, compares them with the file written, spoils the globals, loads the file
// and compares the bytes again. The single values checked afterwards are ones a reader would want
// named when the load goes wrong.
TEST_F(SavedGameTest, SaveLoadSaveGivesIdenticalBytes)
{
    const std::vector<BYTE> before = WorldBytes();
    // These tables must hold something, or the byte comparison would pass without having exercised
    // events and route rectangles.
    ASSERT_GT(g_conditionalEventCount, 0);
    ASSERT_GT(g_scenarioEventCount, 0);
    ASSERT_GT(g_routeRects.size(), 0u);
    const std::string path = SaveTestPath("round.vsv");
    ASSERT_TRUE(SaveGameFile(path.c_str()));
    EXPECT_EQ(ReadFileBytes(path), before);

    Disturb();
    ASSERT_TRUE(LoadGameFile(path.c_str())) << (ui.Entries().empty() ? "" : ui.Entries().back().text);
    EXPECT_TRUE(ui.Entries().empty());
    EXPECT_EQ(WorldBytes(), before);
    EXPECT_EQ(g_activeDaimyouCount, g_daimyouCount);
    EXPECT_EQ(g_kuniViewCenter[3].x, -1);
    EXPECT_EQ(g_wordAssign[WORD_KOKU], "貫");
    // The music folder follows the loaded file and keeps its trailing separator: for
    // "/tmp/a/round.vsv" the expected value is "/tmp/a/".
    EXPECT_EQ(g_bgmFolder, path.substr(0, path.find_last_of("/\\") + 1));

    // Saving over the file replaces it whole.
    ASSERT_TRUE(SaveGameFile(path.c_str()));
    EXPECT_EQ(ReadFileBytes(path), before);
}

// A tool that never made the game's map object loads a saved game: the
// loaded map becomes the game's map.
TEST_F(SavedGameTest, LoadWithoutAMapObjectTakesTheLoadedMap)
{
    // The reference bytes and the file are both made while the map object still exists; only the
    // load runs without one.
    const std::vector<BYTE> before = WorldBytes();
    const std::string path = SaveTestPath("nomap.vsv");
    ASSERT_TRUE(SaveGameFile(path.c_str()));
    std::unique_ptr<ZoDulMap::CCtrlDulMap> none;
    ExchangeMapCtrl(none);  // the game now has no map object
    ASSERT_TRUE(LoadGameFile(path.c_str())) << (ui.Entries().empty() ? "" : ui.Entries().back().text);
    EXPECT_EQ(WorldBytes(), before);
    // The map's own province count must agree with the game's table, which shows that the map now
    // in use is the one belonging to the loaded game.
    EXPECT_EQ(GetMapCtrl().m_KuniCount, g_kuniCount);
}

#ifndef ZO_WINDOWS
// The save goes to the file piece by piece: when a piece cannot be written
// (here the process's file-size limit stops it half way) the earlier save
// stays as it was and no temporary file remains.
TEST_F(SavedGameTest, ASaveCutShortKeepsTheEarlierFile)
{
    const std::string path = SaveTestPath("cut.vsv");
    ASSERT_TRUE(SaveGameFile(path.c_str()));
    const std::vector<BYTE> before = ReadFileBytes(path);
    // Makes the new save differ from the earlier one. With an unchanged world, a file wrongly
    // replaced by the new contents could still compare equal.
    ++g_year;

    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Only the soft limit is lowered. The hard limit stays as it was, so an unprivileged process
    // can raise the soft one back afterwards.
    rlimit small = old;
    small.rlim_cur = before.size() / 2;
    // Writing past the limit raises SIGXFSZ, whose default action ends the process. Ignored, the
    // signal gives way to an ordinary write error that the save code can report.
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked only after the limit and the signal handler are restored,
    // since the limit applies to every file the process writes, a redirected test log included.
    const bool saved = SaveGameFile(path.c_str());
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);

    EXPECT_FALSE(saved);
    EXPECT_EQ(ui.Texts(CGameUiRecorder::kNotice), std::vector<std::string>{SaveGameText::kWriteFailed});
    EXPECT_EQ(ReadFileBytes(path), before);
    EXPECT_FALSE(std::ifstream(SafeWriteTempPath(path.c_str())).good());
}
#endif

// A scenario read, set up as a new game, saved, loaded and saved again.
TEST_F(SavedGameTest, NewGameSavesAndLoadsByteForByte)
{
    BuildNewGame();
    const std::vector<BYTE> before = WorldBytes();
    const std::string path = SaveTestPath("new.vsv");
    ASSERT_TRUE(SaveGameFile(path.c_str()));
    Disturb();
    ASSERT_TRUE(LoadGameFile(path.c_str())) << (ui.Entries().empty() ? "" : ui.Entries().back().text);
    EXPECT_EQ(WorldBytes(), before);
}

// Walks every prefix of one save. Before the tail offset, which SaveGameBytes reports, a prefix
// must be refused with exactly one message; from there on it must load silently, with defaults for
// the rows that are absent.
TEST_F(SavedGameTest, EveryCutBeforeTheTailIsRefusedInsideItLoadsWithDefaults)
{
    size_t tail = 0;
    const std::vector<BYTE> bytes = SaveGameBytes(SAVE_GAME_VERSION, &tail);
    ASSERT_GT(tail, 100u);
    ASSERT_LT(tail, bytes.size());
    const std::vector<BYTE> world = WorldBytes();
    for (size_t cut = 0; cut < tail; ++cut) {
        ui.Reset();
        ASSERT_FALSE(LoadGameBytes(bytes.data(), cut)) << cut;
        ASSERT_EQ(ui.Entries().size(), 1u) << cut;
        // Comparing the whole world at every cut would be slow, so it is done at each 251st cut
        // and at the last one before the tail. The refusal and the message count are still checked
        // at every cut.
        if (cut % 251 == 0 || cut + 1 == tail) {
            ASSERT_EQ(WorldBytes(), world) << cut;
        }
    }

    // Cut right after the texts: every tail row at its default.
    ui.Reset();
    // Non-default values are put in first, so that the defaults seen below must come from the load
    // and not from what the world already held.
    g_roadCost[0] = 99;
    g_mainMapMinimumWidth = 777;
    g_bgmNormal = "x.mid";
    ASSERT_TRUE(LoadGameBytes(bytes.data(), tail));
    EXPECT_TRUE(ui.Entries().empty());
    EXPECT_EQ(g_wordAssign[WORD_KOKU], g_defaultWordAssign[WORD_KOKU].word);
    EXPECT_EQ(g_roadCost[0], 20);
    EXPECT_EQ(g_roadCost[1], 30);
    EXPECT_EQ(g_roadCost[2], 50);
    EXPECT_EQ(g_roadCost[3], 10);
    EXPECT_EQ(g_mainMapMinimumWidth, 600);
    EXPECT_EQ(g_conditionalEventCount, 0);
    EXPECT_TRUE(g_bgmNormal.IsEmpty());
    // The viewed clan has no fixed default: without its row it falls back to the player's clan.
    EXPECT_EQ(g_viewDaimyou, g_playerDaimyou);
    EXPECT_EQ(g_pictureIds[0], -1);
    EXPECT_FALSE(g_endingImage.IsHeld());

    // Every cut inside the tail loads; a row counts only when read whole.
    for (size_t cut = tail; cut <= bytes.size(); ++cut) {
        // The loop includes the full length, so its last pass loads the complete file and the
        // world comparison after the loop can hold.
        ui.Reset();
        ASSERT_TRUE(LoadGameBytes(bytes.data(), cut)) << cut;
        ASSERT_TRUE(ui.Entries().empty()) << cut;
        // The two changed terms must appear together or not at all. A cut that leaves one term
        // complete and the other broken must therefore give defaults for both.
        const bool shiro = !(g_wordAssign[WORD_SHIRO] == g_defaultWordAssign[WORD_SHIRO].word);
        ASSERT_EQ(g_wordAssign[WORD_KOKU] == "貫", shiro) << cut;
    }
    EXPECT_EQ(g_wordAssign[WORD_KOKU], "貫");
    EXPECT_EQ(WorldBytes(), world);
}

// Each older form from the writer of that form: loads, converts, and written
// again in its own form gives the same bytes.
TEST_F(SavedGameTest, OlderFormsLoadThroughTheirGates)
{
    // Copies are taken because each load in the loop replaces these global tables; references
    // would end up comparing the loaded data with itself.
    const SHIRO_TYPE type = g_shiroTypes[0];
    const std::vector<ROUTE_POINT> points(g_routePoints, g_routePoints + g_routePointCount);
    const std::vector<RECT> rects = g_routeRects;
    const SHIRO_INIT init = g_shiroInit[2];
    const CString bgm = g_bgmNormal = "normal.mid";
    const short eventStart = g_scenarioEvents[0].startYear;
    // Forms before 110 are expected to load with a start year of 0, which would prove nothing if
    // the fixture's event already had 0.
    ASSERT_NE(eventStart, 0);
    const std::vector<BYTE> current = WorldBytes();

    // The versions lie on both sides of the changes checked below: map pictures are expected from
    // 102, castle type offsets and event start from 110, and the normal music from 114.
    for (int v : {101, 105, 109, 111, 112, 113, 114}) {
        SCOPED_TRACE(v);
        const std::vector<BYTE> old = SaveGameBytes(v);
        // One byte longer than the 32-byte header field and zeroed, so the text is terminated even
        // if the field is full.
        char header[33] = {};
        std::memcpy(header, old.data(), 32);
        // Adding 100 and dropping the first digit pads the minor number to two places: 105 gives
        // 5, then "105", then "05", so the header ends in "1.05".
        EXPECT_EQ(std::string(header), "VALDRIMORE PR 1." + std::to_string(v % 100 + 100).substr(1));
        Disturb();
        ui.Reset();
        ASSERT_TRUE(LoadGameBytes(old.data(), old.size()))
            << (ui.Entries().empty() ? "" : ui.Entries().back().text);
        EXPECT_EQ(SaveGameBytes(v), old);

        const SHIRO_TYPE& t = g_shiroTypes[0];
        // These offsets are filled in by the load instead of read: some are constants, while the
        // icon and name positions come from the game-wide offsets.
        if (v < 110) {
            EXPECT_EQ(t.offset[SHIRO_TYPE::CLICK_LEFT], -10);
            EXPECT_EQ(t.offset[SHIRO_TYPE::CLICK_BOTTOM], 10);
            EXPECT_EQ(t.offset[SHIRO_TYPE::SIEGE_RADIUS], 20);
            EXPECT_EQ(t.offset[SHIRO_TYPE::BLOCKADE_RADIUS], 30);
            EXPECT_EQ(t.offset[SHIRO_TYPE::ICON_X], g_shiroOffset[0]);
            EXPECT_EQ(t.offset[SHIRO_TYPE::NAME_Y], g_shiroNameOffset);
            EXPECT_EQ(t.offset[SHIRO_TYPE::INSIDE_X], 0);
            EXPECT_EQ(t.mapPicture[0], v < 102 ? -1 : type.mapPicture[0]);
            EXPECT_EQ(g_scenarioEvents[0].startYear, 0);
            EXPECT_EQ(g_scenarioEvents[0].startMonth, EVENT_MONTH_OPEN);
        } else {
            EXPECT_EQ(std::memcmp(t.offset, type.offset, sizeof t.offset), 0);
            EXPECT_EQ(g_scenarioEvents[0].startYear, eventStart);
        }
        EXPECT_EQ(t.picture, type.picture);
        EXPECT_EQ(g_shiroInit[2].shiroType, init.shiroType);
        EXPECT_EQ(g_bgmNormal, v < 114 ? CString() : bgm);
        EXPECT_STREQ(g_tradingPartners[1].name, "Portugal");
        // Drawn routes lead to the same waypoints and rectangles.
        for (int r = 0; r < SHIRO_ROUTE_MAX && init.route[r] != -1; ++r) {
            // Indexes into the waypoint table may change when a form is converted, so only the
            // sign is compared directly, a negative index meaning no drawn route. The geometry
            // itself is compared by content.
            const int a = init.routeGeometry[r];
            const int b = g_shiroInit[2].routeGeometry[r];
            ASSERT_EQ(a < 0, b < 0);
            if (a < 0)
                continue;
            // The entry just before a route's first waypoint holds, in y, the index of its
            // rectangle. For a route starting at 8, entry 7 names the rectangle and the waypoints
            // run from 8.
            EXPECT_EQ(std::memcmp(&rects[static_cast<size_t>(points[static_cast<size_t>(a) - 1].y)],
                                  &g_routeRects[static_cast<size_t>(g_routePoints[b - 1].y)], sizeof(RECT)),
                      0);
            // A negative x ends a list. Going on while either list still has points makes a
            // shorter one fail, because its end mark is then compared with a real waypoint.
            for (int i = 0; points[static_cast<size_t>(a) + i].x >= 0 || g_routePoints[b + i].x >= 0; ++i) {
                EXPECT_EQ(points[static_cast<size_t>(a) + i].x, g_routePoints[b + i].x);
                EXPECT_EQ(points[static_cast<size_t>(a) + i].y, g_routePoints[b + i].y);
            }
        }
        // Older forms drop values, so the full world is rebuilt before the next version is
        // written. The music name is set again because it was assigned by this test.
        BuildSmallWorld();
        g_bgmNormal = bgm;
    }
    EXPECT_EQ(WorldBytes(), current);
}

// Puts different header texts on an otherwise good save, so each refusal can only come from the
// header. The exact list comparison also proves that a single notice was shown.
TEST_F(SavedGameTest, RefusedHeadersLeaveTheGameAlone)
{
    const std::vector<BYTE> good = WorldBytes();
    struct Case {
        const char* header;
        const char* message;
    };
    const Case cases[] = {
        {"VALDRIMORE PR 0.99", SaveGameText::kTooOld},
        {"VALDRIMORE PR 1.10", SaveGameText::kVersion110},
        {"VALDRIMORE PR 1.155", SaveGameText::kTooNew},
        {"VALDRIMORE PR 1.16", SaveGameText::kTooNew},
        {"VALDRIMORE LT 1.15", SaveGameText::kOtherEdition},
        {"VALDRIMORE XX 1.15", SaveGameText::kNotASave},
        {"VALDRIMORE PR", SaveGameText::kTooOld},
    };
    for (const Case& c : cases) {
        std::vector<BYTE> bytes = good;
        // The whole field is cleared first, so that a shorter header such as "VALDRIMORE PR" is
        // not followed by remains of the old version number.
        std::memset(bytes.data(), 0, 32);
        std::memcpy(bytes.data(), c.header, std::strlen(c.header));
        ui.Reset();
        EXPECT_FALSE(LoadGameBytes(bytes.data(), bytes.size())) << c.header;
        EXPECT_EQ(ui.Texts(CGameUiRecorder::kNotice), std::vector<std::string>{c.message}) << c.header;
    }
    // 1.145 rounds up to this version and loads.
    std::vector<BYTE> bytes = good;
    // Offset 13 is the length of "VALDRIMORE PR", so the edition stays and only the version text
    // after it is overwritten.
    std::memcpy(bytes.data() + 13, " 1.145", 6);
    ui.Reset();
    EXPECT_TRUE(LoadGameBytes(bytes.data(), bytes.size()));

    ui.Reset();
    EXPECT_FALSE(LoadGameFile(SaveTestPath("none.vsv").c_str()));
    EXPECT_EQ(ui.Texts(CGameUiRecorder::kNotice),
              std::vector<std::string>{SaveGameText::kCannotOpen});
    EXPECT_EQ(WorldBytes(), good);
}

// One damaged value of each checked family: refused with its own text, the
// running game unchanged.
TEST_F(SavedGameTest, DamagedValuesAreRefused)
{
    // The damage functions capture nothing and work on globals, which lets the lambdas convert to
    // plain function pointers. The first field is also the text expected inside the damage
    // message.
    struct Case {
        const char* what;
        void (*damage)();
    };
    // Many values lie just past their range: month 13, BUSHOU_MAX as a general's index, 21
    // generals in a castle list that holds twenty. A check that is off by one would let these
    // through.
    const Case cases[] = {
        {"HeiUnit", [] { g_heiUnit = 5; }},
        {"DistanceLimit", [] { g_distanceLimit = 0; }},
        {"大名家数", [] { g_daimyouCount = g_daimyouInitCount + 1; }},
        {"城の国", [] { g_shiroInit[0].kuni = 9; }},
        {"経路", [] { g_shiroInit[0].route[0] = 77; }},
        {"経路の種類", [] { g_shiroInit[0].routeKind[0] = 4; }},
        {"経路形状", [] { g_shiroInit[1].routeGeometry[0] = 30000; }},
        {"城タイプ", [] { g_shiroInit[0].shiroType = 5; }},
        {"城の大名家", [] { g_shiro[0].daimyou = 7; }},
        {"城の武将", [] { g_shiro[0].bushouList[0] = BUSHOU_MAX; }},
        {"城の武将数", [] { g_shiro[0].bushouCount = 21; }},
        {"城の司令官", [] { g_shiro[0].shireikan = 2; }},
        {"大名家の種別", [] { g_daimyou[0].type = 3; }},
        {"大名家の関係", [] { g_daimyou[0].relation[1] = 0x2B; }},
        {"当主", [] { g_daimyou[0].toushu = 2; }},
        {"武将の大名家", [] { g_bushou[0].daimyou = 3; }},
        {"軍団長", [] { g_gundan[0].gundanchou = 2; }},
        {"連合", [] { g_rengou[0].members[1] = 3; }},
        {"軍船", [] { g_gunsenTable.m_entries[0].shiro = 3; }},
        {"フェイズ", [] { g_phase = 8; }},
        {"プレイヤーの大名家", [] { g_playerDaimyou = 3; }},
        {"月", [] { g_month = 13; }},
    };
    for (const Case& c : cases) {
        // Each case starts from a new world so that earlier damage does not add up. The second
        // build gives the load an intact running game, whose bytes must be the same after the
        // refusal.
        BuildSmallWorld();
        c.damage();
        const std::vector<BYTE> bad = SaveGameBytes();
        BuildSmallWorld();
        const std::vector<BYTE> good = WorldBytes();
        ui.Reset();
        EXPECT_FALSE(LoadGameBytes(bad.data(), bad.size())) << c.what;
        CString expected;
        expected.Format(SaveGameText::kDamaged, c.what);
        EXPECT_EQ(ui.Texts(CGameUiRecorder::kNotice),
                  std::vector<std::string>{static_cast<const char*>(expected)})
            << c.what;
        EXPECT_EQ(WorldBytes(), good) << c.what;
    }

    // A damaged embedded map: the saved game's own message, no box of the
    // map library.
    {
        std::vector<BYTE> bytes = WorldBytes();
        // Byte 32 is the first after the header and belongs to the embedded map. Flipping all its
        // bits is certain to change it, whatever its value.
        bytes[32] ^= 0xFF;
        ui.Reset();
        EXPECT_FALSE(LoadGameBytes(bytes.data(), bytes.size()));
        CString expected;
        expected.Format(SaveGameText::kDamaged, "地図");
        EXPECT_EQ(ui.Texts(CGameUiRecorder::kNotice),
                  std::vector<std::string>{static_cast<const char*>(expected)});
    }

    // A word slot beyond the table, in the tail.
    size_t tail = 0;
    std::vector<BYTE> bytes = SaveGameBytes(SAVE_GAME_VERSION, &tail);
    ASSERT_LT(bytes[tail], WORD_ASSIGN_COUNT);   // the first changed term's slot
    // Valid slots end at WORD_ASSIGN_COUNT - 1, so this is the first value out of range. The
    // assertion above confirms that the byte at the tail offset can be a slot at all.
    bytes[tail] = WORD_ASSIGN_COUNT;
    ui.Reset();
    EXPECT_FALSE(LoadGameBytes(bytes.data(), bytes.size()));
    CString expected;
    expected.Format(SaveGameText::kDamaged, "用語");
    EXPECT_EQ(ui.Texts(CGameUiRecorder::kNotice),
              std::vector<std::string>{static_cast<const char*>(expected)});
}

// Follows the view-only save through refusal, cancellation and success, then loads the file it
// wrote. Answers and paths are queued in the recorder before the call that uses them, and the
// entries show which boxes appeared and in what order.
TEST_F(SavedGameTest, ViewOnlySaveAndTheFileChoices)
{
    const std::string path = SaveTestPath("view.vsv");
    std::strcpy(g_settings.saveFolder, "saves");
    g_programFolder = path.substr(0, path.find_last_of("/\\") + 1).c_str();   // the settings file

    // Refused while watching; cancelled at the question.
    g_spectator = 1;
    SaveViewOnly();
    g_spectator = 0;
    ui.PushAnswer(IDCANCEL);
    SaveViewOnly();
    EXPECT_EQ(ui.Texts(CGameUiRecorder::kNotice),
              std::vector<std::string>{SaveGameText::kViewOnlyWhileWatching});
    // One notice from the refused call and one question from the cancelled call: neither went on
    // to ask for a file.
    ASSERT_EQ(ui.Entries().size(), 2u);
    EXPECT_EQ(ui.Entries()[1].text, SaveGameText::kViewOnlyConfirm);

    ui.Reset();
    ui.PushAnswer(IDOK);
    ui.PushPath(path);
    SaveViewOnly();
    // The view-only mark belongs to the file alone. The running game must stay playable after the
    // save, while loading that file sets the flag to 1 further down.
    EXPECT_EQ(g_viewOnly, 0);
    ASSERT_EQ(ui.Entries().size(), 2u);
    const GameFileChoice& choice = ui.Entries()[1].file;
    EXPECT_EQ(choice.filter, "Valdrimore Save Data Files (*.vsv)|*.vsv||");
    EXPECT_EQ(choice.folder, "saves");
    EXPECT_EQ(choice.defaultExtension, "vsv");
    EXPECT_EQ(std::string(g_settings.saveFolder), path.substr(0, path.find_last_of("/\\") + 1));

    ui.Reset();
    // No path has been queued, which the recorder treats as a cancelled file dialog.
    EXPECT_EQ(LoadGame(), 0);   // cancelled
    // Leftovers of the previous game that a successful load must replace, as the checks after it
    // show.
    g_gameOver = 1;
    g_portShiroCount = -1;
    ui.PushPath(path);
    EXPECT_EQ(LoadGame(), 1);
    EXPECT_EQ(g_viewOnly, 1);
    EXPECT_EQ(g_gameOver, 0);
    EXPECT_EQ(g_portShiroCount, 1);

    // A save that cannot be created says so and writes nothing.
    ui.Reset();
    // The parent folders of this path do not exist, so the file cannot be created.
    ui.PushPath(path + ".d/none/x.vsv");
    EXPECT_FALSE(SaveGame());
    EXPECT_EQ(ui.Texts(CGameUiRecorder::kNotice), std::vector<std::string>{"ファイルが開けません"});
}

}  // namespace

namespace {

// A game with its watcher slot appended: the order's places after the acting
// clans are empty; the save loads and keeps the acting clans' count.
TEST_F(SavedGameTest, EmptyOrderPlacesAfterTheActingClansLoad)
{
    // One clan fewer than the world holds acts, leaving a place free at the end of the order as a
    // watcher slot does.
    const int active = g_daimyouCount - 1;
    ASSERT_GT(active, 0);
    g_activeDaimyouCount = active;
    for (int i = active; i < DAIMYOU_MAX; ++i)
        g_daimyouOrder[i] = -1;
    const std::vector<BYTE> bytes = SaveGameBytes();
    // Zeroed so that the count checked below has to come from the load.
    g_activeDaimyouCount = 0;
    ASSERT_TRUE(LoadGameBytes(bytes.data(), bytes.size()));
    EXPECT_EQ(g_activeDaimyouCount, active);
    EXPECT_EQ(g_daimyouOrder[active], -1);
    EXPECT_TRUE(ui.Texts(CGameUiRecorder::kNotice).empty());

    // A clan after an empty place is damage.
    g_daimyouOrder[active] = 0;
    g_daimyouOrder[active - 1] = -1;
    const std::vector<BYTE> damaged = SaveGameBytes();
    EXPECT_FALSE(LoadGameBytes(damaged.data(), damaged.size()));
}

}  // namespace
