#include "AfxMemFile.h"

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
    if (m_pos + nCount > m_data.size())
        m_data.resize(m_pos + nCount);
    std::memcpy(m_data.data() + m_pos, lpBuf, nCount);
    m_pos += nCount;
    return TRUE;
}

LONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom)
{
    LONGLONG base = nFrom == current ? static_cast<LONGLONG>(m_pos)
                  : nFrom == end     ? static_cast<LONGLONG>(m_data.size())
                                     : 0;
    LONGLONG pos = base + lOff;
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
