// The month end's runs of the scenario's events. For now no event fires.
#pragma once

// Game-ending results of RunConditionEvents.
constexpr int EVENT_GAME_GOES_ON = -1;
constexpr int EVENT_GAME_END_SILENT = -2;  // ended without the ending screen

// The month's timed events.
void RunTimedEvents();
// The condition events: EVENT_GAME_GOES_ON, EVENT_GAME_END_SILENT, or the
// clan whose ending is shown.
int RunConditionEvents();
