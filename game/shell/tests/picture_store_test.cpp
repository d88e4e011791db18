/*
 * Turns small bitmaps built in memory into a run-length encoded cloud layer through CPictureStore,
 * then checks the encoded bytes and what blending the layer does to a target. The expected side is
 * worked out separately: Bytes spells out records by hand, while RowBytes and Decode unpack the
 * store's data so that a per-pixel formula can predict each blended byte. The folder tests write
 * real picture files under a folder of their own, and call SetPictureFolder before they load
 * anything. The last test goes through the global store and map control, so it sets their state
 * itself.
 */
#include "PictureStore.h"
#include "ScenarioPicture.h"

#include "CtrlDulMap.h"

#include "ScenarioTables.h"
#include "shell_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

using ZoBmp::CControlBmp;

namespace {

// A picture of `bits` bits a pixel whose rows hold the given first (blue)
// bytes, top row first; the other bytes are noise that must not matter.
std::unique_ptr<CControlBmp> Picture(const std::vector<std::vector<int>>& rows, int bits = 24)
{
    // The bitmap is handed out by pointer, so CControlBmp need be neither copied nor moved.
    auto owned = std::make_unique<CControlBmp>();
    CControlBmp& bmp = *owned;
    // The first row sets the width, so it must exist and no later row may be shorter.
    const int w = static_cast<int>(rows[0].size()), h = static_cast<int>(rows.size());
    // Only the 8-bit bitmap has a palette, hence 256 entries there and 0 for the deeper ones. The
    // bytes written below are then palette indexes.
    EXPECT_TRUE(bmp.CreateBitmap(w, h, bits, bits == 8 ? 256 : 0, nullptr));
    const int pb = bits / 8;
    for (int y = 0; y < h; ++y) {
        // Rows are stored bottom up, so one line down the picture is GetWidthBytes() back in
        // memory. That step also covers the padding at the end of a row.
        BYTE* row = bmp.GetBufferTopLeftPtr() - y * bmp.GetWidthBytes();
        for (int x = 0; x < w; ++x) {
            row[x * pb] = static_cast<BYTE>(rows[y][x]);
            // At 8 bits a pixel is one byte and this loop writes nothing. At 24 and 32 bits it
            // fills the other two or three bytes, so an encoder that looked at them would give
            // different records.
            for (int k = 1; k < pb; ++k)
                row[x * pb + k] = static_cast<BYTE>(7 * x + 13 * y + k);
        }
    }
    return owned;
}

std::vector<int> Row(int width, int value) { return std::vector<int>(width, value); }

// Expected bytes: paint(values...) and skip(n) records, end with 0, 0.
struct Bytes {
    // The encoding of one row. A record that starts with a non-zero byte skips that many pixels;
    // one that starts with 0 paints, and its second byte is the pixel count. Counts are single
    // bytes, so a record covers at most 255 pixels.
    std::vector<BYTE> b;
    Bytes& Skip(int n)
    {
        b.push_back(static_cast<BYTE>(n));
        return *this;
    }
    // Stores each value inverted and three times, once per colour byte of a 24-bit target:
    // Paint({50}) appends 0, 1, 205, 205, 205. The list must not be empty, or the record would
    // read as the end of the row.
    Bytes& Paint(const std::vector<int>& values)
    {
        b.push_back(0);
        b.push_back(static_cast<BYTE>(values.size()));
        for (int v : values)
            b.insert(b.end(), 3, static_cast<BYTE>(255 - v));
        return *this;
    }
    Bytes& End()
    {
        b.push_back(0);
        b.push_back(0);
        return *this;
    }
};

// Row starts are offsets into one byte array shared by all rows. A row reaches to the start of the
// next one, and the last row to the end of the array.
std::vector<BYTE> RowBytes(const CPictureStore& store, int row)
{
    const std::vector<BYTE>& d = store.GetCloudData();
    const size_t start = static_cast<size_t>(store.GetCloudRowStart(row));
    const size_t end = row + 1 < store.GetCloudHeight() ? static_cast<size_t>(store.GetCloudRowStart(row + 1))
                                                          : d.size();
    return std::vector<BYTE>(d.begin() + start, d.begin() + end);
}

// The layer decoded: per pixel the cloud byte, or -1 where it is skipped.
std::vector<std::vector<int>> Decode(const CPictureStore& store)
{
    std::vector<std::vector<int>> out;
    for (int r = 0; r < store.GetCloudHeight(); ++r) {
        const std::vector<BYTE> b = RowBytes(store, r);
        std::vector<int> row;
        size_t i = 0;
        // At each pass i stands on the first byte of a record. For 3, 0, 1, 205, 205, 205, 0, 0
        // the loop yields -1, -1, -1, 205 and stops with i at 6.
        while (!(b[i] == 0 && b[i + 1] == 0)) {
            if (b[i] != 0) {
                row.insert(row.end(), b[i], -1);
                ++i;
            } else {
                const int m = b[i + 1];
                // One byte in three is enough here, because the encoding repeats the same value
                // for all three colours.
                for (int k = 0; k < m; ++k)
                    row.push_back(b[i + 2 + 3 * k]);
                i += 2 + 3 * m;
            }
        }
        // The end mark must be the last two bytes of the row. A mismatch points to stray bytes or
        // a wrong row start.
        EXPECT_EQ(i + 2, b.size());
        out.push_back(row);
    }
    return out;
}

// The blend the store has to match, in whole numbers. Since a is the inverted cloud value, 0 gives
// white and 255 nearly keeps the pixel. For p 10 and a 200 the sum is 55 * 128 + 1000 = 8040, and
// 8040 / 128 gives 62.
int BlendByte(int p, int a)
{
    const int v = ((255 - a) * 128 + p * a / 2) / 128;
    return v < 255 ? v : 255;
}

}  // namespace

// Exact bytes pin down the encoder's choices, not just the picture they decode to. Values up to 10
// count as dark and 11 does not. In these cases a skip starts only where a dark pair has at least
// one more pixel after it: {200, 5, 5, 200} skips two, while {200, 5, 5} paints the pair, though
// still in a record of its own.
TEST(CloudLayerTest, RowsAreEncodedByteForByte)
{
    const struct {
        const char* what;
        std::vector<int> row;
        Bytes expected;
    } cases[] = {
        {"all dark, 600", Row(600, 3), Bytes().Skip(255).Skip(255).Skip(90).End()},
        {"all dark, 512: the last two pixels paint", Row(512, 0),
         Bytes().Skip(255).Skip(255).Paint({0, 0}).End()},
        {"all dark, 511: the last pixel paints", Row(511, 10), Bytes().Skip(255).Skip(255).Paint({10}).End()},
        {"all bright, 300", Row(300, 200),
         Bytes().Paint(Row(255, 200)).Paint(Row(45, 200)).End()},
        {"one dark pixel stays in the paint run", {200, 5, 200}, Bytes().Paint({200, 5, 200}).End()},
        {"two dark pixels start a skip", {200, 5, 5, 200},
         Bytes().Paint({200}).Skip(2).Paint({200}).End()},
        {"a dark pair at the end paints", {200, 5, 5}, Bytes().Paint({200}).Paint({5, 5}).End()},
        {"11 is not dark", {11, 11, 11, 0, 0, 0}, Bytes().Paint({11, 11, 11}).Skip(3).End()},
    };
    for (const auto& c : cases) {
        CPictureStore store;
        // The picture is destroyed when this statement ends, so the store must hold its own
        // encoded bytes by then.
        store.BuildCloudLayer(*Picture({c.row}));
        ASSERT_EQ(store.GetCloudWidth(), static_cast<int>(c.row.size())) << c.what;
        EXPECT_EQ(RowBytes(store, 0), c.expected.b) << c.what;
    }
}

TEST(CloudLayerTest, RowsRunTopToBottomAtAnyDepth)
{
    // The three rows differ, so reading the picture upside down shows up. One set of expected
    // bytes serves every depth, because the layer holds three bytes a painted pixel whatever the
    // source had.
    const std::vector<std::vector<int>> rows = {{0, 0, 0, 50}, {60, 70, 0, 0}, {255, 0, 255, 0}};
    const std::vector<BYTE> expected[] = {
        Bytes().Skip(3).Paint({50}).End().b,
        Bytes().Paint({60, 70}).Paint({0, 0}).End().b,
        Bytes().Paint({255, 0, 255, 0}).End().b,
    };
    for (int bits : {8, 24, 32}) {
        CPictureStore store;
        store.BuildCloudLayer(*Picture(rows, bits));
        ASSERT_EQ(store.GetCloudHeight(), 3);
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(RowBytes(store, r), expected[r]) << bits << " bits, row " << r;
    }
}

TEST(CloudLayerTest, BlendWrapsOffsetsAndRepeatsTheLayer)
{
    // A 7 x 3 layer with skips, paints and dark pixels inside paints.
    CPictureStore store;
    store.BuildCloudLayer(*Picture({{0, 0, 0, 120, 5, 250, 30},
                                   {90, 0, 0, 0, 0, 0, 0},
                                   {255, 128, 64, 32, 16, 8, 0}}));
    // Expected pixels come from the decoded layer, not from the source picture. This test
    // therefore covers blending alone and leaves the choice between skip and paint to the tests
    // above.
    const std::vector<std::vector<int>> layer = Decode(store);
    ASSERT_EQ(layer.size(), 3u);

    // The offsets reach below zero and far past the 7 x 3 layer. 8 starts in column 1, 1000000007
    // and -22 both start in column 6, and 1 << 30 leaves 1 when divided by 3, so it starts in row
    // 1.
    const int offsets[][2] = {{0, 0}, {3, 1}, {8, -1}, {-1, -4}, {1000000007, 2}, {-22, 1 << 30}};
    for (const auto& off : offsets) {
        CControlBmp target;
        ASSERT_TRUE(target.CreateBitmap(23, 5, 24, 0, nullptr));  // wider than the layer
        // Fills 23 pixels of 3 bytes, 69 a row, with values that change from byte to byte, so that
        // a blend in the wrong place is likely to show.
        for (int y = 0; y < 5; ++y)
            for (int i = 0; i < 69; ++i)
                target.GetBufferTopLeftPtr()[-y * target.GetWidthBytes() + i] = static_cast<BYTE>(i * 37 + y * 11);
        CControlBmp before;
        // BlendCloud changes the target in place, and the formula below needs the earlier values.
        before.Duplicate(&target);
        store.BlendCloud(target, off[0], off[1]);
        for (int y = 0; y < 5; ++y) {
            const BYTE* was = before.GetBufferTopLeftPtr() - y * before.GetWidthBytes();
            const BYTE* now = target.GetBufferTopLeftPtr() - y * target.GetWidthBytes();
            // The remainder of a negative number is negative in C++, so the height is added and
            // the remainder taken again: -4 % 3 is -1, which becomes row 2.
            const int r = ((off[1] + y) % 3 + 3) % 3;
            for (int x = 0; x < 23; ++x) {
                const int g = static_cast<int>(((static_cast<long long>(off[0]) + x) % 7 + 7) % 7);
                const int a = layer[r][g];
                for (int k = 0; k < 3; ++k) {
                    // A skipped pixel must keep its exact bytes. Blending it with the weakest
                    // cloud byte would not do, since even 255 turns a pixel byte of 255 into 254.
                    const int expected = a < 0 ? was[3 * x + k] : BlendByte(was[3 * x + k], a);
                    ASSERT_EQ(now[3 * x + k], expected)
                        << "offset " << off[0] << "," << off[1] << " pixel " << x << "," << y;
                }
            }
        }
    }
}

// The results are written out as numbers, so the formula is not checked against BlendByte alone.
// Divisions drop the fraction: p 100 with a 255 gives 12750 / 128, which is 99.
TEST(CloudLayerTest, BlendFormulaLiftsTowardTheCloudValue)
{
    const struct {
        int p, a, out;
    } cases[] = {{0, 0, 255}, {100, 255, 99}, {255, 255, 254}, {10, 200, 62}, {200, 55, 242}, {0, 255, 0}};
    for (const auto& c : cases) {
        CPictureStore store;
        // The encoder inverts the picture's value, so 255 - a puts a itself into the layer. Even
        // the dark picture value 0 is painted here, because one pixel is too short a row for a
        // skip.
        store.BuildCloudLayer(*Picture({{255 - c.a}}));  // one pixel: always a paint record
        CControlBmp target;
        ASSERT_TRUE(target.CreateBitmap(1, 1, 24, 0, nullptr));
        BYTE* px = target.GetBufferTopLeftPtr();
        px[0] = px[1] = px[2] = static_cast<BYTE>(c.p);
        store.BlendCloud(target, 0, 0);
        EXPECT_EQ(px[0], c.out) << c.p << " " << c.a;
        EXPECT_EQ(px[2], c.out) << c.p << " " << c.a;
    }
}

TEST(CloudLayerTest, WithoutALayerOrATrueColourTargetNothingHappens)
{
    CPictureStore store;
    CControlBmp target;
    ASSERT_TRUE(target.CreateBitmap(4, 2, 24, 0, nullptr));
    target.GetBufferTopLeftPtr()[0] = 17;
    store.BlendCloud(target, 5, 5);
    EXPECT_EQ(target.GetBufferTopLeftPtr()[0], 17);
    // Without a layer there is no width to wrap at, and the offset comes back without the step of
    // 2 added.
    EXPECT_EQ(store.WrapCloudOffset(398, 2), 398);

    store.BuildCloudLayer(*Picture({Row(100, 200)}));
    // The step is added first and the sum wrapped at the layer's width of 100: 98 + 2 gives 0, and
    // 450 + 1 gives 51.
    EXPECT_EQ(store.WrapCloudOffset(98, 2), 0);
    EXPECT_EQ(store.WrapCloudOffset(-1, 2), 1);
    EXPECT_EQ(store.WrapCloudOffset(450, 1), 51);
    // The layer now paints its first pixel with cloud byte 55, which would turn 17 into 203. A
    // byte that is still 17 shows that these depths were left alone.
    for (int bits : {8, 32}) {
        CControlBmp other;
        ASSERT_TRUE(other.CreateBitmap(4, 2, bits, bits == 8 ? 256 : 0, nullptr));
        other.GetBufferTopLeftPtr()[0] = 17;
        store.BlendCloud(other, 0, 0);
        EXPECT_EQ(other.GetBufferTopLeftPtr()[0], 17) << bits;
    }
    // An empty bitmap does not keep the old layer; it removes the one built above.
    store.BuildCloudLayer(CControlBmp());
    EXPECT_FALSE(store.HasCloudLayer());
}

namespace {

class PictureFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_root = TestFolder() + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Remains of a run that ended before TearDown could make a folder exist that a test
        // expects to be missing.
        std::filesystem::remove_all(m_root);
        std::filesystem::create_directories(m_root + "/bin");
        // The store searches for its folder from this global, so it must be set before
        // SetPictureFolder is called.
        g_programFolder = (m_root + "/bin/").c_str();
    }
    void TearDown() override
    {
        // The overload with an error code does not throw when something cannot be deleted, so
        // clean-up cannot fail a finished test that way.
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }

    // A small JPEG or BMP of the picture at path.
    static void SavePicture(const CControlBmp& bmp, const std::string& path)
    {
        // The length is checked first because size() is unsigned: on a path of three characters,
        // size() - 4 would wrap round to a huge position.
        if (path.size() > 4 && path.substr(path.size() - 4) == ".bmp") {
            ASSERT_TRUE(bmp.SaveBmpFile(path.c_str()));
            return;
        }
        // The JPEG is compressed into this buffer, and only the part reported in size goes to the
        // file.
        std::vector<BYTE> buffer(1 << 20);
        int size = 0;
        CControlBmp copy;
        copy.Duplicate(&bmp);
        ASSERT_TRUE(copy.CompressSaveJpeg(buffer.data(), static_cast<int>(buffer.size()), &size, 95));
        WriteBytes(path, std::string(reinterpret_cast<const char*>(buffer.data()), static_cast<size_t>(size)));
    }

    std::string m_root;
};

}  // namespace

TEST_F(PictureFolderTest, TheFolderBesideTheProgramOrOneLevelUp)
{
    CPictureStore store;
    EXPECT_FALSE(store.SetPictureFolder());
    std::filesystem::create_directories(m_root + "/picture");
    ASSERT_TRUE(store.SetPictureFolder());
    const std::string up(store.GetPictureFolder());
    // The path ends in a separator, so the seven letters of the folder name start eight characters
    // from the end.
    EXPECT_EQ(up.substr(up.size() - 8, 7), "picture");
    EXPECT_TRUE(up.back() == '/' || up.back() == '\\');
    EXPECT_NE(up.find(".."), std::string::npos);
    // Both folders exist from here on, and the one beside the program must win.
    std::filesystem::create_directories(m_root + "/bin/picture");
    ASSERT_TRUE(store.SetPictureFolder());
    EXPECT_EQ(std::string(store.GetPictureFolder()), std::string(g_programFolder) + "picture" + up.back());
}

TEST_F(PictureFolderTest, EachLoadReadsItsOwnFile)
{
    using Op = std::function<void(CPictureStore&, CControlBmp&)>;
    // Each operation puts the picture under test into b. LoadKaisen fills three bitmaps at once,
    // so it has three entries, each catching a different one and dropping the other two.
    const struct {
        const char* file;
        Op op;
    } table[] = {
        {"KaisenBackGround.jpg", [](CPictureStore& s, CControlBmp& b) { CControlBmp l, r; s.LoadKaisen(b, l, r); }},
        {"GunsenUnitLeft.bmp", [](CPictureStore& s, CControlBmp& b) { CControlBmp k, r; s.LoadKaisen(k, b, r); }},
        {"GunsenUnitRight.bmp", [](CPictureStore& s, CControlBmp& b) { CControlBmp k, l; s.LoadKaisen(k, l, b); }},
        {"YasenSpring.jpg", [](CPictureStore& s, CControlBmp& b) { s.LoadYasenSpring(b); }},
        {"YasenSummer.jpg", [](CPictureStore& s, CControlBmp& b) { s.LoadYasenSummer(b); }},
        {"YasenAutumn.jpg", [](CPictureStore& s, CControlBmp& b) { s.LoadYasenAutumn(b); }},
        {"YasenWinter.jpg", [](CPictureStore& s, CControlBmp& b) { s.LoadYasenWinter(b); }},
        {"shiro.jpg", [](CPictureStore& s, CControlBmp& b) { s.LoadShiro(b); }},
        {"china.jpg", [](CPictureStore& s, CControlBmp& b) { s.LoadChina(b); }},
        {"europe.jpg", [](CPictureStore& s, CControlBmp& b) { s.LoadEurope(b); }},
        {"gendai.jpg", [](CPictureStore& s, CControlBmp& b) { s.LoadGendai(b); }},
        {"ship.jpg", [](CPictureStore& s, CControlBmp& b) { s.LoadShip(b); }},
        {"gunsen.jpg", [](CPictureStore& s, CControlBmp& b) { s.LoadGunsen(b); }},
        {"suigun.jpg", [](CPictureStore& s, CControlBmp& b) { s.LoadSuigun(b); }},
        {"title.jpg", [](CPictureStore& s, CControlBmp& b) { s.LoadTitle(b); }},
        {"Kouzan.bmp", [](CPictureStore& s, CControlBmp& b) { s.LoadKouzan(b); }},
        {"KouekisenSmall.bmp", [](CPictureStore& s, CControlBmp& b) { s.LoadKouekisenSmall(b); }},
        {"GunsenSmall.bmp", [](CPictureStore& s, CControlBmp& b) { s.LoadGunsenSmall(b); }},
        {"TitleBar.jpg", [](CPictureStore& s, CControlBmp& b) { s.LoadTitleBar(b); }},
        {"banner.jpg", [](CPictureStore& s, CControlBmp& b) { s.LoadBanner(b); }},
        {"teppou.jpg", [](CPictureStore& s, CControlBmp& b) { s.LoadTeppou(b); }},
    };
    const std::string folder = m_root + "/bin/picture/";
    std::filesystem::create_directories(folder);
    CPictureStore store;
    ASSERT_TRUE(store.SetPictureFolder());
    RGBQUAD grey[256];
    for (int i = 0; i < 256; ++i)
        grey[i] = {static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(i), 0};
    for (const auto& entry : table) {
        // The folder is emptied for each entry, so the entry's own file is the only one there and
        // a loader asking for another name finds nothing. The store keeps the same path
        // throughout.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // Missing: the bitmap stays as it was.
        CControlBmp kept;
        ASSERT_TRUE(kept.CreateBitmap(2, 2, 24, 0, nullptr));
        entry.op(store, kept);
        EXPECT_EQ(kept.GetWidth(), 2) << entry.file;

        CControlBmp picture;
        // 8 pixels wide against 2 for the kept bitmap, so the width alone tells whether a load
        // happened. The 8-bit depth lets the check below see whether the palette survived.
        ASSERT_TRUE(picture.CreateBitmap(8, 6, 8, 256, grey));
        SavePicture(picture, folder + entry.file);
        CControlBmp loaded;
        entry.op(store, loaded);
        EXPECT_EQ(loaded.GetWidth(), 8) << entry.file;
        // The two unit bitmaps keep their palette; the rest become true colour.
        const bool unit = std::string(entry.file).find("GunsenUnit") == 0;
        EXPECT_EQ(loaded.GetBitCount(), unit ? 8 : 24) << entry.file;
    }
}

TEST_F(PictureFolderTest, TheCloudLayerComesFromKumoJpg)
{
    std::filesystem::create_directories(m_root + "/picture");
    CPictureStore store;
    ASSERT_TRUE(store.SetPictureFolder());
    store.BuildCloudLayer();
    EXPECT_FALSE(store.HasCloudLayer());

    std::vector<std::vector<int>> rows;
    for (int y = 0; y < 16; ++y) {
        std::vector<int> row;
        // The first eight columns are black to give skips; the others vary so that there is
        // something to paint.
        for (int x = 0; x < 24; ++x)
            row.push_back(x < 8 ? 0 : (x * 9 + y * 5) % 256);
        rows.push_back(row);
    }
    const std::string kumo = m_root + "/picture/kumo.jpg";
    SavePicture(*Picture(rows), kumo);
    store.BuildCloudLayer();
    ASSERT_TRUE(store.HasCloudLayer());
    EXPECT_EQ(store.GetCloudWidth(), 24);
    EXPECT_EQ(store.GetCloudHeight(), 16);
    // JPEG changes pixel values, so the layer cannot be compared with the rows above. The same
    // file is decoded here and encoded directly instead.
    CControlBmp decoded;
    ASSERT_TRUE(decoded.LoadJpegFile(kumo.c_str(), true));
    CPictureStore direct;
    direct.BuildCloudLayer(decoded);
    EXPECT_EQ(store.GetCloudData(), direct.GetCloudData());

    // A damaged picture: no layer any more.
    WriteBytes(kumo, "not a picture");
    store.BuildCloudLayer();
    EXPECT_FALSE(store.HasCloudLayer());
    EXPECT_TRUE(store.GetCloudData().empty());
}

TEST_F(PictureFolderTest, ScenarioPicturesComeFromTheMapOrTheStore)
{
    const std::string folder = m_root + "/bin/picture/";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(g_pictureStore.SetPictureFolder());
    CControlBmp standard;
    // The standard pictures are 8 wide and the map's is 3 wide, so the width of a result tells
    // where it came from.
    ASSERT_TRUE(standard.CreateBitmap(8, 6, 24, 0, nullptr));
    SavePicture(standard, folder + "gunsen.jpg");
    SavePicture(standard, folder + "china.jpg");
    ZoDulMap::CCtrlDulMap& map = GetMapCtrl();
    ASSERT_TRUE(map.m_Image[0].CreateBitmap(3, 3, 24, 0, nullptr));
    const int images = map.m_ImageCount;
    // With one picture in the map only number 0 is valid; 5 lies past the end and gets the
    // standard picture.
    map.m_ImageCount = 1;
    // The key's picture number: the map's picture, else the standard one.
    const struct { int id; int width; } keys[] = {{-1, 8}, {0, 3}, {0x8000, 8}, {5, 8}};
    for (const auto& k : keys) {
        g_pictureIds[PICTURE_GUNSEN_COMPLETE] = k.id;
        CControlBmp bmp;
        LoadScenarioPicture(bmp, PICTURE_GUNSEN_COMPLETE, &CPictureStore::LoadGunsen);
        EXPECT_EQ(k.width, bmp.GetWidth()) << k.id;
    }
    // A castle type's picture code: built-in pictures by bit 15.
    const struct { int code; int width; } codes[] = {{SHIRO_PICTURE_CHINA, 8}, {0, 3}, {SHIRO_PICTURE_NORMAL, 0}, {7, 0}};
    for (const auto& c : codes) {
        CControlBmp bmp;
        LoadShiroPicture(bmp, c.code);
        EXPECT_EQ(c.width, bmp.GetWidth()) << c.code;
    }
    // The picture number and the image count are globals that outlive this test. -1 is the number
    // that selects the standard picture.
    g_pictureIds[PICTURE_GUNSEN_COMPLETE] = -1;
    map.m_ImageCount = images;
}
