/*
 * Converts one province's gun production to and from a packed 34-byte image: the year takes bytes
 * 0-1 and four doubles follow from offset 2, ending at 26 + 8 = 34 without gaps.
 */
#include "TeppouSeisan.h"

#include "RecordImage.h"

#include <cstring>

using namespace RecordImage;

void TEPPOU_SEISAN::WriteImage(BYTE* image) const
{
    std::memset(image, 0, Image::Size);
    PutU16(image, Image::StartYear, startYear);
    PutF64(image, Image::Initial, initial);
    PutF64(image, Image::Increase, increase);
    PutF64(image, Image::Maximum, maximum);
    PutF64(image, Image::Current, current);
}

void TEPPOU_SEISAN::ReadImage(const BYTE* image)
{
    startYear = GetS16(image, Image::StartYear);
    initial = GetF64(image, Image::Initial);
    increase = GetF64(image, Image::Increase);
    maximum = GetF64(image, Image::Maximum);
    current = GetF64(image, Image::Current);
}
