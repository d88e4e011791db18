// The condition-event section: events with their period, flags, loop,
// condition rows, message and happening rows.
#include "ScenwrightDoc.h"
#include "ScenwrightEventTypes.h"
#include "ScenwrightFields.h"

#include "AfxArchive.h"
#include "Cp932.h"

#include <cstring>
#include <memory>
#include <string>

using namespace Scenwright;

namespace {

enum { KIND_DAIMYOU, KIND_SHIRO, KIND_BUSHOU };
// Indexed by operand slot; the kind found here also indexes kOperandErrors, so the enum and both
// tables must keep the same order.
const int kOperandKinds[6] = {KIND_DAIMYOU, KIND_DAIMYOU, KIND_SHIRO, KIND_SHIRO, KIND_BUSHOU, KIND_BUSHOU};
const int kOperandErrors[3] = {14, 15, 118};

// Copies at most maxBytes of text and leaves the rest of out zero. maxBytes must be below
// capacity, since the terminator comes from the memset: LoopVariable uses 50 of 51 bytes.
void CopyCut(char* out, size_t capacity, const char* text, size_t maxBytes)
{
    const size_t n = Cp932CutLength(text, std::strlen(text), maxBytes);
    std::memset(out, 0, capacity);
    std::memcpy(out, text, n);
}

}  // namespace

// Linear search over the events now in the document, not the ID map used while loading; -1 when
// there is none.
int CScenwrightDoc::FindCondEvent(const char* id) const
{
    for (int i = 0; i < m_condEventCount; ++i)
        if (std::strcmp(m_condEvent[i]->id, id) == 0)
            return i;
    return -1;
}

// Turns an operand's token into a table index, using the tables and ID maps filled by the sections
// loaded before. It returns 0, or the error code of the kind when the ID is unknown; operand is
// then left unchanged.
int CScenwrightDoc::ResolveOperand(const char* token, int kind, short& operand) const
{
    if (std::strcmp(token, "NONE") == 0) {
        // NONE is stored as 0, the same number as the first record's index. The value alone does
        // not tell them apart, so WriteConditionalEvent goes by the type's flags to write NONE.
        operand = 0;
        return 0;
    }
    if (std::strcmp(token, "VARIABLE") == 0) {
        operand = OPERAND_VARIABLE;
        return 0;
    }
    int index = -1;
    if (kind == KIND_DAIMYOU) {
        index = LoadedDaimyou(token);
    } else {
        index = (kind == KIND_SHIRO ? m_loadShiroIds : m_loadBushouIds).Find(token);
    }
    if (index < 0)
        return kOperandErrors[kind];
    // Fits a short, as the largest of the three tables, the generals, ends at 30000.
    operand = static_cast<short>(index);
    return 0;
}

// The way back from ResolveOperand, reading the document's own tables instead of the load maps. An
// index outside its table gives NONE, but 0 gives the first record's ID, so the caller must decide
// first whether the type uses the operand.
CString CScenwrightDoc::OperandText(int kind, short operand) const
{
    if (operand == OPERAND_VARIABLE)
        return "VARIABLE";
    if (kind == KIND_DAIMYOU && operand >= 0 && operand < m_daimyouCount)
        return m_daimyou[operand].id;
    if (kind == KIND_SHIRO && operand >= 0 && operand < m_shiroCount)
        return m_shiro[operand].id;
    if (kind == KIND_BUSHOU && operand >= 0 && operand < m_bushouCount)
        return m_bushou[operand].id;
    return "NONE";
}

// Reads the lines of a Message block up to its closing brace and joins them, each followed by CR
// LF. The result goes to text only at the end, so an error leaves text as it was.
int CScenwrightDoc::ReadTextLines(CArchive& ar, CString& text)
{
    std::unique_ptr<char[]> line(new char[BLOCK_LINE_CAPACITY]);
    std::unique_ptr<char[]> token(new char[BLOCK_TOKEN_CAPACITY]);
    CString built;
    for (;;) {
        const bool eof = ReadLogicalLine(ar, line.get(), BLOCK_LINE_CAPACITY);
        const char* p = line.get();
        while (*p == ' ' || *p == '\t')
            ++p;
        // A line whose first character after blanks is a slash is skipped. Text in quotes starts
        // with the quote and so may itself begin with a slash.
        if (*p == '/') {
            if (eof)
                return LE_SYNTAX;
            continue;
        }
        int pos = 0;
        const bool last = GetToken(line.get(), pos, token.get(), BLOCK_TOKEN_CAPACITY, true) == 1;
        if (std::strcmp(token.get(), "}") == 0)
            break;
        // Each line holds exactly one token, and the file may not end before the brace. The brace
        // is tested first because it may stand on the file's last line.
        if (!last || eof)
            return LE_SYNTAX;
        built += token.get();
        built += "\r\n";
    }
    // The first 10000 bytes, never ending inside a double-byte character.
    const char* b = built;
    const size_t n = Cp932CutLength(b, static_cast<size_t>(built.GetLength()), EVENT_MESSAGE_MAX);
    text = std::string(b, n).c_str();
    return 0;
}

// Reads each event's heading line, then hands the lines of its block to ReadCondEventBlock. The
// event is added to the table and the ID map only when the whole block was read, so a failed one
// leaves no partial entry.
int CScenwrightDoc::ReadConditionalEvent(CArchive& ar)
{
    return ForEachRecord(ar, LINE_CAPACITY, &m_condEventComment, [&](const char* key, const char* line, int pos, bool eof) -> int {
        if (m_condEventCount >= MAX_COND_EVENT)
            return 112;
        if (std::strlen(key) > static_cast<size_t>(ID_LENGTH))
            return 113;
        if (m_loadCondEventIds.Find(key) >= 0)
            return 114;
        // make_unique value-initializes the record, so counts, flags, years and texts start at
        // zero and the block may leave keys out.
        auto event = std::make_unique<COND_EVENT_DATA>();
        COND_EVENT_DATA& e = *event;
        std::strcpy(e.id, key);
        // An event without PeriodStart or PeriodEnd is open at that side; a zero month would lack
        // the open bit.
        e.startMonth = e.endMonth = EVENT_MONTH_OPEN;
        CLineFields f(*this, line, pos);
        // The brace must be the last token of the heading, and more lines must follow it.
        if (f.Next(true) != 0 || !f.Is("{") || eof)
            return LE_SYNTAX;
        if (int code = ReadCondEventBlock(ar, e))
            return code;
        m_loadCondEventIds.Insert(e.id, m_condEventCount);
        m_condEvent.push_back(std::move(event));
        ++m_condEventCount;
        return 0;
    });
}

// Reads the keys of one event until its closing brace. They may come in any order, and a missing
// one keeps its default. A repeated simple key or Message replaces the earlier value, while the
// rows of a repeated Condition or Happening are added to those already read.
int CScenwrightDoc::ReadCondEventBlock(CArchive& ar, COND_EVENT_DATA& e)
{
    char line[LINE_CAPACITY];
    char key[TOKEN_CAPACITY];
    for (;;) {
        int pos;
        bool ended, eof;
        const int r = NextSectionLine(*this, ar, line, LINE_CAPACITY, nullptr, key, pos, ended, eof, true);
        // This is the event's own brace, since the nested blocks consume theirs in
        // ReadConditionRows and ReadTextLines.
        if (r == LINE_SECTION_END)
            return 0;
        if (r != LINE_DATA)
            return r;
        if (ended)
            return LE_SYNTAX;
        CLineFields f(*this, line, pos);
        auto word = [&](const char* const* words, int count, int& index) -> int {
            return f.Keyword(true, words, count, index, LE_SYNTAX);
        };
        auto flag = [&](const char* const* words, WORD bit) -> int {
            int w;
            if (int code = word(words, 2, w))
                return code;
            // The first word of each pair clears the bit and the second sets it, so the order of
            // the word tables carries the meaning.
            e.flags = static_cast<WORD>(w ? (e.flags | bit) : (e.flags & ~bit));
            return 0;
        };
        auto period = [&](short& year, BYTE& month) -> int { return f.Period(year, month); };
        auto opensBlock = [&]() { return f.Next(true) == 0 && f.Is("{"); };

        int code = 0;
        if (std::strcmp(key, "Title") == 0) {
            if ((code = f.Next(true)) == 0) {
                // An overlong title is refused with 115, whereas an overlong LoopVariable is cut.
                if (std::strlen(f.token) > static_cast<size_t>(COND_TITLE_MAX))
                    return 115;
                std::strcpy(e.title, f.token);
            }
        } else if (std::strcmp(key, "PeriodStart") == 0) {
            code = period(e.startYear, e.startMonth);
        } else if (std::strcmp(key, "PeriodEnd") == 0) {
            code = period(e.endYear, e.endMonth);
        } else if (std::strcmp(key, "Logic") == 0) {
            static const char* const kWords[2] = {"AND", "OR"};
            code = flag(kWords, COND_OR);
        } else if (std::strcmp(key, "RepeatType") == 0) {
            static const char* const kWords[2] = {"ONCE", "REPEATABLE"};
            code = flag(kWords, COND_REPEATABLE);
        } else if (std::strcmp(key, "SubRoutine") == 0) {
            static const char* const kWords[2] = {"NO", "YES"};
            code = flag(kWords, COND_SUBROUTINE);
        } else if (std::strcmp(key, "LoopType") == 0) {
            static const char* const kWords[4] = {"NONE", "DAIMYOU", "SHIRO", "BUSHOU"};
            int w;
            if ((code = word(kWords, 4, w)) == 0)
                e.loopType = static_cast<BYTE>(w);
        } else if (std::strcmp(key, "LoopVariable") == 0) {
            if ((code = f.Next(true)) == 0)
                CopyCut(e.loopVariable, sizeof e.loopVariable, f.token, COND_LOOP_VARIABLE_MAX);
        } else if (std::strcmp(key, "Condition") == 0 || std::strcmp(key, "Happening") == 0) {
            if (!opensBlock() || eof)
                return LE_SYNTAX;
            // Only Condition and Happening get here, so the first letter is enough to tell them
            // apart.
            code = ReadConditionRows(ar, e, key[0] == 'H');
        } else if (std::strcmp(key, "Message") == 0) {
            if (!opensBlock() || eof)
                return LE_SYNTAX;
            code = ReadTextLines(ar, e.message);
        } else {
            return LE_SYNTAX;
        }
        if (code)
            return code;
        // The closing brace is still to come. The test stands after the code check so that a more
        // exact error is reported first.
        if (eof)
            return LE_SYNTAX;
    }
}

// Reads the rows of a Condition or Happening block, which differ in type table, operand slots and
// error codes. Rows are appended one by one, so after an error the earlier ones remain in e;
// ReadConditionalEvent then discards the whole event.
int CScenwrightDoc::ReadConditionRows(CArchive& ar, COND_EVENT_DATA& e, bool happening)
{
    std::unique_ptr<char[]> line(new char[BLOCK_LINE_CAPACITY]);
    char key[TOKEN_CAPACITY];
    const bool v11 = m_scenarioVer >= 11;
    for (;;) {
        int pos;
        bool ended, eof;
        const int r = NextSectionLine(*this, ar, line.get(), BLOCK_LINE_CAPACITY, nullptr, key, pos, ended,
                                      eof, true);
        if (r == LINE_SECTION_END)
            return 0;
        if (r != LINE_DATA)
            return r;
        if (ended)
            return LE_SYNTAX;
        const int count = happening ? e.happeningCount : e.conditionCount;
        // Tested before a row is added, so the fifty-first is refused; conditionCount, a signed
        // char, stays well within its range.
        if (count >= COND_ROW_MAX)
            return happening ? 119 : 117;
        const EVENT_TYPE* table = happening ? g_happeningTypes : g_conditionTypes;
        const int rows = happening ? HAPPENING_TYPE_COUNT : CONDITION_TYPE_COUNT;
        // The position in the type table is the code stored in the row, so the order of the table
        // matters to the writer as well.
        int type = -1;
        for (int i = 0; i < rows && type < 0; ++i)
            if (std::strcmp(key, table[i].keyword) == 0)
                type = i;
        if (happening && type < 0) {
            // Older spellings.
            if (std::strcmp(key, "HAPPENING_HEIGDON") == 0)
                type = 17;
            else if (std::strcmp(key, "HAPPEN_DAINYUU") == 0)
                type = 0;
            else if (std::strcmp(key, "HAPPEN_ADD") == 0)
                type = 1;
        }
        if (type < 0)
            return happening ? 120 : 116;
        CONDITION_DATA row;
        // Slots the row does not fill stay 0, the same value that NONE gives.
        std::memset(&row, 0, sizeof row);
        row.type = static_cast<WORD>(type);
        CLineFields f(*this, line.get(), pos);
        // Conditions: clan A, clan B, castle A, general A; happenings all six
        // (castle 2 from version 11 on).
        const int conditionSlots[4] = {0, 1, 2, 4};
        // A version 10 condition with the operands A, VARIABLE, NONE, G fills slots 0, 1, 2 and 4:
        // index of A, -1, 0 and index of G. Slots 3 and 5 stay 0.
        const int happeningSlots[6] = {0, 1, 2, 3, 4, 5};
        const int* slots = happening ? happeningSlots : conditionSlots;
        const int slotCount = happening ? 6 : 4;
        for (int i = 0; i < slotCount; ++i) {
            const int slot = slots[i];
            if (happening && slot == 3 && !v11)
                continue;
            // Conditions before version 11 have no data texts, so general A ends the line.
            const bool last = !happening && slot == 4 && !v11;
            if (int code = f.Next(last))
                return code;
            if (int code = ResolveOperand(f.token, kOperandKinds[slot], row.operand[slot]))
                return code;
        }
        if (happening || v11) {
            if (int code = f.Next(false))
                return code;
            // 200 bytes and the terminator fill the 201 of data1, so the length is tested before
            // the copy.
            if (std::strlen(f.token) > static_cast<size_t>(COND_DATA_MAX))
                return 121;
            std::strcpy(row.data1, f.token);
            if (int code = f.Next(true))
                return code;
            if (std::strlen(f.token) > static_cast<size_t>(COND_DATA_MAX))
                return 121;
            std::strcpy(row.data2, f.token);
        }
        // Before version 11 these types carry their text in the second data field; it is copied to
        // the first, and data2 keeps it too.
        if (happening && !v11 && ((type >= 19 && type <= 24) || type == 26))
            std::strcpy(row.data1, row.data2);
        if (happening) {
            e.happenings.push_back(row);
            // The count must rise with the vector, because the writer indexes the rows by it.
            ++e.happeningCount;
        } else {
            e.conditions.push_back(row);
            ++e.conditionCount;
        }
        if (eof)
            return LE_SYNTAX;
    }
}

// Writes all events in the layout of version 11, with all six happening operands and both data
// texts on every row. ReadCondEventBlock and ReadConditionRows must accept whatever is changed
// here.
void CScenwrightDoc::WriteConditionalEvent(CArchive& ar)
{
    WriteSectionStart(ar, "ConditionalEvent", m_condEventComment);
    static const char* const kLoopTypes[4] = {"NONE", "DAIMYOU", "SHIRO", "BUSHOU"};
    CString text;
    auto row = [&](const CONDITION_DATA& c, bool happening) {
        // A code beyond the table is written as the table's first type instead of reading past its
        // end.
        const EVENT_TYPE& type = happening ? g_happeningTypes[c.type < HAPPENING_TYPE_COUNT ? c.type : 0]
                                           : g_conditionTypes[c.type < CONDITION_TYPE_COUNT ? c.type : 0];
        std::string out = "\t\t\t";
        out += type.keyword;
        const int conditionSlots[4] = {0, 1, 2, 4};
        const int happeningSlots[6] = {0, 1, 2, 3, 4, 5};
        const int* slots = happening ? happeningSlots : conditionSlots;
        for (int i = 0; i < (happening ? 6 : 4); ++i) {
            const int slot = slots[i];
            out += ", ";
            // An operand the type does not use is written NONE.
            if (type.flags & (1 << slot))
                out += static_cast<const char*>(OperandText(kOperandKinds[slot], c.operand[slot]));
            else
                out += "NONE";
        }
        out += ", \"";
        // An unused text is still written as an empty pair of quotes, because the reader counts on
        // two data fields.
        if (type.flags & OPERAND_DATA1)
            out += c.data1;
        out += "\", \"";
        if (type.flags & OPERAND_DATA2)
            out += c.data2;
        out += "\"\r\n";
        WriteText(ar, out.c_str(), static_cast<int>(out.size()));
    };
    for (int i = 0; i < m_condEventCount; ++i) {
        const COND_EVENT_DATA& e = *m_condEvent[i];
        WriteLine(ar, "\t%s {\r\n", e.id);
        WriteLine(ar, "\t\tTitle\t\t: \"%s\"\r\n", e.title);
        // Only the 0x80 bit is tested, so EVENT_MONTH_OPEN, 0x81, is written as NONE and the year
        // is not kept in the file.
        if (e.startMonth & 0x80)
            WriteLine(ar, "\t\tPeriodStart\t: NONE\r\n");
        else
            WriteLine(ar, "\t\tPeriodStart\t: %d, %d\r\n", e.startYear, e.startMonth);
        if (e.endMonth & 0x80)
            WriteLine(ar, "\t\tPeriodEnd\t: NONE\r\n");
        else
            WriteLine(ar, "\t\tPeriodEnd\t: %d, %d\r\n", e.endYear, e.endMonth);
        WriteLine(ar, "\t\tLogic\t\t: %s\r\n", e.flags & COND_OR ? "OR" : "AND");
        WriteLine(ar, "\t\tRepeatType\t: %s\r\n", e.flags & COND_REPEATABLE ? "REPEATABLE" : "ONCE");
        WriteLine(ar, "\t\tSubRoutine\t: %s\r\n", e.flags & COND_SUBROUTINE ? "YES" : "NO");
        WriteLine(ar, "\t\tLoopType\t: %s\r\n", kLoopTypes[e.loopType < 4 ? e.loopType : 0]);
        WriteLine(ar, "\t\tLoopVariable\t: \"%s\"\r\n", e.loopVariable);
        WriteLine(ar, "\t\tCondition {\r\n");
        for (int k = 0; k < e.conditionCount; ++k)
            row(e.conditions[k], false);
        WriteLine(ar, "\t\t}\r\n");
        WriteLine(ar, "\t\tMessage {\r\n");
        int pos = 0;
        CString piece;
        for (;;) {
            const bool end = GetNextTextLine(e.message, pos, piece);
            // A message ending in CR LF leaves an empty last piece, which is not a line: "a", CR
            // LF, "b", CR LF gives two lines. A last line without CR LF is still written, and
            // gains one when it is read again.
            if (end && piece.IsEmpty())
                break;
            WriteLine(ar, "\t\t\t\"%s\"\r\n", static_cast<const char*>(piece));
            if (end)
                break;
        }
        WriteLine(ar, "\t\t}\r\n");
        WriteLine(ar, "\t\tHappening {\r\n");
        for (int k = 0; k < e.happeningCount; ++k)
            row(e.happenings[k], true);
        WriteLine(ar, "\t\t}\r\n");
        WriteLine(ar, "\t}\r\n");
    }
    WriteLine(ar, "}\r\n");
}
