// The editor's tables of condition and happening types.
#pragma once

namespace Scenwright {

// Operand flags of a type.
enum {
    OPERAND_DAIMYOU1 = 0x01, OPERAND_DAIMYOU2 = 0x02, OPERAND_SHIRO1 = 0x04, OPERAND_SHIRO2 = 0x08,
    OPERAND_BUSHOU1 = 0x10, OPERAND_BUSHOU2 = 0x20, OPERAND_DATA1 = 0x40, OPERAND_DATA2 = 0x80,
};

struct EVENT_TYPE {
    const char* keyword;
    int flags;
    const char* description;
};

constexpr int CONDITION_TYPE_COUNT = 49;
constexpr int HAPPENING_TYPE_COUNT = 68;
extern const EVENT_TYPE g_conditionTypes[CONDITION_TYPE_COUNT];
extern const EVENT_TYPE g_happeningTypes[HAPPENING_TYPE_COUNT];

}  // namespace Scenwright
