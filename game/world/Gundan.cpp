/*
 * Converts a corps record to and from its byte image through shared offsets, and tests a castle's
 * province against the corps' targets.
 */
#include "Gundan.h"

#include "RecordImage.h"
#include "World.h"

#include <cstring>

using namespace RecordImage;

CGundan::~CGundan() = default;

bool CGundan::IsTargetKuni(int shiro) const
{
    // The castle index is used unchecked, so callers must pass a valid one. Unused target slots
    // hold 0xFF and match no province numbered below that.
    const BYTE kuni = g_shiroInit[shiro].kuni;
    for (BYTE target : targetKuni) {
        if (target == kuni)
            return true;
    }
    return false;
}

void CGundan::WriteImage(BYTE* image) const
{
    // Zeroes bytes 0-3 and 26-27, which no field fills.
    std::memset(image, 0, Image::Size);
    PutS32(image, Image::Gundanchou, gundanchou);
    PutS32(image, Image::Daimyou, daimyou);
    PutS32(image, Image::Shikin, shikin);
    PutS32(image, Image::Teppou, teppou);
    PutU16(image, Image::Policy, policy);
    PutBytes(image, Image::TargetKuni, targetKuni, sizeof targetKuni);
}

void CGundan::ReadImage(const BYTE* image)
{
    gundanchou = GetS32(image, Image::Gundanchou);
    daimyou = GetS32(image, Image::Daimyou);
    shikin = GetS32(image, Image::Shikin);
    teppou = GetS32(image, Image::Teppou);
    policy = GetU16(image, Image::Policy);
    GetBytes(image, Image::TargetKuni, targetKuni, sizeof targetKuni);
}
