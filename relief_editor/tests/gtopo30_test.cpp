/*
 * Checks the tile import from header text to reduced height grid. A tile source hands out headers,
 * sizes and bytes; ExamineTiles turns them into a Layout with the common tile size, and the
 * preview, area and reading steps work from that Layout, so it has to be filled first. Small cases
 * keep their bytes in memory, one test makes real files, and the full-size ones compute samples on
 * request. Refusals are checked through the message box texts, in the order they were shown.
 */
#include "Gtopo30Import.h"
#include "ReliefEditorTestUtil.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Gtopo30;
using namespace ReliefEditorTest;

namespace {

// Tiles whose bytes are computed, so that full-size tiles need no memory.
class SyntheticTiles : public ITileSource {
public:
    long long size = 0;
    std::function<short(int tile, long long row, long long col)> sample;
    int tw = 1;
    std::vector<int> missing;

    // With no header to read, ExamineTiles must find the tile size from TileSize alone.
    bool ReadHeader(int, std::string&) override { return false; }
    long long TileSize(int tile) override { return IsMissing(tile) ? -1 : size; }
    // Remembers the tile for ReadTile, which takes no tile number, so a tile must be opened before
    // it is read.
    bool OpenTile(int tile) override
    {
        m_tile = tile;
        return !IsMissing(tile);
    }
    bool ReadTile(long long offset, void* buf, size_t n) override
    {
        // A read that would run past the end fails as a whole and leaves buf untouched.
        if (offset + static_cast<long long>(n) > size)
            return false;
        BYTE* p = static_cast<BYTE*>(buf);
        // Works in two-byte samples, high byte first. Offset and n must be even: an odd n would
        // write one byte past buf. With tw = 4800, offset 9604 is sample 4802, which is row 1,
        // column 2.
        for (size_t i = 0; i < n; i += 2) {
            const long long index = (offset + static_cast<long long>(i)) / 2;
            const WORD v = static_cast<WORD>(sample(m_tile, index / tw, index % tw));
            p[i] = static_cast<BYTE>(v >> 8);
            p[i + 1] = static_cast<BYTE>(v);
        }
        return true;
    }

private:
    bool IsMissing(int tile) const
    {
        for (int m : missing)
            if (m == tile)
                return true;
        return false;
    }
    int m_tile = 0;
};

// Builds tile bytes with the high byte first: -500 is 0xFE0C and becomes FE, 0C. The cast to WORD
// keeps the shift from working on a negative number.
std::vector<BYTE> BigEndian(const std::vector<short>& samples)
{
    std::vector<BYTE> b;
    for (short s : samples) {
        b.push_back(static_cast<BYTE>(static_cast<WORD>(s) >> 8));
        b.push_back(static_cast<BYTE>(s));
    }
    return b;
}

}  // namespace

TEST(Gtopo30, HeaderLines)
{
    struct Case {
        const char* text;
        long long width, height;
    };
    const Case cases[] = {
        {"BYTEORDER M\nNROWS 6000\nNCOLS 4800\n", 4800, 6000},
        {"nrows 12\r\nNcOlS\t34\r\n", 34, 12},            // key case, CR LF
        {"NROWS 5\nNROWS 7\n", 0, 7},                     // later lines win
        {"NROWS abc\nNCOLS 9\n", 9, 0},                   // unreadable number
        {"NROWSX 40\nNCOLS -3", -3, 0},                   // five characters; no final break
        {"NROW 5\n\nNCOLS", 0, 0},
    };
    for (const Case& c : cases) {
        // Both start at 0, the value expected for a key that is absent or has no readable number.
        // A negative number is passed on here and refused later by ExamineTiles.
        long long w = 0, h = 0;
        ParseHeader(c.text, w, h);
        EXPECT_EQ(w, c.width) << c.text;
        EXPECT_EQ(h, c.height) << c.text;
    }
}

TEST(Gtopo30, TileCountsAndButtons)
{
    Messages messages;
    EXPECT_FALSE(CheckTileCounts(11, 1));
    EXPECT_FALSE(CheckTileCounts(0, 3));
    EXPECT_TRUE(CheckTileCounts(10, 10));
    EXPECT_EQ(messages.Texts(),
              (std::vector<std::string>{"10以下を指定してください", "1以上を指定してください"}));
    int c = -1, r = -1;
    TileFromCommand(TileCommand(3, 7), c, r);
    EXPECT_EQ(c, 3);
    EXPECT_EQ(r, 7);
    // Column times 10 plus row. The second tile of a mosaic's first row is therefore element 10,
    // not 1, in the tests below.
    EXPECT_EQ(TileElement(3, 7), 37);
    // Buttons are 40 pixels square and the whole block is centred on (300, 250): two columns span
    // 260 to 340, so column 1 starts at 300, and the single row spans 230 to 270.
    EXPECT_EQ(TileButtonRect(1, 0, 2, 1, 300, 250), CRect(300, 230, 340, 270));
}

TEST(Gtopo30, SizeFromHeaderlessFilesOnDisk)
{
    struct Case {
        long long bytes;
        int w, h;
    };
    for (const Case& c : {Case{57600000, 4800, 6000}, Case{51840000, 7200, 3600}}) {
        const std::string path = TestFile(".dem");
        {
            // The inner block closes the file before the tile source opens it.
            CFile f;
            ASSERT_TRUE(f.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
            // Writing just the last byte gives the file its full length. The length alone decides
            // the size: 4800 x 6000 x 2 = 57600000 and 7200 x 3600 x 2 = 51840000.
            f.Seek(c.bytes - 1, CFile::begin);
            const BYTE last = 0;
            f.Write(&last, 1);
        }
        CFileTileSource tiles(std::vector<CString>(100, CString(path.c_str())));
        Layout layout;
        ASSERT_TRUE(ExamineTiles(tiles, layout));
        EXPECT_EQ(layout.tw, c.w);
        EXPECT_EQ(layout.th, c.h);
        std::remove(path.c_str());
    }
    EXPECT_EQ(CFileTileSource::HeaderPath("a\\W140N40.DEM"), CString("a\\W140N40.HDR"));
}

TEST(Gtopo30, DamagedAndMismatchedTiles)
{
    struct Case {
        const char* name;
        std::function<void(CMemoryTileSource&)> setup;
        const char* message;
    };
    // A valid pair to start from: 2 rows x 3 columns x 2 bytes = 12 bytes in each tile. Each case
    // then spoils it in its own way.
    auto twoTiles = [](CMemoryTileSource& s) {
        for (int t : {0, 10}) {
            s.tiles[t].hasHeader = true;
            s.tiles[t].header = "NROWS 2\nNCOLS 3\n";
            s.tiles[t].bytes.assign(12, 0);
        }
    };
    // Where the sizes differ, the second tile also gets its full 3 x 3 x 2 = 18 bytes; otherwise
    // it would be refused as too short before the comparison matters.
    const Case cases[] = {
        {"sizes differ", [&](CMemoryTileSource& s) { twoTiles(s); s.tiles[10].header = "NROWS 3\nNCOLS 3\n"; s.tiles[10].bytes.assign(18, 0); },
         "マップサイズが一致していません"},
        {"no size", [&](CMemoryTileSource& s) { twoTiles(s); s.tiles[10].hasHeader = false; },
         "マップサイズを特定できませんでした"},
        {"negative", [&](CMemoryTileSource& s) { twoTiles(s); s.tiles[0].header = "NROWS -2\nNCOLS 3"; },
         "マップサイズを特定できませんでした"},
        {"above 43200", [&](CMemoryTileSource& s) { twoTiles(s); s.tiles[0].header = "NROWS 43201\nNCOLS 3"; },
         "マップサイズを特定できませんでした"},
        {"short tile", [&](CMemoryTileSource& s) { twoTiles(s); s.tiles[10].bytes.resize(11); },
         "マップサイズを特定できませんでした"},
        {"missing tile", [&](CMemoryTileSource& s) { twoTiles(s); s.tiles[10].present = false; },
         "ファイルを開けません"},
    };
    for (const Case& c : cases) {
        // A new recorder for each case, so that exactly one message is expected: examination ends
        // at the first problem.
        Messages messages;
        CMemoryTileSource source;
        c.setup(source);
        Layout layout;
        layout.columns = 2;
        EXPECT_FALSE(ExamineTiles(source, layout)) << c.name;
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{c.message}) << c.name;
    }
}

TEST(Gtopo30, PreviewOfTwoFullTiles)
{
    SyntheticTiles tiles;
    tiles.size = 57600000;
    tiles.tw = 4800;
    // The first tile cycles through -1, 0 and 1 to cover ocean, zero and land; the second is a
    // constant 500, which shows which tile a sample came from.
    tiles.sample = [](int tile, long long row, long long col) {
        return static_cast<short>(tile == 0 ? (row + col) % 3 - 1 : 500);
    };
    Layout layout;
    layout.columns = 2;
    ASSERT_TRUE(ExamineTiles(tiles, layout));
    Preview preview;
    ASSERT_TRUE(BuildPreview(tiles, layout, 600, 500, preview));
    // The mosaic is 9600 x 6000. At step 17 the sides round up: 9600 / 17 gives 565 and 6000 / 17
    // gives 353, within the 600 x 500 allowed.
    EXPECT_EQ(preview.k, 17);
    EXPECT_EQ(preview.pw, 565);
    EXPECT_EQ(preview.ph, 353);
    // Sample (u, g) = (17i, 17j): ocean (-1) becomes 0, 0 becomes 1.
    for (int j : {0, 1, 352})
        for (int i : {0, 1, 2, 282}) {
            // Column 282 is mosaic column 4794, still in the first tile, so local and mosaic
            // columns are equal here.
            const long long v = (17LL * i + 17LL * j) % 3 - 1;
            EXPECT_EQ(preview.samples[j * 565 + i], v < 0 ? 0 : (v == 0 ? 1 : v)) << i << "," << j;
        }
    EXPECT_EQ(preview.samples[352 * 565 + 564], 500);   // column 9588 lies in the second tile

    // A tile that cannot be read at preview time.
    Messages messages;
    // The tile vanishes after ExamineTiles has accepted it, so BuildPreview must report the
    // failure itself.
    tiles.missing = {10};
    EXPECT_FALSE(BuildPreview(tiles, layout, 600, 500, preview));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"ファイルを開けません"});
}

TEST(Gtopo30, AreaRatioAndOutputLimits)
{
    Layout layout;
    layout.columns = 2;
    layout.tw = 4800;
    layout.th = 6000;
    // The corners are given in reverse, as from a drag up and to the left, and both belong to the
    // area: 0 to 564 is 565 preview cells.
    const Area whole = AreaFromPreview(CRect(564, 352, 0, 0), 17, layout);
    EXPECT_EQ(whole.x, 0);
    EXPECT_EQ(whole.w, 9600);   // 565 x 17 = 9605, cut at the mosaic
    EXPECT_EQ(whole.h, 6000);
    // The suggestion is no lower limit: ratio 2 is accepted below.
    EXPECT_EQ(SuggestRatio(whole), 3);

    Messages messages;
    long long ow = 0, oh = 0;
    EXPECT_EQ(CheckOutput(whole, 1, ow, oh), OutputCheck::tooLarge);
    EXPECT_EQ(CheckOutput(whole, 0, ow, oh), OutputCheck::badRatio);
    ASSERT_EQ(CheckOutput(whole, 2, ow, oh), OutputCheck::ok);
    EXPECT_EQ(ow, 4800);
    EXPECT_EQ(oh, 3000);
    // 4800 x 6000 samples pass at ratio 1 where 9600 x 6000 did not.
    Area half = whole;
    half.w = 4800;
    EXPECT_EQ(CheckOutput(half, 1, ow, oh), OutputCheck::ok);
    Area wide{0, 0, 40000, 100};   // few samples, but wider than a grid can be
    EXPECT_EQ(CheckOutput(wide, 1, ow, oh), OutputCheck::tooLarge);
    const std::string tooMuch =
        "データ容量が大きくなりすぎます。\n選択エリアを小さくするか、縮小率を上げてください";
    EXPECT_EQ(messages.Texts(),
              (std::vector<std::string>{tooMuch, "縮小比は１以上を指定してください", tooMuch}));
}

TEST(Gtopo30, OutputSamplesAreTheMultiplesOfTheRatio)
{
    // Two tiles of 7 x 5; sample value = 100 x global row + global column.
    CMemoryTileSource source;
    for (int c = 0; c < 2; ++c) {
        std::vector<short> s;
        for (int r = 0; r < 5; ++r)
            for (int u = 0; u < 7; ++u)
                s.push_back(static_cast<short>(100 * r + 7 * c + u));
        source.tiles[TileElement(c, 0)].hasHeader = true;
        source.tiles[TileElement(c, 0)].header = "NCOLS 7\nNROWS 5\n";
        source.tiles[TileElement(c, 0)].bytes = BigEndian(s);
    }
    Layout layout;
    layout.columns = 2;
    ASSERT_TRUE(ExamineTiles(source, layout));
    const Area area{4, 1, 10, 4};   // columns 4..13, rows 1..4
    std::vector<short> out;
    int ow = 0, oh = 0;
    ASSERT_TRUE(ReadArea(source, layout, area, 3, out, ow, oh));
    // Sides round up, so a partial last block still gives a sample: 10 / 3 becomes 4 and 4 / 3
    // becomes 2.
    ASSERT_EQ(ow, 4);
    ASSERT_EQ(oh, 2);
    // Columns: multiples of 3 in [4,7) [7,10) [10,13) [13,16): 6, 9, 12, 15 (beyond: sea).
    // Rows: in [1,4) [4,7): 3 and 6 (beyond the mosaic: sea).
    const std::vector<short> expected = {306, 309, 312, 0, 0, 0, 0, 0};
    // 306 is row 3, column 6 of the first tile. Columns 9 and 12 are local columns 2 and 5 of the
    // second, so the row is joined across the tile border.
    EXPECT_EQ(out, expected);

    // Ocean becomes sea, 0 becomes land at 1.
    source.tiles[0].bytes = BigEndian(std::vector<short>(35, -500));
    source.tiles[10].bytes = BigEndian(std::vector<short>(35, 0));
    // Ratio 7 takes columns 0 and 7, the first column of each tile, and row 0 alone.
    ASSERT_TRUE(ReadArea(source, layout, Area{0, 0, 14, 5}, 7, out, ow, oh));
    EXPECT_EQ(out, (std::vector<short>{0, 1}));
}

TEST(Gtopo30, HalfOfTwoFullTilesAtRatioTwo)
{
    SyntheticTiles tiles;
    tiles.size = 57600000;
    tiles.tw = 4800;
    tiles.sample = [](int tile, long long row, long long col) {
        return static_cast<short>(1 + (tile / 10) * 10 + row % 7 + col % 5);
    };
    Layout layout;
    layout.columns = 2;
    ASSERT_TRUE(ExamineTiles(tiles, layout));
    std::vector<short> out;
    int ow = 0, oh = 0;
    ASSERT_TRUE(ReadArea(tiles, layout, Area{0, 0, 9600, 6000}, 2, out, ow, oh));
    ASSERT_EQ(ow, 4800);
    ASSERT_EQ(oh, 3000);
    EXPECT_EQ(out[0], 1);
    // The last output cell comes from row 5998 and mosaic column 9598, which is column 4798 of the
    // second tile: 1 + 10 + 6 + 3 = 20.
    EXPECT_EQ(out[static_cast<size_t>(2999) * 4800 + 4799], 1 + 10 + 5998 % 7 + 4798 % 5);
}
