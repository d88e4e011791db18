// Every file the editor saves reads back the same: in the editor's own
// reader and in the game's. Small documents that once came back different,
// each through save, the editor's reader and the game's reader.
#include "ScenwrightFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Loads text into the editor, saves it and reads the saved bytes with both
// readers; the game must read the saved file as it reads the original.
void ExpectSavedFileReadsAlike(const std::string& text, const char* what)
{
    CScenwrightTestEnv env;
    CLineLength app(300);
    SetScenwrightApp(&app);
    bool ok = false;
    auto doc = LoadDoc(text, &ok);
    ASSERT_TRUE(ok) << what;
    const std::string saved = SaveBytes(*doc);
    bool again = false;
    LoadDoc(saved, &again, "again.snr");
    EXPECT_TRUE(again) << what << "\n" << saved;
    ExpectGameReadsAlike(text, saved, what);
    SetScenwrightApp(nullptr);
}

TEST(ScenwrightReadBack, MapDependentSectionsFollowTheMapFile)
{
    const struct {
        const char* what;
        const char* text;
    } cases[] = {
        {"header without title and sections",
         "ScenarioVer : 11\r\nStartYear : 1560\r\nMapFile : \"test.map\"\r\n"},
        {"distance limit before the version",
         "DistanceLimit : 7\r\nScenarioVer : 11\r\nMapFile : \"test.map\"\r\n"},
        {"picture key before the map file",
         "ScenarioVer : 11\r\nKouzanPicture : NORMAL\r\nMapFile : \"test.map\"\r\n"},
    };
    for (const auto& c : cases)
        ExpectSavedFileReadsAlike(c.text, c.what);
}

}  // namespace
