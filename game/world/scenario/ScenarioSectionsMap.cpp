// Scenario sections: province display areas, gun production, the label
// palette, scenario words and map labels.
#include "ScenarioReader.h"

#include "CtrlDulMap.h"
#include "ScenarioErrors.h"
#include "ScenarioTables.h"
#include "WordAssign.h"

#include <cstring>
#include <vector>

// Fills the map-related scenario tables: display areas and gun figures stored by province number,
// a palette stored by line position, words stored by key, and a growing list of labels. Apart from
// the palette, which looks for the closing brace itself, the readers loop on ReadLineStart, take
// SECTION_END as success and pass on other non-zero codes. A row is stored only after its last
// field has been read, so a failing row leaves the table as it was while the rows before it stay.
int CScenarioReader::ReadKuniArea()
{
    char id[TOKEN_CAP];
    const bool halve = GetMapCtrl().m_OldForm && scenarioVer >= 5;
    for (;;) {
        if (int e = ReadLineStart(id))
            return e == SECTION_END ? 0 : e;
        int k;
        if (int e = KuniNo(id, k))
            return e;
        int v[5];
        if (int e = ReadIntFields(v, 5))
            return e;
        // Only the four coordinates are halved; the scale in v[0] stays as read.
        if (halve)
            for (int i = 1; i < 5; ++i)
                v[i] /= 2;
        KUNI_AREA& a = g_kuniArea[k];
        a.scale = v[0];
        a.left = v[1];
        a.top = v[2];
        // Right and bottom are stored one past the value read, after any halving: 201 halves to
        // 100 and is stored as 101. Adding as unsigned avoids a signed overflow at the largest
        // int.
        a.right = static_cast<int>(static_cast<unsigned>(v[3]) + 1u);
        a.bottom = static_cast<int>(static_cast<unsigned>(v[4]) + 1u);
    }
}

int CScenarioReader::ReadTeppouSeisan()
{
    char id[TOKEN_CAP];
    for (;;) {
        if (int e = ReadLineStart(id))
            return e == SECTION_END ? 0 : e;
        int k;
        if (int e = KuniNo(id, k))
            return e;
        int year;
        if (int e = ReadIntField(year, true))
            return e;
        double v[3];
        if (int e = ReadRealFields(v, 3))
            return e;
        TEPPOU_SEISAN& s = g_teppouSeisan[k];
        s.startYear = static_cast<short>(year);
        s.initial = v[0];
        s.increase = v[1];
        s.maximum = v[2];
    }
}

int CScenarioReader::ReadColorPallet()
{
    char t[TOKEN_CAP];
    for (int n = 0;; ++n) {
        const int r = Token(t);
        // The brace is tested before the count, so a palette of exactly COLOR_PALLET_MAX entries
        // can still be closed.
        if (std::strcmp(t, "}") == 0 && r != TOKEN_EOF)
            return 0;
        if (n >= COLOR_PALLET_MAX)
            return 94;
        if (r != TOKEN_MORE)
            return SE_SYNTAX;
        int c[3];
        if (ParseInt(t, c[0]))
            return SE_INT;
        if (int e = ReadIntField(c[1], true))
            return e;
        if (int e = ReadIntField(c[2], true))
            return e;
        // A fourth field has to end the line; its text is not used.
        if (int e = ExpectEol(t))
            return e;
        // Only the low byte of a component counts: 300 is stored as 44 and -1 as 255.
        g_colorPallet[n] = RGB(c[0] & 0xFF, c[1] & 0xFF, c[2] & 0xFF);
    }
}

int CScenarioReader::ReadWordAssign()
{
    char key[TOKEN_CAP];
    std::vector<char> word(1000);
    for (;;) {
        if (int e = ReadLineStart(key))
            return e == SECTION_END ? 0 : e;
        int slot = -1;
        for (int i = 0; i < WORD_ASSIGN_COUNT; ++i)
            if (std::strcmp(key, g_defaultWordAssign[i].key) == 0) {
                slot = i;
                break;
            }
        if (slot < 0)
            return 103;
        if (int e = ExpectEol(word.data(), 1000))
            return e;
        // The position found in g_defaultWordAssign is also the position here, so both tables must
        // keep the same order. A repeated key replaces the earlier word.
        g_wordAssign[slot] = word.data();
    }
}

int CScenarioReader::ReadLabel()
{
    char t[TOKEN_CAP];
    const bool halve = GetMapCtrl().m_OldForm;
    for (;;) {
        if (int e = ReadLineStart(t))
            return e == SECTION_END ? 0 : e;
        if (labelCount >= LABEL_MAX)
            return 92;
        // Checked before the copy below, so label.text gets at most 20 bytes and the terminator.
        if (std::strlen(t) > 20)
            return 93;
        LABEL_INFO label;
        std::strcpy(label.text, t);
        if (int e = ReadIntField(label.x, true))
            return e;
        if (int e = ReadIntField(label.y, true))
            return e;
        if (halve) {
            label.x /= 2;
            label.y /= 2;
        }
        if (int e = ExpectMore(t))
            return e;
        // Province IDs are tried before the word NONE, which stores -1 for a label without a
        // province.
        const int k = KuniIdToNo(t);
        if (k >= 0 && k < KUNI_MAX)
            label.kuni = static_cast<short>(k);
        else if (std::strcmp(t, "NONE") == 0)
            label.kuni = -1;
        else
            return 13;
        if (int e = ExpectMore(t))
            return e;
        if (std::strcmp(t, "WHOLE") == 0)
            label.flags |= 0x01;
        else if (std::strcmp(t, "PART") != 0)
            return SE_SYNTAX;
        int color;
        if (int e = ReadIntInRange(color, true, 0, 9, 95))
            return e;
        label.color = static_cast<BYTE>(color);
        int size;
        if (int e = ReadIntField(size, true))
            return e;
        label.size = static_cast<BYTE>(size);
        bool yes;
        if (int e = ReadYesNo(true, yes, SE_SYNTAX))
            return e;
        if (yes)
            label.flags |= 0x04;
        if (int e = ReadYesNo(false, yes, SE_SYNTAX))
            return e;
        if (yes)
            label.flags |= 0x08;
        g_labels[labelCount++] = label;
    }
}
