#include "ScenarioEvent.h"

#include <cstring>

const char* const g_eventEffectKeywords[EFFECT_COUNT] = {
    "TETTAI", "TEPPOU_DISABLE", "KOKUDAKA", "KEIZAI", "KOUZAN", "SHUUKAKU_RITSU",
    "SHIRO_LEVEL", "HEI_SUU", "MINATO_KEIZAI", "MINSHUU_SHIJI", "SHUBIHEI_SUU", "HYOUROU",
};

CScenarioEvent g_scenarioEvents[SCENARIO_EVENT_MAX];
int g_scenarioEventCount = 0;

CScenarioEvent::~CScenarioEvent() = default;

void CScenarioEvent::Reset()
{
    std::memset(name, 0, sizeof name);
    areaKind = 0;
    effectCount = 0;
    std::memset(effectKind, 0, sizeof effectKind);
    std::memset(effectRate, 0, sizeof effectRate);
    std::memset(effectVariation, 0, sizeof effectVariation);
    std::memset(chance, 0, sizeof chance);
    chainRate = 0;
    message.Empty();
    std::memset(relation, 0, sizeof relation);
    color = 0xA0A0A0;
    startYear = endYear = 0;
    startMonth = endMonth = EVENT_MONTH_OPEN;
}
