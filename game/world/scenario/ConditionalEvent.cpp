/*
 * Provides the keyword tables for condition and happening types, the global list of events, and
 * the archive form of one event. Serialize handles both directions and passes each line in use to
 * SerializeLine, so fields must be read in exactly the order they are written. Loading accepts two
 * layouts, told apart by the first byte, and fills a separate record that replaces the target only
 * after every read and count check has succeeded.
 */
#include "ConditionalEvent.h"

#include <cstring>
#include <memory>

// A row's position is its only number, so inserting or moving one shifts the index of others. The
// flags are a sum of EVARG bits, the low six in the order of CEventCondition::arg: 0x14 is
// EVARG_SHIRO1 plus EVARG_BUSHOU1, castle 1 in arg[2] and general 1 in arg[4]. A list shorter than
// CONDITION_TYPE_COUNT still compiles and leaves rows with a null keyword.
const EVENT_TYPE_INFO g_conditionTypes[CONDITION_TYPE_COUNT] = {
    {"CONDITION_EQUAL", nullptr, 0xC0},  // 0
    {"CONDITION_NOT_EQUAL", nullptr, 0xC0},  // 1
    {"CONDITION_LARGE", nullptr, 0xC0},  // 2
    {"CONDITION_LARGE_EQUAL", nullptr, 0xC0},  // 3
    {"CONDITION_SMALL", nullptr, 0xC0},  // 4
    {"CONDITION_SMALL_EQUAL", nullptr, 0xC0},  // 5
    {"CONDITION_DAINYUU", nullptr, 0xC0},  // 6
    {"CONDITION_DOKURITSU", nullptr, 0x01},  // 7
    {"CONDITION_JUUZOKU_SHINJUU_UNSPECIFIC", nullptr, 0x01},  // 8
    {"CONDITION_JUUZOKU_UNSPECIFIC", nullptr, 0x01},  // 9
    {"CONDITION_SHINJUU_UNSPECIFIC", nullptr, 0x01},  // 10
    {"CONDITION_JUUZOKU_SHINJUU_SPECIFIC", nullptr, 0x03},  // 11
    {"CONDITION_JUUZOKU_SPECIFIC", nullptr, 0x03},  // 12
    {"CONDITION_SHINJUU_SPECIFIC", nullptr, 0x03},  // 13
    {"CONDITION_NOT_JUUZOKU_SHINJUU_SPECIFIC", nullptr, 0x03},  // 14
    {"CONDITION_NOT_JUUZOKU_SPECIFIC", nullptr, 0x03},  // 15
    {"CONDITION_NOT_SHINJUU_SPECIFIC", nullptr, 0x03},  // 16
    {"CONDITION_TEKITAI", nullptr, 0x03},  // 17
    {"CONDITION_NOT_TEKITAI", nullptr, 0x03},  // 18
    {"CONDITION_RINSETSU", nullptr, 0x03},  // 19
    {"CONDITION_NOT_RINSETSU", nullptr, 0x03},  // 20
    {"CONDITION_DAIMYOU_METSUBOU", nullptr, 0x01},  // 21
    {"CONDITION_DAIMYOU_EXIST", nullptr, 0x01},  // 22
    {"CONDITION_SHIRO_OWNER1", nullptr, 0x05},  // 23
    {"CONDITION_SHIRO_OWNER2", nullptr, 0x05},  // 24
    {"CONDITION_SHIRO_OWNER3", nullptr, 0x05},  // 25
    {"CONDITION_SHIRO_NOT_OWNER1", nullptr, 0x05},  // 26
    {"CONDITION_SHIRO_NOT_OWNER2", nullptr, 0x05},  // 27
    {"CONDITION_SHIRO_NOT_OWNER3", nullptr, 0x05},  // 28
    {"CONDITION_BUSHOU_EXIST", nullptr, 0x10},  // 29
    {"CONDITION_BUSHOU_NOT_APPEAR", nullptr, 0x10},  // 30
    {"CONDITION_BUSHOU_DEAD", nullptr, 0x10},  // 31
    {"CONTITION_BUSHOU_SHOZOKU", nullptr, 0x11},  // 32
    {"CONTITION_BUSHOU_TOUSHU_UNSPECIFIC", nullptr, 0x10},  // 33
    {"CONTITION_BUSHOU_TOUSHU_SPECIFIC", nullptr, 0x11},  // 34
    {"CONTITION_BUSHOU_AT_SHIRO", nullptr, 0x14},  // 35
    {"CONDITION_NOT_PLAYER_DAIMYOU", nullptr, 0x01},  // 36
    {"CONDITION_PLAYER_DAIMYOU", nullptr, 0x01},  // 37
    {"CONDITION_NOT_PLAYER_BUSHOU", nullptr, 0x10},  // 38
    {"CONDITION_PLAYER_BUSHOU", nullptr, 0x10},  // 39
    {"CONDITION_SHIRO_HOUI", nullptr, 0x04},  // 40
    {"CONDITION_SHIRO_NOT_HOUI", nullptr, 0x04},  // 41
    {"CONTITION_BUSHOU_NOT_SHOZOKU", nullptr, 0x11},  // 42
    {"CONTITION_BUSHOU_NOT_TOUSHU_UNSPECIFIC", nullptr, 0x10},  // 43
    {"CONTITION_BUSHOU_NOT_TOUSHU_SPECIFIC", nullptr, 0x11},  // 44
    {"CONTITION_BUSHOU_NOT_AT_SHIRO", nullptr, 0x14},  // 45
    {"CONDITION_BUSHOU_NOT_EXIST", nullptr, 0x10},  // 46
    {"CONDITION_QUESTION_YES", nullptr, 0x80},  // 47
    {"CONDITION_QUESTION_NO", nullptr, 0x80},  // 48
};

// Uses the same flag bits as the condition table: 0x50 is general 1 plus data1, 0x30 both
// generals, 0x00 no argument at all. Only rows 0, 1 and 17 have a second keyword; elsewhere
// altKeyword is nullptr, so test it before comparing.
const EVENT_TYPE_INFO g_happeningTypes[HAPPENING_TYPE_COUNT] = {
    {"HAPPENING_DAINYUU", "HAPPEN_DAINYUU", 0xC0},  // 0
    {"HAPPENING_ADD", "HAPPEN_ADD", 0xC0},  // 1
    {"HAPPENING_BUSHOU_KAIMEI", nullptr, 0x50},  // 2
    {"HAPPENING_SHIRO_KAIMEI", nullptr, 0x44},  // 3
    {"HAPPENING_DAIMYOU_KAIMEI", nullptr, 0x41},  // 4
    {"HAPPENING_DOKURITSU", nullptr, 0x01},  // 5
    {"HAPPENING_SANKA_DOKURITSU", nullptr, 0x01},  // 6
    {"HAPPENING_BUSHOU_DEAD", nullptr, 0x10},  // 7
    {"HAPPENING_BUSHOU_APPEAR", nullptr, 0x10},  // 8
    {"HAPPENING_SHUKUTEKI", nullptr, 0x03},  // 9
    {"HAPPENING_KYOUSEI_SHUKUTEKI", nullptr, 0x03},  // 10
    {"HAPPENING_NOT_SHUKUTEKI", nullptr, 0x03},  // 11
    {"HAPPENING_SHUKUTEKI_ALL", nullptr, 0x01},  // 12
    {"HAPPENING_NOT_SHUKUTEKI_ALL", nullptr, 0x01},  // 13
    {"HAPPENING_FUSEN_DOUMEI", nullptr, 0x03},  // 14
    {"HAPPENING_JUUZOKU", nullptr, 0x03},  // 15
    {"HAPPENING_SHINJUU", nullptr, 0x03},  // 16
    {"HAPPENING_HEIDON", "HAPPENING_HEIGDON", 0x03},  // 17
    {"HAPPENING_HEIDON2", nullptr, 0x03},  // 18
    {"HAPPENING_BUSHOU_ASHIGARU_PLUS", nullptr, 0x50},  // 19
    {"HAPPENING_BUSHOU_KIBA_PLUS", nullptr, 0x50},  // 20
    {"HAPPENING_BUSHOU_TEPPOU_PLUS", nullptr, 0x50},  // 21
    {"HAPPENING_DAIMYOU_ASHIGARU_PLUS", nullptr, 0x41},  // 22
    {"HAPPENING_DAIMYOU_KIBA_PLUS", nullptr, 0x41},  // 23
    {"HAPPENING_DAIMYOU_TEPPOU_PLUS", nullptr, 0x41},  // 24
    {"HAPPENING_BUSHOU_PARAM_COPY", nullptr, 0x30},  // 25
    {"HAPPENING_SHIRO_MAX_LEVEL", nullptr, 0x44},  // 26
    {"HAPPENING_SHIRO_MAX_KOKUDAKA", nullptr, 0x44},  // 27
    {"HAPPENING_SHIRO_MAX_KEIZAI", nullptr, 0x44},  // 28
    {"HAPPENING_SHIRO_MAX_KOUZAN", nullptr, 0x44},  // 29
    {"HAPPENING_SHIRO_LEVEL_PLUS", nullptr, 0x44},  // 30
    {"HAPPENING_SHIRO_KOKUDAKA_PLUS", nullptr, 0x44},  // 31
    {"HAPPENING_SHIRO_KEIZAI_PLUS", nullptr, 0x44},  // 32
    {"HAPPENING_SHIRO_KOUZAN_PLUS", nullptr, 0x44},  // 33
    {"HAPPENING_SHIRO_MINSHUU_PLUS", nullptr, 0x44},  // 34
    {"HAPPENING_SHIRO_SHUBIHEI_PLUS", nullptr, 0x44},  // 35
    {"HAPPENING_SHIRO_HYOUROU_PLUS", nullptr, 0x44},  // 36
    {"HAPPENING_SHIRO_KOUEKISEN_PLUS", nullptr, 0x44},  // 37
    {"HAPPENING_DAIMYOU_SHIRO_LEVEL_PLUS", nullptr, 0x41},  // 38
    {"HAPPENING_DAIMYOU_KOKUDAKA_PLUS", nullptr, 0x41},  // 39
    {"HAPPENING_DAIMYOU_KEIZAI_PLUS", nullptr, 0x41},  // 40
    {"HAPPENING_DAIMYOU_KOUZAN_PLUS", nullptr, 0x41},  // 41
    {"HAPPENING_DAIMYOU_MINSHUU_PLUS", nullptr, 0x41},  // 42
    {"HAPPENING_DAIMYOU_SHUBIHEI_PLUS", nullptr, 0x41},  // 43
    {"HAPPENING_DAIMYOU_HYOUROU_PLUS", nullptr, 0x41},  // 44
    {"HAPPENING_DAIMYOU_KOUEKISEN_PLUS", nullptr, 0x41},  // 45
    {"HAPPENING_DAIMYO_KOUDOU_TYPE_NORMAL", nullptr, 0x01},  // 46
    {"HAPPENING_DAIMYO_KOUDOU_TYPE_STATIC", nullptr, 0x01},  // 47
    {"HAPPENING_DAIMYO_KOUDOU_TYPE_NOATTACK", nullptr, 0x01},  // 48
    {"HAPPENING_BUSHOU_SHOZOKU_CHANGE", nullptr, 0x11},  // 49
    {"HAPPENING_SHIRO_SHOZOKU_CHANGE", nullptr, 0x05},  // 50
    {"HAPPENING_SEASON_EVENT", nullptr, 0x40},  // 51
    {"HAPPENING_SHIRO_TYPE_CHANGE", nullptr, 0x44},  // 52
    {"HAPPENING_TETTAI1", nullptr, 0x04},  // 53
    {"HAPPENING_TETTAI2", nullptr, 0x01},  // 54
    {"HAPPENING_TETTAI3", nullptr, 0x01},  // 55
    {"HAPPENING_BUSHOU_SOUZOKU_DAIMYO", nullptr, 0x11},  // 56
    {"HAPPENING_BUSHOU_INIT_SHIRO", nullptr, 0x14},  // 57
    {"HAPPENING_BUSHOU_KEISHOU", nullptr, 0x50},  // 58
    {"HAPPENING_TOUSHU_CHANGE", nullptr, 0x10},  // 59
    {"HAPPENING_DAIMYOU_SHIKIN", nullptr, 0x41},  // 60
    {"HAPPENING_BUSHOU_MOVE", nullptr, 0x14},  // 61
    {"HAPPENING_GAME_END", nullptr, 0x00},  // 62
    {"HAPPENING_GAME_END2", nullptr, 0x01},  // 63
    {"HAPPENING_SUBROUTINE_CALL", nullptr, 0x40},  // 64
    {"HAPPENING_SAVE_READ_ONLY_DATA", nullptr, 0x00},  // 65
    {"HAPPENING_QUESTION_MULTI", nullptr, 0xC0},  // 66
    {"HAPPENING_INPUT_NUMBER", nullptr, 0xC0},  // 67
};

// Owns the events: erasing an entry destroys its event, while growth moves only the pointers, so
// an event's address stays valid as others are added.
std::vector<std::unique_ptr<CConditionalEvent>> g_conditionalEvents;
int g_conditionalEventCount = 0;

// The header's initialisers do the work: zero counts, empty strings, loopType 0. Loading relies on
// them for whatever the archive does not supply.
CConditionalEvent::CConditionalEvent() = default;
CConditionalEvent::~CConditionalEvent() = default;

namespace {

// Serves conditions and happenings alike, since CEventHappening is an alias of CEventCondition.
// The record is positional, without tags or a length, so a change to one branch needs the same
// change in the other or everything read afterwards is out of step.
void SerializeLine(CArchive& ar, CEventCondition& c)
{
    if (ar.IsStoring()) {
        ar << c.type;
        // All six entries are written whatever the type uses: 2 bytes of type and 6 * 2 of arg
        // make 14 before the strings.
        for (short a : c.arg)
            ar << a;
        ar << c.data1 << c.data2;
    } else {
        ar >> c.type;
        // The reference matters: a copy would consume the archive's value and leave arg unchanged.
        for (short& a : c.arg)
            ar >> a;
        ar >> c.data1 >> c.data2;
    }
}

}  // namespace

// On loading, a short read or a bad count throws CArchiveException with this event untouched, but
// the archive position has already moved on.
void CConditionalEvent::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // Byte 1 marks a versioned record and the short after it is the version. Loading tests
        // this byte first, so nothing may be written ahead of it.
        ar << static_cast<BYTE>(1) << static_cast<short>(1);
        ar.Write(title, sizeof title);
        ar << startYear << endYear << startMonth << endMonth;
        ar << static_cast<BYTE>(conditionCount);
        // Entries at or past the count are not stored and come back as defaults.
        for (int i = 0; i < conditionCount; ++i)
            SerializeLine(ar, conditions[i]);
        ar << flags << happeningCount;
        for (int i = 0; i < happeningCount; ++i)
            SerializeLine(ar, happenings[i]);
        ar << message << loopType << loopVariable;
        return;
    }

    // Read into a staging record: a damaged or short event leaves this one
    // as it was.
    std::unique_ptr<CConditionalEvent> st(new CConditionalEvent);
    BYTE first = 0;
    ar >> first;
    short version = 0;
    char t[sizeof title];
    // Any other value is the first title character of a record without marker or version: 0x41
    // becomes t[0] = 'A', the other 50 bytes follow, and version stays 0.
    if (first == 1) {
        ar >> version;
        if (ar.Read(t, sizeof t) != sizeof t)
            throw CArchiveException(CArchiveException::endOfFile);
    } else {
        t[0] = static_cast<char>(first);
        if (ar.Read(t + 1, sizeof t - 1) != sizeof t - 1)
            throw CArchiveException(CArchiveException::endOfFile);
    }
    // The 51 bytes come straight from the archive and may hold no NUL, so the last is forced and
    // the text is at most 50 bytes.
    t[sizeof t - 1] = '\0';
    std::memcpy(st->title, t, sizeof title);
    ar >> st->startYear >> st->endYear >> st->startMonth >> st->endMonth;
    BYTE n = 0;
    ar >> n;
    // Tested while still unsigned: 200 would become -56 as a signed char, the loop would be
    // skipped and the rest misread. The limit also keeps the loop inside conditions[].
    if (n > EVENT_CONDITION_MAX)
        throw CArchiveException(CArchiveException::generic);
    st->conditionCount = static_cast<signed char>(n);
    for (int i = 0; i < st->conditionCount; ++i)
        SerializeLine(ar, st->conditions[i]);
    ar >> st->flags >> st->happeningCount;
    // This count is a signed int, so both ends are tested; 51 would write past happenings[].
    if (st->happeningCount < 0 || st->happeningCount > EVENT_HAPPENING_MAX)
        throw CArchiveException(CArchiveException::generic);
    for (int i = 0; i < st->happeningCount; ++i)
        SerializeLine(ar, st->happenings[i]);
    ar >> st->message;
    // Versionless records end at message, so loopType stays 0 and loopVariable empty. Further
    // fields would need a higher version and their own test, since version 1 records do not
    // contain them.
    if (version > 0)
        ar >> st->loopType >> st->loopVariable;
    *this = *st;
}
