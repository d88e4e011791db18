#include "MapShellState.h"

int g_viewDaimyou = -1;
POINT g_kuniViewCenter[KUNI_MAX] = {};
bool g_cloudZenkoku = true;
bool g_cloudKuni = true;
std::string g_helpPath;

namespace {
struct ResetAtStart {
    ResetAtStart() { ResetKuniViewCenters(); }
} s_resetAtStart;
}  // namespace

void ResetKuniViewCenters()
{
    for (POINT& p : g_kuniViewCenter)
        p = POINT{-1, -1};
}
