// The seasonal event sections: Event (IDs and names), EventDetail (effects,
// period, chances, message, correlations, colour) and the older
// SnowKakuritsu and RainKakuritsu, read as events of their own.
#include "ScenwrightDoc.h"
#include "ScenwrightFields.h"
#include "ScenwrightNumbers.h"

#include "AfxArchive.h"
#include "Cp932.h"
#include "CtrlDulMap.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace Scenwright {
// The position in this table is the effect code kept in effectKind. ReadEventBlock searches it to
// turn a name into a code, and WriteEventDetail indexes it to turn the code back into a name, so
// the order has to match the EFFECT_ constants and there must be one name for each code below
// EFFECT_COUNT.
const char* const g_eventEffectNames[EFFECT_COUNT] = {
    "TETTAI", "TEPPOU_DISABLE", "KOKUDAKA", "KEIZAI", "KOUZAN", "SHUUKAKU_RITSU",
    "SHIRO_LEVEL", "HEI_SUU", "MINATO_KEIZAI", "MINSHUU_SHIJI", "SHUBIHEI_SUU", "HYOUROU",
};
}

using namespace Scenwright;

namespace {

// Indexed by the code held in EVENT_DATA::correlation. Code 0 means the two events have no
// relation and is not written, which is why its name is empty.
const char* const kCorrelationNames[4] = {"", "EXCLUDE_WHOLE", "EXCLUDE_PARTIAL", "RELATE"};

}  // namespace

// A linear search with an exact, case-sensitive match. The result is a position in m_event, and
// correlation uses the same positions as its index, so moving an event in the table would also
// mean moving its correlation entries. Returns -1 when the ID is not there; ReadEvent needs that
// result for a new ID, while the detail section treats it as error 87.
int CScenwrightDoc::FindEvent(const char* id) const
{
    for (int i = 0; i < m_eventCount; ++i)
        if (std::strcmp(m_event[i].id, id) == 0)
            return i;
    return -1;
}

// Appends an event with neutral defaults and keeps m_eventCount in step with m_event. It checks
// nothing itself: the caller must already have made sure that there is room, that the ID and name
// fit their arrays, and that the ID is not in use. Use the returned reference at once, since a
// later append may move the rows.
EVENT_DATA& CScenwrightDoc::NewEvent(const char* id, const char* name)
{
    EVENT_DATA& e = m_event.emplace_back();
    std::memset(e.id, 0, sizeof e.id);
    std::strcpy(e.id, id);
    std::memset(e.name, 0, sizeof e.name);
    std::strcpy(e.name, name);
    // Until a detail block says otherwise, the chance table is read as one row for each province.
    e.byRegion = 0;
    e.effectCount = 0;
    std::memset(e.effectKind, 0, sizeof e.effectKind);
    std::memset(e.effectBase, 0, sizeof e.effectBase);
    std::memset(e.effectSpread, 0, sizeof e.effectSpread);
    // Zero for each month and area is also what the reader relies on for areas that a probability
    // block does not list.
    std::memset(e.chance, 0, sizeof e.chance);
    e.chainRate = 0;
    e.message.Empty();
    std::memset(e.correlation, 0, sizeof e.correlation);
    e.color = RGB(160, 160, 160);
    e.startYear = e.endYear = 0;
    // Both ends of the period start as open, so an event without period lines is not bound to a
    // date.
    e.startMonth = e.endMonth = EVENT_MONTH_OPEN;
    ++m_eventCount;
    return e;
}

// Reads one event per line, an ID and a name, and gives it its place in the table. ReadEventDetail
// and the correlation lines look events up by ID, so this section has to be read before them.
int CScenwrightDoc::ReadEvent(CArchive& ar)
{
    return ForEachRecord(ar, LINE_CAPACITY, &m_eventComment, [&](const char* key, const char* line, int pos, bool eof) -> int {
        // Tested before the append, so a table that already holds MAX_EVENT events refuses the
        // next line instead of growing.
        if (m_eventCount >= MAX_EVENT)
            return 83;
        // Lengths are counted in bytes, not characters. This test and the one on the name below
        // are what make the strcpy calls in NewEvent fit.
        if (std::strlen(key) > static_cast<size_t>(ID_LENGTH))
            return 84;
        // IDs must be unique, because FindEvent returns only the first match and a second event
        // with the same ID could not be reached.
        if (FindEvent(key) >= 0)
            return 85;
        CLineFields f(*this, line, pos);
        if (int e = f.Next(true))
            return e;
        // 50 bytes hold 25 double-byte characters.
        if (std::strlen(f.token) > 50)
            return 86;
        NewEvent(key, f.token);
        return 0;
    });
}

// Each record is the ID of a known event followed by an opening brace, with the settings on the
// lines after it. The record's own line is handled here and ReadEventBlock then takes lines from
// the same archive up to the closing brace, so ForEachRecord goes on with the next event.
int CScenwrightDoc::ReadEventDetail(CArchive& ar)
{
    return ForEachRecord(ar, LINE_CAPACITY, &m_eventDetailComment, [&](const char* key, const char* line, int pos, bool eof) -> int {
        const int index = FindEvent(key);
        // An event has to be named in the Event section first; a detail block does not create one.
        if (index < 0)
            return 87;
        CLineFields f(*this, line, pos);
        // The brace must be the last thing on the line, and the file may not end there, because
        // the block still has to be closed.
        if (f.Next(true) != 0 || !f.Is("{") || eof)
            return LE_SYNTAX;
        EVENT_DATA& event = m_event[index];
        event.byRegion = 0;
        event.chainRate = 0;
        if (int e = ReadEventBlock(ar, event))
            return e;
        return 0;
    });
}

// Reads keyed lines until the closing brace and stores each one straight into the event. The keys
// may come in any order. Returns 0 at the brace and otherwise the first error, leaving what was
// stored before it in place. Other events are only looked up, so a correlation line changes this
// event and not its partner.
int CScenwrightDoc::ReadEventBlock(CArchive& ar, EVENT_DATA& event)
{
    std::unique_ptr<char[]> line(new char[BLOCK_LINE_CAPACITY]);
    std::unique_ptr<char[]> token(new char[BLOCK_TOKEN_CAPACITY]);
    char key[TOKEN_CAPACITY];
    for (;;) {
        int pos;
        bool ended, eof;
        const int r = NextSectionLine(*this, ar, line.get(), LINE_CAPACITY, nullptr, key, pos, ended, eof,
                                      true);
        if (r == LINE_SECTION_END)
            return 0;
        if (r != LINE_DATA)
            return r;
        CLineFields f(*this, line.get(), pos);
        // Reads the next field as a real number. ParseStrictReal returns nonzero on failure, which
        // becomes LE_NUMBER.
        auto real = [&](bool last, double& value) -> int {
            if (int e = f.Next(last))
                return e;
            return ParseStrictReal(f.token, value) ? LE_NUMBER : 0;
        };
        // A key with nothing after it is refused before Period looks for a year and month.
        auto period = [&](short& year, BYTE& month) -> int {
            return ended ? static_cast<int>(LE_SYNTAX) : f.Period(year, month);
        };
        // True only when a lone opening brace follows the key as the last field of the line.
        auto opensBlock = [&]() { return !ended && f.Next(true) == 0 && f.Is("{"); };

        if (std::strcmp(key, "Effect") == 0) {
            if (ended)
                return LE_SYNTAX;
            if (event.effectCount >= EVENT_EFFECT_MAX)
                return 88;
            // The result is kept rather than returned, because whether the name may be the last
            // field depends on the kind, which is not known yet. The token is usable in both
            // cases.
            const bool last = f.Next(true) == 0;
            int kind = -1;
            for (int i = 0; i < EFFECT_COUNT; ++i)
                if (f.Is(g_eventEffectNames[i]))
                    kind = i;
            if (kind < 0)
                return 89;
            // These zeros are stored for the two kinds that take no numbers.
            short base = 0, spread = 0;
            // These two kinds are switches without a size, so numbers after the name are an error.
            // The other kinds need exactly two, a base and a spread.
            if (kind == EFFECT_TETTAI || kind == EFFECT_TEPPOU_DISABLE) {
                if (!last)
                    return LE_SYNTAX;
            } else {
                if (last)
                    return LE_SYNTAX;
                double v1, v2;
                if (int e = real(false, v1))
                    return e;
                if (int e = real(true, v2))
                    return e;
                // Held as the game holds them, SHIRO_LEVEL too.
                base = Times100Short(v1);
                spread = Times100Short(v2);
            }
            // The slot is filled only after the whole line has been accepted, so a bad number does
            // not leave half an effect behind. The three arrays share one index.
            event.effectKind[event.effectCount] = static_cast<short>(kind);
            event.effectBase[event.effectCount] = base;
            event.effectSpread[event.effectCount] = spread;
            ++event.effectCount;
        } else if (std::strcmp(key, "PeriodStart") == 0) {
            if (int e = period(event.startYear, event.startMonth))
                return e;
        } else if (std::strcmp(key, "PeriodEnd") == 0) {
            // "KuniProbability" and "Probability" mean the same here, and WriteEventDetail writes
            // both back as "KuniProbability".
            if (int e = period(event.endYear, event.endMonth))
                return e;
        } else if (std::strcmp(key, "KuniProbability") == 0 || std::strcmp(key, "Probability") == 0 ||
                   std::strcmp(key, "ChiikiProbability") == 0) {
            const bool regions = std::strcmp(key, "ChiikiProbability") == 0;
            if (!opensBlock())
                return LE_SYNTAX;
            // An event has a single chance table. This flag says whether its second index counts
            // regions or provinces, and the writer relies on it to choose the key and the IDs.
            event.byRegion = regions ? 1 : 0;
            for (;;) {
                char area[TOKEN_CAPACITY];
                int areaPos;
                bool areaEnded, areaEof;
                // The area lines go into the same buffer as the opening line, so nothing more may
                // be taken from f once this loop has started.
                const int ar2 = NextSectionLine(*this, ar, line.get(), LINE_CAPACITY, nullptr, area, areaPos,
                                                areaEnded, areaEof, true);
                if (ar2 == LINE_SECTION_END)
                    break;
                if (ar2 != LINE_DATA)
                    return ar2;
                if (areaEnded)
                    return LE_SYNTAX;
                int index = -1;
                if (regions) {
                    // Without a map the loop does not run, index stays -1 and the area is reported
                    // as unknown.
                    for (int i = 0; m_pDulMap && i < m_regionCount; ++i)
                        if (std::strcmp(m_pDulMap->m_pRegion[i].Id, area) == 0)
                            index = i;
                    if (index < 0)
                        return 60;
                } else {
                    index = LoadedKuni(area);
                    if (index < 0)
                        return LE_KUNI_ID;
                }
                CLineFields values(*this, line.get(), areaPos);
                // Twelve values, one for each month. Only the twelfth is asked for as the last
                // field of the line.
                for (int m = 0; m < 12; ++m) {
                    if (int e = values.Next(m == 11))
                        return e;
                    double v;
                    if (ParseStrictReal(values.token, v))
                        return LE_NUMBER;
                    // The month comes first and the area second. Chances are held in hundredths,
                    // the same unit ReadWeather produces by multiplying by 100.
                    event.chance[m][index] = Times100Short(v);
                }
                // An area line cannot be the end of the file, as the closing brace of the list is
                // still to come.
                if (areaEof)
                    return LE_SYNTAX;
            }
        } else if (std::strcmp(key, "Message") == 0) {
            if (!opensBlock())
                return LE_SYNTAX;
            if (int e = ReadTextLines(ar, event.message))
                return e;

        } else if (std::strcmp(key, "Exclusion") == 0 || std::strcmp(key, "Correlation") == 0) {
            if (ended)
                return LE_SYNTAX;
            if (int e = f.Next(false))
                return e;
            // The partner may stand before or after this event in the table, since the Event
            // section has already given each event its position.
            const int other = FindEvent(f.token);
            if (other < 0)
                return 87;
            if (int e = f.Next(true))
                return e;
            int code;
            // The short words and the full ones give the same codes. The numbers must match the
            // positions in kCorrelationNames, and the writer uses only the full words under the
            // key "Correlation".
            if (f.Is("WHOLE") || f.Is("EXCLUDE_WHOLE"))
                code = 1;
            else if (f.Is("PARTIAL") || f.Is("EXCLUDE_PARTIAL"))
                code = 2;
            else if (f.Is("RELATE"))
                code = 3;
            else
                return 90;
            event.correlation[other] = static_cast<BYTE>(code);
        } else if (std::strcmp(key, "Color") == 0) {
            if (ended)
                return LE_SYNTAX;
            int c[3];
            for (int i = 0; i < 3; ++i)
                if (int e = f.Int(i == 2, c[i]))
                    return e;
            // Only the low eight bits of each part are kept, so 300 becomes 44.
            event.color = RGB(c[0] & 0xFF, c[1] & 0xFF, c[2] & 0xFF);
        } else if (std::strcmp(key, "ProbabilityChainRate") == 0) {
            if (ended)
                return LE_SYNTAX;
            int v;
            if (int e = f.Int(true, v))
                return e;
            event.chainRate = static_cast<short>(v);
        } else {
            return LE_SYNTAX;
        }
        // After a handled line the closing brace must still follow, so the end of the file here
        // means the block was left open.
        if (eof)
            return LE_SYNTAX;
    }
}

int CScenwrightDoc::ReadSnowKakuritsu(CArchive& ar)
{
    return ReadWeather(ar, false);
}

int CScenwrightDoc::ReadRainKakuritsu(CArchive& ar)
{
    return ReadWeather(ar, true);
}

// Turns a plain snow or rain table into an ordinary event with fixed effects, message and colour.
// The event is built in a local variable and added only after the last row has been read, so an
// error in a row leaves the event table as it was. From then on it is saved through WriteEvent and
// WriteEventDetail like the others.
int CScenwrightDoc::ReadWeather(CArchive& ar, bool rain)
{
    if (m_eventCount >= MAX_EVENT)
        return 83;
    // Built as the game builds it: snow by province, rain by region.
    EVENT_DATA event;
    std::memset(event.id, 0, sizeof event.id);
    // These sections carry no event ID of their own, so a new one is made for the table.
    std::strcpy(event.id, MakeNewEventId());
    std::strcpy(event.name, rain ? "大雨" : "大雪");
    event.byRegion = rain ? 1 : 0;
    std::memset(event.effectKind, 0, sizeof event.effectKind);
    std::memset(event.effectBase, 0, sizeof event.effectBase);
    std::memset(event.effectSpread, 0, sizeof event.effectSpread);
    if (rain) {
        event.effectCount = 3;
        // The base and spread of this first effect stay at zero, because it is one of the two
        // kinds without numbers.
        event.effectKind[0] = EFFECT_TEPPOU_DISABLE;
        event.effectKind[1] = EFFECT_KOKUDAKA;
        // Base and spread are in hundredths, so -400 and 200 stand for -4 and 2.
        event.effectBase[1] = -400;
        event.effectSpread[1] = 200;
        event.effectKind[2] = EFFECT_KEIZAI;
        event.effectBase[2] = -900;
        event.effectSpread[2] = 500;
        event.message = "以下の地域に大雨が降りました\r\nこれらの地域では、石高・町経済が低下しました\r\n";
        event.color = RGB(50, 200, 255);
    } else {
        event.effectCount = 1;
        event.effectKind[0] = EFFECT_TETTAI;
        event.message = "以下の地域に大雪が降りました\r\n"
                        "これらの地域で城攻略中の軍勢は、包囲を継続できずに撤退しました\r\n";
        event.color = RGB(220, 220, 220);
    }
    // Areas that the section does not list keep a chance of zero in each month.
    std::memset(event.chance, 0, sizeof event.chance);
    event.chainRate = 0;
    std::memset(event.correlation, 0, sizeof event.correlation);
    event.startYear = event.endYear = 0;
    event.startMonth = event.endMonth = EVENT_MONTH_OPEN;

    // The section's comment is not kept (nullptr), as there is no section of this kind to write it
    // back to. Each row is an area ID and twelve monthly values.
    if (int e = ForEachRecord(ar, LINE_CAPACITY, nullptr, [&](const char* key, const char* line, int pos, bool eof) -> int {
        int index = -1;
        // Must agree with byRegion set above, since that flag decides how the index is turned back
        // into an ID on writing.
        if (rain) {
            for (int i = 0; m_pDulMap && i < m_regionCount; ++i)
                if (std::strcmp(m_pDulMap->m_pRegion[i].Id, key) == 0)
                    index = i;
            if (index < 0)
                return 60;
        } else {
            index = LoadedKuni(key);
            if (index < 0)
                return LE_KUNI_ID;
        }
        CLineFields f(*this, line, pos);
        for (int m = 0; m < 12; ++m) {
            int v;
            if (int e = f.Int(m == 11, v))
                return e;
            // The file has whole numbers here, so 25 is stored as 2500, the unit of the chance
            // table.
            event.chance[m][index] = static_cast<short>(static_cast<long long>(v) * 100);
        }
        return 0;
    }))
        return e;
    // NewEvent does the append and the counting; the assignment after it replaces its defaults
    // with the event built here.
    EVENT_DATA& added = NewEvent(event.id, event.name);
    added = event;
    return 0;
}

// Writes the IDs and names in table order. Reading them back gives the same positions, and the
// rest of each event goes into the EventDetail section.
void CScenwrightDoc::WriteEvent(CArchive& ar)
{
    WriteSectionStart(ar, "Event", m_eventComment);
    CString text;
    for (int i = 0; i < m_eventCount; ++i) {
        WriteText(ar, "\t", 1);
        text.Format("%s,", m_event[i].id);
        WriteText(ar, text, 24);
        text.Format("\"%s\"", m_event[i].name);
        WriteText(ar, text, 0);
        WriteText(ar, "\r\n", 2);
    }
    WriteLine(ar, "}\r\n");
}

// Writes each event as a block that ReadEventBlock can take back, with the same keys and the same
// number of fields. Lines that would only repeat a default, such as areas with no chance or pairs
// without a relation, are left out.
void CScenwrightDoc::WriteEventDetail(CArchive& ar)
{
    WriteSectionStart(ar, "EventDetail", m_eventDetailComment);
    CString text;
    for (int i = 0; i < m_eventCount; ++i) {
        const EVENT_DATA& e = m_event[i];
        WriteText(ar, "\t", 1);
        text.Format("%s {", e.id);
        WriteText(ar, text, text.GetLength());
        WriteText(ar, "\r\n", 2);
        for (int k = 0; k < e.effectCount; ++k) {
            // A code outside the table is written as the first name, so the lookup cannot leave
            // the array.
            const int kind = e.effectKind[k] >= 0 && e.effectKind[k] < EFFECT_COUNT ? e.effectKind[k] : 0;
            WriteText(ar, "\t", 1);
            WriteText(ar, "\t", 1);
            WriteText(ar, "Effect", 12);
            WriteText(ar, ":", 4);
            // The reader refuses numbers after these two kinds, so only the name is written.
            if (kind == EFFECT_TETTAI || kind == EFFECT_TEPPOU_DISABLE) {
                WriteText(ar, g_eventEffectNames[kind], 0);
            } else {
                text.Format("%s,", g_eventEffectNames[kind]);
                WriteText(ar, text, 16);
                text = FormatTimes100(e.effectBase[k]) + ",";
                WriteText(ar, text, 8);
                WriteText(ar, FormatTimes100(e.effectSpread[k]), 8);
            }
            WriteText(ar, "\r\n", 2);
        }
        auto period = [&](const char* key, short year, BYTE month) {
            WriteText(ar, "\t", 1);
            WriteText(ar, "\t", 1);
            // The top bit of the month marks an open end. NONE then stands for both values and the
            // year is dropped.
            if (month & 0x80)
                text.Format("%s\t:\tNONE", key);
            else
                text.Format("%s\t:\t%d, %d", key, year, month);
            WriteText(ar, text, text.GetLength());
            WriteText(ar, "\r\n", 2);
        };
        period("PeriodStart", e.startYear, e.startMonth);
        period("PeriodEnd", e.endYear, e.endMonth);

        WriteText(ar, "\t", 1);
        WriteText(ar, "\t", 1);
        text = e.byRegion ? "ChiikiProbability {" : "KuniProbability {";
        WriteText(ar, text, text.GetLength());
        WriteText(ar, "\r\n", 2);
        const int areas = e.byRegion ? m_regionCount : m_kuniCount;
        // Without a map there are no IDs to write, so the list comes out empty but still has its
        // braces.
        for (int a = 0; a < areas && a < MAX_KUNI && m_pDulMap; ++a) {
            bool any = false;
            for (int m = 0; m < 12; ++m)
                if (e.chance[m][a] != 0)
                    any = true;
            // An area left out is read back as zero, because NewEvent clears the chance table.
            if (!any)
                continue;
            WriteText(ar, "\t", 1);
            WriteText(ar, "\t", 1);
            WriteText(ar, "\t", 1);
            text.Format("%s,", e.byRegion ? m_pDulMap->m_pRegion[a].Id : m_pDulMap->m_pKuni[a].Id);
            WriteText(ar, text, 16);
            for (int m = 0; m < 12; ++m) {
                text = FormatTimes100(e.chance[m][a]);
                if (m < 11)
                    text += ",";
                WriteText(ar, text, m < 11 ? 8 : 0);
            }
            WriteText(ar, "\r\n", 2);
        }
        WriteLine(ar, "\t\t}\r\n");

        WriteText(ar, "\t", 1);
        WriteText(ar, "\t", 1);
        WriteText(ar, "ProbabilityChainRate", 24);
        WriteText(ar, ":", 4);
        text.Format("%d", e.chainRate);
        WriteText(ar, text, 0);
        WriteText(ar, "\r\n", 2);

        WriteText(ar, "\t", 1);
        WriteText(ar, "\t", 1);
        WriteText(ar, "Message {", 9);
        WriteText(ar, "\r\n", 2);
        int pos = 0;
        CString piece;
        for (;;) {
            // Empty lines inside the text are written as a pair of quotes, but an empty last piece
            // is not. A last piece that holds text is written before the loop stops.
            const bool end = GetNextTextLine(e.message, pos, piece);
            if (end && piece.IsEmpty())
                break;
            WriteLine(ar, "\t\t\t\"%s\"\r\n", static_cast<const char*>(piece));
            if (end)
                break;
        }
        WriteLine(ar, "\t\t}\r\n");

        for (int j = 0; j < m_eventCount; ++j) {
            const int c = e.correlation[j];
            // Skips pairs without a relation and keeps the index inside kCorrelationNames.
            if (c < 1 || c > 3)
                continue;
            WriteText(ar, "\t", 1);
            WriteText(ar, "\t", 1);
            WriteText(ar, "Correlation", 12);
            WriteText(ar, ":", 4);
            text.Format("%s,", m_event[j].id);
            WriteText(ar, text, 16);
            WriteText(ar, kCorrelationNames[c], 0);
            WriteText(ar, "\r\n", 2);
        }
        WriteText(ar, "\t", 1);
        WriteText(ar, "\t", 1);
        WriteText(ar, "Color", 12);
        WriteText(ar, ":", 4);
        text.Format("%d,%d,%d", static_cast<int>(GetRValue(e.color)), static_cast<int>(GetGValue(e.color)),
                    static_cast<int>(GetBValue(e.color)));
        WriteText(ar, text, 0);
        WriteText(ar, "\r\n", 2);
        WriteLine(ar, "\t}\r\n");
    }
    WriteLine(ar, "}\r\n");
}
