// The most-recently-used file list, kept in the profile as
// [<section>] File1 .. FileN.
#pragma once

#include "Afx.h"

class CRecentFileList {
public:
    CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize);

    int GetSize() const { return m_arrNames.GetSize(); }
    // Entry n (0 = the most recent); empty where the list has no name.
    const CString& operator[](int nIndex) const { return m_arrNames[nIndex]; }
    // Puts the path first; an equal path (case-insensitive) moves up instead
    // of being listed twice.
    void Add(LPCTSTR lpszPathName);
    void Remove(int nIndex);
    void ReadList();
    void WriteList();

private:
    UINT m_nStart;
    CString m_strSectionName;
    CString m_strEntryFormat;
    CStringArray m_arrNames;
};
