// The scenario reader's message table: a reader's result code is an index
// into it. Every code keeps its number, also the ones the game's reader never
// returns, because the scenario editor reports with the same numbering.
#pragma once

constexpr int SCENARIO_ERROR_COUNT = 122;

extern const char* const g_scenarioErrors[SCENARIO_ERROR_COUNT];

// Codes the reader refers to by name.
enum ScenarioError {
    SE_NONE = 0,
    SE_CANCEL = 1,
    SE_FILE = 2,
    SE_SYNTAX = 4,
    SE_INT = 22,
    SE_ROUTE_MISMATCH = 44,
    SE_REAL = 57,
    SE_CIPHER = 61,
    SE_HEI_UNIT = 82,
    SE_DISTANCE_LIMIT = 122,   // reader-only checks after the table, see ScenarioErrorText
    SE_BUSHOU_ID_DUPLICATE = 123,
};

// The text of a code; codes outside the table give the reader's own texts
// (SE_DISTANCE_LIMIT, SE_BUSHOU_ID_DUPLICATE) or an empty text.
const char* ScenarioErrorText(int code);
