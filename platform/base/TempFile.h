// A file of a unique name in the user's temporary folder, for bytes that a
// loader wants to read from a file (a picture held in memory, say). Nothing
// is ever written into the program's folder, and two programs or two calls
// never share a name. The file is deleted when the object goes.
#pragma once

#include <cstddef>
#include <string>

class CTempFile {
public:
    CTempFile() = default;
    CTempFile(const CTempFile&) = delete;
    CTempFile& operator=(const CTempFile&) = delete;
    ~CTempFile();

    // Writes the bytes to a new file of a unique name; false (and no file) on
    // any failure. A second call replaces the first file.
    bool Write(const void* data, size_t size);
    // The file's path (CP932), empty while there is none.
    const std::string& GetPath() const { return m_path; }
    // Deletes the file now.
    void Remove();

private:
    std::string m_path;
};
