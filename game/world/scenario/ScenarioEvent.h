// A timed (seasonal) event: effects, a chance per month and area, period,
// message, colour and relations to other events. g_scenarioEvents holds 200.
#pragma once

#include "Afx.h"

constexpr int SCENARIO_EVENT_MAX = 200;
constexpr int EVENT_EFFECT_MAX = 20;
constexpr int EVENT_AREA_MAX = 250;
constexpr BYTE EVENT_MONTH_OPEN = 0x81;

enum EventEffect {
    EFFECT_TETTAI, EFFECT_TEPPOU_DISABLE, EFFECT_KOKUDAKA, EFFECT_KEIZAI, EFFECT_KOUZAN,
    EFFECT_SHUUKAKU_RITSU, EFFECT_SHIRO_LEVEL, EFFECT_HEI_SUU, EFFECT_MINATO_KEIZAI,
    EFFECT_MINSHUU_SHIJI, EFFECT_SHUBIHEI_SUU, EFFECT_HYOUROU, EFFECT_COUNT
};
extern const char* const g_eventEffectKeywords[EFFECT_COUNT];

class CScenarioEvent {
public:
    CScenarioEvent() = default;
    virtual ~CScenarioEvent();

    // Back to the record a fresh "Event" line sets up (name empty).
    void Reset();

    // One event in the saved game's current form (both directions).
    void Serialize(CArchive& ar);
    // Reads one event in the form of saves before 1.10: without the period,
    // which becomes open on both sides.
    void LoadOld(CArchive& ar);

    char name[51] = {};
    BYTE areaKind = 0;        // 0 provinces, 1 regions
    int effectCount = 0;
    short effectKind[EVENT_EFFECT_MAX] = {};
    short effectRate[EVENT_EFFECT_MAX] = {};
    short effectVariation[EVENT_EFFECT_MAX] = {};
    short chance[12][EVENT_AREA_MAX] = {};  // percent x 100
    short chainRate = 0;
    CString message;
    BYTE relation[SCENARIO_EVENT_MAX] = {};
    COLORREF color = 0xA0A0A0;
    short startYear = 0;
    short endYear = 0;
    BYTE startMonth = EVENT_MONTH_OPEN;
    BYTE endMonth = EVENT_MONTH_OPEN;

private:
    // The fields both save forms share, up to the colour.
    void ReadCommon(CArchive& ar);
};

extern CScenarioEvent g_scenarioEvents[SCENARIO_EVENT_MAX];
extern int g_scenarioEventCount;
