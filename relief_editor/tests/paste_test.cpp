/*
 * Checks the life of a pasted block, along with the ownership of an overlay picture and the import
 * of a grid. A selection becomes cells and then a clipboard block; a paste is begun, dragged while
 * it floats over the map, and ends in Confirm, which writes to the document, or Cancel, which does
 * not. Begin may first ask about enlarging the grid, so the answer has to be queued before the
 * call.
 */
#include "OverlayPictureSlot.h"
#include "ReliefClipBlock.h"
#include "ReliefEditorTestUtil.h"
#include "ReliefPasteState.h"

#include <gtest/gtest.h>

using namespace ReliefEditorTest;

TEST(ReliefPasteState, CopyCellsOfASelection)
{
    CRect cells;
    EXPECT_FALSE(ReliefClip::CopyCells(CRect(5, 5, 5, 9), cells));   // enabled, copies nothing
    // The corners are put in order, and the right and bottom cells are part of the copy, unlike in
    // a usual CRect.
    ASSERT_TRUE(ReliefClip::CopyCells(CRect(7, 9, 5, 5), cells));
    EXPECT_EQ(cells, CRect(5, 5, 7, 9));   // 3 x 5 samples
    CReliefwrightDoc doc;
    SetDocGrid(doc, 10, 10, [](int x, int y) { return x + 10 * y; });
    const std::vector<BYTE> block = ReliefClip::BuildBlock(doc.m_ElvMap, cells);
    // Four bytes precede the samples, which take two bytes each: 4 + 2 x 15 = 34.
    EXPECT_EQ(block.size(), 4u + 2 * 15);
}

TEST(ReliefPasteState, DragBlinkConfirmAndCancel)
{
    CReliefPasteState paste;
    EXPECT_FALSE(paste.Tick());   // ticks do nothing without a paste
    // A 4 x 3 block spans 3 x 2 steps between its samples. IsOver and Cells use that span, so at
    // (10, 20) the hit area is x 10 to 12 and y 20 to 21.
    paste.Start(std::vector<short>(4 * 3, 50), 4, 3, CPoint(10, 20));
    EXPECT_TRUE(paste.IsOver(CPoint(10, 20)));
    EXPECT_TRUE(paste.IsOver(CPoint(12, 21)));
    EXPECT_FALSE(paste.IsOver(CPoint(13, 21)));   // right edge excluded
    EXPECT_FALSE(paste.IsOver(CPoint(12, 22)));   // bottom edge excluded
    EXPECT_FALSE(paste.BeginDrag(CPoint(9, 20)));
    // Grabbed one cell right of and below its corner, the block keeps that offset: dragging to (1,
    // 1) puts the corner at (0, 0).
    ASSERT_TRUE(paste.BeginDrag(CPoint(11, 21)));
    EXPECT_TRUE(paste.DragTo(CPoint(1, 1)));
    EXPECT_EQ(paste.pos, CPoint(0, 0));
    paste.EndDrag();
    EXPECT_FALSE(paste.DragTo(CPoint(5, 5)));
    EXPECT_TRUE(paste.Tick());
    EXPECT_TRUE(paste.blink);
    EXPECT_EQ(paste.Cells(), CRect(0, 0, 3, 2));

    CReliefwrightDoc doc;
    SetDocGrid(doc, 6, 6, [](int, int) { return 5; });
    // Mode 1 adds the block to the grid: 5 + 50 = 55. All 4 x 3 samples are written, including
    // column 3 and row 2, which the hit area leaves out.
    EXPECT_TRUE(paste.Confirm(doc, 1));
    EXPECT_EQ(At(doc, 3, 2), 55);
    EXPECT_EQ(At(doc, 4, 2), 5);
    EXPECT_FALSE(paste.active);
    EXPECT_TRUE(paste.samples.empty());

    paste.Start(std::vector<short>(1, 9), 1, 1, CPoint(0, 0));
    paste.Cancel();
    EXPECT_FALSE(paste.active);
    EXPECT_EQ(paste.samples.size(), 1u);   // kept until the next paste
    EXPECT_EQ(At(doc, 0, 0), 55);
}

namespace {
std::vector<HBITMAP> g_deleted;
// Takes the place of the real delete function, because the handles made by Fake are plain numbers
// that must never reach the system.
void RecordDelete(HBITMAP h) { g_deleted.push_back(h); }
HBITMAP Fake(int n) { return reinterpret_cast<HBITMAP>(static_cast<intptr_t>(n)); }
}  // namespace

TEST(OverlayPictureSlot, ExactlyThePictureTheOpenerKeepsSurvives)
{
    struct Case {
        int handedIn;
        std::vector<int> loads;
        bool ok;
        int kept;
        std::vector<int> deleted;
    };
    // With no picture handed in (0), no deletion of 0 is expected. The order counts too: after
    // loads 2 and 3 and an OK, 2 goes before 1.
    const Case cases[] = {
        {1, {2}, false, 1, {2}},        // load then Cancel: the previous picture stays
        {1, {2}, true, 2, {1}},         // load then OK: the old one goes
        {1, {2, 3}, true, 3, {2, 1}},
        {0, {2, 3}, false, 0, {2, 3}},
        {1, {}, true, 1, {}},
    };
    for (const Case& c : cases) {
        g_deleted.clear();
        COverlayPictureSlot slot(Fake(c.handedIn), RecordDelete);
        for (int n : c.loads)
            slot.Replace(Fake(n));
        // After Cancel the opener goes on using the handle it passed in, so the slot must not have
        // deleted it.
        HBITMAP kept = Fake(c.handedIn);
        if (c.ok)
            kept = slot.Ok();
        else
            slot.Cancel();
        EXPECT_EQ(kept, Fake(c.kept));
        std::vector<HBITMAP> expected;
        for (int n : c.deleted)
            expected.push_back(Fake(n));
        // Compared while the slot still exists, so its destructor has no part in these deletions.
        EXPECT_EQ(g_deleted, expected);
    }
}

TEST(ReliefDoc, ImportedGridOpensAtOneToOneAndModified)
{
    CReliefwrightDoc doc;
    doc.OnNewDocument();
    // Another zoom is set first, so that the import has something to reset.
    doc.SetZoom(5, 1);
    short samples[6] = {1, 2, 3, 4, 5, 6};
    ASSERT_TRUE(doc.SetImportedGrid(3, 2, samples));
    EXPECT_EQ(doc.m_nZoomDiv, 1);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(Grid(doc), (std::vector<short>{1, 2, 3, 4, 5, 6}));
}

TEST(ReliefPasteState, ABlockLargerThanTheGridAsksFirst)
{
    struct Case {
        int answer;
        bool started;
        int width;       // grid width afterwards
        bool enlarged;
    };
    const Case cases[] = {
        {IDYES, true, 1000, true},
        {IDNO, true, 640, false},
        {IDCANCEL, false, 640, false},
    };
    for (const Case& c : cases) {
        Messages messages;
        Messages::PushAnswer(c.answer);
        CReliefwrightDoc doc;
        doc.OnNewDocument();
        CReliefPasteState paste;
        Zo3dMap::CCtrlElvMap preview;
        // Starts as true to prove that Begin also writes false.
        bool enlarged = true;
        EXPECT_EQ(paste.Begin(doc, std::vector<short>(1000 * 100, 3), 1000, 100, CPoint(5, 6),
                              preview, 1, enlarged),
                  c.started);
        EXPECT_EQ(enlarged, c.enlarged);
        // The new grid is 640 x 400. A 1000 x 100 block is too wide but not too high, so only the
        // width grows.
        EXPECT_EQ(doc.m_ElvMap.m_Width, c.width);
        EXPECT_EQ(doc.m_ElvMap.m_Height, 400);
        EXPECT_EQ(paste.active, c.started);
        EXPECT_EQ(messages.Texts().size(), 1u);
        if (c.started) {
            EXPECT_EQ(paste.pos, CPoint(5, 6));
            // The preview holds the whole block even when the grid stays at 640.
            EXPECT_EQ(preview.m_Width, 1000);
            EXPECT_NE(preview.GetHbmp(), nullptr);
        }
        if (c.answer == IDNO) {   // the block is cut at the grid's right edge
            paste.pos = CPoint(0, 0);
            EXPECT_TRUE(paste.Confirm(doc, 0));
            // Mode 0 overwrites. Row 99 is the block's last, so row 100 keeps its height of 0.
            EXPECT_EQ(At(doc, 639, 99), 3);
            EXPECT_EQ(At(doc, 639, 100), 0);
        }
    }
    // A block that fits asks nothing.
    Messages messages;
    CReliefwrightDoc doc;
    doc.OnNewDocument();
    CReliefPasteState paste;
    Zo3dMap::CCtrlElvMap preview;
    bool enlarged = false;
    EXPECT_TRUE(paste.Begin(doc, std::vector<short>(40, 1), 10, 4, CPoint(0, 0), preview, 2, enlarged));
    EXPECT_TRUE(messages.Texts().empty());
}
