// The folder of the running program, whole (however long), with its
// trailing separator; "" when the module path has no folder part.
#pragma once

#include <string>

std::string ZoProgramFolder();
