// Reading the fields of one section line in order: each field states whether
// it must be the last of the line, and numbers are strict integers.
#pragma once

#include "ScenwrightDoc.h"

#include <cstring>
#include <string>

namespace Scenwright {

class CLineFields {
public:
    CLineFields(CScenwrightDoc& doc, const char* line, int pos)
        : m_doc(doc), m_line(line), m_pos(pos) {}

    // The next token; LE_SYNTAX when it ends the line and last is false,
    // or does not end it and last is true.
    int Next(bool last, bool quotedSeparators = false)
    {
        const bool ended = m_doc.GetToken(m_line, m_pos, token, TOKEN_CAPACITY, quotedSeparators) == 1;
        return ended == last ? 0 : LE_SYNTAX;
    }
    int Int(bool last, int& value)
    {
        if (int e = Next(last))
            return e;
        return CScenwrightDoc::ParseStrictInt(token, value) ? LE_NUMBER : 0;
    }
    // A number the game reads as a real into a field the editor holds as an
    // int: a whole value, written with or without decimals ("300.0").
    int WholeReal(bool last, int& value)
    {
        if (int e = Next(last))
            return e;
        double real = 0.0;
        if (CScenwrightDoc::ParseStrictReal(token, real) || real != static_cast<double>(static_cast<long long>(real)) ||
            real < -2147483648.0 || real > 2147483647.0)
            return LE_NUMBER;
        value = static_cast<int>(real);
        return 0;
    }
    int IntIn(bool last, int& value, int low, int high, int error)
    {
        if (int e = Int(last, value))
            return e;
        return value < low || value > high ? error : 0;
    }
    // The index of the token among names, or error.
    int Keyword(bool last, const char* const* names, int count, int& index, int error)
    {
        if (int e = Next(last))
            return e;
        for (int i = 0; i < count; ++i)
            if (std::strcmp(token, names[i]) == 0) {
                index = i;
                return 0;
            }
        return error;
    }
    bool Is(const char* text) const { return std::strcmp(token, text) == 0; }
    // A period: "NONE" (the month gets the open mark, the year stays),
    // or a year and a month kept in 16 and 8 bits.
    int Period(short& year, BYTE& month)
    {
        const bool last = Next(true) == 0;
        if (Is("NONE")) {
            if (!last)
                return LE_SYNTAX;
            month = EVENT_MONTH_OPEN;
            return 0;
        }
        if (last)
            return LE_SYNTAX;
        int y, m;
        if (CScenwrightDoc::ParseStrictInt(token, y))
            return LE_NUMBER;
        if (int e = Int(true, m))
            return e;
        year = static_cast<short>(y);
        month = static_cast<BYTE>(m);
        return 0;
    }

    char token[TOKEN_CAPACITY];

private:
    CScenwrightDoc& m_doc;
    const char* m_line;
    int m_pos;
};

// "\n" in a file text becomes CR LF; a trail byte 0x5C is no backslash.
CString ExpandNewlines(const char* text);
// CR LF (and a lone LF) in a text becomes "\n" for the file.
CString CollapseNewlines(const char* text);
// The same, appended to out.
void AppendCollapsedNewlines(std::string& out, const char* text);

}  // namespace Scenwright

class CArchive;

namespace Scenwright {

// Reading the lines of a section up to its next data line: comment lines go
// to comments (when given), blank lines are skipped. LINE_DATA with the
// first token in key; LINE_SECTION_END at "}" or at a comment that is the
// file's last line; otherwise an error code (the file ended elsewhere).
enum { LINE_DATA = -1, LINE_SECTION_END = -2 };
// Inside a block (inBlock) comments are skipped and the file's end is always
// a syntax error.
int NextSectionLine(CScenwrightDoc& doc, CArchive& ar, char* line, int capacity, CString* comments,
                    char* key, int& pos, bool& ended, bool& eof, bool inBlock = false);

}  // namespace Scenwright
