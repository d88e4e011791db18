/*
 * Answers message boxes from a timer, which keeps ticking because a modal box runs its own message
 * loop. Each tick looks through the thread's top-level windows for a visible dialog without an
 * attached object, records its text and posts a button command to it. The records and the waiting
 * answers are shared by the whole file, since the callbacks are given no closer object, and
 * constructing a closer resets them.
 */
#include "test_support.h"
#include "WinText.h"

namespace {

int g_boxCount = 0;
std::wstring g_boxText;
std::vector<int> g_answers;
std::vector<CString> g_texts;

BOOL CALLBACK CollectStatic(HWND child, LPARAM lParam)
{
    wchar_t className[16] = {};
    ::GetClassNameW(child, className, 16);
    if (lstrcmpiW(className, L"Static") == 0) {
        wchar_t text[512] = {};
        ::GetWindowTextW(child, text, 512);
        // The texts of several static controls are joined without a separator, each cut at 511
        // characters.
        reinterpret_cast<std::wstring*>(lParam)->append(text);
    }
    return TRUE;
}

BOOL CALLBACK CloseBox(HWND hWnd, LPARAM)
{
    wchar_t className[16] = {};
    ::GetClassNameW(hWnd, className, 16);
    // Our own dialogs are attached to objects; a message box is not.
    if (lstrcmpW(className, L"#32770") != 0 || !::IsWindowVisible(hWnd) || CWnd::FromHandlePermanent(hWnd) != nullptr)
        return TRUE;
    std::wstring text;
    ::EnumChildWindows(hWnd, &CollectStatic, reinterpret_cast<LPARAM>(&text));
    g_boxText = text;
    g_texts.push_back(AfxNarrow(text.c_str()));
    ++g_boxCount;
    int answer = IDOK;
    if (!g_answers.empty()) {
        answer = g_answers.front();
        g_answers.erase(g_answers.begin());
    }
    ::PostMessageW(hWnd, WM_COMMAND, static_cast<WPARAM>(answer), 0);
    // FALSE ends the enumeration, so one tick answers at most one box and uses up at most one
    // answer.
    return FALSE;
}

VOID CALLBACK CloserTick(HWND, UINT, UINT_PTR, DWORD)
{
    ::EnumThreadWindows(::GetCurrentThreadId(), &CloseBox, 0);
}

}  // namespace

void PumpPending()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

MessageBoxCloser::MessageBoxCloser() : MessageBoxCloser(std::vector<int>()) {}

MessageBoxCloser::MessageBoxCloser(const std::vector<int>& answers)
    : m_timer(::SetTimer(nullptr, 0, 20, &CloserTick))
{
    // No tick can come between starting the timer and these resets, because timer callbacks run
    // when the thread fetches or dispatches messages.
    g_boxCount = 0;
    g_boxText.clear();
    g_texts.clear();
    g_answers = answers;
}

std::vector<CString> MessageBoxCloser::Texts() const { return g_texts; }

MessageBoxCloser::~MessageBoxCloser()
{
    ::KillTimer(nullptr, m_timer);
}

int MessageBoxCloser::Count() const { return g_boxCount; }
CString MessageBoxCloser::LastText() const { return AfxNarrow(g_boxText.c_str()); }
