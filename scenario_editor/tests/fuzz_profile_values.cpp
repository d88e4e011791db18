// Fuzz target: the registry values the programs read back, as a damaged or
// hand-edited profile may hold them. The input is a stream of 32-bit values
// handed out in the order they are read (0 once it runs out):
//   - Scenwright's default records for new rows: a new clan, castle and
//     general made from them must give a scenario the game reads;
//   - the game's main window placement and log height, and Reliefwright's
//     window placement: a rectangle that is applied lies inside the screen
//     and is not empty.
#include "MainDlgLayout.h"
#include "ReliefShellRules.h"
#include "ScenarioFixture.h"
#include "ScenwrightDefaults.h"
#include "ScenwrightEditFixture.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace Scenwright;

namespace {

struct ValueStream {
    const unsigned char* data;
    size_t size;
    size_t at = 0;
    int Next()
    {
        unsigned char b[4] = {};
        for (int i = 0; i < 4 && at < size; ++i)
            b[i] = data[at++];
        std::uint32_t v = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
        int out;
        std::memcpy(&out, &v, sizeof out);
        return out;
    }
};

void Fail(const char* what, const char* detail = "")
{
    std::fprintf(stderr, "profile values: %s %s\n", what, detail);
    std::abort();
}

bool Inside(const RECT& r, int w, int h)
{
    return r.left >= 0 && r.top >= 0 && r.left < r.right && r.top < r.bottom && r.right <= w &&
           r.bottom <= h;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
    ValueStream values{data, size};
    const int screenW = 1280, screenH = 1024;

    RECT stored;
    stored.left = values.Next();
    stored.top = values.Next();
    stored.right = values.Next();
    stored.bottom = values.Next();
    const MainPlacement main = PlaceMainWindow(stored, screenW, screenH);
    if (!Inside(main.rect, screenW, screenH))
        Fail("the game's window lies outside the screen");
    const int windowH = main.rect.bottom - main.rect.top;
    const int log = ClampLogHeight(values.Next(), windowH);
    if (log < 20 || (windowH - 200 >= 20 && log > windowH - 200))
        Fail("the game's log height is out of its range");

    CRect relief;
    const int l = values.Next(), t = values.Next(), r = values.Next(), b = values.Next();
    if (ReliefShell::RestorePlacement(l, t, r, b, screenW, screenH, relief) &&
        !Inside(relief, screenW, screenH))
        Fail("Reliefwright's window lies outside the screen");

    CEditEnv e;
    const DefaultRecords records =
        ReadDefaultRecords([&values](const char*, const char*, int) { return values.Next(); });
    const int code = GameCodeOfNewRows(e, records);
    if (code != 0)
        Fail("the game refuses new rows made from the profile:", static_cast<const char*>(LastMessage()));
    return 0;
}
