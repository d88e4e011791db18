/*
 * Reads whole input files, writes generated ones and creates folders, turning failure on any of
 * these paths into a ContentError, so that callers have no return codes to check.
 */
#include "ContentError.h"

#include "FileUtil.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#ifdef _WIN32
#include <direct.h>
#endif

std::vector<unsigned char> ReadInputFile(const std::string& path, const std::string& package)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        throw ContentError("cannot open " + path + " (from " + package + ")");
    std::vector<unsigned char> bytes;
    unsigned char buf[1 << 16];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        bytes.insert(bytes.end(), buf, buf + n);
    // fread returns 0 both at the end of the file and on an error, so the stream's error flag has
    // to be read here, before fclose.
    const bool bad = std::ferror(f) != 0;
    std::fclose(f);
    if (bad || bytes.empty())
        throw ContentError("cannot read " + path + " (from " + package + ")");
    return bytes;
}

void WriteOutputFile(const std::string& path, const void* data, size_t size)
{
    if (!WriteFileSafely(path.c_str(), data, size))
        throw ContentError("cannot write " + path);
}

void WriteOutputFile(const std::string& path, const std::vector<unsigned char>& bytes)
{
    WriteOutputFile(path, bytes.data(), bytes.size());
}

void MakeFolder(const std::string& path)
{
    // Starting at 1 keeps a leading slash from giving an empty name. "a/b" makes "a" at i = 1,
    // then "a/b" at i = 3.
    for (size_t i = 1; i <= path.size(); ++i) {
        if (i < path.size() && path[i] != '/')
            continue;
        const std::string part = path.substr(0, i);
#ifdef _WIN32
        const int rc = _mkdir(part.c_str());
#else
        const int rc = mkdir(part.c_str(), 0755);
#endif
        if (rc != 0 && errno != EEXIST)
            throw ContentError("cannot create folder " + part);
    }
}
