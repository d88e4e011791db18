// Replay fuzz target of the script rules: the input's lines are an
// expression, an assignment target, a message text, and the condition and
// happening data of a two-event script (one calls the other, whose last
// happening is of any type). Nothing may crash, result codes stay 0 to 3.
#include "ConditionalEvent.h"
#include "EventEngine.h"
#include "GameUiRecorder.h"
#include "IdDictionary.h"
#include "ScriptVariables.h"
#include "World.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

void SmallWorld()
{
    ClearWorldTables();
    g_daimyouInitCount = g_daimyouCount = g_activeDaimyouCount = 2;
    for (int d = 0; d < 2; ++d) {
        g_daimyou[d] = CDaimyou();
        g_daimyou[d].toushu = d;
        std::strcpy(g_daimyou[d].name, "D");
    }
    g_shiroCount = 2;
    for (int s = 0; s < 2; ++s) {
        g_shiro[s] = CShiro();
        g_shiro[s].daimyou = static_cast<short>(s);
        g_shiro[s].kokudaka = 100 * (s + 1);
    }
    g_bushouCount = 2;
    for (int b = 0; b < 2; ++b) {
        g_bushou[b] = CBushou();
        g_bushou[b].daimyou = static_cast<short>(b);
        g_bushou[b].shiro = static_cast<short>(b);
    }
    g_year = 1560;
    g_month = 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::string> lines(5);
    size_t line = 0;
    for (size_t i = 0; i < size && line < lines.size(); ++i) {
        if (data[i] == '\n')
            ++line;
        else if (data[i] != '\0')
            lines[line] += static_cast<char>(data[i]);
    }
    SmallWorld();
    CGameUiRecorder ui;
    CScopedGameUi scope(&ui);
    g_scriptVariables.Clear();

    double v = 0.0;
    const int code = g_scriptVariables.EvaluateExpression(lines[0].c_str(), v);
    if (code < 0 || code > 3)
        std::abort();
    g_scriptVariables.SetVariable(lines[1].c_str(), 1.5);
    g_scriptVariables.AddVariable(lines[1].c_str(), 2);
    CString text = lines[2].c_str();
    g_scriptVariables.ExpandMessageText(text);

    // Event 1 (a repeatable subroutine "S") and event 0 calling it.
    g_conditionalEvents.clear();
    for (int i = 0; i < 2; ++i)
        g_conditionalEvents.push_back(std::make_unique<CConditionalEvent>());
    g_conditionalEventCount = 2;
    CConditionalEvent& caller = *g_conditionalEvents[0];
    caller.conditionCount = 1;
    caller.conditions[0].type = 6;
    caller.conditions[0].data1 = lines[1].c_str();
    caller.conditions[0].data2 = lines[3].c_str();
    caller.happeningCount = 2;
    caller.happenings[0].type = 1;
    caller.happenings[0].data1 = lines[4].c_str();
    caller.happenings[0].data2 = lines[0].c_str();
    caller.happenings[1].type = 64;
    caller.happenings[1].data1 = "S";
    caller.message = lines[2].c_str();
    caller.loopType = 1;
    caller.loopVariable = "DaimyouA";
    CConditionalEvent& sub = *g_conditionalEvents[1];
    sub.flags = COND_FLAG_SUBROUTINE;
    sub.conditionCount = 1;
    sub.conditions[0].type = 4;   // while the counter is small
    sub.conditions[0].data1 = "n";
    sub.conditions[0].data2 = "3";
    sub.happeningCount = 2;
    sub.happenings[0].type = 1;
    sub.happenings[0].data1 = "n";
    sub.happenings[0].data2 = "1";
    sub.happenings[1].type = 64;
    sub.happenings[1].data1 = "S";
    // A third happening of any type: its type and operands (-1 from the scope
    // variables, 0 or 1 as written) come from the bytes of line 4.
    const std::string& h = lines[4];
    auto byte = [&](size_t i) { return i < h.size() ? static_cast<unsigned char>(h[i]) : 0; };
    CEventHappening& any = sub.happenings[2];
    any.type = static_cast<WORD>(byte(0) % HAPPENING_TYPE_COUNT);
    for (int i = 0; i < 6; ++i)
        any.arg[i] = static_cast<short>(byte(static_cast<size_t>(i) + 1) % 3 - 1);
    any.data1 = lines[3].c_str();
    any.data2 = lines[0].c_str();
    sub.happeningCount = 3;
    for (const char* scope : {"Daimyou1", "Daimyou2", "Shiro1", "Shiro2", "Bushou1", "Bushou2"})
        g_scriptVariables.SetVariable(scope, 1 + byte(7) % 2);
    char ids[2 * 26] = {};
    std::strcpy(ids, "C");
    std::strcpy(ids + 26, "S");
    g_idDictionary.SetConditionalEventIds(2, ids);
    CEventEngine engine;
    engine.RunConditionEvents();

    g_conditionalEvents.clear();
    g_conditionalEventCount = 0;
    g_idDictionary.SetConditionalEventIds(0, "");
    g_scriptVariables.Clear();
    ClearWorldTables();
    return 0;
}
