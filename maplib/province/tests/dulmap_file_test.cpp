// The province-map file: round trips of both forms, every version gate, and
// damaged files, which must be refused with the map left exactly as it was.
#include "BuiltinPicture.h"
#include "CtrlDulMap.h"
#include "DulMapFixture.h"
#include "ReliefMessage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace ZoDulMap;
using namespace DulMapFixture;

namespace {

// The sink gets nothing but the text, so the messages are collected in a global. Each one is
// copied into a string and does not depend on how long the caller's pointer lives.
std::vector<std::string> g_messages;
void RecordMessage(const char* text) { g_messages.push_back(text); }

class DulMapFileTest : public ::testing::Test {
protected:
    // Clearing first keeps messages of an earlier test out of the counts. The previous sink is
    // remembered so that TearDown can put it back for tests outside this fixture.
    void SetUp() override
    {
        g_messages.clear();
        old_ = Zo3dMap::SetMessageSink(RecordMessage);
    }
    void TearDown() override { Zo3dMap::SetMessageSink(old_); }
    Zo3dMap::MessageSink old_ = nullptr;
};

// Two pictures without a bitmap count as equal; one with and one without do not. An ASSERT in this
// helper leaves only the helper, so the calling comparison carries on with its next member.
void ExpectSameBmp(const ZoBmp::CControlBmp& a, const ZoBmp::CControlBmp& b, const char* what)
{
    SCOPED_TRACE(what);
    ASSERT_EQ(a.GetHbmp() != nullptr, b.GetHbmp() != nullptr);
    if (!a.GetHbmp())
        return;
    ASSERT_EQ(a.GetWidth(), b.GetWidth());
    ASSERT_EQ(a.GetHeight(), b.GetHeight());
    ASSERT_EQ(a.GetBitCount(), b.GetBitCount());
    // Size and depth are known to agree by now, so both buffers can be read over the same length.
    // Whole rows are compared, including any padding bytes.
    EXPECT_EQ(0, std::memcmp(a.GetBufferPtr(), b.GetBufferPtr(),
                             static_cast<size_t>(a.GetWidthBytes()) * a.GetHeight()));
}

// Compares two tables byte by byte, so padding inside T would count as well. It also holds both
// maps to one rule: a table has a null pointer exactly when its count is 0.
template <class T>
void ExpectSameArray(const T* a, int na, const T* b, int nb, const char* what)
{
    SCOPED_TRACE(what);
    ASSERT_EQ(na, nb);
    ASSERT_EQ(na == 0, a == nullptr);
    ASSERT_EQ(nb == 0, b == nullptr);
    if (na) {
        EXPECT_EQ(0, std::memcmp(a, b, sizeof(T) * na));
    }
}

// Compares two maps member by member. Counts are checked with ASSERT before the loops that index
// by them, because a mismatch would read entries that only one map has filled; plain values use
// EXPECT so that one run reports several differences.
void ExpectSameMap(CCtrlDulMap& a, CCtrlDulMap& b)
{
    EXPECT_EQ(a.m_OldForm, b.m_OldForm);
    EXPECT_EQ(a.m_Unit, b.m_Unit);
    ASSERT_EQ(a.m_ImageCount, b.m_ImageCount);
    for (int i = 0; i < a.m_ImageCount; ++i) {
        EXPECT_EQ(a.m_ImageId[i], b.m_ImageId[i]);
        ExpectSameBmp(a.m_Image[i], b.m_Image[i], "named picture");
    }
    ASSERT_EQ(a.m_ElvMap.m_Width, b.m_ElvMap.m_Width);
    ASSERT_EQ(a.m_ElvMap.m_Height, b.m_ElvMap.m_Height);
    if (a.m_ElvMap.m_Elevation) {
        EXPECT_EQ(0, std::memcmp(a.m_ElvMap.m_Elevation, b.m_ElvMap.m_Elevation,
                                 sizeof(short) * a.m_ElvMap.m_Stride * a.m_ElvMap.m_Rows));
    }
    ASSERT_EQ(a.m_TextureSetCount, b.m_TextureSetCount);
    EXPECT_EQ(a.m_DefaultTextureSet, b.m_DefaultTextureSet);
    for (int i = 0; i < a.m_TextureSetCount; ++i) {
        const Zo3dMap::tagTEXTURE_SET &x = a.m_TextureSet[i], &y = b.m_TextureSet[i];
        EXPECT_EQ(x.Flags, y.Flags);
        EXPECT_EQ(x.Name, y.Name);
        // The first index is the kind of ground (low land, high land, sea), the second the season.
        for (int k = 0; k < 3; ++k)
            for (int s = 0; s < 4; ++s) {
                EXPECT_EQ(x.Value[k][s], y.Value[k][s]);
                ExpectSameBmp(x.Image[k][s], y.Image[k][s], "texture");
            }
    }
    ExpectSameArray(a.m_pEndPoint, a.m_EndPointCount, b.m_pEndPoint, b.m_EndPointCount, "ends");
    ExpectSameArray(a.m_pViaPoint, a.m_ViaPointCount, b.m_pViaPoint, b.m_ViaPointCount, "vias");
    ExpectSameArray(a.m_pSegment, a.m_SegmentCount, b.m_pSegment, b.m_SegmentCount, "segs");
    ExpectSameArray(a.m_pPolygonBuffer, a.m_PolygonBufferCount, b.m_pPolygonBuffer,
                    b.m_PolygonBufferCount, "buffer");
    ExpectSameArray(a.m_pPolygon, a.m_PolygonCount, b.m_pPolygon, b.m_PolygonCount, "polygons");
    // The rectangles have no count of their own: there is one for each polygon, so the polygon
    // count serves both tables.
    ExpectSameArray(a.m_pPolygonRect, a.m_PolygonCount, b.m_pPolygonRect, b.m_PolygonCount,
                    "rects");
    EXPECT_EQ(0, std::memcmp(a.m_Palette, b.m_Palette, sizeof a.m_Palette));
    EXPECT_EQ(a.m_LakeColor, b.m_LakeColor);
    ASSERT_EQ(a.m_LabelCount, b.m_LabelCount);
    for (int i = 0; i < a.m_LabelCount; ++i) {
        EXPECT_EQ(a.m_LabelPos[i].x, b.m_LabelPos[i].x);
        EXPECT_EQ(a.m_LabelPos[i].y, b.m_LabelPos[i].y);
        EXPECT_EQ(a.m_LabelText[i], b.m_LabelText[i]);
        EXPECT_EQ(a.m_LabelStyle[i], b.m_LabelStyle[i]);
    }
    ExpectSameArray(a.m_pRegion, a.m_RegionCount, b.m_pRegion, b.m_RegionCount, "regions");
    ExpectSameArray(a.m_pKuni, a.m_KuniCount, b.m_pKuni, b.m_KuniCount, "kuni");
}

// Each call builds a separate map, so a test may damage its copy without affecting another.
std::unique_ptr<CCtrlDulMap> SmallMap()
{
    std::unique_ptr<CCtrlDulMap> m(new CCtrlDulMap);
    BuildSmallMap(*m);
    return m;
}

// Checks the new form in both directions: map to bytes to map must keep the members, and storing
// the loaded map must give the same bytes again. The second check also catches a field that is
// read into the wrong place but missed by ExpectSameMap.
TEST_F(DulMapFileTest, NewFormRoundTripKeepsEveryMemberAndEveryByte)
{
    for (bool grid : {false, true}) {
        SCOPED_TRACE(grid ? "province grid map" : "small map");
        std::unique_ptr<CCtrlDulMap> a(new CCtrlDulMap);
        if (grid)
            BuildGridMap(*a, 6, 4, 200, 150);
        else
            BuildSmallMap(*a);
        const std::vector<BYTE> bytes = Store(*a);
        // The tag and the version word lead; an independent writer of
        // version 4 gives the same bytes.
        ASSERT_GT(bytes.size(), 9u);
        // One length byte (6), six letters and a 16-bit version with its low byte first make 1 + 6
        // + 2 = 9 bytes. The literal is split after \x06 because D is a hex digit and would
        // otherwise be taken into the escape.
        EXPECT_EQ(0, std::memcmp(bytes.data(), "\x06" "DulMap\x04\x00", 9));
        EXPECT_EQ(WriteVersioned(*a, 4), bytes);

        std::unique_ptr<CCtrlDulMap> b(new CCtrlDulMap);
        ASSERT_TRUE(Load(*b, bytes));
        ExpectSameMap(*a, *b);
        EXPECT_EQ(Store(*b), bytes);
        EXPECT_TRUE(g_messages.empty());
    }
}

TEST_F(DulMapFileTest, ReadingReplacesThePreviousMapWhole)
{
    std::unique_ptr<CCtrlDulMap> big(new CCtrlDulMap);
    BuildGridMap(*big, 6, 4, 200, 150);
    // The stored file then has no labels, so label slot 0 must come out empty whatever the small
    // map held there.
    big->m_LabelCount = 0;
    std::unique_ptr<CCtrlDulMap> m = SmallMap();
    ASSERT_TRUE(Load(*m, Store(*big)));
    ExpectSameMap(*big, *m);
    // Pictures, sets and labels beyond the new counts are not left behind.
    EXPECT_EQ(m->m_LabelText[0], "");
    EXPECT_EQ(m->m_Image[0].GetHbmp(), nullptr);
    EXPECT_EQ(m->m_ImageId[0], "");
}

// Version gates of the new form.
TEST_F(DulMapFileTest, OlderNewFormVersionsReadAsTheirWritersMeantThem)
{
    std::unique_ptr<CCtrlDulMap> src = SmallMap();
    // An unusual number, so that finding it after loading shows that it came from the file and not
    // from a preset.
    src->m_TextureSet[0].Value[0][0] = 777;
    // Polygons as files before version 3 numbered them: textured 0 with an
    // index that is dropped, colour 2 (-> 1), lake 3 (-> 2), flags kept.
    std::vector<tagPOLYGON> polys = {{0, 0x00, 5, 0}, {5, 0x42, 3, 1}, {0, 0x83, 0, -1}};
    // The pointer pairs are ranges over the map's present tables, which are passed on unchanged;
    // only the polygons are new.
    SetGeometry(*src, {src->m_pEndPoint, src->m_pEndPoint + src->m_EndPointCount},
                {src->m_pViaPoint, src->m_pViaPoint + src->m_ViaPointCount},
                {src->m_pSegment, src->m_pSegment + src->m_SegmentCount},
                {src->m_pPolygonBuffer, src->m_pPolygonBuffer + src->m_PolygonBufferCount},
                polys);
    // The same map is written in each version, and the expectations change at three gates: named
    // pictures exist from version 1, polygon kinds are taken as stored from version 3, and the
    // lake colour is in the file from version 4. Before its gate a member must have its default,
    // or none at all.
    for (int version = 0; version <= 4; ++version) {
        SCOPED_TRACE("version " + std::to_string(version));
        std::unique_ptr<CCtrlDulMap> m(new CCtrlDulMap);
        ASSERT_TRUE(Load(*m, WriteVersioned(*src, version)));
        EXPECT_FALSE(m->m_OldForm);
        EXPECT_EQ(m->m_Unit, 128);
        EXPECT_EQ(m->m_ImageCount, version >= 1 ? 1 : 0);
        EXPECT_EQ(m->m_LakeColor, version >= 4 ? RGB(1, 2, 3) : DULMAP_DEFAULT_LAKE_COLOR);
        ASSERT_EQ(m->m_TextureSetCount, 1);
        const Zo3dMap::tagTEXTURE_SET& set = m->m_TextureSet[0];
        EXPECT_EQ(set.Name, "T_INITIAL");
        EXPECT_EQ(set.Value[0][0], 777u);
        ExpectSameBmp(set.Image[2][0], src->m_TextureSet[0].Image[2][0], "sea picture");
        EXPECT_EQ(set.Image[0][1].GetHbmp(), nullptr);
        // Season 3 has no picture in this one-season set, yet its value must still be filled in.
        EXPECT_EQ(set.Value[1][3], 1500u);
        ASSERT_EQ(m->m_PolygonCount, 3);
        // The high bits are flags and the low bits the kind: 0x42 is flag 0x40 with kind 2 and
        // becomes 0x41, and 0x83 becomes 0x82. Only the textured polygon loses its index, 5 to 0;
        // the coloured one keeps its 3.
        if (version <= 2) {
            EXPECT_EQ(m->m_pPolygon[0].Kind, 0x00);
            EXPECT_EQ(m->m_pPolygon[0].SubKind, 0);
            EXPECT_EQ(m->m_pPolygon[1].Kind, 0x41);
            EXPECT_EQ(m->m_pPolygon[1].SubKind, 3);
            EXPECT_EQ(m->m_pPolygon[2].Kind, 0x82);
        } else {
            EXPECT_EQ(0, std::memcmp(m->m_pPolygon, polys.data(), sizeof(tagPOLYGON) * 3));
        }
    }
}

// Set 1 of the grid map has pictures for four seasons and set 0 for one. Both go through the same
// file, so a reader that took the wrong number of pictures for one set would lose its place in the
// next data.
TEST_F(DulMapFileTest, FourSeasonSetsKeepAllSeasonsOneSeasonSetsOnlyTheFirst)
{
    std::unique_ptr<CCtrlDulMap> src(new CCtrlDulMap);
    BuildGridMap(*src, 2, 2, 40, 40);
    std::unique_ptr<CCtrlDulMap> m(new CCtrlDulMap);
    ASSERT_TRUE(Load(*m, Store(*src)));
    EXPECT_NE(m->m_TextureSet[1].Image[1][3].GetHbmp(), nullptr);
    EXPECT_EQ(m->m_TextureSet[0].Image[1][3].GetHbmp(), nullptr);
    EXPECT_EQ(m->m_TextureSet[0].Value[1][3], 1500u);
}

// Old form.
struct OldCase {
    const char* version;
    // Whether this version stores a palette; without one the loaded palette must be zero.
    bool palette;
    // Whether the reader has to translate the polygon codes of this version.
    bool converted;
};

// Loads each old version over a map that is already filled, checks the conversion and what is
// supplied for members the old form lacks, then stores and reloads. The result is written as 0.03,
// whose codes are not translated, so the second load must not convert the polygons again.
TEST_F(DulMapFileTest, OldFormIsReadConvertedAndWrittenBackAsVersionThree)
{
    for (const OldCase& c : {OldCase{"0.01", false, true}, OldCase{"0.02", true, true},
                             OldCase{"0.03", true, false}}) {
        SCOPED_TRACE(c.version);
        std::unique_ptr<CCtrlDulMap> src = SmallMap();
        // The rectangle does not start at the origin, so its size differs from its right and
        // bottom edges: 42 - 2 = 40 wide and 33 - 3 = 30 high.
        src->m_MapRect = RECT{2, 3, 42, 33};
        // Old polygon codes: 6 lake, 25 with the old shadow bit, 3 textured,
        // 7 invisible, 10 unused.
        std::vector<int> buffer = {0, 1, 2, 3, -1, 4, 5, 6, 1, -1};
        // The fields are first buffer entry, kind, subkind and province. The buffer holds two
        // runs, each closed by -1, starting at entries 0 and 5; several polygons may share a run.
        // Province -1 stands for none.
        std::vector<tagPOLYGON> polys = {
            {0, 6, 0, 0}, {5, 25, 0x80, 1}, {0, 3, 0, -1}, {0, 7, 0, -1}, {0, 10, 9, -1}};
        SetGeometry(*src, {src->m_pEndPoint, src->m_pEndPoint + src->m_EndPointCount},
                    {src->m_pViaPoint, src->m_pViaPoint + src->m_ViaPointCount},
                    {src->m_pSegment, src->m_pSegment + src->m_SegmentCount}, buffer, polys);
        // The target starts as a new-form map with unit 128 and a named picture, so anything the
        // reader fails to reset shows up below.
        std::unique_ptr<CCtrlDulMap> m = SmallMap();
        ASSERT_TRUE(Load(*m, WriteOldForm(*src, c.version)));
        EXPECT_TRUE(m->m_OldForm);
        EXPECT_EQ(m->m_Unit, 100);
        EXPECT_EQ(m->GetMapWidth(), 40);
        EXPECT_EQ(m->GetMapHeight(), 30);
        EXPECT_EQ(m->m_ElvMap.m_Elevation[0], 0);
        EXPECT_EQ(m->m_LakeColor, DULMAP_DEFAULT_LAKE_COLOR);
        // For 0.01 the expected 0 also proves that the palette of the previous map is gone.
        EXPECT_EQ(m->m_Palette[5], c.palette ? src->m_Palette[5] : 0u);
        EXPECT_EQ(m->m_ImageCount, 0);
        EXPECT_EQ(m->m_LabelCount, 0);
        ASSERT_EQ(m->m_TextureSetCount, 6);
        EXPECT_EQ(m->m_DefaultTextureSet, 0);
        // The old form brings no texture sets, so six are made from built-in pictures. Low and
        // high land share one picture within a set, the sea picture is the same in all six.
        for (int i = 0; i < 6; ++i) {
            const Zo3dMap::tagTEXTURE_SET& set = m->m_TextureSet[i];
            EXPECT_EQ(set.Name, "T_INITIAL");
            EXPECT_EQ(set.Flags, 0u);
            EXPECT_EQ(set.Value[2][0], 1500u);
            ZoBmp::CControlBmp land, sea;
            ASSERT_TRUE(LoadBuiltinPicture(OldFormLandPictureId(i), land));
            ASSERT_TRUE(LoadBuiltinPicture(IDB_DULMAP_SEA, sea));
            ExpectSameBmp(set.Image[0][0], land, "low land");
            ExpectSameBmp(set.Image[1][0], land, "high land");
            ExpectSameBmp(set.Image[2][0], sea, "sea");
        }
        ASSERT_EQ(m->m_PolygonCount, 5);
        // Expected conversion, in the order of polys: lake 6 becomes kind 2, 25 becomes kind 1
        // with index 5, textured 3 becomes kind 0 with index 3, 7 becomes kind 3, and the unused
        // 10 falls back to kind 0 with its 9 dropped. All carry 0x40; 0xC1 has 0x80 as well, from
        // the old shadow bit.
        const BYTE kinds[5] = {0x42, 0xC1, 0x40, 0x43, 0x40};
        const BYTE subs[5] = {0, 5, 3, 0, 0};
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(m->m_pPolygon[i].Kind, c.converted ? kinds[i] : polys[i].Kind) << i;
            EXPECT_EQ(m->m_pPolygon[i].SubKind, c.converted ? subs[i] : polys[i].SubKind) << i;
        }

        // Saved again: the old form of version 0.03, read back unchanged.
        const std::vector<BYTE> again = Store(*m);
        // The text takes 19 bytes and three zeros follow, which makes 22; the version digits begin
        // at offset 15.
        EXPECT_EQ(0, std::memcmp(again.data(), "VALDRIMORE MAP 0.03\0\0\0", 22));
        std::unique_ptr<CCtrlDulMap> back(new CCtrlDulMap);
        ASSERT_TRUE(Load(*back, again));
        ExpectSameMap(*m, *back);
        EXPECT_EQ(Store(*back), again);
    }
}

// Damaged files: refused with 2, the map as it was.
struct DamageCase {
    const char* name;
    std::vector<BYTE> bytes;
    // Null also demands silence: the test then fails if any message arrives.
    const char* message;            // expected message, or null for none
};

// Both texts are compared as whole strings with what the reader reports, so they have to change
// together with it.
const char kBadFile[] = "ファイルが異常です";
const char kNewer[] = "対応できないデータ形式です。プログラムをバージョンアップしてください。";

// Builds the damaged files in four groups: header bytes, false counts, indexes that point outside
// their tables, and the old form. All but a few start from a good file with one thing changed, so
// a refusal can be traced to that change.
std::vector<DamageCase> DamageCases()
{
    std::vector<DamageCase> cases;
    std::unique_ptr<CCtrlDulMap> src = SmallMap();
    const std::vector<BYTE> good = Store(*src);
    // Works on a copy of the good file. Offset 0 is the length of the tag, 1 to 6 its letters, and
    // 7 and 8 the version word.
    auto patched = [&](size_t at, BYTE v) {
        std::vector<BYTE> b = good;
        b[at] = v;
        return b;
    };
    cases.push_back({"empty file", {}, kBadFile});
    cases.push_back({"wrong tag", patched(3, 'X'), kBadFile});
    cases.push_back({"tag length", patched(0, 7), kBadFile});
    cases.push_back({"version 5", patched(7, 5), kNewer});
    cases.push_back({"version 0x7FFF", patched(8, 0x7F), kNewer});

    struct CountCase {
        const char* name;
        Block block;
        DWORD count;
    };
    // Some counts lie one above a limit, and 0xFFFFFFFF reads as -1. The last ones are small
    // enough for the tables but untrue: the small map has two provinces and one picture, so 3 and
    // 2 make the reader run into data that is not there or belongs to the next block.
    const CountCase counts[] = {
        {"5001 pictures", kImages, 5001},        {"101 texture sets", kTextureSets, 101},
        {"4001 end points", kEndPoints, 4001},   {"200001 via points", kViaPoints, 200001},
        {"4001 segments", kSegments, 4001},      {"10001 buffer entries", kBuffer, 10001},
        {"3001 polygons", kPolygons, 3001},      {"1001 labels", kLabels, 1001},
        {"51 regions", kRegions, 51},            {"251 provinces", kKuni, 251},
        {"-1 end points", kEndPoints, 0xFFFFFFFF}, {"more via points than bytes", kViaPoints, 9999},
        {"more provinces than bytes", kKuni, 3}, {"one picture too many", kImages, 2},
    };
    for (const CountCase& c : counts)
        cases.push_back({c.name, WriteVersioned(*src, 4, {{c.block, c.count}}), nullptr});

    // Indexes between the tables.
    auto broken = [&](const char* name, void (*edit)(CCtrlDulMap&)) {
        // A fresh map for each case, so that edits do not add up. It goes through the normal
        // writer, which leaves the counts and the file length consistent and only the index wrong.
        // The edit is a plain function pointer, so the lambdas cannot capture.
        std::unique_ptr<CCtrlDulMap> m = SmallMap();
        edit(*m);
        cases.push_back({name, Store(*m), nullptr});
    };
    // Valid end points are 0 to 5, so 6 is the first index outside. The other upper limits below
    // are tested in the same way, at the first value past the end.
    broken("segment end point out of range", [](CCtrlDulMap& m) { m.m_pSegment[2].To = 6; });
    broken("negative end point", [](CCtrlDulMap& m) { m.m_pSegment[2].From = -1; });
    broken("via run outside", [](CCtrlDulMap& m) { m.m_pSegment[6].FirstVia = 8; });
    // Overwrites the point that closes the last run, so a reader looking for the end would go on
    // past the table.
    broken("via run not closed", [](CCtrlDulMap& m) { m.m_pViaPoint[7] = POINT{5, 5}; });
    broken("polygon run outside", [](CCtrlDulMap& m) { m.m_pPolygon[1].FirstEntry = 10; });
    broken("polygon run not closed", [](CCtrlDulMap& m) { m.m_pPolygonBuffer[9] = 0; });
    broken("polygon names no segment", [](CCtrlDulMap& m) { m.m_pPolygonBuffer[2] = 7; });
    broken("province out of range", [](CCtrlDulMap& m) { m.m_pPolygon[1].Kuni = 2; });
    broken("region out of range", [](CCtrlDulMap& m) { m.m_pKuni[1].Region = 1; });
    broken("province id without end", [](CCtrlDulMap& m) {
        // Fills the whole array, so no terminating zero is left and treating it as a string would
        // run on into the next member.
        std::memset(m.m_pKuni[0].Id, 'a', sizeof m.m_pKuni[0].Id);
    });
    broken("region name without end", [](CCtrlDulMap& m) {
        std::memset(m.m_pRegion[0].Name, 'a', sizeof m.m_pRegion[0].Name);
    });

    // Old form.
    std::unique_ptr<CCtrlDulMap> old = SmallMap();
    old->m_MapRect = RECT{0, 0, 40, 30};
    const std::vector<BYTE> oldGood = WriteOldForm(*old, "0.03");
    // Overwrites one or more bytes in a copy of the good old file; numbers have their low byte
    // first.
    auto oldPatched = [&](size_t at, std::vector<BYTE> v) {
        std::vector<BYTE> b = oldGood;
        std::copy(v.begin(), v.end(), b.begin() + at);
        return b;
    };
    cases.push_back({"old version 0.04", WriteOldForm(*old, "0.04"), kNewer});
    cases.push_back({"old version not digits", oldPatched(15, {'x'}), nullptr});
    cases.push_back({"old region count", oldPatched(160, {51}), nullptr});
    // The rectangle starts at 168 with its left edge; 50 puts that beyond the right edge at 40.
    cases.push_back({"old map rect inverted", oldPatched(168, {50}), nullptr});
    // Sets the right edge, 8 bytes into the rectangle, to 0xFFFF = 65535.
    cases.push_back({"old map rect too wide", oldPatched(176, {0xFF, 0xFF, 0}), nullptr});
    // The three bytes form 0x030D41 = 200001, the same count as in the new-form case above.
    cases.push_back({"old via count", oldPatched(188, {0x41, 0x0D, 0x03}), nullptr});
    cases.push_back({"old counts beyond the file", oldPatched(192, {100}), nullptr});
    // The grid of an old-form map is made from its extent alone: damaged
    // geometry is refused before a grid of 32766 x 32766 (2 GB) is made.
    std::unique_ptr<CCtrlDulMap> wide = SmallMap();
    wide->m_MapRect = RECT{0, 0, 32766, 32766};
    wide->m_pSegment[2].To = 6;
    cases.push_back({"old form, huge extent, segment out of range", WriteOldForm(*wide, "0.03"), nullptr});
    return cases;
}

TEST_F(DulMapFileTest, DamagedFilesAreRefusedAndChangeNothing)
{
    // One map takes all the cases in turn, so a change made by any refused file is noticed at that
    // case.
    std::unique_ptr<CCtrlDulMap> m = SmallMap();
    const std::vector<BYTE> before = Store(*m);
    for (const DamageCase& c : DamageCases()) {
        SCOPED_TRACE(c.name);
        g_messages.clear();
        EXPECT_FALSE(Load(*m, c.bytes));
        EXPECT_EQ(Store(*m), before);
        EXPECT_FALSE(m->m_OldForm);
        // Old-form files load with unit 100, so this would reveal an old file that was refused
        // only after it had begun to fill the map.
        EXPECT_EQ(m->m_Unit, 128);
        if (c.message) {
            ASSERT_EQ(g_messages.size(), 1u);
            EXPECT_EQ(g_messages[0], c.message);
        } else {
            EXPECT_TRUE(g_messages.empty());
        }
    }
}

// Tries each length from 0 to one byte short of the whole file, for a current file, a version 0
// file and an old-form file.
TEST_F(DulMapFileTest, FilesCutShortAnywhereAreRefusedAndChangeNothing)
{
    std::unique_ptr<CCtrlDulMap> old = SmallMap();
    old->m_MapRect = RECT{0, 0, 40, 30};
    std::unique_ptr<CCtrlDulMap> src = SmallMap();
    for (const std::vector<BYTE>& whole : {Store(*src), WriteVersioned(*src, 0),
                                           WriteOldForm(*old, "0.01")}) {
        std::unique_ptr<CCtrlDulMap> m(new CCtrlDulMap);
        // A map unlike the three files, so that a partly applied read cannot go unseen.
        BuildGridMap(*m, 2, 2, 30, 30);
        const std::vector<BYTE> before = Store(*m);
        for (size_t len = 0; len < whole.size(); ++len) {
            std::vector<BYTE> cut(whole.begin(), whole.begin() + len);
            ASSERT_FALSE(Load(*m, cut)) << len;
        }
        EXPECT_EQ(Store(*m), before);
        // The complete file must load, which shows that the refusals came from the cut and not
        // from the file itself.
        ASSERT_TRUE(Load(*m, whole));
    }
}

TEST_F(DulMapFileTest, LoadDulMapResults)
{
    const std::string dir = ::testing::TempDir();
    const std::string good = dir + "dulmap_good.vmf", bad = dir + "dulmap_bad.vmf";
    std::unique_ptr<CCtrlDulMap> src = SmallMap();
    // The second file claims 70 segments. That is well below the limit, so it is refused for what
    // it holds and not for the size of the number.
    for (auto& [path, bytes] : {std::pair<std::string, std::vector<BYTE>>{good, Store(*src)},
                                {bad, WriteVersioned(*src, 4, {{kSegments, 70}})}}) {
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    std::unique_ptr<CCtrlDulMap> m(new CCtrlDulMap);
    EXPECT_EQ(m->LoadDulMap((dir + "no_such_map.vmf").c_str()), DULMAP_CANNOT_OPEN);
    EXPECT_EQ(m->LoadDulMap(good.c_str()), DULMAP_LOADED);
    ExpectSameMap(*src, *m);
    // Loaded over the good map on purpose: the comparison after it shows that the failed load kept
    // the earlier contents.
    EXPECT_EQ(m->LoadDulMap(bad.c_str()), DULMAP_BAD_CONTENTS);
    ExpectSameMap(*src, *m);
    std::remove(good.c_str());
    std::remove(bad.c_str());
}

// A file that holds more provinces than the tables is told apart from a
// damaged one; one that claims them but is cut short is damaged.
TEST_F(DulMapFileTest, TooManyProvincesHasItsOwnResult)
{
    const std::string path = ::testing::TempDir() + "dulmap_kuni.vmf";
    std::unique_ptr<CCtrlDulMap> big = SmallMap();
    // The table is an array from new[], so it is released with delete[] before a larger one takes
    // its place.
    delete[] big->m_pKuni;
    big->m_KuniCount = DULMAP_MAX_KUNI + 1;
    // The parentheses zero the entries, so bytes not set in the loop are defined when they are
    // written to the file.
    big->m_pKuni = new tagKUNI[DULMAP_MAX_KUNI + 1]();
    for (int i = 0; i <= DULMAP_MAX_KUNI; ++i) {
        // Each id is distinct and terminated, and region 0 exists, so the number of provinces is
        // the only thing wrong with these files.
        std::snprintf(big->m_pKuni[i].Id, sizeof big->m_pKuni[i].Id, "K%d", i);
        big->m_pKuni[i].Region = 0;
    }
    const std::vector<BYTE> newForm = Store(*big);
    const std::vector<BYTE> oldForm = WriteOldForm(*big, "0.03");
    const struct {
        const char* what;
        std::vector<BYTE> bytes;
        int result;
    } cases[] = {
        {"new form", newForm, DULMAP_TOO_MANY_KUNI},
        {"new form, cut", std::vector<BYTE>(newForm.begin(), newForm.end() - 64), DULMAP_BAD_CONTENTS},
        {"old form", oldForm, DULMAP_TOO_MANY_KUNI},
        {"old form, cut", std::vector<BYTE>(oldForm.begin(), oldForm.end() - 1), DULMAP_BAD_CONTENTS},
    };
    for (const auto& c : cases) {
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(c.bytes.data(), 1, c.bytes.size(), f);
        std::fclose(f);
        // A new map for each case, so that a change made by one file cannot affect the next check.
        std::unique_ptr<CCtrlDulMap> m = SmallMap();
        const std::vector<BYTE> before = Store(*m);
        EXPECT_EQ(m->LoadDulMap(path.c_str()), c.result) << c.what;
        EXPECT_EQ(Store(*m), before) << c.what;
    }
    std::remove(path.c_str());
}

TEST_F(DulMapFileTest, BuiltinPicturesAreSixtySquareAndDistinct)
{
    ZoBmp::CControlBmp a, b;
    for (int id = IDB_DULMAP_FIRST; id <= IDB_DULMAP_LAST; ++id) {
        ASSERT_TRUE(LoadBuiltinPicture(id, a)) << id;
        EXPECT_EQ(a.GetWidth(), 60);
        EXPECT_EQ(a.GetHeight(), 60);
        EXPECT_EQ(a.GetBitCount(), 24);
        if (id > IDB_DULMAP_FIRST) {
            // Compares each picture with the one before it only. A row is 60 * 3 = 180 bytes,
            // already a multiple of 4, so 60 * 180 covers the whole buffer.
            EXPECT_NE(0, std::memcmp(a.GetBufferPtr(), b.GetBufferPtr(), 60 * 180)) << id;
        }
        // Must come after the comparison, since b holds the previous picture until then.
        b.Duplicate(&a);
    }
    EXPECT_FALSE(LoadBuiltinPicture(IDB_DULMAP_LAST + 1, a));
}

}  // namespace
