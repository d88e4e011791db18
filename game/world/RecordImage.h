// Little-endian field access for the stored images of the world records.
// Every record writes and reads its image field by field at fixed offsets
// through these helpers; no record is ever copied to or from a file as a whole
// C++ object.
#pragma once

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
    image[offset] = static_cast<BYTE>(value & 0xFF);
    image[offset + 1] = static_cast<BYTE>((value >> 8) & 0xFF);
}

inline void PutS32(BYTE* image, int offset, std::int32_t value)
{
    const std::uint32_t u = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        image[offset + i] = static_cast<BYTE>((u >> (8 * i)) & 0xFF);
}

inline void PutF64(BYTE* image, int offset, double value)
{
    std::uint64_t u;
    std::memcpy(&u, &value, sizeof u);
    for (int i = 0; i < 8; ++i)
        image[offset + i] = static_cast<BYTE>((u >> (8 * i)) & 0xFF);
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
    return static_cast<WORD>(image[offset] | (image[offset + 1] << 8));
}

inline short GetS16(const BYTE* image, int offset)
{
    return static_cast<short>(GetU16(image, offset));
}

inline std::int32_t GetS32(const BYTE* image, int offset)
{
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= static_cast<std::uint32_t>(image[offset + i]) << (8 * i);
    return static_cast<std::int32_t>(u);
}

inline double GetF64(const BYTE* image, int offset)
{
    std::uint64_t u = 0;
    for (int i = 0; i < 8; ++i)
        u |= static_cast<std::uint64_t>(image[offset + i]) << (8 * i);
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
