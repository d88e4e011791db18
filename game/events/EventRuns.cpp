#include "EventRuns.h"

#include "EventEngine.h"

namespace {

// The engine of the running game: its only state of its own is the month's
// game-end request.
CEventEngine& Engine()
{
    static CEventEngine engine;
    return engine;
}

}  // namespace

void RunTimedEvents()
{
    Engine().RunTimedEvents();
}

int RunConditionEvents()
{
    return Engine().RunConditionEvents();
}
