/*
 * Keeps a file's bytes in a vector, with one position shared by reading and writing. Read and
 * Write both start at m_pos and move it past the bytes they handled, while Seek only sets it and
 * adds no bytes. Attach, Detach and Close replace or drop the contents and put the position back
 * to 0.
 */
#include "AfxMemFile.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

CMemFile::CMemFile(UINT nGrowBytes) {}

CMemFile::CMemFile(const BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes)
{
    Attach(lpBuffer, nBufferSize, nGrowBytes);
}

CMemFile::~CMemFile() = default;

void CMemFile::Attach(const BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes)
{
    if (lpBuffer && nBufferSize)
        m_data.assign(lpBuffer, lpBuffer + nBufferSize);
    else
        m_data.clear();
    m_pos = 0;
}

BYTE* CMemFile::Detach()
{
    // At least one byte is requested, since malloc(0) may return null without having failed.
    BYTE* p = static_cast<BYTE*>(std::malloc(m_data.empty() ? 1 : m_data.size()));
    if (p && !m_data.empty())
        std::memcpy(p, m_data.data(), m_data.size());
    m_data.clear();
    m_pos = 0;
    return p;
}

BOOL CMemFile::Open(const char* pszFileName, UINT nOpenFlags)
{
    return FALSE;
}

UINT CMemFile::Read(void* lpBuf, UINT nCount)
{
    if (m_pos >= m_data.size() || nCount == 0)
        return 0;
    size_t n = m_data.size() - m_pos;
    if (n > nCount)
        n = nCount;
    std::memcpy(lpBuf, m_data.data() + m_pos, n);
    m_pos += n;
    return static_cast<UINT>(n);
}

BOOL CMemFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return TRUE;
    const BYTE* in = static_cast<const BYTE*>(lpBuf);
    const size_t end = m_pos + nCount;
    if (end <= m_data.size()) {
        std::memcpy(m_data.data() + m_pos, in, nCount);
    } else {
        // The room at least doubles, and appended bytes are copied once,
        // never cleared first.
        if (end > m_data.capacity())
            m_data.reserve(std::max(end, 2 * m_data.capacity()));
        if (m_pos > m_data.size())
            m_data.resize(m_pos);   // the gap left by a seek past the end
        // The write is split at the old end: with 10 bytes, m_pos 8 and nCount 5, inside is 2, so
        // 2 bytes are overwritten and 3 appended. The gap must be filled first, or this
        // subtraction would wrap.
        const size_t inside = m_data.size() - m_pos;
        std::memcpy(m_data.data() + m_pos, in, inside);
        m_data.insert(m_data.end(), in + inside, in + nCount);
    }
    m_pos = end;
    return TRUE;
}

LONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom)
{
    LONGLONG base = nFrom == current ? static_cast<LONGLONG>(m_pos)
                  : nFrom == end     ? static_cast<LONGLONG>(m_data.size())
                                     : 0;
    LONGLONG pos = base + lOff;
    // A refused seek leaves m_pos as it was. An offset of -3 from the end of 10 bytes gives 7.
    if (pos < 0)
        return -1;
    m_pos = static_cast<size_t>(pos);
    return pos;
}

BOOL CMemFile::Close()
{
    m_data.clear();
    m_pos = 0;
    return TRUE;
}
