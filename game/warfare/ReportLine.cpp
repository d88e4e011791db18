#include "ReportLine.h"

#include <cstdio>
#include <cstring>

void AppendReportLine(CString& text, const char* format, const char* a, const char* b, const char* c)
{
    constexpr size_t SIZE = 512;
    char line[SIZE];
    const char* args[3] = {a, b, c};
    size_t n = 0;
    int used = 0;
    // Copies up to len bytes of s while the line has room (511 bytes).
    auto put = [&](const char* s, size_t len) {
        const size_t room = SIZE - 1 - n;
        const size_t take = len < room ? len : room;
        std::memcpy(line + n, s, take);
        n += take;
    };
    for (const char* p = format;;) {
        const char* percent = std::strchr(p, '%');
        if (!percent) {
            put(p, std::strlen(p));
            break;
        }
        if (percent[1] != 's' || used == 3) {
            std::snprintf(line, sizeof line, format, a, b, c);
            text += line;
            return;
        }
        put(p, static_cast<size_t>(percent - p));
        put(args[used], std::strlen(args[used]));
        ++used;
        p = percent + 2;
    }
    line[n] = '\0';
    text += line;
}
