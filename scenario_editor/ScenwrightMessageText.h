// The rules of the editor's multi-line message texts: the checks before a
// text is taken and the cleaning of stray control bytes.
#pragma once

#include "Afx.h"

namespace Scenwright {

constexpr int MESSAGE_TEXT_MAX = 10000;   // bytes

// The refusal message for a text, or nullptr when it may be taken. A block
// text (every text but a description, which is written as one quoted
// field) is written line by line, so a lone "}" line is refused.
const char* MessageTextRefusal(const CString& text, bool block = true);
// Keeps tabs, printable bytes and CR LF pairs; drops every other control
// byte (a lone CR or LF among them).
CString CleanMessageText(const CString& text);

}  // namespace Scenwright

namespace Scenwright {

// A chance, rate or range typed in percent with two decimals, stored as
// 16-bit hundredths the way the game reads such a number (the real times
// 100, cut toward zero: "0.29" is 28). A value beyond the 16 bits is
// clamped to the nearest storable one; false then.
bool ReadHundredths(const char* text, short& value);
extern const char* const HUNDREDTHS_RANGE_MESSAGE;

}  // namespace Scenwright
