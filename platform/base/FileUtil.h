// Small file helpers on CP932 paths, the same in both builds: on Windows the
// path goes to the wide (W) functions through Cp932ToWide, natively it is used
// as it stands. Files are opened in binary mode and handled by descriptor.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

// A descriptor for reading, or -1.
int OpenFileForRead(const char* path);

// A descriptor for writing a new or emptied file, or -1.
int CreateFileForWrite(const char* path);

// Reads the whole file into bytes; false (bytes empty) when it cannot be
// opened or read.
bool ReadWholeFile(const char* path, std::string& bytes);

// Writes all size bytes (in pieces); false if any piece falls short.
bool WriteToFile(int fd, const void* data, size_t size);

// Closes a descriptor; false if the close reports an error (data lost).
bool CloseFile(int fd);

// Renames from to to, replacing a file already there.
bool ReplaceFileWith(const char* to, const char* from);

// Deletes a file; false if there was none or it could not be deleted.
bool RemoveFile(const char* path);

// True when the two paths name one file: both are made full paths first
// (relative parts and ".." resolved; natively links too), then compared,
// without regard to case on Windows. Neither file needs to exist.
bool SameFilePath(const char* a, const char* b);

// The temporary file WriteFileSafely writes beside path.
std::string SafeWriteTempPath(const char* path);

// Writes a file so that an existing one is never left half written: write
// gets a descriptor to a temporary file beside path and returns whether it
// wrote everything; only then is the temporary file closed and renamed over
// path. On any failure the temporary file is removed and path is untouched;
// an exception from write passes on after the temporary file is removed.
bool WriteFileSafely(const char* path, const std::function<bool(int fd)>& write);
bool WriteFileSafely(const char* path, const void* data, size_t size);

// True when path names an existing folder.
bool FolderExists(const char* path);

// The folder name in programFolder (which ends with a separator), else in its
// parent ("..\name"), with a trailing separator; "" when neither exists.
std::string FindFolderBesideProgram(const char* programFolder, const char* name);
