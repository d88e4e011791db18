/*
 * Gives the shell tests a private temporary folder and whole-file binary reads and writes, so that
 * tests can compare files byte for byte.
 */
#include "shell_fixture.h"

#include <cstdio>
#include <filesystem>

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

std::string TestFolder()
{
    // Only the first call wipes and creates the folder; later calls return the same path and leave
    // the files in it alone.
    static std::string dir;
    if (dir.empty()) {
        std::error_code ec;
        std::filesystem::path p = std::filesystem::temp_directory_path(ec);
        // One folder per process: the test runner starts many processes at once.
        p /= "zo_shell_test_" + std::to_string(static_cast<long>(getpid()));
        std::filesystem::remove_all(p, ec);
        std::filesystem::create_directories(p, ec);
        dir = p.string() + "/";
    }
    return dir;
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}

std::string ReadBytes(const std::string& path)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return "<none>";
    std::string s;
    char buf[4096];
    size_t n;
    // Appending by count keeps NUL bytes, which the settings records are full of.
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        s.append(buf, n);
    std::fclose(f);
    return s;
}
