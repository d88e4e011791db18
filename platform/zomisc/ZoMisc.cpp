/*
 * Three independent helpers that share no state: a processor feature test, a Windows version query
 * and a text to double conversion. Each reports failure as false or 0, so a caller sees no
 * difference between a failure and a genuine zero.
 */
#include "ZoMisc.h"

#include "ZoBase.h"

#include <cctype>
#include <charconv>
#include <cstring>

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <cpuid.h>
#endif

bool CheckMMX()
{
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
    unsigned int a = 0, b = 0, c = 0, d = 0;
    if (!__get_cpuid(1, &a, &b, &c, &d))
        return false;
    return (d & (1u << 23)) != 0;
#else
    return false;
#endif
}

int CheckOS()
{
#ifdef ZO_WINDOWS
    // RtlGetVersion reports the real version whatever the manifest says.
    typedef LONG(WINAPI * RtlGetVersionFn)(OSVERSIONINFOW*);
    HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    if (!ntdll)
        return 0;
    auto fn = reinterpret_cast<RtlGetVersionFn>(
        reinterpret_cast<void*>(::GetProcAddress(ntdll, "RtlGetVersion")));
    if (!fn)
        return 0;
    OSVERSIONINFOW vi = {};
    vi.dwOSVersionInfoSize = sizeof(vi);
    if (fn(&vi) != 0)
        return 0;
    // Version 6.1 becomes 601 and 10.0 becomes 1000.
    return static_cast<int>(vi.dwMajorVersion * 100 + vi.dwMinorVersion);
#else
    return 0;
#endif
}

double ttof(const char* text)
{
    if (!text)
        return 0.0;
    while (*text == ' ' || *text == '\t' || *text == '\r' || *text == '\n')
        ++text;
    bool negative = false;
    // from_chars accepts no leading plus, so the sign is taken off here and applied at the end.
    if (*text == '+' || *text == '-') {
        negative = *text == '-';
        ++text;
    }
    if (!std::isdigit(static_cast<unsigned char>(*text)) && *text != '.')
        return 0.0;   // also keeps out "inf" and "nan"
    double v = 0.0;
    const char* end = text + std::strlen(text);
    // Parsing stops at the first character that does not fit, so "1.5abc" gives 1.5; a lone "." or
    // an out-of-range value sets ec and gives 0.0.
    auto r = std::from_chars(text, end, v, std::chars_format::general);
    if (r.ec != std::errc())
        return 0.0;
    return negative ? -v : v;
}
