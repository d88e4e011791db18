// A castle's fixed data from the scenario (SHIRO_INIT): one slot of
// g_shiroInit, at the same index as the castle's state in g_shiro.
#pragma once

#include "ZoBase.h"

constexpr int SHIRO_ROUTE_MAX = 10;   // routes per castle
constexpr int SHIRO_ROUTE_SLOTS = 11; // the 11th entry is always -1

// Route kinds (routeKind bytes).
enum {
    ROUTE_BROAD = 0,     // 主街道
    ROUTE_NARROW = 1,    // 小街道
    ROUTE_MOUNTAIN = 2,  // 山路
    ROUTE_SEA = 3,       // 水路
};

// Bits of `flags`.
constexpr BYTE SHIRO_FLAG_PORT = 0x01;        // trade port (貿易港)
constexpr BYTE SHIRO_FLAG_WATER_ROUTE = 0x02; // one of its routes is a sea route
constexpr BYTE SHIRO_FLAG_SEA_BASE = 0x04;    // sea base (海上拠点)

struct SHIRO_INIT {
    // Offsets of the 114-byte stored image (little-endian).
    struct Image {
        static constexpr int Size = 114;
        static constexpr int MessageIndex = 0;
        static constexpr int Name = 2;  // 21 bytes
        static constexpr int Kuni = 23;
        static constexpr int MaxLevel = 24;
        static constexpr int X = 26;
        static constexpr int Y = 30;
        static constexpr int MaxKokudaka = 34;
        static constexpr int MaxKeizai = 38;
        static constexpr int MaxKouzan = 40;
        static constexpr int Route = 42;          // 11 x 16 bits
        static constexpr int RouteGeometry = 64;  // 11 x 16 bits
        static constexpr int RouteKind = 86;      // 11 bytes
        static constexpr int RouteStyle = 97;     // 11 bytes
        static constexpr int Daimyou = 108;
        static constexpr int Flags = 110;
        static constexpr int ShiroType = 112;
    };

    void WriteImage(BYTE* image) const;  // Image::Size bytes
    void ReadImage(const BYTE* image);

    short messageIndex = -1;
    char name[21] = {};
    BYTE kuni = 0;
    signed char maxLevel = 0;
    int x = 0;
    int y = 0;
    int maxKokudaka = 0;
    short maxKeizai = 0;
    short maxKouzan = 0;
    short route[SHIRO_ROUTE_SLOTS] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    short routeGeometry[SHIRO_ROUTE_SLOTS] = {};
    BYTE routeKind[SHIRO_ROUTE_SLOTS] = {};
    BYTE routeStyle[SHIRO_ROUTE_SLOTS] = {};
    short daimyou = -1;
    BYTE flags = 0;
    short shiroType = 0;
};
