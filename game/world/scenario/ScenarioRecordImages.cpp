// Stored images of the scenario's fixed records, as saved games keep them.
#include "ScenarioTables.h"

#include "RecordImage.h"

#include <cstring>
#include <initializer_list>

using namespace RecordImage;

// The image is a fixed byte layout, with each field at its own Image offset, so it does not depend
// on how the compiler arranges the struct. ReadImage must use the same offsets and widths, and
// changing either one breaks images already saved.
void DAIMYOU_INIT::WriteImage(BYTE* image) const
{
    // Has to run before the fields are stored. It gives bytes that no field covers a fixed value
    // of 0, so equal records produce equal images.
    std::memset(image, 0, Image::Size);
    PutU16(image, Image::MessageIndex, messageIndex);
    // The whole array is stored, not just the text up to its terminator. Enlarging name would
    // therefore write more bytes while the next field's offset stays where it is.
    PutBytes(image, Image::Name, name, sizeof name);
    PutU8(image, Image::Code, code);
    PutS32(image, Image::Shikin, shikin);
    PutU16(image, Image::KoukaiGijutsu, koukaiGijutsu);
    PutU16(image, Image::KouzanGijutsu, kouzanGijutsu);
    PutU8(image, Image::TeppouShuushuu, teppouShuushuu);
    PutU8(image, Image::GunsenKenzou, gunsenKenzou);
}

void DAIMYOU_INIT::ReadImage(const BYTE* image)
{
    // Written through PutU16 but read back signed: -1 is stored as 0xFFFF and returns as -1, where
    // an unsigned read would give 65535.
    messageIndex = GetS16(image, Image::MessageIndex);
    GetName(image, Image::Name, name, sizeof name);
    code = GetU8(image, Image::Code);
    shikin = GetS32(image, Image::Shikin);
    koukaiGijutsu = GetS16(image, Image::KoukaiGijutsu);
    kouzanGijutsu = GetS16(image, Image::KouzanGijutsu);
    teppouShuushuu = GetU8(image, Image::TeppouShuushuu);
    gunsenKenzou = GetU8(image, Image::GunsenKenzou);
}

void BUSHOU_INIT::WriteImage(BYTE* image) const
{
    std::memset(image, 0, Image::Size);
    PutU16(image, Image::MessageIndex, messageIndex);
    PutBytes(image, Image::Name, name, sizeof name);
    PutU8(image, Image::Buyuu, buyuu);
    PutU8(image, Image::Seiji, seiji);
    PutU8(image, Image::Chibou, chibou);
    PutU8(image, Image::YasenTousotsu, yasenTousotsu);
    PutU8(image, Image::SuigunTousotsu, suigunTousotsu);
    PutU8(image, Image::Yashin, yashin);
    PutU8(image, Image::Chuusei, chuusei);
    PutU16(image, Image::Kibahei, kibahei);
    PutU16(image, Image::Ashigaruhei, ashigaruhei);
    PutU16(image, Image::Teppou, teppou);
    PutU16(image, Image::BirthYear, birthYear);
    PutU16(image, Image::DeathYear, deathYear);
    PutU16(image, Image::AppearYear, appearYear);
    PutU16(image, Image::Daimyou, daimyou);
    PutU16(image, Image::AppearPlace, appearPlace);
    PutU8(image, Image::Keishou, keishou);
    PutU8(image, Image::BirthKind, birthKind);
}

// Mirrors WriteImage field by field. The 16-bit fields are read signed, and the one-byte fields
// unsigned except keishou.
void BUSHOU_INIT::ReadImage(const BYTE* image)
{
    messageIndex = GetS16(image, Image::MessageIndex);
    GetName(image, Image::Name, name, sizeof name);
    buyuu = GetU8(image, Image::Buyuu);
    seiji = GetU8(image, Image::Seiji);
    chibou = GetU8(image, Image::Chibou);
    yasenTousotsu = GetU8(image, Image::YasenTousotsu);
    suigunTousotsu = GetU8(image, Image::SuigunTousotsu);
    yashin = GetU8(image, Image::Yashin);
    chuusei = GetU8(image, Image::Chuusei);
    kibahei = GetS16(image, Image::Kibahei);
    ashigaruhei = GetS16(image, Image::Ashigaruhei);
    teppou = GetS16(image, Image::Teppou);
    birthYear = GetS16(image, Image::BirthYear);
    deathYear = GetS16(image, Image::DeathYear);
    appearYear = GetS16(image, Image::AppearYear);
    daimyou = GetS16(image, Image::Daimyou);
    appearPlace = GetS16(image, Image::AppearPlace);
    // The one signed byte of this record: a stored 0xFF comes back as -1, not 255.
    keishou = GetS8(image, Image::Keishou);
    birthKind = GetU8(image, Image::BirthKind);
}

// Array elements take two bytes each, so mapPicture[6] lies at MapPicture + 12. The image is not
// cleared first, so a byte outside these fields keeps what the caller had there.
void SHIRO_TYPE::WriteImage(BYTE* image) const
{
    PutU16(image, Image::Picture, picture);
    for (int i = 0; i < 4; ++i)
        PutU16(image, Image::FieldPicture + 2 * i, fieldPicture[i]);
    PutU16(image, Image::NavalPicture, navalPicture);
    for (int i = 0; i < 7; ++i)
        PutU16(image, Image::MapPicture + 2 * i, mapPicture[i]);
    // The index constants, such as CLICK_LEFT, decide where each value lies, so renumbering them
    // would change the meaning of stored images.
    for (int i = 0; i < OFFSET_COUNT; ++i)
        PutU16(image, Image::Offset + 2 * i, offset[i]);
}

void SHIRO_TYPE::ReadImage(const BYTE* image)
{
    // Unlike the map pictures below, this number is read unsigned, so values above 32767 stay
    // positive.
    picture = GetU16(image, Image::Picture);
    for (int i = 0; i < 4; ++i)
        fieldPicture[i] = GetU16(image, Image::FieldPicture + 2 * i);
    navalPicture = GetU16(image, Image::NavalPicture);
    // Signed, so that the -1 ReadOldImage puts in for a missing map picture survives the read.
    for (int i = 0; i < 7; ++i)
        mapPicture[i] = GetS16(image, Image::MapPicture + 2 * i);
    for (int i = 0; i < OFFSET_COUNT; ++i)
        offset[i] = GetS16(image, Image::Offset + 2 * i);
}

// Brings a shorter, older image up to the current layout in a local buffer, then lets ReadImage
// decode it. The size must not exceed Image::Size, because the copy into that buffer is not
// checked.
void SHIRO_TYPE::ReadOldImage(const BYTE* old, int size)
{
    BYTE image[Image::Size] = {};
    std::memcpy(image, old, static_cast<size_t>(size));
    // Images shorter than OLD_SIZE_2 get -1 in all seven map pictures; the zero fill would
    // otherwise read as picture number 0.
    if (size < OLD_SIZE_2)
        for (int i = 0; i < 7; ++i)
            PutU16(image, Image::MapPicture + 2 * i, -1);
    // These six offsets are set for every old image, whatever its size, replacing any bytes copied
    // there. The click area becomes -10 to 10 both ways; -10 is held as 0xFFF6 and read back
    // signed.
    PutU16(image, Image::Offset + 2 * CLICK_LEFT, -10);
    PutU16(image, Image::Offset + 2 * CLICK_TOP, -10);
    PutU16(image, Image::Offset + 2 * CLICK_RIGHT, 10);
    PutU16(image, Image::Offset + 2 * CLICK_BOTTOM, 10);
    PutU16(image, Image::Offset + 2 * SIEGE_RADIUS, 20);
    PutU16(image, Image::Offset + 2 * BLOCKADE_RADIUS, 30);
    ReadImage(image);
}

void LABEL_INFO::WriteImage(BYTE* image) const
{
    std::memset(image, 0, Image::Size);
    PutBytes(image, Image::Text, text, sizeof text);
    PutU8(image, Image::Color, color);
    PutU8(image, Image::Flags, flags);
    // The member size is kept in one byte, so only 0 to 255 survive a save.
    PutU8(image, Image::FontSize, size);
    PutS32(image, Image::X, x);
    PutS32(image, Image::Y, y);
    PutU16(image, Image::Kuni, kuni);
}

void LABEL_INFO::ReadImage(const BYTE* image)
{
    GetName(image, Image::Text, text, sizeof text);
    color = GetU8(image, Image::Color);
    flags = GetU8(image, Image::Flags);
    size = GetU8(image, Image::FontSize);
    x = GetS32(image, Image::X);
    y = GetS32(image, Image::Y);
    kuni = GetS16(image, Image::Kuni);
}

namespace {

// Images of consecutive 32-bit fields.
void PutInts(BYTE* image, std::initializer_list<int> values)
{
    // The order of the list is the layout: value n lands at byte 4 * n, with no gaps.
    int offset = 0;
    for (int v : values) {
        PutS32(image, offset, v);
        offset += 4;
    }
}

// Takes addresses because the list's own elements are constant. Callers must name the fields in
// the same order as for PutInts, or values end up in the wrong members without any error.
void GetInts(const BYTE* image, std::initializer_list<int*> values)
{
    int offset = 0;
    for (int* v : values) {
        *v = GetS32(image, offset);
        offset += 4;
    }
}

}  // namespace

void KUNI_AREA::WriteImage(BYTE* image) const
{
    // Five values fill 20 bytes: scale at 0, left at 4, top at 8, right at 12 and bottom at 16.
    PutInts(image, {scale, left, top, right, bottom});
}

void KUNI_AREA::ReadImage(const BYTE* image)
{
    GetInts(image, {&scale, &left, &top, &right, &bottom});
}

void ROUTE_POINT::WriteImage(BYTE* image) const
{
    PutInts(image, {x, y});
}

void ROUTE_POINT::ReadImage(const BYTE* image)
{
    GetInts(image, {&x, &y});
}

void MAIN_MAP_RECT::WriteImage(BYTE* image) const
{
    // The set value comes first, which puts the rectangle at bytes 4 to 19.
    PutInts(image, {set, left, top, right, bottom});
}

void MAIN_MAP_RECT::ReadImage(const BYTE* image)
{
    GetInts(image, {&set, &left, &top, &right, &bottom});
}

// Writes 16 bytes with the offsets spelled out. Win32 declares RECT's members as LONG, whose
// addresses would not fit the int pointers GetInts takes.
void WriteRouteRectImage(BYTE* image, const RECT& rect)
{
    PutS32(image, 0, rect.left);
    PutS32(image, 4, rect.top);
    PutS32(image, 8, rect.right);
    PutS32(image, 12, rect.bottom);
}

void ReadRouteRectImage(const BYTE* image, RECT& rect)
{
    rect.left = GetS32(image, 0);
    rect.top = GetS32(image, 4);
    rect.right = GetS32(image, 8);
    rect.bottom = GetS32(image, 12);
}
