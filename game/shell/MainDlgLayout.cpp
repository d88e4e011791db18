/*
 * Pure rectangle arithmetic: the functions work from their arguments and the constants below and
 * keep no state, so they can be called in any order. Limits are applied as successive clamps in
 * which the later one wins, so reordering them changes the results for small windows. The child
 * layout hangs the map from the title bar and measures the log up from the bottom edge.
 */
#include "MainDlgLayout.h"

#include "AfxGeom.h"

#include <algorithm>

namespace {

const int kDefaultWidth = 992;
const int kDefaultHeight = 736;
const int kTitleBarHeight = 50;
const int kSplitterHeight = 3;

}  // namespace

MainPlacement PlaceMainWindow(RECT r, int width, int height)
{
    MainPlacement out;
    // Sides in 64 bits: a damaged profile may hold any two numbers.
    const long long w = static_cast<long long>(r.right) - r.left;
    const long long h = static_cast<long long>(r.bottom) - r.top;
    // An unset profile of four -1 values gives w = 0 and so falls through to the default.
    if (w > 0 && w <= width && h > 0 && h <= height) {
        long long left = r.left, top = r.top;
        if (left < 0)
            left = 0;
        if (top < 0)
            top = 0;
        // Since w <= width, this cannot push left below 0 again.
        if (left + w > width)
            left = width - w;
        if (top + h > height)
            top = height - h;
        r.left = static_cast<int>(left);
        r.top = static_cast<int>(top);
        r.right = static_cast<int>(left + w);
        r.bottom = static_cast<int>(top + h);
        out.rect = r;
        out.stored = true;
        return out;
    }
    int dw = kDefaultWidth;
    int dh = kDefaultHeight;
    if (width < dw)
        dw = width - 32;
    if (height < dh)
        dh = height - 32;
    // A width of 1000 gives 500 - 496 = 4; 800 gives dw = 768 and left = 16.
    const int left = width / 2 - dw / 2;
    const int top = height / 2 - dh / 2;
    out.rect = CRect(left, top, left + dw, top + dh);
    out.stored = false;
    return out;
}

int ClampLogHeight(int logHeight, int windowHeight)
{
    if (logHeight > windowHeight - 200)
        logHeight = windowHeight - 200;
    if (logHeight < 20)
        logHeight = 20;
    return logHeight;
}

int DragLogHeight(int startHeight, int startY, int y, int clientHeight)
{
    int h = startHeight + startY - y;
    if (h > clientHeight - 100)
        h = clientHeight - 100;
    if (h < 16)
        h = 16;
    return h;
}

MainLayout LayoutMainChildren(int cw, int ch, int panelWidth, int logHeight)
{
    MainLayout out;
    const int left = std::max(0, cw - panelWidth);
    out.panel = CRect(left, 0, cw, ch);
    out.titleBar = CRect(0, 0, left, std::min(kTitleBarHeight, ch));
    // With ch = 600 and logHeight = 580 both maxima stop at 50, so the map and splitter become
    // empty instead of inverted.
    const int logTop = std::max<int>(out.titleBar.bottom, ch - logHeight);
    const int splitTop = std::max<int>(out.titleBar.bottom, logTop - kSplitterHeight);
    out.map = CRect(0, out.titleBar.bottom, left, splitTop);
    out.splitter = CRect(0, splitTop, left, logTop);
    out.log = CRect(0, logTop, left, ch);
    out.province = CRect(0, 0, left, ch);
    return out;
}
