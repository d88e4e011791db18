/*
 * Implements CFile's calls over a C stdio stream and turns stdio failures into return values. Open
 * picks an fopen mode from the flags and stores the stream; the other calls need that stream and
 * return FALSE, 0 or -1 without it. Read and Write share one file position and go through
 * SwitchTo, which keeps the stream legal when the direction changes. Close gives the final verdict
 * on buffered writes.
 */
#include "AfxFile.h"

#include "Cp932.h"

#include <cstring>

#ifdef ZO_WINDOWS
#include <share.h>
#endif

namespace {

// CFile::begin and any unknown value both fall to SEEK_SET.
int StdioOrigin(UINT nFrom)
{
    switch (nFrom) {
    case CFile::current:
        return SEEK_CUR;
    case CFile::end:
        return SEEK_END;
    default:
        return SEEK_SET;
    }
}

// The 64-bit calls matter on Windows, where long is 32 bits and plain ftell cannot report
// positions past 2 GB.
LONGLONG Tell(std::FILE* fp)
{
#ifdef ZO_WINDOWS
    return _ftelli64(fp);
#else
    return ftello(fp);
#endif
}

int SeekTo(std::FILE* fp, LONGLONG off, int origin)
{
#ifdef ZO_WINDOWS
    return _fseeki64(fp, off, origin);
#else
    return fseeko(fp, static_cast<off_t>(off), origin);
#endif
}

std::FILE* OpenPath(const char* path, const char* mode, UINT shareFlags)
{
#ifdef ZO_WINDOWS
    int share = _SH_DENYRW;  // shareCompat and shareExclusive
    // The mask 0x70 keeps only the share bits, so access and create flags cannot disturb the
    // choice.
    switch (shareFlags & 0x70) {
    case CFile::shareDenyWrite:
        share = _SH_DENYWR;
        break;
    case CFile::shareDenyRead:
        share = _SH_DENYRD;
        break;
    case CFile::shareDenyNone:
        share = _SH_DENYNO;
        break;
    default:
        break;
    }
    std::wstring wpath = Cp932ToWide(path, std::strlen(path));
    std::wstring wmode = Cp932ToWide(mode, std::strlen(mode));
    return _wfsopen(wpath.c_str(), wmode.c_str(), share);
#else
    return std::fopen(path, mode);
#endif
}

}  // namespace

CFile::~CFile()
{
    Abort();
}

BOOL CFile::Open(const char* pszFileName, UINT nOpenFlags)
{
    // A file still open is closed first, even if the new open then fails; its Close result is
    // dropped.
    Abort();
    if (!pszFileName || !*pszFileName)
        return FALSE;
    // Example: modeCreate | modeNoTruncate | modeWrite is 0x3001, giving access 1 with create and
    // keep set, so "r+b" is tried before "w+b".
    const UINT access = nOpenFlags & 3;
    const bool create = (nOpenFlags & modeCreate) != 0;
    const bool keep = (nOpenFlags & modeNoTruncate) != 0;
    std::FILE* fp = nullptr;
    if (create && !keep) {
        fp = OpenPath(pszFileName, access == modeWrite ? "wb" : "w+b", nOpenFlags);
    } else if (access == modeRead && !create) {
        fp = OpenPath(pszFileName, "rb", nOpenFlags);
    } else {
        // An existing file keeps its bytes; modeCreate makes a missing one.
        fp = OpenPath(pszFileName, access == modeRead ? "rb" : "r+b", nOpenFlags);
        if (!fp && create)
            fp = OpenPath(pszFileName, "w+b", nOpenFlags);
    }
    if (!fp)
        return FALSE;
    m_fp = fp;
    m_lastOp = LastOp::none;
    m_strFileName = pszFileName;
    return TRUE;
}

void CFile::SwitchTo(LastOp op)
{
    // C stdio needs a positioning call between reading and writing.
    if (m_lastOp != LastOp::none && m_lastOp != op)
        SeekTo(m_fp, 0, SEEK_CUR);
    m_lastOp = op;
}

UINT CFile::Read(void* lpBuf, UINT nCount)
{
    if (!m_fp || nCount == 0)
        return 0;
    SwitchTo(LastOp::read);
    return static_cast<UINT>(std::fread(lpBuf, 1, nCount, m_fp));
}

BOOL CFile::Write(const void* lpBuf, UINT nCount)
{
    if (!m_fp)
        return FALSE;
    // Returning before SwitchTo leaves the recorded direction as it was.
    if (nCount == 0)
        return TRUE;
    SwitchTo(LastOp::write);
    return std::fwrite(lpBuf, 1, nCount, m_fp) == nCount;
}

LONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom)
{
    if (!m_fp || SeekTo(m_fp, lOff, StdioOrigin(nFrom)) != 0)
        return -1;
    // A successful seek is itself the positioning call stdio wants, so either direction may follow
    // directly.
    m_lastOp = LastOp::none;
    return Tell(m_fp);
}

ULONGLONG CFile::GetLength() const
{
    if (!m_fp)
        return 0;
    // The length is found by seeking to the end, which also writes out pending bytes so they
    // count; the old position is then restored.
    LONGLONG pos = Tell(m_fp);
    if (pos < 0 || SeekTo(m_fp, 0, SEEK_END) != 0)
        return 0;
    LONGLONG len = Tell(m_fp);
    SeekTo(m_fp, pos, SEEK_SET);
    return len < 0 ? 0 : static_cast<ULONGLONG>(len);
}

ULONGLONG CFile::GetPosition() const
{
    if (!m_fp)
        return 0;
    LONGLONG pos = Tell(m_fp);
    return pos < 0 ? 0 : static_cast<ULONGLONG>(pos);
}

BOOL CFile::Flush()
{
    return m_fp && std::fflush(m_fp) == 0;
}

BOOL CFile::Close()
{
    if (!m_fp)
        return FALSE;
    // ferror must be asked before fclose, which ends the stream. fclose can itself fail while
    // writing the last buffered bytes, so both results count.
    bool ok = std::ferror(m_fp) == 0;
    ok = std::fclose(m_fp) == 0 && ok;
    m_fp = nullptr;
    m_lastOp = LastOp::none;
    m_strFileName.Empty();
    return ok;
}

void CFile::Abort()
{
    if (m_fp)
        Close();
}

CString CFile::GetFileName() const
{
    return AfxFileNamePart(m_strFileName);
}

CString AfxFileNamePart(const CString& path)
{
    // The later separator wins. For "a\b/c.txt" the positions are 1 and 3, so Mid(4) gives
    // "c.txt"; with no separator, -1 + 1 = 0 returns the whole path.
    int sep = path.ReverseFind('\\');
    int slash = path.ReverseFind('/');
    if (slash > sep)
        sep = slash;
    return path.Mid(sep + 1);
}
