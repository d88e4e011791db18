// CArchive: MFC's buffered binary archive over a CFile (or CMemFile).
//
// Numbers are stored little-endian in both builds, byte by byte: BYTE, char,
// bool 1 byte; WORD, short 2; int, unsigned int, LONG, DWORD, float 4; double,
// long long 8. long and unsigned long are stored in 4 bytes in both builds, as
// on Windows, where they are 32 bits.
//
// A CString is stored with MFC's length prefix and its bytes without a NUL:
//   length < 0xFF          1 byte length
//   length < 0xFFFE        0xFF, then a WORD length
//   otherwise              0xFF, 0xFFFF, then a DWORD length
//
// Loading: an operator>> that cannot get all its bytes throws
// CArchiveException(CArchiveException::endOfFile); it is the only exception of
// the system. Read() returns the bytes it got and never throws. m_lpBufCur and
// m_lpBufMax frame the unread bytes of the buffer; FillBuffer(n) refills it and
// throws endOfFile when fewer than n bytes remain in the file.
//
// Storing: the bytes are kept in the buffer (4096 bytes by default) and passed
// to the file when it fills, on Flush and on Close. A file that refuses bytes
// does not throw: the archive records it, IsWriteError() turns true and Close()
// returns FALSE, so callers can refuse to keep an incomplete file.
#pragma once

#include "AfxFile.h"
#include "AfxString.h"
#include "ZoBase.h"

#include <cstdint>
#include <vector>

class CArchiveException {
public:
    enum {
        none,
        generic,
        readOnly,
        endOfFile,
        writeOnly,
        badIndex,
        badClass,
        badSchema,
    };

    explicit CArchiveException(int cause = none) : m_cause(cause) {}

    int m_cause;
};

class CArchive {
public:
    enum Mode { store = 0, load = 1, bNoFlushOnDelete = 2 };

    CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096);
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;
    ~CArchive();                    // a storing archive flushes unless closed or bNoFlushOnDelete

    BOOL IsLoading() const { return (m_nMode & load) != 0; }
    BOOL IsStoring() const { return (m_nMode & load) == 0; }
    CFile* GetFile() const { return m_pFile; }
    bool IsWriteError() const { return m_bWriteError; }

    UINT Read(void* lpBuf, UINT nMax);
    void Write(const void* lpBuf, UINT nCount);
    void Flush();
    BOOL Close();                   // flushes; FALSE when a write failed at any time
    void Abort();                   // detaches from the file without writing
    void FillBuffer(UINT nBytesNeeded);

    // Text lines: WriteString writes the bytes as they are (no terminator);
    // ReadString reads up to LF, drops the LF and a CR before it, and returns
    // FALSE only when the file had ended before the first byte.
    void WriteString(const char* psz);
    BOOL ReadString(CString& rString);

    CArchive& operator<<(bool v);
    CArchive& operator<<(char v);
    CArchive& operator<<(signed char v);
    CArchive& operator<<(unsigned char v);
    CArchive& operator<<(short v);
    CArchive& operator<<(unsigned short v);
    CArchive& operator<<(int v);
    CArchive& operator<<(unsigned int v);
    CArchive& operator<<(long v);
    CArchive& operator<<(unsigned long v);
    CArchive& operator<<(long long v);
    CArchive& operator<<(unsigned long long v);
    CArchive& operator<<(float v);
    CArchive& operator<<(double v);
    CArchive& operator<<(const CString& s);

    CArchive& operator>>(bool& v);
    CArchive& operator>>(char& v);
    CArchive& operator>>(signed char& v);
    CArchive& operator>>(unsigned char& v);
    CArchive& operator>>(short& v);
    CArchive& operator>>(unsigned short& v);
    CArchive& operator>>(int& v);
    CArchive& operator>>(unsigned int& v);
    CArchive& operator>>(long& v);
    CArchive& operator>>(unsigned long& v);
    CArchive& operator>>(long long& v);
    CArchive& operator>>(unsigned long long& v);
    CArchive& operator>>(float& v);
    CArchive& operator>>(double& v);
    CArchive& operator>>(CString& s);

    BYTE* m_lpBufCur = nullptr;     // next byte to read or write
    BYTE* m_lpBufMax = nullptr;     // end of the valid bytes (loading) or of the buffer (storing)

private:
    void WriteLE(unsigned long long v, int nBytes);
    unsigned long long ReadLE(int nBytes);
    void FlushBuffer();
    UINT Refill();

    CFile* m_pFile;
    UINT m_nMode;
    std::vector<BYTE> m_buf;
    BYTE* m_lpBufStart;
    bool m_bWriteError = false;
    bool m_bClosed = false;
};
