// Gun production of one province (TEPPOU_SEISAN): one slot of g_teppouSeisan,
// indexed by province.
#pragma once

#include "ZoBase.h"

struct TEPPOU_SEISAN {
    // Offsets of the 34-byte stored image (little-endian).
    struct Image {
        static constexpr int Size = 34;
        static constexpr int StartYear = 0;
        static constexpr int Initial = 2;
        static constexpr int Increase = 10;
        static constexpr int Maximum = 18;
        static constexpr int Current = 26;
    };

    void WriteImage(BYTE* image) const;  // Image::Size bytes
    void ReadImage(const BYTE* image);

    short startYear = 0;
    double initial = 0.0;   // 0: the province produces no guns
    double increase = 0.0;
    double maximum = 0.0;
    double current = 0.0;
};
