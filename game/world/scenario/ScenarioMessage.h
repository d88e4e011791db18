// Where the scenario reader's notices go. The reader never opens a window
// itself: it hands each text to ScenarioMessage, which shows it with the
// control library's message box (ZoMsgBox). In the native build, and in the
// Windows build while a test has switched recording on, ZoMsgBox records the
// text instead (ZoMsgBoxRecorder). A caller may put its own sink in between.
#pragma once

#include "Afx.h"

using ScenarioMessageSink = void (*)(const char* text);

// Sets the sink (nullptr: the message box again). Returns the previous sink.
ScenarioMessageSink SetScenarioMessageSink(ScenarioMessageSink sink);

// Shows one notice.
void ScenarioMessage(const char* text);
