/*
 * Neither run touches any state; the month's result is constant.
 */
#include "EventRuns.h"

void RunTimedEvents() {}

int RunConditionEvents()
{
    return EVENT_GAME_GOES_ON;
}
