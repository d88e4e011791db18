/*
 * Converts a gun market to and from its fixed 340-byte image; both directions use the same
 * offsets, so a field added to one must be added to the other.
 */
#include "TeppouKounyuu.h"

#include "RecordImage.h"

#include <cstring>

using namespace RecordImage;

void TEPPOU_KOUNYUU::WriteImage(BYTE* image) const
{
    // Byte 271 lies between the delivery months (21 + 250 = 271) and the year at 272, and no call
    // below writes it; clearing first keeps it zero, so equal markets give equal images.
    std::memset(image, 0, Image::Size);
    PutBytes(image, Image::Name, name, sizeof name);
    PutBytes(image, Image::ShoyouGessuu, shoyouGessuu, sizeof shoyouGessuu);
    PutU16(image, Image::OpenYear, openYear);
    PutF64(image, Image::StartPrice, startPrice);
    PutF64(image, Image::PriceFall, priceFall);
    PutF64(image, Image::MinPrice, minPrice);
    PutF64(image, Image::Price, price);
    PutF64(image, Image::StartSupply, startSupply);
    PutF64(image, Image::SupplyRise, supplyRise);
    PutF64(image, Image::MaxSupply, maxSupply);
    PutF64(image, Image::Supply, supply);
    PutU16(image, Image::PlayerOrdered, playerOrdered);
}

void TEPPOU_KOUNYUU::ReadImage(const BYTE* image)
{
    GetName(image, Image::Name, name, sizeof name);
    GetBytes(image, Image::ShoyouGessuu, shoyouGessuu, sizeof shoyouGessuu);
    // Stored as 16 raw bits and read back signed, so -1 goes out as FFFF and returns as -1.
    openYear = GetS16(image, Image::OpenYear);
    startPrice = GetF64(image, Image::StartPrice);
    priceFall = GetF64(image, Image::PriceFall);
    minPrice = GetF64(image, Image::MinPrice);
    price = GetF64(image, Image::Price);
    startSupply = GetF64(image, Image::StartSupply);
    supplyRise = GetF64(image, Image::SupplyRise);
    maxSupply = GetF64(image, Image::MaxSupply);
    supply = GetF64(image, Image::Supply);
    playerOrdered = GetS16(image, Image::PlayerOrdered);
}
