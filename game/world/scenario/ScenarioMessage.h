// Where the scenario reader's notices go. The reader never opens a window
// itself: it hands each text to the sink set here. The shell sets a sink that
// shows the text in a message box; until one is set (tests, tools, the native
// build) the texts are recorded in order so that callers can read them back.
#pragma once

#include "Afx.h"

#include <vector>

using ScenarioMessageSink = void (*)(const char* text);

// Sets the sink (nullptr: record again). Returns the previous sink.
ScenarioMessageSink SetScenarioMessageSink(ScenarioMessageSink sink);

// Shows or records one notice.
void ScenarioMessage(const char* text);

// The texts recorded while no sink was set, oldest first.
std::vector<CString>& RecordedScenarioMessages();
