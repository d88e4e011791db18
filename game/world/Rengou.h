// A coalition (連合) against one clan: one slot of g_rengou.
#pragma once

#include "ZoBase.h"

constexpr int RENGOU_MEMBER_MAX = 42;

class CRengou {
public:
    // Offsets of the 92-byte record image (little-endian).
    struct Image {
        static constexpr int Size = 92;
        static constexpr int TargetDaimyou = 4;
        static constexpr int MemberCount = 6;
        static constexpr int Members = 8;  // 42 x 16 bits
    };

    CRengou() = default;
    virtual ~CRengou();

    void WriteImage(BYTE* image) const;  // Image::Size bytes
    void ReadImage(const BYTE* image);

    short targetDaimyou = -1;
    short memberCount = 0;
    short members[RENGOU_MEMBER_MAX] = {};
};
