// A clan (大名家): one slot of g_daimyou.
#pragma once

#include "TableRecord.h"
#include "ZoBase.h"

// Relation codes: the low four bits of a relation byte (x's byte toward y).
enum {
    REL_SHUKUTEKI = 0,           // sworn enemies
    REL_NOTHING = 1,             // no relation
    REL_FUSEN = 2,               // non-aggression alliance
    REL_JUUZOKU = 3,             // x is subordinate of y
    REL_JUUZOKU_SHUKA = 4,       // x is y's master, y subordinate
    REL_JUUZOKU_DOUSHUKA = 5,    // same master, y subordinate
    REL_SHINJUU = 6,             // x is vassal of y
    REL_SHINJUU_SHUKA = 7,       // x is y's master, y vassal
    REL_SHINJUU_DOUSHUKA = 8,    // same master, y vassal
    REL_RENGOU = 9,              // members of the same coalition
    REL_RENGOU_MEISHU = 10,      // coalition leader
};

// High four bits: months of enforced hostility; this value is never counted down.
constexpr int REL_HOLD_PERMANENT = 15;
// Months of enforced hostility toward a former master after a break-away.
constexpr int REL_HOLD_AFTER_BREAK = 12;

inline int RelationCode(BYTE relation) { return relation & 0x0F; }
inline int RelationHold(BYTE relation) { return relation >> 4; }

// Clan types.
constexpr int DAIMYOU_INDEPENDENT = 0;
constexpr int DAIMYOU_JUUZOKU = 1;  // subordinate (従属)
constexpr int DAIMYOU_SHINJUU = 2;  // vassal (臣従)

// Bits of `code`: people (bits 0-3), behaviour (bits 4-6), not playable (bit 7).
constexpr BYTE DAIMYOU_CODE_PEOPLE_MASK = 0x0F;
constexpr BYTE DAIMYOU_PEOPLE_AINU = 0;
constexpr BYTE DAIMYOU_PEOPLE_NORMAL = 1;
constexpr BYTE DAIMYOU_PEOPLE_RYUUKYUU = 2;
constexpr BYTE DAIMYOU_CODE_BEHAVIOUR_MASK = 0x70;
constexpr int DAIMYOU_CODE_BEHAVIOUR_SHIFT = 4;
constexpr BYTE DAIMYOU_BEHAVIOUR_NORMAL = 0;
constexpr BYTE DAIMYOU_BEHAVIOUR_STATIC = 1;    // no moves and no sorties
constexpr BYTE DAIMYOU_BEHAVIOUR_NOATTACK = 2;  // no sorties
constexpr BYTE DAIMYOU_CODE_NOT_PLAYABLE = 0x80;

// Special values of `toushu`.
constexpr int TOUSHU_EXTINCT = -1;
constexpr int TOUSHU_NONE = -2;  // holds castles but no general: alive

// One gun purchase order at a gun market.
struct TEPPOU_ORDER {
    WORD amount = 0;         // 0 = no order
    signed char months = 0;  // months until delivery
    BYTE unused = 0;
};

class CDaimyou : public CTableRecord {
public:
    // Offsets of the 1132-byte record image (little-endian).
    struct Image {
        static constexpr int Size = 1132;
        static constexpr int Toushu = 4;
        static constexpr int Reserved8 = 8;
        static constexpr int Shikin = 12;
        static constexpr int Teppou = 16;
        static constexpr int Name = 20;  // 21 bytes
        static constexpr int RiseCount = 41;
        static constexpr int Code = 42;
        static constexpr int Type = 43;
        static constexpr int Trend = 44;
        static constexpr int Reserved48 = 48;
        static constexpr int Shuka = 52;
        static constexpr int Reserved56 = 56;
        static constexpr int Relation = 60;  // 1000 bytes
        static constexpr int KoukaiGijutsu = 1060;
        static constexpr int KouzanGijutsu = 1062;
        static constexpr int StrengthHistory = 1064;  // 12 x 16 bits
        static constexpr int TeppouSeisan = 1088;
        static constexpr int TeppouOrders = 1090;     // 10 x 4 bytes
    };

    CDaimyou() = default;
    ~CDaimyou() override;

    // Replace the relation code toward clan y, keeping the months of hostility.
    void SetRelation(int y, int code);
    // Replace the months of enforced hostility toward clan y, keeping the code.
    void SetRelationHold(int y, int months);

    void WriteImage(BYTE* image) const;  // Image::Size bytes
    void ReadImage(const BYTE* image);

    int toushu = TOUSHU_EXTINCT;
    int reserved8 = -1;
    int shikin = 0;
    int teppou = 0;
    char name[21] = {};
    signed char riseCount = 0;
    BYTE code = 1;
    signed char type = DAIMYOU_INDEPENDENT;
    signed char trend = 0;
    int reserved48 = -1;
    int shuka = -1;
    int reserved56 = 0;
    BYTE relation[1000] = {};
    short koukaiGijutsu = 0;
    short kouzanGijutsu = 0;
    short strengthHistory[12] = {};
    WORD teppouSeisan = 0;
    TEPPOU_ORDER teppouOrders[10];
};
