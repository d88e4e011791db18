/*
 * Opens, reads, writes, replaces and compares files by path, with one set of primitives for
 * Windows and one for POSIX. The shared functions below are built on those primitives. A safe
 * write goes through a temporary file: create, write, close, then rename over the target, with the
 * temporary file removed if a step fails.
 */
#include "ZoBase.h"

#include "FileUtil.h"

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>

#ifdef ZO_WINDOWS
#include "Cp932.h"
#include <io.h>
#else
#include <filesystem>
#include <unistd.h>
#endif

namespace {

// Larger writes go in pieces of this size (the Windows runtime takes an
// unsigned count).
constexpr size_t kWritePiece = 1u << 20;

}  // namespace

#ifdef ZO_WINDOWS

// A null path gives -1 just as a failed open does, so ReadWholeFile needs no check of its own.
int OpenFileForRead(const char* path)
{
    return path ? _wopen(Cp932ToWide(path).c_str(), _O_RDONLY | _O_BINARY) : -1;
}

int CreateFileForWrite(const char* path)
{
    return path ? _wopen(Cp932ToWide(path).c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY,
                         _S_IREAD | _S_IWRITE)
                : -1;
}

// Expects at most kWritePiece bytes, so the count fits unsigned and the returned count fits int.
static int WritePiece(int fd, const void* data, size_t size)
{
    return _write(fd, data, static_cast<unsigned>(size));
}

bool CloseFile(int fd) { return _close(fd) == 0; }

bool ReplaceFileWith(const char* to, const char* from)
{
    // Without the flag that allows copying, the move fails between volumes; the temporary file of
    // WriteFileSafely lies beside its target, so it stays on one volume.
    return from && to &&
           ::MoveFileExW(Cp932ToWide(from).c_str(), Cp932ToWide(to).c_str(),
                         MOVEFILE_REPLACE_EXISTING) != 0;
}

bool RemoveFile(const char* path)
{
    return path && ::DeleteFileW(Cp932ToWide(path).c_str()) != 0;
}

static std::wstring FullPath(const char* path)
{
    const std::wstring wide = Cp932ToWide(path);
    // With no buffer the call returns the size including the terminator, with one the length
    // without it. On success got is therefore below n, and the resize cuts the terminator off.
    const DWORD n = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (n == 0)
        return wide;
    std::wstring full(n, L'\0');
    const DWORD got = ::GetFullPathNameW(wide.c_str(), n, &full[0], nullptr);
    full.resize(got < n ? got : 0);
    for (wchar_t& c : full)
        if (c == L'/')
            c = L'\\';
    return full;
}

bool SameFilePath(const char* a, const char* b)
{
    if (!a || !b)
        return false;
    const std::wstring fa = FullPath(a);
    const std::wstring fb = FullPath(b);
    // An ordinal comparison does not depend on the user's language settings.
    return ::CompareStringOrdinal(fa.c_str(), static_cast<int>(fa.size()), fb.c_str(),
                                  static_cast<int>(fb.size()), TRUE) == CSTR_EQUAL;
}

#else

int OpenFileForRead(const char* path) { return path ? open(path, O_RDONLY) : -1; }

int CreateFileForWrite(const char* path)
{
    return path ? open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644) : -1;
}

static int WritePiece(int fd, const void* data, size_t size)
{
    return static_cast<int>(write(fd, data, size));
}

bool CloseFile(int fd) { return close(fd) == 0; }

bool ReplaceFileWith(const char* to, const char* from)
{
    // On POSIX, rename replaces an existing target in one step: other programs see the old file or
    // the new one.
    return from && to && std::rename(from, to) == 0;
}

bool RemoveFile(const char* path) { return path && unlink(path) == 0; }

bool SameFilePath(const char* a, const char* b)
{
    if (!a || !b)
        return false;
    std::error_code ea, eb;
    // weakly_canonical resolves the part of the path that exists, links included, and tidies the
    // rest by its text, so a file still to be written can be compared too. If an error is left,
    // the given texts are compared instead.
    const std::filesystem::path pa = std::filesystem::weakly_canonical(std::filesystem::absolute(a, ea), ea);
    const std::filesystem::path pb = std::filesystem::weakly_canonical(std::filesystem::absolute(b, eb), eb);
    if (ea || eb)
        return std::string(a) == b;
    return pa == pb;
}

#endif

bool ReadWholeFile(const char* path, std::string& bytes)
{
    // Cleared before the open, so that a failure does not leave the caller's earlier contents
    // behind.
    bytes.clear();
    const int fd = OpenFileForRead(path);
    if (fd < 0)
        return false;
    // One allocation for the whole file when its size is known.
#ifdef ZO_WINDOWS
    struct _stat64 info;
    if (_fstat64(fd, &info) == 0 && info.st_size > 0)
#else
    struct stat info;
    // The size is only a hint for the reservation. The loop below reads until 0 bytes come, so a
    // file that reports size 0 or grows meanwhile is still read to its end.
    if (fstat(fd, &info) == 0 && info.st_size > 0)
#endif
        bytes.reserve(static_cast<size_t>(info.st_size));
    char chunk[65536];
    bool ok = true;
    for (;;) {
#ifdef ZO_WINDOWS
        const int got = _read(fd, chunk, sizeof chunk);
#else
        const int got = static_cast<int>(read(fd, chunk, sizeof chunk));
#endif
        if (got < 0)
            ok = false;
        if (got <= 0)
            break;
        bytes.append(chunk, static_cast<size_t>(got));
    }
    CloseFile(fd);
    if (!ok)
        bytes.clear();
    return ok;
}

bool WriteToFile(int fd, const void* data, size_t size)
{
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const size_t piece = std::min(size, kWritePiece);
        // A short write counts as failure and is not continued. 2.5 MiB go as 1, 1 and 0.5 MiB;
        // size 0 succeeds without a call.
        if (WritePiece(fd, p, piece) != static_cast<int>(piece))
            return false;
        p += piece;
        size -= piece;
    }
    return true;
}

std::string SafeWriteTempPath(const char* path)
{
    return std::string(path ? path : "") + ".tmp";
}

bool WriteFileSafely(const char* path, const std::function<bool(int fd)>& write)
{
    if (!path || !*path)
        return false;
    const std::string temp = SafeWriteTempPath(path);
    // A file already at the temporary path is emptied and overwritten.
    const int fd = CreateFileForWrite(temp.c_str());
    if (fd < 0)
        return false;
    bool written = false;
    try {
        written = write(fd);
    } catch (...) {
        // A writer that gives up by throwing leaves nothing behind either.
        CloseFile(fd);
        RemoveFile(temp.c_str());
        throw;
    }
    // The close comes first so that the descriptor is released even when the writer failed, and
    // because Windows does not rename a file that was opened this way while it is open. A close
    // that reports an error also stops the rename, so the old file stays.
    if (!CloseFile(fd) || !written || !ReplaceFileWith(path, temp.c_str())) {
        RemoveFile(temp.c_str());
        return false;
    }
    return true;
}

bool WriteFileSafely(const char* path, const void* data, size_t size)
{
    return WriteFileSafely(path, [&](int fd) { return WriteToFile(fd, data, size); });
}

bool FolderExists(const char* path)
{
    if (!path || !*path)
        return false;
#ifdef ZO_WINDOWS
    const DWORD attributes = ::GetFileAttributesW(Cp932ToWide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
#else
    struct stat st;
    // stat follows links, so a link to a folder counts as a folder.
    return stat(path, &st) == 0 && S_ISDIR(st.st_mode);
#endif
}

std::string FindFolderBesideProgram(const char* programFolder, const char* name)
{
#ifdef ZO_WINDOWS
    const std::string separator = "\\";
#else
    const std::string separator = "/";
#endif
    const std::string program = programFolder ? programFolder : "";
    // The program's own folder wins over its parent. From "/app/" and "data" it tries "/app/data",
    // then "/app/../data".
    for (const std::string& folder : {program + name, program + ".." + separator + name})
        if (FolderExists(folder.c_str()))
            return folder + separator;
    return std::string();
}
