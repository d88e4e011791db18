#include "ReliefTestUtil.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

using namespace Zo3dMap;
using namespace ReliefTest;

namespace {

std::vector<BYTE> Bytes(std::initializer_list<int> list)
{
    std::vector<BYTE> v;
    for (int b : list)
        v.push_back(static_cast<BYTE>(b));
    return v;
}

void Append(std::vector<BYTE>& v, std::initializer_list<int> list)
{
    for (int b : list)
        v.push_back(static_cast<BYTE>(b));
}

// Every sample of the map, row by row, without the extra row and column.
std::vector<short> Samples(const CCtrlElvMap& map)
{
    std::vector<short> s;
    for (int y = 0; y < map.m_Height; ++y)
        for (int x = 0; x < map.m_Width; ++x)
            s.push_back(Sample(map, x, y));
    return s;
}

}  // namespace

TEST(ElevationBlock, WriterBytes)
{
    CCtrlElvMap empty;
    EXPECT_EQ(Store(empty), Bytes({2, 0, 0, 0, 0, 0}));

    CCtrlElvMap two;
    SetGrid(two, 2, 1, [](int x, int) { return x ? 300 : 100; });
    EXPECT_EQ(Store(two), Bytes({2, 0, 2, 0, 1, 0, 4, 0, 0, 0, 0x64, 0x7F, 0x2C, 0x01}));

    // Runs after p: three equal samples are three 0x00, four are 0x81 04 00.
    const struct { int run; std::vector<BYTE> code; } runs[] = {
        {3, Bytes({5, 0, 0, 0})},
        {4, Bytes({5, 0x81, 4, 0})},
    };
    for (const auto& c : runs) {
        CCtrlElvMap map;
        SetGrid(map, 1 + c.run, 1, [](int, int) { return 5; });
        std::vector<BYTE> expect = Bytes({2, 0, static_cast<BYTE>(1 + c.run), 0, 1, 0});
        Append(expect, {static_cast<int>(c.code.size()), 0, 0, 0});
        expect.insert(expect.end(), c.code.begin(), c.code.end());
        EXPECT_EQ(Store(map), expect) << c.run;
    }

    // The run counter carries across row ends: 300 x 300 zeros are one code.
    CCtrlElvMap zeros;
    zeros.CreateNewMap(300, 300);
    const DWORD n = 300 * 300;
    EXPECT_EQ(Store(zeros), Bytes({2, 0, 0x2C, 1, 0x2C, 1, 5, 0, 0, 0, 0x80, int(n & 255),
                                   int((n >> 8) & 255), int(n >> 16), 0}));
}

TEST(ElevationBlock, ReaderDecodesEveryType)
{
    // Type 0: raw rows.
    CCtrlElvMap raw;
    Load(raw, Bytes({0, 0, 2, 0, 2, 0, 1, 0, 2, 0, 0xFF, 0x7F, 0x00, 0x80}));
    EXPECT_EQ(Samples(raw), (std::vector<short>{1, 2, 32767, -32768}));
    EXPECT_EQ(Sample(raw, 2, 1), -32768);   // gap filled

    // Type 2: deltas, a full sample, a run of p (0x81) and of p (0x80).
    CCtrlElvMap two;
    Load(two, Bytes({2, 0, 4, 0, 2, 0, 13, 0, 0, 0,
                     0x05, 0x7F, 0x10, 0x27, 0x81, 2, 0, 0x82, 0x80, 3, 0, 0, 0}));
    EXPECT_EQ(Samples(two), (std::vector<short>{5, 10000, 10000, 10000, 9874, 9874, 9874, 9874}));

    // Type 1: a result of 0 becomes 1, runs are zeros and reset p.
    CCtrlElvMap one;
    Load(one, Bytes({1, 0, 6, 0, 1, 0, 9, 0, 0, 0,
                     0x00, 0x03, 0x7F, 0, 0, 0x81, 2, 0, 0x02}));
    EXPECT_EQ(Samples(one), (std::vector<short>{1, 4, 1, 0, 0, 2}));

    // Samples beyond the grid are ignored (a code that ends early is refused:
    // see DamagedBlocksAreRefusedAndChangeNothing).
    CCtrlElvMap longCode;
    Load(longCode, Bytes({2, 0, 2, 0, 1, 0, 3, 0, 0, 0, 0x07, 0x01, 0x01}));
    EXPECT_EQ(Samples(longCode), (std::vector<short>{7, 8}));
}

TEST(ElevationBlock, RoundTripsAreExact)
{
    CCtrlElvMap map;
    unsigned seed = 12345;
    SetGrid(map, 37, 23, [&](int x, int y) {
        seed = seed * 1103515245u + 12345u;
        const int r = (seed >> 16) % 7;
        if (r < 2)
            return 0;                                   // runs of sea
        if (r == 2)
            return static_cast<int>((seed >> 8) % 65536) - 32768;   // far jumps
        return x * 10 + y;                              // small steps
    });
    map.m_StretchX = 3;
    const std::vector<BYTE> first = Store(map);
    CCtrlElvMap back;
    Load(back, first);
    EXPECT_EQ(back.m_Width, 37);
    EXPECT_EQ(back.m_Height, 23);
    EXPECT_EQ(Samples(back), Samples(map));
    EXPECT_EQ(std::memcmp(back.m_Elevation, map.m_Elevation, 38 * 24 * sizeof(short)), 0);
    EXPECT_EQ(Store(back), first);

    // A type-0 block reads to the same grid, which is then stored as type 2.
    std::vector<BYTE> raw = Bytes({0, 0, 37, 0, 23, 0});
    for (short s : Samples(map))
        Append(raw, {s & 255, (s >> 8) & 255});
    CCtrlElvMap fromRaw;
    Load(fromRaw, raw);
    EXPECT_EQ(Store(fromRaw), first);

    // An empty map with one size 0 keeps its header. A block with a size of 0
    // ends after its header whatever its type.
    for (int type : {2, 0, 3, 9}) {
        MessageRecorder recorder;
        CCtrlElvMap odd;
        SetGrid(odd, 2, 2, [](int, int) { return 9; });
        Load(odd, Bytes({type, 0, 5, 0, 0, 0}));
        EXPECT_EQ(odd.m_Elevation, nullptr) << type;
        EXPECT_EQ(odd.m_Width, 5);
        EXPECT_EQ(odd.m_Height, 0);
        EXPECT_EQ(Store(odd), Bytes({2, 0, 5, 0, 0, 0})) << type;
        EXPECT_TRUE(recorder.Messages().empty()) << type;
    }
}

TEST(ElevationBlock, LoadingDropsTheResampledGrid)
{
    CCtrlElvMap map;
    map.CreateNewMap(4, 4);
    map.StretchElevationData(0, 0, 4, 4, 8, 8);
    ASSERT_NE(map.m_Stretched, nullptr);
    Load(map, Bytes({2, 0, 0, 0, 0, 0}));
    EXPECT_EQ(map.m_Stretched, nullptr);
    EXPECT_EQ(map.m_StretchW, 0);
    EXPECT_EQ(map.m_DispWidth, 0);
}

TEST(ElevationBlock, JpegFormKeepsItsStream)
{
    CCtrlElvMap map;
    SetGrid(map, 16, 8, [](int x, int y) { return x * 100 + y * 50; });
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ASSERT_TRUE(map.Save3djFile(ar, 90));
        ar.Close();
    }
    const std::vector<BYTE> jpegBlock(file.GetBufferPtr(), file.GetBufferPtr() + file.GetLength());
    ASSERT_GE(jpegBlock.size(), 12u);
    EXPECT_EQ(jpegBlock[0], 3);
    EXPECT_EQ(jpegBlock[6] | (jpegBlock[7] << 8), 1500 + 350);   // M

    CCtrlElvMap back;
    Load(back, jpegBlock);
    ASSERT_NE(back.m_pJpegData, nullptr);
    EXPECT_EQ(back.m_JpegMaxLevel, 1850);
    EXPECT_EQ(static_cast<size_t>(back.m_JpegSize), jpegBlock.size() - 12);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            EXPECT_NEAR(Sample(back, x, y), x * 100 + y * 50, 60) << x << "," << y;

    // The payload alone, read for a grid of the block's size, gives the same.
    struct PayloadReader : CCtrlElvMap {
        void Read(CArchive& ar) { ReadJpeg(ar); }
    } payload;
    payload.CreateNewMap(16, 8);
    {
        CMemFile in(jpegBlock.data() + 6, static_cast<UINT>(jpegBlock.size() - 6));
        CArchive ar(&in, CArchive::load);
        payload.Read(ar);
    }
    EXPECT_EQ(Samples(payload), Samples(back));
    EXPECT_EQ(payload.m_JpegSize, back.m_JpegSize);
    EXPECT_EQ(Sample(payload, 16, 8), Sample(back, 15, 7));

    // Save type 0 stores the decoded heights losslessly; save type 1 the stream.
    EXPECT_EQ(Store(back)[0], 2);
    back.SetSaveType(1);
    EXPECT_EQ(Store(back), jpegBlock);
    back.EraseLandTopography();
    EXPECT_EQ(Store(back)[0], 2);   // save type 1 without a stream
}

namespace {

// The JPEG block of an 8 x 8 map of sea level.
std::vector<BYTE> FlatSeaJpegBlock()
{
    CCtrlElvMap map;
    map.CreateNewMap(8, 8);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        EXPECT_TRUE(map.Save3djFile(ar, 90));
        ar.Close();
    }
    return std::vector<BYTE>(file.GetBufferPtr(), file.GetBufferPtr() + file.GetLength());
}

}  // namespace

TEST(ElevationBlock, JpegOfAFlatSeaIsBlack)
{
    const std::vector<BYTE> block = FlatSeaJpegBlock();
    EXPECT_EQ(block[6] | (block[7] << 8), 0);
    CCtrlElvMap back;
    SetGrid(back, 2, 2, [](int, int) { return 9; });
    Load(back, block);
    EXPECT_EQ(Samples(back), std::vector<short>(64, 0));
}

namespace {

// The JPEG block of an 8 x 8 map with the block's and the stream's size both
// claiming 1000 x 1000: the stream is far too short for that many samples.
std::vector<BYTE> ShortJpegBlock()
{
    std::vector<BYTE> block = FlatSeaJpegBlock();
    const BYTE size[2] = {0xE8, 0x03};   // 1000
    std::memcpy(&block[2], size, 2);
    std::memcpy(&block[4], size, 2);
    for (size_t i = 12; i + 9 < block.size(); ++i)
        if (block[i] == 0xFF && block[i + 1] == 0xC0) {
            block[i + 5] = block[i + 7] = 0x03;
            block[i + 6] = block[i + 8] = 0xE8;
            break;
        }
    return block;
}

}  // namespace

TEST(ElevationBlock, DamagedBlocksAreRefusedAndChangeNothing)
{
    const std::vector<BYTE> good =
        Bytes({2, 0, 2, 0, 1, 0, 4, 0, 0, 0, 0x64, 0x7F, 0x2C, 0x01});
    struct Case {
        const char* what;
        std::vector<BYTE> bytes;
        int cause;
        bool message;
    };
    std::vector<Case> cases = {
        {"unknown type", Bytes({4, 0, 2, 0, 1, 0, 0, 0}), CArchiveException::badSchema, true},
        {"negative width", Bytes({2, 0, 0xFF, 0xFF, 1, 0}), CArchiveException::badSchema, true},
        {"width 32767", Bytes({0, 0, 0xFF, 0x7F, 1, 0}), CArchiveException::badSchema, true},
        {"height 32767", Bytes({2, 0, 1, 0, 0xFF, 0x7F}), CArchiveException::badSchema, true},
        {"code count past the end", Bytes({2, 0, 1, 0, 1, 0, 0xFF, 0xFF, 0xFF, 0x7F, 1}),
         CArchiveException::endOfFile, false},
        {"huge raw grid, cut", Bytes({0, 0, 0xFE, 0x7F, 0xFE, 0x7F, 1, 2}),
         CArchiveException::endOfFile, false},
        {"jpeg that does not decode", Bytes({3, 0, 1, 0, 1, 0, 9, 0, 2, 0, 0, 0, 0xFF, 0xD8}),
         CArchiveException::badSchema, true},
        {"jpeg too short for its size", ShortJpegBlock(), CArchiveException::badSchema, true},
        // Codes that end before the last sample, refused before the grid is
        // made: 14 bytes claiming 32766 x 32766, a cut run word, a short old
        // code.
        {"code too short", Bytes({2, 0, 3, 0, 1, 0, 1, 0, 0, 0, 0x07}),
         CArchiveException::badSchema, true},
        {"huge grid, short code",
         Bytes({2, 0, 0xFE, 0x7F, 0xFE, 0x7F, 4, 0, 0, 0, 0x05, 0x81, 0xFF, 0xFF}),
         CArchiveException::badSchema, true},
        {"huge grid, run word cut",
         Bytes({2, 0, 0xFE, 0x7F, 0xFE, 0x7F, 4, 0, 0, 0, 0x80, 0xFF, 0xFF, 0xFF}),
         CArchiveException::badSchema, true},
        {"old code too short", Bytes({1, 0, 2, 0, 2, 0, 3, 0, 0, 0, 0x81, 3, 0}),
         CArchiveException::badSchema, true},
    };
    for (size_t cut = 0; cut < good.size(); ++cut)
        cases.push_back({"cut", std::vector<BYTE>(good.begin(), good.begin() + cut),
                         CArchiveException::endOfFile, false});

    for (const Case& c : cases) {
        MessageRecorder recorder;
        CCtrlElvMap map;
        SetGrid(map, 3, 2, [](int x, int y) { return 7 + x + y; });
        map.m_pJpegData = new BYTE[2]{1, 2};
        map.m_JpegSize = 2;
        short* grid = map.m_Elevation;
        const std::vector<short> before(grid, grid + 12);
        try {
            Load(map, c.bytes);
            ADD_FAILURE() << c.what << " " << c.bytes.size() << ": accepted";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, c.cause) << c.what << " " << c.bytes.size();
        }
        EXPECT_EQ(map.m_Elevation, grid) << c.what;
        EXPECT_EQ(std::vector<short>(grid, grid + 12), before) << c.what;
        EXPECT_EQ(map.m_Width, 3);
        EXPECT_EQ(map.m_Height, 2);
        EXPECT_EQ(map.m_JpegSize, 2);
        ASSERT_EQ(recorder.Messages().size(), c.message ? 1u : 0u) << c.what;
        if (c.message) {
            EXPECT_EQ(recorder.Messages()[0], "標高データファイル(.elv)の内容が異常です");
        }
    }
}

TEST(ElevationBlock, LoadElevationFile)
{
    CCtrlElvMap map;
    CString missing = "no-such-dir/none.3dm";
    EXPECT_FALSE(map.LoadElevationFile(missing));

    const std::string path = testing::TempDir() + "relief_block_test.3dm";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    const BYTE block[] = {2, 0, 2, 0, 1, 0, 4, 0, 0, 0, 0x64, 0x7F, 0x2C, 0x01};
    std::fwrite(block, 1, sizeof block, f);
    std::fclose(f);
    CString p = path.c_str();
    EXPECT_TRUE(map.LoadElevationFile(p));
    EXPECT_EQ(Samples(map), (std::vector<short>{100, 300}));
    std::remove(path.c_str());
}
