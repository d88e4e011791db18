/*
 * Adds up a castle's troops, takes generals off its lists and converts its state to and from a
 * fixed-layout byte record. The lists hold general numbers, not troops, so each sum looks the
 * generals up in g_bushou when called and nothing is cached here. The sums and removals share two
 * helpers that limit a list's count to SHIRO_BUSHOU_MAX. WriteImage and ReadImage mirror each
 * other field by field through the offsets in Image, so a change to one needs the same change in
 * the other.
 */
#include "Shiro.h"

#include "RecordImage.h"
#include "World.h"

#include <cstring>

using namespace RecordImage;

CShiro::~CShiro() = default;

namespace {

// Walks a general list of a castle; the count is limited to the list's size
// so that a damaged count never reads past it.
template <typename F>
int SumList(const int* list, int count, F&& value)
{
    if (count > SHIRO_BUSHOU_MAX)
        count = SHIRO_BUSHOU_MAX;
    int sum = 0;
    // A zero or negative count gives 0. The entries index g_bushou directly, so those within the
    // count must be valid general numbers.
    for (int i = 0; i < count; ++i)
        sum += value(g_bushou[list[i]]);
    return sum;
}

// Closes the gap by moving the later entries down one place. With list 5, 8, 9 and count 3,
// removing 8 moves one entry and leaves 5, 9, 9 with count 2: the old last slot keeps its value
// but is outside the count.
bool RemoveFromList(int* list, signed char& count, int bushou)
{
    const int n = count > SHIRO_BUSHOU_MAX ? SHIRO_BUSHOU_MAX : count;
    for (int i = 0; i < n; ++i) {
        if (list[i] != bushou)
            continue;
        // For the last entry n - i - 1 is 0 and nothing moves.
        std::memmove(list + i, list + i + 1, sizeof(int) * static_cast<size_t>(n - i - 1));
        // Set from the limited n, so a count of 25 becomes 19 after a removal; when the general is
        // absent the count stays as it was.
        count = static_cast<signed char>(n - 1);
        return true;
    }
    return false;
}

}  // namespace

int CShiro::SumHeisuu() const
{
    // A general who withdrew stays in the list and adds 0.
    return shubihei + SumList(bushouList, bushouCount, [](const CBushou& b) {
               return (b.flags & BUSHOU_FLAG_WITHDREW) ? 0 : b.kibahei + b.ashigaruhei;
           });
}

int CShiro::SumBushouHeisuu() const
{
    // Unlike SumHeisuu, this leaves out the garrison and still counts generals who withdrew.
    return SumList(bushouList, bushouCount,
                   [](const CBushou& b) { return b.kibahei + b.ashigaruhei; });
}

int CShiro::SumHeisuuOfGundan(int corps) const
{
    return SumList(bushouList, bushouCount, [corps](const CBushou& b) {
        // The order flag is tested whatever the corps, so -1 lifts only the corps condition.
        if ((b.flags & BUSHOU_FLAG_ORDERED) || (corps != -1 && b.gundan != corps))
            return 0;
        return b.kibahei + b.ashigaruhei;
    });
}

int CShiro::SumHouiHeisuu() const
{
    return SumList(houiBushouList, houiBushouCount,
                   [](const CBushou& b) { return b.kibahei + b.ashigaruhei; });
}

int CShiro::SumHeiryoku() const
{
    // Garrison 100 with one general of 50 cavalry and 200 foot gives 100 + 150 + 200 = 450, where
    // SumHeisuu gives 350.
    return shubihei + SumList(bushouList, bushouCount, [](const CBushou& b) {
               return (b.flags & BUSHOU_FLAG_WITHDREW) ? 0 : 3 * b.kibahei + b.ashigaruhei;
           });
}

int CShiro::SumHouiHeiryoku() const
{
    return SumList(houiBushouList, houiBushouCount,
                   [](const CBushou& b) { return 3 * b.kibahei + b.ashigaruhei; });
}

bool CShiro::RemoveBushou(int bushou)
{
    return RemoveFromList(bushouList, bushouCount, bushou);
}

bool CShiro::RemoveHouiBushou(int bushou)
{
    return RemoveFromList(houiBushouList, houiBushouCount, bushou);
}

void CShiro::WriteImage(BYTE* image) const
{
    // No field covers bytes 0 to 3 or the gaps between some fields; clearing first makes equal
    // states give equal images.
    std::memset(image, 0, Image::Size);
    PutU16(image, Image::Daimyou, daimyou);
    PutU16(image, Image::Gundan, gundan);
    PutU16(image, Image::Shireikan, shireikan);
    PutU16(image, Image::HouiDaimyou, houiDaimyou);
    PutU8(image, Image::Level, level);
    PutU8(image, Image::StrategyMark, strategyMark);
    PutS32(image, Image::Kokudaka, kokudaka);
    PutU16(image, Image::SiegeProgress, siegeProgress);
    PutS32(image, Image::Hyourou, hyourou);
    PutU16(image, Image::Keizai, keizai);
    PutU16(image, Image::Kouzan, kouzan);
    PutU16(image, Image::Shubihei, shubihei);
    PutU8(image, Image::BushouCount, bushouCount);
    PutU8(image, Image::HouiBushouCount, houiBushouCount);
    PutU8(image, Image::ArrivalCount, arrivalCount);
    // Every slot is written whatever the counts, so leftovers behind a list's end are kept too.
    for (int i = 0; i < SHIRO_BUSHOU_MAX; ++i) {
        PutS32(image, Image::BushouList + 4 * i, bushouList[i]);
        PutS32(image, Image::HouiBushouList + 4 * i, houiBushouList[i]);
        PutS32(image, Image::ArrivalList + 4 * i, arrivalList[i]);
    }
    PutU16(image, Image::FuusaDaimyou, fuusaDaimyou);
    PutU16(image, Image::Minshuu, minshuu);
    PutU16(image, Image::Sakugara, sakugara);
    PutU8(image, Image::Kouekisen, kouekisen);
    PutU8(image, Image::GunsenOrder, gunsenOrder);
    PutU16(image, Image::GunsenOrderDaimyou, gunsenOrderDaimyou);
    for (int i = 0; i < SHIRO_VOYAGE_MAX; ++i) {
        // Four bytes a slot: slot 3 starts at 290 + 12 = 302.
        const int at = Image::Voyages + 4 * i;
        PutU8(image, at, voyages[i].ships);
        PutU8(image, at + 1, voyages[i].partner);
        PutU8(image, at + 2, voyages[i].monthsLeft);
        PutU8(image, at + 3, voyages[i].months);
    }
}

void CShiro::ReadImage(const BYTE* image)
{
    // Read back as signed, so that the -1 these fields start with survives the trip through 16
    // bits.
    daimyou = GetS16(image, Image::Daimyou);
    gundan = GetS16(image, Image::Gundan);
    shireikan = GetS16(image, Image::Shireikan);
    houiDaimyou = GetS16(image, Image::HouiDaimyou);
    level = GetU8(image, Image::Level);
    strategyMark = GetU8(image, Image::StrategyMark);
    kokudaka = GetS32(image, Image::Kokudaka);
    siegeProgress = GetS16(image, Image::SiegeProgress);
    hyourou = GetS32(image, Image::Hyourou);
    keizai = GetS16(image, Image::Keizai);
    kouzan = GetS16(image, Image::Kouzan);
    shubihei = GetS16(image, Image::Shubihei);
    // The counts are taken as stored; the sums and removals limit the stationed and besieging ones
    // when they use them.
    bushouCount = GetS8(image, Image::BushouCount);
    houiBushouCount = GetS8(image, Image::HouiBushouCount);
    arrivalCount = GetS8(image, Image::ArrivalCount);
    for (int i = 0; i < SHIRO_BUSHOU_MAX; ++i) {
        bushouList[i] = GetS32(image, Image::BushouList + 4 * i);
        houiBushouList[i] = GetS32(image, Image::HouiBushouList + 4 * i);
        arrivalList[i] = GetS32(image, Image::ArrivalList + 4 * i);
    }
    fuusaDaimyou = GetS16(image, Image::FuusaDaimyou);
    minshuu = GetS16(image, Image::Minshuu);
    sakugara = GetS16(image, Image::Sakugara);
    kouekisen = GetS8(image, Image::Kouekisen);
    gunsenOrder = GetU8(image, Image::GunsenOrder);
    gunsenOrderDaimyou = GetS16(image, Image::GunsenOrderDaimyou);
    for (int i = 0; i < SHIRO_VOYAGE_MAX; ++i) {
        const int at = Image::Voyages + 4 * i;
        voyages[i].ships = GetS8(image, at);
        // The partner is an unsigned byte, unlike its three signed neighbours.
        voyages[i].partner = GetU8(image, at + 1);
        voyages[i].monthsLeft = GetS8(image, at + 2);
        voyages[i].months = GetS8(image, at + 3);
    }
}
