/*
 * Holds the default terms and the words in force, and swaps one for the other in texts. The
 * current words are filled from the defaults during start-up; ReplaceWord then looks up both under
 * one slot number, so the two arrays must stay parallel. FormatValue stands apart and touches
 * neither.
 */
#include "WordAssign.h"

#include "Cp932.h"

#include <cmath>
#include <cstring>

// The row is the slot number and must match the WORD_ enum: SHIRO_LEVEL1 is row 20 and
// SHIRO_LEVEL10 row 29, so HYOUROU falls on 30.
const WORD_ASSIGN_DEFAULT g_defaultWordAssign[WORD_ASSIGN_COUNT] = {
    {"DAIMYOUKE", "大名家"},
    {"ASHIGARUHEI", "足軽兵"},
    {"KIBAHEI", "騎馬兵"},
    {"TEPPOU", "鉄砲"},
    {"SHIRO", "城"},
    {"JOUSHU", "城主"},
    {"RAKUJOU", "落城"},
    {"KAIJOU", "開城"},
    {"SHIROFUSHIN", "城普請"},
    {"BUSHOU", "武将"},
    {"KOKUDAKA", "石高"},
    {"KOKU", "石"},
    {"KOUEKISEN", "交易船"},
    {"GUNSEN", "軍船"},
    {"TEPPOU_KOUNYUU", "鉄砲購入"},
    {"TEPPOU_SEISAN", "鉄砲生産"},
    {"TEPPOU_HAIBI", "鉄砲配備"},
    {"TEPPOU_SHAGEKI", "鉄砲射撃"},
    {"BC", "B.C."},
    {"ZENKOKU", "全国"},
    {"SHIRO_LEVEL1", "本丸"},
    {"SHIRO_LEVEL2", "二の丸"},
    {"SHIRO_LEVEL3", "三の丸"},
    {"SHIRO_LEVEL4", "西の丸"},
    {"SHIRO_LEVEL5", "北の丸"},
    {"SHIRO_LEVEL6", "東の丸"},
    {"SHIRO_LEVEL7", "南の丸"},
    {"SHIRO_LEVEL8", "外堀"},
    {"SHIRO_LEVEL9", "西出丸"},
    {"SHIRO_LEVEL10", "東出丸"},
    {"HYOUROU", "兵糧"},
    {"ROUTOU", "郎党"},
    {"SEISHI", "世嗣"},
    {"TAISAN", "は蝦夷地の奥深くに退散しました"},
    {"CHOU", "挺"},
    {"SEPPUKU", "切腹"},
    {"HOUROKUHIYA", "焙烙火矢攻撃"},
    {"GENPUKU", "元服"},
    {"SHOKEI", "処刑"},
    {"SHUKAIDOU", "主街道"},
    {"SHOUKAIDOU", "小街道"},
    {"SANRO", "山路"},
    {"SUIRO", "水路"},
    {"RIKURO", "陸路"},
    {"KAIKON", "新田開墾"},
    {"RAKUICHI", "楽市楽座"},
    {"KOUZAN", "鉱山"},
    {"KOUZAN_KAIHATSU", "鉱山開発"},
    {"KEIZAI", "経済"},
    {"NOUHANKI", "農繁期"},
};

// Every slot holds its default from program start (g_defaultWordAssign is
// constant-initialised, so it is ready before this runs).
CString g_wordAssign[WORD_ASSIGN_COUNT] = {};
// Has to stay below g_wordAssign: within one file such objects are initialised in order, and the
// strings must be constructed before they are assigned.
static const bool s_wordAssignReady = (ResetWordAssign(), true);

void ResetWordAssign()
{
    for (int i = 0; i < WORD_ASSIGN_COUNT; ++i)
        g_wordAssign[i] = g_defaultWordAssign[i].word;
}

CString ReplaceWord(int slot, LPCSTR text)
{
    const char* from = g_defaultWordAssign[slot].word;
    const CString& to = g_wordAssign[slot];
    if (to == from)
        return CString(text);
    const size_t fromLength = std::strlen(from);
    const size_t length = std::strlen(text);
    CString result;
    size_t i = 0;
    while (i < length) {
        // Inserted words are not scanned again, so a new word may contain the old one. A term
        // inside a longer one matches too: slot WORD_KOKU also changes the first character of 石高.
        if (length - i >= fromLength && std::memcmp(text + i, from, fromLength) == 0) {
            result += to;
            i += fromLength;
            continue;
        }
        // A lead byte at the very end of the text counts as one byte, so the copy never runs past
        // the end.
        const size_t step =
            (IsCp932LeadByte(static_cast<unsigned char>(text[i])) && i + 1 < length) ? 2 : 1;
        result += CString(text + i, static_cast<int>(step));
        i += step;
    }
    return result;
}

CString FormatValue(double value)
{
    CString s;
    // The range test precedes the cast because converting an out-of-range double to int is
    // undefined. 3.0 gives "3", 2.5 gives "2.50000".
    if (value == std::trunc(value) && value >= -2147483648.0 && value <= 2147483647.0)
        s.Format("%d", static_cast<int>(value));
    else
        s.Format("%.5f", value);
    return s;
}
