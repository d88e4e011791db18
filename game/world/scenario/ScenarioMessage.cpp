/*
 * Passes notices to a replaceable sink, with the message box as the fallback while none is set.
 */
#include "ScenarioMessage.h"

#include "MsgBox.h"

namespace {
ScenarioMessageSink s_sink = nullptr;
}

ScenarioMessageSink SetScenarioMessageSink(ScenarioMessageSink sink)
{
    ScenarioMessageSink old = s_sink;
    s_sink = sink;
    return old;
}

void ScenarioMessage(const char* text)
{
    if (s_sink)
        s_sink(text);
    else
        ZoMsgBox(text);
}
