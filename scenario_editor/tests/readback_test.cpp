// Every file the editor saves reads back the same: in the editor's own
// reader and in the game's. Small documents that once came back different,
// each through save, the editor's reader and the game's reader.
#include "ScenwrightEditFixture.h"
#include "ScenwrightFixture.h"

#include "ScenarioFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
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
        {"a 0xFF byte in a comment",
         "ScenarioVer : 11\r\nMapFile : \"test.map\"\r\n// \xff\r\nStartYear : 1570\r\n"},
        {"the map width under the game's second name",
         "ScenarioVer : 11\r\nMapFile : \"test.map\"\r\nStartYear : 1560\r\nMainMapMinimumWidth 240\r\nStandardAge : 60\r\n"},
    };
    for (const auto& c : cases)
        ExpectSavedFileReadsAlike(c.text, c.what);
}

// A second block of the same text replaces the first, as the game reads it.
TEST(ScenwrightReadBack, ATextBlockGivenTwiceKeepsTheLastOne)
{
    const std::string head = "ScenarioVer : 11\r\nMapFile : \"test.map\"\r\n";
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"two endings", head + "Ending {\r\n\"a\"\r\n}\r\nEnding {\r\n\"b\"\r\n}\r\n"},
        {"an ending line, then a block", head + "Ending : a\r\nEnding {\r\n\"b\"\r\n}\r\n"},
        {"two openings", head + "Opening {\r\n\"a\"\r\n}\r\nOpening {\r\n\"b\"\r\n}\r\n"},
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
        if (ok) {
            EXPECT_EQ(SaveBytes(*again), whole) << length;
        }
        ExpectGameReadsAlike(whole, wrapped, std::to_string(length).c_str());
    }
}

// A NUL byte ends a line's text in the editor's reader but not in the
// game's, a 0x01 byte is the editor's own mark of a continued line, a CR
// not before a line feed is text to the game, and a lone lead byte ending a
// token's line cannot be written back: the editor refuses the file rather
// than read or write it differently.
// A lead byte takes the next byte as its trail whatever it is (a quote, a
// separator, a blank, the "&" of a continuation), as the game reads it; only
// the end of the line stands alone.
TEST(ScenwrightReadBack, LeadByteTakesAnyNextByteAsItsTrail)
{
    const std::string head = "ScenarioVer : 11\r\nMapFile : \"test.map\"\r\n";
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"a lead byte before the quote of a trading name",
         "ScenarioVer : 4\r\nMapFile : \"test.map\"\r\nTrading {\r\nT_A, \x8a\"\x98\x43\x91v\", 1500\r\n}\r\n"},
        {"a lead byte before a quote and a blank in a word",
         head + "WordAssign {\r\n\tSHIRO\t:\"\x8a\" \x8a\"\x8a \x8a,\"\r\n}\r\n"},
        {"a lead byte before the continuation mark",
         head + "WordAssign {\r\n\tSHIRO\t:\"\x8a&+\r\n}\r\n"},
    };
    for (const auto& c : cases)
        ExpectSavedFileReadsAlike(c.text, c.what);
}

TEST(ScenwrightReadBack, BytesTheEditorCannotCarryAreRefused)
{
    // A lone lead byte at the end of a token's line has no written form that
    // reads back as itself: the closing quote would become its trail.
    for (const std::string& line : {std::string("\tSHIRO\t:\0\"城\"\r\n", 15), std::string("/\x01 a comment\r\n"),
                                    std::string("\tSHIRO\t:A\x8a\r\n"), std::string("\tSHIRO\t:\"A\r\"\r\n")}) {
        CScenwrightTestEnv env;
        const std::string text =
            "ScenarioVer : 11\r\nMapFile : \"test.map\"\r\nWordAssign {\r\n" + line + "}\r\n";
        bool ok = true;
        auto doc = LoadDoc(text, &ok);
        EXPECT_FALSE(ok);
        EXPECT_EQ(doc->LoadError(), 4);
        EXPECT_EQ(env.prompts.messages, std::vector<std::string>{"構文エラー(Line No.4) "});
    }
}

std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A save reads its bytes back first: a document that would not come back as
// it is leaves the author's file untouched and stays modified, and the
// message names the first difference.
TEST(ScenwrightReadBack, SaveRefusesAFileThatReadsBackDifferently)
{
    const struct {
        const char* what;
        void (*edit)(CScenwrightDoc&);
        const char* message;
    } cases[] = {
        {"nothing changed", [](CScenwrightDoc&) {}, nullptr},
        {"a lone } line in the opening",
         [](CScenwrightDoc& d) { d.m_openingText = "一行\r\n}\r\n三行\r\n"; },
         "保存したファイルを読み直すと内容が一致しないため、保存を中止しました\nOpening の } の 1番目の項目 (Line No.37)"},
        {"a clan called NONE in a condition",
         [](CScenwrightDoc& d) { std::strcpy(d.m_daimyou[1].id, "NONE"); },
         "保存したファイルを読み直すと内容が一致しないため、保存を中止しました\n"
         "ConditionalEvent の CE_0000 の 2番目の項目 (Line No.213)"},
        {"an ID that continues its line", [](CScenwrightDoc& d) { std::strcpy(d.m_daimyou[1].id, "D&+"); },
         "保存したファイルを読み直すと内容が一致しないため、保存を中止しました\n"
         "読み直せません: 構文エラー(Line No.157) "},
    };
    for (const auto& c : cases) {
        CEditEnv edit;
        const std::string path = WriteTempFile("original bytes", "author.snr");
        c.edit(*edit.doc);
        edit.doc->SetModifiedFlag(TRUE);
        edit.prompts().Clear();
        const bool saved = edit.doc->OnSaveDocument(path.c_str()) != FALSE;
        EXPECT_EQ(saved, c.message == nullptr) << c.what;
        if (c.message) {
            EXPECT_EQ(edit.prompts().messages, std::vector<std::string>{c.message}) << c.what;
            EXPECT_EQ(FileBytes(path), "original bytes") << c.what;
            EXPECT_TRUE(edit.doc->IsModified()) << c.what;
        } else {
            EXPECT_TRUE(edit.prompts().messages.empty()) << c.what;
            EXPECT_EQ(FileBytes(path), SaveBytes(*edit.doc)) << c.what;
            EXPECT_FALSE(edit.doc->IsModified()) << c.what;
        }
    }
}

}  // namespace
