/*
 * Lays two Unicode edit boxes over placeholder controls of the dialog template and fills them with
 * the reports, turned from CP932 into UTF-16. The texts are read once, while the dialog
 * initialises, so the caller sets both members before the dialog is run.
 */
#include "BattleResultDlg.h"

#include <string>
#include <vector>

namespace {

// CP932 text with "\n" line ends as UTF-16 with the "\r\n" an edit box needs.
std::wstring EditText(const CString& text)
{
    std::string crlf;
    // The scan goes byte by byte: a trail byte in CP932 is 0x40 or higher, so a "\n" byte is never
    // half of a character.
    for (const char* p = text; *p; ++p) {
        if (*p == '\n')
            crlf += '\r';
        crlf += *p;
    }
    const int n = ::MultiByteToWideChar(932, 0, crlf.c_str(), -1, nullptr, 0);
    // n counts the terminator too; when the conversion fails, the single zero left here makes the
    // result an empty string.
    std::vector<wchar_t> wide(static_cast<size_t>(n > 0 ? n : 1), L'\0');
    if (n > 0)
        ::MultiByteToWideChar(932, 0, crlf.c_str(), -1, wide.data(), n);
    return wide.data();
}

}  // namespace

CBattleResultDlg::CBattleResultDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CBattleResultDlg::~CBattleResultDlg() = default;

HWND CBattleResultDlg::CreateTextBox(int frameId, int id, const CString& text)
{
    HWND frame = ::GetDlgItem(m_hWnd, frameId);
    // The placeholder's place comes in screen coordinates, while a child window is created in its
    // parent's client coordinates, so both corners are mapped.
    RECT r = {};
    ::GetWindowRect(frame, &r);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&r), 2);
    ::ShowWindow(frame, SW_HIDE);
    HWND box = ::CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                                 WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL,
                                 r.left, r.top, r.right - r.left, r.bottom - r.top, m_hWnd,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ::GetModuleHandleW(nullptr),
                                 nullptr);
    ::SendMessageW(box, WM_SETFONT, ::SendMessageW(m_hWnd, WM_GETFONT, 0, 0), FALSE);
    ::SetWindowTextW(box, EditText(text).c_str());
    return box;
}

BOOL CBattleResultDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_CloseButton.SubclassDlgItem(IDOK, this);
    m_TitleFont.CreateFont(14, 0, 0, 0, 500, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "ＭＳ Ｐゴシック");
    CWnd* title = GetDlgItem(IDC_TITLE);
    if (title) {
        title->SetFont(&m_TitleFont);
        title->SetWindowText("合戦発生状況");
    }
    CreateTextBox(IDC_BATTLE_FRAME, IDC_BATTLE_TEXT, m_BattleText);
    CreateTextBox(IDC_FATE_FRAME, IDC_FATE_TEXT, m_FateText);
    CenterWindow(AfxGetMainWnd());
    return TRUE;
}
