/*
 * Packs two small values into each relation byte and converts a clan record to and from its
 * fixed-size byte image. WriteImage and ReadImage share the Image offsets and must stay in step
 * field by field. Relation bytes are copied whole, so code and hostility months travel together.
 */
#include "Daimyou.h"

#include "RecordImage.h"

#include <cstring>

using namespace RecordImage;

CDaimyou::~CDaimyou() = default;

void CDaimyou::SetRelation(int y, int newCode)
{
    // With 0xC3 stored (12 months, code 3), setting code 0 gives 0xC0. The index y is not checked
    // and must lie within 0-999.
    relation[y] = static_cast<BYTE>((relation[y] & 0xF0) | (newCode & 0x0F));
}

void CDaimyou::SetRelationHold(int y, int months)
{
    // Only four bits are kept, so 15 is the largest storable count and 16 would wrap to 0.
    relation[y] = static_cast<BYTE>((relation[y] & 0x0F) | ((months & 0x0F) << 4));
}

void CDaimyou::WriteImage(BYTE* image) const
{
    // Covers the bytes no field writes: 0-3, 45-47 and 1130-1131.
    std::memset(image, 0, Image::Size);
    PutS32(image, Image::Toushu, toushu);
    PutS32(image, Image::Reserved8, reserved8);
    PutS32(image, Image::Shikin, shikin);
    PutS32(image, Image::Teppou, teppou);
    PutBytes(image, Image::Name, name, sizeof name);
    PutU8(image, Image::RiseCount, riseCount);
    PutU8(image, Image::Code, code);
    PutU8(image, Image::Type, type);
    PutU8(image, Image::Trend, trend);
    PutS32(image, Image::Reserved48, reserved48);
    PutS32(image, Image::Shuka, shuka);
    PutS32(image, Image::Reserved56, reserved56);
    PutBytes(image, Image::Relation, relation, sizeof relation);
    PutU16(image, Image::KoukaiGijutsu, koukaiGijutsu);
    PutU16(image, Image::KouzanGijutsu, kouzanGijutsu);
    for (int i = 0; i < 12; ++i)
        PutU16(image, Image::StrengthHistory + 2 * i, strengthHistory[i]);
    PutU16(image, Image::TeppouSeisan, teppouSeisan);
    for (int i = 0; i < 10; ++i) {
        // Each order takes four bytes: order 3 starts at 1102, with its months at 1104.
        const int at = Image::TeppouOrders + 4 * i;
        PutU16(image, at, teppouOrders[i].amount);
        PutU8(image, at + 2, teppouOrders[i].months);
        PutU8(image, at + 3, teppouOrders[i].unused);
    }
}

void CDaimyou::ReadImage(const BYTE* image)
{
    toushu = GetS32(image, Image::Toushu);
    reserved8 = GetS32(image, Image::Reserved8);
    shikin = GetS32(image, Image::Shikin);
    teppou = GetS32(image, Image::Teppou);
    GetName(image, Image::Name, name, sizeof name);
    riseCount = GetS8(image, Image::RiseCount);
    code = GetU8(image, Image::Code);
    type = GetS8(image, Image::Type);
    trend = GetS8(image, Image::Trend);
    reserved48 = GetS32(image, Image::Reserved48);
    shuka = GetS32(image, Image::Shuka);
    reserved56 = GetS32(image, Image::Reserved56);
    GetBytes(image, Image::Relation, relation, sizeof relation);
    koukaiGijutsu = GetS16(image, Image::KoukaiGijutsu);
    kouzanGijutsu = GetS16(image, Image::KouzanGijutsu);
    for (int i = 0; i < 12; ++i)
        strengthHistory[i] = GetS16(image, Image::StrengthHistory + 2 * i);
    // Read unsigned, like the order amounts, so values above 32767 survive.
    teppouSeisan = GetU16(image, Image::TeppouSeisan);
    for (int i = 0; i < 10; ++i) {
        const int at = Image::TeppouOrders + 4 * i;
        teppouOrders[i].amount = GetU16(image, at);
        teppouOrders[i].months = GetS8(image, at + 2);
        teppouOrders[i].unused = GetU8(image, at + 3);
    }
}
