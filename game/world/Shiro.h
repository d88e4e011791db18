// A castle's state (城): one slot of g_shiro (and of the phase snapshot
// g_shiroSnapshot). The castle's fixed data is SHIRO_INIT at the same index.
#pragma once

#include "ZoBase.h"

constexpr int SHIRO_BUSHOU_MAX = 20;  // generals stationed, besieging or arriving
constexpr int SHIRO_VOYAGE_MAX = 10;

// One trade voyage slot of a port.
struct KOUEKI_VOYAGE {
    signed char ships = 0;       // 0 = slot free
    BYTE partner = 0;            // trading partner number
    signed char monthsLeft = 0;  // months until return
    signed char months = 0;      // months of the whole voyage
};

class CShiro {
public:
    // Offsets of the 332-byte record image (little-endian).
    struct Image {
        static constexpr int Size = 332;
        static constexpr int Daimyou = 4;
        static constexpr int Gundan = 6;
        static constexpr int Shireikan = 8;
        static constexpr int HouiDaimyou = 10;
        static constexpr int Level = 12;
        static constexpr int StrategyMark = 13;
        static constexpr int Kokudaka = 16;
        static constexpr int SiegeProgress = 20;
        static constexpr int Hyourou = 24;
        static constexpr int Keizai = 28;
        static constexpr int Kouzan = 30;
        static constexpr int Shubihei = 32;
        static constexpr int BushouCount = 34;
        static constexpr int HouiBushouCount = 35;
        static constexpr int BushouList = 36;      // 20 x 32 bits
        static constexpr int HouiBushouList = 116; // 20 x 32 bits
        static constexpr int ArrivalCount = 196;
        static constexpr int ArrivalList = 200;    // 20 x 32 bits
        static constexpr int FuusaDaimyou = 280;
        static constexpr int Minshuu = 282;
        static constexpr int Sakugara = 284;
        static constexpr int Kouekisen = 286;
        static constexpr int GunsenOrder = 287;
        static constexpr int GunsenOrderDaimyou = 288;
        static constexpr int Voyages = 290;        // 10 x 4 bytes
    };

    CShiro() = default;
    virtual ~CShiro();

    // Garrison plus cavalry and foot of the stationed generals that did not
    // withdraw this month.
    int SumHeisuu() const;
    // Cavalry plus foot of all stationed generals.
    int SumBushouHeisuu() const;
    // Cavalry plus foot of the stationed generals without orders whose corps
    // is `gundan` (-1: any corps).
    int SumHeisuuOfGundan(int gundan) const;
    // Cavalry plus foot of the besieging generals.
    int SumHouiHeisuu() const;
    // Strength of the defence: garrison plus 3 x cavalry plus foot of the
    // stationed generals that did not withdraw.
    int SumHeiryoku() const;
    // 3 x cavalry plus foot of the besieging generals.
    int SumHouiHeiryoku() const;
    // Remove the first occurrence of the general from the stationed /
    // besieging list, keeping the order of the rest; false when absent.
    bool RemoveBushou(int bushou);
    bool RemoveHouiBushou(int bushou);

    void WriteImage(BYTE* image) const;  // Image::Size bytes
    void ReadImage(const BYTE* image);

    short daimyou = -1;
    short gundan = -1;
    short shireikan = -1;
    short houiDaimyou = -1;
    BYTE level = 0;
    BYTE strategyMark = 0;  // belongs to the strategy computer player
    int kokudaka = 0;
    short siegeProgress = 0;
    int hyourou = 0;
    short keizai = 0;
    short kouzan = 0;
    short shubihei = 0;
    signed char bushouCount = 0;
    signed char houiBushouCount = 0;
    int bushouList[SHIRO_BUSHOU_MAX] = {};
    int houiBushouList[SHIRO_BUSHOU_MAX] = {};
    signed char arrivalCount = 0;
    int arrivalList[SHIRO_BUSHOU_MAX] = {};
    short fuusaDaimyou = -1;
    short minshuu = 0;
    short sakugara = 10000;
    signed char kouekisen = 0;
    BYTE gunsenOrder = 0;
    short gunsenOrderDaimyou = -1;
    KOUEKI_VOYAGE voyages[SHIRO_VOYAGE_MAX];
};
