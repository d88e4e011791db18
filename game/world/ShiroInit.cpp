/*
 * Converts a castle's fixed scenario data to and from its 114-byte stored image, one field at a
 * time at the offsets in Image. The stored layout is packed, with 32-bit values at offsets such as
 * 26 that are not multiples of 4, so the struct cannot simply be copied whole. Both directions
 * must keep the same offsets and widths.
 */
#include "ShiroInit.h"

#include "RecordImage.h"

#include <cstring>

using namespace RecordImage;

void SHIRO_INIT::WriteImage(BYTE* image) const
{
    // Bytes 25 and 111 belong to no field and stay zero.
    std::memset(image, 0, Image::Size);
    PutU16(image, Image::MessageIndex, messageIndex);
    PutBytes(image, Image::Name, name, sizeof name);
    PutU8(image, Image::Kuni, kuni);
    PutU8(image, Image::MaxLevel, maxLevel);
    PutS32(image, Image::X, x);
    PutS32(image, Image::Y, y);
    PutS32(image, Image::MaxKokudaka, maxKokudaka);
    PutU16(image, Image::MaxKeizai, maxKeizai);
    PutU16(image, Image::MaxKouzan, maxKouzan);
    // Runs over all 11 slots, so the closing -1 entry is stored with the routes; the last route
    // lies at 42 + 20 = 62, just before RouteGeometry at 64.
    for (int i = 0; i < SHIRO_ROUTE_SLOTS; ++i) {
        PutU16(image, Image::Route + 2 * i, route[i]);
        PutU16(image, Image::RouteGeometry + 2 * i, routeGeometry[i]);
    }
    PutBytes(image, Image::RouteKind, routeKind, sizeof routeKind);
    PutBytes(image, Image::RouteStyle, routeStyle, sizeof routeStyle);
    PutU16(image, Image::Daimyou, daimyou);
    PutU8(image, Image::Flags, flags);
    PutU16(image, Image::ShiroType, shiroType);
}

void SHIRO_INIT::ReadImage(const BYTE* image)
{
    messageIndex = GetS16(image, Image::MessageIndex);
    GetName(image, Image::Name, name, sizeof name);
    kuni = GetU8(image, Image::Kuni);
    maxLevel = GetS8(image, Image::MaxLevel);
    x = GetS32(image, Image::X);
    y = GetS32(image, Image::Y);
    maxKokudaka = GetS32(image, Image::MaxKokudaka);
    maxKeizai = GetS16(image, Image::MaxKeizai);
    maxKouzan = GetS16(image, Image::MaxKouzan);
    // Slot i of route, routeGeometry, routeKind and routeStyle is kept at the same index in each
    // array.
    for (int i = 0; i < SHIRO_ROUTE_SLOTS; ++i) {
        route[i] = GetS16(image, Image::Route + 2 * i);
        routeGeometry[i] = GetS16(image, Image::RouteGeometry + 2 * i);
    }
    GetBytes(image, Image::RouteKind, routeKind, sizeof routeKind);
    GetBytes(image, Image::RouteStyle, routeStyle, sizeof routeStyle);
    daimyou = GetS16(image, Image::Daimyou);
    flags = GetU8(image, Image::Flags);
    shiroType = GetS16(image, Image::ShiroType);
}
