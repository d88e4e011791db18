// The portable rules of the choice window: the text of a choice question
// split into the question and its choices, and the check of a number input.
#pragma once

#include "Afx.h"

#include <string>
#include <vector>

constexpr int EVENT_CHOICE_MAX = 10;

// Splits at every "/" and expands each part (ExpandMessageText): part 0 is
// the question, then at most EVENT_CHOICE_MAX choices; with none, the one
// choice "選択肢がありません".
std::vector<std::string> SplitChoiceText(const char* text);

// A number input: not empty, read whole by strtod, in the range of a double.
bool ParseNumberInput(const char* text, double& value);
