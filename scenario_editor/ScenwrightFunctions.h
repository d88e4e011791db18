// The built-in functions of conditional-event scripts as the editor offers
// them: how a call looks, what is inserted into a cell, what it returns.
#pragma once

namespace Scenwright {

struct BUILTIN_FUNCTION {
    const char* callForm;   // with its argument named, "#城番号(城ID)"
    const char* inserted;   // the text put into the cell, "#城番号()"
    const char* description;
};

constexpr int BUILTIN_FUNCTION_COUNT = 52;
extern const BUILTIN_FUNCTION g_builtinFunctions[BUILTIN_FUNCTION_COUNT];

}  // namespace Scenwright
