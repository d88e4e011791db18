// The castle-type dialog's portable half: the record's values as the
// dialog's choices and back, the marker drag clamp, the preview's rectangles
// and arcs, and the standard pictures' folder.
#include "ScenwrightCastleType.h"
#include "ScenwrightSeams.h"
#include "StandardPictures.h"

#include "ControlBmp.h"
#include "ScenarioFixture.h"
#include "ScenwrightFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

using namespace Scenwright;

namespace {

SHIRO_TYPE_DATA SampleType()
{
    SHIRO_TYPE_DATA t = CScenwrightDoc::NewShiroType("T1", static_cast<short>(0x8002));
    t.fieldPicture[1] = 2;              // named image 2
    t.seaPicture = 0;                   // named image 0
    t.mapPicture[0] = -1;               // the standard icon
    t.mapPicture[3] = 3;
    for (int i = 0; i < 20; ++i)
        t.offsets[i] = static_cast<short>(i - 9);
    t.offsets[18] = 20;
    t.offsets[19] = 30;
    return t;
}

TEST(CastleTypeChoices, RecordToChoicesAndBack)
{
    SHIRO_TYPE_DATA t = SampleType();
    CastleTypeChoices c = CastleTypeChoicesOf(t);
    EXPECT_EQ(c.info, 2);               // standard picture 2
    EXPECT_EQ(c.background[0], 0);      // bit 15: the standard picture
    EXPECT_EQ(c.background[1], 3);
    EXPECT_EQ(c.background[4], 1);
    EXPECT_EQ(c.icon[0], 0);
    EXPECT_EQ(c.icon[3], 4);
    EXPECT_EQ(c.offsets[OFFSET_SIEGE_CIRCLE + 1], 8);
    EXPECT_EQ(c.siegeRadius, 20);
    EXPECT_EQ(c.blockadeRadius, 30);
    // Unchanged choices write nothing.
    EXPECT_FALSE(StoreCastleTypeChoices(c, t));
    // A named information image and standard backgrounds.
    const struct {
        int info;
        short stored;
    } infos[] = {{0, static_cast<short>(0x8000)}, {3, static_cast<short>(0x8003)}, {4, 0}, {9, 5}};
    for (const auto& i : infos) {
        c.info = i.info;
        c.background[1] = 0;
        c.background[4] = 0;
        c.icon[3] = 0;
        c.offsets[OFFSET_SHIPS] = 80;
        c.blockadeRadius = 50;
        SHIRO_TYPE_DATA u = SampleType();
        EXPECT_TRUE(StoreCastleTypeChoices(c, u)) << i.info;
        EXPECT_EQ(u.castlePicture, i.stored) << i.info;
        EXPECT_EQ(u.fieldPicture[1], static_cast<short>(0x8000));
        EXPECT_EQ(u.seaPicture, static_cast<short>(0x8000));
        EXPECT_EQ(u.mapPicture[3], -1);
        EXPECT_EQ(u.offsets[OFFSET_SHIPS], 80);
        EXPECT_EQ(u.offsets[19], 50);
        EXPECT_EQ(u.offsets[18], 20);
        EXPECT_EQ(std::string(u.id), "T1");
        EXPECT_EQ(CastleTypeChoicesOf(u).info, i.info);
    }
}

TEST(CastleTypeChoices, ModesDragTheirMarkersWithinTheClamp)
{
    // Mode 4 drags the siege troops and mode 5 the ships, although the ship
    // pair comes first among the offsets; the click area (6) and no mode drag
    // nothing.
    const int want[] = {0, 2, 4, 6, 10, 8, -1, 16};
    for (int mode = 0; mode < 8; ++mode)
        EXPECT_EQ(MarkerOffsetIndex(mode), want[mode]) << mode;
    EXPECT_EQ(MarkerOffsetIndex(-1), -1);
    const struct {
        int kept, moved, want;
    } drags[] = {{0, 200, 80}, {0, -200, -80}, {70, 5, 75}, {-80, 0, -80}, {10, -90, -80}, {0, 2147483647, 80}};
    for (const auto& d : drags)
        EXPECT_EQ(DraggedMarkerOffset(d.kept, d.moved), d.want) << d.kept << " + " << d.moved;
}

TEST(CastleTypePreview, GroundCrossIconBevelAndShip)
{
    const auto ground = PreviewGroundFills();
    EXPECT_EQ(ground[1].rect.left, 105);
    EXPECT_EQ(ground[1].rect.right, 109);   // x 105-108
    EXPECT_EQ(ground[2].rect.top, 83);
    EXPECT_EQ(ground[2].rect.bottom, 87);   // y 83-86
    EXPECT_EQ(ground[2].rect.right, PREVIEW_WIDTH);

    // Red, moved by (3, -2): the square (100, 73)-(120, 93).
    const auto icon = CastleIconFills(CastleIconColour(1), 3, -2);
    EXPECT_EQ(icon[0].color, RGB(255, 50, 50));
    EXPECT_EQ(icon[0].rect.left, 100);
    EXPECT_EQ(icon[0].rect.top, 73);
    EXPECT_EQ(icon[0].rect.right, 120);
    EXPECT_EQ(icon[0].rect.bottom, 93);
    EXPECT_EQ(icon[1].color, RGB(242, 140, 140));   // c / 2 + 115
    EXPECT_EQ(icon[2].color, RGB(238, 170, 170));   // (c + 460) / 3
    EXPECT_EQ(icon[5].color, RGB(127, 25, 25));     // c / 2
    EXPECT_EQ(icon[6].color, RGB(63, 12, 12));      // c / 4
    // The last fill puts the inner light back on the top-left pixel.
    EXPECT_EQ(icon[9].rect.left, 100);
    EXPECT_EQ(icon[9].rect.right, 101);
    EXPECT_EQ(icon[9].color, icon[2].color);
    EXPECT_EQ(CastleIconColour(6), RGB(160, 160, 160));

    const auto ship = ShipGlyphFills(87, 77);
    EXPECT_EQ(ship[0].color, RGB(255, 255, 255));
    EXPECT_EQ(ship[0].rect.left, 91);
    EXPECT_EQ(ship[0].rect.bottom, 80);
    EXPECT_EQ(ship[13].color, RGB(0, 0, 0));
    EXPECT_EQ(ship[13].rect.right, 97);   // (3, 6, 7, 1): up to the glyph's right edge
}

TEST(CastleTypePreview, RingRadiiAreLimitedTo50)
{
    const struct {
        int radius, want;
    } radii[] = {{1, 2}, {20, 40}, {50, 100}, {51, 100}, {300, 100}, {0, 0}, {-5, 0}};
    for (const auto& r : radii)
        EXPECT_EQ(RingImageRadius(r.radius), r.want) << r.radius;
    const RingArc circle = SiegeCircleArc(50);
    EXPECT_EQ(circle.rect.left, 6);
    EXPECT_EQ(circle.rect.right, 206);
    EXPECT_EQ(circle.start.x, 6);
    EXPECT_EQ(circle.start.y, RING_CENTRE);
    EXPECT_EQ(circle.end.x, circle.start.x);
    EXPECT_EQ(circle.end.y, circle.start.y);

    // Radius 50: arcs at 96 and 104 pixels; the first quarter's outer arc
    // runs from below the right-hand point to above it.
    const auto ring = BlockadeRingArcs(50);
    EXPECT_EQ(ring[0].rect.right - ring[0].rect.left, 2 * 96);
    EXPECT_EQ(ring[1].rect.right - ring[1].rect.left, 2 * 104);
    EXPECT_EQ(ring[1].start.x, 206);
    EXPECT_EQ(ring[1].start.y, 132);
    EXPECT_EQ(ring[1].end.x, 206);
    EXPECT_EQ(ring[1].end.y, 79);
    // The third quarter (angle π) lies on the left: 5.54 truncates to 5.
    EXPECT_EQ(ring[5].start.x, 5);
    EXPECT_EQ(ring[5].end.x, 5);
}

#ifdef ZO_WINDOWS
const char kSep[] = "\\";
#else
const char kSep[] = "/";
#endif

class CFolderApp : public IScenwrightApp {
public:
    int GetMaxLineLength() const override { return 300; }
    const char* ProgramFolder() const override { return folder.c_str(); }
    std::string folder;
};

// A program folder "prog" inside a fresh temporary folder.
class StandardPicturesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::filesystem::path base = std::filesystem::path(WriteTempFile("", "placeholder")).parent_path();
        root = base / ("pictures_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "prog");
        app.folder = (root / "prog").string() + kSep;
        previous = SetScenwrightApp(&app);
        previousPrompts = SetScenwrightPrompts(&prompts);
    }
    void TearDown() override
    {
        SetScenwrightApp(previous);
        SetScenwrightPrompts(previousPrompts);
        std::filesystem::remove_all(root);
    }
    static void WriteJpeg(const std::filesystem::path& path)
    {
        ZoBmp::CControlBmp bmp;
        ASSERT_TRUE(bmp.CreateBitmap(16, 8, 24, 0, nullptr));
        std::vector<BYTE> bytes(65536);
        int size = 0;
        ASSERT_TRUE(bmp.CompressSaveJpeg(bytes.data(), static_cast<int>(bytes.size()), &size, 90));
        std::FILE* f = std::fopen(path.string().c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, static_cast<size_t>(size), f);
        std::fclose(f);
    }
    std::filesystem::path root;
    CFolderApp app;
    IScenwrightApp* previous = nullptr;
    CPromptRecorder prompts;
    IScenwrightPrompts* previousPrompts = nullptr;
};

TEST_F(StandardPicturesTest, NoFolderIsReportedAndLeavesEveryPictureEmpty)
{
    CStandardPictures pictures;
    EXPECT_FALSE(pictures.FindFolder());
    EXPECT_TRUE(pictures.Folder().IsEmpty());
    EXPECT_EQ(prompts.messages, std::vector<std::string>{"pictureフォルダがありません"});
    ZoBmp::CControlBmp bmp;
    pictures.LoadShiro(bmp);
    EXPECT_EQ(bmp.GetHbmp(), nullptr);
}

TEST_F(StandardPicturesTest, FolderBesideTheProgramThenOneUp)
{
    // Only "..\picture": found there; a missing and a damaged file stay empty.
    std::filesystem::create_directories(root / "picture");
    WriteJpeg(root / "picture" / "shiro.jpg");
    {
        std::FILE* f = std::fopen((root / "picture" / "china.jpg").string().c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("not a picture", f);
        std::fclose(f);
    }
    CStandardPictures up;
    ASSERT_TRUE(up.FindFolder());
    EXPECT_EQ(std::string(up.Folder()), app.folder + ".." + kSep + "picture" + kSep);
    ZoBmp::CControlBmp shiro, china, gendai;
    up.LoadShiro(shiro);
    up.LoadChina(china);
    up.LoadGendai(gendai);
    EXPECT_EQ(shiro.GetWidth(), 16);
    EXPECT_EQ(shiro.GetBitCount(), 24);
    EXPECT_EQ(china.GetHbmp(), nullptr);
    EXPECT_EQ(gendai.GetHbmp(), nullptr);
    // "picture" beside the program comes first.
    std::filesystem::create_directories(root / "prog" / "picture");
    CStandardPictures beside;
    ASSERT_TRUE(beside.FindFolder());
    EXPECT_EQ(std::string(beside.Folder()), app.folder + "picture" + kSep);
    EXPECT_TRUE(prompts.messages.empty());
}

}  // namespace
