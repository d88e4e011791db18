// Little-endian field access for the stored images of the world records.
// Every record writes and reads its image field by field at fixed offsets
// through these helpers; no record is ever copied to or from a file as a whole
// C++ object.
#pragma once

#include "ByteOrder.h"
#include "ZoBase.h"

#include <cstdint>
#include <cstring>

namespace RecordImage {

inline void PutU8(BYTE* image, int offset, int value)
{
    image[offset] = static_cast<BYTE>(value & 0xFF);
}

inline void PutU16(BYTE* image, int offset, int value)
{
    PutLe16(image + offset, static_cast<WORD>(value & 0xFFFF));
}

inline void PutS32(BYTE* image, int offset, std::int32_t value)
{
    PutLe32(image + offset, static_cast<DWORD>(value));
}

inline void PutF64(BYTE* image, int offset, double value)
{
    std::uint64_t u;
    std::memcpy(&u, &value, sizeof u);
    PutLe64(image + offset, u);
}

inline void PutBytes(BYTE* image, int offset, const void* source, int count)
{
    std::memcpy(image + offset, source, static_cast<size_t>(count));
}

inline BYTE GetU8(const BYTE* image, int offset) { return image[offset]; }

inline signed char GetS8(const BYTE* image, int offset)
{
    return static_cast<signed char>(image[offset]);
}

inline WORD GetU16(const BYTE* image, int offset)
{
    return Le16(image + offset);
}

inline short GetS16(const BYTE* image, int offset)
{
    return static_cast<short>(GetU16(image, offset));
}

inline std::int32_t GetS32(const BYTE* image, int offset)
{
    return static_cast<std::int32_t>(Le32(image + offset));
}

inline double GetF64(const BYTE* image, int offset)
{
    const std::uint64_t u = Le64(image + offset);
    double value;
    std::memcpy(&value, &u, sizeof value);
    return value;
}

inline void GetBytes(const BYTE* image, int offset, void* target, int count)
{
    std::memcpy(target, image + offset, static_cast<size_t>(count));
}

// A stored name field: the bytes are copied as they stand and the last byte of
// the field is forced to NUL, so a damaged image never leaves an unterminated
// name in memory.
inline void GetName(const BYTE* image, int offset, char* name, int fieldSize)
{
    std::memcpy(name, image + offset, static_cast<size_t>(fieldSize));
    name[fieldSize - 1] = '\0';
}

}  // namespace RecordImage
