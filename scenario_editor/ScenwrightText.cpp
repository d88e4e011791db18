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
        if (length == 0)
            return "IDを入力してください";
        if (text[0] == '/')
            return "IDの先頭に「/」は使用できません";
    }
    for (size_t i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (IsCp932LeadByte(c) && i + 1 < length) {
            ++i;   // a trail byte is never one of the characters below
            continue;
        }
        if (c == '"')
            return "「\"」は使用できません";
        if (c == '\r' || c == '\n') {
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

void CutString(CString& text, int limit)
{
    const int length = text.GetLength();
    if (limit < 0 || length <= limit)
        return;
    const int cut = static_cast<int>(Cp932CutLength(text, static_cast<size_t>(length), static_cast<size_t>(limit)));
    text = text.Left(cut);
}

}  // namespace Scenwright
