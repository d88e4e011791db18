// A gun market (鉄砲購入地) where clans buy guns: one slot of g_teppouKounyuu.
#pragma once

#include "ZoBase.h"

struct TEPPOU_KOUNYUU {
    // Offsets of the 340-byte stored image (little-endian).
    struct Image {
        static constexpr int Size = 340;
        static constexpr int Name = 0;           // 21 bytes
        static constexpr int ShoyouGessuu = 21;  // 250 bytes
        static constexpr int OpenYear = 272;
        static constexpr int StartPrice = 274;
        static constexpr int PriceFall = 282;
        static constexpr int MinPrice = 290;
        static constexpr int Price = 298;
        static constexpr int StartSupply = 306;
        static constexpr int SupplyRise = 314;
        static constexpr int MaxSupply = 322;
        static constexpr int Supply = 330;
        static constexpr int PlayerOrdered = 338;
    };

    void WriteImage(BYTE* image) const;  // Image::Size bytes
    void ReadImage(const BYTE* image);

    char name[21] = {};
    signed char shoyouGessuu[250] = {};  // delivery months per province, below 0 not served
    short openYear = 0;
    double startPrice = 0.0;
    double priceFall = 0.0;
    double minPrice = 0.0;
    double price = 0.0;
    double startSupply = 0.0;
    double supplyRise = 0.0;
    double maxSupply = 0.0;
    double supply = 0.0;
    short playerOrdered = 0;
};
