// One line of the month's battle report.
#pragma once

#include "AfxString.h"

// Appends format filled with a, b, c and d to text, exactly as snprintf into
// a 512-byte buffer fills it (cut after 511 bytes). Formats whose only
// directives are up to four %s are filled without snprintf.
void AppendReportLine(CString& text, const char* format, const char* a, const char* b = "", const char* c = "",
                      const char* d = "");
