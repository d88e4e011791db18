// The scenario information dialog's five texts, without a window.
#pragma once

#include <string>

struct ScenarioInfoTexts {
    std::string title;
    std::string castles;
    std::string clans;      // the watcher slot of a running game not counted
    std::string generals;   // the scenario's general table
    std::string partners;   // trade partners, the first not counted as a foreign country
};
ScenarioInfoTexts MakeScenarioInfo();
