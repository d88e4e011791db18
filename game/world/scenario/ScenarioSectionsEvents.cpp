// Scenario sections: clans, the weather events, timed events.
#include "ScenarioReader.h"

#include "CtrlDulMap.h"
#include "ScenarioErrors.h"
#include "ScenarioEvent.h"
#include "ScenarioTables.h"
#include "WordAssign.h"

#include <cmath>
#include <cstring>
#include <vector>

// Reads the clans, the snow and rain tables and the timed events into g_daimyouInit and
// g_scenarioEvents. Weather and timed events share one array and eventCount. A weather section
// adds one event with fixed name, effects and message, while timed events come in two steps:
// ReadEvent registers ID and name, then ReadEventDetail finds the event by ID and fills in the
// rest, so it must run second. Rates and chances are kept as hundredths in 16-bit fields.
short CScenarioReader::CutToShort(double value)
{
    const double t = std::trunc(value);
    // Written as a negated range so that NaN, which fails both comparisons, also gives 0. It keeps
    // the cast below within long long, since converting a larger double is undefined.
    if (!(t > -9.2e18 && t < 9.2e18))
        return 0;
    // Going through long long makes an oversized value wrap to its low 16 bits: 70000 becomes
    // 4464.
    return static_cast<short>(static_cast<long long>(t));
}

int CScenarioReader::FindEvent(const char* id) const
{
    // Weather events have no ID and are never matched.
    if (!id[0])
        return -1;
    return FindIdIn(eventIds, eventCount, id);
}

int CScenarioReader::ReadDaimyou()
{
    std::vector<char> buffer(LINE_CAP);
    char* t = buffer.data();
    for (;;) {
        if (int e = ReadLineStart(t, LINE_CAP))
            return e == SECTION_END ? 0 : e;
        if (int e = AddNewId(t, daimyouIds, daimyouIndex, daimyouCount, DAIMYOU_ID_MAX - 1,
                             {3, 7, 8}))
            return e;
        // The record is filled in its final slot, but daimyouCount rises only at the end of the
        // line, so a failed line leaves no counted clan.
        DAIMYOU_INIT& d = g_daimyouInit[daimyouCount];

        if (int e = ReadName(t, true, 20, 5, LINE_CAP))
            return e;
        std::memset(d.name, 0, sizeof d.name);
        std::strcpy(d.name, t);

        if (int e = ExpectMore(t, LINE_CAP))
            return e;
        int code;
        if (std::strcmp(t, "NORMAL") == 0)
            code = 1;
        else if (std::strcmp(t, "AINU") == 0)
            code = 0;
        else if (std::strcmp(t, "RYUUKYUU") == 0)
            code = 2;
        else
            return 6;

        int v;
        if (int e = ReadIntField(v, true))
            return e;
        d.koukaiGijutsu = static_cast<short>(v);
        d.kouzanGijutsu = 0;
        if (scenarioVer >= 2) {
            if (int e = ReadIntInRange(v, true, 0, 500, 46))
                return e;
            // Ten times the written number is stored: the top value 500 becomes 5000, which fits a
            // short.
            d.kouzanGijutsu = static_cast<short>(v * 10);
        }
        // The flag tells whether more fields follow. This field is the last one up to version 2,
        // teppouShuushuu in versions 3 and 4, and gunsenKenzou in 5 and 6; a new column must move
        // these tests along.
        if (int e = ReadIntField(v, scenarioVer >= 3))
            return e;
        d.shikin = v;
        // Used for files before version 3, which lack the column; gunsenKenzou below likewise
        // stays 3 before version 5.
        d.teppouShuushuu = 10;
        if (scenarioVer >= 3) {
            if (int e = ReadIntInRange(v, scenarioVer >= 5, 0, 100, 58))
                return e;
            d.teppouShuushuu = static_cast<BYTE>(v);
        }
        d.gunsenKenzou = 3;
        if (scenarioVer >= 5) {
            if (int e = ReadIntInRange(v, scenarioVer >= 7, 0, 10, 77))
                return e;
            d.gunsenKenzou = static_cast<BYTE>(v);
        }
        if (scenarioVer >= 10) {
            bool yes;
            if (int e = ReadYesNo(true, yes, SE_SYNTAX))
                return e;
            const int player = yes ? 0 : 1;
            if (int e = ExpectMore(t, LINE_CAP))
                return e;
            int behaviour;
            if (std::strcmp(t, "NORMAL") == 0)
                behaviour = 0;
            else if (std::strcmp(t, "STATIC") == 0)
                behaviour = 1;
            else if (std::strcmp(t, "NOATTACK") == 0)
                behaviour = 2;
            else
                return SE_SYNTAX;
            // Packs three values into one byte: clan kind in the low bits, behaviour from bit 4,
            // and bit 7 set when the yes/no field is no. RYUUKYUU, no and NOATTACK give 2 + 128 +
            // 32 = 162. Older files leave the upper bits clear, the same as yes and NORMAL.
            code |= player * 128 | behaviour * 16;
        }
        d.code = static_cast<BYTE>(code);
        d.messageIndex = -1;
        if (scenarioVer >= 7) {
            if (int e = ExpectEol(t, LINE_CAP, true))
                return e;
            d.messageIndex = AddMessage(t);
        }
        ++daimyouCount;
    }
}

short CScenarioReader::AddMessage(const char* text)
{
    // -1 means no message, for an empty text as well as for a full list; the callers store it
    // without raising an error.
    if (!text[0])
        return -1;
    // The index must fit the records' 16-bit field.
    if (g_scenarioMessages.GetSize() >= 32767)
        return -1;
    return static_cast<short>(g_scenarioMessages.Add(ExpandNewlines(text)));
}

// Builds one event from a whole section: the fixed part depends on rain, then each line gives an
// area and twelve monthly chances. eventCount rises only at the end, so an error leaves the slot
// uncounted, while a section with no lines still adds an event.
int CScenarioReader::ReadWeather(bool rain)
{
    if (eventCount >= EVENT_ID_MAX)
        return 83;
    CScenarioEvent& ev = g_scenarioEvents[eventCount];
    ev.Reset();
    StoreId(eventIds, eventCount, "");
    if (!rain) {
        std::strcpy(ev.name, "大雪");
        ev.areaKind = 0;
        ev.effectCount = 1;
        ev.effectKind[0] = EFFECT_TETTAI;
        ev.message = ReplaceWordShiro(
            "以下の地域に大雪が降りました\n"
            "これらの地域で城攻略中の軍勢は、包囲を継続できずに撤退しました");
        ev.color = RGB(220, 220, 220);
    } else {
        std::strcpy(ev.name, "大雨");
        ev.areaKind = 1;
        ev.effectCount = 3;
        ev.effectKind[0] = EFFECT_TEPPOU_DISABLE;
        ev.effectKind[1] = EFFECT_KOKUDAKA;
        // Hundredths, the same scale ReadEventDetail stores: -400 is a rate of -4, and 200 a
        // variation of 2.
        ev.effectRate[1] = -400;
        ev.effectVariation[1] = 200;
        ev.effectKind[2] = EFFECT_KEIZAI;
        ev.effectRate[2] = -900;
        ev.effectVariation[2] = 500;
        ev.message = "以下の地域に大雨が降りました\nこれらの地域では、石高・町経済が低下しました";
        ev.color = RGB(50, 200, 255);
    }

    char id[TOKEN_CAP];
    for (;;) {
        if (int e = ReadLineStart(id)) {
            if (e == SECTION_END)
                break;
            return e;
        }
        int area;
        if (int e = EventAreaNo(id, rain, area))
            return e;
        int month[12];
        if (int e = ReadIntFields(month, 12))
            return e;
        // A line lists one area across twelve months, but the table is indexed by month first. A
        // written 30 is stored as 3000; the product is formed in long long so that it cannot
        // overflow int.
        for (int m = 0; m < 12; ++m)
            ev.chance[m][area] = static_cast<short>(static_cast<long long>(month[m]) * 100);
    }
    ++eventCount;
    return 0;
}

int CScenarioReader::EventAreaNo(const char* id, bool regions, int& area) const
{
    // The range test keeps area a valid index into chance. An unknown region gives error 60, an
    // unknown province 13.
    area = regions ? RegionIdToNo(id) : KuniIdToNo(id);
    if (area < 0 || area >= EVENT_AREA_MAX)
        return regions ? 60 : 13;
    return 0;
}

int CScenarioReader::ReadSnowKakuritsu()
{
    return ReadWeather(false);
}

int CScenarioReader::ReadRainKakuritsu()
{
    return ReadWeather(true);
}

int CScenarioReader::ReadEvent()
{
    char id[TOKEN_CAP];
    char name[TOKEN_CAP];
    for (;;) {
        if (int e = ReadLineStart(id))
            return e == SECTION_END ? 0 : e;
        if (int e = AddNewId(id, eventIds, eventCount, EVENT_ID_MAX, {83, 84, 85},
                             &CScenarioReader::FindEvent))
            return e;
        if (int e = ReadName(name, false, 50, 86))
            return e;
        CScenarioEvent& ev = g_scenarioEvents[eventCount];
        ev.Reset();
        std::strcpy(ev.name, name);
        ++eventCount;
    }
}

int CScenarioReader::ReadPeriod(short& year, BYTE& month)
{
    char t[TOKEN_CAP];
    const int r = Token(t);
    // NONE must stand alone on its line; it sets month to 0x81 and leaves year as it was. A year
    // must instead be followed by a month.
    if (std::strcmp(t, "NONE") == 0) {
        if (r != TOKEN_EOL)
            return SE_SYNTAX;
        month = 0x81;
        return 0;
    }
    if (r != TOKEN_MORE)
        return SE_SYNTAX;
    int y, m;
    if (ParseInt(t, y))
        return SE_INT;
    if (int e = ReadIntField(m, false))
        return e;
    year = static_cast<short>(y);
    month = static_cast<BYTE>(m);
    return 0;
}

int CScenarioReader::ReadEventDetail()
{
    std::vector<char> buffer(LINE_CAP);
    char* t = buffer.data();
    for (;;) {
        if (int e = ReadLineStart(t, LINE_CAP))
            return e == SECTION_END ? 0 : e;
        const int index = FindEvent(t);
        if (index < 0)
            return 87;
        if (int e = ReadBraceOpen())
            return e;
        CScenarioEvent& ev = g_scenarioEvents[index];
        // Each block starts these two afresh, but effectCount is left alone, so a second block for
        // the same event adds to its effects.
        ev.areaKind = 0;
        ev.chainRate = 0;

        for (;;) {
            int r = Token(t, LINE_CAP);
            if (r == TOKEN_EOF)
                return SE_SYNTAX;
            if (std::strcmp(t, "}") == 0)
                break;
            if (std::strcmp(t, "Effect") == 0) {
                if (r != TOKEN_MORE)
                    return SE_SYNTAX;
                if (ev.effectCount >= EVENT_EFFECT_MAX)
                    return 88;
                r = Token(t, LINE_CAP);
                int kind = -1;
                for (int i = 0; i < EFFECT_COUNT; ++i)
                    if (std::strcmp(t, g_eventEffectKeywords[i]) == 0)
                        kind = i;
                if (kind < 0)
                    return 89;
                double rate = 0.0, variation = 0.0;
                // These two kinds take no numbers: the word must end the line, and rate and
                // variation are stored as 0.
                if (kind == EFFECT_TETTAI || kind == EFFECT_TEPPOU_DISABLE) {
                    if (r != TOKEN_EOL)
                        return SE_SYNTAX;
                } else {
                    if (r != TOKEN_MORE)
                        return SE_SYNTAX;
                    if (int e = ReadRealField(rate, true))
                        return e;
                    if (int e = ReadRealField(variation, false))
                        return e;
                }
                ev.effectKind[ev.effectCount] = static_cast<short>(kind);
                // Values are cut, not rounded, after scaling: 1.239 is stored as 123.
                ev.effectRate[ev.effectCount] = CutToShort(rate * 100.0);
                ev.effectVariation[ev.effectCount] = CutToShort(variation * 100.0);
                ++ev.effectCount;
            } else if (std::strcmp(t, "PeriodStart") == 0) {
                if (int e = ReadPeriod(ev.startYear, ev.startMonth))
                    return e;
            } else if (std::strcmp(t, "PeriodEnd") == 0) {
                if (int e = ReadPeriod(ev.endYear, ev.endMonth))
                    return e;
            } else if (std::strcmp(t, "KuniProbability") == 0 ||
                       std::strcmp(t, "Probability") == 0 ||
                       std::strcmp(t, "ChiikiProbability") == 0) {
                // Probability is read exactly like KuniProbability. Province and region blocks
                // write the same chance table, and areaKind records the sort of the last block
                // read.
                const bool regions = std::strcmp(t, "ChiikiProbability") == 0;
                if (r != TOKEN_MORE)
                    return SE_SYNTAX;
                if (int e = ReadBraceOpen())
                    return e;
                ev.areaKind = regions ? 1 : 0;
                char id[TOKEN_CAP];
                for (;;) {
                    if (int e = ReadLineStart(id)) {
                        if (e == SECTION_END)
                            break;
                        return e;
                    }
                    int area;
                    if (int e = EventAreaNo(id, regions, area))
                        return e;
                    double v[12];
                    if (int e = ReadRealFields(v, 12))
                        return e;
                    for (int m = 0; m < 12; ++m)
                        ev.chance[m][area] = CutToShort(v[m] * 100.0);
                }
            } else if (std::strcmp(t, "Message") == 0) {
                if (r != TOKEN_MORE)
                    return SE_SYNTAX;
                if (int e = ReadBraceOpen())
                    return e;
                if (int e = ReadTextBlock(ev.message))
                    return e;
            } else if (std::strcmp(t, "Exclusion") == 0 || std::strcmp(t, "Correlation") == 0) {
                if (r != TOKEN_MORE)
                    return SE_SYNTAX;
                char id[TOKEN_CAP];
                if (int e = ExpectMore(id))
                    return e;
                const int other = FindEvent(id);
                if (other < 0)
                    return 87;
                char word[TOKEN_CAP];
                if (int e = ExpectEol(word))
                    return e;
                int code;
                if (!std::strcmp(word, "WHOLE") || !std::strcmp(word, "EXCLUDE_WHOLE"))
                    code = 1;
                else if (!std::strcmp(word, "PARTIAL") || !std::strcmp(word, "EXCLUDE_PARTIAL"))
                    code = 2;
                else if (!std::strcmp(word, "RELATE"))
                    code = 3;
                else
                    return 90;
                // Only this event's entry is set; the other event's relation table is not touched.
                // Exclusion and Correlation accept the same words, so the word alone decides the
                // code.
                ev.relation[other] = static_cast<BYTE>(code);
            } else if (std::strcmp(t, "Color") == 0) {
                if (r != TOKEN_MORE)
                    return SE_SYNTAX;
                int c[3];
                if (int e = ReadIntFields(c, 3))
                    return e;
                // Each part keeps its low 8 bits, so 300 becomes 44 and -1 becomes 255.
                ev.color = RGB(c[0] & 0xFF, c[1] & 0xFF, c[2] & 0xFF);
            } else if (std::strcmp(t, "ProbabilityChainRate") == 0) {
                if (r != TOKEN_MORE)
                    return SE_SYNTAX;
                int v;
                if (int e = ReadIntField(v, false))
                    return e;
                // Kept as written, without the factor of 100 used for rates and chances.
                ev.chainRate = static_cast<short>(v);
            }
            // Any other token is skipped.
        }
    }
}
