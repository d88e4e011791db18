/*
 * Turns a choice question into expanded parts, the question first, and checks typed numbers,
 * leaving the caller's value untouched on failure.
 */
#include "EventChoice.h"

#include "ScriptVariables.h"

#include <cerrno>
#include <cstdlib>

std::vector<std::string> SplitChoiceText(const char* text)
{
    std::vector<std::string> parts(1);
    for (const char* p = text; *p; ++p) {
        // A slash is never the second byte of a double-byte character.
        if (*p == '/')
            parts.emplace_back();
        else
            parts.back() += *p;
    }
    if (parts.size() > EVENT_CHOICE_MAX + 1)
        parts.resize(EVENT_CHOICE_MAX + 1);
    // Expansion follows the split, so a slash brought in by a variable stays inside its part.
    for (std::string& part : parts) {
        CString expanded = part.c_str();
        g_scriptVariables.ExpandMessageText(expanded);
        part = static_cast<const char*>(expanded);
    }
    if (parts.size() == 1)
        parts.emplace_back("選択肢がありません");
    return parts;
}

bool ParseNumberInput(const char* text, double& value)
{
    if (!text || !*text)
        return false;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success.
    errno = 0;
    const double v = std::strtod(text, &end);
    if (end == text || *end != '\0' || errno == ERANGE)
        return false;
    value = v;
    return true;
}
