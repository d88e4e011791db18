// CMemFile: a CFile whose bytes live in memory, for in-memory archives and
// tests. Writing past the end grows the file; Seek may go past the end (the gap
// reads as zero bytes once something is written after it).
//
// Attach copies the given bytes into the file; Detach hands the bytes out in a
// block from malloc (the caller frees it with free) and leaves the file empty.
#pragma once

#include "AfxFile.h"

#include <vector>

class CMemFile : public CFile {
public:
    explicit CMemFile(UINT nGrowBytes = 1024);
    CMemFile(const BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
    ~CMemFile() override;

    void Attach(const BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
    BYTE* Detach();
    const BYTE* GetBufferPtr() const { return m_data.data(); }

    BOOL Open(const char* pszFileName, UINT nOpenFlags) override;  // always FALSE
    UINT Read(void* lpBuf, UINT nCount) override;
    BOOL Write(const void* lpBuf, UINT nCount) override;
    LONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    ULONGLONG GetLength() const override { return m_data.size(); }
    ULONGLONG GetPosition() const override { return m_pos; }
    BOOL Flush() override { return TRUE; }
    BOOL Close() override;
    void Abort() override { Close(); }

private:
    std::vector<BYTE> m_data;
    size_t m_pos = 0;
};
