/*
 * Turns a printer page into sheet rectangles for a preview window. A page comes either from fixed
 * A4 measures or from device capabilities, with bad values replaced so that later divisions have a
 * positive divisor. The layout takes the paper through its size in screen pixels to one common
 * scale, and the printable part is then mapped onto a finished sheet. The functions share no
 * state.
 */
#include "PreviewLayout.h"

#include <algorithm>
#include <cstdint>

namespace {

// The cast cuts toward zero, so this rounds properly only for values that are not negative, as all
// those passed here are.
int RoundHalfUp(double v)
{
    return static_cast<int>(v + 0.5);
}

// a * b / c in 64 bits, rounded down (c > 0).
int Scale(int a, int b, int c)
{
    return static_cast<int>(static_cast<int64_t>(a) * b / c);
}

}  // namespace

// At 96 dpi the width is 2100 * 96 / 254 = 793.7, so 794, and the height 1122.5 becomes 1123.
CPreviewPage PreviewA4Portrait(int dpiX, int dpiY)
{
    CPreviewPage page;
    page.dpi = CSize(dpiX > 0 ? dpiX : 96, dpiY > 0 ? dpiY : 96);
    // 210 mm and 297 mm in tenths of a millimetre over 254 tenths per inch.
    page.paper = CSize(RoundHalfUp(2100.0 * page.dpi.cx / 254.0), RoundHalfUp(2970.0 * page.dpi.cy / 254.0));
    page.printable = CRect(0, 0, page.paper.cx, page.paper.cy);
    return page;
}

CPreviewPage PreviewPageFromCaps(int horzRes, int vertRes, int physWidth, int physHeight, int offsetX,
                                 int offsetY, int dpiX, int dpiY)
{
    CPreviewPage page;
    page.dpi = CSize(dpiX > 0 ? dpiX : 96, dpiY > 0 ? dpiY : 96);
    horzRes = std::max(1, horzRes);
    vertRes = std::max(1, vertRes);
    if (physWidth <= 0 || physHeight <= 0) {
        page.paper = CSize(horzRes, vertRes);
        page.printable = CRect(0, 0, horzRes, vertRes);
        return page;
    }
    page.paper = CSize(physWidth, physHeight);
    // Holding the offset below the paper size leaves the printable area at least one unit wide and
    // high.
    const int left = std::clamp(offsetX, 0, physWidth - 1);
    const int top = std::clamp(offsetY, 0, physHeight - 1);
    page.printable = CRect(left, top, std::min(physWidth, left + horzRes), std::min(physHeight, top + vertRes));
    return page;
}

CPreviewLayout PreviewLayout(const CPreviewPage& page, CSize screenDpi, CSize client, int nPages, int nZoom)
{
    CPreviewLayout layout;
    nZoom = std::clamp(nZoom, 0, kPreviewZoomSteps - 1);
    const int pages = nZoom > 0 ? 1 : std::clamp(nPages, 1, 2);
    layout.sheetCount = pages;
    // The paper at its real size on the screen.
    const double sdx = screenDpi.cx > 0 ? screenDpi.cx : 96;
    const double sdy = screenDpi.cy > 0 ? screenDpi.cy : 96;
    const double realW = std::max(1.0, page.paper.cx * sdx / std::max(1, static_cast<int>(page.dpi.cx)));
    const double realH = std::max(1.0, page.paper.cy * sdy / std::max(1, static_cast<int>(page.dpi.cy)));
    // Fit the sheets of step 0 inside the margins.
    const double availW = std::max(1.0, static_cast<double>(static_cast<int>(client.cx) - (pages + 1) * kPreviewMargin) / pages);
    const double availH = std::max(1.0, static_cast<double>(static_cast<int>(client.cy) - 2 * kPreviewMargin));
    // The tighter direction decides, which keeps the proportions. Two 794 x 1123 sheets at equal
    // resolutions in a 1000 x 800 window have 488 x 784 each: the scale is 488 / 794, a sheet is
    // 488 x 690 and the total 1000 x 706.
    double scale = std::min(availW / realW, availH / realH);
    for (int i = 0; i < nZoom; ++i)
        scale *= 2;
    const int w = std::max(1, RoundHalfUp(realW * scale));
    const int h = std::max(1, RoundHalfUp(realH * scale));
    const CSize content(pages * w + (pages + 1) * kPreviewMargin, h + 2 * kPreviewMargin);
    layout.total = content;
    // A layout larger than the window gives a negative difference; the 0 keeps its start at the
    // margin.
    const int x0 = std::max(0, static_cast<int>(client.cx - content.cx) / 2) + kPreviewMargin;
    const int y0 = std::max(0, static_cast<int>(client.cy - content.cy) / 2) + kPreviewMargin;
    for (int i = 0; i < pages; ++i) {
        const int x = x0 + i * (w + kPreviewMargin);
        layout.sheets[i] = CRect(x, y0, x + w, y0 + h);
    }
    return layout;
}

CRect PreviewPrintableRect(const CPreviewPage& page, const CRect& sheet)
{
    const int pw = std::max(1, static_cast<int>(page.paper.cx)), ph = std::max(1, static_cast<int>(page.paper.cy));
    const int w = sheet.Width(), h = sheet.Height();
    // Each edge is scaled from the paper's origin, not from a scaled width, so a printable area as
    // large as the paper ends exactly on the sheet's edges.
    return CRect(sheet.left + Scale(page.printable.left, w, pw), sheet.top + Scale(page.printable.top, h, ph),
                 sheet.left + Scale(page.printable.right, w, pw), sheet.top + Scale(page.printable.bottom, h, ph));
}
