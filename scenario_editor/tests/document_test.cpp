// The scenario document: construction and new-document values, loading with
// its error codes, byte-stable round trips, and agreement with the game's
// reader of the same file.
#include "ScenwrightDoc.h"
#include "ScenwrightFixture.h"

#include "AfxArchive.h"
#include "AfxFile.h"
#include "AfxMemFile.h"
#include "FileUtil.h"

#include "ScenarioFixture.h"
#include "ScenarioReader.h"
#include "ScenarioTables.h"
#include "CtrlDulMap.h"
#include "World.h"
#include "WorldChecksum.h"
#include "WordAssign.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>
#include <string>

namespace {

// The sample mixes what the loader must handle: comments and a blank line to keep, a fraction in
// an integer column, commas and colons inside quotes, an unknown key continued by "&+", and an
// empty section. Many keys are left out on purpose, so tests can also check the values filled in
// for them. Several tests share it, so a changed line here moves their expectations.
const char kSample[] =
    "// sample scenario\r\n"
    "ScenarioVer : 11\t// version\r\n"
    "\r\n"
    "MapFile : \"test.map\"\r\n"
    "Title : \"テスト表記\"\r\n"
    "MainMapKakudai : 0, 0, 100, 80\r\n"
    "StartYear\t: 1560\r\n"
    "StartMonth\t: 4\r\n"
    "HeiUnit\t\t: 1\r\n"
    "BushouHojuu\t: NO\r\n"
    "DistanceLimit\t: 7\r\n"
    "RoadCostBroad\t\t: 45.9\r\n"
    "KouzanPicture\t\t\t: IMG_B\r\n"
    "BGM\t: \"a.mid\", \"b.mid\"\r\n"
    "Opening {\r\n"
    "\t\"最初の行\"\r\n"
    "\t// skipped\r\n"
    "\t\"a:b,c\"\r\n"
    "}\r\n"
    "Ending : \"終わり\"\r\n"
    "WordAssign {\r\n"
    "\t// words\r\n"
    "\tDAIMYOUKE\t: \"大名\"\r\n"
    "}\r\n"
    "KuniArea {\r\n"
    "\t// areas\r\n"
    "\tK2\t: 4, 10, 20, 30, 40\r\n"
    "}\r\n"
    "Language : JAPA&+\r\n"
    "NESE\r\n"
    "Daimyou {\r\n"
    "}\r\n";

// The constructor and OnNewDocument do separate work: the first leaves the castle-type table at
// count 0, and the second fills in five types. Both leave the words empty, unlike a load, which
// supplies default words.
TEST(ScenwrightDocument, ConstructionAndNewDocument)
{
    CScenwrightDoc doc;
    EXPECT_TRUE(doc.m_pristine);
    EXPECT_TRUE(doc.m_empty);
    EXPECT_EQ(doc.m_kuniAreaZoom[0], 3);
    EXPECT_EQ(doc.m_kuniArea[249].right, 100);
    EXPECT_EQ(doc.m_roadCost[0], 20);
    EXPECT_EQ(doc.m_specialPicture[8], -1);
    EXPECT_EQ(doc.m_shiroTypeCount, 0);
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(doc.m_shiroTypeCount, 5);
    EXPECT_STREQ(doc.m_shiroType[4].id, "ST_GENDAI");
    // The field is a signed short, so 0x8001 is stored as -32767. Without the cast the comparison
    // would be against 32769 and fail.
    EXPECT_EQ(doc.m_shiroType[1].castlePicture, static_cast<short>(0x8001));
    EXPECT_EQ(doc.m_shiroType[0].offsets[19], 30);
    EXPECT_TRUE(doc.m_words[0].IsEmpty());
    // A pristine document writes an empty file.
    EXPECT_EQ(SaveBytes(doc), "");
}

TEST(ScenwrightDocument, LoadsSampleValues)
{
    CScenwrightTestEnv env;
    bool ok = false;
    auto doc = LoadDoc(kSample, &ok);
    ASSERT_TRUE(ok) << (env.prompts.messages.empty() ? "" : env.prompts.messages[0]);
    // A clean load must also be silent: a warning would show up here even though the load
    // succeeded.
    EXPECT_TRUE(env.prompts.messages.empty());
    EXPECT_FALSE(doc->m_pristine);
    EXPECT_FALSE(doc->m_empty);
    EXPECT_STREQ(doc->m_title, "テスト表記");
    EXPECT_EQ(doc->m_startYear, 1560);
    EXPECT_EQ(doc->m_heiUnit, 1);
    EXPECT_FALSE(doc->m_bushouHojuu);
    EXPECT_EQ(doc->m_distanceLimit, 7);
    // The file says 45.9; the fraction is dropped, not rounded.
    EXPECT_EQ(doc->m_roadCost[0], 45);
    EXPECT_EQ(doc->m_specialPicture[0], 1);
    EXPECT_STREQ(doc->m_bgm[1], "b.mid");
    // The comment line inside the section is left out of the text, and each quoted line gets its
    // own CRLF. The colon and comma in "a:b,c" survive because they are inside an Opening line; a
    // Title is cut at its comma instead.
    EXPECT_STREQ(doc->m_openingText, "最初の行\r\na:b,c\r\n");
    // The one-line form of Ending gains the "%Player%" prefix and a closing CRLF on loading.
    EXPECT_STREQ(doc->m_endingText, "%Player%終わり\r\n");
    EXPECT_STREQ(doc->m_words[0], "大名");
        // The file sets only the first word, so this one shows that unset words get their default
        // text.
        EXPECT_STREQ(doc->m_words[1], "足軽兵");
    EXPECT_EQ(doc->m_kuniAreaZoom[1], 4);
    EXPECT_EQ(doc->m_kuniArea[1].bottom, 40);
    // K1 is not in the file. Its zoom is 5 after a load, not the 3 set by the constructor, so
    // loading replaces the constructed values of absent rows too.
    EXPECT_EQ(doc->m_kuniAreaZoom[0], 5);
    EXPECT_EQ(doc->m_shiroTypeCount, 5);
}

// The first save may differ from the sample, since known keys are rewritten in the editor's own
// layout. What must hold is that reading that output and saving again changes nothing.
TEST(ScenwrightDocument, RoundTripIsByteStable)
{
    CScenwrightTestEnv env;
    auto first = LoadDoc(kSample);
    const std::string written = SaveBytes(*first);
    // Kept lines come back as read, the unknown line with its continuation.
    EXPECT_NE(written.find("// sample scenario\r\nScenarioVer : 11\t// シナリオVersion\r\n\r\nMapFile"),
              std::string::npos);
    // The unknown key must keep its "&+" and the line after it together, or the continuation would
    // be left as a line of its own.
    EXPECT_NE(written.find("Language : JAPA&+\r\nNESE\r\n"), std::string::npos);
    EXPECT_NE(written.find("RoadCostBroad\t\t: 45\r\n"), std::string::npos);
    EXPECT_NE(written.find("\tK2\t\t\t\t\t:\t4,\t\t\t10,\t\t20,\t\t30,\t\t40\r\n"), std::string::npos);
    EXPECT_NE(written.find("Daimyou {\r\n}\r\n"), std::string::npos);
    // The empty section from the file takes the section's place in the output; a second Daimyou
    // after it would make the file fail to load with code 71.
    EXPECT_EQ(written.find("Daimyou {\r\n}\r\nDaimyou"), std::string::npos);

    bool ok = false;
    auto second = LoadDoc(written, &ok, "second.snr");
    ASSERT_TRUE(ok);
    EXPECT_EQ(SaveBytes(*second), written);
    EXPECT_STREQ(second->m_openingText, first->m_openingText);
    EXPECT_STREQ(second->m_endingText, first->m_endingText);
    // Compared with the number itself, not with the first document, so a wrong value read the same
    // way twice would still be caught.
    EXPECT_EQ(second->m_roadCost[0], 45);
}

// A new document has no loaded lines to follow, so its layout comes from an order text with one
// "&#Name#&" marker per section. The test starts from a short order and checks both the completed
// order and the bytes written from it.
TEST(ScenwrightDocument, NewScenarioOrder)
{
    CScenwrightTestEnv env;
    CScenwrightDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    ASSERT_EQ(doc.LoadMapFile(WriteTempFile("", "new.map").c_str()), 0);
    // The name is set by hand here because the saved MapFile line is expected to carry this short
    // name, not the temporary path given to LoadMapFile.
    doc.m_mapFileName = "new.map";
    doc.SetSectionOrder("&#ScenarioVer#&\n\n&#MapFile#&\n");
    // The two given markers and the blank line between them stay in front, and the sections the
    // order lacks are added behind them.
    doc.UpgradeSectionOrder();
    const std::string text = static_cast<const char*>(doc.SectionOrder());
    EXPECT_EQ(text.find("&#ScenarioVer#&\n\n&#MapFile#&\n&#Title#&\n&#MainMapKakudai#&\n&#StartYear#&\n"), 0u);
    EXPECT_NE(text.find("&#Bushou#&\n&#ConditionalEvent#&\n&#ColorPallet#&\n&#Label#&\n"), std::string::npos);
    // The new document's main map area spans the map, and the file text below is expected to give
    // that area as four zeros.
    EXPECT_EQ(doc.m_mainMapArea.right, doc.Map()->GetMapWidth());
    EXPECT_EQ(doc.m_mainMapArea.bottom, doc.Map()->GetMapHeight());
    const std::string written = SaveBytes(doc);
    EXPECT_EQ(written.find("ScenarioVer : 11\t// シナリオVersion\r\n\r\nMapFile : \"new.map\"\r\nTitle : \"\"\r\n"
                           "MainMapKakudai : 0, 0, 0, 0\r\nStartYear\t: 1550\r\n"),
              0u);
    // These two keys must not appear in a new scenario's file at all, not even with a default
    // value.
    EXPECT_EQ(written.find("TekiJouTsuuka"), std::string::npos);
    EXPECT_EQ(written.find("ShiroOffset"), std::string::npos);
}

struct ErrorCase {
    const char* text;
    int code;
    // The line number shown in the message, counted from 1 over the whole file.
    int line;
};

// Each bad text must give its code, its line number and the message built from both. The first
// table covers the version, the map and the section openings; the second covers the keys and
// section rows after a valid head.
TEST(ScenwrightDocument, LoadErrors)
{
    const std::string head = "ScenarioVer : 11\nMapFile : test.map\n";
    const ErrorCase cases[] = {
        {"MapFile : test.map\n", 80, 1},
        {"ScenarioVer : 11\n", 81, 1},
        {"Cipher : 1\nScenarioVer : 11\n", 122, 1},
        {"ScenarioVer : 11\nMapFile : missing.map\n", 47, 2},
        {"ScenarioVer : 11\nMapFile : bad.map\n", 48, 2},
        {"ScenarioVer : 11\nMapFile : big.map\n", 49, 2},
        {"ScenarioVer : 11\nMapFile : test.map\nMapFile : test.map\n", 68, 3},
        {"MapFile : test.map\nScenarioVer : 1.5\n", 22, 2},
        {"MapFile : test.map\nScenarioVer : 11\nScenarioVer : 11\n", 69, 3},
        {"ScenarioVer : 11\nKuniArea {\n}\nMapFile : test.map\n", 81, 1},
        // Text after "{" is the block's first line to the game.
        {"ScenarioVer : 11\nMapFile : test.map\nEnding { : 2000\n\"x\"\n}\n", 4, 3},
        {"ScenarioVer : 11\nMapFile : test.map\nWordAssign { SHIRO : \"x\"\n}\n", 4, 3},
    };
    for (const ErrorCase& c : cases) {
        CScenwrightTestEnv env;
        // Starts as true, so the check below passes only if LoadDoc really reports the failure.
        bool ok = true;
        auto doc = LoadDoc(c.text, &ok);
        EXPECT_FALSE(ok) << c.text;
        EXPECT_EQ(doc->LoadError(), c.code) << c.text;
        // One failure must give one prompt; a second message for the same file would fail here.
        ASSERT_EQ(env.prompts.messages.size(), 1u) << c.text;
        CString expected;
        expected.Format("%s(Line No.%d) ", doc->GetLoadErrorMessage(c.code), c.line);
        EXPECT_EQ(env.prompts.messages[0], static_cast<const char*>(expected)) << c.text;
        // A failed load leaves no castle types and no words, not even the defaults that a
        // successful load fills in.
        EXPECT_TRUE(doc->m_empty);
        EXPECT_EQ(doc->m_shiroTypeCount, 0);
        EXPECT_TRUE(doc->m_words[0].IsEmpty());
    }
    const ErrorCase body[] = {
        {"StartYear\n", 4, 3},
        {"StartYear : x\n", 22, 3},
        {"StartYear : 99999999999\n", 22, 3},
        {"HeiUnit : 5\n", 82, 3},
        {"HeiUnit : 1.0\n", 22, 3},
        {"BushouHojuu : MAYBE\n", 4, 3},
        {"TekiJouTsuuka : 1\n", 4, 3},
        {"KouzanPicture : NOPE\n", 100, 3},
        {"DistanceLimit : 0\n", 123, 3},
        {"DistanceLimit : 100000001\n", 123, 3},
        {"MainMapKakudai : 1, 2, 3\n", 4, 3},
        {"MainMapKakudai : 1, 2, 3, 4, 5\n", 4, 3},
        {"ShiroNameOffset : 1, 2\n", 4, 3},
        {"Opening\n", 4, 3},
        {"Opening {\n\"a\"\n", 4, 5},
        {"Opening {\n\"a\" \"b\"\n}\n", 4, 4},
        {"WordAssign {\nFOO : \"x\"\n}\n", 103, 4},
        {"WordAssign {\nSHIRO\n}\n", 4, 4},
        {"KuniArea {\nK9 : 1, 0, 0, 1, 1\n}\n", 13, 4},
        {"KuniArea {\nK1 : 1, 0, 0, 1\n}\n", 4, 4},
        {"KuniArea {\nK1 : 1, 0, 0, 1, 1, 1\n}\n", 4, 4},
        {"KuniArea {\n}\nKuniArea {\n}\n", 70, 5},
        {"Daimyou {\n}\nDaimyou {\n}\n", 71, 5},
        {"Shiro {\n}\nShiro {\n}\n", 72, 5},
        {"Event x\n", 4, 3},
        {"Daimyou {\n", 4, 4},
        {"Start&+\nYear : x\n", 22, 4},
    };
    for (const ErrorCase& c : body) {
        CScenwrightTestEnv env;
        auto doc = LoadDoc(head + c.text);
        EXPECT_EQ(doc->LoadError(), c.code) << c.text;
        CString expected;
        expected.Format("%s(Line No.%d) ", doc->GetLoadErrorMessage(c.code), c.line);
        // Only the first message is compared, so at least one must exist before it is indexed.
        ASSERT_FALSE(env.prompts.messages.empty());
        EXPECT_EQ(env.prompts.messages[0], static_cast<const char*>(expected)) << c.text;
    }
}

// A new document reads its first map file into the empty map it was made
// with: a map that fails (here one with too many provinces, which the loader
// fills in) must not stay behind, and the document still reads a good one.
TEST(ScenwrightDocument, AFailedMapLeavesTheDocumentAnEmptyMap)
{
    for (const char* name : {"missing.map", "bad.map", "big.map"}) {
        CScenwrightTestEnv env;
        CScenwrightDoc doc;
        // Reads into the same document each time, which is the point of this test; LoadDoc hands
        // back a document of its own. The archive is declared after the memory file and so is
        // destroyed before it, and the text outlives both.
        auto read = [&doc](const std::string& text) {
            CMemFile file(reinterpret_cast<const BYTE*>(text.data()), static_cast<UINT>(text.size()));
            CArchive ar(&file, CArchive::load);
            doc.Serialize(ar);
            return doc.LoadError();
        };
        EXPECT_NE(read(std::string("ScenarioVer : 11\nMapFile : ") + name + "\n"), 0) << name;
        // The map object itself must still exist after the failure, since the next read loads into
        // it.
        ASSERT_NE(doc.Map(), nullptr) << name;
        EXPECT_EQ(doc.Map()->m_KuniCount, 0) << name;
        // The good file is read by the very document that just failed, so leftovers such as
        // provinces from big.map would show in the counts below.
        EXPECT_EQ(read("ScenarioVer : 11\nMapFile : test.map\n"), 0) << name;
        EXPECT_EQ(doc.Map()->m_KuniCount, 4) << name;
        // The document keeps its own province count beside the map's, and the two must agree after
        // the load.
        EXPECT_EQ(doc.m_kuniCount, 4) << name;
    }
}

// These odd inputs are accepted, and the test fixes the values they give so that a stricter parser
// does not start refusing existing files.
TEST(ScenwrightDocument, AcceptedEdgeCases)
{
    const std::string head = "ScenarioVer : 11\nMapFile : test.map\n";
    CScenwrightTestEnv env;
    // The text ends without a line feed on purpose, and "Start&+" followed by "Year" must join
    // into StartYear.
    auto doc = LoadDoc(head + "Title : \"a,b\"\nStart&+\nYear : -\nMapMinWidth : 3");
    ASSERT_EQ(doc->LoadError(), 0);
    // A comma ends the title even inside quotes, so "a,b" loads as "a".
    EXPECT_STREQ(doc->m_title, "a");
    // A lone minus sign counts as the number 0, whereas a letter there is error 22.
    EXPECT_EQ(doc->m_startYear, 0);
    EXPECT_EQ(doc->m_mapMinWidth, 3);   // no final LF

    // A comment as the last line closes a section.
    doc = LoadDoc(head + "KuniArea {\nK1 : 2, 1, 2, 3, 4\n// end");
    EXPECT_EQ(doc->LoadError(), 0);
    // The row is zoom, left, top, right, bottom, so 2, 1, 2, 3, 4 gives right = 3.
    EXPECT_EQ(doc->m_kuniArea[0].right, 3);
}

TEST(ScenwrightDocument, OldVersionsAndOldFormMap)
{
    CScenwrightTestEnv env;
    // DistanceLimit and MainMapKakudai stand before ScenarioVer and MapFile on purpose, to show
    // which values are converted whatever the order and which depend on what was already read.
    auto doc = LoadDoc("DistanceLimit : 6\nMainMapKakudai : 1, 2, 3, 4\nScenarioVer : 4\n"
                       "MapFile : old.map\nKuniArea {\nK1 : 3, 10, 20, 30, 40\n}\n");
    ASSERT_EQ(doc->LoadError(), 0);
    // The 6 in the file becomes 12, although its line comes before the version is known.
    EXPECT_EQ(doc->m_distanceLimit, 12);
    // Before MapFile there is no old-form map, so the area stays as read.
    EXPECT_EQ(doc->m_mainMapArea.right, 3);
    EXPECT_EQ(doc->m_kuniAreaZoom[0], 3);
    // The area follows the old-form map, so its coordinates double: 10, 20, 30, 40 become 20, 40,
    // 60, 80. The zoom of 3 is not a coordinate and stays.
    EXPECT_EQ(doc->m_kuniArea[0].left, 20);
    EXPECT_EQ(doc->m_kuniArea[0].bottom, 80);
    // The conversion is announced by a single message that names both the file's version and the
    // version it is converted to.
    ASSERT_EQ(env.prompts.messages.size(), 1u);
    EXPECT_NE(env.prompts.messages[0].find("(Version 4)"), std::string::npos);
    EXPECT_NE(env.prompts.messages[0].find("(Version 11)"), std::string::npos);

    const std::string written = SaveBytes(*doc);
    // The converted numbers are what gets saved, so loading the result must not convert them
    // again: 80 must not become 160, nor 12 become 24.
    EXPECT_NE(written.find("\tK1\t\t\t\t\t:\t3,\t\t\t20,\t\t40,\t\t60,\t\t80\r\n"), std::string::npos);
    auto again = LoadDoc(written, nullptr, "again.snr");
    ASSERT_EQ(again->LoadError(), 0);
    EXPECT_EQ(again->m_kuniArea[0].bottom, 80);
    EXPECT_EQ(again->m_distanceLimit, 12);
    EXPECT_EQ(SaveBytes(*again), written);
}

// An empty word in the file loads as empty but is left out when saved, so the next load gives the
// default word.
TEST(ScenwrightDocument, EmptiedWordIsNotWritten)
{
    CScenwrightTestEnv env;
    auto doc = LoadDoc("ScenarioVer : 11\nMapFile : test.map\nWordAssign {\nKOKU : \"\"\n}\n");
    ASSERT_EQ(doc->LoadError(), 0);
    EXPECT_STREQ(doc->m_words[WORD_KOKU], "");
    const std::string written = SaveBytes(*doc);
    // The tabs around the name limit the search to a WordAssign row.
    EXPECT_EQ(written.find("\tKOKU\t"), std::string::npos);
    auto again = LoadDoc(written, nullptr, "again.snr");
    EXPECT_STREQ(again->m_words[WORD_KOKU], "石");
}

// A file enciphered by the game's cipher is refused at its first line.
TEST(ScenwrightDocument, EncipheredFileIsRefused)
{
    std::uint32_t count = 0, sum = 0;
    // The buffer is far larger than the text and starts zero-filled, so the enciphered result can
    // be read back as a C string below.
    std::vector<char> body(4096);
    CScenarioReader::EncipherLine(body.data(), "secret 0000ABCD\nScenarioVer : 11\nMapFile : test.map\n",
                                  count, sum);
    CScenwrightTestEnv env;
    // The leading "Cipher " puts the key word on the first line. The code is 122, the same as for
    // the plain "Cipher : 1" line in the error table.
    auto doc = LoadDoc(std::string("Cipher ") + body.data());
    EXPECT_EQ(doc->LoadError(), 122);
    ASSERT_EQ(env.prompts.messages.size(), 1u);
    EXPECT_NE(env.prompts.messages[0].find("(Line No.1)"), std::string::npos);
}

// A section given twice is written once, at its first place, so the saved
// file reads back.
TEST(ScenwrightDocument, SectionGivenTwiceIsWrittenOnce)
{
    CScenwrightTestEnv env;
    // Event may be given twice, unlike KuniArea, Daimyou and Shiro, whose second section is an
    // error. The comment between the two sections has to survive the merge.
    auto doc = LoadDoc("ScenarioVer : 11\nMapFile : test.map\nEvent {\nE_A, \"a\"\n}\n// between\n"
                       "Event {\nE_B, \"b\"\n}\n");
    ASSERT_EQ(doc->LoadError(), 0);
    const std::string written = SaveBytes(*doc);
    // The rows of both sections end up in one block, in the order they were read.
    const size_t first = written.find("Event {\r\n\tE_A,\t\t\t\t\t\"a\"\r\n\tE_B,\t\t\t\t\t\"b\"\r\n}\r\n");
    ASSERT_NE(first, std::string::npos) << written;
    // The search starts just past the merged section's first letter, so it can only find another
    // one.
    EXPECT_EQ(written.find("\nEvent {", first + 1), std::string::npos);
    EXPECT_NE(written.find("// between\r\n"), std::string::npos);
    auto again = LoadDoc(written, nullptr, "again.snr");
    EXPECT_EQ(again->LoadError(), 0);
    EXPECT_EQ(again->m_eventCount, 2);
}

TEST(ScenwrightDocument, MapFileNameTooLong)
{
    CScenwrightTestEnv env;
    // The name is 100 characters long and the load must stop at its length, with a code of its
    // own, not with the 47 of a map that is missing.
    auto doc = LoadDoc("ScenarioVer : 11\nMapFile : " + std::string(100, 'm') + "\n");
    EXPECT_EQ(doc->LoadError(), Scenwright::LE_MAP_NAME_TOO_LONG);
}

// Every file the editor writes loads in the game with the same values.
TEST(ScenwrightDocument, GameReadsWhatTheEditorWrites)
{
    CScenwrightTestEnv env;
    auto doc = LoadDoc(kSample);
    ASSERT_EQ(doc->LoadError(), 0);
    const std::string written = SaveBytes(*doc);
    const std::string path = WriteTempFile(written, "for_game.snr");
    CScenarioReader reader;
    // The game's reader puts most of its results into globals, so the g_ values below are those of
    // this load until the next one replaces them.
    ASSERT_EQ(reader.LoadScenarioFile(path.c_str()), 0) << static_cast<const char*>(LastMessage());
    EXPECT_STREQ(g_title, doc->m_title);
    EXPECT_EQ(g_startYear, doc->m_startYear);
    EXPECT_EQ(g_heiUnit, doc->m_heiUnit);
    // The game holds this limit at ten times the number in the file: 7 is held as 70.
    EXPECT_EQ(g_distanceLimit, doc->m_distanceLimit * 10);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(g_roadCost[i], doc->m_roadCost[i]) << i;
    EXPECT_STREQ(g_wordAssign[0], doc->m_words[0]);
    EXPECT_STREQ(g_wordAssign[WORD_KOKU], "石");   // emptied words are the defaults again
    EXPECT_STREQ(reader.bgmBattle, doc->m_bgm[1]);

    // The game reads the original and the edited file alike.
    const std::string original = WriteTempFile(kSample, "original.snr");
    // This second load overwrites the globals, so the checks after it compare the original file's
    // values with the document.
    CScenarioReader before;
    ASSERT_EQ(before.LoadScenarioFile(original.c_str()), 0);
    EXPECT_EQ(g_distanceLimit, doc->m_distanceLimit * 10);
    // The original still says 45.9 while the saved file says 45; the game gets 45 from both.
    EXPECT_EQ(g_roadCost[0], 45);
}

}  // namespace

namespace {

// Opens in binary mode, so CRLF pairs are not translated and sizes stay exact. A file that cannot
// be opened gives an empty string, the same as an empty file.
std::string ReadFileBytes(const std::string& path)
{
    std::string bytes;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
            bytes.append(buffer, n);
        std::fclose(f);
    }
    return bytes;
}

// A save must either replace the whole file and clear the modified flag, or fail and leave both
// the old bytes and the flag as they were.
TEST(ScenwrightDocument, SaveIsSafe)
{
    CScenwrightTestEnv env;
    auto doc = LoadDoc(kSample);
    ASSERT_EQ(doc->LoadError(), 0);
    const std::string target = WriteTempFile("old bytes", "target.snr");
    // Set first, so that a cleared flag afterwards proves that the save cleared it.
    doc->SetModifiedFlag(TRUE);
    ASSERT_TRUE(doc->OnSaveDocument(target.c_str()));
    EXPECT_EQ(ReadFileBytes(target), SaveBytes(*doc));
    EXPECT_FALSE(doc->IsModified());

    // The temporary file cannot be made (a folder stands in its place): the
    // target keeps its bytes, the flag stays.
    const std::string kept = WriteTempFile("kept bytes", "kept.snr");
    // SafeWriteTempPath names the file the save writes first; a directory of that name makes
    // opening it fail.
    std::filesystem::create_directories(SafeWriteTempPath(kept.c_str()));
    doc->SetModifiedFlag(TRUE);
    EXPECT_FALSE(doc->OnSaveDocument(kept.c_str()));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(ReadFileBytes(kept), "kept bytes");
    // The blocking folder is removed so that it does not stay behind and spoil a later run.
    std::filesystem::remove_all(SafeWriteTempPath(kept.c_str()));

    // A target in a folder that does not exist: nothing written, the flag stays.
    doc->SetModifiedFlag(TRUE);
    // Appending to the file's name gives "x.snr.dir/none.snr", whose parent folder was never made.
    const std::string missing = WriteTempFile("", "x.snr") + ".dir/none.snr";
    EXPECT_FALSE(doc->OnSaveDocument(missing.c_str()));
    EXPECT_TRUE(doc->IsModified());
    // Nothing was created, so the open inside ReadFileBytes fails and gives an empty string.
    EXPECT_TRUE(ReadFileBytes(missing).empty());
}

TEST(ScenwrightDocument, FolderKeepsTrailBytes)
{
    // "表" ends in 0x5C: the folder is cut at the real separator only.
    CScenwrightTestEnv env;
    const std::string path = WriteTempFile("", "x.snr");
    // "x.snr" is five characters, so cutting five off the end leaves the folder with its closing
    // separator, the form that m_scenarioFolder is expected to have.
    const std::string folder = path.substr(0, path.size() - 5);
    CScenwrightDoc doc;
    CFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
    CArchive ar(&file, CArchive::load);
    doc.SetScenarioFolder(ar);
    EXPECT_EQ(doc.m_scenarioFolder, folder);
    // The archive is closed before the file it reads from, the order MFC-style archives need.
    ar.Close();
    file.Close();

    // "表" ends in the byte 0x5C, which is no separator there.
    EXPECT_EQ(CScenwrightDoc::FolderOf("C:\\シナリオ\\表\\a.snr"), "C:\\シナリオ\\表\\");
    // A plain byte search for the last backslash would stop inside "表" and return "C:\\表"; the cut
    // has to step over whole characters.
    EXPECT_EQ(CScenwrightDoc::FolderOf("C:\\表a.snr"), "C:\\");
    // A bare file name gives an empty folder, not the current directory.
    EXPECT_EQ(CScenwrightDoc::FolderOf("a.snr"), "");
}

// A key or section the file lacks holds, once loaded, what the game holds
// for it, and the saved file gives the game the same values; a new
// document keeps the values it is built with.
TEST(ScenwrightDocument, KeysAFileLacksTakeTheGamesValues)
{
    CScenwrightTestEnv env;
    const std::string sparse = "ScenarioVer : 11\nMapFile : test.map\n";
    // The full sample is loaded first so that its title, year and distance limit would show up if
    // the second load did not reset them.
    auto doc = LoadDoc(kSample);
    ASSERT_EQ(doc->LoadError(), 0);
    // A second load into the same document keeps nothing of the first.
    const std::string path = WriteTempFile(sparse, "sparse.snr");
    ASSERT_TRUE(doc->OnOpenDocument(path.c_str()));
    ASSERT_EQ(doc->LoadError(), 0);
    // The game reads the same sparse file, so its globals serve as the expected values and no
    // defaults are copied into this test.
    CScenarioReader reader;
    ASSERT_EQ(reader.LoadScenarioFile(path.c_str()), 0);
    EXPECT_STREQ(doc->m_title, g_title);
    EXPECT_EQ(doc->m_startYear, g_startYear);
    EXPECT_EQ(doc->m_startMonth, g_startMonth);
    EXPECT_EQ(doc->m_heiUnit, g_heiUnit);
    EXPECT_EQ(doc->m_distanceLimit * 10, g_distanceLimit);
    // Each pair is the document's value and the game's. The first and third entries of
    // g_teppouCost are doubles cast to int to fit the table; the second can be fractional and is
    // compared separately below.
    const int values[][2] = {{doc->m_shiroDotSize, g_shiroDotSize},
                             {doc->m_shiroHyourouMax, g_shiroHyourouMax},
                             {doc->m_uchijiniKakuritsu, g_uchijiniKakuritsu},
                             {doc->m_seppukuKakuritsu, g_seppukuKakuritsu},
                             {doc->m_bushouHojuu, g_bushouHojuu},
                             {doc->m_juuzokuJoukenHosei, g_juuzokuJoukenHosei},
                             {doc->m_shinjuuJoukenHosei, g_shinjuuJoukenHosei},
                             {doc->m_dokuritsuJoukenHosei, g_dokuritsuJoukenHosei},
                             {doc->m_kishuu, g_kishuu},
                             {doc->m_keiryaku, g_keiryaku},
                             {doc->m_standardAge, reader.standardAge},
                             {doc->m_mapMinWidth, g_mainMapMinimumWidth},
                             {doc->m_teppouCostStart, static_cast<int>(g_teppouCost[0])},
                             {doc->m_teppouCostMin, static_cast<int>(g_teppouCost[2])},
                             {doc->m_teppouKouka[0], g_teppouKouka[0]}};
    for (size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(values[i][0], values[i][1]) << i;
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(doc->m_roadCost[i], g_roadCost[i]) << i;
    for (int i = 0; i < PICTURE_ID_COUNT; ++i)
        EXPECT_EQ(doc->m_specialPicture[i], g_pictureIds[i]) << i;
    EXPECT_DOUBLE_EQ(doc->m_teppouCostFall, g_teppouCost[1]);
    for (int i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(doc->m_teppouSoubiRitsu[i], g_teppouSoubiRitsu[i]) << i;
    // The document ends the text with a CRLF that the game's copy does not have.
    EXPECT_STREQ(doc->m_endingText, CString(g_endingText) + "\r\n");
    const std::string written = SaveBytes(*doc);
    // Values taken from the game are written out even though the file lacked them. Without this
    // line in the output, a document holding 15 would depend on the reader's default.
    EXPECT_NE(written.find("DistanceLimit\t: 15\r\n"), std::string::npos);
    ExpectGameReadsAlike(sparse, written);

    // A new document deliberately differs from a loaded one: its distance limit is 5, where the
    // sparse file gives 15. Merging the two sets of defaults would break one of these halves.
    CScenwrightDoc fresh;
    ASSERT_TRUE(fresh.OnNewDocument());
    EXPECT_EQ(fresh.m_distanceLimit, 5);
    EXPECT_EQ(fresh.m_startMonth, 1);
    EXPECT_EQ(fresh.m_shiroDotSize, 2);
    EXPECT_EQ(fresh.m_teppouCostStart, 100);
    EXPECT_DOUBLE_EQ(fresh.m_teppouSoubiRitsu[2], 0.0);
}

// The sample scenario of the game opens in the editor, and the file the
// editor saves from it loads in the game with the same values.
TEST(ScenwrightDocument, TheSampleScenarioRoundTripsIntoTheGame)
{
    // Opened only to see whether the scenario is there; a build without it skips the test instead
    // of failing.
    std::FILE* f = std::fopen(ZO_SAMPLE_SCENARIO, "rb");
    if (!f)
        GTEST_SKIP() << "no sample scenario in this build";
    std::fclose(f);
    // The real map beside the scenario, not the test map of other tests.
    struct GameMapLoader {
        // Installs the null loader and keeps the previous one, which the destructor puts back.
        // That also happens when an ASSERT leaves the test early, so later tests get their loader
        // again.
        ScenarioMapLoader kept = SetScenarioMapLoader(nullptr);
        ~GameMapLoader() { SetScenarioMapLoader(kept); }
    } gameMap;
    // The editor has a map loader setting separate from the game's, so both must be reset for the
    // two to read the real map.
    Scenwright::SetMapLoader(nullptr);
    StartRecordingMessages();
    CPromptRecorder prompts;
    SetScenwrightPrompts(&prompts);
    CScenwrightDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(ZO_SAMPLE_SCENARIO)) << static_cast<const char*>(LastMessage());
    ASSERT_EQ(doc.LoadError(), 0);
    // Saved beside the original, so that its map file is found the same way.
    const std::string saved = CScenwrightDoc::FolderOf(ZO_SAMPLE_SCENARIO) + "sample_saved_by_editor.snr";
    ASSERT_TRUE(doc.OnSaveDocument(saved.c_str()));
    CScenarioReader original;
    ASSERT_EQ(original.LoadScenarioFile(ZO_SAMPLE_SCENARIO), 0);
    // Taken before the edited file is loaded, because that load overwrites the world the checksum
    // is made from.
    const std::uint64_t before = WorldChecksum();
    // A copy, not a reference: the global changes with the next load, and a reference would
    // compare it with itself.
    const MAIN_MAP_RECT area = g_mainMapRect;
    CScenarioReader edited;
    ASSERT_EQ(edited.LoadScenarioFile(saved.c_str()), 0) << static_cast<const char*>(LastMessage());
    EXPECT_EQ(WorldChecksum(), before);
    EXPECT_EQ(g_mainMapRect.set, area.set);
    EXPECT_EQ(g_mainMapRect.left, area.left);
    EXPECT_EQ(g_mainMapRect.bottom, area.bottom);
    // Field by field: the header values, words, tables and events.
    int codeBefore = -1, codeAfter = -1;
    const std::string first = GameFileImage(ZO_SAMPLE_SCENARIO, codeBefore);
    const std::string second = GameFileImage(saved.c_str(), codeAfter);
    EXPECT_EQ(codeBefore, 0);
    EXPECT_EQ(codeAfter, 0);
    // -1 means that no differing position was found; otherwise the result tells where the two
    // images part.
    EXPECT_EQ(FirstDifference(first, second), -1);
    std::remove(saved.c_str());
    // The recorder is a local object, so the pointer to it must be cleared before the test ends.
    SetScenwrightPrompts(nullptr);
}

}  // namespace
