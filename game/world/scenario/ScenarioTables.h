// The scenario's fixed tables and settings that the scenario reader fills:
// initial clans, generals, alliances, castle types, labels, province display
// areas, the route point pool and rectangles, the label palette, the shared
// message list and the header settings. World.h holds the live world.
#pragma once

#include "Afx.h"
#include "World.h"

#include <memory>
#include <vector>

namespace ZoDulMap {
class CCtrlDulMap;
}

constexpr int DAIMYOU_INIT_MAX = 1000;
constexpr int BUSHOU_INIT_MAX = 30000;
constexpr int DOUMEI_INIT_MAX = 5000;
constexpr int SHIRO_TYPE_MAX = 1000;
constexpr int LABEL_MAX = 1000;
constexpr int ROUTE_POINT_MAX = 60001;
constexpr int COLOR_PALLET_MAX = 10;
constexpr int PICTURE_ID_COUNT = 9;

// One scenario clan.
struct DAIMYOU_INIT {
    // Offsets of the 34-byte stored image (little-endian).
    struct Image {
        static constexpr int Size = 34;
        static constexpr int MessageIndex = 0;
        static constexpr int Name = 2;  // 21 bytes
        static constexpr int Code = 23;
        static constexpr int Shikin = 24;
        static constexpr int KoukaiGijutsu = 28;
        static constexpr int KouzanGijutsu = 30;
        static constexpr int TeppouShuushuu = 32;
        static constexpr int GunsenKenzou = 33;
    };
    void WriteImage(BYTE* image) const;  // Image::Size bytes
    void ReadImage(const BYTE* image);

    short messageIndex = -1;
    char name[21] = {};
    BYTE code = 0;           // bits 0-3 people, 4-6 behaviour, 7 not playable
    int shikin = 0;
    short koukaiGijutsu = 0;
    short kouzanGijutsu = 0; // times 10
    BYTE teppouShuushuu = 0;
    BYTE gunsenKenzou = 0;
};

// One scenario general.
struct BUSHOU_INIT {
    // Offsets of the 48-byte stored image (little-endian).
    struct Image {
        static constexpr int Size = 48;
        static constexpr int MessageIndex = 0;
        static constexpr int Name = 2;  // 21 bytes
        static constexpr int Buyuu = 23;
        static constexpr int Seiji = 24;
        static constexpr int Chibou = 25;
        static constexpr int YasenTousotsu = 26;
        static constexpr int SuigunTousotsu = 27;
        static constexpr int Yashin = 28;
        static constexpr int Chuusei = 29;
        static constexpr int Kibahei = 30;
        static constexpr int Ashigaruhei = 32;
        static constexpr int Teppou = 34;
        static constexpr int BirthYear = 36;
        static constexpr int DeathYear = 38;
        static constexpr int AppearYear = 40;
        static constexpr int Daimyou = 42;
        static constexpr int AppearPlace = 44;
        static constexpr int Keishou = 46;
        static constexpr int BirthKind = 47;
    };
    void WriteImage(BYTE* image) const;  // Image::Size bytes
    void ReadImage(const BYTE* image);

    short messageIndex = -1;
    char name[21] = {};
    BYTE buyuu = 0;
    BYTE seiji = 0;
    BYTE chibou = 0;
    BYTE yasenTousotsu = 0;
    BYTE suigunTousotsu = 0;
    BYTE yashin = 0;
    BYTE chuusei = 0;
    short kibahei = 0;
    short ashigaruhei = 0;
    short teppou = 0;
    short birthYear = 0;
    short deathYear = 0;
    short appearYear = 0;
    short daimyou = -2;      // -2 D_FREE; bit 15: free once the clan is destroyed
    short appearPlace = 0;   // castle, or province | 0x8000
    signed char keishou = -1;
    BYTE birthKind = 0;      // bits 0-6: 0 certain, 1 uncertain, 2 hidden; bit 7 on the map
};

// One initial relation between clans.
struct DOUMEI_INIT {
    short daimyou1 = 0;
    short daimyou2 = 0;      // -1 D_ALL
    short relation = 0;
};

// Picture values of SHIRO_TYPE.
constexpr WORD SHIRO_PICTURE_NORMAL = 0x8000;
constexpr WORD SHIRO_PICTURE_CHINA = 0x8001;
constexpr WORD SHIRO_PICTURE_EUROPE = 0x8002;
constexpr WORD SHIRO_PICTURE_GENDAI = 0x8003;

// One castle type: pictures and the offsets of the castle's figures.
struct SHIRO_TYPE {
    // The 66-byte stored image: picture (0), field pictures (2-9), naval
    // picture (10), the seven map pictures (12-25), the offsets (26-65), all
    // 16-bit. Older saves stored only the first 12 or 26 bytes (OLD_SIZE_*);
    // ReadOldImage completes such a record with the defaults of its time.
    struct Image {
        static constexpr int Size = 66;
        static constexpr int Picture = 0;
        static constexpr int FieldPicture = 2;
        static constexpr int NavalPicture = 10;
        static constexpr int MapPicture = 12;
        static constexpr int Offset = 26;
    };
    static constexpr int OLD_SIZE_1 = 12;
    static constexpr int OLD_SIZE_2 = 26;
    void WriteImage(BYTE* image) const;  // Image::Size bytes
    void ReadImage(const BYTE* image);
    void ReadOldImage(const BYTE* image, int size);

    enum Offset {
        ICON_X, ICON_Y, NAME_X, NAME_Y, DAIMYOU_NAME_X, DAIMYOU_NAME_Y,
        INSIDE_X, INSIDE_Y, GUNSEN_X, GUNSEN_Y, HOUI_X, HOUI_Y,
        CLICK_LEFT, CLICK_TOP, CLICK_RIGHT, CLICK_BOTTOM,
        SIEGE_X, SIEGE_Y, SIEGE_RADIUS, BLOCKADE_RADIUS,
        OFFSET_COUNT
    };
    WORD picture = SHIRO_PICTURE_NORMAL;
    WORD fieldPicture[4] = {SHIRO_PICTURE_NORMAL, SHIRO_PICTURE_NORMAL, SHIRO_PICTURE_NORMAL,
                            SHIRO_PICTURE_NORMAL};
    WORD navalPicture = SHIRO_PICTURE_NORMAL;
    short mapPicture[7] = {-1, -1, -1, -1, -1, -1, -1};
    short offset[OFFSET_COUNT] = {};
};

// One map label.
struct LABEL_INFO {
    // Offsets of the 34-byte stored image (little-endian).
    struct Image {
        static constexpr int Size = 34;
        static constexpr int Text = 0;  // 21 bytes
        static constexpr int Color = 21;
        static constexpr int Flags = 22;
        static constexpr int FontSize = 23;
        static constexpr int X = 24;
        static constexpr int Y = 28;
        static constexpr int Kuni = 32;
    };
    void WriteImage(BYTE* image) const;  // Image::Size bytes
    void ReadImage(const BYTE* image);

    char text[21] = {};
    BYTE color = 0;   // index into g_colorPallet
    BYTE flags = 0;   // bit 0 whole map, bit 2 bold, bit 3 italic
    BYTE size = 0;
    int x = 0;
    int y = 0;
    short kuni = -1;
};

// The part of the map shown for one province.
struct KUNI_AREA {
    static constexpr int IMAGE_SIZE = 20;  // five 32-bit values in field order
    void WriteImage(BYTE* image) const;
    void ReadImage(const BYTE* image);

    int scale = 6;
    int left = 0;
    int top = 0;
    int right = 100;
    int bottom = 100;
};

struct ROUTE_POINT {
    static constexpr int IMAGE_SIZE = 8;   // x, y
    void WriteImage(BYTE* image) const;
    void ReadImage(const BYTE* image);

    int x = 0;
    int y = 0;
};

// A route rectangle's stored image: left, top, right, bottom.
constexpr int ROUTE_RECT_IMAGE_SIZE = 16;
void WriteRouteRectImage(BYTE* image, const RECT& rect);
void ReadRouteRectImage(const BYTE* image, RECT& rect);

// The main-map rectangle of the national map.
struct MAIN_MAP_RECT {
    static constexpr int IMAGE_SIZE = 20;  // five 32-bit values in field order
    void WriteImage(BYTE* image) const;
    void ReadImage(const BYTE* image);

    int set = 0;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

extern DAIMYOU_INIT g_daimyouInit[DAIMYOU_INIT_MAX];
extern BUSHOU_INIT g_bushouInit[BUSHOU_INIT_MAX];
extern int g_bushouInitCount;
extern DOUMEI_INIT g_doumeiInit[DOUMEI_INIT_MAX];
extern int g_doumeiInitCount;
extern SHIRO_TYPE g_shiroTypes[SHIRO_TYPE_MAX];
extern int g_shiroTypeCount;
extern LABEL_INFO g_labels[LABEL_MAX];
extern int g_labelCount;
extern KUNI_AREA g_kuniArea[KUNI_MAX];
extern COLORREF g_colorPallet[COLOR_PALLET_MAX];
extern ROUTE_POINT g_routePoints[ROUTE_POINT_MAX];
extern int g_routePointCount;
extern std::vector<RECT> g_routeRects;
extern CStringArray g_scenarioMessages;
extern int g_regionCount;

// Header settings (reset before every load).
extern CString g_title;
extern CString g_endingText;
extern int g_shiroDotSize;
extern int g_shiroHyourouMax;
extern int g_uchijiniKakuritsu;
extern int g_seppukuKakuritsu;
extern int g_juuzokuJoukenHosei;
extern int g_shinjuuJoukenHosei;
extern int g_dokuritsuJoukenHosei;
extern int g_mainMapMinimumWidth;
extern int g_shiroOffset[2];
extern int g_shiroNameOffset;
extern int g_daimyouNameOffset;
extern int g_pictureIds[PICTURE_ID_COUNT];
extern int g_kouekisenPrice;
extern int g_gunsenPrice;
extern BYTE g_bushouHojuu;
extern int g_kishuu;
extern BYTE g_keiryaku;
extern BYTE g_tekiJouTsuuka;
extern short g_language;   // 0 JAPANESE, 1 CHINESE_GB2312
extern CString g_bgmNormal;
extern CString g_bgmBattle;
extern double g_teppouCost[4];
extern double g_teppouSoubiRitsu[4];
extern BYTE g_teppouKouka[4];
extern MAIN_MAP_RECT g_mainMapRect;

// What the game holds for a header key or gun key that a scenario file
// leaves out: set before every load. The scenario editor gives a file it
// opens the same values for the keys the file lacks.
namespace ScenarioDefault {
inline constexpr const char* ENDING_TEXT = "は統一を成し遂げました";
inline constexpr int START_YEAR = 1550;
inline constexpr int START_MONTH = 4;
inline constexpr int HEI_UNIT = 10;
inline constexpr int SHIRO_DOT_SIZE = 3;
inline constexpr int SHIRO_HYOUROU_MAX = 2000;
inline constexpr int DISTANCE_LIMIT = 150;   // ten times the file's value
inline constexpr int UCHIJINI_KAKURITSU = 5;
inline constexpr int SEPPUKU_KAKURITSU = 5;
inline constexpr int JOUKEN_HOSEI = 5;       // each of the three corrections
inline constexpr int MAIN_MAP_MINIMUM_WIDTH = 600;
inline constexpr int ROAD_COST[4] = {20, 30, 50, 10};
inline constexpr int PICTURE_ID = -1;        // the standard picture
inline constexpr BYTE BUSHOU_HOJUU = 1;
inline constexpr int KISHUU = 1;
inline constexpr BYTE KEIRYAKU = 1;
inline constexpr BYTE TEKI_JOU_TSUUKA = 0;
inline constexpr int STANDARD_AGE = 60;
inline constexpr double TEPPOU_COST[3] = {300.0, 1.0, 50.0};
inline constexpr double TEPPOU_SOUBI_RITSU[3] = {0.0, 0.1, 50.0};
inline constexpr BYTE TEPPOU_KOUKA = 10;
}  // namespace ScenarioDefault

// The game program's folder with a trailing separator.
extern CString g_programFolder;

// The one province map object of the game; created on first use.
ZoDulMap::CCtrlDulMap& GetMapCtrl();
// Puts map in place of the game's map object and hands the old one back in
// map (a pointer exchange: it cannot fail). Whoever keeps a pointer to the
// map takes it again from GetMapCtrl afterwards.
void ExchangeMapCtrl(std::unique_ptr<ZoDulMap::CCtrlDulMap>& map) noexcept;

// Resets every header setting to its default.
void ResetScenarioSettings();
