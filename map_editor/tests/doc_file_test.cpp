// The province-map file as the editor reads and writes it.
#include "DulMapFixture.h"
#include "MapFixture.h"
#include "MsgBoxRecorder.h"
#include "ScriptedEditorUi.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

using namespace MapFixture;

namespace {

// Both texts are compared byte for byte with what the message recorder holds, so a change of
// wording in the editor has to be repeated here.
const char kNotMapText[] = "開こうとしたファイルはValdrimoreマップファイルではありません";
const char kNewerText[] = "対応できないデータ形式です。プログラムをバージョンアップしてください。";

// Base of the file tests. Each test starts with an empty message recorder, so a count of
// Messages() covers that test alone. The scripted ui is a member, so it exists before SetUp runs
// and stays until the test body has ended and its documents are gone.
class DocFileTest : public ::testing::Test {
protected:
    void SetUp() override { ZoMsgBoxRecorder::Reset(); }
    ScriptedEditorUi ui;
};

// Pins what the constructor alone sets up, because the load tests below rely on it: a refused file
// must leave exactly this state, and values a file does not hold must keep these defaults.
TEST_F(DocFileTest, NewDocumentHasTheInitialTextureSetAndDefaults)
{
    std::unique_ptr<CMapwrightDoc> d(new CMapwrightDoc);
    EXPECT_EQ(d->m_bPristine, 1);
    EXPECT_EQ(d->m_textureSetCount, 1);
    EXPECT_STREQ(d->m_textureSets[0].Name, "T_INITIAL");
    EXPECT_NE(d->m_textureSets[0].Image[0][0].GetHbmp(), nullptr);
    EXPECT_NE(d->m_textureSets[0].Image[2][0].GetHbmp(), nullptr);
    EXPECT_EQ(d->m_textureSets[0].Value[1][0], 1500u);
    EXPECT_EQ(d->m_seaColor, 0x806400u);
    EXPECT_EQ(d->m_elvMap.m_SaveType, 1);
    EXPECT_TRUE(d->m_extImages[4999].m_GhostBitmap);
    // The three flags are checked through their sum; with flags that hold 0 or 1, a sum of 3 means
    // all of them are on.
    EXPECT_EQ(d->m_bShowEndpoints + d->m_bShowViaPoints + d->m_bShowPolygons, 3);
    EXPECT_EQ(d->m_bRealDisplay, 0);
    EXPECT_EQ(d->GetViewSize().cx, 0);   // no relief until one is loaded
}

// Every version of the new form loads with the library's upgrades; what the
// editor holds equals what the game's loader reads, and saving writes
// version 4.
TEST_F(DocFileTest, VersionsLoadLikeTheLibraryAndSaveAsVersion4)
{
    // Each version runs the same path: build a map, write it in that version, load it in the
    // editor and in the game's loader, compare the two, then save and load again.
    for (int version = 0; version <= 4; ++version) {
        SCOPED_TRACE(version);
        std::unique_ptr<ZoDulMap::CCtrlDulMap> map(new ZoDulMap::CCtrlDulMap);
        ZoDulMap::CCtrlDulMap& source = *map;
        DulMapFixture::BuildSmallMap(source);
        if (version <= 2) {
            // Draw type 1 (texture before version 3) and 0 with a sub index.
            source.m_pPolygon[0].Kind = 0x41;
            // In files up to version 2 the sub index counts for draw type 1 and not for type 0. So
            // 0x41 with 7 must load as 0x40 with 7, while the 5 stored beside 0x40 must come back
            // as 0. The two different numbers show which polygon kept its index.
            source.m_pPolygon[0].SubKind = 7;
            source.m_pPolygon[1].Kind = 0x40;
            source.m_pPolygon[1].SubKind = 5;
        }
        const std::vector<BYTE> bytes = DulMapFixture::WriteVersioned(source, version);
        std::unique_ptr<CMapwrightDoc> d(new CMapwrightDoc);
        ASSERT_EQ(LoadBytes(*d, bytes), kLoaded);
        EXPECT_TRUE(Messages().empty());
        EXPECT_EQ(d->m_bPristine, 0);
        // The game's loader reads the same bytes and serves as the reference, so an upgrade step
        // that the editor does differently shows up as a table difference, with the reason in why.
        std::unique_ptr<ZoDulMap::CCtrlDulMap> game(new ZoDulMap::CCtrlDulMap);
        ASSERT_TRUE(DulMapFixture::Load(*game, bytes));
        std::string why;
        EXPECT_TRUE(TablesEqual(*d, *game, &why)) << why;
        if (version <= 2) {
            EXPECT_EQ(d->m_polygons[0].Kind, 0x40);
            EXPECT_EQ(d->m_polygons[0].SubKind, 7);
            EXPECT_EQ(d->m_polygons[1].SubKind, 0);
        }
        // Versions 0 to 3 must leave the sea colour at the constructor's value.
        if (version < 4)
            EXPECT_EQ(d->m_seaColor, 0x806400u);
        const std::vector<BYTE> saved = StoreBytes(*d);
        // This must stop the test when it fails, since the next check reads bytes 7 and 8.
        ASSERT_GT(saved.size(), 9u);
        // The file opens with a length byte and six tag characters, so the version follows as a
        // 16-bit word in bytes 7 and 8, low byte first: 04 00 gives 4.
        EXPECT_EQ(saved[7] | saved[8] << 8, 4);
        std::unique_ptr<CMapwrightDoc> again(new CMapwrightDoc);
        ASSERT_EQ(LoadBytes(*again, saved), kLoaded);
        EXPECT_TRUE(TablesEqual(*d, *again, &why)) << why;
        // Saving the reloaded document must give the same bytes again, so a value that changes on
        // each round trip is caught even where the table comparison does not look at it.
        EXPECT_EQ(StoreBytes(*again), saved);
    }
}

// A set with one season writes season 0 and drops the rest. The 77 put into season 1 must
// therefore not come back: the loaded set shows the default 1500 there and has no season 1
// picture, while the season 0 picture is present.
TEST_F(DocFileTest, OneSeasonSetSavesOneSeason)
{
    std::unique_ptr<CMapwrightDoc> d = NewDoc(16, 12);
    d->m_textureSets[0].Value[0][1] = 77;   // season 1 is not stored
    const std::vector<BYTE> saved = StoreBytes(*d);
    std::unique_ptr<CMapwrightDoc> e(new CMapwrightDoc);
    ASSERT_EQ(LoadBytes(*e, saved), kLoaded);
    EXPECT_EQ(e->m_textureSets[0].Value[0][1], 1500u);
    EXPECT_EQ(e->m_textureSets[0].Image[0][1].GetHbmp(), nullptr);
    EXPECT_NE(e->m_textureSets[0].Image[0][0].GetHbmp(), nullptr);
    EXPECT_EQ(e->m_elvMap.m_Width, 16);
}

// The document has one texture set, so 0 is the one valid index. The stored values are the first
// index past the end, one far past it, a negative one, and 16777216, which is 2 to the 24th: its
// low 24 bits are zero, so a check made after narrowing to 8 or 16 bits would take it for 0.
TEST_F(DocFileTest, ADefaultSetNamingNoSetSelectsTheFirst)
{
    for (int stored : {1, 100, 16777216, -1}) {
        std::unique_ptr<CMapwrightDoc> d = NewDoc(16, 12);
        d->m_selectedTextureSet = stored;   // written as the file's default set
        const std::vector<BYTE> saved = StoreBytes(*d);
        std::unique_ptr<CMapwrightDoc> e(new CMapwrightDoc);
        ASSERT_EQ(LoadBytes(*e, saved), kLoaded) << stored;
        EXPECT_EQ(e->m_selectedTextureSet, 0) << stored;
        // Drawing the whole map puts the loaded document to use, beyond the check that the field
        // reads 0.
        e->RenderWindow(RECT{0, 0, 16, 12}, SIZE{16, 12});
    }
}

// Refused files: one message (or the framework's read error), the document
// as the constructor made it.
TEST_F(DocFileTest, RefusedFilesChangeNothing)
{
    std::unique_ptr<ZoDulMap::CCtrlDulMap> map(new ZoDulMap::CCtrlDulMap);
    ZoDulMap::CCtrlDulMap& source = *map;
    DulMapFixture::BuildSmallMap(source);
    const std::vector<BYTE> good = DulMapFixture::WriteVersioned(source, 4);
    std::vector<BYTE> wrongTag = good;
    // Byte 0 is the tag's length, so byte 1 is its first character; the length stays right and
    // just the text is wrong.
    wrongTag[1] = 'X';
    std::vector<BYTE> v5 = good;
    // The high byte is still 0, so this makes the version 5, the first one above what the editor
    // can read.
    v5[7] = 5;
    std::vector<BYTE> negative = good;
    // FF FF is -1 as a signed 16-bit word. It must not count as a newer version, so no message box
    // is expected for it, just the archive error.
    negative[7] = 0xFF;
    negative[8] = 0xFF;   // reads like version 0: damaged as such
    // One refused file. A null message marks the cases in which the load ends in an archive error
    // and shows no box itself. The capacity cases pass WriteVersioned a count such as 4001 to
    // store for one table, and the cut after the tag keeps 9 bytes: length, tag and version.
    struct Case {
        const char* name;
        std::vector<BYTE> bytes;
        LoadResult result;
        const char* message;
    } cases[] = {
        {"wrong tag", wrongTag, kUserMessage, kNotMapText},
        {"old form", DulMapFixture::WriteOldForm(source, "0.03"), kUserMessage, kNotMapText},
        {"version 5", v5, kUserMessage, kNewerText},
        {"empty", {}, kUserMessage, kNotMapText},
        {"negative version", negative, kArchiveError, nullptr},
        {"cut after tag", std::vector<BYTE>(good.begin(), good.begin() + 9), kArchiveError, nullptr},
        {"cut in the middle", std::vector<BYTE>(good.begin(), good.begin() + good.size() / 2), kArchiveError, nullptr},
        {"cut before the last byte", std::vector<BYTE>(good.begin(), good.end() - 1), kArchiveError, nullptr},
        {"endpoints over capacity",
         DulMapFixture::WriteVersioned(source, 4, {{DulMapFixture::kEndPoints, 4001}}), kArchiveError, nullptr},
        {"labels over capacity",
         DulMapFixture::WriteVersioned(source, 4, {{DulMapFixture::kLabels, 1001}}), kArchiveError, nullptr},
        {"provinces over capacity",
         DulMapFixture::WriteVersioned(source, 4, {{DulMapFixture::kKuni, 251}}), kArchiveError, nullptr},
        {"segment count past its records",
         DulMapFixture::WriteVersioned(source, 4, {{DulMapFixture::kSegments, 1}}), kArchiveError, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZoMsgBoxRecorder::Reset();
        std::unique_ptr<CMapwrightDoc> d(new CMapwrightDoc);
        // An untouched document is the reference for "nothing changed". The cut before the last
        // byte is the hardest case for it, because nearly the whole map has been read by the time
        // the load fails.
        std::unique_ptr<CMapwrightDoc> fresh(new CMapwrightDoc);
        EXPECT_EQ(LoadBytes(*d, c.bytes), c.result);
        if (c.message) {
            ASSERT_EQ(Messages().size(), 1u);
            EXPECT_EQ(Messages()[0], c.message);
        } else {
            EXPECT_TRUE(Messages().empty());   // the framework names the file
        }
        std::string why;
        EXPECT_TRUE(TablesEqual(*d, *fresh, &why)) << why;
    }
}

// Through the framework: a refused file fails the open after one message; a
// save that cannot be written keeps the file and the modified flag.
TEST_F(DocFileTest, OpenAndSaveThroughTheFramework)
{
    const std::string path = "mapwright_file_test.vmf";
    {
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        // The literal holds a length byte, six characters and a two-byte version, 9 bytes in all.
        // The zero written out belongs to the version, while the terminator the compiler adds is
        // cut off by the - 1. The escape \x06 ends where it does because X is not a hex digit.
        const char junk[] = "\x06XulMap\x04\x00";
        std::fwrite(junk, 1, sizeof junk - 1, f);
        std::fclose(f);
    }
    std::unique_ptr<CMapwrightDoc> d(new CMapwrightDoc);
    // The framework deletes a document with this flag set when it closes it. The unique_ptr owns
    // the document here, so the flag must be off or it would be deleted twice.
    d->m_bAutoDelete = FALSE;
    EXPECT_FALSE(d->OnOpenDocument(path.c_str()));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], kNotMapText);

    std::unique_ptr<CMapwrightDoc> e = NewDoc(8, 8);
    e->m_bAutoDelete = FALSE;
    AddSquare(*e, 1, 1, 4);
    e->SetModifiedFlag(TRUE);
    ASSERT_TRUE(e->OnSaveDocument(path.c_str()));
    EXPECT_FALSE(e->IsModified());
    // The bytes of the successful save, compared at the end of the test, after the failed save and
    // the reopening.
    const std::vector<BYTE> before = ReadFile(path);
    // Clears the recorder, which still holds the message from the junk file, so the count below
    // belongs to the failed save alone.
    ZoMsgBoxRecorder::Reset();
    e->SetModifiedFlag(TRUE);
    // The folder does not exist, so the file cannot be created. The flag set just before must
    // survive, as the changes are still unsaved.
    EXPECT_FALSE(e->OnSaveDocument("no_such_folder/x.vmf"));
    EXPECT_TRUE(e->IsModified());
    EXPECT_EQ(Messages().size(), 1u);
    std::unique_ptr<CMapwrightDoc> f(new CMapwrightDoc);
    f->m_bAutoDelete = FALSE;
    ASSERT_TRUE(f->OnOpenDocument(path.c_str()));
    std::string why;
    EXPECT_TRUE(TablesEqual(*e, *f, &why)) << why;
    EXPECT_EQ(ReadFile(path), before);
    std::remove(path.c_str());
}

TEST_F(DocFileTest, SampleMapRoundTripsAndTheGameReadsWhatTheEditorSaved)
{
    const std::vector<BYTE> bytes = ReadFile(SampleMapPath());
    // An empty result stands for a build without the sample map; the test is skipped then and does
    // not fail.
    if (bytes.empty())
        GTEST_SKIP() << "no sample map in this build";
    std::unique_ptr<CMapwrightDoc> d(new CMapwrightDoc);
    ASSERT_EQ(LoadBytes(*d, bytes), kLoaded);
    EXPECT_EQ(d->m_kuniCount, 68);
    // Load and save must give back the very same bytes. That can hold just for a sample stored in
    // version 4, the form the editor writes.
    EXPECT_EQ(StoreBytes(*d), bytes);

    // An edit, saved by the editor, read by the game's loader.
    d->m_endpoints[0].x += 128;
    const std::string path = "mapwright_sample_test.vmf";
    // The unique_ptr keeps ownership, as in the framework test above.
    d->m_bAutoDelete = FALSE;
    ASSERT_TRUE(d->OnSaveDocument(path.c_str()));
    // Endpoint 0 was moved by 128 units, one cell, before the save. The game's tables can match
    // the document's just when that edit has reached the file.
    std::unique_ptr<ZoDulMap::CCtrlDulMap> game(new ZoDulMap::CCtrlDulMap);
    // LoadDulMap reports success as 0, the opposite way round from the bool results used elsewhere
    // in these tests.
    EXPECT_EQ(game->LoadDulMap(path.c_str()), 0);
    std::string why;
    EXPECT_TRUE(TablesEqual(*d, *game, &why)) << why;
    std::remove(path.c_str());
}

}  // namespace
