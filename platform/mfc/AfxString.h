// CString: MFC's string class as the portable code uses it, in its multi-byte
// (MBCS) form: a counted string of CP932 bytes, always followed by a NUL so that
// the conversion to const char* can be handed to C functions.
//
// Double-byte characters: Find, ReverseFind, FindOneOf, Replace, Remove,
// TrimLeft/TrimRight, SpanIncluding/SpanExcluding, MakeUpper/MakeLower and
// CompareNoCase walk the text character by character (IsCp932LeadByte), as
// MFC's MBCS build does. A trail byte is never matched or changed on its own:
// in "表" (95 5C) the 5C is not a backslash. Searches start at the given index,
// which must be a character boundary. Left, Mid, Right, GetAt and the indexes
// are byte based, as in MFC; use Cp932CutLength to cut text on a boundary.
//
// Compare and Collate compare bytes (unsigned); CompareNoCase folds only the
// single-byte letters A-Z. The results are -1, 0 or 1.
#pragma once

#include "ZoBase.h"

#include <cstdarg>
#include <string>

#if defined(__GNUC__)
#define ZO_PRINTF_FORMAT(fmtIndex, firstArg) __attribute__((format(printf, fmtIndex, firstArg)))
#else
#define ZO_PRINTF_FORMAT(fmtIndex, firstArg)
#endif

class CString {
public:
    CString() = default;
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    CString(const char* psz);                       // nullptr gives an empty string
    CString(const char* pch, int nLength);          // exactly nLength bytes
    CString(const unsigned char* psz);
    explicit CString(char ch, int nRepeat = 1);
    CString(const wchar_t* pwsz);                   // converted to CP932

    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;
    CString& operator=(const char* psz);
    CString& operator=(const unsigned char* psz);
    CString& operator=(char ch);
    CString& operator=(const wchar_t* pwsz);

    // Size and access
    int GetLength() const { return static_cast<int>(m_str.size()); }
    BOOL IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }
    char GetAt(int nIndex) const;                   // 0 <= nIndex < GetLength()
    char operator[](int nIndex) const { return GetAt(nIndex); }
    void SetAt(int nIndex, char ch);
    operator LPCSTR() const { return m_str.c_str(); }

    // Concatenation
    CString& operator+=(const CString& s);
    CString& operator+=(const char* psz);
    CString& operator+=(char ch);
    void Append(const char* pch, int nLength);      // exactly nLength bytes (none if < 1)
    friend CString operator+(const CString& a, const CString& b);
    friend CString operator+(const CString& a, const char* b);
    friend CString operator+(const char* a, const CString& b);
    friend CString operator+(const CString& a, char b);
    friend CString operator+(char a, const CString& b);

    // Comparison
    int Compare(const char* psz) const;
    int CompareNoCase(const char* psz) const;
    int Collate(const char* psz) const;
    int Compare(const CString& s) const;            // whole byte string, NULs included

    // Extraction (byte counts, clamped to the string like MFC)
    CString Mid(int nFirst) const;
    CString Mid(int nFirst, int nCount) const;
    CString Left(int nCount) const;
    CString Right(int nCount) const;
    CString SpanIncluding(const char* pszCharSet) const;
    CString SpanExcluding(const char* pszCharSet) const;

    // Changing the text
    void MakeUpper();
    void MakeLower();
    void TrimRight();                               // white space
    void TrimRight(char chTarget);
    void TrimRight(const char* pszTargets);
    void TrimLeft();
    void TrimLeft(char chTarget);
    void TrimLeft(const char* pszTargets);
    int Replace(char chOld, char chNew);            // returns the number replaced
    int Replace(const char* pszOld, const char* pszNew);
    int Remove(char ch);                            // returns the number removed
    int Insert(int nIndex, char ch);                // returns the new length
    int Insert(int nIndex, const char* psz);
    int Delete(int nIndex, int nCount = 1);         // returns the new length

    // Searching: the byte index of the match, or -1
    int Find(char ch) const;
    int Find(char ch, int nStart) const;
    int Find(const char* pszSub) const;
    int Find(const char* pszSub, int nStart) const;
    int ReverseFind(char ch) const;
    int FindOneOf(const char* pszCharSet) const;

    // printf-style formatting
    void Format(const char* pszFormat, ...) ZO_PRINTF_FORMAT(2, 3);
    void FormatV(const char* pszFormat, va_list args);

    // Raw buffer: GetBuffer(n) gives room for at least n bytes (plus a NUL) and
    // keeps the text; ReleaseBuffer(n) sets the length (-1: up to the first NUL).
    char* GetBuffer(int nMinBufLength);
    char* GetBufferSetLength(int nNewLength);
    void ReleaseBuffer(int nNewLength = -1);
    void FreeExtra() { m_str.shrink_to_fit(); }
    // Room for nLength bytes (plus a NUL) without changing the text, so that
    // appends up to that length never move it.
    void Preallocate(int nLength);

#ifdef ZO_WINDOWS
    // The string table entry nID of the program's module, converted to CP932.
    BOOL LoadString(UINT nID);
#endif

private:
    std::string m_str;
};

bool operator==(const CString& a, const CString& b);
bool operator==(const CString& a, const char* b);
bool operator==(const char* a, const CString& b);
bool operator!=(const CString& a, const CString& b);
bool operator!=(const CString& a, const char* b);
bool operator!=(const char* a, const CString& b);
bool operator<(const CString& a, const CString& b);
bool operator<(const CString& a, const char* b);
bool operator<(const char* a, const CString& b);
bool operator>(const CString& a, const CString& b);
bool operator>(const CString& a, const char* b);
bool operator>(const char* a, const CString& b);
bool operator<=(const CString& a, const CString& b);
bool operator<=(const CString& a, const char* b);
bool operator<=(const char* a, const CString& b);
bool operator>=(const CString& a, const CString& b);
bool operator>=(const CString& a, const char* b);
bool operator>=(const char* a, const CString& b);
