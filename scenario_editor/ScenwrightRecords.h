// Records of the scenario document's tables. They live in the editor's
// namespace: tests link the game's reader, which has its own records.
#pragma once

#include "Afx.h"

#include <vector>

namespace Scenwright {

constexpr int MAX_DAIMYOU = 999;        // the game's limit (its table keeps one slot)
constexpr int MAX_DOUMEI = 5000;
constexpr int MAX_SHIRO = 10000;
constexpr int MAX_SHIRO_PER_KUNI = 200;
constexpr int SHIRO_ROUTE_SLOTS = 11;
constexpr int MAX_BUSHOU = 30000;
constexpr short BUSHOU_FREE = -2;        // "D_FREE"
constexpr int PLACE_KUNI = 0x8000;       // bit of a place that names a province
constexpr int MAX_TEPPOU_SEISAN = 250;
constexpr int MAX_TEPPOU_KOUNYUU = 10;   // the game's limit
constexpr int TEPPOU_KOUNYUU_NAME_MAX = 20;

constexpr int MAX_TRADING_PARTNER = 100;
constexpr int TRADING_PARTNER_NAME_MAX = 20;   // the game's limit
constexpr int PALETTE_SIZE = 10;
constexpr int PALETTE_COMMENT_MAX = 40;
constexpr int MAX_LABEL = 1000;

struct TRADING_PARTNER_DATA {
    char id[26];
    char name[41];
    int sales[250];              // per province
    signed char months[250];     // per province, -1 does not trade
    BYTE port[10000];            // per castle, 1 may trade
};

struct COLOR_PALLET_DATA {
    COLORREF color;
    char comment[44];
};

struct LABEL_DATA {
    char text[21];
    BYTE palette;                // 0 to 9
    BYTE flags;                  // bit 0 WHOLE, bit 2 bold, bit 3 italic
    BYTE size;
    int x, y;                    // 1/128 map pixel, never doubled
    short kuni;                  // -1 NONE
};

constexpr int MAX_EVENT = 200;
constexpr int EVENT_EFFECT_MAX = 20;
constexpr int EVENT_MESSAGE_MAX = 10000;
constexpr BYTE EVENT_MONTH_OPEN = 0x81;    // bit 0x80: no start / no end

enum EventEffect {
    EFFECT_TETTAI, EFFECT_TEPPOU_DISABLE, EFFECT_KOKUDAKA, EFFECT_KEIZAI, EFFECT_KOUZAN,
    EFFECT_SHUUKAKU_RITSU, EFFECT_SHIRO_LEVEL, EFFECT_HEI_SUU, EFFECT_MINATO_KEIZAI,
    EFFECT_MINSHUU_SHIJI, EFFECT_SHUBIHEI_SUU, EFFECT_HYOUROU, EFFECT_COUNT
};

// One seasonal event. Values of effects and chances are held times 100.
struct EVENT_DATA {
    char id[26];
    char name[51];
    BYTE byRegion;                       // 0 chances by province, 1 by region
    int effectCount;
    short effectKind[EVENT_EFFECT_MAX];
    short effectBase[EVENT_EFFECT_MAX];
    short effectSpread[EVENT_EFFECT_MAX];
    short chance[12][250];               // [month][province or region]
    short chainRate;
    CString message;                     // lines ending in CR LF
    BYTE correlation[MAX_EVENT];         // 0 none, 1 EXCLUDE_WHOLE, 2 EXCLUDE_PARTIAL, 3 RELATE
    COLORREF color;
    short startYear;
    short endYear;
    BYTE startMonth;
    BYTE endMonth;
};

extern const char* const g_eventEffectNames[EFFECT_COUNT];

constexpr int MAX_COND_EVENT = 2000;
constexpr int COND_ROW_MAX = 50;
constexpr int COND_DATA_MAX = 200;
constexpr int COND_TITLE_MAX = 50;
constexpr int COND_LOOP_VARIABLE_MAX = 50;
constexpr WORD COND_OR = 0x0001;
constexpr WORD COND_REPEATABLE = 0x0002;
constexpr WORD COND_SUBROUTINE = 0x0004;
constexpr short OPERAND_VARIABLE = -1;

// A condition or happening row: the type's code in its table, six operands
// (clan 1, clan 2, castle 1, castle 2, general 1, general 2; -1 VARIABLE)
// and two data texts.
struct CONDITION_DATA {
    WORD type;
    short operand[6];
    char data1[201];
    char data2[201];
};
using HAPPENING_DATA = CONDITION_DATA;

struct COND_EVENT_DATA {
    char id[26];
    char title[51];
    short startYear;
    short endYear;
    BYTE startMonth;
    BYTE endMonth;
    signed char conditionCount;
    std::vector<CONDITION_DATA> conditions;   // conditionCount rows, at most COND_ROW_MAX
    WORD flags;
    int happeningCount;
    std::vector<HAPPENING_DATA> happenings;   // happeningCount rows, at most COND_ROW_MAX
    CString message;
    BYTE loopType;               // 0 NONE, 1 DAIMYOU, 2 SHIRO, 3 BUSHOU
    char loopVariable[51];
};

struct TEPPOU_SEISAN_DATA {
    int kuni;                    // -1: none chosen, not written
    int startYear;
    double initial;              // the game reads the three amounts as reals
    double increase;
    double maximum;
};

struct TEPPOU_KOUNYUU_DATA {
    char id[26];
    char name[41];
    int startYear;
    int startPrice;
    double priceFall;
    int minPrice;
    int startSupply;
    int supplyRise;
    int maxSupply;
    signed char months[250];     // per province: 1 to 100, -1 cannot buy
};

struct DAIMYOU_DATA {
    char id[26];
    char name[21];
    signed char kind;            // 0 NORMAL, 1 AINU, 2 RYUUKYUU
    int funds;                   // -1: set by the game
    short navigation;
    short mining;                // 0 to 500
    signed char gunCollection;   // 0 to 100
    signed char shipBuilding;    // 0 to 10
    int descriptionIndex;
    int nameImageIndex;
    signed char notPlayable;     // 0 playable ("YES"), 1 not ("NO")
    signed char behaviour;       // 0 NORMAL, 1 STATIC, 2 NOATTACK
};

struct DOUMEI_DATA {
    short daimyou1;              // the master side
    short daimyou2;              // -1: every other clan ("D_ALL")
    short relation;              // 0 FUSEN .. 4 NOTHING
};

constexpr int MAX_ROUTE_POINT = 60000;
constexpr WORD ROUTE_NO_POINTS = 0xFFFF;   // a primary route without waypoints
constexpr WORD ROUTE_MIRROR = 0xFFFE;      // the entry at the other end of a route

// One route of a castle. The origin castle holds the primary entry, the
// other castle a mirror entry with the same attributes.
struct SHIRO_CONNECT {
    short shiro;           // the castle at the other end, -1 empty
    WORD routePoint;       // first waypoint in the pool, ROUTE_NO_POINTS, ROUTE_MIRROR
    BYTE kind;             // 0 BROAD, 1 NARROW, 2 MOUNTAIN, 3 SEA
    BYTE drawing;          // 0 LINE, 1 ARC
    BYTE hloop;
    BYTE vloop;
    BYTE invisible;        // 0 none, 1 TOP, 2 BOTTOM, 3 TOP_BOTTOM
    BYTE freeEdition;      // 0 automatic, 1 DELETE_AT_LT, 2 KEEP_AT_LT
};

// A waypoint, 1/128 map pixel; x below 0 ends a route's run.
struct ROUTE_POINT {
    int x;
    int y;
};

struct SHIRO_DATA {
    char id[26];
    char name[21];
    BYTE kuni;
    signed char maxLevel;       // 0 to 10
    signed char level;          // 0 to 10
    int x, y;                   // 1/128 map pixel; doubled on an old-form map
    int maxKokudaka;
    int kokudaka;
    short maxKeizai;
    short keizai;
    short maxKouzan;
    short kouzan;
    short daimyou;
    signed char port;           // 1 trade port
    signed char kouekisen;      // 0 to 100
    short gunsen;               // 0 to 200
    short minshuu;              // 0 to 100
    short shiroType;
    signed char seaBase;
    SHIRO_CONNECT connect[SHIRO_ROUTE_SLOTS];
    int descriptionIndex;
    int nameImageIndex;
};

struct BUSHOU_DATA {
    char id[26];
    char name[21];
    signed char buyuu;            // bravery 0 to 10
    signed char seiji;            // politics
    signed char chibou;           // intelligence
    signed char yasenTousotsu;    // field command
    signed char suigunTousotsu;   // naval command
    signed char yashin;           // ambition
    signed char chuusei;          // loyalty
    short kibahei;                // cavalry 0 to 2000
    short ashigaruhei;            // foot soldiers 0 to 5000
    short teppou;                 // guns 0 to 5000
    short birthYear;
    short deathYear;
    short appearYear;
    short daimyou;                // clan index, BUSHOU_FREE
    short place;                  // castle index, or province | PLACE_KUNI
    signed char keishou;          // succession order
    signed char birthKind;        // 0 certain, 1 uncertain "?", 2 hidden "*"
    signed char deathKind;        // 0 BYOUSHI, 1 SENSHI, 2 SHOKEI, 3 UNKNOWN
    signed char freeOnFall;
    int descriptionIndex;
};

extern const char* const g_deathKindNames[4];

extern const char* const g_daimyouKindNames[3];
extern const char* const g_daimyouBehaviourNames[3];
extern const char* const g_doumeiNames[5];

}  // namespace Scenwright
