/*
 * Keeps a whole file as one heap block with its length and extension, filled from disk by LoadFile
 * or from an archive by Serialize, and written out by WriteFile. Both ways of filling release the
 * old block first, so a failure leaves nothing held. Since Free keeps the old length, a null
 * m_data, not m_length, tells that nothing is held.
 */
#include "EmbeddedFile.h"

#include "FileUtil.h"

#include <climits>
#include <utility>

CEmbeddedFile g_endingImage;

CEmbeddedFile::~CEmbeddedFile()
{
    Free();
}

void CEmbeddedFile::Free()
{
    delete[] m_data;
    m_data = nullptr;
}

bool CEmbeddedFile::LoadFile(const char* path)
{
    Free();
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::typeBinary | CFile::shareDenyNone))
        return false;
    const ULONGLONG size = file.GetLength();
    if (size > static_cast<ULONGLONG>(INT_MAX))
        return false;
    const int length = static_cast<int>(size);
    // At least one byte is allocated, so an empty file still gives a non-null m_data and counts as
    // held.
    BYTE* data = new BYTE[length > 0 ? length : 1];
    if (length > 0 && file.Read(data, static_cast<UINT>(length)) != static_cast<UINT>(length)) {
        delete[] data;
        return false;
    }
    file.Close();
    m_data = data;
    m_length = length;
    const CString p(path);
    // Takes the last three characters of the path, so "end.bmp" gives "bmp".
    m_extension = p.Right(3);
    return true;
}

bool CEmbeddedFile::WriteFile(const char* path) const
{
    if (!m_data)
        return false;
    // Through a temporary file, so that a failed write never leaves a user's
    // file half overwritten.
    return WriteFileSafely(path, m_data, static_cast<size_t>(m_length > 0 ? m_length : 0));
}

void CEmbeddedFile::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        if (m_data && m_length > 0) {
            ar << static_cast<int>(m_length);
            ar.Write(m_data, static_cast<UINT>(m_length));
            ar << m_extension;
        } else {
            // Free may have left an old length behind; it is reset to match the 0 written.
            m_length = 0;
            ar << static_cast<int>(0);
        }
        return;
    }
    Free();
    int length = 0;
    ar >> length;
    if (length == 0) {
        m_length = 0;
        return;
    }
    if (length < 0)
        throw CArchiveException(CArchiveException::generic);
    // Read in pieces so that a damaged length never allocates more than the
    // archive really holds.
    std::vector<BYTE> bytes;
    BYTE chunk[4096];
    int left = length;
    while (left > 0) {
        // A length of 10000 is read as 4096, 4096 and 1808 bytes.
        const UINT want = static_cast<UINT>(left < 4096 ? left : 4096);
        const UINT got = ar.Read(chunk, want);
        bytes.insert(bytes.end(), chunk, chunk + got);
        if (got != want)
            throw CArchiveException(CArchiveException::endOfFile);
        left -= static_cast<int>(got);
    }
    // Read before the final block is allocated, so an exception here leaves no raw block to
    // release.
    CString extension;
    ar >> extension;
    m_data = new BYTE[length];
    std::copy(bytes.begin(), bytes.end(), m_data);
    m_length = length;
    m_extension = extension;
}

void CEmbeddedFile::Swap(CEmbeddedFile& other) noexcept
{
    std::swap(m_data, other.m_data);
    std::swap(m_length, other.m_length);
    std::swap(m_extension, other.m_extension);
}
