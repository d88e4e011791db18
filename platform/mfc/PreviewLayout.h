// The geometry of the print preview: a printer's page in its device units,
// and where the preview window puts one or two sheets of it.
//
// The sheets keep the paper's real proportions whatever the printer's
// resolution in either direction. At zoom step 0 the sheets fit the window
// inside a margin; each further step doubles their size (one sheet only),
// up to the last step. The layout is centred in the window while it is
// smaller, else it starts at the margin and the window scrolls over it.
#pragma once

#include "AfxGeom.h"

// A page of a printer, in its device units.
struct CPreviewPage {
    CSize paper;      // the whole sheet of paper
    CRect printable;  // what the printer prints on, from the paper's top-left
    CSize dpi;        // device units per inch, across and down
};

// A4 portrait (210 x 297 mm) at the given resolution, printable all over:
// the page used when no printer is installed.
CPreviewPage PreviewA4Portrait(int dpiX, int dpiY);

// A printer's page from its device capabilities (HORZRES, VERTRES,
// PHYSICALWIDTH, PHYSICALHEIGHT, PHYSICALOFFSETX, PHYSICALOFFSETY,
// LOGPIXELSX, LOGPIXELSY). A device without a paper size (0) is all
// printable; a resolution of 0 counts as 96.
CPreviewPage PreviewPageFromCaps(int horzRes, int vertRes, int physWidth, int physHeight, int offsetX,
                                 int offsetY, int dpiX, int dpiY);

constexpr int kPreviewMargin = 8;      // around and between sheets, window pixels
constexpr int kPreviewZoomSteps = 3;   // 0 fits, then x2 and x4

struct CPreviewLayout {
    int sheetCount = 1;     // 1 or 2
    CRect sheets[2];        // in layout coordinates
    CSize total;            // the layout's size (the scrolled area)
};

// The sheets of nPages pages (1 or 2; zoom steps above 0 show one) at zoom
// step nZoom (clamped to the steps) in a window of the given client size,
// with the screen's resolution screenDpi.
CPreviewLayout PreviewLayout(const CPreviewPage& page, CSize screenDpi, CSize client, int nPages, int nZoom);

// The printable part of a sheet drawn at rectangle sheet.
CRect PreviewPrintableRect(const CPreviewPage& page, const CRect& sheet);
