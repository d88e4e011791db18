// The generated pictures and music: the files the screens load, at their
// sizes and kinds, the same bytes on every run.
#include "ControlBmp.h"
#include "ContentImage.h"
#include "Music.h"
#include "Pictures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Checks the built pictures, music and help in two ways: by loading a file and measuring its
// pixels or walking its bytes, and by generating it again and comparing the result with the file
// on disk. The content build therefore has to run before these tests. They share no loaded state,
// only the small helpers for reading a file and walking a MIDI file. The help test is compiled
// only where ZO_HELP_BUILT is defined.
const std::string kOut = ZO_CONTENT_OUT;

// A file that cannot be opened gives an empty vector and no error, so callers have to notice the
// missing bytes: the MIDI walk answers -1 for them, and the help test asserts the size first.
std::vector<unsigned char> Read(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

TEST(SamplePictures, EveryFileLoadsAtItsKind)
{
    struct Case { const char* file; int w, h, bits; };
    const Case cases[] = {
        {"picture/title.jpg", 700, 480, 24},       {"picture/kumo.jpg", 512, 256, 24},
        {"picture/KaisenBackGround.jpg", 490, 230, 24},
        {"picture/GunsenUnitLeft.bmp", 48, 32, 8}, {"picture/GunsenUnitRight.bmp", 48, 32, 8},
        {"picture/YasenSpring.jpg", 490, 230, 24}, {"picture/YasenSummer.jpg", 490, 230, 24},
        {"picture/YasenAutumn.jpg", 490, 230, 24}, {"picture/YasenWinter.jpg", 490, 230, 24},
        {"picture/shiro.jpg", 200, 150, 24},       {"picture/china.jpg", 200, 150, 24},
        {"picture/europe.jpg", 200, 150, 24},      {"picture/gendai.jpg", 200, 150, 24},
        {"picture/ship.jpg", 200, 150, 24},        {"picture/gunsen.jpg", 200, 150, 24},
        {"picture/suigun.jpg", 148, 124, 24},      {"picture/teppou.jpg", 200, 150, 24},
        {"picture/Kouzan.bmp", 16, 16, 24},        {"picture/KouekisenSmall.bmp", 16, 16, 24},
        {"picture/GunsenSmall.bmp", 16, 16, 24},   {"picture/TitleBar.jpg", 128, 32, 24},
        {"picture/banner.jpg", 320, 80, 24},       {"opening1560.jpg", 400, 300, 24},
    };
    for (const Case& c : cases) {
        ZoBmp::CControlBmp bmp;
        // The flag is false for the two 8-bit ship units, whose depth must still be 8 after
        // loading, as the last check of the loop demands.
        ASSERT_TRUE(bmp.LoadImageFile((kOut + "/" + c.file).c_str(), c.bits == 24)) << c.file;
        EXPECT_EQ(bmp.GetWidth(), c.w) << c.file;
        EXPECT_EQ(bmp.GetHeight(), c.h) << c.file;
        EXPECT_EQ(bmp.GetBitCount(), c.bits) << c.file;
    }
    // The ship units: the top-left pixel's palette entry is the background.
    ZoBmp::CControlBmp unit;
    ASSERT_TRUE(unit.LoadBmpFile((kOut + "/picture/GunsenUnitLeft.bmp").c_str(), false));
    // At 8 bits a pixel is one byte, its palette index, so equal bytes mean the same palette
    // entry.
    const BYTE corner = *PixelAt(unit, 0, 0);
    int background = 0;
    for (int y = 0; y < unit.GetHeight(); ++y)
        for (int x = 0; x < unit.GetWidth(); ++x)
            background += *PixelAt(unit, x, y) == corner;
    EXPECT_GT(background, 200);
    // Of the 1536 pixels between 201 and 1335 must be background, so neither an empty picture nor
    // a fully covered one passes.
    EXPECT_LT(background, 48 * 32 - 200);
}

TEST(SamplePictures, CloudsHaveTransparentAndVisibleParts)
{
    ZoBmp::CControlBmp kumo;
    ASSERT_TRUE(kumo.LoadJpegFile((kOut + "/picture/kumo.jpg").c_str(), true));
    int dark = 0, light = 0;
    for (int y = 0; y < kumo.GetHeight(); ++y)
        for (int x = 0; x < kumo.GetWidth(); ++x) {
            const BYTE v = PixelAt(kumo, x, y)[0];
            // JPEG is lossy, so black need not come back as exactly 0; values up to 10 count as
            // dark. Values from 11 to 60 count on neither side.
            dark += v <= 10;
            light += v > 60;
        }
    const int all = kumo.GetWidth() * kumo.GetHeight();
    // For 512 x 256 pixels this asks for more than 43690 dark and more than 6553 light ones.
    EXPECT_GT(dark, all / 3);
    EXPECT_GT(light, all / 20);
}

// The maps lay the cloud layer side by side and one above the other: across
// its edges it changes no more than between neighbouring pixels inside.
TEST(SamplePictures, CloudsTileWithoutSeams)
{
    ZoBmp::CControlBmp kumo;
    ASSERT_TRUE(kumo.LoadJpegFile((kOut + "/picture/kumo.jpg").c_str(), true));
    const int w = kumo.GetWidth(), h = kumo.GetHeight();
    auto v = [&](int x, int y) { return static_cast<int>(PixelAt(kumo, x, y)[0]); };
    double inside = 0, across = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x + 1 < w; ++x)
            inside += std::abs(v(x, y) - v(x + 1, y));
        // The last pixel of a row is compared with the first one of the same row, since these two
        // meet when copies of the picture lie side by side.
        across += std::abs(v(w - 1, y) - v(0, y));
    }
    // Each row has w - 1 neighbouring pairs inside but only one across the edge, so both sums
    // become averages before they are compared.
    inside /= static_cast<double>(h) * (w - 1);
    across /= h;
    // With an average step of 1.5 inside, the step across the edge must stay below 4. The added 1
    // leaves a nearly flat picture some room.
    EXPECT_LT(across, 2 * inside + 1) << "left and right edges";
    // Both sums start again from zero, or the rows' averages would leak into the check of the
    // columns.
    inside = across = 0;
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y + 1 < h; ++y)
            inside += std::abs(v(x, y) - v(x, y + 1));
        across += std::abs(v(x, h - 1) - v(x, 0));
    }
    inside /= static_cast<double>(w) * (h - 1);
    across /= w;
    EXPECT_LT(across, 2 * inside + 1) << "top and bottom edges";
}

TEST(SamplePictures, SameBytesOnEveryRun)
{
    std::vector<GeneratedPicture> pictures = DrawAllPictures();
    for (GeneratedPicture& p : pictures) {
        // The picture goes through a real file because the bytes compared are those of the encoded
        // file, not of the bitmap.
        SavePicture(p, ::testing::TempDir());
        // The opening picture lies beside the scenario in the output folder itself, the others in
        // its picture folder.
        const std::string built = (p.file == "opening1560.jpg" ? kOut : kOut + "/picture") + "/" + p.file;
        EXPECT_TRUE(Read(::testing::TempDir() + p.file) == Read(built)) << p.file;
        std::remove((::testing::TempDir() + p.file).c_str());
    }
}

// Walks a Standard MIDI File: header, tracks whose events fill their chunks
// exactly and end with an end-of-track event. Returns the notes started.
int CountMidiNotes(const std::vector<unsigned char>& b)
{
    // The size is checked before the first four bytes are touched. The header chunk takes 14
    // bytes, so the first track starts there.
    if (b.size() < 14 || std::string(b.begin(), b.begin() + 4) != "MThd")
        return -1;
    const int tracks = b[10] << 8 | b[11];
    size_t p = 14;
    int notes = 0;
    for (int t = 0; t < tracks; ++t) {
        if (p + 8 > b.size() || std::string(b.begin() + p, b.begin() + p + 4) != "MTrk")
            return -1;
        // MIDI numbers have their high byte first: 00 00 01 2C is 300, and the chunk then ends 308
        // bytes after its start. The casts keep a large top byte from being shifted into the sign
        // of an int.
        const size_t len = size_t(b[p + 4]) << 24 | size_t(b[p + 5]) << 16 | size_t(b[p + 6]) << 8 | b[p + 7];
        const size_t end = p + 8 + len;
        if (end > b.size())
            return -1;
        size_t q = p + 8;
        bool ended = false;
        while (q < end) {
            // Skips the delta time, whose bytes have the top bit set except for the last: 81 48 is
            // one value of two bytes (200 ticks).
            while (q < end && (b[q] & 0x80))
                ++q;
            ++q;
            if (q >= end)
                return -1;
            const unsigned char s = b[q];
            if (s == 0xFF) {
                // A meta event is FF, a type, a length and its data; type 2F ends the track. The
                // length is taken as a single byte.
                ended = b[q + 1] == 0x2F;
                q += 3 + b[q + 2];
            } else {
                // A program change has two bytes, and the walk takes each other channel event as
                // three. It relies on a status byte in front of every event, so music written with
                // running status would need a different walk.
                notes += (s & 0xF0) == 0x90;
                q += (s & 0xF0) == 0xC0 ? 2 : 3;
            }
        }
        if (q != end || !ended)
            return -1;
        p = end;
    }
    // Bytes left over after the last track make the whole file count as broken.
    return p == b.size() ? notes : -1;
}

TEST(SampleMusic, BothFilesAreWholeAndStable)
{
    // A broken file gives -1 and so fails this check too.
    EXPECT_GT(CountMidiNotes(Read(kOut + "/main.mid")), 100);
    EXPECT_GT(CountMidiNotes(Read(kOut + "/battle.mid")), 100);
    EXPECT_TRUE(MainTheme() == Read(kOut + "/main.mid"));
    EXPECT_TRUE(BattleTheme() == Read(kOut + "/battle.mid"));
}

}  // namespace

#ifdef ZO_HELP_BUILT
namespace {

TEST(SampleHelp, CompiledHelpHoldsItsStartPage)
{
    const std::vector<unsigned char> chm = Read(kOut + "/vlmr_pr.chm");
    // Has to stop the test here, since the next line reads the first four bytes.
    ASSERT_GT(chm.size(), 1000u);
    EXPECT_EQ(std::string(chm.begin(), chm.begin() + 4), "ITSF");
    const std::string bytes(chm.begin(), chm.end());
    for (const char* page : {"/01top.html", "/02start.html", "/03month.html", "/04command.html", "/05files.html"})
        EXPECT_NE(bytes.find(page), std::string::npos) << page;
}

}  // namespace
#endif
