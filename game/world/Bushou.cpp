/*
 * Converts a general's fields to and from a fixed-size byte image, and resolves which clan he
 * counts under. WriteImage and ReadImage are mirror images: both go through the same Image
 * offsets, so a field added, moved or resized has to change in both and in Image together.
 * WriteImage stores signed and unsigned fields alike as raw bits, and the getter chosen in
 * ReadImage decides whether the sign comes back.
 */
#include "Bushou.h"

#include "RecordImage.h"

#include <cstring>

using namespace RecordImage;

CBushou::~CBushou() = default;

int CBushou::GetShozoku() const
{
    // A held general with holderDaimyou 7 yields 7. Other negative values pass through, so a ronin
    // yields -2 and callers must test the result before indexing a clan table.
    return daimyou == BUSHOU_HELD ? holderDaimyou : daimyou;
}

void CBushou::WriteImage(BYTE* image) const
{
    // Bytes 0-3 and 78-79 belong to no field, so clearing first keeps stale buffer contents out of
    // the image.
    std::memset(image, 0, Image::Size);
    PutBytes(image, Image::Name, name, sizeof name);
    PutU8(image, Image::Status, status);
    PutU8(image, Image::Buyuu, buyuu);
    PutU8(image, Image::Seiji, seiji);
    PutU8(image, Image::Yashin, yashin);
    PutU8(image, Image::Chuusei, chuusei);
    PutU8(image, Image::Chibou, chibou);
    PutU8(image, Image::YasenTousotsu, yasenTousotsu);
    PutU8(image, Image::SuigunTousotsu, suigunTousotsu);
    PutU8(image, Image::ChargeA, chargeA);
    PutU8(image, Image::WaitA, waitA);
    PutU8(image, Image::ChargeB, chargeB);
    PutU8(image, Image::WaitB, waitB);
    PutU8(image, Image::Refusal, refusal);
    PutU16(image, Image::BirthYear, birthYear);
    PutU16(image, Image::DeathYear, deathYear);
    PutU16(image, Image::Shiro, shiro);
    PutU16(image, Image::BushouNo, bushouNo);
    PutU16(image, Image::Gundan, gundan);
    PutU16(image, Image::Daimyou, daimyou);
    PutU16(image, Image::HomeDaimyou, homeDaimyou);
    PutU16(image, Image::HolderDaimyou, holderDaimyou);
    PutU16(image, Image::Kibahei, kibahei);
    PutU16(image, Image::Ashigaruhei, ashigaruhei);
    PutU16(image, Image::Teppou, teppou);
    PutU16(image, Image::MoveTarget, moveTarget);
    PutU16(image, Image::SortieTarget, sortieTarget);
    PutU16(image, Image::OriginShiro, originShiro);
    // Five 16-bit entries fill bytes 66-75, ending exactly where Flags starts at 76.
    for (int i = 0; i < 5; ++i)
        PutU16(image, Image::RoninCandidates + 2 * i, roninCandidates[i]);
    PutU16(image, Image::Flags, flags);
}

void CBushou::ReadImage(const BYTE* image)
{
    GetName(image, Image::Name, name, sizeof name);
    status = GetS8(image, Image::Status);
    buyuu = GetU8(image, Image::Buyuu);
    seiji = GetU8(image, Image::Seiji);
    yashin = GetU8(image, Image::Yashin);
    chuusei = GetU8(image, Image::Chuusei);
    chibou = GetU8(image, Image::Chibou);
    yasenTousotsu = GetU8(image, Image::YasenTousotsu);
    suigunTousotsu = GetU8(image, Image::SuigunTousotsu);
    chargeA = GetU8(image, Image::ChargeA);
    waitA = GetU8(image, Image::WaitA);
    chargeB = GetU8(image, Image::ChargeB);
    waitB = GetU8(image, Image::WaitB);
    refusal = GetS8(image, Image::Refusal);
    birthYear = GetS16(image, Image::BirthYear);
    deathYear = GetS16(image, Image::DeathYear);
    shiro = GetS16(image, Image::Shiro);
    bushouNo = GetS16(image, Image::BushouNo);
    gundan = GetS16(image, Image::Gundan);
    // The signed read matters: BUSHOU_HELD (-3) is stored as 0xFFFD and would return as 65533 if
    // read unsigned into a wider type.
    daimyou = GetS16(image, Image::Daimyou);
    homeDaimyou = GetS16(image, Image::HomeDaimyou);
    holderDaimyou = GetS16(image, Image::HolderDaimyou);
    kibahei = GetS16(image, Image::Kibahei);
    ashigaruhei = GetS16(image, Image::Ashigaruhei);
    teppou = GetS16(image, Image::Teppou);
    moveTarget = GetS16(image, Image::MoveTarget);
    sortieTarget = GetS16(image, Image::SortieTarget);
    originShiro = GetS16(image, Image::OriginShiro);
    for (int i = 0; i < 5; ++i)
        roninCandidates[i] = GetS16(image, Image::RoninCandidates + 2 * i);
    flags = GetU16(image, Image::Flags);
}
