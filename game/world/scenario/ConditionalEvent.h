// A condition event: a date window, up to 50 conditions joined by AND or OR,
// a message and up to 50 happenings. g_conditionalEvents keeps them in file
// order.
#pragma once

#include "Afx.h"

#include <memory>
#include <vector>

constexpr int CONDITIONAL_EVENT_MAX = 2000;
constexpr int EVENT_CONDITION_MAX = 50;
constexpr int EVENT_HAPPENING_MAX = 50;
constexpr int EVENT_DATA_MAX = 200;

// Flags word bits.
constexpr WORD COND_FLAG_OR = 0x0001;
constexpr WORD COND_FLAG_REPEATABLE = 0x0002;
constexpr WORD COND_FLAG_SUBROUTINE = 0x0004;
constexpr WORD COND_FLAG_FIRED = 0x8000;

// Argument flags of the keyword tables.
enum {
    EVARG_DAIMYOU1 = 0x01, EVARG_DAIMYOU2 = 0x02, EVARG_SHIRO1 = 0x04, EVARG_SHIRO2 = 0x08,
    EVARG_BUSHOU1 = 0x10, EVARG_BUSHOU2 = 0x20, EVARG_DATA1 = 0x40, EVARG_DATA2 = 0x80,
};

struct EVENT_TYPE_INFO {
    const char* keyword;
    const char* altKeyword;   // second accepted form, or nullptr
    int flags;
};

constexpr int CONDITION_TYPE_COUNT = 49;
constexpr int HAPPENING_TYPE_COUNT = 68;
extern const EVENT_TYPE_INFO g_conditionTypes[CONDITION_TYPE_COUNT];
extern const EVENT_TYPE_INFO g_happeningTypes[HAPPENING_TYPE_COUNT];

// One condition line or happening line.
class CEventCondition {
public:
    WORD type = 0;
    short arg[6] = {};   // clan 1, clan 2, castle 1, castle 2, general 1, general 2
    CString data1;
    CString data2;
};
using CEventHappening = CEventCondition;

class CConditionalEvent {
public:
    CConditionalEvent();
    virtual ~CConditionalEvent();

    void Serialize(CArchive& ar);

    char title[51] = {};
    short startYear = 0;
    short endYear = 0;
    BYTE startMonth = 0x81;
    BYTE endMonth = 0x81;
    signed char conditionCount = 0;
    CEventCondition conditions[EVENT_CONDITION_MAX];
    WORD flags = 0;
    int happeningCount = 0;
    CEventHappening happenings[EVENT_HAPPENING_MAX];
    CString message;
    BYTE loopType = 0;
    CString loopVariable;
};

extern std::vector<std::unique_ptr<CConditionalEvent>> g_conditionalEvents;
extern int g_conditionalEventCount;
