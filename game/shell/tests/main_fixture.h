// The game program's own small content for its window tests: a default
// province map of two provinces and a scenario of two clans on it, written
// into a folder of their own that stands in for the program folder.
#pragma once

#include <string>

// Writes "default.vmf" and "small.snr" into a fresh temporary folder and
// returns it (with a trailing backslash).
std::string InstallMainFixture();
