// The scenario reader: turns one scenario file (.snr, CP932 text) into the
// game's scenario tables. One object serves one load; the lexer, the per-load
// counters and ID lists, the header values and the decipher state live in it.
#pragma once

#include "Afx.h"
#include "IdIndex.h"
#include "ScenarioStream.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ZoDulMap {
class CCtrlDulMap;
}
namespace ZoBmp {
class CControlBmp;
}
struct SHIRO_TYPE;

// Loads a province-map file into the map object: 0 loaded, 1 cannot open,
// 2 bad contents. The default calls the map's own loader; tests replace it.
using ScenarioMapLoader = int (*)(ZoDulMap::CCtrlDulMap& map, const char* path);
ScenarioMapLoader SetScenarioMapLoader(ScenarioMapLoader loader);

// Shows the scenario's opening text at the end of a successful load: the
// text, the caption (the scenario's title), the opening picture or null, and
// the text colour. LoadScenario shows the long-text window; without a
// presenter (tests, tools) nothing is shown.
using ScenarioOpeningPresenter = void (*)(const CString& text, const CString& caption,
                                          ZoBmp::CControlBmp* picture, COLORREF textColor);
ScenarioOpeningPresenter SetScenarioOpeningPresenter(ScenarioOpeningPresenter presenter);

// The rectangle of the circular arc from the start point through the via
// point to the end point (y grows downward).
void CalcArcBoundingRect(int sx, int sy, int vx, int vy, int ex, int ey, RECT& rect);

class CScenarioReader {
public:
    // Capacities of the reader's ID lists (slots of 26 bytes).
    static constexpr int ID_SLOT = 26;
    static constexpr int ID_MAX = 25;
    static constexpr int DAIMYOU_ID_MAX = 1000;
    static constexpr int SHIRO_TYPE_ID_MAX = 1000;
    static constexpr int SHIRO_ID_MAX = 10000;
    static constexpr int BUSHOU_ID_MAX = 30000;
    static constexpr int PARTNER_ID_MAX = 101;
    static constexpr int KOUNYUU_ID_MAX = 10;
    static constexpr int EVENT_ID_MAX = 200;
    static constexpr int COND_EVENT_ID_MAX = 2000;

    // Token capacities.
    static constexpr int TOKEN_CAP = 100;
    static constexpr int LINE_CAP = 10001;
    static constexpr int CIPHER_CAP = 11001;

    // ReadToken results.
    enum { TOKEN_MORE = 0, TOKEN_EOL = 1, TOKEN_EOF = 2 };

    CScenarioReader();
    CScenarioReader(const CScenarioReader&) = delete;
    CScenarioReader& operator=(const CScenarioReader&) = delete;
    virtual ~CScenarioReader();

#ifdef ZO_WINDOWS
    // The whole load: asks for the scenario file, then LoadScenarioFile with
    // the opening text shown in the long-text window. 0 loaded, 1 the user
    // cancelled, 2 the file could not be opened, else the error code whose
    // message was shown.
    int LoadScenario();
#endif

    // Steps 2 to 11 of a load, without any window: opens the file, resets the
    // scenario values, reads it, reports the first error through
    // ScenarioMessage and fills the world. 0 loaded, 2 the file could not be
    // opened (nothing shown), else the error code that was reported.
    int LoadScenarioFile(const char* path);

    // --- Lexer -------------------------------------------------------------
    bool OpenFile(const char* path);   // true when opening failed
    void CloseFile();
    int ReadChar()
    {
        int c;
        if (pushback) {
            c = pushback;
            pushback = 0;
        } else if (enciphered) {
            c = DecipherChar(file, cipherCount, cipherSum, 0);
        } else {
            c = file.GetByte();
        }
        if (capture && c >= 0)
            *capture += static_cast<char>(c);
        return c;
    }
    int ReadToken(char* buffer, int capacity, CString* capture, bool keepDelimitersInQuotes);
    static bool ParseInt(const char* text, int& value);     // true on failure
    static bool ParseReal(const char* text, double& value); // true on failure

    // --- Cipher steps ------------------------------------------------------
    static int DecipherChar(CScenarioStream& stream, std::uint32_t& cipherCount,
                            std::uint32_t& cipherSum, int first);
    static void EncipherLine(char* output, const char* text, std::uint32_t& cipherCount,
                             std::uint32_t& cipherSum);
    // Enciphers size bytes of any value (0 included) into output, which holds
    // at least twice size; returns the characters written (no terminator).
    static size_t EncipherBytes(char* output, const void* data, size_t size,
                                std::uint32_t& cipherCount, std::uint32_t& cipherSum);

    // The enciphered form keeps a scenario from casual editing; it is not
    // secrecy: the game reads an enciphered file without any password. The
    // password field holds a one-way verifier of the password (PBKDF2 with
    // the check digits as salt), never the password itself.
    static constexpr unsigned PASSWORD_ITERATIONS = 10000;
    static std::string PasswordVerifier(const char* password, std::uint32_t checkValue);

    // Writes an enciphered copy of the plain scenario at source to output,
    // or a plain copy of the enciphered scenario at source when the password
    // matches. The output is replaced only when the whole copy is ready;
    // every failure is reported through ScenarioMessage and returns false.
    bool EncipherScenario(const char* sourcePath, const char* outputPath, const char* password);
    bool DecipherScenario(const char* sourcePath, const char* outputPath, const char* password);

    // --- Sections ----------------------------------------------------------
    int LoadScenarioMap(const char* name);
    int ReadMainMapKakudai();
    int ReadTeppouCost();
    int ReadTeppouSoubiRitsu();
    int ReadTeppouKouka();
    int ReadOpening();
    int ReadEnding();
    int ReadTrading();
    int ReadTradingPartner();
    int ReadTradingPort();
    int ReadTradingKuni();
    int ReadTradingMonth();
    int ReadTeppouKounyuu();
    int ReadTeppouKounyuuMonth();
    int ReadDaimyou();
    int ReadSnowKakuritsu();
    int ReadRainKakuritsu();
    int ReadEvent();
    int ReadEventDetail();
    int ReadConditionalEvent();
    int ReadKuniArea();
    int ReadTeppouSeisan();
    int ReadColorPallet();
    int ReadWordAssign();
    int ReadLabel();
    int ReadShiroType();
    int ReadShiro();
    int ReadShiroConnect();
    int ReadBushou();
    int ReadDoumei();

    // --- State (public: the cipher tools and the tests read it) -----------
    BYTE enciphered = 0;
    std::uint32_t cipherCount = 0;
    std::uint32_t cipherSum = 0;
    std::uint32_t checkValue = 0;
    bool checkValueValid = true;       // every check digit was hexadecimal
    CString scenarioFolder;            // folder of the file, trailing separator; never cut
    CScenarioStream file;
    int scenarioVer = 1;
    int line = 1;
    int tokenLine = 1;
    int pushback = 0;

    int daimyouCount = 0;
    std::vector<char> daimyouIds;
    int shiroTypeCount = 0;
    std::vector<char> shiroTypeIds;
    int shiroCount = 0;
    std::vector<char> shiroIds;
    int bushouCount = 0;
    std::vector<char> bushouIds;
    int doumeiCount = 0;
    int partnerCount = 0;
    std::vector<char> partnerIds;
    CString openingText;
    CString detailText;
    short shiroPerKuni[250] = {};
    int mainMapSet = 0;
    int mainMapRect[4] = {};
    int kounyuuCount = 0;
    std::vector<char> kounyuuIds;
    double teppouCost[4] = {};
    double teppouSoubiRitsu[4] = {};
    BYTE teppouKouka[4] = {};
    int routePointCount = 1;
    int eventCount = 0;
    std::vector<char> eventIds;
    int condEventCount = 0;
    std::vector<char> condEventIds;
    int labelCount = 0;
    int standardAge = 60;
    CString* capture = nullptr;
    CString openingImage;
    CString endingImage;
    CString bgmNormal;
    CString bgmBattle;
    bool mapLoaded = false;

private:
    using IdIndex = CIdIndex;
    static int Lookup(const IdIndex& index, const char* id);
    static void Remember(IdIndex& index, const char* id, int no);
    // The map's province IDs, made at the first look-up after the file is
    // opened or a map is loaded (KuniIdToNo).
    mutable IdIndex kuniIndex;
    mutable bool kuniIndexed = false;
    IdIndex daimyouIndex;
    IdIndex shiroTypeIndex;
    IdIndex shiroIndex;
    IdIndex bushouIndex;

    int ReadHeaderLoop();
    int ReadHeaderKey(const char* key, bool& handled, bool& stop);
    int ReadSection(const char* key, bool& handled);
    void ResetDefaults();
    void ResetOpenTables();
    static int KuniLimit();
    int FindPartner(const char* id) const;
    int FindEvent(const char* id) const;
    void FinishLoad();
    void ShowOpening();
    int ReadCipherHeader();
    // The password field (kept in password when given) and the check field
    // after the "Cipher" key's value, each with a fresh state.
    void ReadCipherFields(std::string* password);
    int ReadPicture(const char* value, int& index);

    // Token helpers used by every section: read one field and check how it
    // ended. ExpectMore wants more on the line, ExpectEol the end of it.
    int Token(char* buffer, int capacity = TOKEN_CAP, bool keep = false);
    int ExpectMore(char* buffer, int capacity = TOKEN_CAP, bool keep = false);
    int ExpectEol(char* buffer, int capacity = TOKEN_CAP, bool keep = false);
    int ReadIntField(int& value, bool more);
    int ReadRealField(double& value, bool more);
    // An integer field that must lie in [low, high]; error when it does not.
    int ReadIntInRange(int& value, bool more, int low, int high, int error);
    // count fields on the rest of the line, the last one ending it.
    int ReadIntFields(int* values, int count);
    int ReadRealFields(double* values, int count);
    // A text field of at most maxLength bytes; error when longer.
    int ReadName(char* buffer, bool more, size_t maxLength, int error, int capacity = TOKEN_CAP);
    int ReadBraceOpen();      // "{" ending the line
    int ReadTextBlock(CString& text);

    // The first token of a section line. 0 when the line goes on after it,
    // SECTION_END at the section's "}", SE_SYNTAX for a line of one token or
    // the end of the file.
    static constexpr int SECTION_END = -1;
    int ReadLineStart(char* buffer, int capacity = TOKEN_CAP);

    // ID lists.
    static const char* IdAt(const std::vector<char>& ids, int index) { return &ids[static_cast<size_t>(index) * ID_SLOT]; }
    static int FindIdIn(const std::vector<char>& ids, int count, const char* id);
    static void StoreId(std::vector<char>& ids, int index, const char* id);

    // A new entry's ID: refused with the list's own codes when the list is
    // full, the ID too long or already taken (checked in that order), else
    // stored in slot count. The list is searched through its index, through
    // find, or (without either) slot by slot.
    struct IdErrors {
        int full;
        int tooLong;
        int taken;
    };
    using FindId = int (CScenarioReader::*)(const char* id) const;
    int AddNewId(const char* id, std::vector<char>& ids, IdIndex& index, int count, int limit,
                 IdErrors errors);
    int AddNewId(const char* id, std::vector<char>& ids, int count, int limit, IdErrors errors,
                 FindId find = nullptr);
    static int IdRefused(const char* id, int count, int limit, IdErrors errors);

    int KuniIdToNo(const char* id) const;
    // A province ID that must name a province of the map: 13 when it does not.
    int KuniNo(const char* id, int& kuni) const;
    int RegionIdToNo(const char* id) const;
    int ImageIdToNo(const char* id) const;

    int ReadWeather(bool rain);
    // The province (or, with regions, the region) a probability line is for.
    int EventAreaNo(const char* id, bool regions, int& area) const;
    int ReadGunValues(double (&values)[4]);
    int ReadTradingProvinces(bool withSales);
    int ReadTradingPartnerLines(bool withSales);
    // Province IDs (or "K_ALL") up to the end of the line; set(k) for each.
    int ReadProvinces(const std::function<void(int)>& set);
    int ReadEventArgument(int kind, short& value, bool more);
    int ReadEventData(CString& data, bool more);
    int AddRoute(int a, int b, int kind, int style, int geometryA, int geometryB, bool reuse);
    int CheckBackRoutes();
    void CreateDefaultShiroTypes();
    void MarkWaterRoutes();
    static CString ExpandNewlines(const char* text);
    static short CutToShort(double value);
    int ReadYesNo(bool more, bool& yes, int error);
    static void SetDefaultOffsets(SHIRO_TYPE& type);
    int ReadWaypoints(int a, int b, int style);
    int ReadEventLines(class CConditionalEvent& ev, bool happening);
    short AddMessage(const char* text);
    int ReadPeriod(short& year, BYTE& month);
};
