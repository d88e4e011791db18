/*
 * Checks and cleans typed message texts, and turns typed percentages into 16-bit hundredths.
 * Nothing is stored here; callers get a refusal message, a cleaned copy or a clamped number.
 */
#include "ScenwrightMessageText.h"
#include "ScenwrightText.h"

#include <cstring>
#include <string>

namespace Scenwright {

const char* MessageTextRefusal(const CString& text, bool block)
{
    if (text.GetLength() > MESSAGE_TEXT_MAX)
        return "文章が長すぎます";
    // A byte search is enough: the second byte of a Shift-JIS character is never below 0x40, so it
    // cannot be mistaken for a quote.
    if (std::strchr(text, '"'))
        return "ダブルクォーテーション( \" ) は使用しないでください";
    if (const char* refusal = ContinuationRefusal(text))
        return refusal;
    return block ? BlockLineRefusal(text) : nullptr;
}

CString CleanMessageText(const CString& text)
{
    const char* s = text;
    const size_t n = std::strlen(s);
    std::string out;
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0x20 || c == '\t') {
            out += static_cast<char>(c);
        } else if (c == '\r' && i + 1 < n && s[i + 1] == '\n') {
            // Both bytes are taken together, so the LF is not met alone and dropped on the next
            // pass.
            out += "\r\n";
            ++i;
        }
    }
    return CString(out.c_str());
}

}  // namespace Scenwright

#include "ScenwrightNumbers.h"

#include <cstdlib>

namespace Scenwright {

const char* const HUNDREDTHS_RANGE_MESSAGE = "-327.68 から 327.67 の範囲で入力してください";

bool ReadHundredths(const char* text, short& value)
{
    const double v = std::atof(text);
    // The negated test lets NaN fail as well. A fraction beyond the limit is still accepted:
    // 327.679 is cut to 32767.
    if (!(v * 100.0 < 32768.0)) {   // also NaN
        value = v < 0 ? -32768 : 32767;
        return false;
    }
    if (v * 100.0 <= -32769.0) {
        value = -32768;
        return false;
    }
    value = static_cast<short>(Times100(v));
    return true;
}

}  // namespace Scenwright
