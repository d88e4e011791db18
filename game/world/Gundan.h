// A corps (軍団): one of the 100 slots of g_gundan; free while its leader is -1.
#pragma once

#include "TableRecord.h"
#include "ZoBase.h"

constexpr int GUNDAN_TARGET_KUNI_MAX = 4;
constexpr BYTE GUNDAN_NO_TARGET = 0xFF;

// Bits 0-1 of `policy`.
enum {
    GUNDAN_POLICY_TAIKI = 0,         // 待機 wait
    GUNDAN_POLICY_SHINKOU = 1,       // 侵攻 invade
    GUNDAN_POLICY_NAISEI = 2,        // 内政 domestic
    GUNDAN_POLICY_SHINKOU_NAISEI = 3 // 侵攻・内政 both
};

class CGundan : public CTableRecord {
public:
    // Offsets of the 28-byte record image (little-endian).
    struct Image {
        static constexpr int Size = 28;
        static constexpr int Gundanchou = 4;
        static constexpr int Daimyou = 8;
        static constexpr int Shikin = 12;
        static constexpr int Teppou = 16;
        static constexpr int Policy = 20;
        static constexpr int TargetKuni = 22;  // 4 bytes
    };

    CGundan() = default;
    ~CGundan() override;

    // True when the castle's province is one of the corps' target provinces.
    bool IsTargetKuni(int shiro) const;

    void WriteImage(BYTE* image) const;  // Image::Size bytes
    void ReadImage(const BYTE* image);

    int gundanchou = -1;
    int daimyou = -1;
    int shikin = 0;
    int teppou = 0;
    WORD policy = 0;
    BYTE targetKuni[GUNDAN_TARGET_KUNI_MAX] = {GUNDAN_NO_TARGET, GUNDAN_NO_TARGET,
                                               GUNDAN_NO_TARGET, GUNDAN_NO_TARGET};
};
