// The table sections: version gates, errors, round trips and agreement with
// the game's reader.
#include "ScenwrightDoc.h"
#include "ScenwrightFields.h"
#include "ScenwrightFixture.h"

#include "ScenarioFixture.h"
#include "ScenarioReader.h"
#include "ScenarioTables.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds the two header lines the tests put in front of their sections. The version number picks
// the form the rows after it must have, so a section built for one version goes with the same
// number here. The map name matters too: with "old.map" the castle and route tests below expect
// doubled coordinates, with the default "test.map" they do not.
std::string Head(int version, const char* map = "test.map")
{
    return "ScenarioVer : " + std::to_string(version) + "\nMapFile : " + map + "\n";
}

// Loads one clan row per version form and compares the values, then saves and loads again. The
// later forms put new fields in the middle of the row as well as at its end: the mining value
// stands before the funds from version 2 on, and version 10 puts its two keywords in front of the
// description that version 7 brought. A field the form lacks must come out with its default, such
// as 10 for gun in versions 1 and 2.
TEST(ScenwrightDaimyou, VersionGates)
{
    // The columns after the row text are the values expected in the document. The keywords are
    // stored as small numbers: NO gives notPlayable 1 and YES gives 0, while STATIC gives
    // behaviour 1 and NOATTACK gives 2. Rows below version 10 have no such keywords and expect 0
    // for both.
    const struct {
        int version;
        const char* line;
        int mining, gun, ships, notPlayable, behaviour;
        // The version 7 row checks three things at once: the comma inside the quotes does not
        // split the field, the backslash and n become CR LF, and the second byte of 表 is not taken
        // for a backslash.
        const char* description;
    } cases[] = {
        {1, "D_A, \"甲\", NORMAL, 3, 500", 0, 10, 3, 0, 0, ""},
        {2, "D_A, \"甲\", AINU, 3, 40, 500", 40, 10, 3, 0, 0, ""},
        {3, "D_A, \"甲\", NORMAL, 3, 40, 500, 20", 40, 20, 3, 0, 0, ""},
        {5, "D_A, \"甲\", NORMAL, 3, 40, 500, 20, 7", 40, 20, 7, 0, 0, ""},
        {7, "D_A, \"甲\", NORMAL, 3, 40, 500, 20, 7, \"a,b\\n表c\"", 40, 20, 7, 0, 0, "a,b\r\n表c"},
        {10, "D_A, \"甲\", RYUUKYUU, 3, 40, 500, 20, 7, NO, NOATTACK, \"\"", 40, 20, 7, 1, 2, ""},
        {11, "D_A, \"甲\", NORMAL, 3, 40, -1, 20, 7, YES, STATIC, \"x\"", 40, 20, 7, 0, 1, "x"},
    };
    for (const auto& c : cases) {
        CScenwrightTestEnv env;
        auto doc = LoadDoc(Head(c.version) + "Daimyou {\n" + c.line + "\n}\n");
        ASSERT_EQ(doc->LoadError(), 0) << c.line;
        ASSERT_EQ(doc->m_daimyouCount, 1);
        // This is a reference into the document, not a copy, so doc has to stay alive and
        // unchanged until the comparison with the second load further down.
        const Scenwright::DAIMYOU_DATA& d = doc->m_daimyou[0];
        EXPECT_STREQ(d.name, "甲");
        EXPECT_EQ(d.mining, c.mining) << c.line;
        EXPECT_EQ(d.gunCollection, c.gun) << c.line;
        EXPECT_EQ(d.shipBuilding, c.ships) << c.line;
        EXPECT_EQ(d.notPlayable, c.notPlayable) << c.line;
        EXPECT_EQ(d.behaviour, c.behaviour) << c.line;
        EXPECT_STREQ(doc->m_daimyouDescription[0], c.description) << c.line;

        // Written as version 11, read back the same.
        const std::string written = SaveBytes(*doc);
        auto again = LoadDoc(written, nullptr, "again.snr");
        ASSERT_EQ(again->LoadError(), 0) << written;
        // Compares the whole block, with padding and the bytes behind the end of each text
        // included. The loader therefore has to leave unused bytes the same on both loads; a
        // buffer filled only up to its terminator would make this differ at random.
        EXPECT_EQ(std::memcmp(&again->m_daimyou[0], &d, sizeof d), 0) << c.line;
        EXPECT_STREQ(again->m_daimyouDescription[0], c.description);
        // The first save may change the layout and the version of the input, but a second save has
        // nothing left to change, so it must give the same bytes.
        EXPECT_EQ(SaveBytes(*again), written);
    }
}

// Each row has one thing wrong and names the code the load must end with. Code 4 stands for a
// wrong number of fields and also for an unknown word in the playable field; an unknown clan kind
// has its own code 6, and a number that cannot be read gives 22.
TEST(ScenwrightDaimyou, Errors)
{
    // The version is part of the case: the row with a description under version 6 is refused with
    // 4, since that form has no such field yet. The last row shows why texts with commas need
    // quotes: a,b without them counts as two fields, one too many.
    const struct {
        int version;
        const char* lines;
        int code;
    } cases[] = {
        {11, "D_A\n", 4},
        {11, "D_A, \"甲\", NORMAL, 3, 40, 500, 20, 7, YES, NORMAL, \"x\", 9\n", 4},
        {6, "D_A, \"甲\", NORMAL, 3, 40, 500, 20, 7, \"x\"\n", 4},
        {11, "D_A, \"123456789012345678901\", NORMAL, 3, 40, 500, 20, 7, YES, NORMAL, \"\"\n", 5},
        {11, "D_A, \"甲\", OTHER, 3, 40, 500, 20, 7, YES, NORMAL, \"\"\n", 6},
        {11, "D_12345678901234567890123X, \"甲\", NORMAL, 3, 40, 500, 20, 7, YES, NORMAL, \"\"\n", 7},
        {1, "D_A, \"甲\", NORMAL, 3, 500\nD_A, \"乙\", NORMAL, 3, 500\n", 8},
        {11, "D_A, \"甲\", NORMAL, 3, 501, 500, 20, 7, YES, NORMAL, \"\"\n", 46},
        {11, "D_A, \"甲\", NORMAL, 3, 40, 500, 101, 7, YES, NORMAL, \"\"\n", 58},
        {11, "D_A, \"甲\", NORMAL, 3, 40, 500, 20, 11, YES, NORMAL, \"\"\n", 77},
        {11, "D_A, \"甲\", NORMAL, 3, 40, 500, 20, 7, MAYBE, NORMAL, \"\"\n", 4},
        {11, "D_A, \"甲\", NORMAL, x, 40, 500, 20, 7, YES, NORMAL, \"\"\n", 22},
        {11, "D_A, \"a\", NORMAL, 3, 40, 500, 20, 7, YES, NORMAL, a,b\n", 4},
    };
    for (const auto& c : cases) {
        CScenwrightTestEnv env;
        auto doc = LoadDoc(Head(c.version) + "Daimyou {\n" + c.lines + "}\n");
        EXPECT_EQ(doc->LoadError(), c.code) << c.lines;
    }
    // 999 clans, as the game: the 1000th is refused.
    std::string many;
    // The 1000 rows have different IDs, D0 to D999, so that the check for duplicates (code 8) does
    // not answer before the table is full.
    for (int i = 0; i < 1000; ++i)
        many += "D" + std::to_string(i) + ", \"a\", NORMAL, 1, 2\n";
    {
        // The braces end this environment before the next one is made below, so the two do not
        // exist at the same time.
        CScenwrightTestEnv env;
        auto full = LoadDoc(Head(1) + "Daimyou {\n" + many + "}\n");
        EXPECT_EQ(full->LoadError(), 3);
    }
    // 25 bytes are accepted.
    CScenwrightTestEnv env;
    // The ID is D_ and 23 digits, 25 bytes. The error row above has one letter more, 26 bytes, and
    // gets code 7, so the two together fix the limit.
    auto doc = LoadDoc(Head(1) + "Daimyou {\nD_12345678901234567890123, \"a\", NORMAL, 1, 2\n}\n");
    EXPECT_EQ(doc->LoadError(), 0);
}

// Relations name clans by ID and are stored as indices into the clan table, so the Daimyou section
// has to come first in the text. The good case also checks the exact layout of the saved rows, the
// bad ones only their codes.
TEST(ScenwrightDoumei, ReadWriteAndErrors)
{
    // These rows have the version 1 form, so they fit Head(1) and no later version. D_A gets index
    // 0 and D_B index 1.
    const std::string clans = "Daimyou {\nD_A, \"a\", NORMAL, 1, 2\nD_B, \"b\", NORMAL, 1, 2\n}\n";
    CScenwrightTestEnv env;
    // The second row has colons between its fields where the first has commas. Both are read
    // alike, and the saved text below has commas in both rows. The comment line inside the section
    // is kept as well.
    auto doc = LoadDoc(Head(1) + clans + "Doumei {\n// c\nD_A, SHINJUU, D_B\nD_B : SHUKUTEKI : D_ALL\n}\n");
    ASSERT_EQ(doc->LoadError(), 0);
    ASSERT_EQ(doc->m_doumeiCount, 2);
    EXPECT_EQ(doc->m_doumei[0].relation, 2);
    EXPECT_EQ(doc->m_doumei[1].daimyou1, 1);
    // D_ALL is stored as -1, not as the index of a clan. Code that uses daimyou2 as an index has
    // to test for this first.
    EXPECT_EQ(doc->m_doumei[1].daimyou2, -1);
    const std::string written = SaveBytes(*doc);
    EXPECT_NE(written.find("Doumei {\r\n// c\r\n\tD_A,\t\t\t\t\tSHINJUU,\tD_B\r\n\tD_B,\t\t\t\t\tSHUKUTEKI,\tD_ALL\r\n}\r\n"),
              std::string::npos);

    // D_ALL is allowed as the second clan but not as the first, where it gets 14, the same code as
    // the unknown clan D_C. An unknown relation gives 20, and one field too few or too many gives
    // 4.
    const struct {
        const char* line;
        int code;
    } cases[] = {
        {"D_ALL, FUSEN, D_A\n", 14},
        {"D_A, FRIEND, D_B\n", 20},
        {"D_A, FUSEN, D_C\n", 14},
        {"D_A, FUSEN\n", 4},
        {"D_A, FUSEN, D_B, D_B\n", 4},
    };
    for (const auto& c : cases) {
        auto bad = LoadDoc(Head(1) + clans + "Doumei {\n" + c.line + "}\n");
        EXPECT_EQ(bad->LoadError(), c.code) << c.line;
    }
}

// ExpandNewlines turns the two characters backslash and n into CR LF. It has to step over two-byte
// characters as a whole: a search byte by byte would find 0x5C and "n" inside the first two
// letters here and break the text apart.
TEST(ScenwrightText, NewlinesKeepTrailBytes)
{
    // "表" ends in the byte 0x5C: followed by "n" it is no line break.
    EXPECT_STREQ(Scenwright::ExpandNewlines("表n\\nx"), "表n\r\nx");
    // The way back takes CR LF and a single LF alike, and CR LF must give one mark, not two.
    EXPECT_STREQ(Scenwright::CollapseNewlines("a\r\nb\nc"), "a\\nb\\nc");
}

// The game reads the clans and relations the editor writes as it reads them
// from the original file.
TEST(ScenwrightDaimyou, GameReadsTheSameValues)
{
    // D_A has the less usual choices (another kind, NO, STATIC, a description of two lines) and
    // D_B has negative numbers, so that signs and flags are checked on the way through both
    // readers. The KuniArea section is there for the rectangle checks at the end.
    const std::string text = Head(11) +
        "KuniArea {\nK1 : 4, 1, 2, 30, 40\n}\n"
        "Daimyou {\n"
        "D_A, \"甲\", AINU, 3, 40, 500, 20, 7, NO, STATIC, \"説明\\n二行\"\n"
        "D_B, \"乙\", NORMAL, -2, 0, -1, 0, 0, YES, NORMAL, \"\"\n"
        "}\n"
        "Doumei {\nD_A, JUUZOKU, D_B\nD_B, FUSEN, D_ALL\n}\n";
    CScenwrightTestEnv env;
    auto doc = LoadDoc(text);
    ASSERT_EQ(doc->LoadError(), 0);
    const std::string path = WriteTempFile(SaveBytes(*doc), "edited.snr");
    const std::string original = WriteTempFile(text, "original.snr");
    // The same checks run over the original text and over the saved one. The saved file thus has
    // to agree with the editor's values, and the original proves that the editor understood the
    // file as the game does.
    for (const std::string& file : {original, path}) {
        // The reader leaves its results in global tables such as g_daimyouInit, so every
        // comparison with one file has to be made before the next pass loads the other.
        CScenarioReader reader;
        ASSERT_EQ(reader.LoadScenarioFile(file.c_str()), 0) << file;
        ASSERT_EQ(reader.daimyouCount, doc->m_daimyouCount);
        // The editor and the game number the clan kinds differently. This table is indexed by the
        // editor's kind and gives the game's code.
        static const BYTE kindCode[3] = {1, 0, 2};
        for (int i = 0; i < doc->m_daimyouCount; ++i) {
            const Scenwright::DAIMYOU_DATA& d = doc->m_daimyou[i];
            const DAIMYOU_INIT& g = g_daimyouInit[i];
            EXPECT_STREQ(g.name, d.name);
            // The game packs three values into one byte: the kind in the low bits, the behaviour
            // from bit 4 and the not-playable flag in bit 7. For D_A, NO gives 1 * 128 and STATIC
            // gives 1 * 16, so its byte is 144 with the kind's code added. D_B, with YES and
            // NORMAL, has the kind's code alone.
            EXPECT_EQ(g.code, kindCode[d.kind] | d.notPlayable * 128 | d.behaviour * 16) << i;
            EXPECT_EQ(g.shikin, d.funds);
            EXPECT_EQ(g.koukaiGijutsu, d.navigation);
            // The game holds the mining value tenfold: the 40 of D_A is 400 there.
            EXPECT_EQ(g.kouzanGijutsu, d.mining * 10);
            EXPECT_EQ(g.teppouShuushuu, d.gunCollection);
            EXPECT_EQ(g.gunsenKenzou, d.shipBuilding);
        }
        // The game keeps a line break as LF.
        CString description = doc->m_daimyouDescription[0];
        // Without this the texts could not match, as the editor's copy has CR LF at the line
        // break. The change is made on a local copy, so the document keeps its own form for the
        // second pass of the loop.
        description.Replace("\r\n", "\n");
        EXPECT_STREQ(g_scenarioMessages[g_daimyouInit[0].messageIndex], description);
        // Indexed by the editor's relation number, giving the game's. SHINJUU, for example, is 2
        // in the editor and 6 in the game.
        static const short relationCode[5] = {2, 3, 6, 0, 1};
        ASSERT_EQ(g_doumeiInitCount, doc->m_doumeiCount);
        for (int i = 0; i < doc->m_doumeiCount; ++i) {
            EXPECT_EQ(g_doumeiInit[i].daimyou1, doc->m_doumei[i].daimyou1);
            EXPECT_EQ(g_doumeiInit[i].daimyou2, doc->m_doumei[i].daimyou2);
            EXPECT_EQ(g_doumeiInit[i].relation, relationCode[doc->m_doumei[i].relation]);
        }
        // The game keeps right and bottom one further.
        EXPECT_EQ(g_kuniArea[0].scale, doc->m_kuniAreaZoom[0]);
        EXPECT_EQ(g_kuniArea[0].left, doc->m_kuniArea[0].left);
        // The editor's rectangle includes its right and bottom edge, the game's ends just behind
        // them, so the two differ by one here but not on the left.
        EXPECT_EQ(g_kuniArea[0].right, doc->m_kuniArea[0].right + 1);
        EXPECT_EQ(g_kuniArea[0].bottom, doc->m_kuniArea[0].bottom + 1);
    }
}

}  // namespace

namespace {

// A Daimyou section with the clans D_A and D_B in the form of the version.
std::string Clans(int version)
{
    // The tests are in the order of the fields in a row, not of the versions: the two keywords of
    // version 10 go in before the description of version 7. Version 1 gives D_A, "n", NORMAL, 1,
    // 500 and version 11 gives D_A, "n", NORMAL, 1, 3, 500, 10, 3, YES, NORMAL, "". Moving a test
    // would put a value into the wrong field.
    std::string out = "Daimyou {\n";
    for (const char* id : {"D_A", "D_B"}) {
        out += std::string(id) + ", \"n\", NORMAL, 1, ";
        if (version >= 2)
            out += "3, ";
        out += "500";
        if (version >= 3)
            out += ", 10";
        if (version >= 5)
            out += ", 3";
        if (version >= 10)
            out += ", YES, NORMAL";
        if (version >= 7)
            out += ", \"\"";
        out += "\n";
    }
    return out + "}\n";
}

// Castle rows of five versions, each with the defaults expected for what its form lacks: 10 for
// the highest level before version 6, 0 for seaBase before version 8 and 0 for the type before
// version 4. Castles need their clan loaded first, so Clans is called with the same version.
TEST(ScenwrightShiro, VersionGates)
{
    const struct {
        int version;
        // The map changes the coordinates. The x of 10 becomes 10 * 128 = 1280 in the version 1
        // and 4 rows, and 2560 in the version 3 row, as old.map doubles it. From the version 6 row
        // on the factor 128 is gone: 10 stays 10, and old.map makes it 20.
        const char* map;
        const char* line;
        int maxLevel, x, seaBase, type;
        short maxKouzan;
    } cases[] = {
        {1, "test.map", "S_A, \"城\", K1, 3, 10, 20, 100, 90, 50, 40, YES, 5, 6, 70, D_B", 10, 1280, 0, 0, 0},
        {3, "old.map", "S_A, \"城\", K1, 3, 10, 20, 100, 90, 50, 40, 9, 8, NO, 5, 6, 70, D_B", 10, 2560, 0, 0, 9},
        {4, "test.map", "S_A, \"城\", K1, 3, 10, 20, 100, 90, 50, 40, 9, 8, NO, 5, 6, 70, GENDAI, D_B", 10, 1280, 0, 4, 9},
        {6, "test.map", "S_A, \"城\", K1, 7, 3, 10, 20, 100, 90, 50, 40, 9, 8, NO, 5, 6, 70, CHINA, D_B", 7, 10, 0, 2, 9},
        {8, "old.map", "S_A, \"城\", K1, 7, 3, 10, 20, 100, 90, 400, 40, 9, 8, NO, 5, 6, YES, 70, EUROPE, D_B, \"d\"", 7, 20, 1, 3, 9},
    };
    for (const auto& c : cases) {
        CScenwrightTestEnv env;
        const std::string text = Head(c.version, c.map) + Clans(c.version) + "Shiro {\n" + c.line + "\n}\n";
        auto doc = LoadDoc(text);
        ASSERT_EQ(doc->LoadError(), 0) << c.line;
        ASSERT_EQ(doc->m_shiroCount, 1);
        const Scenwright::SHIRO_DATA& s = doc->m_shiro[0];
        EXPECT_EQ(s.maxLevel, c.maxLevel) << c.line;
        EXPECT_EQ(s.x, c.x) << c.line;
        EXPECT_EQ(s.seaBase, c.seaBase) << c.line;
        EXPECT_EQ(s.shiroType, c.type) << c.line;
        EXPECT_EQ(s.maxKouzan, c.maxKouzan) << c.line;
        // Every row ends with the owner D_B, which is the second clan that Clans writes, hence
        // index 1 and not 0.
        EXPECT_EQ(s.daimyou, 1);
        EXPECT_LE(s.maxKeizai, 32000);

        const std::string written = SaveBytes(*doc);
        auto again = LoadDoc(written, nullptr, "again.snr");
        ASSERT_EQ(again->LoadError(), 0) << written;
        // Besides the values this proves that the coordinates are not scaled twice. They are
        // already converted when they are saved, so the newer form must take them without the
        // factor 128.
        EXPECT_EQ(std::memcmp(&again->m_shiro[0], &s, sizeof s), 0) << c.line;
        EXPECT_EQ(SaveBytes(*again), written);

        // The game reads the edited file as it read the original.
        ExpectGameReadsAlike(text, written, c.line);
    }
}

// Covers field limits, names that are not found, duplicates and the number of castles in a
// province. The map used here has no province K9, which makes it the unknown province in this test
// and in later ones.
TEST(ScenwrightShiro, Errors)
{
    // A correct version 11 row without its ID. The cases at the end of the test put an ID in
    // front, which lets them build duplicates or long lists from one text.
    const std::string line = "\"城\", K1, 7, 3, 10, 20, 100, 90, 50, 40, 9, 8, NO, 5, 6, YES, 70, ST_NORMAL, D_B, \"\"\n";
    // Most numbers lie just above the limit: 11 for the highest level, 101 and 201 for the two
    // numbers after the port flag. A castle name of 21 bytes gets 12. The row with 40000 expects
    // code 0, because values that are too large there are cut down instead of refused.
    const struct {
        const char* lines;
        int code;
    } cases[] = {
        {"S_A\n", 4},
        {"S_A, \"城\", K9, 7, 3, 10, 20, 100, 90, 50, 40, 9, 8, NO, 5, 6, YES, 70, ST_NORMAL, D_B, \"\"\n", 13},
        {"S_A, \"城\", K1, 11, 3, 10, 20, 100, 90, 50, 40, 9, 8, NO, 5, 6, YES, 70, ST_NORMAL, D_B, \"\"\n", 23},
        {"S_A, \"城\", K1, 7, 3, 10, 20, 100, 90, 50, 40, 9, 8, MAYBE, 5, 6, YES, 70, ST_NORMAL, D_B, \"\"\n", 33},
        {"S_A, \"城\", K1, 7, 3, 10, 20, 100, 90, 50, 40, 9, 8, NO, 101, 6, YES, 70, ST_NORMAL, D_B, \"\"\n", 34},
        {"S_A, \"城\", K1, 7, 3, 10, 20, 100, 90, 50, 40, 9, 8, NO, 5, 201, YES, 70, ST_NORMAL, D_B, \"\"\n", 35},
        {"S_A, \"城\", K1, 7, 3, 10, 20, 100, 90, 50, 40, 9, 8, NO, 5, 6, YES, 101, ST_NORMAL, D_B, \"\"\n", 41},
        {"S_A, \"城\", K1, 7, 3, 10, 20, 100, 90, 50, 40, 9, 8, NO, 5, 6, YES, 70, ST_NONE, D_B, \"\"\n", 101},
        {"S_A, \"城\", K1, 7, 3, 10, 20, 100, 90, 50, 40, 9, 8, NO, 5, 6, YES, 70, ST_NORMAL, D_C, \"\"\n", 14},
        {"S_A, \"城\", K1, 7, 3, 10, 20, 100, 90, 40000, 40000, 40000, 8, NO, 5, 6, YES, 70, ST_NORMAL, D_B, \"\"\n", 0},
        {"S_A, \"123456789012345678901\", K1, 7, 3, 10, 20, 100, 90, 50, 40, 9, 8, NO, 5, 6, YES, 70, ST_NORMAL, D_B, \"\"\n", 12},
    };
    // The castle rows name ST_NORMAL, which exists only because this section defines it. A version
    // 11 type row has 13 words, the kind and 12 pictures, followed by 20 numbers. It has to stand
    // before the Shiro section.
    const std::string types = "ShiroType {\nST_NORMAL : NORMAL, NORMAL, NORMAL, NORMAL, NORMAL, NORMAL, "
                              "NORMAL, NORMAL, NORMAL, NORMAL, NORMAL, NORMAL, NORMAL, "
                              "0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -10, -10, 10, 10, 0, 0, 20, 30\n}\n";
    for (const auto& c : cases) {
        CScenwrightTestEnv env;
        auto doc = LoadDoc(Head(11) + Clans(11) + types + "Shiro {\n" + c.lines + "}\n");
        EXPECT_EQ(doc->LoadError(), c.code) << c.lines;
        if (c.code == 0) {
            // Economy and mine values are held up to 32000.
            EXPECT_EQ(doc->m_shiro[0].maxKeizai, 32000);
            EXPECT_EQ(doc->m_shiro[0].maxKouzan, 32000);
        }
    }
    CScenwrightTestEnv env;
    // The same ID twice gives 11. Since the rows are otherwise equal and correct, nothing else can
    // stop the load first.
    auto twice = LoadDoc(Head(11) + Clans(11) + types + "Shiro {\nS_A, " + line + "S_A, " + line + "}\n");
    EXPECT_EQ(twice->LoadError(), 11);
    auto noTypes = LoadDoc(Head(11) + Clans(11) + "Shiro {\nS_A, " + line + "}\n");
    // Without a ShiroType section ST_NORMAL is unknown and the code is 62. When the section is
    // there but lacks the name, as with ST_NONE above, the code is 101.
    EXPECT_EQ(noTypes->LoadError(), 62);

    // 200 castles in a province are accepted, the 201st is refused.
    std::string many;
    // All 201 rows lie in K1 and have different IDs, so the limit per province is reached and not
    // the check for duplicates.
    for (int i = 0; i < 201; ++i)
        many += "S" + std::to_string(i) + ", " + line;
    auto full = LoadDoc(Head(11) + Clans(11) + types + "Shiro {\n" + many + "}\n");
    EXPECT_EQ(full->LoadError(), 45);
    EXPECT_EQ(full->LoadError(), 45);
}

// A type row grows from 6 words in version 8 to 13 in version 9 and gets 20 numbers more in
// version 10. The pictures IMG_A and IMG_B are not defined in the text; they come from the test
// environment and have the indices 0 and 1. IMG_C is not known and gives 100, as an unknown kind
// such as STONE does.
TEST(ScenwrightShiroType, VersionGatesAndPictures)
{
    const struct {
        int version;
        const char* line;
        int code;
    } cases[] = {
        {8, "ST_A : CHINA, NORMAL, IMG_A, NORMAL, NORMAL, IMG_B", 0},
        {9, "ST_A : CHINA, NORMAL, IMG_A, NORMAL, NORMAL, IMG_B, NORMAL, NORMAL, NORMAL, NORMAL, NORMAL, NORMAL, IMG_A", 0},
        {10, "ST_A : GENDAI, NORMAL, IMG_A, NORMAL, NORMAL, IMG_B, NORMAL, NORMAL, NORMAL, NORMAL, NORMAL, NORMAL, IMG_A, "
             "1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20", 0},
        {9, "ST_A : CHINA, NORMAL, IMG_A, NORMAL, NORMAL, IMG_B", 4},
        {8, "ST_A : CHINA, NORMAL, IMG_C, NORMAL, NORMAL, IMG_B", 100},
        {8, "ST_A : STONE, NORMAL, NORMAL, NORMAL, NORMAL, NORMAL", 100},
    };
    for (const auto& c : cases) {
        CScenwrightTestEnv env;
        // The two offset lines apply to the whole file. They are given in every case, so the test
        // can show that they fill the offsets of an older row and that the row's own numbers win
        // from version 10 on.
        const std::string text = Head(c.version) + "ShiroOffset : 3, 4\nShiroNameOffset : 5\n" + "ShiroType {\n" + c.line + "\n}\n";
        auto doc = LoadDoc(text);
        ASSERT_EQ(doc->LoadError(), c.code) << c.line;
        // A refused row leaves no type to look at, so the case ends here.
        if (c.code)
            continue;
        ASSERT_EQ(doc->m_shiroTypeCount, 1);
        const Scenwright::SHIRO_TYPE_DATA& t = doc->m_shiroType[0];
        EXPECT_EQ(t.fieldPicture[1], 0);
        EXPECT_EQ(t.seaPicture, 1);
        // Picture 6 is the last of the seven that version 9 adds. In the version 8 row it is
        // missing and stays at -1, the value for no picture; in the later rows it is IMG_A, index
        // 0. Zero is thus a real picture and must not be used as a test for none.
        EXPECT_EQ(t.mapPicture[6], c.version >= 9 ? 0 : -1);
        // Offset 0 is 3 from ShiroOffset in an older file and 1 from the row itself in version 10.
        // Offset 3, below, is likewise 5 from ShiroNameOffset or 4 from the row.
        EXPECT_EQ(t.offsets[0], c.version >= 10 ? 1 : 3);
        EXPECT_EQ(t.offsets[3], c.version >= 10 ? 4 : 5);
        const std::string written = SaveBytes(*doc);
        // The saved rows hold their own offsets, so the lines for the whole file are not written
        // any more. The comparison after the second load shows that the values have moved into the
        // rows.
        EXPECT_EQ(written.find("ShiroOffset"), std::string::npos);
        auto again = LoadDoc(written, nullptr, "again.snr");
        ASSERT_EQ(again->LoadError(), 0) << written;
        EXPECT_EQ(std::memcmp(&again->m_shiroType[0], &t, sizeof t), 0) << c.line;
        ExpectGameReadsAlike(text, written, c.line);
    }
}

}  // namespace

namespace {

// As in Clans, the tests follow the order of the fields: the type of version 4 comes after the NO
// of version 8. Version 2, for example, gives S_A, "城", K1, 5, 10, 20, 100, 90, 50, 40, 9, 8, NO,
// 5, 6, 70, D_A.
std::string Castles(int version)
{
    // One castle S_A of D_A in K1, in the form of the version.
    std::string line = "S_A, \"城\", K1, ";
    if (version >= 6)
        line += "10, ";
    line += "5, 10, 20, 100, 90, 50, 40, ";
    if (version >= 2)
        line += "9, 8, ";
    line += "NO, 5, 6, ";
    if (version >= 8)
        line += "NO, ";
    line += "70, ";
    if (version >= 4)
        line += "NORMAL, ";
    line += "D_A";
    if (version >= 7)
        line += ", \"\"";
    return "Shiro {\n" + line + "\n}\n";
}

// Loads one general in five forms. Clans and castles come before him in the text because his row
// names both, and each helper gets the same version as the header. Besides the values the test
// follows what older forms leave out: the ID, the separate command values and the kind of death.
TEST(ScenwrightBushou, VersionGates)
{
    const struct {
        int version;
        // How the soldiers are counted depends on the version. The version 2 row has 10 and 20 and
        // expects 100 and 200, although its HeiUnit is 1. Version 5 multiplies by HeiUnit, so 300
        // becomes 3000 with unit 10, and in the version 7 row 300 stays 300 with unit 1. In
        // version 11 the number counts single men: 300 stays 300 even with HeiUnit 10.
        const char* heiUnit;
        const char* line;
        // Before version 5 the third number, 7, is the field command itself and the naval one
        // comes out as 3. From version 5 on both have their own fields, the 2 and the 1 behind the
        // 7. A mark on the birth year sets birthKind: 1534? gives 1, 1534* gives 2 and a plain
        // year 0. SHOKEI and UNKNOWN give deathKind 2 and 3.
        int kibahei, ashigaruhei, yasen, suigun, deathKind, birthKind;
        // Rows without an ID get one made by the loader, B_00000 for the first general. The
        // version 11 row brings its own.
        const char* id;
    } cases[] = {
        {2, "1", "\"武将\", 5, 6, 7, 8, 9, 10, 20, 30, 1534?, 1582, 1550, D_A, 1, S_A", 100, 200, 7, 3, 0, 1, "B_00000"},
        {4, "10", "\"武将\", 5, 6, 7, 8, 9, 10, 20, 30, 1534*, 1582, 1550, (D_A), 1, K2", 100, 200, 7, 3, 0, 2, "B_00000"},
        {5, "10", "\"武将\", 5, 6, 7, 2, 1, 8, 9, 10, 300, 30, 1534, 1582, 1550, D_FREE, 1, S_A", 100, 3000, 2, 1, 0, 0, "B_00000"},
        {7, "1", "\"武将\", 5, 6, 7, 2, 1, 8, 9, 10, 300, 30, 1534, 1582, SHOKEI, 1550, D_A, 1, S_A, \"a\\nb\"", 10, 300, 2, 1, 2, 0, "B_00000"},
        {11, "10", "B_X, \"武将\", 5, 6, 7, 2, 1, 8, 9, 10, 300, 30, 1534, 1582, UNKNOWN, 1550, D_A, -1, K1, \"\"", 10, 300, 2, 1, 3, 0, "B_X"},
    };
    for (const auto& c : cases) {
        CScenwrightTestEnv env;
        const std::string text = Head(c.version) + "HeiUnit : " + c.heiUnit + "\n" + Clans(c.version) +
                                 Castles(c.version) + "Bushou {\n" + c.line + "\n}\n";
        auto doc = LoadDoc(text);
        ASSERT_EQ(doc->LoadError(), 0) << c.line;
        ASSERT_EQ(doc->m_bushouCount, 1);
        const Scenwright::BUSHOU_DATA& b = doc->m_bushou[0];
        EXPECT_STREQ(b.id, c.id);
        EXPECT_EQ(b.chuusei, 8) << c.line;   // loyalty comes first in the file
        EXPECT_EQ(b.kibahei, c.kibahei) << c.line;
        EXPECT_EQ(b.ashigaruhei, c.ashigaruhei) << c.line;
        EXPECT_EQ(b.yasenTousotsu, c.yasen) << c.line;
        EXPECT_EQ(b.suigunTousotsu, c.suigun) << c.line;
        EXPECT_EQ(b.deathKind, c.deathKind) << c.line;
        EXPECT_EQ(b.birthKind, c.birthKind) << c.line;

        const std::string written = SaveBytes(*doc);
        auto again = LoadDoc(written, nullptr, "again.snr");
        ASSERT_EQ(again->LoadError(), 0) << written;
        // The ID lies inside the compared block. A generated B_00000 therefore has to be written
        // to the file and read back, or the general would lose the name other sections can use for
        // him.
        EXPECT_EQ(std::memcmp(&again->m_bushou[0], &b, sizeof b), 0) << c.line;
        EXPECT_STREQ(again->m_bushouDescription[0], doc->m_bushouDescription[0]);
        EXPECT_EQ(SaveBytes(*again), written);

        ExpectGameReadsAlike(text, written, c.line);
    }
}

// All rows have the version 11 form. The last number of a row's code table is what the load must
// report, and the rest of the row is kept valid so that no other check can come first.
TEST(ScenwrightBushou, Errors)
{
    // The text ends inside the open Bushou section; every case adds its rows and the closing
    // brace.
    const std::string base = Head(11) + Clans(11) + Castles(11) + "Bushou {\n";
    // The year "?" has a mark but no digits and gives 22. D_FREE is a valid owner, but in brackets
    // it is refused with 14. An unknown place gives 50 and not the 13 used for provinces
    // elsewhere, since this field takes a castle or a province. The long ID has 26 bytes, one
    // above the limit.
    const struct {
        const char* lines;
        int code;
    } cases[] = {
        {"B_X\n", 4},
        {"B_X, \"武将\", 11, 6, 7, 2, 1, 8, 9, 10, 300, 30, 1534, 1582, UNKNOWN, 1550, D_A, -1, K1, \"\"\n", 24},
        {"B_X, \"武将\", 5, 6, 7, 2, 11, 8, 9, 10, 300, 30, 1534, 1582, UNKNOWN, 1550, D_A, -1, K1, \"\"\n", 76},
        {"B_X, \"武将\", 5, 6, 7, 2, 1, 11, 9, 10, 300, 30, 1534, 1582, UNKNOWN, 1550, D_A, -1, K1, \"\"\n", 27},
        {"B_X, \"武将\", 5, 6, 7, 2, 1, 8, 9, 2001, 300, 30, 1534, 1582, UNKNOWN, 1550, D_A, -1, K1, \"\"\n", 29},
        {"B_X, \"武将\", 5, 6, 7, 2, 1, 8, 9, 10, 300, -1, 1534, 1582, UNKNOWN, 1550, D_A, -1, K1, \"\"\n", 31},
        {"B_X, \"武将\", 5, 6, 7, 2, 1, 8, 9, 10, 300, 30, ?, 1582, UNKNOWN, 1550, D_A, -1, K1, \"\"\n", 22},
        {"B_X, \"武将\", 5, 6, 7, 2, 1, 8, 9, 10, 300, 30, 1534, 1582, OLD, 1550, D_A, -1, K1, \"\"\n", 102},
        {"B_X, \"武将\", 5, 6, 7, 2, 1, 8, 9, 10, 300, 30, 1534, 1582, UNKNOWN, 1550, (D_FREE), -1, K1, \"\"\n", 14},
        {"B_X, \"武将\", 5, 6, 7, 2, 1, 8, 9, 10, 300, 30, 1534, 1582, UNKNOWN, 1550, D_A, -1, K9, \"\"\n", 50},
        {"B_123456789012345678901234, \"武将\", 5, 6, 7, 2, 1, 8, 9, 10, 300, 30, 1534, 1582, UNKNOWN, 1550, D_A, -1, K1, \"\"\n", 111},
        {"B_X, \"武将\", 5, 6, 7, 2, 1, 8, 9, 10, 300, 30, 1534, 1582, UNKNOWN, 1550, D_A, -1, K1, \"\"\n"
         "B_X, \"武将\", 5, 6, 7, 2, 1, 8, 9, 10, 300, 30, 1534, 1582, UNKNOWN, 1550, D_A, -1, K1, \"\"\n", 125},
    };
    for (const auto& c : cases) {
        CScenwrightTestEnv env;
        auto doc = LoadDoc(base + c.lines + "}\n");
        EXPECT_EQ(doc->LoadError(), c.code) << c.lines;
    }
    // Soldiers given in units: 600 of unit 10 is above 5000.
    CScenwrightTestEnv env;
    // Version 5 is needed here: 600 * 10 = 6000 is too many, while version 11 would not multiply
    // and would accept 600.
    auto doc = LoadDoc(Head(5) + "HeiUnit : 10\n" + Clans(5) + Castles(5) +
                       "Bushou {\n\"a\", 5, 6, 7, 2, 1, 8, 9, 10, 600, 30, 1534, 1582, 1550, D_A, 1, S_A\n}\n");
    EXPECT_EQ(doc->LoadError(), 30);
    // The duplicate ID is refused by the game too.
    int code = 0;
    // Index 11 is the last row of the table above, the one with the same general twice. A row
    // added before it moves this index.
    GameLoadImage(base + cases[11].lines + "}\n", code);
    EXPECT_NE(code, 0);
}

}  // namespace

namespace {

// Gun production, markets and their months are read, saved in the current layout, read again and
// compared in the game. The month lines depend on the markets before them, because they name them
// by ID.
TEST(ScenwrightTeppou, ReadWriteAndGameAgreement)
{
    const std::string text = "ScenarioVer : 11\nMapFile : test.map\n"
        "TeppouSoubiRitsu : 1.5, 0.125, 30\n"
        "TeppouKouka : 10, 20, 30, 100\n"
        "TeppouCost : 300, 0.333, 50\n"
        "TeppouSeisan {\n// makers\nK2 : 1543, 10, 2, 100\nK3 : 1550, 2.0, 0.2, 20.0\n}\n"
        "TeppouKounyuu {\nTS_A, \"南蛮\", 1550, 500, 1.25, 100, 10, 2, 50\nTS_B, \"明\", 1560, 400, 0, 100, 10, 2, 50\n}\n"
        "TeppouKounyuuMonth {\nTS_A, 3, K1, K3\nTS_A, 3, K2\nTS_A, 5, K4\nTS_B, 100, K_ALL\n}\n";
    CScenwrightTestEnv env;
    auto doc = LoadDoc(text);
    ASSERT_EQ(doc->LoadError(), 0);
    EXPECT_DOUBLE_EQ(doc->m_teppouSoubiRitsu[1], 0.125);
    EXPECT_EQ(doc->m_teppouKouka[3], 100);
    EXPECT_DOUBLE_EQ(doc->m_teppouCostFall, 0.333);
    ASSERT_EQ(doc->m_teppouKounyuuCount, 2);
    // Months are held per province, not per line. The lines for K1, K3 and then K2 all give 3, so
    // index 2 is K3 with 3, and K4 has the 5 of its own line.
    EXPECT_EQ(doc->m_teppouKounyuu[0].months[2], 3);
    EXPECT_EQ(doc->m_teppouKounyuu[0].months[3], 5);
    EXPECT_EQ(doc->m_teppouKounyuu[1].months[0], 100);

    const std::string written = SaveBytes(*doc);
    // Rates are written with at least two decimals and with more where they are needed: 1.5
    // becomes 1.50, while 0.125 keeps its third digit. Rounding to two would change the value at
    // every save.
    EXPECT_NE(written.find("TeppouSoubiRitsu\t:\t1.50,\t\t\t0.125,\t\t\t30.00\r\n"), std::string::npos);
    EXPECT_NE(written.find("TeppouCost\t:\t300,\t\t0.333,\t\t\t50\r\n"), std::string::npos);
    // The provinces with equal months are gathered into one line, so the two lines for 3 in the
    // source become one, in the order of the provinces.
    EXPECT_NE(written.find("\tTS_A\t\t\t:\t3,\tK1, K2, K3\r\n"), std::string::npos);
    EXPECT_NE(written.find("\tTS_A\t\t\t:\t5,\tK4\r\n"), std::string::npos);
    // K_ALL is a short form for reading only in this section; it is saved as the list of the map's
    // four provinces. The trade section below writes K_ALL instead.
    EXPECT_NE(written.find("\tTS_B\t\t\t:\t100,K1, K2, K3, K4\r\n"), std::string::npos);
    auto again = LoadDoc(written, nullptr, "again.snr");
    ASSERT_EQ(again->LoadError(), 0);
    // Compares two doubles exactly. This holds only if the saved text has enough digits to give
    // the same number again, here 0.333.
    EXPECT_EQ(again->m_teppouCostFall, doc->m_teppouCostFall);
    // Production amounts below one survive the round trip.
    ASSERT_EQ(again->m_teppouSeisanCount, 2);
    EXPECT_EQ(again->m_teppouSeisan[1].increase, 0.2);
    EXPECT_EQ(again->m_teppouSeisan[0].initial, 10.0);
    // Two rows are compared as one block, so the rows must lie next to each other in memory and
    // the count must be at least 2 in both documents.
    EXPECT_EQ(std::memcmp(again->m_teppouKounyuu.data(), doc->m_teppouKounyuu.data(),
                          sizeof(Scenwright::TEPPOU_KOUNYUU_DATA) * 2), 0);
    EXPECT_EQ(SaveBytes(*again), written);

    ExpectGameReadsAlike(text, written);
}

// Covers single lines as well as tables. Where a case needs a market first, the market row is
// correct, so the code can come only from the line after it.
TEST(ScenwrightTeppou, Errors)
{
    // The months must lie between 1 and 100: 0 and 101 give 110, while 100 is taken in the test
    // above. An unknown province is treated in two ways: TeppouSeisan refuses K9 with 13, but a
    // month line skips it and goes on with K1.
    const struct {
        const char* lines;
        int code;
    } cases[] = {
        {"TeppouKouka : 10, 20, 30, 101\n", 59},
        {"TeppouKouka : 10, 20, 30\n", 4},
        {"TeppouCost : 300, x, 50\n", 22},
        {"TeppouSoubiRitsu\n", 4},
        {"TeppouSeisan {\nK9 : 1, 2, 3, 4\n}\n", 13},
        {"TeppouSeisan {\nK1 : 1, 2, 3\n}\n", 4},
        {"TeppouKounyuu {\nTS_A, \"123456789012345678901\", 1550, 500, 1, 100, 10, 2, 50\n}\n", 108},
        {"TeppouKounyuu {\nTS_A, \"a\", 1550, 500, 1, 100, 10, 2, 50\nTS_A, \"a\", 1550, 500, 1, 100, 10, 2, 50\n}\n", 107},
        {"TeppouKounyuu {\nTS_A, \"a\", 1550, 500, 1, 100, 10, 2, 50\n}\nTeppouKounyuuMonth {\nTS_A, 0, K1\n}\n", 110},
        {"TeppouKounyuu {\nTS_A, \"a\", 1550, 500, 1, 100, 10, 2, 50\n}\nTeppouKounyuuMonth {\nTS_A, 101, K1\n}\n", 110},
        {"TeppouKounyuu {\nTS_A, \"a\", 1550, 500, 1, 100, 10, 2, 50\n}\nTeppouKounyuuMonth {\nTS_B, 1, K1\n}\n", 109},
        // A province the map lacks is passed over.
        {"TeppouKounyuu {\nTS_A, \"a\", 1550, 500, 1, 100, 10, 2, 50\n}\nTeppouKounyuuMonth {\nTS_A, 1, K9, K1\n}\n", 0},
        // Prices and counts the game reads as reals: whole values with decimals
        // are taken, a fraction the editor cannot hold is refused.
        {"TeppouKounyuu {\nTS_A, 堺, 1545, 300.0, 1.0, 80.0, 20.0, 2.0, 200.0\n}\n", 0},
        {"TeppouKounyuu {\nTS_A, 堺, 1545, 300.5, 1.0, 80, 20, 2, 200\n}\n", 22},
        // Production amounts are reals, as the game reads them.
        {"TeppouSeisan {\nK1 : 1550, 2.0, 0.2, 20.0\n}\n", 0},
        {"TeppouSeisan {\nK1 : 1550, 2.0, x, 20.0\n}\n", 22},
    };
    for (const auto& c : cases) {
        CScenwrightTestEnv env;
        auto doc = LoadDoc(Head(11) + c.lines);
        EXPECT_EQ(doc->LoadError(), c.code) << c.lines;
    }
    // Ten markets are the most.
    std::string markets = "TeppouKounyuu {\n";
    // Eleven markets with different IDs, so that the limit (105) answers and not the check for
    // duplicates (107).
    for (int i = 0; i < 11; ++i)
        markets += "TS_" + std::to_string(i) + ", \"a\", 1550, 500, 1, 100, 10, 2, 50\n";
    CScenwrightTestEnv env;
    auto doc = LoadDoc(Head(11) + markets + "}\n");
    EXPECT_EQ(doc->LoadError(), 105);
}

}  // namespace

namespace {

// Two port castles: S_A in K1 and S_B in K2 (S_C in K3 is no port).
std::string PortCastles()
{
    // The first YES or NO in a row, behind 9 and 8, is the port flag; the second is another field
    // and stays NO. The castles lie in three different provinces so that the trade tests can tell
    // the provinces apart by their ports.
    return "Shiro {\n"
           "S_A, \"a\", K1, 10, 5, 10, 20, 100, 90, 50, 40, 9, 8, YES, 5, 6, NO, 70, NORMAL, D_A, \"\"\n"
           "S_B, \"b\", K2, 10, 5, 10, 20, 100, 90, 50, 40, 9, 8, YES, 5, 6, NO, 70, NORMAL, D_A, \"\"\n"
           "S_C, \"c\", K3, 10, 5, 10, 20, 100, 90, 50, 40, 9, 8, NO, 5, 6, NO, 70, NORMAL, D_A, \"\"\n"
           "}\n";
}

// Partners, their provinces and their ports stand in three sections, and the later two name the
// partners by ID, so TradingPartner comes first. The castles come before all three because the
// port lines name them.
TEST(ScenwrightTrade, CurrentSectionsAndGameAgreement)
{
    const std::string text = Head(11) + Clans(11) + PortCastles() +
        "TradingPartner {\n// partners\nT_A : \"南 蛮\"\nT_B : \"明\"\n}\n"
        "TradingKuni {\nT_A, 3, 1000, K1, K3\nT_A, 3, 2000, K2\nT_A, 5, 700, K4\nT_B, 7, 900, K_ALL\n}\n"
        "TradingPort {\nT_A, S_A, S_B, S_C\nT_B, S_B\n}\n";
    CScenwrightTestEnv env;
    auto doc = LoadDoc(text);
    ASSERT_EQ(doc->LoadError(), 0);
    ASSERT_EQ(doc->m_tradingPartnerCount, 2);
    EXPECT_STREQ(doc->m_tradingPartner[0].name, "南 蛮");
    EXPECT_EQ(doc->m_tradingPartner[0].sales[1], 2000);
    // The document keeps the flag for S_C although it is no port; it is left out when the file is
    // written. After a reload the flag is gone, which is why this test compares the saved bytes
    // and not the partner blocks.
    EXPECT_EQ(doc->m_tradingPartner[0].port[2], 1);

    const std::string written = SaveBytes(*doc);
    EXPECT_NE(written.find("\tT_A\t\t\t\t\t\t:\t\"南 蛮\"\r\n"), std::string::npos);
    // Different sales for one months value stay apart.
    EXPECT_NE(written.find("\tT_A\t\t\t\t\t\t:\t3,\t\t\t1000,\t\tK1, K3\r\n"), std::string::npos);
    // The months are equal for K1, K2 and K3, but K2 has sales of 2000. Lines are joined only
    // where months and sales agree, or one of the two amounts would be lost.
    EXPECT_NE(written.find("\tT_A\t\t\t\t\t\t:\t3,\t\t\t2000,\t\tK2\r\n"), std::string::npos);
    // All provinces of T_B have the same months and sales, so the line can use K_ALL.
    EXPECT_NE(written.find("\tT_B\t\t\t\t\t\t:\t7,\t\t\t900,\t\tK_ALL\r\n"), std::string::npos);
    // S_C is no port: its flag is not written.
    EXPECT_NE(written.find("\tT_A\t\t\t\t\t\t:\tS_A, S_B\r\n"), std::string::npos);
    auto again = LoadDoc(written, nullptr, "again.snr");
    ASSERT_EQ(again->LoadError(), 0);
    EXPECT_EQ(SaveBytes(*again), written);

    ExpectGameReadsAlike(text, written);
}

// The older Trading and TradingMonth sections are read but never written. Their content comes back
// as TradingKuni and TradingPort, which need a line for every province: sales stood once per
// partner before and stand per province now.
TEST(ScenwrightTrade, OlderSectionsAndErrors)
{
    CScenwrightTestEnv env;
    auto doc = LoadDoc(Head(11) + Clans(11) + PortCastles() +
                       "Trading {\n// dropped\nT_A, \"南蛮\", 1500\nT_B, \"明\", 10\n}\n"
                       "TradingMonth {\nT_A, 3, K1, K2\n}\n");
    ASSERT_EQ(doc->LoadError(), 0);
    const std::string written = SaveBytes(*doc);
    // The closing part " {" matters in this search: it keeps the text from matching section names
    // such as TradingKuni that only start alike.
    EXPECT_EQ(written.find("Trading {"), std::string::npos);
    EXPECT_EQ(written.find("dropped"), std::string::npos);
    // As the game builds an older partner, its other provinces trade in 4 months.
    EXPECT_NE(written.find("TradingKuni {\r\n\tT_A\t\t\t\t\t\t:\t3,\t\t\t1500,\t\tK1, K2\r\n"
                           "\tT_A\t\t\t\t\t\t:\t4,\t\t\t1500,\t\tK3, K4\r\n"
                           "\tT_B\t\t\t\t\t\t:\t4,\t\t\t10,\t\t\tK_ALL\r\n}\r\n"),
              std::string::npos) << written;
    // The older form has no list of ports. T_A still gets both port castles, S_A and S_B, while
    // S_C, which is no port, is missing.
    EXPECT_NE(written.find("TradingPort {\r\n\tT_A\t\t\t\t\t\t:\tS_A, S_B\r\n"), std::string::npos);

    // The codes tell which name was not found: 40 for a partner, 13 for a province and 15 for a
    // castle. A partner given twice is 38, and a name of 21 bytes is 39.
    const struct {
        const char* lines;
        int code;
    } cases[] = {
        {"TradingPartner {\nT_A : \"123456789012345678901\"\n}\n", 39},
        {"TradingPartner {\nT_A : a\nT_A : b\n}\n", 38},
        {"TradingPartner {\nT_A : a, b\n}\n", 4},
        {"TradingPartner {\nT_A : a\n}\nTradingKuni {\nT_B, 3, 1, K1\n}\n", 40},
        {"TradingPartner {\nT_A : a\n}\nTradingKuni {\nT_A, 3, 1, K9\n}\n", 13},
        {"TradingPartner {\nT_A : a\n}\nTradingPort {\nT_A, S_X\n}\n", 15},
    };
    for (const auto& c : cases) {
        auto bad = LoadDoc(Head(11) + Clans(11) + PortCastles() + c.lines);
        EXPECT_EQ(bad->LoadError(), c.code) << c.lines;
    }
}

// The game gives a partner's every province 4 months (and the sales of an
// older partner) until a line names it, and takes any months value a line
// gives, those outside 1 to 126 meaning no trade: the saved file must say
// the same, ports in unnamed provinces and named non-trading ones included.
TEST(ScenwrightTrade, ProvincesTheFileDoesNotNameOrBarTradeAsTheGameReadsThem)
{
    // In the case with K_ALL the later lines win province by province. K_ALL gives 3 months and
    // sales of 100; the second line sets K3 and K1 to 5 and 7, and the third sets K2 and K3 to -1
    // and 100. The result is K1 with 5 and 7, K2 and K3 without trade, and K4 still with 3 and
    // 100.
    const struct {
        const char* what;
        const char* lines;
    } cases[] = {
        {"a port in a province no line names",
         "TradingPartner {\nT_A : a\n}\nTradingKuni {\nT_A, 4, 1500, K3, K2\n}\nTradingPort {\nT_A, S_A, S_B\n}\n"},
        {"a partner without lines", "TradingPartner {\nT_A : a\n}\nTradingPort {\nT_A, S_A\n}\n"},
        {"months that bar trade",
         "TradingPartner {\nT_A : a\n}\nTradingKuni {\nT_A, 0, 5, K1\nT_A, -1, 5, K2\nT_A, 127, 5, K3\nT_A, 9, 5, K4\n}\n"
         "TradingPort {\nT_A, S_A, S_B\n}\n"},
        {"a later line over K_ALL",
         "TradingPartner {\nT_A : a\n}\nTradingKuni {\nT_A, 3, 100, K_ALL\nT_A, 5, 7, K3, K1\nT_A, -1, 100, K2, K3\n}\n"},
        {"older partner barred by a month line", "Trading {\nT_A, a, 10\n}\nTradingMonth {\nT_A, -1, K1\nT_A, 0, K2\n}\n"},
    };
    for (const auto& c : cases) {
        CScenwrightTestEnv env;
        const std::string text = Head(11) + Clans(11) + PortCastles() + c.lines;
        auto doc = LoadDoc(text);
        ASSERT_EQ(doc->LoadError(), 0) << c.what;
        const std::string written = SaveBytes(*doc);
        // No saved text is given here. The lines may be grouped in any way, as long as the game
        // ends up with the same tables as from the original.
        ExpectGameReadsAlike(text, written, c.what);
        auto again = LoadDoc(written, nullptr, "again.snr");
        ASSERT_EQ(again->LoadError(), 0) << c.what;
        EXPECT_EQ(SaveBytes(*again), written) << c.what;
    }
}

// Two small tables in one test: the palette, whose unused rows are filled up, and the map labels.
// Good values are checked in the document, in the saved text and in the game, and the end of the
// test goes through the errors.
TEST(ScenwrightPaletteAndLabels, ReadWriteAndGameAgreement)
{
    const std::string text = Head(11) +
        "ColorPallet {\n300, 0, 0, \"赤 い\"\n0, 255, 0, \"\"\n1, 2, 3, 1234567890123456789012345678901234567890XY\n}\n"
        "Label {\n\"海\", 100, 200, NONE, WHOLE, 2, 14, YES, NO\n\"山\", 1, 2, K2, PART, 9, 40, NO, YES\n}\n";
    CScenwrightTestEnv env;
    auto doc = LoadDoc(text, nullptr, "label.snr");
    ASSERT_EQ(doc->LoadError(), 0);
    // A colour value above 255 is not refused but keeps its low byte: 300 - 256 = 44. The saved
    // file has the 44, so the second load no longer depends on this.
    EXPECT_EQ(doc->m_palette[0].color, RGB(44, 0, 0));
    EXPECT_STREQ(doc->m_palette[0].comment, "赤 い");
    EXPECT_STREQ(doc->m_palette[1].comment, "");
    // The source has 42 characters without quotes, and the last two, XY, are cut off.
    EXPECT_EQ(std::strlen(doc->m_palette[2].comment), 40u);
    // The text gives three colours. The next entry is white with an empty comment, and it is
    // written to the file like the given ones, as the check for 255,255,255 below shows.
    EXPECT_EQ(doc->m_palette[3].color, RGB(255, 255, 255));
    ASSERT_EQ(doc->m_labelCount, 2);
    EXPECT_EQ(doc->m_label[0].flags, 1 | 4);
    EXPECT_EQ(doc->m_label[1].kuni, 1);

    const std::string written = SaveBytes(*doc);
    EXPECT_NE(written.find("\t44,0,0,\t\t\t\"赤 い\"\r\n"), std::string::npos);
    EXPECT_NE(written.find("\t255,255,255,\t\"\"\r\n"), std::string::npos);
    EXPECT_NE(written.find("\t\"海\",\t\t\t\t100,\t200,\tNONE,\t\t\tWHOLE,\t\t2,\t\t\t14,\t\t\t\tYES,\tNO\r\n"),
              std::string::npos);
    auto again = LoadDoc(written, nullptr, "again.snr");
    ASSERT_EQ(again->LoadError(), 0);
    EXPECT_EQ(SaveBytes(*again), written);

    ExpectGameReadsAlike(text, written);

    // An empty comment after the last comma (the game's reader refuses it).
    auto empty = LoadDoc(Head(11) + "ColorPallet {\n0, 255, 0,\n}\n", nullptr, "empty.snr");
    ASSERT_EQ(empty->LoadError(), 0);
    EXPECT_STREQ(empty->m_palette[0].comment, "");
    // A comment cut at 40 bytes keeps whole characters.
    auto cut = LoadDoc(Head(11) + "ColorPallet {\n1, 2, 3, a" + std::string("赤赤赤赤赤赤赤赤赤赤赤赤赤赤赤赤赤赤赤赤") + "\n}\n",
                       nullptr, "cut.snr");
    ASSERT_EQ(cut->LoadError(), 0);
    // The letter a takes one byte and each 赤 two. With 19 of them the text has 1 + 19 * 2 = 39
    // bytes, and one more would end at byte 41. Cutting at exactly 40 would leave half a character
    // at the end.
    EXPECT_EQ(std::strlen(cut->m_palette[0].comment), 39u);

    // Label rows and palette rows have separate codes for their limits: 93 for a name of 21 bytes,
    // 95 for the 10 where the test above has 9 accepted, and 94 for too many colours. NONE is
    // allowed as the province of a label, an unknown one such as K9 is not.
    const struct {
        const char* lines;
        int code;
    } cases[] = {
        {"Label {\n\"123456789012345678901\", 1, 2, NONE, PART, 0, 12, NO, NO\n}\n", 93},
        {"Label {\n\"a\", 1, 2, K9, PART, 0, 12, NO, NO\n}\n", 13},
        {"Label {\n\"a\", 1, 2, NONE, HALF, 0, 12, NO, NO\n}\n", 4},
        {"Label {\n\"a\", 1, 2, NONE, PART, 10, 12, NO, NO\n}\n", 95},
        {"Label {\n\"a\", 1, 2, NONE, PART, 0, 12, NO\n}\n", 4},
        {"ColorPallet {\n1,1,1,a\n1,1,1,a\n1,1,1,a\n1,1,1,a\n1,1,1,a\n1,1,1,a\n1,1,1,a\n1,1,1,a\n1,1,1,a\n1,1,1,a\n1,1,1,a\n}\n", 94},
        {"ColorPallet {\nx, 1, 1, a\n}\n", 22},
    };
    for (const auto& c : cases) {
        auto bad = LoadDoc(Head(11) + c.lines);
        EXPECT_EQ(bad->LoadError(), c.code) << c.lines;
    }
}

}  // namespace

namespace {

// Three castles in the same province and without ports, for the routes and the events. The fields
// 9, 8 and the type are always written here, which only versions from 4 on have, so the helper
// must not be called with a lower number.
std::string ThreeCastles(int version)
{
    std::string out = "Shiro {\n";
    for (const char* id : {"S_A", "S_B", "S_C"}) {
        out += std::string(id) + ", \"x\", K1, ";
        if (version >= 6)
            out += "10, ";
        out += "5, 10, 20, 100, 90, 50, 40, 9, 8, NO, 5, 6, ";
        if (version >= 8)
            out += "NO, ";
        out += "70, NORMAL, D_A";
        if (version >= 7)
            out += ", \"\"";
        out += "\n";
    }
    return out + "}\n";
}

// A route is named once in the file but stored in both castles. The castle it starts from holds
// the route's data, and the other one has a slot marked ROUTE_MIRROR, so that writing gives one
// line per route and not two.
TEST(ScenwrightShiroConnect, RoutesWaypointsAndGameAgreement)
{
    const std::string text = Head(11, "old.map") + Clans(11) + ThreeCastles(11) +
        "ShiroConnect {\n// routes\n"
        "S_A, S_B, SEA, KEEP_AT_LT, LINE\n"
        "S_A, S_C, HVLOOP, NARROW, TOP_INVISIBLE, ARC, 10, 20, 30, 40\n"
        "S_C, S_B, VLOOP, MOUNTAIN, DELETE_AT_LT, LINE, 5, 7\n"
        "}\n";
    CScenwrightTestEnv env;
    auto doc = LoadDoc(text);
    ASSERT_EQ(doc->LoadError(), 0);
    const Scenwright::SHIRO_CONNECT& sea = doc->m_shiro[0].connect[0];
    EXPECT_EQ(sea.shiro, 1);
    EXPECT_EQ(sea.kind, 3);
    EXPECT_EQ(sea.freeEdition, 2);
    // A route without waypoints has this mark in place of an index into the waypoint table.
    EXPECT_EQ(sea.routePoint, Scenwright::ROUTE_NO_POINTS);
    EXPECT_EQ(doc->m_shiro[1].connect[0].routePoint, Scenwright::ROUTE_MIRROR);
    // The table holds the waypoints of all routes one after the other, each list closed by an
    // entry with x = -1. Here two points and an end mark, then one point and an end mark, give 2 +
    // 1 + 1 + 1 = 5. The SEA route has no points and takes no entry. Leaving out an end mark would
    // make one route run into the next.
    ASSERT_EQ(doc->m_routePointCount, 5);
    EXPECT_EQ(doc->m_routePoint[1].y, 80);   // doubled on the old-form map
    EXPECT_EQ(doc->m_routePoint[2].x, -1);

    const std::string written = SaveBytes(*doc);
    EXPECT_NE(written.find("ShiroConnect {\r\n// routes\r\n\tS_A,\t\t\tS_B,\t\t\tSEA,\t\t\tKEEP_AT_LT, LINE\r\n"),
              std::string::npos);
    // The points are written with 10, 20, 30 and 40 again, not with the doubled values in the
    // document. Saving has to undo the factor of the old-form map, or the routes would grow with
    // every save.
    EXPECT_NE(written.find("\tS_A,\t\t\tS_C,\t\t\tHVLOOP,\tNARROW,\t\t\tTOP_INVISIBLE, ARC,\t\t\t10,\t\t20,\t\t30,\t\t40\t\t\r\n"),
              std::string::npos);
    EXPECT_NE(written.find("LINE,\t\t\t5,\t\t7\t\t\r\n"), std::string::npos);
    auto again = LoadDoc(written, nullptr, "again.snr");
    ASSERT_EQ(again->LoadError(), 0);
    EXPECT_EQ(SaveBytes(*again), written);

    ExpectGameReadsAlike(text, written);
}

// Routes named out of castle order: every castle lists its routes in the
// order the file gave them, in the game as in the file the editor saves.
TEST(ScenwrightShiroConnect, WritingKeepsEachCastlesRouteOrder)
{
    // S_B lists S_C before S_A here. If the routes were written castle by castle starting with
    // S_A, the line S_A, S_B would come first and S_B would have S_A in its first slot after the
    // next load.
    const std::string text = Head(11) + Clans(11) + ThreeCastles(11) +
        "ShiroConnect {\nS_B, S_C, BROAD, LINE\nS_A, S_C, NARROW, LINE\nS_A, S_B, SEA, LINE\n}\n";
    CScenwrightTestEnv env;
    auto doc = LoadDoc(text);
    ASSERT_EQ(doc->LoadError(), 0);
    const std::string written = SaveBytes(*doc);
    // Compares the positions in the saved text: the route of S_B has to stand before the routes of
    // S_A, as in the source.
    EXPECT_LT(written.find("S_B,\t\t\tS_C,"), written.find("S_A,\t\t\tS_C,"));
    ExpectGameReadsAlike(text, written);
    auto again = LoadDoc(written, nullptr, "again.snr");
    ASSERT_EQ(again->LoadError(), 0);
    EXPECT_EQ(SaveBytes(*again), written);
}

// Version 4 lists the neighbours of a castle in one row, without kind or shape. The rest of the
// test uses the version 5 form, with one route in each row.
TEST(ScenwrightShiroConnect, ListFormAndErrors)
{
    CScenwrightTestEnv env;
    // The list form: a pair named twice is one route, its own castle passed over.
    const std::string text = Head(4) + Clans(4) + ThreeCastles(4) +
                             "ShiroConnect {\nS_A, S_A, S_B, S_C\nS_B, S_A\n}\n";
    auto doc = LoadDoc(text);
    ASSERT_EQ(doc->LoadError(), 0);
    EXPECT_EQ(doc->m_shiro[1].connect[0].shiro, 0);
    // S_A and S_B name each other. The route ends up starting from S_B: its slot has the data,
    // that of S_A is the mirror. The line is therefore written as S_B, S_A, with BROAD and LINE
    // for what the list form does not say.
    EXPECT_EQ(doc->m_shiro[1].connect[0].routePoint, Scenwright::ROUTE_NO_POINTS);
    EXPECT_EQ(doc->m_shiro[0].connect[0].routePoint, Scenwright::ROUTE_MIRROR);
    const std::string written = SaveBytes(*doc);
    EXPECT_NE(written.find("\tS_B,\t\t\tS_A,\t\t\tBROAD,\t\t\tLINE\r\n"), std::string::npos);
    // The game reads both; the order of a castle's route slots may differ
    // (the version 5 form gives each route its origin castle's next slot).
    int before = -1, after = -1;
    // Both codes start at -1, so the zeros below must come from the calls. Only the codes are
    // compared, because a full comparison would fail on the different order of the slots.
    GameLoadImage(text, before, "original.snr");
    GameLoadImage(written, after, "edited.snr");
    EXPECT_EQ(before, 0);
    EXPECT_EQ(after, 0);

    // "POLYLINE" reads as a straight route.
    auto poly = LoadDoc(Head(11) + Clans(11) + ThreeCastles(11) + "ShiroConnect {\nS_A, S_B, SEA, POLYLINE\n}\n",
                        nullptr, "poly.snr");
    ASSERT_EQ(poly->LoadError(), 0);
    // The word is not kept: the route has no points and is saved as LINE.
    EXPECT_NE(SaveBytes(*poly).find("SEA,\t\t\tLINE\r\n"), std::string::npos);

    const std::string base = Head(11) + Clans(11) + ThreeCastles(11) + "ShiroConnect {\n";
    // A castle joined to itself gives 64 here, while the list form passes it over. One coordinate
    // without its partner gives 4, and TOP_INVISIBLE does not replace the shape word. In the last
    // case ten equal routes are all accepted and fill the ten slots of S_A, so the eleventh gives
    // 16; unlike in the list form, a repeated pair is not joined.
    const struct {
        const char* lines;
        int code;
    } cases[] = {
        {"S_A\n", 4},
        {"S_X, S_B, SEA, LINE\n", 15},
        {"S_A, S_A, SEA, LINE\n", 64},
        {"S_A, S_B, RIVER, LINE\n", 66},
        {"S_A, S_B, SEA, CURVE\n", 67},
        {"S_A, S_B, SEA, LINE, 1\n", 4},
        {"S_A, S_B, SEA, LINE, 1, x\n", 22},
        {"S_A, S_B, SEA, TOP_INVISIBLE\n", 4},
        {"S_A, S_B, SEA, LINE\nS_A, S_B, SEA, LINE\nS_A, S_B, SEA, LINE\nS_A, S_B, SEA, LINE\n"
         "S_A, S_B, SEA, LINE\nS_A, S_B, SEA, LINE\nS_A, S_B, SEA, LINE\nS_A, S_B, SEA, LINE\n"
         "S_A, S_B, SEA, LINE\nS_A, S_B, SEA, LINE\nS_A, S_C, SEA, LINE\n", 16},
    };
    for (const auto& c : cases) {
        auto bad = LoadDoc(base + c.lines + "}\n");
        EXPECT_EQ(bad->LoadError(), c.code) << c.lines;
    }
    // The text ends without a line end and without the closing brace. The route is complete, but
    // the open section still gives 4.
    auto open = LoadDoc(base + "S_A, S_B, SEA, LINE", nullptr, "open.snr");
    EXPECT_EQ(open->LoadError(), 4);
}

}  // namespace

namespace {

// The older snow and rain tables become ordinary events when they are read. Snow stands before the
// Event section in the text and therefore gets index 0, which moves the two named events to 1 and
// 2; rain comes last as 3. What refers to an event by index has to count the added ones.
TEST(ScenwrightEvent, ReadWriteAndGameAgreement)
{
    const std::string text = Head(11) +
        "SnowKakuritsu {\n// dropped\nK1 : 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 20\n}\n"
        "Event {\n// events\nE_0001, \"疫病\"\nE_X, \"豊作\"\n}\n"
        "EventDetail {\n"
        "E_0001 {\n"
        "Effect : KOKUDAKA, -4.5, 1\n"
        "Effect : SHIRO_LEVEL, 150, 0\n"
        "Effect : TETTAI\n"
        "PeriodStart : 1550, 3\n"
        "PeriodEnd : NONE\n"
        "Probability {\nK2 : 12.345, 0.29, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1\n}\n"
        "Message {\n\"一行目\"\n// skipped\n\"a:b,c\"\n}\n"
        "Exclusion : E_X, WHOLE\n"
        "Color : 300, 0, 0\n"
        "ProbabilityChainRate : 30\n"
        "}\n"
        "E_X {\nChiikiProbability {\nR2 : 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1\n}\n}\n"
        "}\n"
        "RainKakuritsu {\nR1 : 0, 0, 0, 0, 0, 10, 0, 0, 0, 0, 0, 0\n}\n";
    CScenwrightTestEnv env;
    auto doc = LoadDoc(text);
    ASSERT_EQ(doc->LoadError(), 0);
    ASSERT_EQ(doc->m_eventCount, 4);
    const Scenwright::EVENT_DATA& snow = doc->m_event[0];
    EXPECT_STREQ(snow.id, "E_0000");
    // Chances are held in hundredths, by month and then by place. The 20 at the end of the snow
    // row is December, index 11, and becomes 2000 for K1.
    EXPECT_EQ(snow.chance[11][0], 2000);
    const Scenwright::EVENT_DATA& e = doc->m_event[1];
    // Effects are kept in hundredths too, so -4.5 is -450 and the spread of 1 is 100.
    EXPECT_EQ(e.effectBase[0], -450);
    EXPECT_EQ(e.effectSpread[0], 100);
    EXPECT_EQ(e.effectBase[1], 15000);   // kept as read
    // The third decimal is cut off, not rounded: 12.345 gives 1234. For the same reason 0.29 gives
    // 28 on the next line, as 0.29 * 100 is slightly below 29 in a double.
    EXPECT_EQ(e.chance[0][1], 1234);
    EXPECT_EQ(e.chance[1][1], 28);       // as the game reads 0.29
    EXPECT_EQ(e.startMonth, 3);
    EXPECT_EQ(e.endMonth, Scenwright::EVENT_MONTH_OPEN);
    // Every line of the message ends in CR LF, the last one too. The comment between them is not
    // part of the text, and the colon and comma inside the quotes do not split it.
    EXPECT_STREQ(e.message, "一行目\r\na:b,c\r\n");
    // The index is that of the other event: E_X is 2 because the snow event stands before it. The
    // line used the older word Exclusion, and the saved file has Correlation with EXCLUDE_WHOLE
    // instead.
    EXPECT_EQ(e.correlation[2], 1);
    EXPECT_EQ(e.color, RGB(44, 0, 0));
    EXPECT_EQ(doc->m_event[2].byRegion, 1);
    const Scenwright::EVENT_DATA& rain = doc->m_event[3];
    // The IDs of added events are made up by the loader. E_0000 went to snow and E_0001 is used by
    // the file itself, so rain gets E_0002 although its index is 3.
    EXPECT_STREQ(rain.id, "E_0002");
    EXPECT_EQ(rain.byRegion, 1);
    EXPECT_EQ(rain.chance[5][0], 1000);

    const std::string written = SaveBytes(*doc);
    EXPECT_EQ(written.find("SnowKakuritsu"), std::string::npos);
    EXPECT_EQ(written.find("dropped"), std::string::npos);
    EXPECT_NE(written.find("\t\tEffect\t\t:\tKOKUDAKA,\t\t-4.50,\t1.00\t"), std::string::npos) << written;
    EXPECT_NE(written.find("\t\tPeriodEnd\t:\tNONE\r\n"), std::string::npos);
    // The file has the cut values 12.34 and 0.28, not the original ones. They must give 1234 and
    // 28 again when read, or the chances would shrink with each save.
    EXPECT_NE(written.find("\t\t\tK2,\t\t\t\t12.34,\t0.28,\t"), std::string::npos);
    EXPECT_NE(written.find("\t\tCorrelation\t:\tE_X,\t\t\tEXCLUDE_WHOLE\r\n"), std::string::npos);
    auto again = LoadDoc(written, nullptr, "again.snr");
    ASSERT_EQ(again->LoadError(), 0);
    for (int i = 0; i < 4; ++i) {
        // The variable e serves only for the size of the array here; it still refers to the first
        // document.
        EXPECT_EQ(std::memcmp(again->m_event[i].chance, doc->m_event[i].chance, sizeof e.chance), 0) << i;
        EXPECT_EQ(std::memcmp(again->m_event[i].effectBase, doc->m_event[i].effectBase, sizeof e.effectBase), 0);
        EXPECT_STREQ(again->m_event[i].message, doc->m_event[i].message);
    }
    EXPECT_EQ(SaveBytes(*again), written);

    ExpectGameReadsAlike(text, written);
}

// Every case starts from the events E_A and E_B. Blocks inside blocks are covered too, so a code
// may come from the section, from the event or from a table inside it.
TEST(ScenwrightEvent, Errors)
{
    const std::string events = "Event {\nE_A, \"a\"\nE_B, \"b\"\n}\n";
    // TETTAI takes no numbers and the other effects need two, so both kinds of mismatch give 4.
    // Probability rows need 12 values. The older snow and rain tables take whole numbers only: 1.5
    // gives 22. A text that ends in a comment is accepted directly inside a section, but inside
    // the block of an event the missing brace gives 4.
    const struct {
        const char* lines;
        int code;
    } cases[] = {
        {"Event {\nE_A\n}\n", 4},
        {"Event {\nE_A, \"a\"\nE_A, \"b\"\n}\n", 85},
        {"Event {\nE_12345678901234567890123456, \"a\"\n}\n", 84},
        {"Event {\nE_C, \"123456789012345678901234567890123456789012345678901\"\n}\n", 86},
        {"EventDetail {\nE_C {\n}\n}\n", 87},
        {"EventDetail {\nE_A\n}\n", 4},
        {"EventDetail {\nE_A {\nEffect : FLOOD, 1, 1\n}\n}\n", 89},
        {"EventDetail {\nE_A {\nEffect : TETTAI, 1\n}\n}\n", 4},
        {"EventDetail {\nE_A {\nEffect : KEIZAI, 1\n}\n}\n", 4},
        {"EventDetail {\nE_A {\nEffect : KEIZAI, x, 1\n}\n}\n", 22},
        {"EventDetail {\nE_A {\nUnknown : 1\n}\n}\n", 4},
        {"EventDetail {\nE_A {\nCorrelation : E_A, MAYBE\n}\n}\n", 90},
        {"EventDetail {\nE_A {\nCorrelation : E_C, RELATE\n}\n}\n", 87},
        {"EventDetail {\nE_A {\nKuniProbability {\nK9 : 1,1,1,1,1,1,1,1,1,1,1,1\n}\n}\n}\n", 13},
        {"EventDetail {\nE_A {\nChiikiProbability {\nK1 : 1,1,1,1,1,1,1,1,1,1,1,1\n}\n}\n}\n", 60},
        {"EventDetail {\nE_A {\nKuniProbability {\nK1 : 1,1,1,1,1,1,1,1,1,1,1\n}\n}\n}\n", 4},
        {"EventDetail {\nE_A {\nMessage {\n\"a\" \"b\"\n}\n}\n}\n", 4},
        {"EventDetail {\nE_A {\n// open\n", 4},
        {"EventDetail {\n// last", 0},
        {"SnowKakuritsu {\nK9 : 1,1,1,1,1,1,1,1,1,1,1,1\n}\n", 13},
        {"RainKakuritsu {\nK1 : 1,1,1,1,1,1,1,1,1,1,1,1\n}\n", 60},
        {"RainKakuritsu {\nR1 : 1,1,1,1,1,1,1,1,1,1,1,1.5\n}\n", 22},
        {"SnowKakuritsu {\nK1 : 1,1,1,1,1,1,1,1,1,1,1,1\n// last", 0},
    };
    for (const auto& c : cases) {
        CScenwrightTestEnv env;
        auto doc = LoadDoc(Head(11) + events + c.lines);
        EXPECT_EQ(doc->LoadError(), c.code) << c.lines;
    }
    // A twenty-first effect, also over two blocks.
    std::string effects;
    // Ten effects in the first block and eleven in the second. Opening E_A again adds to what it
    // already has, so the 21st effect is refused even though neither block alone is too long.
    for (int i = 0; i < 10; ++i)
        effects += "Effect : TETTAI\n";
    CScenwrightTestEnv env;
    auto doc = LoadDoc(Head(11) + events + "EventDetail {\nE_A {\n" + effects + "}\nE_A {\n" + effects +
                       "Effect : TETTAI\n}\n}\n");
    EXPECT_EQ(doc->LoadError(), 88);
}

}  // namespace

#include "ConditionalEvent.h"
#include "ScenwrightEventTypes.h"

namespace {

// Both tables give each keyword the game's operand flags.
TEST(ScenwrightConditionalEvent, TypeTablesAgreeWithTheGame)
{
    // The first pass compares the condition types and the second the happening types.
    for (int h = 0; h < 2; ++h) {
        const Scenwright::EVENT_TYPE* editor = h ? Scenwright::g_happeningTypes : Scenwright::g_conditionTypes;
        const EVENT_TYPE_INFO* game = h ? g_happeningTypes : g_conditionTypes;
        const int rows = h ? HAPPENING_TYPE_COUNT : CONDITION_TYPE_COUNT;
        // With equal numbers of rows, and a partner found for each of the editor's keywords,
        // neither table can have a keyword the other lacks, provided that none is repeated.
        ASSERT_EQ(rows, h ? Scenwright::HAPPENING_TYPE_COUNT : Scenwright::CONDITION_TYPE_COUNT);
        for (int i = 0; i < rows; ++i) {
            // Rows are paired by keyword and not by index, so the two tables may be sorted
            // differently. The value stays at -1 when nothing matches, and the check below ends
            // the test before it could be used as an index.
            int match = -1;
            for (int j = 0; j < rows; ++j)
                if (std::strcmp(game[j].keyword, editor[i].keyword) == 0)
                    match = j;
            ASSERT_GE(match, 0) << editor[i].keyword;
            EXPECT_EQ(game[match].flags, editor[i].flags) << editor[i].keyword;
        }
    }
}

std::string Generals()
{
    // B_A serves D_A and B_B serves D_B, so Clans has to come before this section. The row form
    // fits versions 10 and 11, the two the event tests use it with.
    return "Bushou {\n"
           "B_A, \"甲\", 5, 6, 7, 2, 1, 8, 9, 10, 300, 30, 1534, 1582, UNKNOWN, 1550, D_A, -1, K1, \"\"\n"
           "B_B, \"乙\", 5, 6, 7, 2, 1, 8, 9, 10, 300, 30, 1534, 1582, UNKNOWN, 1550, D_B, -1, K1, \"\"\n"
           "}\n";
}

// The events name clans, castles and generals, so those sections come first. The text has some
// older spellings and operands a type does not use, and the test shows which of them survive a
// save.
TEST(ScenwrightConditionalEvent, ReadWriteAndGameAgreement)
{
    const std::string text = Head(11) + Clans(11) + ThreeCastles(11) + Generals() +
        "ConditionalEvent {\n// events\n"
        "C_A {\n"
        "Title : \"独立\"\n"
        "PeriodStart : 1560, 4\n"
        "PeriodEnd : NONE\n"
        "Logic : OR\n"
        "RepeatType : REPEATABLE\n"
        "SubRoutine : NO\n"
        "LoopType : DAIMYOU\n"
        "LoopVariable : \"v\"\n"
        "Condition {\n"
        "CONDITION_DOKURITSU, D_B, NONE, NONE, B_A, \"\", \"\"\n"
        "CONTITION_BUSHOU_AT_SHIRO, NONE, NONE, S_B, VARIABLE, \"\", \"\"\n"
        "CONDITION_EQUAL, NONE, NONE, NONE, NONE, \"$a\", \"1\"\n"
        "}\n"
        "Message {\n\"一行目\"\n\"a:b\"\n}\n"
        "Happening {\n"
        "HAPPENING_HEIGDON, D_A, D_B, NONE, NONE, NONE, NONE, \"\", \"\"\n"
        "HAPPENING_BUSHOU_MOVE, NONE, NONE, S_C, S_A, B_B, NONE, \"\", \"\"\n"
        "HAPPENING_SUBROUTINE_CALL, NONE, NONE, NONE, NONE, NONE, NONE, \"C_B\", \"x\"\n"
        "}\n"
        "}\n"
        "C_B {\nSubRoutine : YES\n}\n"
        "}\n";
    CScenwrightTestEnv env;
    auto doc = LoadDoc(text);
    ASSERT_EQ(doc->LoadError(), 0);
    ASSERT_EQ(doc->m_condEventCount, 2);
    const Scenwright::COND_EVENT_DATA& e = *doc->m_condEvent[0];
    // OR and REPEATABLE set their bits. SubRoutine : NO sets none, and the loop type is not part
    // of the flags.
    EXPECT_EQ(e.flags, Scenwright::COND_OR | Scenwright::COND_REPEATABLE);
    EXPECT_EQ(e.conditionCount, 3);
    // The operands are stored as indices, so D_B is 1. Conditions and happenings share one order
    // of slots: two clans, two castles, two generals. A condition row has no second castle, so its
    // fourth operand, the general, goes to slot 4 and not 3.
    EXPECT_EQ(e.conditions[0].operand[0], 1);
    EXPECT_EQ(e.conditions[0].operand[4], 0);   // resolved, unused
    // VARIABLE has a value of its own, which must not be taken for the index of a general.
    EXPECT_EQ(e.conditions[1].operand[4], Scenwright::OPERAND_VARIABLE);
    EXPECT_EQ(e.happenings[0].type, 17);
    EXPECT_STREQ(e.message, "一行目\r\na:b\r\n");

    const std::string written = SaveBytes(*doc);
    // B_A was read and looked up, but this type does not use a general, so it is written as NONE.
    // The unused second text "x" of the subroutine call is dropped in the same way.
    EXPECT_NE(written.find("\t\t\tCONDITION_DOKURITSU, D_B, NONE, NONE, NONE, \"\", \"\"\r\n"), std::string::npos);
    // The source says HAPPENING_HEIGDON. It is accepted as another spelling, and the saved file
    // has HAPPENING_HEIDON. CONTITION_BUSHOU_AT_SHIRO, on the other hand, is the keyword itself.
    EXPECT_NE(written.find("\t\t\tHAPPENING_HEIDON, D_A, D_B, NONE, NONE, NONE, NONE, \"\", \"\"\r\n"),
              std::string::npos);
    EXPECT_NE(written.find("HAPPENING_SUBROUTINE_CALL, NONE, NONE, NONE, NONE, NONE, NONE, \"C_B\", \"\"\r\n"),
              std::string::npos);
    // C_B gave no title in the source. It is written with an empty one, so a saved event has the
    // line even where the file left it out.
    EXPECT_NE(written.find("\tC_B {\r\n\t\tTitle\t\t: \"\"\r\n"), std::string::npos);
    auto again = LoadDoc(written, nullptr, "again.snr");
    ASSERT_EQ(again->LoadError(), 0);
    EXPECT_EQ(SaveBytes(*again), written);

    ExpectGameReadsAlike(text, written);
}

TEST(ScenwrightConditionalEvent, OlderRowsAndErrors)
{
    CScenwrightTestEnv env;
    // Version 10: conditions without data, happenings without castle 2; the
    // amount of the soldier happenings moves from data 2 to data 1.
    auto doc = LoadDoc(Head(10) + Clans(10) + ThreeCastles(10) + Generals() +
                       "ConditionalEvent {\nC_A {\nCondition {\nCONDITION_DOKURITSU, D_A, NONE, NONE, NONE\n}\n"
                       "Happening {\nHAPPENING_BUSHOU_ASHIGARU_PLUS, NONE, NONE, NONE, B_A, NONE, \"\", \"500\"\n}\n"
                       "LoopVariable : \"" + std::string(60, 'v') + "\"\n}\n}\n");
    ASSERT_EQ(doc->LoadError(), 0);
    const Scenwright::COND_EVENT_DATA& e = *doc->m_condEvent[0];
    EXPECT_STREQ(e.happenings[0].data1, "500");
    // A loop variable that is too long is cut to 50 bytes without an error. A title of 51 bytes is
    // refused with 115, as the cases below show.
    EXPECT_EQ(std::strlen(e.loopVariable), 50u);
    const std::string written = SaveBytes(*doc);
    // The row gained two things on the way to the current form: a NONE for the second castle,
    // which pushes the general from the fourth to the fifth operand, and the amount 500 in the
    // first text.
    EXPECT_NE(written.find("HAPPENING_BUSHOU_ASHIGARU_PLUS, NONE, NONE, NONE, NONE, B_A, NONE, \"500\", \"\"\r\n"),
              std::string::npos);

    // ConditionalEvent is left open on purpose, and the cases do not close it. This works because
    // each faulty row stops the load before the end, and a comment as the last line is accepted
    // directly in the section.
    const std::string base = Head(11) + Clans(11) + ThreeCastles(11) + Generals() + "ConditionalEvent {\n";
    // The general B_X gives 118 although the condition type does not use one: names are looked up
    // first and judged by type later. The type names CONDITION_NONE and HAPPENING_NONE are not
    // accepted in a row and give 116 and 120. The condition without its two texts would be right
    // in version 10 and gives 4 here.
    const struct {
        const char* lines;
        int code;
    } cases[] = {
        {"C_A\n", 4},
        {"C_A {\n}\nC_A {\n}\n", 114},
        {"C_12345678901234567890123456 {\n}\n", 113},
        {"C_A {\nTitle : \"123456789012345678901234567890123456789012345678901\"\n}\n", 115},
        {"C_A {\nLogic : and\n}\n", 4},
        {"C_A {\nUnknown : 1\n}\n", 4},
        {"C_A {\nCondition {\nCONDITION_NONE, NONE, NONE, NONE, NONE, \"\", \"\"\n}\n}\n", 116},
        {"C_A {\nCondition {\nCONDITION_DOKURITSU, D_X, NONE, NONE, NONE, \"\", \"\"\n}\n}\n", 14},
        {"C_A {\nCondition {\nCONTITION_BUSHOU_AT_SHIRO, NONE, NONE, S_X, NONE, \"\", \"\"\n}\n}\n", 15},
        {"C_A {\nCondition {\nCONDITION_DOKURITSU, D_A, NONE, NONE, B_X, \"\", \"\"\n}\n}\n", 118},
        {"C_A {\nCondition {\nCONDITION_DOKURITSU, D_A, NONE, NONE, NONE\n}\n}\n", 4},
        {"C_A {\nHappening {\nHAPPENING_NONE, NONE, NONE, NONE, NONE, NONE, NONE, \"\", \"\"\n}\n}\n", 120},
        {"C_A {\nHappening {\nHAPPENING_DAINYUU, NONE, NONE, NONE, NONE, NONE, NONE, \"\"\n}\n}\n", 4},
        {"C_A {\nMessage {\n\"a\" \"b\"\n}\n}\n", 4},
        {"C_A {\n// open\n", 4},
        {"// last", 0},
    };
    for (const auto& c : cases) {
        auto bad = LoadDoc(base + c.lines);
        EXPECT_EQ(bad->LoadError(), c.code) << c.lines;
    }
    std::string rows;
    // The first 50 rows are correct and the 51st is wrong in its keyword and in its number of
    // fields. The code must still be 117, so the limit has to be checked before the row is read.
    for (int i = 0; i < 51; ++i)
        rows += i < 50 ? "CONDITION_DOKURITSU, D_A, NONE, NONE, NONE, \"\", \"\"\n" : "WRONG, NONE\n";
    auto full = LoadDoc(base + "C_A {\nCondition {\n" + rows + "}\n}\n}\n");
    EXPECT_EQ(full->LoadError(), 117);
    // One byte above the limit for the texts of a condition. Such a text is refused with 121 and
    // not cut, as it would then mean something else.
    std::string data = "C_A {\nCondition {\nCONDITION_EQUAL, NONE, NONE, NONE, NONE, \"" + std::string(201, 'd') +
                       "\", \"\"\n}\n}\n}\n";
    auto longData = LoadDoc(base + data);
    EXPECT_EQ(longData->LoadError(), 121);
}

}  // namespace

namespace {

TEST(ScenwrightShiro, CountShiroInKuni)
{
    CScenwrightTestEnv env;
    auto doc = LoadDoc(Head(11) + Clans(11) + PortCastles());
    ASSERT_EQ(doc->LoadError(), 0);
    // The field is changed directly, with no call that could update a total. The counts below are
    // right only if they are taken from the castles at the time of the call: K2 now has S_B and
    // S_C, and K3 has none left.
    doc->m_shiro[2].kuni = 1;   // moved by an edit
    EXPECT_EQ(doc->CountShiroInKuni(1), 2);
    EXPECT_EQ(doc->CountShiroInKuni(2), 0);
    EXPECT_EQ(doc->CountShiroInKuni(-1), 2);
}

TEST(ScenwrightNameImages, ClansAndCastlesAreRendered)
{
    CScenwrightTestEnv env;
    CNameImageRecorder recorder;
    // The names are drawn while the file is loaded, so the recorder has to be set before LoadDoc
    // and would miss everything if it came later.
    SetNameImageRenderer(&recorder);
    auto doc = LoadDoc(Head(11) + Clans(11) + ThreeCastles(11));
    // The recorder is a local object, so it is taken out before the first check that can leave the
    // test. Otherwise a later load would call it after its end.
    SetNameImageRenderer(nullptr);
    ASSERT_EQ(doc->LoadError(), 0);
    // Two clans and three castles, in this order: entry 0 is a clan in its own colour, and entry 4
    // is the last castle, in white.
    ASSERT_EQ(recorder.entries.size(), 5u);
    EXPECT_EQ(recorder.entries[0].text, "n");
    EXPECT_EQ(recorder.entries[0].color, RGB(180, 220, 200));
    EXPECT_EQ(recorder.entries[4].color, RGB(255, 255, 255));
    EXPECT_EQ(doc->m_shiroNameImage[2].Width(), 7);
    EXPECT_EQ(doc->m_shiroNameImage[2].Height(), 13);
}

#ifdef ZO_WINDOWS
// Draws with the real Windows renderer instead of the recorder and counts pixels of two exact
// colours: the white asked for and the shadow.
TEST(ScenwrightNameImages, GdiDrawsTheName)
{
    CPixelBuffer image;
    RenderNameImageGdi(image, "清洲城", RGB(255, 255, 255));
    EXPECT_GT(image.Width(), 30);
    EXPECT_GE(image.Height(), 13);
    int lit = 0, shadow = 0;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            // Rows are reached through the stride, since they may be longer than three bytes per
            // pixel times the width.
            const BYTE* p = image.Bits() + y * image.Stride() + x * 3;
            // Each comparison gives 0 or 1, so the sum counts the matching pixels.
            lit += p[0] == 255 && p[1] == 255 && p[2] == 255;
            shadow += p[0] == 1 && p[1] == 1 && p[2] == 1;   // the near-black shadow, not a hole
        }
    // Only lower bounds are checked, because the exact number of pixels depends on the fonts and
    // settings of the system.
    EXPECT_GT(lit, 20);
    EXPECT_GT(shadow, 10);
}
#endif

}  // namespace

// A file without castle types whose castles come before the relations: the
// castle types are written before the castles that name them.
TEST(ScenwrightSectionOrder, MissingCastleTypesGoBeforeTheCastles)
{
    CScenwrightTestEnv env;
    const std::string text = Head(11) + Clans(11) +
        "Shiro {\nS_A, \"城\", K1, 7, 3, 10, 20, 100, 90, 50, 40, 9, 8, NO, 5, 6, YES, 70, NORMAL, D_B, \"\"\n}\n"
        "Doumei {\nD_A, FUSEN, D_B\n}\n";
    auto doc = LoadDoc(text);
    ASSERT_EQ(doc->LoadError(), 0);
    const std::string written = SaveBytes(*doc);
    // The blank and the brace belong to the search: "Shiro {" does not match inside "ShiroType {",
    // so the second search finds the castles and not the types.
    const size_t types = written.find("ShiroType {"), castles = written.find("Shiro {");
    // This has to come before the comparison. A section that is not found gives npos, the largest
    // value.
    ASSERT_NE(types, std::string::npos);
    EXPECT_LT(types, castles);
    // Loading the result proves the order in practice: a castle row that names a type not yet read
    // would end the load with an error, as the castle error test shows with 62.
    auto again = LoadDoc(written, nullptr, "again.snr");
    EXPECT_EQ(again->LoadError(), 0);
}
