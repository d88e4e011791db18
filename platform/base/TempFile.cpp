/*
 * Write creates an empty file of a unique name, fills it and closes it, and records its path only
 * once all three succeed; Remove and the destructor delete the file at the recorded path.
 */
#include "ZoBase.h"

#include "TempFile.h"

#include "FileUtil.h"

#ifdef ZO_WINDOWS
#include "Cp932.h"
#include <io.h>
#else
#include <cstdlib>
#include <unistd.h>
#endif

namespace {

// Creates a new empty file of a unique name and returns its descriptor and path.
int CreateUnique(std::string& path)
{
#ifdef ZO_WINDOWS
    wchar_t folder[MAX_PATH + 1];
    const DWORD n = ::GetTempPathW(MAX_PATH + 1, folder);
    if (n == 0 || n > MAX_PATH)
        return -1;
    wchar_t name[MAX_PATH + 1];
    if (::GetTempFileNameW(folder, L"zo", 0, name) == 0)  // creates the file
        return -1;
    path = WideToCp932(name);
    const int fd = CreateFileForWrite(path.c_str());
    // GetTempFileNameW has already made the file, so a failed open must delete it.
    if (fd < 0)
        RemoveFile(path.c_str());
    return fd;
#else
    const char* folder = std::getenv("TMPDIR");
    std::string pattern = std::string(folder && *folder ? folder : "/tmp") + "/zoXXXXXX";
    // mkstemp replaces the six X's in place, so pattern then holds the real name.
    const int fd = mkstemp(&pattern[0]);
    if (fd >= 0)
        path = pattern;
    return fd;
#endif
}

}  // namespace

CTempFile::~CTempFile() { Remove(); }

void CTempFile::Remove()
{
    if (!m_path.empty())
        RemoveFile(m_path.c_str());
    m_path.clear();
}

bool CTempFile::Write(const void* data, size_t size)
{
    Remove();
    std::string path;
    const int fd = CreateUnique(path);
    if (fd < 0)
        return false;
    const bool written = WriteToFile(fd, data, size);
    // CloseFile stands first so that the descriptor is closed even after a failed write.
    if (!CloseFile(fd) || !written) {
        RemoveFile(path.c_str());
        return false;
    }
    m_path = path;
    return true;
}
