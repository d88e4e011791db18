// CFile: a binary file with MFC's open flags and calls, over C stdio.
//
// Paths are CP932 bytes. Windows: converted to UTF-16 and opened with
// _wfsopen, honouring the share flags. Native: the bytes are used as they are
// and the share flags are ignored.
//
// Failures are results, never exceptions: Open returns FALSE, Read returns the
// number of bytes read (fewer at the end of the file), Write, Flush and Close
// return FALSE when the bytes did not all reach the file, Seek returns -1.
// Read, Write, Seek, GetLength, GetPosition, Flush and Close are virtual so
// that CArchive works over CMemFile the same way.
#pragma once

#include "AfxString.h"
#include "ZoBase.h"

#include <cstdio>

class CFile {
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,       // treated as shareExclusive, as in MFC
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,        // create, or truncate an existing file
        modeNoTruncate = 0x2000,    // with modeCreate: keep an existing file's bytes
        typeText = 0x4000,          // accepted, the file is still binary
        typeBinary = 0x8000,
    };
    enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };

    CFile() = default;
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;
    virtual ~CFile();               // closes an open file

    virtual BOOL Open(const char* pszFileName, UINT nOpenFlags);
    virtual UINT Read(void* lpBuf, UINT nCount);
    virtual BOOL Write(const void* lpBuf, UINT nCount);
    virtual LONGLONG Seek(LONGLONG lOff, UINT nFrom);   // new position, or -1
    void SeekToBegin() { Seek(0, begin); }
    LONGLONG SeekToEnd() { return Seek(0, end); }
    virtual ULONGLONG GetLength() const;
    virtual ULONGLONG GetPosition() const;
    virtual BOOL Flush();
    virtual BOOL Close();
    virtual void Abort();           // closes without reporting errors

    CString GetFilePath() const { return m_strFileName; }
    CString GetFileName() const;    // the part after the last '\\' or '/'

protected:
    CString m_strFileName;

private:
    enum class LastOp { none, read, write };
    std::FILE* m_fp = nullptr;
    LastOp m_lastOp = LastOp::none;
    void SwitchTo(LastOp op);
};

// The part of a path after its last '\\' or '/' (CP932-aware).
CString AfxFileNamePart(const CString& path);
