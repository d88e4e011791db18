/*
 * Appends an accelerator computed from the index: 9 + 56 is 65, 'A', and 34 gives 'Z'.
 */
#include "MenuText.h"

std::string MenuAccelText(const char* name, int n)
{
    std::string text = name ? name : "";
    if (n >= 0 && n <= 8)
        text += "(&" + std::string(1, static_cast<char>('1' + n)) + ")";
    else if (n >= 9 && n <= 34)
        text += "(&" + std::string(1, static_cast<char>(n + 56)) + ")";
    return text;
}
