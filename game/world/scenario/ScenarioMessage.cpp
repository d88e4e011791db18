#include "ScenarioMessage.h"

namespace {
ScenarioMessageSink s_sink = nullptr;
}

ScenarioMessageSink SetScenarioMessageSink(ScenarioMessageSink sink)
{
    ScenarioMessageSink old = s_sink;
    s_sink = sink;
    return old;
}

std::vector<CString>& RecordedScenarioMessages()
{
    static std::vector<CString> recorded;
    return recorded;
}

void ScenarioMessage(const char* text)
{
    if (s_sink)
        s_sink(text);
    else
        RecordedScenarioMessages().push_back(CString(text));
}
