/*
 * Keeps a fixed number of path slots, newest first, that ReadList and WriteList move between
 * memory and the application's profile. Add and Remove change memory alone, so a change lasts only
 * once WriteList is called.
 */
#include "AfxWin.h"

CRecentFileList::CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize)
    : m_nStart(nStart), m_strSectionName(lpszSection), m_strEntryFormat(lpszEntryFormat)
{
    m_arrNames.SetSize(nSize > 0 ? nSize : 0);
}

void CRecentFileList::Add(LPCTSTR lpszPathName)
{
    int size = GetSize();
    if (size == 0 || lpszPathName == nullptr || *lpszPathName == '\0')
        return;
    CString path(lpszPathName);
    int found = size - 1;  // not listed: the oldest entry drops out
    for (int i = 0; i < size; ++i) {
        if (m_arrNames[i].CompareNoCase(path) == 0) {
            found = i;
            break;
        }
    }
    // With A, B, C listed, adding C finds index 2, moves A and B down one and gives C, A, B.
    for (int i = found; i > 0; --i)
        m_arrNames[i] = m_arrNames[i - 1];
    m_arrNames[0] = path;
}

void CRecentFileList::Remove(int nIndex)
{
    int size = GetSize();
    if (nIndex < 0 || nIndex >= size)
        return;
    for (int i = nIndex; i < size - 1; ++i)
        m_arrNames[i] = m_arrNames[i + 1];
    m_arrNames[size - 1].Empty();
}

void CRecentFileList::ReadList()
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return;
    for (int i = 0; i < GetSize(); ++i) {
        CString entry;
        entry.Format(m_strEntryFormat, i + 1);
        m_arrNames[i] = app->GetProfileString(m_strSectionName, entry, "");
    }
}

void CRecentFileList::WriteList()
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return;
    for (int i = 0; i < GetSize(); ++i) {
        CString entry;
        entry.Format(m_strEntryFormat, i + 1);
        // An empty slot is passed as null, which deletes the entry, so a removed name does not
        // come back at the next ReadList.
        app->WriteProfileString(m_strSectionName, entry, m_arrNames[i].IsEmpty() ? nullptr : (LPCTSTR)m_arrNames[i]);
    }
}
