/*
 * Converts a coalition to and from its fixed-size stored image, covering every member slot
 * whatever the member count.
 */
#include "Rengou.h"

#include "RecordImage.h"

#include <cstring>

using namespace RecordImage;

CRengou::~CRengou() = default;

void CRengou::WriteImage(BYTE* image) const
{
    // Bytes 0 to 3 belong to no field written below, so only this clearing gives them a value.
    std::memset(image, 0, Image::Size);
    PutU16(image, Image::TargetDaimyou, targetDaimyou);
    PutU16(image, Image::MemberCount, memberCount);
    for (int i = 0; i < RENGOU_MEMBER_MAX; ++i)
        PutU16(image, Image::Members + 2 * i, members[i]);
}

void CRengou::ReadImage(const BYTE* image)
{
    targetDaimyou = GetS16(image, Image::TargetDaimyou);
    memberCount = GetS16(image, Image::MemberCount);
    for (int i = 0; i < RENGOU_MEMBER_MAX; ++i)
        members[i] = GetS16(image, Image::Members + 2 * i);
}
