// CWinApp's document side: templates, new and open, the recent files, the
// command line and the shell's file types.
#include "AfxWin.h"
#include "WinText.h"

#include <cwctype>

// Only the first recent-file ID has an update handler, because OnUpdateRecentFileMenu builds the
// entries for the whole range by itself. The new, open and print setup handlers are not mapped
// here, so this map alone does not route their commands.
BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
    ON_COMMAND(ID_APP_EXIT, OnAppExit)
    ON_COMMAND_RANGE(ID_FILE_MRU_FIRST, ID_FILE_MRU_LAST, OnOpenRecentFile)
    ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, OnUpdateRecentFileMenu)
END_MESSAGE_MAP()

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate)
{
    // A null template is ignored, so the loops over m_templates can use each pointer without a
    // test.
    if (pTemplate == nullptr)
        return;
    pTemplate->LoadTemplate();
    // The order of adding matters: the front template serves OnFileNew and unknown extensions, and
    // the position decides the icon number in RegisterShellFileTypes.
    m_templates.push_back(pTemplate);
}

// A POSITION here is no pointer but the index plus one, so that index 0 differs from null, which
// means the end.
POSITION CWinApp::GetFirstDocTemplatePosition() const
{
    return m_templates.empty() ? nullptr : reinterpret_cast<POSITION>(static_cast<std::uintptr_t>(1));
}

// With two templates, position 1 gives index 0 and moves on to 2; position 2 gives index 1 and
// sets null, which ends the caller's loop.
CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& pos) const
{
    const std::uintptr_t index = reinterpret_cast<std::uintptr_t>(pos) - 1;
    // A null position has wrapped to the largest value in the subtraction above, and a position
    // past the end also stops here, before the vector is read.
    if (pos == nullptr || index >= m_templates.size()) {
        pos = nullptr;
        return nullptr;
    }
    pos = index + 1 < m_templates.size() ? reinterpret_cast<POSITION>(index + 2) : nullptr;
    return m_templates[index];
}

namespace {

// The documents are gathered first, so a caller's loop holds no template position while it works
// on them.
std::vector<CDocument*> DocumentsOf(CDocTemplate* tmpl)
{
    std::vector<CDocument*> docs;
    for (POSITION pos = tmpl->GetFirstDocPosition(); pos != nullptr;)
        docs.push_back(tmpl->GetNextDoc(pos));
    return docs;
}

// Makes a relative path absolute, so that two spellings of one file can be compared.
CString FullPath(LPCTSTR path)
{
    const std::wstring wide = AfxWide(path);
    wchar_t full[MAX_PATH * 2];
    DWORD n = ::GetFullPathNameW(wide.c_str(), MAX_PATH * 2, full, nullptr);
    // On a buffer too small the function returns the needed size instead of the length, hence the
    // upper test. In both failures the path is used as it was given.
    if (n == 0 || n >= MAX_PATH * 2)
        return CString(path);
    return AfxNarrow(full, static_cast<int>(n));
}

// Compares as UTF-16 because the second byte of a CP932 character can equal an ASCII letter, which
// folding case byte by byte would alter. This is a text comparison: a short name and a long name
// of one file count as different.
bool SamePath(const CString& a, const CString& b)
{
    return ::lstrcmpiW(AfxWide(a).c_str(), AfxWide(b).c_str()) == 0;
}

// The extension of a path with its dot, lower case (wide).
std::wstring ExtensionOf(const CString& path)
{
    // Searching the wide text matters, since the second byte of a CP932 character can be the
    // backslash code.
    std::wstring wide = AfxWide(path);
    const size_t dot = wide.find_last_of(L'.');
    const size_t slash = wide.find_last_of(L"\\/");
    // A dot before the last slash belongs to a folder: "C:\a.b\file" has no extension, while
    // "C:\a.b\x.TXT" gives ".txt".
    if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash))
        return std::wstring();
    std::wstring ext = wide.substr(dot);
    for (wchar_t& c : ext)
        c = static_cast<wchar_t>(std::towlower(c));
    return ext;
}

}  // namespace

// Returns the open document on the path, or has a template open it. Null means failure, and
// OnOpenRecentFile drops its entry on that, so an already open document must be returned as a
// success.
CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName)
{
    if (lpszFileName == nullptr || *lpszFileName == '\0' || m_templates.empty())
        return nullptr;
    const CString path = FullPath(lpszFileName);
    // A document already open on the path: its window comes to the front.
    for (CDocTemplate* tmpl : m_templates) {
        for (CDocument* doc : DocumentsOf(tmpl)) {
            // An untitled document has an empty path and can never match.
            if (!doc->GetPathName().IsEmpty() && SamePath(doc->GetPathName(), path)) {
                // The frame is reached through the first view; a document without a view is still
                // returned, just not brought forward.
                POSITION pos = doc->GetFirstViewPosition();
                if (CView* view = pos != nullptr ? doc->GetNextView(pos) : nullptr) {
                    if (CFrameWnd* frame = view->GetParentFrame())
                        frame->ActivateFrame();
                }
                return doc;
            }
        }
    }
    // The template whose extension matches, else the first.
    CDocTemplate* chosen = m_templates.front();
    const std::wstring ext = ExtensionOf(path);
    // The first template with an equal extension wins. Both sides carry the dot, as in ".txt", so
    // a filter extension without one would not match.
    for (CDocTemplate* tmpl : m_templates) {
        CString filterExt;
        if (!ext.empty() && tmpl->GetDocString(filterExt, CDocTemplate::filterExt) &&
            ::lstrcmpiW(AfxWide(filterExt).c_str(), ext.c_str()) == 0) {
            chosen = tmpl;
            break;
        }
    }
    return chosen->OpenDocumentFile(path);
}

BOOL CWinApp::DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                               CDocTemplate* pTemplate)
{
    CString filter;
    CString defExt;
    // A null pTemplate offers the types of all templates, another value just that one. Templates
    // lacking either filter string add no line.
    for (CDocTemplate* tmpl : m_templates) {
        if (pTemplate != nullptr && tmpl != pTemplate)
            continue;
        CString name, ext;
        if (!tmpl->GetDocString(name, CDocTemplate::filterName) ||
            !tmpl->GetDocString(ext, CDocTemplate::filterExt))
            continue;
        // A name "Text" with ".txt" adds "Text|*.txt|", a label and its pattern.
        filter += name + "|*" + ext + "|";
        // The dialog wants its default extension without the dot, and the first one found is kept.
        if (defExt.IsEmpty())
            defExt = ext.Mid(ext.GetAt(0) == '.' ? 1 : 0);
    }
    // The double bar closes the whole filter list.
    filter += AfxLoadFrameworkString(AFX_IDS_ALLFILTER) + "|*.*||";
    CFileDialog dialog(bOpenFileDialog, defExt.IsEmpty() ? nullptr : static_cast<LPCTSTR>(defExt), fileName,
                       lFlags, filter, AfxGetMainWnd());
    // The dialog structure keeps just a pointer to the title, so this string must live until
    // DoModal returns.
    const CString title = AfxLoadFrameworkString(nIDSTitle);
    if (!title.IsEmpty())
        dialog.m_ofn.lpstrTitle = title;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    // Written after OK only; on cancel the caller's name stays as it was.
    fileName = dialog.GetPathName();
    return TRUE;
}

BOOL CWinApp::SaveAllModified()
{
    // The first template that refuses ends the loop, so later ones are not asked.
    for (CDocTemplate* tmpl : m_templates) {
        if (!tmpl->SaveAllModified())
            return FALSE;
    }
    return TRUE;
}

void CWinApp::CloseAllDocuments(BOOL bEndSession)
{
    for (CDocTemplate* tmpl : m_templates)
        tmpl->CloseAllDocuments(bEndSession);
}

int CWinApp::GetOpenDocumentCount() const
{
    int count = 0;
    for (CDocTemplate* tmpl : m_templates)
        count += static_cast<int>(DocumentsOf(tmpl).size());
    return count;
}

void CWinApp::OnFileNew()
{
    if (!m_templates.empty())
        m_templates.front()->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen()
{
    CString name;
    if (DoPromptFileName(name, AFX_IDS_OPENFILE, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, TRUE, nullptr))
        OpenDocumentFile(name);  // a success flag only
}

void CWinApp::OnFilePrintSetup()
{
    AfxGetPrinterSeam()->PrintSetup(AfxGetMainWnd());
}

void CWinApp::OnAppExit()
{
    // Exit goes through the main window's close message, so it takes the same path as closing that
    // window by hand.
    if (m_pMainWnd != nullptr && m_pMainWnd->GetSafeHwnd() != nullptr)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

void CWinApp::OnOpenRecentFile(UINT nID)
{
    if (m_pRecentFileList == nullptr)
        return;
    const int index = static_cast<int>(nID - ID_FILE_MRU_FIRST);
    // The ID comes from a menu and the list may have changed since, so the index is checked
    // against the present list.
    if (index < 0 || index >= m_pRecentFileList->GetSize() || (*m_pRecentFileList)[index].IsEmpty())
        return;
    // A copy is taken because opening a file may rearrange the list that holds the string.
    const CString path = (*m_pRecentFileList)[index];
    // Only a failed open removes the entry; the document is not touched.
    if (OpenDocumentFile(path) == nullptr) {
        m_pRecentFileList->Remove(index);
        m_pRecentFileList->WriteList();
    }
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI)
{
    std::vector<CString> names;
    if (m_pRecentFileList != nullptr) {
        for (int i = 0; i < m_pRecentFileList->GetSize(); ++i) {
            if (!(*m_pRecentFileList)[i].IsEmpty())
                names.push_back((*m_pRecentFileList)[i]);
        }
    }
    CMenu* menu = pCmdUI->m_pMenu;
    // Without a menu there is nothing to rebuild, and the item is just enabled or disabled.
    if (menu == nullptr) {
        pCmdUI->Enable(!names.empty());
        return;
    }
    // Entries of the previous pass go, except the first, which keeps the place where the new ones
    // are put.
    for (UINT id = ID_FILE_MRU_FIRST + 1; id <= ID_FILE_MRU_LAST; ++id)
        menu->DeleteMenu(id, MF_BYCOMMAND);
    if (names.empty()) {
        const CString text = AfxLoadFrameworkString(AFX_IDS_RECENT_EMPTY);
        menu->ModifyMenu(pCmdUI->m_nIndex, MF_BYPOSITION | MF_STRING | MF_GRAYED, ID_FILE_MRU_FIRST, text);
        pCmdUI->m_bEnableChanged = TRUE;
        // The item count has changed, so the limit of the running update loop must follow.
        pCmdUI->m_nIndexMax = menu->GetMenuItemCount();
        return;
    }
    for (size_t i = 0; i < names.size(); ++i) {
        CString escaped = names[i];
        // A doubled ampersand is drawn as one; left single it would mark an access key. "R&D.txt"
        // as the first name becomes "&1 R&&D.txt".
        escaped.Replace("&", "&&");
        CString text;
        text.Format("&%u %s", static_cast<unsigned>(i + 1), static_cast<const char*>(escaped));
        const UINT id = ID_FILE_MRU_FIRST + static_cast<UINT>(i);
        if (i == 0)
            menu->ModifyMenu(pCmdUI->m_nIndex, MF_BYPOSITION | MF_STRING, id, text);
        else
            menu->InsertMenu(pCmdUI->m_nIndex + static_cast<UINT>(i), MF_BYPOSITION | MF_STRING, id, text);
    }
    // The index moves to the last entry written, so the update loop does not visit the new items
    // again. Three names from index 5 fill 5 to 7 and leave 7. The list is not empty here, so the
    // subtraction cannot wrap.
    pCmdUI->m_nIndex += static_cast<UINT>(names.size() - 1);
    pCmdUI->m_nIndexMax = menu->GetMenuItemCount();
    pCmdUI->m_bEnableChanged = TRUE;
}

// ---------------------------------------------------------------- command line

void CCommandLineInfo::ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast)
{
    // Flags arrive without their sign and in either case; unknown ones are ignored.
    if (bFlag) {
        CString flag(pszParam);
        flag.MakeLower();
        if (flag == "p")
            m_nShellCommand = FilePrint;
        else if (flag == "pt")
            m_nShellCommand = FilePrintTo;
        else if (flag == "dde")
            m_nShellCommand = FileDDE;
        else if (flag == "embedding")
            m_bRunEmbedded = TRUE;
        else if (flag == "automation")
            m_bRunAutomated = TRUE;
    } else if (m_strFileName.IsEmpty()) {
        // The first plain word is the file. Later ones count only after "pt", in the order
        // printer, driver, port, so that flag must come before them.
        m_strFileName = pszParam;
    } else if (m_nShellCommand == FilePrintTo) {
        if (m_strPrinterName.IsEmpty())
            m_strPrinterName = pszParam;
        else if (m_strDriverName.IsEmpty())
            m_strDriverName = pszParam;
        else if (m_strPortName.IsEmpty())
            m_strPortName = pszParam;
    }
    // Decided at the last word, when all flags are known: a file name without a command means
    // open, but "/p a.txt" stays a print.
    if (bLast && m_nShellCommand == FileNew && !m_strFileName.IsEmpty())
        m_nShellCommand = FileOpen;
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo)
{
    int argc = 0;
    LPWSTR* argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
    if (argv == nullptr)
        return;
    // Word 0 is the program itself.
    for (int i = 1; i < argc; ++i) {
        const CString arg = AfxNarrow(argv[i]);
        // A lone "/" or "-" is a plain word, since no flag name follows it.
        const bool flag = arg.GetLength() > 1 && (arg.GetAt(0) == '/' || arg.GetAt(0) == '-');
        rCmdInfo.ParseParam(flag ? static_cast<const char*>(arg) + 1 : static_cast<const char*>(arg), flag,
                            i + 1 == argc);
    }
    ::LocalFree(argv);
}

// TRUE lets the program go on running; FALSE tells the caller to end, after a failure or after
// printing.
BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo)
{
    switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        // The program's own handler of the new command, else the framework's.
        if (!OnCmdMsg(ID_FILE_NEW, CN_COMMAND, nullptr, nullptr))
            OnFileNew();
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(rCmdInfo.m_strFileName) != nullptr;
    case CCommandLineInfo::FilePrintTo:
        m_strPrinterName = rCmdInfo.m_strPrinterName;
        // fall through
    case CCommandLineInfo::FilePrint:
        // Set before the open, so that code run by the open or the print command can already see
        // it.
        m_bPrintAndExit = TRUE;
        // SendMessage returns after the command has been handled, so the print request is dealt
        // with before FALSE ends the program.
        if (OpenDocumentFile(rCmdInfo.m_strFileName) != nullptr && m_pMainWnd != nullptr)
            m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
        return FALSE;  // printed: the program ends
    case CCommandLineInfo::FileDDE:
        // The shell sends its command over DDE; the window waits hidden.
        m_nCmdShow = SW_HIDE;
        return TRUE;
    default:
        return TRUE;
    }
}

// ---------------------------------------------------------------- shell

namespace {

// Writes the unnamed default value of a key under the current user's classes, which needs no
// administrator rights.
bool SetClassesValue(const std::wstring& key, const std::wstring& value)
{
    HKEY handle = nullptr;
    const std::wstring full = L"Software\\Classes\\" + key;
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, full.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr,
                          &handle, nullptr) != ERROR_SUCCESS)
        return false;
    // The size is in bytes and includes the ending zero: "abc" takes 8.
    const LONG rc = ::RegSetValueExW(handle, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                     static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    ::RegCloseKey(handle);
    return rc == ERROR_SUCCESS;
}

}  // namespace

void CWinApp::EnableShellOpen()
{
    // A service name that is not empty makes RegisterShellFileTypes write DDE commands, so this
    // call must come before that one.
    m_strDdeService = m_pszExeName != nullptr ? m_pszExeName : "";
}

void CWinApp::RegisterShellFileTypes(BOOL /*bCompat*/)
{
    wchar_t module[MAX_PATH];
    const DWORD n = ::GetModuleFileNameW(nullptr, module, MAX_PATH);
    const std::wstring exe(module, n);
    // Counting starts at 1 and goes on for skipped templates too, so the second template has icon
    // 2 even if the first registers no type.
    int iconIndex = 1;
    for (CDocTemplate* tmpl : m_templates) {
        CString typeId, typeName, ext;
        if (!tmpl->GetDocString(typeId, CDocTemplate::regFileTypeId) || typeId.IsEmpty()) {
            ++iconIndex;
            continue;
        }
        tmpl->GetDocString(typeName, CDocTemplate::regFileTypeName);
        const std::wstring id = AfxWide(typeId);
        SetClassesValue(id, AfxWide(typeName));
        SetClassesValue(id + L"\\DefaultIcon", exe + L"," + std::to_wstring(iconIndex));
        if (!m_strDdeService.IsEmpty()) {
            // The program starts with "/dde" and no file; the path follows in the form that
            // OnDDECommand reads.
            SetClassesValue(id + L"\\shell\\open\\command", L"\"" + exe + L"\" /dde");
            SetClassesValue(id + L"\\shell\\open\\ddeexec", L"[open(\"%1\")]");
        } else {
            SetClassesValue(id + L"\\shell\\open\\command", L"\"" + exe + L"\" \"%1\"");
        }
        SetClassesValue(id + L"\\shell\\print\\command", L"\"" + exe + L"\" /p \"%1\"");
        // The four places are file, printer, driver and port, the order in which ParseParam stores
        // them.
        SetClassesValue(id + L"\\shell\\printto\\command", L"\"" + exe + L"\" /pt \"%1\" \"%2\" \"%3\" \"%4\"");
        // The extension's key names the type ID, which ties files such as "x.txt" to the commands
        // above.
        if (tmpl->GetDocString(ext, CDocTemplate::filterExt) && !ext.IsEmpty())
            SetClassesValue(AfxWide(ext), id);
        ++iconIndex;
    }
}

BOOL CWinApp::OnDDECommand(LPTSTR lpszCommand)
{
    // [open("path")] and nothing else.
    const CString command(lpszCommand);
    const char prefix[] = "[open(\"";
    const char suffix[] = "\")]";
    const int length = command.GetLength();
    const int prefixLength = static_cast<int>(sizeof(prefix) - 1);
    const int suffixLength = static_cast<int>(sizeof(suffix) - 1);
    // Prefix and suffix take 7 and 3 characters, so 10 or fewer leave no path, and [open("")] is
    // refused. The word "open" may be in either case.
    if (length <= prefixLength + suffixLength || command.Left(prefixLength).CompareNoCase(prefix) != 0 ||
        command.Right(suffixLength) != suffix)
        return FALSE;
    // For [open("C:\a.txt")] the length is 18, and 18 - 7 - 3 leaves the 8 characters of the path.
    const CString path = command.Mid(prefixLength, length - prefixLength - suffixLength);
    // A quote inside the rest means more than one argument or command, which is not accepted.
    if (path.Find('"') >= 0)
        return FALSE;
    // A start with "/dde" keeps the window hidden, so the first command has to show it.
    if (m_pMainWnd != nullptr && !m_pMainWnd->IsWindowVisible()) {
        m_pMainWnd->ShowWindow(SW_SHOWNORMAL);
        m_pMainWnd->UpdateWindow();
    }
    OpenDocumentFile(path);  // a success flag only: the command was carried out
    return TRUE;
}
