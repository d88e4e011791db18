// Files for the shell tests.
#pragma once

#include <string>

// A folder of its own for the calling test process, with a trailing separator.
std::string TestFolder();
void WriteBytes(const std::string& path, const std::string& bytes);
// The file's bytes, or "<none>" when it cannot be read.
std::string ReadBytes(const std::string& path);
