/*
 * Packs eight lists of IDs into one character block each and finds an ID's index by walking its
 * block. SetIds fills a list from fixed slots, Serialize from an archive, and both ensure that
 * each ID ends in a NUL, which FindId depends on. Loading fills a temporary dictionary and swaps
 * it in only after its blocks have passed the checks.
 */
#include "IdDictionary.h"

#include <cstring>
#include <utility>

CIdDictionary g_idDictionary;

CIdDictionary::~CIdDictionary()
{
    Clear();
}

void CIdDictionary::Clear()
{
    for (int i = 0; i < LIST_COUNT; ++i) {
        delete[] m_block[i];
        m_block[i] = nullptr;
        m_count[i] = 0;
        m_size[i] = 0;
    }
}

// Measures, then copies; both passes must use the same length rule or the block overflows. "A1"
// and "B22" take 3 + 4 = 7 bytes. strnlen stops at 25, so a slot without a NUL is cut there
// instead of running into the next.
void CIdDictionary::SetIds(int list, int n, const char* ids)
{
    delete[] m_block[list];
    m_block[list] = nullptr;
    m_count[list] = 0;
    m_size[list] = 0;
    if (n <= 0)
        return;
    int size = 0;
    for (int i = 0; i < n; ++i)
        size += static_cast<int>(strnlen(ids + i * ID_SLOT, ID_MAX)) + 1;
    char* block = new char[size];
    char* p = block;
    for (int i = 0; i < n; ++i) {
        const size_t len = strnlen(ids + i * ID_SLOT, ID_MAX);
        std::memcpy(p, ids + i * ID_SLOT, len);
        p[len] = '\0';
        p += len + 1;
    }
    m_block[list] = block;
    m_count[list] = n;
    m_size[list] = size;
}

// Linear, case-sensitive search in which the first of duplicate IDs wins. An empty list or a list
// number out of range gives -1.
int CIdDictionary::FindId(int list, const char* id) const
{
    if (list < 0 || list >= LIST_COUNT || !m_block[list])
        return -1;
    const char* p = m_block[list];
    const char* end = p + m_size[list];
    for (int i = 0; i < m_count[list] && p < end; ++i) {
        const size_t len = strnlen(p, static_cast<size_t>(end - p));
        if (std::strcmp(p, id) == 0)
            return i;
        p += len + 1;
    }
    return -1;
}

// Counts each NUL as one ID and restarts the run length there; the last byte must be a NUL so that
// no ID runs past the block.
bool CIdDictionary::BlockHoldsIds(const char* block, int size, int count)
{
    int ids = 0;
    int len = 0;
    for (int i = 0; i < size; ++i) {
        if (block[i] == '\0') {
            ++ids;
            len = 0;
        } else if (++len > ID_MAX) {
            return false;
        }
    }
    return ids == count && size > 0 && block[size - 1] == '\0';
}

void CIdDictionary::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        for (int i = 0; i < LIST_COUNT; ++i)
            ar << m_count[i];
        for (int i = 0; i < LIST_COUNT; ++i)
            ar << m_size[i];
        for (int i = 0; i < LIST_COUNT; ++i)
            if (m_size[i] != 0)
                ar.Write(m_block[i], static_cast<UINT>(m_size[i]));
        return;
    }

    // Read into a staging dictionary: a damaged or short block leaves this
    // one as it was.
    CIdDictionary st;
    int count[LIST_COUNT];
    int size[LIST_COUNT];
    for (int i = 0; i < LIST_COUNT; ++i)
        ar >> count[i];
    for (int i = 0; i < LIST_COUNT; ++i)
        ar >> size[i];
    // No list holds more than 30000 IDs of 26 bytes with their NULs.
    constexpr int kMaxSize = 30000 * ID_SLOT;
    for (int i = 0; i < LIST_COUNT; ++i) {
        const bool empty = count[i] == 0 && size[i] == 0;
        // Each ID needs at least its NUL, so 5 IDs in 4 bytes are impossible.
        if (!empty && (count[i] <= 0 || size[i] < count[i] || size[i] > kMaxSize))
            throw CArchiveException(CArchiveException::generic);
    }
    for (int i = 0; i < LIST_COUNT; ++i) {
        if (size[i] == 0)
            continue;
        char* block = new char[size[i]];
        // Handed to st before reading, so st's destructor frees it if a check throws.
        st.m_block[i] = block;
        if (ar.Read(block, static_cast<UINT>(size[i])) != static_cast<UINT>(size[i]))
            throw CArchiveException(CArchiveException::endOfFile);
        if (!BlockHoldsIds(block, size[i], count[i]))
            throw CArchiveException(CArchiveException::generic);
        st.m_count[i] = count[i];
        st.m_size[i] = size[i];
    }
    // The old blocks pass to st and are freed with it.
    Swap(st);
}

void CIdDictionary::Swap(CIdDictionary& other) noexcept
{
    for (int i = 0; i < LIST_COUNT; ++i) {
        std::swap(m_count[i], other.m_count[i]);
        std::swap(m_size[i], other.m_size[i]);
        std::swap(m_block[i], other.m_block[i]);
    }
}
