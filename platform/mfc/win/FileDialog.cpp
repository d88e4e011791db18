/*
 * Shows the system file dialogs through the wide API while callers see only CP932 strings in an
 * OPENFILENAMEA. The constructor points m_ofn at the object's own buffers, DoModal translates it
 * into a temporary OPENFILENAMEW, and after OK the chosen path is narrowed back into m_szFileName.
 * The name getters parse that buffer at each call, so before DoModal they report the initial name.
 */
#include "AfxWin.h"
#include "WinText.h"

#include <cstring>
#include <vector>

namespace {

// "a|b|c|d||" -> "a\0b\0c\0d\0\0" in UTF-16. A '|' that is the trail byte of
// a double-byte character is not a separator.
std::wstring FilterToWide(const CString& filter)
{
    std::string bytes(static_cast<LPCTSTR>(filter), static_cast<size_t>(filter.GetLength()));
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (IsCp932LeadByte(static_cast<unsigned char>(bytes[i])) && i + 1 < bytes.size())
            ++i;
        else if (bytes[i] == '|')
            bytes[i] = '\0';
    }
    std::wstring wide;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\0', start);
        if (end == std::string::npos)
            end = bytes.size();
        if (end == start)
            break;  // "||" ends the list
        wide += Cp932ToWide(bytes.substr(start, end - start));
        wide.push_back(L'\0');
        start = end + 1;
    }
    // This second zero ends the list even when the closing "||" was left out: "a|b" gives
    // "a\0b\0\0".
    wide.push_back(L'\0');
    return wide;
}

// Size counts the terminator and must be at least 1, since size - 1 would wrap at 0. Longer text
// is cut.
void CopyCp932(char* target, size_t size, const CString& text)
{
    size_t n = Cp932CutLength(text, static_cast<size_t>(text.GetLength()), size - 1);
    std::memcpy(target, static_cast<LPCTSTR>(text), n);
    target[n] = '\0';
}

}  // namespace

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd)
    : m_bOpenFileDialog(bOpenFileDialog), m_strFilter(lpszFilter), m_strDefExt(lpszDefExt), m_pParentWnd(pParentWnd)
{
    std::memset(&m_ofn, 0, sizeof(m_ofn));
    std::memset(m_szFileName, 0, sizeof(m_szFileName));
    std::memset(m_szFileTitle, 0, sizeof(m_szFileTitle));
    m_ofn.lStructSize = sizeof(m_ofn);
    // These pointers lead into this very object, so a bytewise copy would still write to the first
    // one's buffers.
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.nMaxFile = sizeof(m_szFileName);
    m_ofn.lpstrFileTitle = m_szFileTitle;
    m_ofn.nMaxFileTitle = sizeof(m_szFileTitle);
    m_ofn.Flags = dwFlags | OFN_EXPLORER | OFN_ENABLESIZING;
    m_ofn.nFilterIndex = 1;
    if (lpszFileName != nullptr)
        CopyCp932(m_szFileName, sizeof(m_szFileName), lpszFileName);
}

INT_PTR CFileDialog::DoModal()
{
    std::wstring filter = FilterToWide(m_strFilter);
    std::wstring defExt = AfxWide(m_strDefExt);
    std::wstring initialDir = AfxWide(m_ofn.lpstrInitialDir);
    std::wstring title = AfxWide(m_ofn.lpstrTitle);
    std::vector<wchar_t> file(MAX_PATH * 2, L'\0');
    std::wstring initialName = AfxWide(m_szFileName);
    // The strict comparison leaves room for a terminating zero. A name that does not fit is
    // dropped, and the dialog opens with an empty one.
    if (initialName.size() < file.size())
        std::copy(initialName.begin(), initialName.end(), file.begin());
    std::vector<wchar_t> fileTitle(MAX_PATH, L'\0');

    // This structure only points at the strings and vectors above, so they have to live until the
    // dialog returns.
    OPENFILENAMEW ofn = {};
    ofn.lStructSize = sizeof(ofn);
    HWND owner = m_pParentWnd->GetSafeHwnd();
    if (owner == nullptr)
        owner = ::GetActiveWindow();
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = m_strFilter.IsEmpty() ? nullptr : filter.c_str();
    ofn.nFilterIndex = m_ofn.nFilterIndex;
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = static_cast<DWORD>(file.size());
    ofn.lpstrFileTitle = fileTitle.data();
    ofn.nMaxFileTitle = static_cast<DWORD>(fileTitle.size());
    ofn.lpstrInitialDir = m_ofn.lpstrInitialDir != nullptr ? initialDir.c_str() : nullptr;
    ofn.lpstrTitle = m_ofn.lpstrTitle != nullptr ? title.c_str() : nullptr;
    // The hook and template members are not carried over, so their flags must go too, or the
    // dialog would look for a procedure or template that is not set.
    ofn.Flags = m_ofn.Flags & ~static_cast<DWORD>(OFN_ENABLEHOOK | OFN_ENABLETEMPLATE);
    ofn.lpstrDefExt = m_strDefExt.IsEmpty() ? nullptr : defExt.c_str();

    BOOL ok = m_bOpenFileDialog ? ::GetOpenFileNameW(&ofn) : ::GetSaveFileNameW(&ofn);
    // Cancelling and a dialog error look alike to the caller; the buffers and m_ofn keep their
    // former values.
    if (!ok)
        return IDCANCEL;
    CopyCp932(m_szFileName, sizeof(m_szFileName), AfxNarrow(file.data()));
    CopyCp932(m_szFileTitle, sizeof(m_szFileTitle), AfxNarrow(fileTitle.data()));
    m_ofn.nFilterIndex = ofn.nFilterIndex;
    m_ofn.Flags = (m_ofn.Flags & ~static_cast<DWORD>(OFN_READONLY)) | (ofn.Flags & OFN_READONLY);
    CString path(m_szFileName);
    CString name = GetFileName();
    // Counted in CP932 bytes, not in the wide characters of the dialog's own offset:
    // "C:\maps\a.map" is 13 bytes, its name 5, so the offset is 8.
    m_ofn.nFileOffset = static_cast<WORD>(path.GetLength() - name.GetLength());
    return IDOK;
}

CString CFileDialog::GetPathName() const
{
    return CString(m_szFileName);
}

CString CFileDialog::GetFileName() const
{
    CString path(m_szFileName);
    // The last separator that is not the trail byte of a character.
    int cut = -1;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(m_szFileName);
    for (int i = 0; p[i] != 0; ++i) {
        if (IsCp932LeadByte(p[i]) && p[i + 1] != 0)
            ++i;
        else if (p[i] == '\\' || p[i] == '/' || p[i] == ':')
            cut = i;
    }
    // Without a separator cut is -1 and the whole path is the name; the colon covers "C:a.map".
    return path.Mid(cut + 1);
}

CString CFileDialog::GetFileExt() const
{
    CString name = GetFileName();
    // A plain byte search is enough, as '.' lies below the range of CP932 trail bytes. For
    // "a.b.map" the extension is "map" and the title "a.b".
    int dot = name.ReverseFind('.');
    return dot >= 0 ? name.Mid(dot + 1) : CString();
}

CString CFileDialog::GetFileTitle() const
{
    CString name = GetFileName();
    int dot = name.ReverseFind('.');
    return dot >= 0 ? name.Left(dot) : name;
}
