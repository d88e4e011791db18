// Scenario words: the game's own terms that a scenario may rename in its
// WordAssign section. g_wordAssign holds the word in force for each of the 50
// slots; every user-visible text with a term passes the slot's replacement
// function before it is shown.
#pragma once

#include "Afx.h"

constexpr int WORD_ASSIGN_COUNT = 50;

// Slots that are read directly or have a replacement function.
enum {
    WORD_DAIMYOUKE = 0, WORD_ASHIGARUHEI, WORD_KIBAHEI, WORD_TEPPOU, WORD_SHIRO, WORD_JOUSHU,
    WORD_RAKUJOU, WORD_KAIJOU, WORD_SHIROFUSHIN, WORD_BUSHOU, WORD_KOKUDAKA, WORD_KOKU,
    WORD_KOUEKISEN, WORD_GUNSEN, WORD_TEPPOU_KOUNYUU, WORD_TEPPOU_SEISAN, WORD_TEPPOU_HAIBI,
    WORD_TEPPOU_SHAGEKI, WORD_BC, WORD_ZENKOKU,
    WORD_SHIRO_LEVEL1 = 20,  // .. WORD_SHIRO_LEVEL1 + 9: names of castle levels 1-10
    WORD_HYOUROU = 30, WORD_ROUTOU, WORD_SEISHI, WORD_TAISAN, WORD_CHOU, WORD_SEPPUKU,
    WORD_HOUROKUHIYA, WORD_GENPUKU, WORD_SHOKEI, WORD_SHUKAIDOU, WORD_SHOUKAIDOU, WORD_SANRO,
    WORD_SUIRO, WORD_RIKURO, WORD_KAIKON, WORD_RAKUICHI, WORD_KOUZAN, WORD_KOUZAN_KAIHATSU,
    WORD_KEIZAI, WORD_NOUHANKI,
};

struct WORD_ASSIGN_DEFAULT {
    LPCSTR key;   // the word a scenario writes in its WordAssign section
    LPCSTR word;  // the default word
};

extern const WORD_ASSIGN_DEFAULT g_defaultWordAssign[WORD_ASSIGN_COUNT];
extern CString g_wordAssign[WORD_ASSIGN_COUNT];

// Puts the default word back into every slot.
void ResetWordAssign();

// A copy of text in which every occurrence of the slot's default word is
// replaced by the slot's current word. Matching goes character by character
// (CP932), so a word never matches across two characters.
CString ReplaceWord(int slot, LPCSTR text);

// "%d" of a whole value within the int range, else "%.5f".
CString FormatValue(double value);

inline CString ReplaceWordDaimyouke(LPCSTR t) { return ReplaceWord(WORD_DAIMYOUKE, t); }
inline CString ReplaceWordAshigaruhei(LPCSTR t) { return ReplaceWord(WORD_ASHIGARUHEI, t); }
inline CString ReplaceWordKibahei(LPCSTR t) { return ReplaceWord(WORD_KIBAHEI, t); }
inline CString ReplaceWordTeppou(LPCSTR t) { return ReplaceWord(WORD_TEPPOU, t); }
inline CString ReplaceWordShiro(LPCSTR t) { return ReplaceWord(WORD_SHIRO, t); }
inline CString ReplaceWordJoushu(LPCSTR t) { return ReplaceWord(WORD_JOUSHU, t); }
inline CString ReplaceWordRakujou(LPCSTR t) { return ReplaceWord(WORD_RAKUJOU, t); }
inline CString ReplaceWordKaijou(LPCSTR t) { return ReplaceWord(WORD_KAIJOU, t); }
inline CString ReplaceWordShirofushin(LPCSTR t) { return ReplaceWord(WORD_SHIROFUSHIN, t); }
inline CString ReplaceWordBushou(LPCSTR t) { return ReplaceWord(WORD_BUSHOU, t); }
inline CString ReplaceWordKokudaka(LPCSTR t) { return ReplaceWord(WORD_KOKUDAKA, t); }
inline CString ReplaceWordKoku(LPCSTR t) { return ReplaceWord(WORD_KOKU, t); }
inline CString ReplaceWordKouekisen(LPCSTR t) { return ReplaceWord(WORD_KOUEKISEN, t); }
inline CString ReplaceWordGunsen(LPCSTR t) { return ReplaceWord(WORD_GUNSEN, t); }
inline CString ReplaceWordTeppouKounyuu(LPCSTR t) { return ReplaceWord(WORD_TEPPOU_KOUNYUU, t); }
inline CString ReplaceWordTeppouSeisan(LPCSTR t) { return ReplaceWord(WORD_TEPPOU_SEISAN, t); }
inline CString ReplaceWordTeppouHaibi(LPCSTR t) { return ReplaceWord(WORD_TEPPOU_HAIBI, t); }
inline CString ReplaceWordTeppouShageki(LPCSTR t) { return ReplaceWord(WORD_TEPPOU_SHAGEKI, t); }
inline CString ReplaceWordBC(LPCSTR t) { return ReplaceWord(WORD_BC, t); }
inline CString ReplaceWordZenkoku(LPCSTR t) { return ReplaceWord(WORD_ZENKOKU, t); }
inline CString ReplaceWordHyourou(LPCSTR t) { return ReplaceWord(WORD_HYOUROU, t); }
inline CString ReplaceWordChou(LPCSTR t) { return ReplaceWord(WORD_CHOU, t); }
inline CString ReplaceWordSeppuku(LPCSTR t) { return ReplaceWord(WORD_SEPPUKU, t); }
inline CString ReplaceWordHourokuhiya(LPCSTR t) { return ReplaceWord(WORD_HOUROKUHIYA, t); }
inline CString ReplaceWordGenpuku(LPCSTR t) { return ReplaceWord(WORD_GENPUKU, t); }
inline CString ReplaceWordShokei(LPCSTR t) { return ReplaceWord(WORD_SHOKEI, t); }
inline CString ReplaceWordSuiro(LPCSTR t) { return ReplaceWord(WORD_SUIRO, t); }
inline CString ReplaceWordRikuro(LPCSTR t) { return ReplaceWord(WORD_RIKURO, t); }
inline CString ReplaceWordKaikon(LPCSTR t) { return ReplaceWord(WORD_KAIKON, t); }
inline CString ReplaceWordRakuichi(LPCSTR t) { return ReplaceWord(WORD_RAKUICHI, t); }
inline CString ReplaceWordKouzan(LPCSTR t) { return ReplaceWord(WORD_KOUZAN, t); }
inline CString ReplaceWordKouzanKaihatsu(LPCSTR t) { return ReplaceWord(WORD_KOUZAN_KAIHATSU, t); }
inline CString ReplaceWordKeizai(LPCSTR t) { return ReplaceWord(WORD_KEIZAI, t); }
inline CString ReplaceWordNouhanki(LPCSTR t) { return ReplaceWord(WORD_NOUHANKI, t); }
