/*
 * Runs a program from start-up to exit: the application object's constructor registers it,
 * AfxWinMain fills in its start-up fields, calls the InitApplication and InitInstance hooks and
 * hands control to Run, which alternates idle work with message dispatch until WM_QUIT leads to
 * ExitInstance. The free functions find that object, so message boxes, resource loading and
 * library modules share its name, handles and main window. Profile calls go through a chain of
 * registry keys opened afresh for each call and closed on return; they need SetRegistryKey first.
 */
#include "AfxWin.h"
#include "WinText.h"

#include <cstring>
#include <cwchar>
#include <string>
#include <vector>


namespace {

// Initialised by a constant, so it is ready before any constructor runs: a global application
// object in another source file can set it without a later initialiser clearing it.
CWinApp* g_app = nullptr;
HINSTANCE g_resourceHandle = nullptr;

// The libraries of a program carry their own copy of this code; they find
// the program's one application object through the process environment,
// stamped with the process id so a child process never takes it for its own.
const wchar_t kAppVariable[] = L"ZO_AFX_APP";

void PublishApp(CWinApp* app)
{
    // 64 characters are ample: a process id takes at most 10 digits, the colon 1 and a 64-bit
    // pointer 16.
    wchar_t value[64];
    wsprintfW(value, L"%lu:%p", static_cast<unsigned long>(::GetCurrentProcessId()), static_cast<void*>(app));
    ::SetEnvironmentVariableW(kAppVariable, app != nullptr ? value : nullptr);
}

CWinApp* FindPublishedApp()
{
    wchar_t value[64] = {};
    DWORD n = ::GetEnvironmentVariableW(kAppVariable, value, 64);
    // A result of 0 means the variable is not set; 64 or more is the size that would have been
    // needed, with nothing usable in the buffer.
    if (n == 0 || n >= 64)
        return nullptr;
    unsigned long pid = 0;
    void* pointer = nullptr;
    if (swscanf(value, L"%lu:%p", &pid, &pointer) != 2 || pid != ::GetCurrentProcessId())
        return nullptr;
    return static_cast<CWinApp*>(pointer);
}

}  // namespace

CWinApp* AfxGetApp()
{
    // The module that constructed the application has its own pointer set; a library with a
    // separate copy has null here and falls back to the environment.
    return g_app != nullptr ? g_app : FindPublishedApp();
}

CWnd* AfxGetMainWnd()
{
    CWinApp* app = AfxGetApp();
    return app != nullptr ? app->m_pMainWnd : nullptr;
}

LPCTSTR AfxGetAppName()
{
    CWinApp* app = AfxGetApp();
    // Gives an empty string rather than null when there is no application or no name yet, so
    // callers can convert the result without a test.
    return app != nullptr && app->m_pszAppName != nullptr ? app->m_pszAppName : "";
}

HINSTANCE AfxGetInstanceHandle()
{
    CWinApp* app = AfxGetApp();
    // The field is filled by AfxWinMain. Before that, for instance in constructors of global
    // objects, the handle of the process's executable is used, also when the caller is a library.
    if (app != nullptr && app->m_hInstance != nullptr)
        return app->m_hInstance;
    return ::GetModuleHandleW(nullptr);
}

HINSTANCE AfxGetResourceHandle()
{
    return g_resourceHandle != nullptr ? g_resourceHandle : AfxGetInstanceHandle();
}

void AfxSetResourceHandle(HINSTANCE hInstResource)
{
    // Null returns resource lookups to the program's own instance.
    g_resourceHandle = hInstResource;
}

namespace {

// AfxMessageBox once an application exists.
int AppMessageBox(LPCTSTR lpszText, UINT nType, UINT /*nIDHelp*/)
{
    // This sees only windows of the calling thread, so it is null while another program is in
    // front; the main window then owns the box, or nobody if there is none.
    HWND owner = ::GetActiveWindow();
    if (owner == nullptr) {
        if (CWnd* main = AfxGetMainWnd())
            owner = main->GetSafeHwnd();
    }
    std::wstring caption = AfxWide(AfxGetAppName());
    return ::MessageBoxW(owner, AfxWide(lpszText).c_str(), caption.c_str(), nType);
}

// Libraries with their own copy of this code show the program's caption too.
const bool g_appMessageBoxInstalled = (AfxSetMessageBoxHandler(&AppMessageBox), true);

}  // namespace

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    wchar_t* text = nullptr;
    // With a buffer size of 0, LoadStringW stores a pointer to the resource text itself and
    // returns its length. That text is not null-terminated, so the length has to go along to
    // AfxNarrow. A missing string gives 0 and an empty prompt.
    int n = ::LoadStringW(AfxGetResourceHandle(), nIDPrompt, reinterpret_cast<LPWSTR>(&text), 0);
    CString prompt = n > 0 ? AfxNarrow(text, n) : CString();
    return AfxMessageBox(prompt, nType, nIDHelp);
}

CWinApp::CWinApp(LPCTSTR lpszAppName)
{
    g_app = this;
    PublishApp(this);
    // Set here as well because the order of initialisers across source files is not fixed: this
    // constructor may run before the constant above has installed the handler.
    AfxSetMessageBoxHandler(&AppMessageBox);
    (void)g_appMessageBoxInstalled;
    if (lpszAppName != nullptr) {
        m_appName = lpszAppName;
        // Points into the buffer of m_appName; whoever changes that string must set this pointer
        // again.
        m_pszAppName = m_appName;
    }
}

CWinApp::~CWinApp()
{
    // Only the object currently registered withdraws itself, so destroying an earlier one leaves a
    // later one in place.
    if (g_app == this) {
        g_app = nullptr;
        PublishApp(nullptr);
    }
}

BOOL CWinApp::InitApplication() { return TRUE; }
BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::ExitInstance()
{
    if (m_pRecentFileList != nullptr)
        m_pRecentFileList->WriteList();
    return 0;
}

BOOL CWinApp::OnIdle(LONG lCount)
{
    // First the command user interface of the main frame's bars (and its
    // menu and title), then the temporary objects.
    if (lCount == 0 && m_pMainWnd != nullptr && m_pMainWnd->GetSafeHwnd() != nullptr &&
        m_pMainWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
        static_cast<CFrameWnd*>(m_pMainWnd)->OnIdleUpdateCmdUI();
    AfxCleanupTemporaryObjects();
    // FALSE ends the idle round. An override that returns TRUE is called again with the count one
    // higher, as long as the queue stays empty.
    return FALSE;
}

BOOL CWinApp::PreTranslateMessage(MSG* pMsg)
{
    return CWnd::WalkPreTranslateTree(nullptr, pMsg);
}

BOOL CWinApp::PumpMessage()
{
    MSG msg;
    // GetMessageW gives 0 for WM_QUIT, and the FALSE returned here is what ends Run.
    if (!::GetMessageW(&msg, nullptr, 0, 0))
        return FALSE;
    // A message consumed during pre-translation, such as an accelerator key, must not be
    // dispatched a second time.
    if (!AfxPreTranslateMessage(&msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return TRUE;
}

int CWinApp::Run()
{
    MSG msg;
    LONG idleCount = 0;
    for (;;) {
        // PM_NOREMOVE leaves the message queued for PumpMessage. With the default OnIdle, an empty
        // queue leads to OnIdle(0), which returns FALSE, and the loop then sleeps until a message
        // arrives.
        while (!::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(idleCount++))
                break;
        }
        // The idle loop also ends when a message is waiting, and one may arrive during OnIdle.
        // WaitMessage does not wake for messages that a peek has already seen, so waiting without
        // this test could hang with work in the queue.
        if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE))
            ::WaitMessage();
        if (!PumpMessage())
            return ExitInstance();
        // Each message starts a new idle round at 0, the count at which OnIdle refreshes the
        // command user interface.
        idleCount = 0;
    }
}

int AfxWinMain(HINSTANCE hInstance, HINSTANCE /*hPrevInstance*/, LPSTR lpCmdLine, int nCmdShow)
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return -1;
    app->m_hInstance = hInstance;
    app->m_lpCmdLine = lpCmdLine;
    app->m_nCmdShow = nCmdShow;
    // Runs before the initialisation hooks so that they can rely on the application and executable
    // names.
    app->SetDefaultNames();
    int result;
    // A FALSE from InitApplication skips InitInstance. Either failure bypasses the message loop,
    // but ExitInstance still runs and supplies the exit code.
    if (!app->InitApplication() || !app->InitInstance()) {
        if (app->m_pMainWnd != nullptr && app->m_pMainWnd->GetSafeHwnd() != nullptr)
            app->m_pMainWnd->DestroyWindow();
        result = app->ExitInstance();
    } else {
        result = app->Run();
    }
    return result;
}

void CWinApp::SetDefaultNames()
{
    wchar_t path[MAX_PATH];
    DWORD n = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring name(path, n);
    // C:\Tools\Draw.v2.exe becomes Draw.v2.exe here and Draw.v2 below, since only the last dot is
    // cut.
    size_t slash = name.find_last_of(L"\\/");
    if (slash != std::wstring::npos)
        name.erase(0, slash + 1);
    size_t dot = name.rfind(L'.');
    if (dot != std::wstring::npos)
        name.erase(dot);
    m_exeName = AfxNarrow(name.c_str());
    m_pszExeName = m_exeName;
    // A name given to the constructor, or found by an earlier call, is kept; only the executable's
    // name is worked out again.
    if (m_pszAppName == nullptr) {
        m_appName = AfxLoadFrameworkString(AFX_IDS_APP_TITLE);
        if (m_appName.IsEmpty())
            m_appName = m_exeName;
        m_pszAppName = m_appName;
    }
}

// ---------------------------------------------------------------- profile

void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey)
{
    // The application name becomes the last part of the profile path, so it must exist even when
    // this is called before AfxWinMain has set it.
    if (m_pszAppName == nullptr)
        SetDefaultNames();
    m_registryKey = lpszRegistryKey;
    m_pszRegistryKey = m_registryKey;
    // A copy of the name as it is now: changing m_pszAppName afterwards does not move the profile.
    m_profileName = m_pszAppName;
    m_pszProfileName = m_profileName;
}

namespace {

// Opens the key, or creates it if absent, so even a profile read leaves its section behind. A null
// parent gives null, which lets callers chain levels and test only the last one. The caller closes
// the result.
HKEY CreateSubKey(HKEY parent, LPCTSTR name)
{
    HKEY key = nullptr;
    if (parent == nullptr)
        return nullptr;
    DWORD disposition = 0;
    if (::RegCreateKeyExW(parent, AfxWide(name).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                          KEY_READ | KEY_WRITE, nullptr, &key, &disposition) != ERROR_SUCCESS)
        return nullptr;
    return key;
}

// Closes a key at the end of a scope.
struct KeyHolder {
    HKEY key;
    explicit KeyHolder(HKEY k) : key(k) {}
    ~KeyHolder()
    {
        if (key != nullptr)
            ::RegCloseKey(key);
    }
    // A copy would close the same key twice.
    KeyHolder(const KeyHolder&) = delete;
    KeyHolder& operator=(const KeyHolder&) = delete;
};

// Reads a value of the given type (size first, then the bytes); false when
// the key or value is missing or of another type.
bool QueryValue(HKEY key, LPCTSTR entry, DWORD wantedType, std::vector<BYTE>& data)
{
    if (key == nullptr)
        return false;
    const std::wstring name = AfxWide(entry);
    DWORD type = 0;
    DWORD size = 0;
    if (::RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        type != wantedType)
        return false;
    data.assign(size, 0);
    if (::RegQueryValueExW(key, name.c_str(), nullptr, &type, data.data(), &size) != ERROR_SUCCESS)
        return false;
    // The second query sets size to the bytes really read, which trims the buffer if the value
    // shrank between the two calls.
    data.resize(size);
    return true;
}

}  // namespace

HKEY CWinApp::GetAppRegistryKey()
{
    if (m_pszRegistryKey == nullptr || m_pszProfileName == nullptr)
        return nullptr;
    // The two parent keys close on return; the returned key stays valid without them and belongs
    // to the caller.
    KeyHolder software(CreateSubKey(HKEY_CURRENT_USER, "Software"));
    KeyHolder company(CreateSubKey(software.key, m_pszRegistryKey));
    return CreateSubKey(company.key, m_pszProfileName);
}

HKEY CWinApp::GetSectionKey(LPCTSTR lpszSection)
{
    KeyHolder app(GetAppRegistryKey());
    return CreateSubKey(app.key, lpszSection);
}

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault)
{
    KeyHolder section(GetSectionKey(lpszSection));
    if (section.key == nullptr)
        return static_cast<UINT>(nDefault);
    DWORD type = 0;
    DWORD value = 0;
    DWORD size = sizeof(value);
    // A value of another type or size counts as missing. Negative numbers pass through as
    // unsigned: a stored -1 comes back as 4294967295, and a cast to int restores it.
    if (::RegQueryValueExW(section.key, AfxWide(lpszEntry).c_str(), nullptr, &type,
                           reinterpret_cast<LPBYTE>(&value), &size) != ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof(value))
        return static_cast<UINT>(nDefault);
    return value;
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault)
{
    KeyHolder section(GetSectionKey(lpszSection));
    std::vector<BYTE> data;
    if (!QueryValue(section.key, lpszEntry, REG_SZ, data))
        return CString(lpszDefault);
    // The size is in bytes: "Plan" with its terminator is 10 bytes, so 5 characters, and the loop
    // below trims it to 4. Values stored without a terminator work too.
    std::wstring value(data.size() / sizeof(wchar_t), L'\0');
    if (!value.empty())
        std::memcpy(&value[0], data.data(), value.size() * sizeof(wchar_t));
    while (!value.empty() && value.back() == L'\0')
        value.pop_back();
    return AfxNarrow(value.c_str(), static_cast<int>(value.size()));
}

BOOL CWinApp::GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes)
{
    *ppData = nullptr;
    *pBytes = 0;
    KeyHolder section(GetSectionKey(lpszSection));
    std::vector<BYTE> data;
    if (!QueryValue(section.key, lpszEntry, REG_BINARY, data))
        return FALSE;
    // An empty value still gets a one-byte buffer, so success always yields a non-null pointer to
    // delete, with *pBytes at 0.
    LPBYTE copy = new BYTE[data.empty() ? 1 : data.size()];
    if (!data.empty())
        std::memcpy(copy, data.data(), data.size());
    *ppData = copy;
    *pBytes = static_cast<UINT>(data.size());
    return TRUE;
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue)
{
    KeyHolder section(GetSectionKey(lpszSection));
    if (section.key == nullptr)
        return FALSE;
    DWORD value = static_cast<DWORD>(nValue);
    return ::RegSetValueExW(section.key, AfxWide(lpszEntry).c_str(), 0, REG_DWORD,
                            reinterpret_cast<const BYTE*>(&value), sizeof(value)) == ERROR_SUCCESS;
}

BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue)
{
    // Handled before GetSectionKey, which would create the section about to be deleted.
    // RegDeleteKeyW fails for a section that does not exist or has subkeys, and the result is then
    // FALSE.
    if (lpszEntry == nullptr) {
        KeyHolder app(GetAppRegistryKey());
        if (app.key == nullptr)
            return FALSE;
        return ::RegDeleteKeyW(app.key, AfxWide(lpszSection).c_str()) == ERROR_SUCCESS;
    }
    KeyHolder section(GetSectionKey(lpszSection));
    if (section.key == nullptr)
        return FALSE;
    std::wstring entry = AfxWide(lpszEntry);
    if (lpszValue == nullptr)
        return ::RegDeleteValueW(section.key, entry.c_str()) == ERROR_SUCCESS;
    std::wstring value = AfxWide(lpszValue);
    // The stored size includes the terminator, as REG_SZ expects: "Plan" is written as (4 + 1) * 2
    // = 10 bytes.
    return ::RegSetValueExW(section.key, entry.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                            static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

BOOL CWinApp::WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes)
{
    KeyHolder section(GetSectionKey(lpszSection));
    if (section.key == nullptr)
        return FALSE;
    return ::RegSetValueExW(section.key, AfxWide(lpszEntry).c_str(), 0, REG_BINARY, pData, nBytes) ==
           ERROR_SUCCESS;
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU)
{
    // With 0 no list is made and m_pRecentFileList stays as it was, normally null, which its users
    // test for.
    if (nMaxMRU == 0)
        return;
    m_recentFiles.reset(new CRecentFileList(0, "Recent File List", "File%d", static_cast<int>(nMaxMRU)));
    // A borrowed pointer: m_recentFiles owns the list and frees it with the application.
    m_pRecentFileList = m_recentFiles.get();
    m_pRecentFileList->ReadList();
}

void CWinApp::AddToRecentFileList(LPCTSTR lpszPathName)
{
    if (m_pRecentFileList != nullptr) {
        m_pRecentFileList->Add(lpszPathName);
        // Written at each addition, not just in ExitInstance, so the update does not depend on an
        // orderly exit.
        m_pRecentFileList->WriteList();
    }
}

// ---------------------------------------------------------------- resources

HICON CWinApp::LoadIcon(LPCTSTR lpszResourceName) const
{
    // The temporary name object lives until the end of the full expression, so what Get returns
    // stays valid throughout the call.
    return ::LoadIconW(AfxGetResourceHandle(), AfxResName(lpszResourceName).Get());
}

HICON CWinApp::LoadIcon(UINT nIDResource) const
{
    return ::LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nIDResource));
}

HCURSOR CWinApp::LoadCursor(LPCTSTR lpszResourceName) const
{
    return ::LoadCursorW(AfxGetResourceHandle(), AfxResName(lpszResourceName).Get());
}

HCURSOR CWinApp::LoadCursor(UINT nIDResource) const
{
    return ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nIDResource));
}

HCURSOR CWinApp::LoadStandardCursor(LPCTSTR lpszCursorName) const
{
    // A null instance selects the system's predefined cursors instead of the program's resources.
    return ::LoadCursorW(nullptr, AfxResName(lpszCursorName).Get());
}

HICON CWinApp::LoadStandardIcon(LPCTSTR lpszIconName) const
{
    return ::LoadIconW(nullptr, AfxResName(lpszIconName).Get());
}
