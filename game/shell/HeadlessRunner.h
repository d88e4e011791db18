// Months run without a window: a scenario file is loaded, a new game set up
// with a seed and the given clan (-1: every clan computer-run) and months
// run as a benchmark runs them; the months that passed and the world's
// checksum are printed. The console program is a thin wrapper.
#pragma once

#include <cstdio>

// Arguments (after the program name): scenario seed clan months.
// Prints "months N" and "checksum XXXXXXXXXXXXXXXX" to out and returns 0;
// bad arguments print the usage to err and return 2; a scenario that cannot
// be loaded prints the reader's message to err and returns 1.
int RunHeadless(int argc, const char* const* argv, std::FILE* out, std::FILE* err);
