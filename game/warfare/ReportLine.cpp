#include "ReportLine.h"

#include <cstdio>

void AppendReportLine(CString& text, const char* format, const char* a, const char* b, const char* c, const char* d)
{
    constexpr int SIZE = 512;
    char line[SIZE];
    const char* args[4] = {a, b, c, d};
    int n = 0;
    int used = 0;
    // One pass over the format, copying byte by byte while the line has room
    // (511 bytes): the pieces are a few bytes each, shorter than the calls
    // that would find and copy them.
    for (const char* p = format; *p != '\0';) {
        if (*p != '%') {
            if (n < SIZE - 1)
                line[n++] = *p;
            ++p;
            continue;
        }
        if (p[1] != 's' || used == 4) {
            std::snprintf(line, sizeof line, format, a, b, c, d);
            text += line;
            return;
        }
        for (const char* s = args[used++]; *s != '\0' && n < SIZE - 1; ++s)
            line[n++] = *s;
        p += 2;
    }
    text.Append(line, n);
}
