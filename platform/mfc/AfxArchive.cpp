/*
 * Moves typed values between callers and a CFile through one buffer. When loading, the bytes from
 * m_lpBufCur to m_lpBufMax are read but not yet consumed; when storing, those from m_lpBufStart to
 * m_lpBufCur wait to be written and m_lpBufMax is the buffer's end. Numbers pass through WriteLE
 * and ReadLE in fixed little-endian widths, so files do not depend on the platform. Failed writes
 * are remembered and reported by Close, a typed read that runs short throws, and use in the wrong
 * mode aborts.
 */
#include "AfxArchive.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

[[noreturn]] void ArchiveModeFault(const char* what)
{
    std::fprintf(stderr, "CArchive: %s\n", what);
    std::fflush(stderr);
    std::abort();
}

// ReadLE needs its whole value in the buffer at once, up to 8 bytes, so the buffer may never be
// smaller than that.
constexpr int kMinBufSize = 128;

}  // namespace

CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize)
    : m_pFile(pFile), m_nMode(nMode)
{
    if (!pFile)
        ArchiveModeFault("no file");
    m_buf.resize(static_cast<size_t>(nBufSize < kMinBufSize ? kMinBufSize : nBufSize));
    m_lpBufStart = m_buf.data();
    m_lpBufCur = m_lpBufStart;
    // A loading archive starts with nothing to read, which makes the first read fill the buffer; a
    // storing one starts with all its room free.
    m_lpBufMax = IsLoading() ? m_lpBufStart : m_lpBufStart + m_buf.size();
}

CArchive::~CArchive()
{
    // After an explicit Close m_pFile is null and this is skipped. The result of Close is lost
    // here, so a caller who must know about failed writes calls it before the archive goes.
    if (m_pFile && !(m_nMode & bNoFlushOnDelete))
        Close();
    Abort();
}

// Loading: moves the unread bytes to the front and reads from the file until
// the buffer is full or the file ends. Returns the number of unread bytes.
UINT CArchive::Refill()
{
    size_t avail = static_cast<size_t>(m_lpBufMax - m_lpBufCur);
    // The ranges can overlap, hence memmove.
    if (avail && m_lpBufCur != m_lpBufStart)
        std::memmove(m_lpBufStart, m_lpBufCur, avail);
    m_lpBufCur = m_lpBufStart;
    m_lpBufMax = m_lpBufStart + avail;
    // One Read may return less than asked; only 0 is taken as the end of the file.
    while (avail < m_buf.size()) {
        UINT got = m_pFile->Read(m_lpBufMax, static_cast<UINT>(m_buf.size() - avail));
        if (got == 0)
            break;
        avail += got;
        m_lpBufMax += got;
    }
    return static_cast<UINT>(avail);
}

void CArchive::FillBuffer(UINT nBytesNeeded)
{
    if (!IsLoading() || !m_pFile)
        ArchiveModeFault("FillBuffer on an archive that is not loading");
    // nBytesNeeded must not exceed the buffer size, or even a long file would end in this
    // exception.
    if (Refill() < nBytesNeeded)
        throw CArchiveException(CArchiveException::endOfFile);
}

UINT CArchive::Read(void* lpBuf, UINT nMax)
{
    if (!IsLoading() || !m_pFile)
        ArchiveModeFault("Read on an archive that is not loading");
    BYTE* out = static_cast<BYTE*>(lpBuf);
    UINT got = 0;
    while (got < nMax) {
        UINT avail = static_cast<UINT>(m_lpBufMax - m_lpBufCur);
        if (avail == 0) {
            UINT rest = nMax - got;
            // The buffer is empty here, so the file stands exactly where the reader is and nothing
            // is skipped. With a 128-byte buffer holding 20 bytes, a read of 300 copies those 20
            // and takes the other 280 directly.
            if (rest >= m_buf.size()) {
                // Large reads go straight to the caller's memory.
                UINT n = m_pFile->Read(out + got, rest);
                got += n;
                if (n == 0)
                    break;
                continue;
            }
            if (Refill() == 0)
                break;
            continue;
        }
        UINT n = nMax - got < avail ? nMax - got : avail;
        std::memcpy(out + got, m_lpBufCur, n);
        m_lpBufCur += n;
        got += n;
    }
    // A short count is no exception here; the caller has to compare it with nMax.
    return got;
}

void CArchive::Write(const void* lpBuf, UINT nCount)
{
    if (!IsStoring() || !m_pFile)
        ArchiveModeFault("Write on an archive that is not storing");
    const BYTE* in = static_cast<const BYTE*>(lpBuf);
    while (nCount > 0) {
        UINT room = static_cast<UINT>(m_lpBufMax - m_lpBufCur);
        // A buffer that has just become full is written only when more data comes, or by Flush.
        if (room == 0) {
            FlushBuffer();
            // Writing past the buffer keeps the order because it was flushed just before. With 100
            // of 128 bytes used, a write of 300 fills the last 28, flushes, and sends the
            // remaining 272 directly.
            if (nCount >= m_buf.size()) {
                if (!m_pFile->Write(in, nCount))
                    m_bWriteError = true;
                return;
            }
            continue;
        }
        UINT n = nCount < room ? nCount : room;
        std::memcpy(m_lpBufCur, in, n);
        m_lpBufCur += n;
        in += n;
        nCount -= n;
    }
}

void CArchive::FlushBuffer()
{
    if (m_lpBufCur != m_lpBufStart) {
        if (!m_pFile->Write(m_lpBufStart, static_cast<UINT>(m_lpBufCur - m_lpBufStart)))
            m_bWriteError = true;
        // Also done after a failed write: those bytes are dropped, and only m_bWriteError tells of
        // it.
        m_lpBufCur = m_lpBufStart;
    }
}

void CArchive::Flush()
{
    if (!m_pFile)
        return;
    if (IsStoring()) {
        FlushBuffer();
        if (!m_pFile->Flush())
            m_bWriteError = true;
    } else if (m_lpBufCur != m_lpBufMax) {
        // Give the unread bytes back so the file stands where the reader is.
        m_pFile->Seek(-static_cast<LONGLONG>(m_lpBufMax - m_lpBufCur), CFile::current);
        // Empties the buffer to match the file's new position, so the next read fetches these
        // bytes again.
        m_lpBufCur = m_lpBufMax = m_lpBufStart;
    }
}

BOOL CArchive::Close()
{
    Flush();
    // The archive only lets go of the file; it does not close the CFile. Calling Close again does
    // nothing more and returns the same result.
    m_pFile = nullptr;
    return !m_bWriteError;
}

void CArchive::Abort()
{
    // Unlike Close, this discards waiting bytes without writing them and leaves the file position
    // alone.
    m_pFile = nullptr;
    m_lpBufCur = m_lpBufStart;
    m_lpBufMax = IsLoading() ? m_lpBufStart : m_lpBufStart + m_buf.size();
}

// Lowest byte first: 0x1234 in 2 bytes is stored as 34 12. nBytes may be at most 8, the size of b.
void CArchive::WriteLE(unsigned long long v, int nBytes)
{
    BYTE b[8];
    for (int i = 0; i < nBytes; ++i)
        b[i] = static_cast<BYTE>(v >> (8 * i));
    Write(b, static_cast<UINT>(nBytes));
}

unsigned long long CArchive::ReadLE(int nBytes)
{
    if (!IsLoading() || !m_pFile)
        ArchiveModeFault("reading from an archive that is not loading");
    // The refill moves leftover bytes to the front, so a value cut in two by the buffer's end
    // becomes contiguous for the loop below.
    if (m_lpBufMax - m_lpBufCur < nBytes)
        FillBuffer(static_cast<UINT>(nBytes));
    unsigned long long v = 0;
    for (int i = 0; i < nBytes; ++i)
        v |= static_cast<unsigned long long>(m_lpBufCur[i]) << (8 * i);
    m_lpBufCur += nBytes;
    return v;
}

void CArchive::WriteString(const char* psz)
{
    // Neither a length nor a terminator is written; a line meant for ReadString needs its '\n' in
    // the text.
    if (psz)
        Write(psz, static_cast<UINT>(std::strlen(psz)));
}

BOOL CArchive::ReadString(CString& rString)
{
    std::string line;
    // Tells an empty line, which returns TRUE, from the end of the file, which returns FALSE. A
    // last line without '\n' still counts.
    bool any = false;
    for (;;) {
        if (m_lpBufCur == m_lpBufMax && Refill() == 0)
            break;
        any = true;
        BYTE c = *m_lpBufCur++;
        if (c == '\n') {
            // Only a '\r' directly before the '\n' is removed; others stay in the text.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            break;
        }
        line.push_back(static_cast<char>(c));
    }
    rString = CString(line.data(), static_cast<int>(line.size()));
    return any;
}

CArchive& CArchive::operator<<(bool v) { WriteLE(v ? 1 : 0, 1); return *this; }
CArchive& CArchive::operator<<(char v) { WriteLE(static_cast<unsigned char>(v), 1); return *this; }
CArchive& CArchive::operator<<(signed char v) { WriteLE(static_cast<unsigned char>(v), 1); return *this; }
CArchive& CArchive::operator<<(unsigned char v) { WriteLE(v, 1); return *this; }
CArchive& CArchive::operator<<(short v) { WriteLE(static_cast<unsigned short>(v), 2); return *this; }
CArchive& CArchive::operator<<(unsigned short v) { WriteLE(v, 2); return *this; }
CArchive& CArchive::operator<<(int v) { WriteLE(static_cast<unsigned int>(v), 4); return *this; }
CArchive& CArchive::operator<<(unsigned int v) { WriteLE(v, 4); return *this; }
// long takes 4 bytes in the file even where the platform's long has 8, so only the low 32 bits are
// kept.
CArchive& CArchive::operator<<(long v) { WriteLE(static_cast<unsigned long>(v), 4); return *this; }
CArchive& CArchive::operator<<(unsigned long v) { WriteLE(v, 4); return *this; }
CArchive& CArchive::operator<<(long long v) { WriteLE(static_cast<unsigned long long>(v), 8); return *this; }
CArchive& CArchive::operator<<(unsigned long long v) { WriteLE(v, 8); return *this; }

CArchive& CArchive::operator<<(float v)
{
    // Stores the bit pattern itself, so no value is rounded or converted.
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    WriteLE(bits, 4);
    return *this;
}

CArchive& CArchive::operator<<(double v)
{
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    WriteLE(bits, 8);
    return *this;
}

CArchive& CArchive::operator<<(const CString& s)
{
    unsigned long long len = static_cast<unsigned long long>(s.GetLength());
    // Lengths up to 254 take one byte. From 255 to 65533, 0xFF and two bytes follow: 300 is FF 2C
    // 01. Longer texts have 0xFFFF in the two-byte place and then four bytes, so the short forms
    // must never produce those markers as lengths.
    if (len < 0xFF) {
        WriteLE(len, 1);
    } else if (len < 0xFFFE) {
        WriteLE(0xFF, 1);
        WriteLE(len, 2);
    } else {
        WriteLE(0xFF, 1);
        WriteLE(0xFFFF, 2);
        WriteLE(len, 4);
    }
    Write(static_cast<const char*>(s), static_cast<UINT>(len));
    return *this;
}

CArchive& CArchive::operator>>(bool& v) { v = ReadLE(1) != 0; return *this; }
CArchive& CArchive::operator>>(char& v) { v = static_cast<char>(ReadLE(1)); return *this; }
CArchive& CArchive::operator>>(signed char& v) { v = static_cast<signed char>(ReadLE(1)); return *this; }
CArchive& CArchive::operator>>(unsigned char& v) { v = static_cast<unsigned char>(ReadLE(1)); return *this; }
CArchive& CArchive::operator>>(short& v) { v = static_cast<short>(ReadLE(2)); return *this; }
CArchive& CArchive::operator>>(unsigned short& v) { v = static_cast<unsigned short>(ReadLE(2)); return *this; }
CArchive& CArchive::operator>>(int& v) { v = static_cast<int>(static_cast<std::uint32_t>(ReadLE(4))); return *this; }
CArchive& CArchive::operator>>(unsigned int& v) { v = static_cast<unsigned int>(ReadLE(4)); return *this; }
// Going through a signed 32-bit type restores the sign where long has 64 bits: FF FF FF FF becomes
// -1, not 4294967295.
CArchive& CArchive::operator>>(long& v) { v = static_cast<std::int32_t>(static_cast<std::uint32_t>(ReadLE(4))); return *this; }
CArchive& CArchive::operator>>(unsigned long& v) { v = static_cast<std::uint32_t>(ReadLE(4)); return *this; }
CArchive& CArchive::operator>>(long long& v) { v = static_cast<long long>(ReadLE(8)); return *this; }
CArchive& CArchive::operator>>(unsigned long long& v) { v = ReadLE(8); return *this; }

CArchive& CArchive::operator>>(float& v)
{
    std::uint32_t bits = static_cast<std::uint32_t>(ReadLE(4));
    std::memcpy(&v, &bits, sizeof v);
    return *this;
}

CArchive& CArchive::operator>>(double& v)
{
    std::uint64_t bits = ReadLE(8);
    std::memcpy(&v, &bits, sizeof v);
    return *this;
}

CArchive& CArchive::operator>>(CString& s)
{
    // Follows the markers written by operator<<: each value that is all ones means a wider length
    // comes next.
    unsigned long long len = ReadLE(1);
    if (len == 0xFF) {
        len = ReadLE(2);
        if (len == 0xFFFF)
            len = ReadLE(4);
    }
    // CString takes its length as an int, so anything larger is refused before the cast below.
    if (len > 0x7FFFFFFFull)
        throw CArchiveException(CArchiveException::generic);
    // Read in pieces so that a damaged length cannot reserve more memory than
    // the file really holds: a short file throws before that.
    std::string bytes;
    while (bytes.size() < len) {
        size_t piece = static_cast<size_t>(len - bytes.size());
        if (piece > 65536)
            piece = 65536;
        size_t old = bytes.size();
        bytes.resize(old + piece);
        if (Read(&bytes[old], static_cast<UINT>(piece)) != piece)
            throw CArchiveException(CArchiveException::endOfFile);
    }
    // Assigned only when all bytes have arrived; if a read throws, s keeps its former text.
    s = CString(bytes.data(), static_cast<int>(bytes.size()));
    return *this;
}
