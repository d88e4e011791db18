/*
 * Refuses typed text that would not come back unchanged from a scenario file, returning a Japanese
 * message to show, or nullptr when the text may be stored. CheckText takes the limits for the kind
 * of text from RuleOf, tests the text as a whole and by lines, then walks it character by
 * character in CP932. ReservedIdRefusal is a separate test by table that CheckText does not run,
 * so an ID needs both. The messages are string literals, so callers never free them, and no state
 * is kept between calls.
 */
#include "ScenwrightText.h"

#include "Cp932.h"

#include <cstring>

namespace Scenwright {

namespace {

struct KindRule {
    size_t maxBytes;        // 0: no limit of its own
    bool separatorsAllowed; // read inside double quotes with ":" and "," kept
    bool lineBreaks;        // CR LF between lines allowed
};

// Limits are bytes, not characters: a name of 20 bytes holds ten double-byte characters. A length
// equal to the limit passes.
KindRule RuleOf(TextKind kind)
{
    switch (kind) {
    case TextKind::Id: return {25, false, false};
    case TextKind::Name: return {20, false, false};
    case TextKind::EventName: return {50, false, false};
    case TextKind::LoopVariable: return {50, false, false};
    case TextKind::Data: return {200, false, false};
    case TextKind::PaletteComment: return {40, false, false};
    case TextKind::FileName: return {99, false, false};
    case TextKind::Plain: return {999, false, false};
    case TextKind::Description: return {9999, true, true};
    case TextKind::Message: return {10000, true, true};
    }
    return {0, false, false};
}

}  // namespace

const char* CheckText(TextKind kind, const char* text)
{
    const KindRule rule = RuleOf(kind);
    const size_t length = std::strlen(text);
    if (rule.maxBytes && length > rule.maxBytes)
        return "文字数が多すぎます";
    if (kind == TextKind::Id) {
        // An ID is the one kind that may not be empty; the others accept an empty text.
        if (length == 0)
            return "IDを入力してください";
        if (text[0] == '/')
            return "IDの先頭に「/」は使用できません";
        // The readers end a section at a lone "}" and join the next line
        // to one that ends in "&+".
        if (std::strcmp(text, "}") == 0)
            return "「}」だけのIDはセクションの終わりと読まれるため使用できません";
        if (EndsInContinuation(text))
            return "末尾が「&+」のIDは次の行へ続けて読まれるため使用できません";
    }
    if (kind == TextKind::Message)
        if (const char* refusal = BlockLineRefusal(text))
            return refusal;
    if (const char* refusal = ContinuationRefusal(text))
        return refusal;
    for (size_t i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Pairs are skipped whole because a second byte can equal a backslash (0x5C), as in 表,
        // which is 0x95 0x5C. Tested alone, it could be taken for the start of "\n".
        if (IsCp932LeadByte(c) && i + 1 < length) {
            ++i;   // a trail byte is never one of the characters below
            continue;
        }
        if (c == '"')
            return "「\"」は使用できません";
        if (c == '\r' || c == '\n') {
            // Just the pair CR LF counts as a line break; a lone CR or LF is refused even where
            // breaks are allowed. Looking at text[i + 1] is in bounds, since the terminating zero
            // follows the last byte.
            if (rule.lineBreaks && c == '\r' && text[i + 1] == '\n') {
                ++i;
                continue;
            }
            return "改行は使用できません";
        }
        if (c < 0x20 || c == 0x7F || c == 0xFF)
            return "制御文字は使用できません";
        if (!rule.separatorsAllowed && (c == ',' || c == ':'))
            return "「,」と「:」は使用できません";
        if (kind == TextKind::Id && (c == ' ' || c == '\t'))
            return "IDに空白は使用できません";
        // A description is written with "\n" for its line breaks.
        if (kind == TextKind::Description && c == '\\' && text[i + 1] == 'n')
            return "「\\n」は使用できません";
    }
    return nullptr;
}

const char* ReservedIdRefusal(IdTable table, const char* id)
{
    const bool argument = table == IdTable::Daimyou || table == IdTable::Shiro || table == IdTable::Bushou;
    if (argument && (std::strcmp(id, "NONE") == 0 || std::strcmp(id, "VARIABLE") == 0)) {
        switch (table) {
        case IdTable::Daimyou: return "「NONE」「VARIABLE」は特別な意味を持つため大名家IDには使用できません";
        case IdTable::Shiro: return "「NONE」「VARIABLE」は特別な意味を持つため城IDには使用できません";
        default: return "「NONE」「VARIABLE」は特別な意味を持つため武将IDには使用できません";
        }
    }
    if (table != IdTable::Daimyou)
        return nullptr;
    if (std::strcmp(id, "D_ALL") == 0 || std::strcmp(id, "D_FREE") == 0)
        return "「D_ALL」「D_FREE」は特別な意味を持つため大名家IDには使用できません";
    const size_t length = std::strlen(id);
    // The length test keeps a single "(" from matching; "()" is already refused.
    if (length >= 2 && id[0] == '(' && id[length - 1] == ')')
        return "括弧で囲まれたIDは武将の所属の指定と読まれるため大名家IDには使用できません";
    return nullptr;
}

// Comparing raw bytes is enough: "&" and "+" lie below 0x40, where CP932 second bytes start, so
// half a character cannot match.
bool EndsInContinuation(const char* text)
{
    const size_t length = std::strlen(text);
    return length >= 2 && text[length - 2] == '&' && text[length - 1] == '+';
}

// Tests each line with its CR taken off, the last one too. "abc&+" followed by CR LF and "def" is
// refused at its first line.
const char* ContinuationRefusal(const char* text)
{
    // The closing quote is no byte of the token: a quoted text whose line
    // ends in "&+" continues on the next line all the same.
    for (const char* line = text; *line;) {
        const char* end = std::strchr(line, '\n');
        size_t length = end ? static_cast<size_t>(end - line) : std::strlen(line);
        if (length > 0 && line[length - 1] == '\r')
            --length;
        if (length >= 2 && line[length - 2] == '&' && line[length - 1] == '+')
            return "行末の「&+」は次の行へ続けて読まれるため使用できません";
        if (!end)
            break;
        line = end + 1;
    }
    return nullptr;
}

// The brace must be the line's sole byte apart from a CR: "}}" or a brace after a blank passes,
// and so does an empty text.
const char* BlockLineRefusal(const char* text)
{
    for (const char* line = text; *line;) {
        const char* end = std::strchr(line, '\n');
        const size_t length = end ? static_cast<size_t>(end - line) : std::strlen(line);
        const size_t body = length > 0 && line[length - 1] == '\r' ? length - 1 : length;
        if (body == 1 && line[0] == '}')
            return "「}」だけの行は文章の終わりと読まれるため使用できません";
        if (!end)
            break;
        line = end + 1;
    }
    return nullptr;
}

// A negative limit leaves the text alone. Three double-byte characters, 6 bytes, cut to 5 keep 4
// bytes, because the third would be split.
void CutString(CString& text, int limit)
{
    const int length = text.GetLength();
    if (limit < 0 || length <= limit)
        return;
    const int cut = static_cast<int>(Cp932CutLength(text, static_cast<size_t>(length), static_cast<size_t>(limit)));
    text = text.Left(cut);
}

}  // namespace Scenwright
