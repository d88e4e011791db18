// A general (武将): one slot of g_bushou (on the map) or g_mitoujouBushou
// (not yet appeared, reserve, removed).
#pragma once

#include "ZoBase.h"

// Values of the clan field `daimyou` other than a clan index.
constexpr int BUSHOU_GONE = -1;   // dead or dropped; removed by the next consistency pass
constexpr int BUSHOU_RONIN = -2;  // no clan
constexpr int BUSHOU_HELD = -3;   // prisoner or hostage, see homeDaimyou / holderDaimyou

// Values of `status`.
constexpr int BUSHOU_NORMAL = 0;
constexpr int BUSHOU_PRISONER = 1;  // 捕虜
constexpr int BUSHOU_HOSTAGE = 2;   // 人質
constexpr int BUSHOU_GUEST = 3;     // 客将

// Bits of `flags`.
constexpr WORD BUSHOU_FLAG_BIRTH_UNCERTAIN = 0x0001;
constexpr WORD BUSHOU_FLAG_ORDERED = 0x0002;
constexpr WORD BUSHOU_FLAG_BESIEGING = 0x0004;
constexpr WORD BUSHOU_FLAG_BATTLE = 0x0008;
constexpr WORD BUSHOU_FLAG_BY_SEA = 0x0020;
constexpr WORD BUSHOU_FLAG_WITHDREW = 0x0040;
constexpr WORD BUSHOU_FLAG_AGE_UNKNOWN = 0x0080;

class CBushou {
public:
    // Offsets of the 80-byte record image (little-endian).
    struct Image {
        static constexpr int Size = 80;
        static constexpr int Name = 4;            // 21 bytes
        static constexpr int Status = 25;
        static constexpr int Buyuu = 26;
        static constexpr int Seiji = 27;
        static constexpr int Yashin = 28;
        static constexpr int Chuusei = 29;
        static constexpr int Chibou = 30;
        static constexpr int YasenTousotsu = 31;
        static constexpr int SuigunTousotsu = 32;
        static constexpr int ChargeA = 33;
        static constexpr int WaitA = 34;
        static constexpr int ChargeB = 35;
        static constexpr int WaitB = 36;
        static constexpr int Refusal = 37;
        static constexpr int BirthYear = 38;
        static constexpr int DeathYear = 40;
        static constexpr int Shiro = 42;
        static constexpr int BushouNo = 44;
        static constexpr int Gundan = 46;
        static constexpr int Daimyou = 48;
        static constexpr int HomeDaimyou = 50;
        static constexpr int HolderDaimyou = 52;
        static constexpr int Kibahei = 54;
        static constexpr int Ashigaruhei = 56;
        static constexpr int Teppou = 58;
        static constexpr int MoveTarget = 60;
        static constexpr int SortieTarget = 62;
        static constexpr int OriginShiro = 64;
        static constexpr int RoninCandidates = 66;  // 5 x 16 bits
        static constexpr int Flags = 76;
    };

    CBushou() = default;
    virtual ~CBushou();

    // The general's clan for all purposes of ownership: `daimyou`, or the
    // holding clan while he is held.
    int GetShozoku() const;

    void WriteImage(BYTE* image) const;  // Image::Size bytes
    void ReadImage(const BYTE* image);

    char name[21] = {};
    signed char status = 0;
    BYTE buyuu = 0;
    BYTE seiji = 0;
    BYTE yashin = 0;
    BYTE chuusei = 0;
    BYTE chibou = 0;
    BYTE yasenTousotsu = 0;
    BYTE suigunTousotsu = 0;
    BYTE chargeA = 0;
    BYTE waitA = 0;
    BYTE chargeB = 0;
    BYTE waitB = 0;
    signed char refusal = 0;        // a prisoner's refusal to serve (0-30, 127 a captured clan head)
    short birthYear = 0;
    short deathYear = 0;
    short shiro = -1;
    short bushouNo = -1;
    short gundan = -1;
    short daimyou = BUSHOU_GONE;
    short homeDaimyou = -1;
    short holderDaimyou = -1;
    short kibahei = 0;
    short ashigaruhei = 0;
    short teppou = 0;
    short moveTarget = -1;
    short sortieTarget = -1;
    short originShiro = -1;
    short roninCandidates[5] = {};  // clans a ronin may turn to, -1 ends the list
    WORD flags = 0;
};
