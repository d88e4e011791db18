// Free functions of the utility library.
#pragma once

// True when the processor offers MMX (CPUID leaf 1, EDX bit 23).
bool CheckMMX();

// The operating system the program runs on, as major * 100 + minor of the
// Windows version it reports (for example 601 for 6.1); 0 in the native build
// or when it cannot be told.
int CheckOS();

// Text to number, independent of the locale: leading blanks, an optional sign,
// digits with an optional '.' fraction and an optional exponent. Malformed or
// missing text gives 0.0; the number read from the longest valid beginning
// counts ("12abc" gives 12.0). Null gives 0.0.
double ttof(const char* text);
