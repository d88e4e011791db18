// The rules of the editor's multi-line message texts: the checks before a
// text is taken and the cleaning of stray control bytes.
#pragma once

#include "Afx.h"

namespace Scenwright {

constexpr int MESSAGE_TEXT_MAX = 10000;   // bytes

// The refusal message for a text, or nullptr when it may be taken.
const char* MessageTextRefusal(const CString& text);
// Keeps tabs, printable bytes and CR LF pairs; drops every other control
// byte (a lone CR or LF among them).
CString CleanMessageText(const CString& text);

}  // namespace Scenwright
