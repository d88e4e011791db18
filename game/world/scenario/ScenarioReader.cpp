// The scenario reader: the load's order, the header keys and the end-of-load
// steps. The lexer is in ScenarioLexer.cpp, the sections in ScenarioSection*.cpp.
#include "ScenarioReader.h"

#include "ConditionalEvent.h"
#include "ControlBmp.h"
#include "Cp932.h"
#include "CtrlDulMap.h"
#include "EmbeddedFile.h"
#include "IdDictionary.h"
#include "ScenarioErrors.h"
#include "ScenarioEvent.h"
#include "ScenarioMessage.h"
#include "ScenarioTables.h"
#include "WordAssign.h"

#include <cstring>

namespace {

int DefaultMapLoader(ZoDulMap::CCtrlDulMap& map, const char* path)
{
    return map.LoadDulMap(path);
}

// SetScenarioMapLoader replaces nullptr with the default, so this is never null and
// LoadScenarioMap calls it unchecked.
ScenarioMapLoader s_mapLoader = DefaultMapLoader;
ScenarioOpeningPresenter s_openingPresenter = nullptr;

// Header keys that take one integer and store it unchanged.
struct IntKey {
    const char* key;
    int* target;
};

// MainMapMinimumWidth and MapMinWidth are two spellings for one setting; if a scenario has both,
// the later one counts.
const IntKey kIntKeys[] = {
    {"StartYear", &g_startYear},
    {"StartMonth", &g_startMonth},
    {"ShiroDotSize", &g_shiroDotSize},
    {"ShiroHyourouMax", &g_shiroHyourouMax},
    {"UchijiniKakuritsu", &g_uchijiniKakuritsu},
    {"SeppukuKakuritsu", &g_seppukuKakuritsu},
    {"JuuzokuJoukenHosei", &g_juuzokuJoukenHosei},
    {"ShinjuuJoukenHosei", &g_shinjuuJoukenHosei},
    {"DokuritsuJoukenHosei", &g_dokuritsuJoukenHosei},
    {"MainMapMinimumWidth", &g_mainMapMinimumWidth},
    {"MapMinWidth", &g_mainMapMinimumWidth},
    {"KouekisenPrice", &g_kouekisenPrice},
    {"GunsenPrice", &g_gunsenPrice},
};

const char* const kRoadCostKeys[4] = {"RoadCostBroad", "RoadCostNarrow", "RoadCostMountain",
                                      "RoadCostSea"};

// The position is the index into g_pictureIds. All PICTURE_ID_COUNT entries have to be filled,
// because ReadHeaderKey compares each with strcmp and a missing one would be a null pointer.
const char* const kPictureKeys[PICTURE_ID_COUNT] = {
    "KouzanPicture", "KouekisenPicture", "KouekisenReturnPicture", "GunsenPicture",
    "GunsenCompletePicture", "GunsenLargePicture", "TeppouPicture", "GunsenUnitPictureR",
    "GunsenUnitPictureL",
};

// Section keywords that need a map: the default map is loaded before the
// first of them when no MapFile key came before.
const char* const kMapSections[] = {
    "TeppouSeisan", "TeppouKounyuu", "TeppouKounyuuMonth", "TradingMonth", "TradingKuni",
    "TradingPort", "Daimyou", "ShiroType", "Shiro", "ShiroConnect", "Bushou", "Doumei",
    "KuniArea", "SnowKakuritsu", "RainKakuritsu", "Event", "EventDetail", "ColorPallet",
    "Label", "ConditionalEvent",
};

bool IsHexDigit(int c, int& value)
{
    if (c >= '0' && c <= '9')
        value = c - '0';
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    else
        return false;
    return true;
}

// Keeps the separator, so that a file name can be appended directly: "maps/a.txt" gives "maps/",
// and "a.txt" gives an empty text.
CString FolderOf(const char* path)
{
    const CString p(path);
    int cut = -1;
    for (int i = 0; i < p.GetLength(); ++i) {
        const unsigned char c = static_cast<unsigned char>(p[i]);
        // In CP932 a trail byte can have the value of a backslash, as in 0x95 0x5C. The pair is
        // stepped over whole, or the folder could be cut inside a character.
        if (IsCp932LeadByte(c) && i + 1 < p.GetLength()) {
            ++i;
            continue;
        }
        if (c == '\\' || c == '/' || c == ':')
            cut = i;
    }
    return p.Left(cut + 1);
}

}  // namespace

ScenarioMapLoader SetScenarioMapLoader(ScenarioMapLoader loader)
{
    ScenarioMapLoader old = s_mapLoader;
    s_mapLoader = loader ? loader : DefaultMapLoader;
    return old;
}

ScenarioOpeningPresenter SetScenarioOpeningPresenter(ScenarioOpeningPresenter presenter)
{
    ScenarioOpeningPresenter old = s_openingPresenter;
    s_openingPresenter = presenter;
    return old;
}

// Each id table is one zeroed block with ID_SLOT bytes per entry, so entry i starts at i *
// ID_SLOT. The limit passed to AddNewId must stay within the number of slots made here.
CScenarioReader::CScenarioReader()
    : daimyouIds(static_cast<size_t>(DAIMYOU_ID_MAX) * ID_SLOT),
      shiroTypeIds(static_cast<size_t>(SHIRO_TYPE_ID_MAX) * ID_SLOT),
      shiroIds(static_cast<size_t>(SHIRO_ID_MAX) * ID_SLOT),
      bushouIds(static_cast<size_t>(BUSHOU_ID_MAX) * ID_SLOT),
      partnerIds(static_cast<size_t>(PARTNER_ID_MAX) * ID_SLOT),
      kounyuuIds(static_cast<size_t>(KOUNYUU_ID_MAX) * ID_SLOT),
      eventIds(static_cast<size_t>(EVENT_ID_MAX) * ID_SLOT),
      condEventIds(static_cast<size_t>(COND_EVENT_ID_MAX) * ID_SLOT)
{
}

CScenarioReader::~CScenarioReader()
{
    CloseFile();
}

// OpenFile calls this after each successful open, for a cipher copy as well as for a load. Route
// point 0 is set to -1 and counted from the start, which is why OpenFile begins routePointCount at
// 1.
void CScenarioReader::ResetOpenTables()
{
    g_conditionalEvents.clear();
    g_routePoints[0].x = -1;
    g_routePoints[0].y = -1;
    for (COLORREF& c : g_colorPallet)
        c = 0xFFFFFF;
}

int CScenarioReader::FindIdIn(const std::vector<char>& ids, int count, const char* id)
{
    for (int i = 0; i < count; ++i)
        if (std::strcmp(IdAt(ids, i), id) == 0)
            return i;
    return -1;
}

// The slot is cleared first so that no tail of an earlier, longer id stays behind the new one. At
// most ID_MAX characters are copied; AddNewId has refused longer ids before it gets here.
void CScenarioReader::StoreId(std::vector<char>& ids, int index, const char* id)
{
    char* slot = &ids[static_cast<size_t>(index) * ID_SLOT];
    std::memset(slot, 0, ID_SLOT);
    std::strncpy(slot, id, ID_MAX);
}

int CScenarioReader::IdRefused(const char* id, int count, int limit, IdErrors errors)
{
    if (count >= limit)
        return errors.full;
    if (std::strlen(id) > ID_MAX)
        return errors.tooLong;
    return 0;
}

// Checks first and stores last, so a refused id changes neither the table nor the index. The id
// goes into slot number count, and since count is passed by value, raising it is left to the
// caller.
int CScenarioReader::AddNewId(const char* id, std::vector<char>& ids, IdIndex& index, int count,
                              int limit, IdErrors errors)
{
    if (int e = IdRefused(id, count, limit, errors))
        return e;
    if (Lookup(index, id) >= 0)
        return errors.taken;
    StoreId(ids, count, id);
    Remember(index, id, count);
    return 0;
}

// For tables without an index: find does the search when given, otherwise the stored ids are
// compared in turn.
int CScenarioReader::AddNewId(const char* id, std::vector<char>& ids, int count, int limit,
                              IdErrors errors, FindId find)
{
    if (int e = IdRefused(id, count, limit, errors))
        return e;
    if ((find ? (this->*find)(id) : FindIdIn(ids, count, id)) >= 0)
        return errors.taken;
    StoreId(ids, count, id);
    return 0;
}

// The index is built on the first lookup and reused afterwards. OpenFile and LoadScenarioMap clear
// kuniIndexed to have it rebuilt; other code that changes the map's m_pKuni would have to do the
// same.
int CScenarioReader::KuniIdToNo(const char* id) const
{
    if (!kuniIndexed) {
        const ZoDulMap::CCtrlDulMap& map = GetMapCtrl();
        kuniIndex.Clear();
        for (int i = 0; i < map.m_KuniCount; ++i)
            kuniIndex.Insert(map.m_pKuni[i].Id, i);
        kuniIndexed = true;
    }
    return kuniIndex.Find(id);
}

// Returns error code 13 for an unknown id or a number from KUNI_MAX up. kuni is written in either
// case, so its value counts only after a result of 0.
int CScenarioReader::KuniNo(const char* id, int& kuni) const
{
    kuni = KuniIdToNo(id);
    return kuni < 0 || kuni >= KUNI_MAX ? 13 : 0;
}

int CScenarioReader::RegionIdToNo(const char* id) const
{
    return GetMapCtrl().RegionIdToNo(const_cast<char*>(id));
}

int CScenarioReader::ImageIdToNo(const char* id) const
{
    const ZoDulMap::CCtrlDulMap& map = GetMapCtrl();
    for (int i = 0; i < map.m_ImageCount; ++i)
        if (map.m_ImageId[i] == id)
            return i;
    return -1;
}

// --- Token helpers ----------------------------------------------------------

int CScenarioReader::Token(char* buffer, int capacity, bool keep)
{
    // ReadToken replaces the capture member with its argument, so the current value is passed on
    // to keep a running capture alive.
    return ReadToken(buffer, capacity, capture, keep);
}

int CScenarioReader::ExpectMore(char* buffer, int capacity, bool keep)
{
    return Token(buffer, capacity, keep) == TOKEN_MORE ? 0 : SE_SYNTAX;
}

int CScenarioReader::ExpectEol(char* buffer, int capacity, bool keep)
{
    return Token(buffer, capacity, keep) == TOKEN_EOL ? 0 : SE_SYNTAX;
}

// more tells whether another field must follow on the line. With false the field has to be the
// last one, and an extra value is a syntax error rather than being ignored.
int CScenarioReader::ReadIntField(int& value, bool more)
{
    char buffer[TOKEN_CAP];
    const int err = more ? ExpectMore(buffer) : ExpectEol(buffer);
    if (err)
        return err;
    return ParseInt(buffer, value) ? SE_INT : 0;
}

int CScenarioReader::ReadRealField(double& value, bool more)
{
    char buffer[TOKEN_CAP];
    const int err = more ? ExpectMore(buffer) : ExpectEol(buffer);
    if (err)
        return err;
    return ParseReal(buffer, value) ? SE_REAL : 0;
}

int CScenarioReader::ReadIntInRange(int& value, bool more, int low, int high, int error)
{
    if (int e = ReadIntField(value, more))
        return e;
    return value < low || value > high ? error : 0;
}

// The last field has to end the line: for a count of 3 the results must be more, more, end of
// line. On an error the fields before it are already stored.
int CScenarioReader::ReadIntFields(int* values, int count)
{
    for (int i = 0; i < count; ++i)
        if (int e = ReadIntField(values[i], i < count - 1))
            return e;
    return 0;
}

int CScenarioReader::ReadRealFields(double* values, int count)
{
    for (int i = 0; i < count; ++i)
        if (int e = ReadRealField(values[i], i < count - 1))
            return e;
    return 0;
}

// maxLength counts bytes. ReadToken cuts a long token to capacity - 1 bytes without an error, so
// capacity must be at least maxLength + 2, or an overlong name would pass as a fitting one.
int CScenarioReader::ReadName(char* buffer, bool more, size_t maxLength, int error, int capacity)
{
    if (int e = more ? ExpectMore(buffer, capacity) : ExpectEol(buffer, capacity))
        return e;
    return std::strlen(buffer) > maxLength ? error : 0;
}

// Gives SECTION_END for a closing brace, 0 when further fields follow, and a syntax error for a
// line with a single token or for the end of the file.
int CScenarioReader::ReadLineStart(char* buffer, int capacity)
{
    const int r = Token(buffer, capacity);
    if (std::strcmp(buffer, "}") == 0 && r != TOKEN_EOF)
        return SECTION_END;
    return r == TOKEN_MORE ? 0 : SE_SYNTAX;
}

int CScenarioReader::ReadBraceOpen()
{
    char buffer[TOKEN_CAP];
    if (Token(buffer) != TOKEN_EOL || std::strcmp(buffer, "{") != 0)
        return SE_SYNTAX;
    return 0;
}

// Each line has to be a single token, so text with a colon, comma or blank must be quoted.
// ReadToken skips empty lines; a line holding just "" adds one. text is replaced only when the
// closing brace is found.
int CScenarioReader::ReadTextBlock(CString& text)
{
    std::vector<char> buffer(LINE_CAP);
    CString result;
    for (;;) {
        const int r = Token(buffer.data(), LINE_CAP, true);
        if (std::strcmp(buffer.data(), "}") == 0 && r != TOKEN_EOF)
            break;
        if (r != TOKEN_EOL)
            return SE_SYNTAX;
        result += buffer.data();
        result += '\n';
    }
    text = result;
    return 0;
}

CString CScenarioReader::ExpandNewlines(const char* text)
{
    CString out;
    for (const char* p = text; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        // As in FolderOf, a trail byte can look like a backslash; followed by an n it would be
        // taken for a line break if the pair were not copied whole.
        if (IsCp932LeadByte(c) && p[1]) {
            out += *p;
            out += *++p;
        } else if (c == '\\' && p[1] == 'n') {
            out += '\n';
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

// --- The load ---------------------------------------------------------------

void CScenarioReader::ResetDefaults()
{
    // Runs before the first key is read, so a setting the scenario leaves out gets its default and
    // not the value of the previous load.
    standardAge = ScenarioDefault::STANDARD_AGE;
    scenarioVer = 1;
    mapLoaded = false;
    ResetScenarioSettings();
    g_routeRects.clear();
    for (KUNI_AREA& a : g_kuniArea)
        a = KUNI_AREA();
    for (SHIRO_INIT& s : g_shiroInit)
        s.route[0] = -1;
    mainMapSet = 0;
    std::memset(mainMapRect, 0, sizeof mainMapRect);
    for (DAIMYOU_INIT& d : g_daimyouInit)
        d = DAIMYOU_INIT();
    std::memset(shiroPerKuni, 0, sizeof shiroPerKuni);
    openingText.Empty();
    detailText.Empty();
    for (TEPPOU_SEISAN& t : g_teppouSeisan)
        t = TEPPOU_SEISAN();
    for (int i = 0; i < 3; ++i) {
        teppouCost[i] = ScenarioDefault::TEPPOU_COST[i];
        teppouSoubiRitsu[i] = ScenarioDefault::TEPPOU_SOUBI_RITSU[i];
    }
    teppouCost[3] = 0.0;
    teppouSoubiRitsu[3] = 0.0;
    for (BYTE& k : teppouKouka)
        k = ScenarioDefault::TEPPOU_KOUKA;
    g_gunsenTable.m_count = 0;
    g_scenarioMessages.RemoveAll();
    ResetWordAssign();
    openingImage.Empty();
    endingImage.Empty();
    bgmNormal.Empty();
    bgmBattle.Empty();
    enciphered = 0;
    checkValueValid = true;
}

// Returns 0 or an error code. A file that cannot be opened gives SE_FILE at once, with no notice
// and with the previous scenario's tables untouched. Later errors are shown and FinishLoad still
// runs, so the global counts then describe the part read before the error.
int CScenarioReader::LoadScenarioFile(const char* path)
{
    if (OpenFile(path))
        return SE_FILE;
    scenarioFolder = FolderOf(path);
    ResetDefaults();

    int code = ReadHeaderLoop();

    if (code) {
        CString message;
        // tokenLine is the line on which the last token began, while line may already have moved
        // past its line feed.
        message.Format("%s(Line No.%d) %s", ScenarioErrorText(code), tokenLine,
                       static_cast<const char*>(detailText));
        ScenarioMessage(message);
    } else if (enciphered && (!checkValueValid || checkValue != cipherSum)) {
        // The sum is compared only after the loop, because it is complete only when the whole body
        // has been deciphered.
        code = SE_CIPHER;
        CString message;
        message.Format("%s", ScenarioErrorText(code));
        ScenarioMessage(message);
    } else {
        if (!openingText.IsEmpty())
            ShowOpening();
        // The scenario's folder is tried first and the program folder second. Without an EndingImg
        // key the picture of the previous load is freed, so that it does not show up in this one.
        if (!endingImage.IsEmpty()) {
            if (!g_endingImage.LoadFile(scenarioFolder + endingImage))
                g_endingImage.LoadFile(g_programFolder + endingImage);
        } else {
            g_endingImage.Free();
        }
        g_bgmNormal = bgmNormal.IsEmpty() ? CString() : scenarioFolder + bgmNormal;
        g_bgmBattle = bgmBattle.IsEmpty() ? CString() : scenarioFolder + bgmBattle;
    }

    FinishLoad();
    return code;
}

void CScenarioReader::ShowOpening()
{
    ZoBmp::CControlBmp picture;
    bool loaded = false;
    if (!openingImage.IsEmpty()) {
        loaded = picture.LoadImageFile(scenarioFolder + openingImage) ||
                 picture.LoadImageFile(g_programFolder + openingImage);
    }
    // picture lives only until this method returns, so a presenter must be done with the pointer
    // by then. A picture found in neither folder is passed as nullptr.
    if (s_openingPresenter)
        s_openingPresenter(openingText, g_title, loaded ? &picture : nullptr, RGB(255, 255, 255));
}

// Hands the counts and values gathered in members over to the globals, and the id tables to the
// dictionary. Both get the same counts, so an index means the same entry in either.
void CScenarioReader::FinishLoad()
{
    g_daimyouInitCount = daimyouCount;
    g_bushouInitCount = bushouCount;
    g_shiroTypeCount = shiroTypeCount;
    g_shiroCount = shiroCount;
    g_doumeiInitCount = doumeiCount;
    g_tradingPartnerCount = partnerCount;
    g_teppouKounyuuCount = kounyuuCount;
    g_scenarioEventCount = eventCount;
    g_conditionalEventCount = condEventCount;
    g_labelCount = labelCount;
    g_routePointCount = routePointCount;
    for (int i = 0; i < 4; ++i) {
        g_teppouCost[i] = teppouCost[i];
        g_teppouSoubiRitsu[i] = teppouSoubiRitsu[i];
        g_teppouKouka[i] = teppouKouka[i];
    }
    g_mainMapRect.set = mainMapSet;
    g_mainMapRect.left = mainMapRect[0];
    g_mainMapRect.top = mainMapRect[1];
    g_mainMapRect.right = mainMapRect[2];
    g_mainMapRect.bottom = mainMapRect[3];

    CloseFile();

    g_idDictionary.SetDaimyouIds(daimyouCount, daimyouIds.data());
    g_idDictionary.SetShiroTypeIds(shiroTypeCount, shiroTypeIds.data());
    g_idDictionary.SetShiroIds(shiroCount, shiroIds.data());
    g_idDictionary.SetBushouIds(bushouCount, bushouIds.data());
    g_idDictionary.SetEventIds(eventCount, eventIds.data());
    g_idDictionary.SetConditionalEventIds(condEventCount, condEventIds.data());
    g_idDictionary.SetTradingPartnerIds(partnerCount, partnerIds.data());
    g_idDictionary.SetTeppouKounyuuIds(kounyuuCount, kounyuuIds.data());

    MarkWaterRoutes();
    if (shiroTypeCount == 0)
        CreateDefaultShiroTypes();
}

// A key is offered to ReadHeaderKey first and to ReadSection if that does not know it; one that
// neither knows is a syntax error. The end of the file between keys is the normal end, while
// ReadHeaderKey treats it as an error where a value is due.
int CScenarioReader::ReadHeaderLoop()
{
    char key[TOKEN_CAP];
    for (;;) {
        const int r = Token(key);
        if (r == TOKEN_EOF)
            return 0;
        bool handled = false;
        bool stop = false;
        int code = ReadHeaderKey(key, handled, stop);
        if (code)
            return code;
        if (stop)
            return 0;
        if (handled)
            continue;
        code = ReadSection(key, handled);
        if (code)
            return code;
        if (!handled)
            return SE_SYNTAX;
    }
}

// -1 stands for the value NORMAL. An unknown name leaves -1 in index too, but with error code 100.
int CScenarioReader::ReadPicture(const char* value, int& index)
{
    if (std::strcmp(value, "NORMAL") == 0) {
        index = -1;
        return 0;
    }
    index = ImageIdToNo(value);
    return index < 0 ? 100 : 0;
}

int CScenarioReader::ReadCipherHeader()
{
    enciphered = 1;
    // These two start at 0 for the body. The fields ahead of it are deciphered with counters of
    // their own and leave these untouched.
    cipherCount = 0;
    cipherSum = 0;
    // The game never asks for the password: its field is read and dropped.
    ReadCipherFields(nullptr);
    return 0;
}

// Reads the password field up to its space, then the check field, straight from the file.
// ReadToken may already have taken the first enciphered byte into pushback, so that byte is handed
// to DecipherChar as first; without it the field would lose a character and its key would be out
// of step.
void CScenarioReader::ReadCipherFields(std::string* password)
{
    std::uint32_t count = 0;
    std::uint32_t sum = 0;
    int first = pushback;
    pushback = 0;
    for (int n = 0; n < 99; ++n) {
        const int c = DecipherChar(file, count, sum, first);
        first = 0;
        if (c < 0 || c == ' ')
            break;
        if (password)
            *password += static_cast<char>(c);
    }
    // The check field: 8 hexadecimal digits.
    count = 0;
    sum = 0;
    checkValue = 0;
    checkValueValid = true;
    for (int n = 0; n < 8; ++n) {
        const int c = DecipherChar(file, count, sum, 0);
        // A bad character counts as digit 0 and marks the value invalid; the loop still runs eight
        // times, so the body starts at its proper place. The highest digit comes first: "00001a2b"
        // gives 0x1a2b.
        int digit = 0;
        if (c < 0 || !IsHexDigit(c, digit))
            checkValueValid = false;
        checkValue = (checkValue << 4) | static_cast<std::uint32_t>(digit);
    }
}

// handled is true on an error as well, so only a result of 0 with handled false sends the key on
// to ReadSection.
int CScenarioReader::ReadHeaderKey(const char* key, bool& handled, bool& stop)
{
    char value[TOKEN_CAP];
    handled = true;

    // Every header key has at least one value; a file that ends before it
    // is a syntax error, never a silent end of the load.
    auto readValue = [&](int& result) -> int {
        result = Token(value);
        return result == TOKEN_EOF ? SE_SYNTAX : 0;
    };
    int r = 0;
    // An integer value; target keeps its value when the text is no integer.
    auto readInt = [&](int& target) -> int {
        if (int e = readValue(r))
            return e;
        return ParseInt(value, target) ? SE_INT : 0;
    };

    for (const IntKey& k : kIntKeys)
        if (std::strcmp(key, k.key) == 0)
            return readInt(*k.target);
    for (int i = 0; i < 4; ++i) {
        if (std::strcmp(key, kRoadCostKeys[i]) == 0) {
            if (int e = readValue(r))
                return e;
            double v;
            if (ParseReal(value, v))
                return SE_REAL;
            // Converting a double outside the range of int is undefined, so it is refused first; a
            // long row of digits can even reach infinity. Inside the range the fraction is
            // dropped: 2.9 gives 2.
            if (!(v > -2147483648.0 && v < 2147483648.0))
                return SE_REAL;
            g_roadCost[i] = static_cast<int>(v);
            return 0;
        }
    }
    for (int i = 0; i < PICTURE_ID_COUNT; ++i) {
        if (std::strcmp(key, kPictureKeys[i]) == 0) {
            if (int e = readValue(r))
                return e;
            return ReadPicture(value, g_pictureIds[i]);
        }
    }

    if (std::strcmp(key, "Secret") == 0) {
        return readValue(r);
    }
    if (std::strcmp(key, "Cipher") == 0) {
        if (int e = readValue(r))
            return e;
        return ReadCipherHeader();
    }
    if (std::strcmp(key, "MapFile") == 0) {
        if (int e = readValue(r))
            return e;
        mapLoaded = true;
        return LoadScenarioMap(value);
    }
    if (std::strcmp(key, "ScenarioVer") == 0)
        return readInt(scenarioVer);
    if (std::strcmp(key, "Title") == 0) {
        if (int e = readValue(r))
            return e;
        g_title = value;
        return 0;
    }
    if (std::strcmp(key, "Ending") == 0) {
        if (int e = readValue(r))
            return e;
        if (std::strcmp(value, "{") == 0)
            return ReadEnding();
        g_endingText = CString("%Player%") + value;
        return 0;
    }
    if (std::strcmp(key, "Opening") == 0) {
        if (int e = readValue(r))
            return e;
        if (std::strcmp(value, "{") != 0)
            return SE_SYNTAX;
        return ReadOpening();
    }
    if (std::strcmp(key, "HeiUnit") == 0) {
        int v;
        if (int e = readInt(v))
            return e;
        // The soldier unit divides every troop count: only 1 and 10 exist.
        if (v != 1 && v != 10)
            return SE_HEI_UNIT;
        g_heiUnit = v;
        return 0;
    }
    if (std::strcmp(key, "DistanceLimit") == 0) {
        int v;
        if (int e = readInt(v))
            return e;
        // A limit of 0 or less would make every move impossible.
        if (v <= 0 || v > 100000000)
            return SE_DISTANCE_LIMIT;
        // Up to ScenarioVer 4 the limit is scaled by 20, later by 10: 300 becomes 6000 or 3000.
        // ScenarioVer has to stand before this key, otherwise the default version 1 decides. The
        // upper bound above keeps the product within int, as 100000000 * 20 is 2000000000.
        g_distanceLimit = scenarioVer <= 4 ? v * 20 : v * 10;
        return 0;
    }
    if (std::strcmp(key, "ShiroOffset") == 0) {
        int x, y;
        if (int e = ReadIntField(x, true))
            return e;
        if (int e = ReadIntField(y, false))
            return e;
        g_shiroOffset[0] = x;
        g_shiroOffset[1] = y;
        return 0;
    }
    if (std::strcmp(key, "ShiroNameOffset") == 0)
        return ReadIntField(g_shiroNameOffset, false);
    if (std::strcmp(key, "DaimyouNameOffset") == 0)
        return ReadIntField(g_daimyouNameOffset, false);
    if (std::strcmp(key, "BGM") == 0) {
        if (int e = readValue(r))
            return e;
        // value is reused for the second name, so the first is copied out. The members are set
        // once both names are there.
        CString first = value;
        if (int e = readValue(r))
            return e;
        bgmNormal = first;
        bgmBattle = value;
        return 0;
    }
    if (std::strcmp(key, "StandardAge") == 0)
        return readInt(standardAge);
    struct YesNoKey {
        const char* key;
        BYTE* byteTarget;
        int* intTarget;
    };
    const YesNoKey yesNo[] = {
        {"BushouHojuu", &g_bushouHojuu, nullptr},
        {"Kishuu", nullptr, &g_kishuu},
        {"Keiryaku", &g_keiryaku, nullptr},
        {"TekiJouTsuuka", &g_tekiJouTsuuka, nullptr},
    };
    for (const YesNoKey& k : yesNo) {
        if (std::strcmp(key, k.key) == 0) {
            if (int e = readValue(r))
                return e;
            int v;
            if (std::strcmp(value, "YES") == 0)
                v = 1;
            else if (std::strcmp(value, "NO") == 0)
                v = 0;
            else
                return SE_SYNTAX;
            if (k.byteTarget)
                *k.byteTarget = static_cast<BYTE>(v);
            else
                *k.intTarget = v;
            return 0;
        }
    }
    if (std::strcmp(key, "Language") == 0) {
        if (int e = readValue(r))
            return e;
        if (std::strcmp(value, "JAPANESE") == 0)
            g_language = 0;
        else if (std::strcmp(value, "CHINESE_GB2312") == 0)
            g_language = 1;
        else
            return SE_SYNTAX;
        return 0;
    }
    if (std::strcmp(key, "OpeningImg") == 0) {
        if (int e = readValue(r))
            return e;
        openingImage = value;
        return 0;
    }
    if (std::strcmp(key, "EndingImg") == 0) {
        if (int e = readValue(r))
            return e;
        endingImage = value;
        return 0;
    }
    handled = false;
    (void)stop;
    return 0;
}

int CScenarioReader::ReadSection(const char* key, bool& handled)
{
    handled = true;
    if (std::strcmp(key, "MainMapKakudai") == 0)
        return ReadMainMapKakudai();
    if (std::strcmp(key, "TeppouCost") == 0)
        return ReadTeppouCost();
    if (std::strcmp(key, "TeppouSoubiRitsu") == 0)
        return ReadTeppouSoubiRitsu();
    if (std::strcmp(key, "TeppouKouka") == 0)
        return ReadTeppouKouka();

    struct Section {
        const char* key;
        int (CScenarioReader::*parse)();
    };
    static const Section kFirstGroup[] = {
        {"WordAssign", &CScenarioReader::ReadWordAssign},
        {"Trading", &CScenarioReader::ReadTrading},
        {"TradingPartner", &CScenarioReader::ReadTradingPartner},
    };
    static const Section kSecondGroup[] = {
        {"TeppouSeisan", &CScenarioReader::ReadTeppouSeisan},
        {"TeppouKounyuu", &CScenarioReader::ReadTeppouKounyuu},
        {"TeppouKounyuuMonth", &CScenarioReader::ReadTeppouKounyuuMonth},
        {"TradingMonth", &CScenarioReader::ReadTradingMonth},
        {"TradingKuni", &CScenarioReader::ReadTradingKuni},
        {"TradingPort", &CScenarioReader::ReadTradingPort},
        {"Daimyou", &CScenarioReader::ReadDaimyou},
        {"ShiroType", &CScenarioReader::ReadShiroType},
        {"Shiro", &CScenarioReader::ReadShiro},
        {"ShiroConnect", &CScenarioReader::ReadShiroConnect},
        {"Bushou", &CScenarioReader::ReadBushou},
        {"Doumei", &CScenarioReader::ReadDoumei},
        {"KuniArea", &CScenarioReader::ReadKuniArea},
        {"SnowKakuritsu", &CScenarioReader::ReadSnowKakuritsu},
        {"RainKakuritsu", &CScenarioReader::ReadRainKakuritsu},
        {"Event", &CScenarioReader::ReadEvent},
        {"EventDetail", &CScenarioReader::ReadEventDetail},
        {"ColorPallet", &CScenarioReader::ReadColorPallet},
        {"Label", &CScenarioReader::ReadLabel},
        {"ConditionalEvent", &CScenarioReader::ReadConditionalEvent},
    };
    // Compares just the number of entries, so a section renamed in one list has to be renamed by
    // hand in the other.
    static_assert(sizeof kSecondGroup / sizeof kSecondGroup[0] ==
                      sizeof kMapSections / sizeof kMapSections[0],
                  "every second-group section needs the map");

    auto open = [&](const Section& s) -> int {
        char brace[TOKEN_CAP];
        // The brace may stand on the key's line or on a later one, since ReadToken skips line
        // feeds ahead of a token.
        const int r = Token(brace);
        if (r == TOKEN_EOF || std::strcmp(brace, "{") != 0)
            return SE_SYNTAX;
        return (this->*s.parse)();
    };
    for (const Section& s : kFirstGroup)
        if (std::strcmp(key, s.key) == 0)
            return open(s);
    for (const Section& s : kSecondGroup) {
        if (std::strcmp(key, s.key) == 0) {
            if (!mapLoaded) {
                mapLoaded = true;
                if (int e = LoadScenarioMap("default.map"))
                    return e;
            }
            return open(s);
        }
    }
    handled = false;
    return 0;
}

int CScenarioReader::LoadScenarioMap(const char* name)
{
    ZoDulMap::CCtrlDulMap& map = GetMapCtrl();
    // Cleared before the loader changes the map; otherwise KuniIdToNo could go on answering from
    // the index of the map before.
    kuniIndexed = false;
    int r = s_mapLoader(map, scenarioFolder + name);
    // Only result 1 moves on to the program folder; any other failure in the scenario's folder is
    // final and is turned into an error code below.
    if (r == 1)
        r = s_mapLoader(map, g_programFolder + name);
    if (r == ZoDulMap::DULMAP_CANNOT_OPEN)
        return 47;
    if (r == ZoDulMap::DULMAP_TOO_MANY_KUNI)
        return 49;
    if (r != ZoDulMap::DULMAP_LOADED)
        return 48;
    map.TextureSetup();
    g_regionCount = map.m_RegionCount;
    g_kuniCount = map.m_KuniCount;
    // The count has to stay below KUNI_MAX: if that were 100, a map with 99 would pass and one
    // with 100 fail. The global counts are already set when this error is returned.
    if (g_kuniCount >= KUNI_MAX)
        return 49;
    return 0;
}
