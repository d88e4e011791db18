/*
 * Exercises the relief document and its clipboard block through their public calls, comparing
 * whole height grids, flags and message lists before and after each operation. Most tests build a
 * small grid from a formula with SetDocGrid, run one transform, paste, save or import, then read
 * the heights back through Grid or At. A running theme is the single undo step held together with
 * the modified flag: successful changes replace it, refused ones leave both alone. Tests clear the
 * modified flag after building the grid, where they check it, because the setup is not the change
 * being measured. File forms are checked as raw bytes, in memory or in a temporary file that is
 * removed at the end.
 */
#include "ReliefClipBlock.h"
#include "ReliefEditorTestUtil.h"

#include <gtest/gtest.h>

using namespace ReliefEditorTest;

namespace {

const char kTooLarge[] = "サイズが大きすぎます";
const char kBadBlock[] = "標高データファイル(.elv)の内容が異常です";

// Runs the document's own Serialize against memory, so the result is the byte stream a save
// produces, without touching the disk.
std::vector<BYTE> StoreDoc(CReliefwrightDoc& doc)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        doc.Serialize(ar);
        // Closing flushes what the archive still buffers. Reading the memory file before this
        // could return a truncated stream.
        ar.Close();
    }
    return std::vector<BYTE>(file.GetBufferPtr(), file.GetBufferPtr() + file.GetLength());
}

// Exceptions from Serialize are let through on purpose: the damaged-file test tells the failures
// apart by their type.
void LoadDoc(CReliefwrightDoc& doc, const std::vector<BYTE>& bytes)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    doc.Serialize(ar);
}

// Weights the axes differently, so swapped rows and columns show up: Ramp(2, 3) is 11 while
// Ramp(3, 2) is 9.
int Ramp(int x, int y) { return x + 3 * y; }

}  // namespace

TEST(ReliefDoc, NewDocumentIsSeaAndSavesAndReopensAtOneToOne)
{
    CReliefwrightDoc doc;
    EXPECT_EQ(doc.m_bUntouched, 1);
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(doc.m_ElvMap.m_Width, 640);
    EXPECT_EQ(doc.m_ElvMap.m_Height, 400);
    // Grid yields exactly width times height samples, without the extra one the map keeps per row.
    EXPECT_EQ(std::vector<short>(640 * 400, 0), Grid(doc));
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_TRUE(doc.m_bRelief && doc.m_bTexture && !doc.m_bOverlayShown);

    const std::vector<BYTE> file = StoreDoc(doc);
    EXPECT_EQ(doc.m_bUntouched, 0);

    CReliefwrightDoc reopened;
    reopened.OnNewDocument();
    // Zoom, one height and an undo step are all set away from their defaults first. Otherwise the
    // checks after loading would pass even if loading reset nothing.
    reopened.SetZoom(1, 5);
    reopened.m_ElvMap.m_Elevation[0] = 7;
    ASSERT_TRUE(reopened.BeginStroke());
    LoadDoc(reopened, file);
    EXPECT_EQ(reopened.m_nZoomDiv, 1);
    EXPECT_EQ(reopened.m_nZoomMul, 1);
    EXPECT_EQ(reopened.m_bUntouched, 0);
    EXPECT_FALSE(reopened.CanUndo());   // nothing to undo right after opening
    EXPECT_EQ(Grid(doc), Grid(reopened));
}

TEST(ReliefDoc, DamagedFileLeavesTheDocumentAsItWas)
{
    CReliefwrightDoc doc;
    SetDocGrid(doc, 4, 3, Ramp);
    // Leaves an undo step behind, so the test can show that a failed load discards neither the
    // heights nor the step.
    ASSERT_TRUE(doc.Barrel(0, 0, -2));
    const std::vector<short> before = Grid(doc);
    // A block of an unknown type fails as the user exception (the map has
    // shown its message); one cut short as the archive's end of file.
    {
        Messages messages;
        EXPECT_THROW(LoadDoc(doc, {9, 0, 2, 0, 2, 0, 1, 2}), CUserException);
        // Comparing the whole list also proves that no second message was added on top of the
        // map's own, which carries the "lib:" prefix.
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{std::string("lib:") + kBadBlock});
    }
    EXPECT_THROW(LoadDoc(doc, {0, 0, 2, 0, 2, 0, 1}), CArchiveException);
    EXPECT_EQ(before, Grid(doc));
    EXPECT_TRUE(doc.CanUndo());
}

TEST(ReliefDoc, OpeningADamagedFileShowsOneMessage)
{
    const std::string path = TestFile(".3dm");
    // Both kinds of damage that Serialize reports by throwing must come out of OnOpenDocument as a
    // plain FALSE with exactly one message, whichever layer shows it.
    for (const std::vector<BYTE>& bytes : {std::vector<BYTE>{9, 0, 2, 0, 2, 0, 1, 2},
                                           std::vector<BYTE>{0, 0, 2, 0, 2, 0, 1}}) {
        WriteAll(path, bytes);
        Messages messages;
        CReliefwrightDoc doc;
        EXPECT_FALSE(doc.OnOpenDocument(path.c_str()));
        EXPECT_EQ(messages.Texts().size(), 1u);
    }
    std::remove(path.c_str());
}

TEST(ReliefDoc, UndoOfABarrelRestoresGridSizeAndFlag)
{
    CReliefwrightDoc doc;
    SetDocGrid(doc, 40, 20, Ramp);
    const std::vector<short> original = Grid(doc);
    // With the flag cleared here, undo has to bring back "not modified" as well as the heights.
    doc.SetModifiedFlag(FALSE);
    ASSERT_TRUE(doc.Barrel(0.01, 0, -20));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_NE(original, Grid(doc));
    ASSERT_TRUE(doc.CanUndo());
    doc.OnEditUndo();
    EXPECT_EQ(original, Grid(doc));
    // The stride is one sample more than the width: 40 + 1 = 41 samples, and at two bytes each 82
    // bytes per row. Undo must restore both along with the grid.
    EXPECT_EQ(doc.m_ElvMap.m_Stride, 41);
    EXPECT_EQ(doc.m_ElvMap.m_StrideBytes, 82);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_FALSE(doc.CanUndo());
    doc.OnEditUndo();   // nothing more to undo
    EXPECT_EQ(original, Grid(doc));
}

TEST(ReliefDoc, OnlyTheLastOfTwoTransformsIsUndone)
{
    CReliefwrightDoc doc;
    SetDocGrid(doc, 30, 20, Ramp);
    ASSERT_TRUE(doc.Rotate(90));
    const std::vector<short> rotated = Grid(doc);
    // This second transform overwrites the step the rotation recorded. Undo therefore returns to
    // the rotated 20 by 30 grid, not to the first 30 by 20 one, and then has nothing left.
    ASSERT_TRUE(doc.Scale(15, 10));
    EXPECT_EQ(doc.m_ElvMap.m_Width, 15);
    doc.OnEditUndo();
    EXPECT_EQ(doc.m_ElvMap.m_Width, 20);
    EXPECT_EQ(doc.m_ElvMap.m_Height, 30);
    EXPECT_EQ(rotated, Grid(doc));
    EXPECT_FALSE(doc.CanUndo());
}

TEST(ReliefDoc, UndoAfterASaveMarksTheDocumentModified)
{
    Messages messages;
    CReliefwrightDoc doc;
    SetDocGrid(doc, 10, 10, Ramp);
    doc.SetModifiedFlag(FALSE);
    // The step is recorded while the document is unmodified, so a plain undo would restore that
    // state.
    ASSERT_TRUE(doc.Sink(3, true, CRect(), false));
    const std::string path = TestFile(".3dm");
    // A save that fails leaves the undo step as it was.
    EXPECT_FALSE(doc.OnSaveDocument("no_such_folder_relief/x.3dm"));
    EXPECT_FALSE(doc.m_bUndoModified);
    // A successful save changes what undo must restore: the file now holds the sunk grid, so going
    // back to the earlier heights makes the document differ from it.
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    EXPECT_FALSE(doc.IsModified());
    doc.OnEditUndo();
    EXPECT_TRUE(doc.IsModified());   // the grid differs from the file now
    std::remove(path.c_str());
}

TEST(ReliefDoc, TransformsNeedAMapButTheCanvasDoesNot)
{
    Messages messages;
    // OnNewDocument is deliberately not called, so there is no map yet. The transforms must then
    // return false silently, without an undo step, while ChangeCanvas creates a 5 by 4 map of 20
    // zero heights.
    CReliefwrightDoc doc;
    EXPECT_FALSE(doc.Barrel(0, 0, 0));
    EXPECT_FALSE(doc.Rotate(30));
    EXPECT_FALSE(doc.Scale(10, 10));
    EXPECT_FALSE(doc.Sector(30, 50));
    EXPECT_FALSE(doc.Sink(5, true, CRect(), false));
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_FALSE(doc.IsModified());
    ASSERT_TRUE(doc.ChangeCanvas(5, 4));
    EXPECT_EQ(std::vector<short>(20, 0), Grid(doc));
    EXPECT_TRUE(messages.Texts().empty());
}

TEST(ReliefDoc, CanvasSizeKeepsTheTopLeftAndPadsWithSea)
{
    CReliefwrightDoc doc;
    // Heights run from 1 to 100 and are never 0, so a 0 found later can only be padding.
    SetDocGrid(doc, 640, 400, [](int x, int y) { return 1 + (x + y) % 100; });
    ASSERT_TRUE(doc.ChangeCanvas(700, 300));
    ASSERT_EQ(doc.m_ElvMap.m_Width, 700);
    ASSERT_EQ(doc.m_ElvMap.m_Height, 300);
    // The last kept cell: (639 + 299) % 100 is 38, so the height is 39. Column 640 is the first
    // padded one.
    EXPECT_EQ(At(doc, 639, 299), 1 + (639 + 299) % 100);
    EXPECT_EQ(At(doc, 640, 0), 0);
    EXPECT_EQ(At(doc, 699, 299), 0);
    doc.OnEditUndo();
    EXPECT_EQ(doc.m_ElvMap.m_Width, 640);
    // Row 399 was cut off by the smaller canvas, so finding 5 here shows that undo brings back the
    // lost rows too.
    EXPECT_EQ(At(doc, 5, 399), 1 + (5 + 399) % 100);
}

TEST(ReliefDoc, ResultsAboveTheLargestSideAreRefusedAndChangeNothing)
{
    Messages messages;
    CReliefwrightDoc doc;
    // 32766 is the largest side allowed. The box around this grid turned by one degree is about
    // 32766.2 wide, just over the limit, so even a tiny rotation has to be refused.
    SetDocGrid(doc, 32766, 300, [](int x, int) { return x % 7; });
    doc.SetModifiedFlag(FALSE);
    const std::vector<short> before = Grid(doc);
    EXPECT_FALSE(doc.Rotate(1));
    EXPECT_FALSE(doc.Scale(32767, 300));
    EXPECT_FALSE(doc.ChangeCanvas(32766, 32767));
    EXPECT_EQ(before, Grid(doc));
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(messages.Texts(), std::vector<std::string>(3, kTooLarge));
    EXPECT_TRUE(doc.Rotate(180));   // the same size: allowed
}

TEST(ReliefDoc, ClipDropsTheLastSelectedColumnAndRow)
{
    CReliefwrightDoc doc;
    SetDocGrid(doc, 10, 10, Ramp);
    EXPECT_FALSE(doc.ClipToSelection(CRect(4, 4, 4, 4)));   // empty selection
    // The corners may come in either order. Columns 2 to 5 and rows 3 to 6 remain after dropping
    // row 7, and without column 5 the result is 3 by 4. Its corners hold Ramp(2, 3) = 11 and
    // Ramp(4, 6) = 22.
    ASSERT_TRUE(doc.ClipToSelection(CRect(5, 7, 2, 3)));
    ASSERT_EQ(doc.m_ElvMap.m_Width, 3);
    ASSERT_EQ(doc.m_ElvMap.m_Height, 4);
    EXPECT_EQ(At(doc, 0, 0), Ramp(2, 3));
    EXPECT_EQ(At(doc, 2, 3), Ramp(4, 6));
    // One cell high: the whole grid stays, still one undo step.
    ASSERT_TRUE(doc.ClipToSelection(CRect(0, 1, 2, 1)));
    EXPECT_EQ(doc.m_ElvMap.m_Width, 3);
    EXPECT_TRUE(doc.CanUndo());
}

TEST(ReliefDoc, SinkOfASelectionIncludesItsLastColumnAndRow)
{
    CReliefwrightDoc doc;
    SetDocGrid(doc, 20, 20, [](int, int) { return 10; });
    // Unlike clipping, sinking includes the far edge: the reversed rectangle covers columns 4 to
    // 10 and rows 2 to 10, which is 7 by 9 cells going from 10 to 6.
    ASSERT_TRUE(doc.Sink(4, false, CRect(10, 10, 4, 2), false));
    int lowered = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            const bool inside = x >= 4 && x <= 10 && y >= 2 && y <= 10;
            EXPECT_EQ(At(doc, x, y), inside ? 6 : 10);
            lowered += inside;
        }
    EXPECT_EQ(lowered, 7 * 9);
}

TEST(ReliefDoc, ZoomLadderChecksAndDisplaySize)
{
    CReliefwrightDoc doc;
    SetDocGrid(doc, 643, 401, Ramp);
    struct Step {
        int div, mul, direction, nextDiv, nextMul;
    };
    // Each row gives a start, a direction and the expected next rung. Both ends hold: 20/1 cannot
    // go up, nor 1/10 down. Direction 0 counts as up, taking 2/1 to 5/1.
    const Step steps[] = {
        {20, 1, 1, 20, 1}, {1, 10, -1, 1, 10}, {1, 2, 1, 1, 1},  {1, 1, 1, 2, 1},
        {1, 1, -1, 1, 2},  {2, 1, 0, 5, 1},    {5, 1, -1, 2, 1}, {1, 5, -1, 1, 10},
    };
    for (const Step& s : steps) {
        doc.SetZoom(s.div, s.mul);
        doc.StepZoom(s.direction);
        EXPECT_EQ(doc.m_nZoomDiv, s.nextDiv) << s.div << "/" << s.mul << " " << s.direction;
        EXPECT_EQ(doc.m_nZoomMul, s.nextMul) << s.div << "/" << s.mul << " " << s.direction;
    }
    doc.OnZoomCommand(32775);
    // The division truncates: 643 / 5 gives 128 and 401 / 5 gives 80. The later command multiplies
    // by 5 instead, giving 3215 by 2005.
    EXPECT_EQ(doc.GetDisplaySize(), CSize(128, 80));
    EXPECT_TRUE(doc.IsZoomChecked(32775));
    EXPECT_FALSE(doc.IsZoomChecked(32773));
    doc.OnZoomCommand(32780);
    EXPECT_EQ(doc.GetDisplaySize(), CSize(3215, 2005));
    EXPECT_TRUE(doc.IsZoomChecked(32780));
    EXPECT_FALSE(doc.IsZoomChecked(32775));
}

TEST(ReliefDoc, HgtExportIsBigEndianRowsWithoutTheExtraSamples)
{
    CReliefwrightDoc doc;
    // 256 and -1 expose the byte order and the sign: they become 01 00 and FF FF. Six samples make
    // 12 bytes, so any per-row extra sample in the output would break the comparison.
    const short heights[] = {1, 2, 3, 256, 0, -1};
    doc.m_ElvMap.SetElevationData(3, 2, const_cast<short*>(heights));
    const std::vector<BYTE> expected = {0x00, 0x01, 0x00, 0x02, 0x00, 0x03,
                                        0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF};
    EXPECT_EQ(doc.HgtBytes(), expected);
    const std::string path = TestFile(".hgt");
    ASSERT_TRUE(doc.ExportHgt(path.c_str()));
    EXPECT_EQ(ReadAll(path), expected);
    std::remove(path.c_str());
}

TEST(ReliefDoc, ExportsToAnUnwritablePlaceCreateNothing)
{
    Messages messages;
    CReliefwrightDoc doc;
    doc.OnNewDocument();
    const std::string path = "no_such_folder_relief/x.hgt";
    EXPECT_FALSE(doc.ExportHgt(path.c_str()));
    EXPECT_FALSE(doc.Export3dj("no_such_folder_relief/x.3dj"));
    EXPECT_FALSE(FileExists(path));
    // One message per failed export, two in all.
    EXPECT_EQ(messages.Texts(), std::vector<std::string>(2, "ファイルをオープンできません"));
}

TEST(ReliefDoc, ThreeDjExportAndImport)
{
    CReliefwrightDoc source;
    SetDocGrid(source, 64, 48, [](int x, int y) { return (x * 40 + y * 30) % 3000; });
    source.SetModifiedFlag(FALSE);
    const std::string path = TestFile(".3dj");
    ASSERT_TRUE(source.Export3dj(path.c_str()));
    // Exporting is not saving, so the modified flag stays as it was. Importing, in contrast,
    // replaces the heights and sets it.
    EXPECT_FALSE(source.IsModified());
    const std::vector<BYTE> bytes = ReadAll(path);
    ASSERT_GE(bytes.size(), 6u);
    EXPECT_EQ(bytes[0], 3);   // the JPEG form

    CReliefwrightDoc target;
    target.OnNewDocument();
    // Import must keep this zoom, whereas loading a document through Serialize resets it to 1/1.
    target.SetZoom(2, 1);
    target.SetModifiedFlag(FALSE);
    ASSERT_TRUE(target.Import3dj(path.c_str()));
    EXPECT_EQ(target.m_ElvMap.m_Width, 64);
    EXPECT_EQ(target.m_ElvMap.m_Height, 48);
    EXPECT_TRUE(target.IsModified());
    EXPECT_EQ(target.m_nZoomDiv, 2);   // zoom stays
    // Storing writes the lossless form again.
    const std::vector<BYTE> stored = [&] {
        CMemFile f;
        CArchive ar(&f, CArchive::store);
        target.Serialize(ar);
        ar.Close();
        return std::vector<BYTE>(f.GetBufferPtr(), f.GetBufferPtr() + f.GetLength());
    }();
    EXPECT_NE(stored[0], 3);
    std::remove(path.c_str());
}

TEST(ReliefDoc, BadThreeDjImportChangesNothingAndShowsOneMessage)
{
    const std::string path = TestFile(".3dj");
    struct Case {
        std::vector<BYTE> bytes;
        // The expected texts differ by who reports: the unknown type is announced by the map with
        // the "lib:" prefix, the short block without it. In both cases there is exactly one
        // message.
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {{7, 0, 2, 0, 2, 0}, {std::string("lib:") + kBadBlock}},   // unknown type
        {{0, 0, 2, 0, 2, 0, 1, 0}, {kBadBlock}},                   // cut short
    };
    for (const Case& c : cases) {
        Messages messages;
        WriteAll(path, c.bytes);
        CReliefwrightDoc doc;
        SetDocGrid(doc, 5, 5, Ramp);
        // Provides an undo step that the failed import must not drop. The flag is cleared
        // afterwards, so a stray change to it would be noticed.
        ASSERT_TRUE(doc.Sink(1, true, CRect(), false));
        doc.SetModifiedFlag(FALSE);
        const std::vector<short> before = Grid(doc);
        EXPECT_FALSE(doc.Import3dj(path.c_str()));
        EXPECT_EQ(before, Grid(doc));
        EXPECT_FALSE(doc.IsModified());
        EXPECT_TRUE(doc.CanUndo());
        EXPECT_EQ(messages.Texts(), c.messages);
    }
    std::remove(path.c_str());
    Messages messages;
    CReliefwrightDoc doc;
    EXPECT_FALSE(doc.Import3dj("no_such_file_relief.3dj"));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"ファイルをオープンできません"});
}

// --- The clipboard block and pasting. -------------------------------------------------------

TEST(ReliefClipBlock, BlockLayoutBothWaysAndAbsentBlocks)
{
    CReliefwrightDoc doc;
    SetDocGrid(doc, 4, 3, [](int x, int y) { return x == 1 && y == 2 ? 5 : (x == 2 ? 300 : 0); });
    // Top equals bottom, yet the selection is one row high, because the last column and row are
    // included. The block is width 2, height 1, then the samples, all low byte first: 300 is
    // 0x012C, stored as 2C 01.
    const std::vector<BYTE> block = ReliefClip::BuildBlock(doc.m_ElvMap, CRect(1, 2, 2, 2));
    EXPECT_EQ(block, (std::vector<BYTE>{0x02, 0x00, 0x01, 0x00, 0x05, 0x00, 0x2C, 0x01}));
    int w = 0, h = 0;
    std::vector<short> samples;
    ASSERT_TRUE(ReliefClip::ParseBlock(block.data(), block.size(), w, h, samples));
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 1);
    EXPECT_EQ(samples, (std::vector<short>{5, 300}));

    // A block needs 4 + 2 * width * height bytes. The ones with a zero side meet that with 4
    // bytes, so length alone would accept them and the sides need their own check.
    const std::vector<std::vector<BYTE>> absent = {
        {},
        {0x02, 0x00, 0x01},
        {0x02, 0x00, 0x01, 0x00, 0x05, 0x00, 0x2C},    // one byte short
        {0x00, 0x00, 0x01, 0x00},                      // width 0
        {0x01, 0x00, 0x00, 0x00},                      // height 0
        {0xFF, 0x7F, 0x01, 0x00},                      // width 32767
    };
    for (const auto& b : absent)
        EXPECT_FALSE(ReliefClip::ParseBlock(b.data(), b.size(), w, h, samples)) << b.size();
}

TEST(ReliefPaste, ModesNegativesAndTheCeiling)
{
    struct Case {
        int mode;
        short block;
        short target;
        short expected;
    };
    // Mode 0 replaces, even with 0 or a negative height. Mode 1 adds and stops at 32767; a
    // negative target counts as 0, so 20 onto -7 gives 20. Mode 2 subtracts the block from the
    // target and stops at 0. In modes 1 and 2 a negative block height leaves the target alone.
    const Case cases[] = {
        {1, 300, 0, 300},       {2, 300, 200, 0},       {2, 100, 250, 150},
        {0, -5, 40, -5},        {1, -5, 40, 40},        {2, -5, 40, 40},
        {1, 30000, 30000, 32767}, {1, 20, -7, 20},      {0, 0, 99, 0},
    };
    for (const Case& c : cases) {
        CReliefwrightDoc doc;
        SetDocGrid(doc, 3, 3, [&](int, int) { return c.target; });
        ASSERT_TRUE(doc.ConfirmPaste(&c.block, 1, 1, 1, 1, c.mode));
        EXPECT_EQ(At(doc, 1, 1), c.expected) << c.mode << " " << c.block << " " << c.target;
        // A neighbour outside the 1 by 1 block must keep its height.
        EXPECT_EQ(At(doc, 0, 0), c.target);
    }
}

TEST(ReliefPaste, BlockHangingOffTheLeftEdge)
{
    CReliefwrightDoc doc;
    SetDocGrid(doc, 640, 400, [](int, int) { return 1; });
    std::vector<short> block(100 * 50);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x)
            block[y * 100 + x] = static_cast<short>(1000 + x);
    // Placed at column -30, the block loses its first 30 columns. Grid column 0 takes block column
    // 30, height 1030, and column 69 takes the last one, 1099.
    ASSERT_TRUE(doc.ConfirmPaste(block.data(), 100, 50, -30, 10, 0));
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 640; ++x) {
            const bool inside = x <= 69 && y >= 10 && y < 60;
            ASSERT_EQ(At(doc, x, y), inside ? 1000 + x + 30 : 1) << x << "," << y;
        }
}

TEST(ReliefPaste, BlocksBesideOrBelowTheGrid)
{
    const short block[4] = {9, 9, 9, 9};
    CReliefwrightDoc doc;
    SetDocGrid(doc, 10, 10, Ramp);
    doc.SetModifiedFlag(FALSE);
    // Wholly left or right: nothing, no undo step.
    EXPECT_FALSE(doc.ConfirmPaste(block, 2, 2, -2, 3, 0));
    EXPECT_FALSE(doc.ConfirmPaste(block, 2, 2, 10, 3, 0));
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_FALSE(doc.IsModified());
    // Wholly below: an undo step and the modified flag, no height changed.
    const std::vector<short> before = Grid(doc);
    EXPECT_TRUE(doc.ConfirmPaste(block, 2, 2, 3, 10, 0));
    EXPECT_TRUE(doc.CanUndo());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(before, Grid(doc));
}

TEST(ReliefPaste, EnlargingPasteIsTwoUndoSteps)
{
    CReliefwrightDoc doc;
    SetDocGrid(doc, 640, 400, [](int, int) { return 2; });
    std::vector<short> block(1000 * 100, 7);
    // Each side grows only where the block is larger: the width goes from 640 to 1000, while the
    // height stays 400 although the block has 100 rows.
    ASSERT_TRUE(doc.EnlargeForPaste(1000, 100));
    EXPECT_EQ(doc.m_ElvMap.m_Width, 1000);
    EXPECT_EQ(doc.m_ElvMap.m_Height, 400);
    EXPECT_EQ(At(doc, 999, 0), 0);
    ASSERT_TRUE(doc.ConfirmPaste(block.data(), 1000, 100, 0, 0, 0));
    EXPECT_EQ(At(doc, 999, 99), 7);
    // ConfirmPaste replaced the step recorded by the enlargement, so this takes back only the
    // pasted heights. The wider canvas can no longer be undone.
    doc.OnEditUndo();
    EXPECT_EQ(doc.m_ElvMap.m_Width, 1000);   // the enlarged canvas without the heights
    EXPECT_EQ(At(doc, 999, 99), 0);
    EXPECT_EQ(At(doc, 0, 0), 2);
    EXPECT_FALSE(doc.CanUndo());
}
