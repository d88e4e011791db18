// Every file the editor saves reads back the same: in the editor's own
// reader and in the game's. Small documents that once came back different,
// each through save, the editor's reader and the game's reader.
#include "ScenwrightEditFixture.h"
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

// Wrapped at any line length, the file reads as the unwrapped one in both
// readers: no break after the blanks that follow a token (the game's reader
// takes the "&+" there for a token of its own) and none inside a comment.
TEST(ScenwrightReadBack, WrappedLinesReadAsTheWholeOnes)
{
    CEditEnv edit;
    const std::string whole = SaveBytes(*edit.doc);
    for (int length : {0, 1, 7, 20, 33, 80}) {
        CLineLength app(length);
        SetScenwrightApp(&app);
        const std::string wrapped = SaveBytes(*edit.doc);
        SetScenwrightApp(&edit.app);
        EXPECT_NE(wrapped.find("&+\r\n"), std::string::npos) << length;
        EXPECT_NE(wrapped.find("// シナリオVersion\r\n"), std::string::npos) << length;
        bool ok = false;
        auto again = LoadDoc(wrapped, &ok, "wrapped.snr");
        EXPECT_TRUE(ok) << length;
        if (ok)
            EXPECT_EQ(SaveBytes(*again), whole) << length;
        ExpectGameReadsAlike(whole, wrapped, std::to_string(length).c_str());
    }
}

}  // namespace
