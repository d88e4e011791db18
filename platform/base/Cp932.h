// Code page 932 (Shift_JIS) text helpers. All text inside the programs is CP932
// bytes; these are the one place that knows which bytes start a double-byte
// character.
#pragma once

#include <cstddef>
#include <string>

// True for a byte that starts a double-byte character (0x81-0x9F, 0xE0-0xFC).
// The byte after it (the trail byte, 0x40-0xFC) is never a character of its own:
// a trail byte 0x5C is not a backslash.
inline bool IsCp932LeadByte(unsigned char c)
{
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// True when the last `count` bytes of s[0..len) are each a character of its
// own, walking from the start: a lead byte takes the byte after it as its
// trail, whatever that byte is.
inline bool Cp932EndsWithSingleBytes(const char* s, size_t len, size_t count)
{
    size_t i = 0;
    while (i + count < len)
        i += IsCp932LeadByte(static_cast<unsigned char>(s[i])) ? 2 : 1;
    if (i != len - count)
        return false;
    for (; i < len; ++i)
        if (IsCp932LeadByte(static_cast<unsigned char>(s[i])) && i + 1 < len)
            return false;
    return true;
}

// Length in bytes of the longest prefix of s[0..len) that fits in maxBytes
// without splitting a double-byte character. A lead byte at the very end of
// the text (no trail byte) counts as one byte.
size_t Cp932CutLength(const char* s, size_t len, size_t maxBytes);

// s with every lead byte removed that no trail byte follows (one at the end,
// or before a byte outside 0x40-0x7E and 0x80-0xFC): text from outside the
// program that a line of a scenario or a window can carry as it is.
std::string Cp932DropBrokenLeadBytes(const std::string& s);

// Conversions between CP932 bytes and UTF-16 (wchar_t on Windows) / UTF-32
// (wchar_t natively). Invalid sequences convert to replacement characters
// rather than failing.
std::wstring Cp932ToWide(const char* s, size_t len);
std::wstring Cp932ToWide(const std::string& s);
std::string WideToCp932(const std::wstring& w);
