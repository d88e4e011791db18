// The background music's file choice, slots and play/stop with recording
// devices.
#include "BgmPlayer.h"

#include "ScenarioTables.h"
#include "SettingsFile.h"
#include "ShellGlobals.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Keeps the calls a player makes on its devices as one text log, so that a test can compare their
// exact order by comparing strings. The fixture builds the player over this fake and puts the
// global names, folders and music switch back around each test. Tests first set which files exist
// and the player's settings, then resolve, open or play, and clear the log between steps so that
// each expectation covers one step.
class Devices : public IBgmDevices {
public:
    bool FileExists(const char* path) override { return files.count(path) != 0; }
    unsigned OpenMidi(const char* path) override
    {
        // The attempt is logged even when it fails. Handles count up from 1 because 0 means
        // failure here, and the tests also read 0 in m_Slots as an empty slot.
        log += std::string("open ") + path + ";";
        return failOpen ? 0 : ++next;
    }
    bool PlayMidi(unsigned d) override
    {
        log += "play " + std::to_string(d) + ";";
        return !failPlay;
    }
    void StopMidi(unsigned d) override { log += "stop " + std::to_string(d) + ";"; }
    void SeekMidiStart(unsigned d) override { log += "seek " + std::to_string(d) + ";"; }
    void CloseMidi(unsigned d) override { log += "close " + std::to_string(d) + ";"; }
    bool PlayMedia(const char* path) override
    {
        log += std::string("media ") + path + ";";
        return true;
    }
    void StopMedia() override { log += "mstop;"; }

    // FileExists compares whole paths exactly, letter case included, so a test must list a path
    // just as the player will build it.
    std::set<std::string> files;
    std::string log;
    unsigned next = 0;
    bool failOpen = false;
    bool failPlay = false;
};

class BgmTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_programFolder = "C:\\game\\";
        g_bgmNormal.Empty();
        g_bgmBattle.Empty();
        g_bgmFolder.clear();
        g_settings.musicOff = 0;
    }
    // The same reset runs after the test, because these globals outlive the fixture.
    void TearDown() override { SetUp(); }
    // Must stay above the player, which takes its address: members are built in this order and
    // destroyed in reverse, so the device outlives its user.
    Devices dev;
    CBgmPlayer player{&dev};
};

TEST_F(BgmTest, FileChoice)
{
    CString n, b;
    player.ResolveBgmFiles(n, b);
    EXPECT_STREQ("C:\\game\\VevaraRudu.mp3", n);
    EXPECT_STREQ(n, b);
    player.m_Settings.useDefault = 0;
    player.m_Settings.normal = "my.mid";
    player.ResolveBgmFiles(n, b);
    EXPECT_STREQ("my.mid", n);
    EXPECT_STREQ("", b);
    // The scenario's names: as given, in the scenario's folder, in the
    // program folder; none found keeps the choice.
    g_bgmNormal = "D:\\x\\war.mid";
    g_bgmBattle = "gone.mp3";
    g_bgmFolder = "E:\\scen";
    // Only the file name of D:\x\war.mid is kept and joined to the folder, with the missing
    // backslash added. gone.mp3 is found nowhere, so the battle choice stays empty.
    dev.files = {"E:\\scen\\war.mid"};
    player.ResolveBgmFiles(n, b);
    EXPECT_STREQ("E:\\scen\\war.mid", n);
    EXPECT_STREQ("", b);
    dev.files = {"C:\\game\\war.mid", "gone.mp3"};
    player.ResolveBgmFiles(n, b);
    EXPECT_STREQ("C:\\game\\war.mid", n);
    EXPECT_STREQ("gone.mp3", b);
    // The scenario's files still exist here, so only the setting can bring the player's own choice
    // back.
    player.m_Settings.useScenario = 0;
    player.ResolveBgmFiles(n, b);
    EXPECT_STREQ("my.mid", n);
}

TEST_F(BgmTest, MidiExtensionInAnyCase)
{
    EXPECT_TRUE(IsMidiPath("A.MID"));
    EXPECT_TRUE(IsMidiPath("a.mid"));
    EXPECT_FALSE(IsMidiPath("a.mp3"));
    EXPECT_FALSE(IsMidiPath("id"));
}

TEST_F(BgmTest, MidiSlotsLoopAndMediaFiles)
{
    player.m_Settings.useDefault = 0;
    player.m_Settings.normal = "n.MID";
    player.m_Settings.battle = "b.wma";
    dev.files = {"n.MID", "b.wma"};
    player.OpenMidiDevices();
    // b.wma is no MIDI file and so gets no slot; n.MID receives handle 1, which the following
    // expectations use.
    EXPECT_EQ("open n.MID;", dev.log);
    dev.log.clear();
    player.PlayBgm(0);
    EXPECT_EQ("seek 1;play 1;", dev.log);
    dev.log.clear();
    player.PlayBgm(0);  // the next month end: the piece goes on
    EXPECT_EQ("", dev.log);
    EXPECT_EQ(1, player.OnMciNotify(1, 1));  // completed: plays again
    EXPECT_EQ("stop 1;seek 1;play 1;", dev.log);
    EXPECT_EQ(1, player.OnMciNotify(4, 1));  // aborted by a stop: nothing
    // No slot holds handle 9, so the notice is reported as not handled.
    EXPECT_EQ(0, player.OnMciNotify(1, 9));
    dev.log.clear();
    player.PlayBgm(1);
    // A change of piece silences both kinds of device before the new file starts.
    EXPECT_EQ("stop 1;mstop;media b.wma;", dev.log);
    EXPECT_EQ(1, player.OnMciNotify(8, 1));  // a failure closes the slot
    EXPECT_EQ(0u, player.m_Slots[0]);
}

TEST_F(BgmTest, SameFileDoesNotRestartAndMusicOff)
{
    dev.files = {"C:\\game\\VevaraRudu.mp3"};
    player.PlayBgm(0);
    EXPECT_EQ("media C:\\game\\VevaraRudu.mp3;", dev.log);
    player.PlayBgm(1);
    // The log was not cleared, so equal text proves that the second call added nothing: by default
    // both situations resolve to the same file.
    EXPECT_EQ("media C:\\game\\VevaraRudu.mp3;", dev.log);
    g_settings.musicOff = 1;
    dev.log.clear();
    player.m_Playing = false;
    player.PlayBgm(0);
    EXPECT_EQ("mstop;", dev.log);
    player.OpenMidiDevices();
    EXPECT_EQ(std::string::npos, dev.log.find("open"));
}

TEST_F(BgmTest, MissingMidiFileAndPlayError)
{
    player.m_Settings.useDefault = 0;
    player.m_Settings.normal = "n.mid";
    EXPECT_FALSE(player.MciOpen(0, "n.mid"));
    EXPECT_TRUE(dev.log.empty());
    dev.files = {"n.mid"};
    // The refused open above never reached the device, so this one gets handle 1, the one expected
    // to be closed when playing fails.
    ASSERT_TRUE(player.MciOpen(0, "n.mid"));
    dev.failPlay = true;
    EXPECT_FALSE(player.MciPlay(0));
    EXPECT_EQ(0u, player.m_Slots[0]);
    EXPECT_NE(std::string::npos, dev.log.find("close 1;"));
}

}  // namespace
