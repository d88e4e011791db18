/*
 * Checks how the sound and folder settings are loaded from and saved to one small binary file. The
 * tests write raw bytes to that file or let the save function write it, then compare the global
 * settings or the file's bytes with what is expected. The settings and the program folder are
 * globals, so the fixture points them at the test process's own folder and resets them before each
 * test. A record is 337 bytes long: the folder at 0, the normal music name at 256, the battle
 * music name at 296 and the music byte at 336.
 */
#include "SettingsFile.h"

#include "ScenarioTables.h"
#include "shell_fixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_programFolder = TestFolder().c_str();
        m_path = TestFolder() + SETTINGS_FILE_NAME;
        std::remove(m_path.c_str());
        g_settings = USER_SETTINGS();
    }
    void TearDown() override { std::remove(m_path.c_str()); }

    std::string m_path;
};

// A stored record: folder, the two names and the music byte.
std::string Record(const char* folder, const char* normal, const char* battle, char musicOff)
{
    // The string starts as all NULs, so every byte behind a copied text is zero; the byte-for-byte
    // comparison of a saved file relies on this.
    std::string r(337, '\0');
    std::memcpy(&r[0], folder, std::strlen(folder));
    std::memcpy(&r[256], normal, std::strlen(normal));
    std::memcpy(&r[296], battle, std::strlen(battle));
    r[336] = musicOff;
    return r;
}

}  // namespace

TEST_F(SettingsFileTest, FilesOfEveryShapeGiveSoundSettings)
{
    const std::string folder = TestFolder();
    // A short file counts as far as it goes, and what it doesn't reach gets its default. Cut to
    // 300 bytes, the record keeps 300 - 296 = 4 characters of the battle name, "batt", and the
    // music byte falls back to 0. An empty stored name also gives the default. Without any NUL
    // each text ends one short of its field, at 255 or 39 characters.
    const struct {
        const char* what;
        std::string file;  // "<none>": no file
        std::string saveFolder, normal, battle;
        int musicOff;
    } cases[] = {
        {"missing", "<none>", folder, "main.mid", "battle.mid", 0},
        {"empty", "", folder, "main.mid", "battle.mid", 0},
        {"whole", Record("C:\\games\\", "a.mid", "b.mid", 1), "C:\\games\\", "a.mid", "b.mid", 1},
        {"folder only", std::string("D:\\x\\"), "D:\\x\\", "main.mid", "battle.mid", 0},
        {"cut in the battle name", Record("E:\\", "n.mid", "battle2.mid", 1).substr(0, 300), "E:\\",
         "n.mid", "batt", 0},
        {"longer", Record("F:\\", "", "c.mid", 1) + "more bytes", "F:\\", "main.mid", "c.mid", 1},
        {"no NUL anywhere", std::string(337, 'A'), std::string(255, 'A'), std::string(39, 'A'),
         std::string(39, 'A'), 'A'},
    };
    for (const auto& c : cases) {
        std::remove(m_path.c_str());
        if (c.file != "<none>")
            WriteBytes(m_path, c.file);
        // Leftover values without a terminator show that loading replaces every field, even when
        // the file is missing or short.
        std::memset(g_settings.saveFolder, 'x', sizeof g_settings.saveFolder);
        std::memset(g_settings.bgmBattle, 'x', sizeof g_settings.bgmBattle);
        g_settings.musicOff = 7;
        LoadSettingsFile();
        EXPECT_EQ(std::string(g_settings.saveFolder), c.saveFolder) << c.what;
        EXPECT_EQ(std::string(g_settings.bgmNormal), c.normal) << c.what;
        EXPECT_EQ(std::string(g_settings.bgmBattle), c.battle) << c.what;
        EXPECT_EQ(g_settings.musicOff, c.musicOff) << c.what;
    }
}

TEST_F(SettingsFileTest, SavedSettingsReadBackByteForByte)
{
    // Loading without a file fills in the default names, which the expected record below contains.
    LoadSettingsFile();
    std::strncpy(g_settings.saveFolder, "C:\\セーブ\\", sizeof g_settings.saveFolder);
    g_settings.musicOff = 1;
    SaveSettingsFile();
    const std::string bytes = ReadBytes(m_path);
    ASSERT_EQ(bytes.size(), 337u);
    EXPECT_EQ(bytes, Record("C:\\セーブ\\", "main.mid", "battle.mid", 1));
    // Once the save is done, no file with the .tmp ending may remain beside the real one.
    EXPECT_EQ(ReadBytes(m_path + ".tmp"), "<none>");

    // Wiping the settings makes sure that the values checked next come from the file.
    g_settings = USER_SETTINGS();
    LoadSettingsFile();
    EXPECT_STREQ(g_settings.saveFolder, "C:\\セーブ\\");
    EXPECT_EQ(g_settings.musicOff, 1);
}

TEST_F(SettingsFileTest, AFailedWriteIsSilentAndKeepsTheSettings)
{
    g_programFolder = (TestFolder() + "no such folder/").c_str();
    LoadSettingsFile();
    g_settings.musicOff = 1;
    SaveSettingsFile();
    EXPECT_EQ(ReadBytes(TestFolder() + "no such folder/" + SETTINGS_FILE_NAME), "<none>");
    EXPECT_EQ(g_settings.musicOff, 1);
    EXPECT_STREQ(g_settings.bgmNormal, "main.mid");
}

TEST_F(SettingsFileTest, AProgramFolderTooLongForTheFieldLeavesItEmpty)
{
    // The path exceeds 300 characters while the field holds 255 and a terminator; the folder is
    // then left empty instead of cut, and the other defaults still apply.
    g_programFolder = (TestFolder() + std::string(300, 'x') + "/").c_str();
    LoadSettingsFile();
    EXPECT_STREQ(g_settings.saveFolder, "");
    EXPECT_STREQ(g_settings.bgmBattle, "battle.mid");
}
