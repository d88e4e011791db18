/*
 * Implements a byte string over one std::string, m_str, whose searches and edits step through
 * CP932 text by whole characters. CharLen decides the size of each step, so a walk must begin on a
 * character boundary; the search and trim helpers build on it, and the public methods mostly pass
 * them a test to apply. Lengths and indexes stay in bytes. Comparisons end in CompareBytes, and
 * the operators at the bottom reduce to Compare. GetBuffer and GetBufferSetLength hand out m_str's
 * own memory, after which ReleaseBuffer fixes the final length.
 */
#include "AfxString.h"

#include "Cp932.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

[[noreturn]] void StringIndexFault(int nIndex, int nLength)
{
    // An empty string prints the range as 0..-1. The flush comes before abort because abort need
    // not write out buffered output.
    std::fprintf(stderr, "CString: index %d outside 0..%d\n", nIndex, nLength - 1);
    std::fflush(stderr);
    std::abort();
}

// Byte count of the character starting at s[i] (a lead byte at the very end
// stands alone).
size_t CharLen(const std::string& s, size_t i)
{
    // Without the end test a cut-off lead byte would count as 2 bytes, and TrimRightWhere could
    // compute a keep beyond the string's length, which makes erase throw.
    return (IsCp932LeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size()) ? 2 : 1;
}

bool IsSpaceByte(unsigned char c)
{
    // The range from tab to carriage return is 9 to 13, so line feed, vertical tab and form feed
    // count as well.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// True when the single-byte character c occurs as a character of set (a
// zero-terminated CP932 string); double-byte characters of set never match.
bool SetHasSingle(const char* set, unsigned char c)
{
    for (size_t i = 0; set[i] != '\0';) {
        unsigned char b = static_cast<unsigned char>(set[i]);
        // The check for the terminator stops the step of 2 from jumping over the NUL. A lead byte
        // that ends the set is therefore compared as a single byte.
        if (IsCp932LeadByte(b) && set[i + 1] != '\0') {
            i += 2;
            continue;
        }
        if (b == c)
            return true;
        ++i;
    }
    return false;
}

// True when the double-byte character (lead, trail) occurs in set.
bool SetHasDouble(const char* set, unsigned char lead, unsigned char trail)
{
    for (size_t i = 0; set[i] != '\0';) {
        unsigned char b = static_cast<unsigned char>(set[i]);
        if (IsCp932LeadByte(b) && set[i + 1] != '\0') {
            if (b == lead && static_cast<unsigned char>(set[i + 1]) == trail)
                return true;
            i += 2;
        } else {
            ++i;
        }
    }
    return false;
}

// True when the character of s at i (charLen bytes) is one of set's characters.
bool CharInSet(const std::string& s, size_t i, size_t charLen, const char* set)
{
    // A character is only compared with set members of its own size, so a trail byte in the text
    // or in the set cannot produce a match by itself.
    if (charLen == 2)
        return SetHasDouble(set, static_cast<unsigned char>(s[i]), static_cast<unsigned char>(s[i + 1]));
    return SetHasSingle(set, static_cast<unsigned char>(s[i]));
}

int Sign(int v)
{
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

int CompareBytes(const char* a, size_t na, const char* b, size_t nb)
{
    // The common part decides first and the length only breaks a tie: "ab" against "abc" compares
    // 2 equal bytes and gives -1, while "b" against "abc" gives 1 at the first byte.
    size_t n = na < nb ? na : nb;
    int r = n ? std::memcmp(a, b, n) : 0;
    if (r != 0)
        return Sign(r);
    return na < nb ? -1 : (na > nb ? 1 : 0);
}

// Case changes on single-byte letters only: trail bytes are skipped.
void MapAsciiLetters(std::string& s, char from, char to, int delta)
{
    for (size_t i = 0; i < s.size();) {
        size_t n = CharLen(s, i);
        // In the bytes 83 41 the 41 has the value of 'A' but is a trail byte, so n is 2 and it
        // stays. A single 'A' (65) with delta 32 becomes 'a' (97).
        if (n == 1 && s[i] >= from && s[i] <= to)
            s[i] = static_cast<char>(s[i] + delta);
        i += n;
    }
}

// Index of the first character at or after nStart (a character boundary) for
// which match(i, charLen) holds, or -1.
template <class Match>
int FindChar(const std::string& s, size_t nStart, Match match)
{
    // A start at or past the end skips the loop and gives -1.
    for (size_t i = nStart; i < s.size();) {
        size_t n = CharLen(s, i);
        if (match(i, n))
            return static_cast<int>(i);
        i += n;
    }
    return -1;
}

// The first place at or after start where sub (subLen bytes) begins on a
// character boundary, counting characters from start; npos when none.
size_t FindText(const std::string& s, size_t start, const char* sub, size_t subLen)
{
    size_t boundary = start;
    // The byte search proposes a place and boundary, which only moves forward, confirms it.
    // Looking for 5C in 95 5C 5C, the first hit is 1, but boundary steps from 0 to 2, so the
    // search resumes at 2 and returns 2. Resuming from boundary rather than from the rejected hit
    // avoids walking the text again.
    for (size_t at = s.find(sub, start, subLen); at != std::string::npos;
         at = s.find(sub, boundary, subLen)) {
        while (boundary < at)
            boundary += CharLen(s, boundary);
        if (boundary == at)
            return at;
    }
    return std::string::npos;
}

}  // namespace

CString::CString(const char* psz) : m_str(psz ? psz : "") {}

CString::CString(const char* pch, int nLength)
{
    // NUL bytes within the given length are kept as text. A null pointer or a length below 1
    // leaves the string empty.
    if (pch && nLength > 0)
        m_str.assign(pch, static_cast<size_t>(nLength));
}

CString::CString(const unsigned char* psz) : CString(reinterpret_cast<const char*>(psz)) {}

CString::CString(char ch, int nRepeat)
{
    if (nRepeat > 0)
        m_str.assign(static_cast<size_t>(nRepeat), ch);
}

CString::CString(const wchar_t* pwsz)
{
    if (pwsz)
        m_str = WideToCp932(pwsz);
}

CString& CString::operator=(const char* psz)
{
    m_str.assign(psz ? psz : "");
    return *this;
}

CString& CString::operator=(const unsigned char* psz)
{
    return *this = reinterpret_cast<const char*>(psz);
}

CString& CString::operator=(char ch)
{
    m_str.assign(1, ch);
    return *this;
}

CString& CString::operator=(const wchar_t* pwsz)
{
    m_str = pwsz ? WideToCp932(pwsz) : std::string();
    return *this;
}

char CString::GetAt(int nIndex) const
{
    // An index equal to the length is refused too, so the closing NUL cannot be reached through
    // GetAt or overwritten through SetAt.
    if (nIndex < 0 || nIndex >= GetLength())
        StringIndexFault(nIndex, GetLength());
    return m_str[static_cast<size_t>(nIndex)];
}

void CString::SetAt(int nIndex, char ch)
{
    if (nIndex < 0 || nIndex >= GetLength())
        StringIndexFault(nIndex, GetLength());
    m_str[static_cast<size_t>(nIndex)] = ch;
}

CString& CString::operator+=(const CString& s)
{
    m_str += s.m_str;
    return *this;
}

CString& CString::operator+=(const char* psz)
{
    // A null pointer adds nothing, and the operator+ forms that take a const char* on the right
    // inherit this.
    if (psz)
        m_str += psz;
    return *this;
}

CString& CString::operator+=(char ch)
{
    m_str += ch;
    return *this;
}

void CString::Append(const char* pch, int nLength)
{
    if (nLength > 0)
        m_str.append(pch, static_cast<size_t>(nLength));
}

CString operator+(const CString& a, const CString& b)
{
    CString r(a);
    r += b;
    return r;
}

CString operator+(const CString& a, const char* b)
{
    CString r(a);
    r += b;
    return r;
}

CString operator+(const char* a, const CString& b)
{
    CString r(a);
    r += b;
    return r;
}

CString operator+(const CString& a, char b)
{
    CString r(a);
    r += b;
    return r;
}

CString operator+(char a, const CString& b)
{
    CString r(a);
    r += b;
    return r;
}

int CString::Compare(const char* psz) const
{
    // Null compares like an empty string. The other side ends at its first NUL, whereas the
    // overload for CString compares the full stored lengths.
    if (!psz)
        psz = "";
    return CompareBytes(m_str.data(), m_str.size(), psz, std::strlen(psz));
}

int CString::Compare(const CString& s) const
{
    return CompareBytes(m_str.data(), m_str.size(), s.m_str.data(), s.m_str.size());
}

int CString::Collate(const char* psz) const
{
    return Compare(psz);
}

int CString::CompareNoCase(const char* psz) const
{
    // Works on folded copies, so neither text changes. Folding goes to lower case, which affects
    // order against the characters between 'Z' and 'a': "_" (95) sorts before "A", compared as 97.
    std::string a(m_str), b(psz ? psz : "");
    MapAsciiLetters(a, 'A', 'Z', 'a' - 'A');
    MapAsciiLetters(b, 'A', 'Z', 'a' - 'A');
    return CompareBytes(a.data(), a.size(), b.data(), b.size());
}

CString CString::Mid(int nFirst) const
{
    return Mid(nFirst, GetLength());
}

CString CString::Mid(int nFirst, int nCount) const
{
    int len = GetLength();
    if (nFirst < 0)
        nFirst = 0;
    if (nFirst > len)
        nFirst = len;
    if (nCount < 0)
        nCount = 0;
    // Comparing with the bytes left, rather than adding nFirst and nCount, cannot overflow for a
    // huge nCount. Mid(3, 10) on "abcde" has 2 bytes left and gives "de".
    if (nCount > len - nFirst)
        nCount = len - nFirst;
    return CString(m_str.data() + nFirst, nCount);
}

CString CString::Left(int nCount) const
{
    return Mid(0, nCount);
}

CString CString::Right(int nCount) const
{
    int len = GetLength();
    if (nCount < 0)
        nCount = 0;
    if (nCount > len)
        nCount = len;
    // With "abcde" and nCount 2 the copy starts at byte 3 and gives "de". The clamps above keep
    // that start between 0 and the length.
    return CString(m_str.data() + (len - nCount), nCount);
}

CString CString::SpanIncluding(const char* pszCharSet) const
{
    // Looks for the first character that is not in the set; -1 means that every character belongs
    // to it, so the whole text is returned.
    int end = FindChar(m_str, 0, [&](size_t i, size_t n) { return !CharInSet(m_str, i, n, pszCharSet); });
    return end < 0 ? *this : Left(end);
}

CString CString::SpanExcluding(const char* pszCharSet) const
{
    int end = FindOneOf(pszCharSet);
    return end < 0 ? *this : Left(end);
}

void CString::MakeUpper()
{
    MapAsciiLetters(m_str, 'a', 'z', 'A' - 'a');
}

void CString::MakeLower()
{
    MapAsciiLetters(m_str, 'A', 'Z', 'a' - 'A');
}

namespace {

// Removes the trailing run of characters for which isTarget(i, n) holds.
template <class Pred>
void TrimRightWhere(std::string& s, Pred isTarget)
{
    // The scan runs from the front because a byte seen from the end may be a trail byte. With
    // spaces as targets, "a b  " sets keep to 1 and then to 3, and the erase leaves "a b". If
    // every character is a target, keep stays 0 and the string becomes empty.
    size_t keep = 0;  // end of the last character that is not a target
    for (size_t i = 0; i < s.size();) {
        size_t n = CharLen(s, i);
        if (!isTarget(i, n))
            keep = i + n;
        i += n;
    }
    s.erase(keep);
}

template <class Pred>
void TrimLeftWhere(std::string& s, Pred isTarget)
{
    // Stops at the first character that is not a target, then erases everything before it in one
    // go.
    size_t i = 0;
    while (i < s.size()) {
        size_t n = CharLen(s, i);
        if (!isTarget(i, n))
            break;
        i += n;
    }
    s.erase(0, i);
}

}  // namespace

void CString::TrimRight()
{
    // The test n == 1 limits this to single-byte white space; a double-byte space stays.
    TrimRightWhere(m_str, [&](size_t i, size_t n) { return n == 1 && IsSpaceByte(static_cast<unsigned char>(m_str[i])); });
}

void CString::TrimRight(char chTarget)
{
    TrimRightWhere(m_str, [&](size_t i, size_t n) { return n == 1 && m_str[i] == chTarget; });
}

void CString::TrimRight(const char* pszTargets)
{
    TrimRightWhere(m_str, [&](size_t i, size_t n) { return CharInSet(m_str, i, n, pszTargets); });
}

void CString::TrimLeft()
{
    TrimLeftWhere(m_str, [&](size_t i, size_t n) { return n == 1 && IsSpaceByte(static_cast<unsigned char>(m_str[i])); });
}

void CString::TrimLeft(char chTarget)
{
    TrimLeftWhere(m_str, [&](size_t i, size_t n) { return n == 1 && m_str[i] == chTarget; });
}

void CString::TrimLeft(const char* pszTargets)
{
    TrimLeftWhere(m_str, [&](size_t i, size_t n) { return CharInSet(m_str, i, n, pszTargets); });
}

int CString::Replace(char chOld, char chNew)
{
    int count = 0;
    for (size_t i = 0; i < m_str.size();) {
        size_t n = CharLen(m_str, i);
        if (n == 1 && m_str[i] == chOld) {
            m_str[i] = chNew;
            ++count;
        }
        i += n;
    }
    return count;
}

int CString::Replace(const char* pszOld, const char* pszNew)
{
    size_t oldLen = pszOld ? std::strlen(pszOld) : 0;
    // An empty search text is refused here, since it would match at each position without moving
    // forward.
    if (oldLen == 0)
        return 0;
    if (!pszNew)
        pszNew = "";
    std::string out;
    int count = 0;
    size_t i = 0;
    for (size_t at = FindText(m_str, 0, pszOld, oldLen); at != std::string::npos;
         at = FindText(m_str, i, pszOld, oldLen)) {
        // Copies the text between matches, then the new text, and continues after the old match,
        // so inserted text is not searched again. Replacing "aa" with "b" in "aaa" matches at 0,
        // finds nothing from 2 and gives "ba" with count 1. Since m_str stays untouched until the
        // swap, both arguments may point into it.
        out.append(m_str, i, at - i);
        out += pszNew;
        i = at + oldLen;
        ++count;
    }
    if (count) {
        out.append(m_str, i, std::string::npos);
        m_str.swap(out);
    }
    return count;
}

int CString::Remove(char ch)
{
    std::string out;
    int count = 0;
    for (size_t i = 0; i < m_str.size();) {
        size_t n = CharLen(m_str, i);
        // Double-byte characters are copied whole, even when their trail byte equals ch.
        if (n == 1 && m_str[i] == ch)
            ++count;
        else
            out.append(m_str, i, n);
        i += n;
    }
    m_str.swap(out);
    return count;
}

int CString::Insert(int nIndex, char ch)
{
    return Insert(nIndex, CString(ch).m_str.c_str());
}

int CString::Insert(int nIndex, const char* psz)
{
    // An index outside the text is moved to the nearer end, so a large nIndex appends. The index
    // counts bytes and is not checked against character boundaries.
    if (nIndex < 0)
        nIndex = 0;
    if (nIndex > GetLength())
        nIndex = GetLength();
    if (psz)
        m_str.insert(static_cast<size_t>(nIndex), psz);
    return GetLength();
}

int CString::Delete(int nIndex, int nCount)
{
    // A negative index becomes 0 without shortening nCount: Delete(-2, 3) removes the first 3
    // bytes. A count reaching past the end is cut off by erase.
    if (nIndex < 0)
        nIndex = 0;
    if (nCount > 0 && nIndex < GetLength())
        m_str.erase(static_cast<size_t>(nIndex), static_cast<size_t>(nCount));
    return GetLength();
}

int CString::Find(char ch) const
{
    return Find(ch, 0);
}

int CString::Find(char ch, int nStart) const
{
    if (nStart < 0)
        nStart = 0;
    return FindChar(m_str, static_cast<size_t>(nStart), [&](size_t i, size_t n) { return n == 1 && m_str[i] == ch; });
}

int CString::Find(const char* pszSub) const
{
    return Find(pszSub, 0);
}

int CString::Find(const char* pszSub, int nStart) const
{
    if (nStart < 0)
        nStart = 0;
    // This test precedes the one for an empty search text, so an empty text is found at nStart up
    // to and including the length, but not beyond it.
    if (nStart > GetLength() || !pszSub)
        return -1;
    size_t subLen = std::strlen(pszSub);
    if (subLen == 0)
        return nStart;
    const size_t at = FindText(m_str, static_cast<size_t>(nStart), pszSub, subLen);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(char ch) const
{
    // Walks forward and remembers the latest match, because only a walk from the start can tell a
    // single byte from a trail byte.
    int last = -1;
    for (size_t i = 0; i < m_str.size();) {
        size_t n = CharLen(m_str, i);
        if (n == 1 && m_str[i] == ch)
            last = static_cast<int>(i);
        i += n;
    }
    return last;
}

int CString::FindOneOf(const char* pszCharSet) const
{
    return FindChar(m_str, 0, [&](size_t i, size_t n) { return CharInSet(m_str, i, n, pszCharSet); });
}

void CString::Format(const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    FormatV(pszFormat, args);
    va_end(args);
}

void CString::FormatV(const char* pszFormat, va_list args)
{
    // Most texts fit the local buffer and are formatted once; a longer one
    // is formatted again into memory of its exact size.
    char local[512];
    // The first vsnprintf uses up its argument list, so it gets a copy and args stays fresh for
    // the second pass.
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(local, sizeof local, pszFormat, copy);
    va_end(copy);
    if (n < 0) {
        m_str.clear();
        return;
    }
    // Up to 511 bytes fit, as vsnprintf also needs room for the NUL and n does not count it. The
    // result is stored only after formatting is done, so an argument may point into this string's
    // own text.
    if (static_cast<size_t>(n) < sizeof local) {
        m_str.assign(local, static_cast<size_t>(n));
        return;
    }
    // The extra byte takes the NUL that vsnprintf writes, and the resize below cuts it off again.
    std::string out(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(&out[0], out.size(), pszFormat, args);
    out.resize(static_cast<size_t>(n));
    m_str.swap(out);
}

char* CString::GetBuffer(int nMinBufLength)
{
    // The stored string itself grows, so GetLength reports nMinBufLength until ReleaseBuffer. With
    // "abc" and GetBuffer(10) the size is 10 and byte 3 is NUL, so ReleaseBuffer() brings it back
    // to 3 if nothing was written.
    if (nMinBufLength > GetLength()) {
        // Room for nMinBufLength bytes; the text keeps its length until ReleaseBuffer.
        size_t len = m_str.size();
        m_str.resize(static_cast<size_t>(nMinBufLength));
        m_str[len] = '\0';
    }
    return &m_str[0];
}

char* CString::GetBufferSetLength(int nNewLength)
{
    if (nNewLength < 0)
        nNewLength = 0;
    // Unlike GetBuffer this also shortens the text, and the new length holds even without a
    // ReleaseBuffer call. Added bytes are zero.
    m_str.resize(static_cast<size_t>(nNewLength));
    return &m_str[0];
}

void CString::Preallocate(int nLength)
{
    // Only a longer request is passed on, since reserve with a smaller value may be taken as a
    // request to shrink.
    if (nLength > GetLength())
        m_str.reserve(static_cast<size_t>(nLength));
}

void CString::ReleaseBuffer(int nNewLength)
{
    size_t len = nNewLength < 0 ? std::strlen(m_str.c_str()) : static_cast<size_t>(nNewLength);
    // A length beyond the present size is cut to it, so this call can shorten the string but not
    // lengthen it.
    if (len > m_str.size())
        len = m_str.size();
    m_str.resize(len);
}

#ifdef ZO_WINDOWS
BOOL CString::LoadString(UINT nID)
{
    const wchar_t* p = nullptr;
    // With a buffer size of 0, LoadStringW stores a pointer to the resource's own read-only text
    // in p and returns its length. That text need not end in a NUL, so the copy below uses n.
    int n = LoadStringW(GetModuleHandleW(nullptr), nID, reinterpret_cast<LPWSTR>(&p), 0);
    if (n <= 0 || p == nullptr) {
        m_str.clear();
        return FALSE;
    }
    m_str = WideToCp932(std::wstring(p, static_cast<size_t>(n)));
    return TRUE;
}
#endif

bool operator==(const CString& a, const CString& b) { return a.Compare(b) == 0; }
bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }
// With the plain pointer on the left the operands trade places in Compare, so the ordering
// operators of this form test the mirrored relation: a < b becomes b.Compare(a) > 0.
bool operator==(const char* a, const CString& b) { return b.Compare(a) == 0; }
bool operator!=(const CString& a, const CString& b) { return a.Compare(b) != 0; }
bool operator!=(const CString& a, const char* b) { return a.Compare(b) != 0; }
bool operator!=(const char* a, const CString& b) { return b.Compare(a) != 0; }
bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
bool operator<(const CString& a, const char* b) { return a.Compare(b) < 0; }
bool operator<(const char* a, const CString& b) { return b.Compare(a) > 0; }
bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
bool operator>(const CString& a, const char* b) { return a.Compare(b) > 0; }
bool operator>(const char* a, const CString& b) { return b.Compare(a) < 0; }
bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
bool operator<=(const CString& a, const char* b) { return a.Compare(b) <= 0; }
bool operator<=(const char* a, const CString& b) { return b.Compare(a) >= 0; }
bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }
bool operator>=(const char* a, const CString& b) { return b.Compare(a) <= 0; }
bool operator>=(const CString& a, const char* b) { return a.Compare(b) >= 0; }
