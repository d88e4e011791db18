#include "ScenwrightMessageText.h"

#include <cstring>
#include <string>

namespace Scenwright {

const char* MessageTextRefusal(const CString& text)
{
    if (text.GetLength() > MESSAGE_TEXT_MAX)
        return "文章が長すぎます";
    if (std::strchr(text, '"'))
        return "ダブルクォーテーション( \" ) は使用しないでください";
    return nullptr;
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
            out += "\r\n";
            ++i;
        }
    }
    return CString(out.c_str());
}

}  // namespace Scenwright
