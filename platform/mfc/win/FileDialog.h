// CFileDialog: the system's open and save dialogs. Filters use the
// "text|pattern|text|pattern||" form; every string is CP932.
#pragma once

#include "Wnd.h"

#include <commdlg.h>

class CFileDialog {
public:
    CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
                DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
                CWnd* pParentWnd = nullptr);
    virtual ~CFileDialog() = default;
    CFileDialog(const CFileDialog&) = delete;
    CFileDialog& operator=(const CFileDialog&) = delete;

    // IDOK or IDCANCEL.
    virtual INT_PTR DoModal();

    CString GetPathName() const;
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;

    // Callers may set lpstrInitialDir, lpstrTitle, Flags and nFilterIndex
    // (CP932 strings) before DoModal; lpstrFile holds the result after it.
    OPENFILENAMEA m_ofn;

protected:
    BOOL m_bOpenFileDialog;
    CString m_strFilter;   // with the separators as they were given
    CString m_strDefExt;
    CWnd* m_pParentWnd;
    char m_szFileName[MAX_PATH * 2];
    char m_szFileTitle[MAX_PATH];
};
