// The complete bytes of one file held in memory, so that a file named by the
// scenario (the ending picture, g_endingImage) travels inside the saved game
// and can be written out again.
#pragma once

#include "Afx.h"

class CEmbeddedFile {
public:
    CEmbeddedFile() = default;
    CEmbeddedFile(const CEmbeddedFile&) = delete;
    CEmbeddedFile& operator=(const CEmbeddedFile&) = delete;
    virtual ~CEmbeddedFile();

    // Reads the whole file; false (and empty) when it cannot be read.
    bool LoadFile(const char* path);
    // Writes the bytes held; false when nothing is held or writing failed.
    bool WriteFile(const char* path) const;
    // Releases the bytes; length and extension stay as they are.
    void Free();
    // Exchanges the contents of two files.
    void Swap(CEmbeddedFile& other) noexcept;
    // Archive form: int32 length; when not 0, the bytes and the extension.
    void Serialize(CArchive& ar);

    bool IsHeld() const { return m_data != nullptr; }
    const BYTE* GetData() const { return m_data; }
    int GetLength() const { return m_length; }
    const CString& GetExtension() const { return m_extension; }

private:
    BYTE* m_data = nullptr;
    int m_length = 0;
    CString m_extension;
};

extern CEmbeddedFile g_endingImage;
