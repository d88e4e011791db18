/*
 * Keeps CP932 text whole at character boundaries and converts it to and from wide strings. The
 * walks start at the beginning of the text, because whether a byte is a lead or a trail depends on
 * the bytes before it. The conversions have one body over the Windows calls and one over iconv;
 * the std::string overload at the end serves both.
 */
#include "Cp932.h"

std::string Cp932DropBrokenLeadBytes(const std::string& s)
{
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (!IsCp932LeadByte(c)) {
            out += s[i];
            continue;
        }
        // Past the end the trail reads as 0, which is no valid trail, so a lead byte at the very
        // end is dropped by the same test.
        const unsigned char t = i + 1 < s.size() ? static_cast<unsigned char>(s[i + 1]) : 0;
        // When the test fails only the lead byte goes; the byte after it is looked at afresh in
        // the next round. Of 0x81 0x0A the line feed stays.
        if ((t >= 0x40 && t <= 0x7E) || (t >= 0x80 && t <= 0xFC)) {
            out += s[i];
            out += s[++i];
        }
    }
    return out;
}

#ifdef ZO_WINDOWS
#include "ZoBase.h"
#else
#include <cerrno>
#include <iconv.h>
#endif

size_t Cp932CutLength(const char* s, size_t len, size_t maxBytes)
{
    if (len <= maxBytes)
        return len;
    size_t i = 0;
    while (i < maxBytes) {
        // With "a" and one double-byte character, maxBytes 2 gives 1: the step of 2 from index 1
        // would end at 3.
        size_t step = (IsCp932LeadByte(static_cast<unsigned char>(s[i])) && i + 1 < len) ? 2 : 1;
        if (i + step > maxBytes)
            break;
        i += step;
    }
    return i;
}

#ifdef ZO_WINDOWS

std::wstring Cp932ToWide(const char* s, size_t len)
{
    // MultiByteToWideChar treats a length of 0 as an error. With an explicit length, the size it
    // reports counts no terminator.
    if (len == 0)
        return std::wstring();
    int n = MultiByteToWideChar(932, 0, s, static_cast<int>(len), nullptr, 0);
    if (n <= 0)
        return std::wstring();
    std::wstring w(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(932, 0, s, static_cast<int>(len), &w[0], n);
    return w;
}

std::string WideToCp932(const std::wstring& w)
{
    if (w.empty())
        return std::string();
    int n = WideCharToMultiByte(932, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
    if (n <= 0)
        return std::string();
    std::string s(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(932, 0, w.data(), static_cast<int>(w.size()), &s[0], n, nullptr, nullptr);
    return s;
}

#else

namespace {

// Converts with iconv; a sequence that cannot be converted becomes the
// replacement unit and the conversion goes on after it.
template <class Out, class In>
Out IconvConvert(const char* to, const char* from, const In* data, size_t count,
                 typename Out::value_type replacement)
{
    Out out;
    if (count == 0)
        return out;
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return out;
    char* in = const_cast<char*>(reinterpret_cast<const char*>(data));
    size_t inLeft = count * sizeof(In);
    char buffer[1024];
    while (inLeft > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof(buffer);
        size_t r = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(reinterpret_cast<const typename Out::value_type*>(buffer),
                   (sizeof(buffer) - outLeft) / sizeof(typename Out::value_type));
        // E2BIG only means that the buffer is full: iconv has moved in and inLeft on, and the next
        // round continues with an empty buffer.
        if (r == static_cast<size_t>(-1) && errno != E2BIG) {
            // EILSEQ or EINVAL (incomplete at the end): skip one input unit.
            out.push_back(replacement);
            size_t skip = sizeof(In);
            in += skip;
            inLeft -= skip;
            // Puts the converter back into its initial state, so that the failed sequence does not
            // affect what follows.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    iconv_close(cd);
    return out;
}

}  // namespace

std::wstring Cp932ToWide(const char* s, size_t len)
{
    return IconvConvert<std::wstring>("WCHAR_T", "CP932", s, len, L'\xFFFD');
}

std::string WideToCp932(const std::wstring& w)
{
    return IconvConvert<std::string>("CP932", "WCHAR_T", w.data(), w.size(), '?');
}

#endif

std::wstring Cp932ToWide(const std::string& s)
{
    return Cp932ToWide(s.data(), s.size());
}
