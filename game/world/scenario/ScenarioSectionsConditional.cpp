// Scenario section: condition events.
#include "ScenarioReader.h"

#include "ConditionalEvent.h"
#include "ScenarioErrors.h"
#include "ScenarioTables.h"

#include <cstring>
#include <memory>

namespace {

// Reads the condition events, each an ID followed by a braced block of keyword lines.
// ReadConditionalEvent fills one CConditionalEvent per block and hands it to g_conditionalEvents
// once the closing brace is met. The Condition and Happening keywords open inner blocks that
// ReadEventLines reads line by line, with ReadEventArgument turning IDs into numbers and
// ReadEventData taking the free texts. Clans, castles and generals must already be in their
// indexes, since arguments are looked up there. Errors come back as nonzero codes and end the
// reading.
enum ArgKind { ARG_DAIMYOU, ARG_SHIRO, ARG_BUSHOU };

// A keyword of the fixed word tables; -1 when none matches.
int WordIndex(const char* t, const char* const* words, int count)
{
    for (int i = 0; i < count; ++i)
        if (std::strcmp(t, words[i]) == 0)
            return i;
    return -1;
}

}  // namespace

// Stores 0 for NONE, -1 for VARIABLE and otherwise the number found in the index for kind. The
// caller sets more when another field follows on the line; value is left alone on error.
int CScenarioReader::ReadEventArgument(int kind, short& value, bool more)
{
    char t[TOKEN_CAP];
    if (int e = more ? ExpectMore(t) : ExpectEol(t))
        return e;
    if (std::strcmp(t, "NONE") == 0) {
        value = 0;
        return 0;
    }
    if (std::strcmp(t, "VARIABLE") == 0) {
        value = -1;
        return 0;
    }
    // Both arrays are indexed by ArgKind, so their order must match the enum: an unknown castle,
    // kind 1, gives error 15.
    static const int kErrors[3] = {14, 15, 118};
    const IdIndex* indexes[3] = {&daimyouIndex, &shiroIndex, &bushouIndex};
    const int no = Lookup(*indexes[kind], t);
    if (no < 0)
        return kErrors[kind];
    value = static_cast<short>(no);
    return 0;
}

int CScenarioReader::ReadEventData(CString& data, bool more)
{
    std::vector<char> buffer(LINE_CAP);
    if (int e = more ? ExpectMore(buffer.data(), LINE_CAP) : ExpectEol(buffer.data(), LINE_CAP))
        return e;
    // The length is measured before trimming, so trailing blanks count towards EVENT_DATA_MAX.
    if (std::strlen(buffer.data()) > EVENT_DATA_MAX)
        return 121;
    data = buffer.data();
    data.TrimRight(" \t");
    return 0;
}

int CScenarioReader::ReadEventLines(CConditionalEvent& ev, bool happening)
{
    char t[TOKEN_CAP];
    const bool v11 = scenarioVer >= 11;
    for (;;) {
        if (int e = ReadLineStart(t))
            return e == SECTION_END ? 0 : e;
        // The limit is tested only once another line has begun, so a full list can still be closed
        // by its brace. The counts live in the event, so a second block of the same sort adds to
        // the first.
        const int count = happening ? ev.happeningCount : ev.conditionCount;
        if (count >= (happening ? EVENT_HAPPENING_MAX : EVENT_CONDITION_MAX))
            return happening ? 119 : 117;
        const EVENT_TYPE_INFO* table = happening ? g_happeningTypes : g_conditionTypes;
        const int rows = happening ? HAPPENING_TYPE_COUNT : CONDITION_TYPE_COUNT;
        // The row number of the first matching keyword becomes the stored type. Inserting a table
        // row therefore shifts the later types, including the happening types tested by number
        // below.
        int type = -1;
        for (int i = 0; i < rows && type < 0; ++i)
            if (std::strcmp(t, table[i].keyword) == 0 ||
                (table[i].altKeyword && std::strcmp(t, table[i].altKeyword) == 0))
                type = i;
        if (type < 0)
            return happening ? 120 : 116;

        CEventCondition line;
        line.type = static_cast<WORD>(type);
        if (happening) {
            const int kinds[6] = {ARG_DAIMYOU, ARG_DAIMYOU, ARG_SHIRO, ARG_SHIRO, ARG_BUSHOU,
                                  ARG_BUSHOU};
            for (int i = 0; i < 6; ++i) {
                // Before version 11 a happening has five arguments; the second castle is set to 0
                // without reading a token.
                if (i == 3 && !v11) {
                    line.arg[3] = 0;
                    continue;
                }
                if (int e = ReadEventArgument(kinds[i], line.arg[i], true))
                    return e;
            }
            if (int e = ReadEventData(line.data1, true))
                return e;
            if (int e = ReadEventData(line.data2, false))
                return e;
            // For these types an older file's second text goes into both fields and its first text
            // is dropped.
            if (!v11 && ((type >= 19 && type <= 24) || type == 26))
                line.data1 = line.data2;
            ev.happenings[ev.happeningCount++] = line;
        } else {
            if (int e = ReadEventArgument(ARG_DAIMYOU, line.arg[0], true))
                return e;
            if (int e = ReadEventArgument(ARG_DAIMYOU, line.arg[1], true))
                return e;
            if (int e = ReadEventArgument(ARG_SHIRO, line.arg[2], true))
                return e;
            // Before version 11 this general is the last field of the line, so more is false and
            // both texts stay as constructed. Newer lines go on with two texts.
            if (int e = ReadEventArgument(ARG_BUSHOU, line.arg[4], v11))
                return e;
            line.arg[3] = 0;
            line.arg[5] = 0;
            if (v11) {
                if (int e = ReadEventData(line.data1, true))
                    return e;
                if (int e = ReadEventData(line.data2, false))
                    return e;
            }
            ev.conditions[ev.conditionCount++] = line;
        }
    }
}

int CScenarioReader::ReadConditionalEvent()
{
    char t[TOKEN_CAP];
    for (;;) {
        if (int e = ReadLineStart(t))
            return e == SECTION_END ? 0 : e;
        if (int e = AddNewId(t, condEventIds, condEventCount, COND_EVENT_ID_MAX, {112, 113, 114}))
            return e;
        if (int e = ReadBraceOpen())
            return e;
        // The event is owned here until push_back, so an early error return frees the half-read
        // one.
        auto ev = std::make_unique<CConditionalEvent>();

        for (;;) {
            const int r = Token(t);
            if (r == TOKEN_EOF)
                return SE_SYNTAX;
            if (std::strcmp(t, "}") == 0)
                break;
            if (std::strcmp(t, "Title") == 0) {
                std::vector<char> title(LINE_CAP);
                if (int e = ReadName(title.data(), false, 50, 115, LINE_CAP))
                    return e;
                std::strcpy(ev->title, title.data());
            } else if (std::strcmp(t, "PeriodStart") == 0) {
                if (int e = ReadPeriod(ev->startYear, ev->startMonth))
                    return e;
            } else if (std::strcmp(t, "PeriodEnd") == 0) {
                if (int e = ReadPeriod(ev->endYear, ev->endMonth))
                    return e;
            } else if (std::strcmp(t, "Logic") == 0 || std::strcmp(t, "RepeatType") == 0 ||
                       std::strcmp(t, "SubRoutine") == 0) {
                static const char* const kLogic[2] = {"AND", "OR"};
                static const char* const kRepeat[2] = {"ONCE", "REPEATABLE"};
                static const char* const kSub[2] = {"NO", "YES"};
                // The first letter picks the word table and the flag, and has to be looked at
                // before ExpectEol overwrites t. The second word of a table sets the bit and the
                // first clears it: RepeatType REPEATABLE sets COND_FLAG_REPEATABLE, and a later
                // RepeatType ONCE removes it.
                const char* const* words = kLogic;
                WORD bit = COND_FLAG_OR;
                if (t[0] == 'R') {
                    words = kRepeat;
                    bit = COND_FLAG_REPEATABLE;
                } else if (t[0] == 'S') {
                    words = kSub;
                    bit = COND_FLAG_SUBROUTINE;
                }
                if (int e = ExpectEol(t))
                    return e;
                const int w = WordIndex(t, words, 2);
                if (w < 0)
                    return SE_SYNTAX;
                ev->flags = static_cast<WORD>(w ? (ev->flags | bit) : (ev->flags & ~bit));
            } else if (std::strcmp(t, "LoopType") == 0) {
                if (int e = ExpectEol(t))
                    return e;
                static const char* const kLoop[4] = {"NONE", "DAIMYOU", "SHIRO", "BUSHOU"};
                const int w = WordIndex(t, kLoop, 4);
                if (w < 0)
                    return SE_SYNTAX;
                // The position in kLoop is the stored value, from 0 for NONE to 3 for BUSHOU.
                ev->loopType = static_cast<BYTE>(w);
            } else if (std::strcmp(t, "LoopVariable") == 0) {
                if (int e = ExpectEol(t))
                    return e;
                ev->loopVariable = t;
            } else if (std::strcmp(t, "Condition") == 0 || std::strcmp(t, "Happening") == 0) {
                const bool happening = t[0] == 'H';
                if (r != TOKEN_MORE)
                    return SE_SYNTAX;
                if (int e = ReadBraceOpen())
                    return e;
                if (int e = ReadEventLines(*ev, happening))
                    return e;
            } else if (std::strcmp(t, "Message") == 0) {
                if (r != TOKEN_MORE)
                    return SE_SYNTAX;
                if (int e = ReadBraceOpen())
                    return e;
                if (int e = ReadTextBlock(ev->message))
                    return e;
            } else {
                return SE_SYNTAX;
            }
        }
        // The vector and the count grow together, and only after the whole block has been read, so
        // that ID slots stay in step with places in the vector.
        g_conditionalEvents.push_back(std::move(ev));
        ++condEventCount;
    }
}
