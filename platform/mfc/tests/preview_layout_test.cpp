// The print preview's geometry: pages from device capabilities and A4, the
// sheets fitted into a window for one and two pages, and the zoom steps.
#include "PreviewLayout.h"

#include <gtest/gtest.h>

namespace {

void ExpectRect(const CRect& r, int l, int t, int rr, int b, const char* what)
{
    EXPECT_EQ(r.left, l) << what;
    EXPECT_EQ(r.top, t) << what;
    EXPECT_EQ(r.right, rr) << what;
    EXPECT_EQ(r.bottom, b) << what;
}

TEST(PreviewPageTest, PagesFromCapsAndA4)
{
    const CPreviewPage a4 = PreviewA4Portrait(96, 96);
    EXPECT_EQ(a4.paper, CSize(794, 1123));
    ExpectRect(a4.printable, 0, 0, 794, 1123, "A4 all printable");
    EXPECT_EQ(PreviewA4Portrait(600, 600).paper, CSize(4961, 7016));
    EXPECT_EQ(PreviewA4Portrait(0, -5).dpi, CSize(96, 96));

    // A letter page at 600 dpi with the printer's unprintable edges.
    const CPreviewPage letter = PreviewPageFromCaps(4800, 6392, 5100, 6600, 150, 104, 600, 600);
    EXPECT_EQ(letter.paper, CSize(5100, 6600));
    ExpectRect(letter.printable, 150, 104, 4950, 6496, "letter printable");
    ExpectRect(PreviewPrintableRect(letter, CRect(0, 0, 510, 660)), 15, 10, 495, 649, "printable on a sheet");
    ExpectRect(PreviewPrintableRect(letter, CRect(100, 50, 610, 710)), 115, 60, 595, 699, "moved sheet");

    // A device without a paper size (a memory DC) is all printable; offsets
    // past the paper are cut to it.
    const CPreviewPage screen = PreviewPageFromCaps(1280, 1024, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(screen.paper, CSize(1280, 1024));
    ExpectRect(screen.printable, 0, 0, 1280, 1024, "no paper size");
    const CPreviewPage odd = PreviewPageFromCaps(900, 900, 1000, 1000, 5000, -3, 300, 300);
    ExpectRect(odd.printable, 999, 0, 1000, 900, "offsets cut to the paper");
}

TEST(PreviewLayoutTest, SheetsFitTheWindowForOneAndTwoPages)
{
    const CSize screen(96, 96);
    const CSize client(800, 600);
    const struct {
        const char* what;
        CPreviewPage page;
        int pages;
        int sheetCount;
        RECT first, second;
        SIZE total;
    } cases[] = {
        // Height limits one A4 sheet: 584 high, centred across.
        {"A4 at 96 dpi", PreviewA4Portrait(96, 96), 1, 1, {193, 8, 606, 592}, {}, {429, 600}},
        // The same paper at another resolution gives the same sheet.
        {"A4 at 600 dpi", PreviewA4Portrait(600, 600), 1, 1, {193, 8, 606, 592}, {}, {429, 600}},
        {"A4 at 600 x 1200 dpi", PreviewA4Portrait(600, 1200), 1, 1, {193, 8, 606, 592}, {}, {429, 600}},
        // Two sheets: width limits them, centred down.
        {"two A4 pages", PreviewA4Portrait(96, 96), 2, 2, {8, 25, 396, 574}, {404, 25, 792, 574}, {800, 565}},
        // Landscape paper is limited by the width.
        {"landscape", PreviewPageFromCaps(1123, 794, 0, 0, 0, 0, 96, 96), 1, 1, {8, 23, 792, 577}, {}, {800, 570}},
    };
    for (const auto& c : cases) {
        const CPreviewLayout l = PreviewLayout(c.page, screen, client, c.pages, 0);
        EXPECT_EQ(l.sheetCount, c.sheetCount) << c.what;
        ExpectRect(l.sheets[0], c.first.left, c.first.top, c.first.right, c.first.bottom, c.what);
        if (c.sheetCount == 2)
            ExpectRect(l.sheets[1], c.second.left, c.second.top, c.second.right, c.second.bottom, c.what);
        EXPECT_EQ(l.total, CSize(c.total)) << c.what;
        EXPECT_LE(l.total.cx, client.cx) << c.what;
        EXPECT_LE(l.total.cy, client.cy) << c.what;
    }
}

TEST(PreviewLayoutTest, ZoomStepsDoubleOneSheetAndClamp)
{
    const CPreviewPage a4 = PreviewA4Portrait(600, 600);
    const CSize screen(96, 96), client(800, 600);
    const CRect fit = PreviewLayout(a4, screen, client, 1, 0).sheets[0];
    for (int zoom = 1; zoom < kPreviewZoomSteps; ++zoom) {
        // Two pages asked, one shown; the layout starts at the margin and scrolls.
        const CPreviewLayout l = PreviewLayout(a4, screen, client, 2, zoom);
        EXPECT_EQ(l.sheetCount, 1) << zoom;
        EXPECT_EQ(l.sheets[0].TopLeft(), CPoint(kPreviewMargin, kPreviewMargin)) << zoom;
        EXPECT_NEAR(l.sheets[0].Width(), fit.Width() << zoom, 1) << zoom;
        EXPECT_NEAR(l.sheets[0].Height(), fit.Height() << zoom, 1) << zoom;
        EXPECT_EQ(l.total, CSize(l.sheets[0].Width() + 2 * kPreviewMargin, l.sheets[0].Height() + 2 * kPreviewMargin));
        EXPECT_GT(l.total.cy, client.cy);
    }
    EXPECT_EQ(PreviewLayout(a4, screen, client, 1, 99).sheets[0],
              PreviewLayout(a4, screen, client, 1, kPreviewZoomSteps - 1).sheets[0]);
    EXPECT_EQ(PreviewLayout(a4, screen, client, 1, -1).sheets[0], fit);
    // A window too small for anything still gets a sheet of one pixel.
    const CPreviewLayout tiny = PreviewLayout(a4, screen, CSize(0, 0), 2, 0);
    EXPECT_GE(tiny.sheets[0].Width(), 1);
    EXPECT_GE(tiny.sheets[1].Height(), 1);
}

}  // namespace
