/*
 * Builds the start menu in code and turns a click into m_Result, which the caller reads after the
 * dialog closes. OnInitDialog loads the title picture, sizes and centres the window, then creates
 * either textured or plain buttons from one table. OnCommand handles their clicks: choices that
 * need a scenario close the menu only once it has been read, and the others close it at once or,
 * for the help, leave it open. The reading, utility and help steps are virtual, so a derived class
 * can replace them.
 */
#include "StartMenuDlg.h"

#include "GameHelp.h"
#include "PictureStore.h"
#include "ScenarioReader.h"
#include "ShellDlgUtil.h"
#include "ShellServices.h"

#include <algorithm>

namespace {

struct MenuButton {
    int id;
    const char* caption;
    RECT rect;
};

// Rectangles are in client coordinates and must stay within PLAIN_WIDTH by PLAIN_HEIGHT; the
// furthest edges now are 680 and 444. The row number is also the index into the button arrays.
const MenuButton kButtons[5] = {
    {CStartMenuDlg::IDC_NEW, "新規にゲームを開始する", {350, 250, 650, 274}},
    {CStartMenuDlg::IDC_LOAD, "プレイ途中のデータをロードしゲームを再開する", {350, 290, 650, 314}},
    {CStartMenuDlg::IDC_QUIT, "ゲームを終了する", {350, 370, 650, 394}},
    {CStartMenuDlg::IDC_UTILITY, "Utility", {500, 420, 580, 444}},
    {CStartMenuDlg::IDC_HELP_BUTTON, "Help", {600, 420, 680, 444}},
};

}  // namespace

BEGIN_MESSAGE_MAP(CStartMenuDlg, CDialog)
    ON_WM_HELPINFO()
END_MESSAGE_MAP()

CStartMenuDlg::CStartMenuDlg(CWnd* parent) : CDialog(IDD, parent) {}

BOOL CStartMenuDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CreateShiftJisFont(m_Font, 12, 500, "ＭＳ Ｐゴシック");
    g_pictureStore.LoadTitle(m_Title);
    const bool picture = m_Title.GetHbmp() != nullptr && m_Title.GetWidth() > 0 && m_Title.GetHeight() > 0;
    // The client is the picture, centred on the main window; a picture too
    // small for the buttons (or none) leaves a plain client that holds them.
    const int cx = picture ? std::max<int>(m_Title.GetWidth(), PLAIN_WIDTH) : PLAIN_WIDTH;
    const int cy = picture ? std::max<int>(m_Title.GetHeight(), PLAIN_HEIGHT) : PLAIN_HEIGHT;

    // Grows the client size to the window size. Left and top become negative by the border and
    // caption, hence the differences below.
    RECT frame = {0, 0, cx, cy};
    ::AdjustWindowRectEx(&frame, static_cast<DWORD>(GetStyle()), FALSE, static_cast<DWORD>(GetExStyle()));
    const int w = frame.right - frame.left, h = frame.bottom - frame.top;
    // The primary screen is the fallback when no other visible window can be centred on.
    RECT around = {0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    CWnd* main = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    if (main && main->m_hWnd && main->m_hWnd != m_hWnd && ::IsWindowVisible(main->m_hWnd))
        main->GetWindowRect(&around);
    // For example, a window 706 wide over a main window from 100 to 1124 starts at 100 + (1024 -
    // 706) / 2 = 259.
    SetWindowPos(nullptr, around.left + (around.right - around.left - w) / 2,
                 around.top + (around.bottom - around.top - h) / 2, w, h, SWP_NOZORDER | SWP_NOACTIVATE);

    // The static control shows m_Title's bitmap without a copy being made here, so m_Title has to
    // keep it while the dialog is open.
    if (picture) {
        m_Picture.Create("", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SS_BITMAP,
                         CRect(0, 0, m_Title.GetWidth(), m_Title.GetHeight()), this,
                         IDC_PICTURE);
        ::SendMessageA(m_Picture.m_hWnd, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(m_Title.GetHbmp()));
    }
    for (int i = 0; i < 5; ++i) {
        const MenuButton& b = kButtons[i];
        // Only one of the two arrays gets windows; the control ids are the same in both, so
        // OnCommand need not know which.
        CButton& button = picture ? static_cast<CButton&>(m_Buttons[i]) : m_PlainButtons[i];
        button.Create(b.caption, WS_CHILD | WS_VISIBLE | WS_TABSTOP | (picture ? BS_OWNERDRAW : BS_PUSHBUTTON),
                      CRect(b.rect), this, static_cast<UINT>(b.id));
        button.SetFont(&m_Font);
        if (picture)
            m_Buttons[i].SetTexture(*CBitmap::FromHandle(m_Title.GetHbmp()));
    }
    // The buttons overlap the picture: at the bottom of the z-order, and clipping its siblings, it
    // does not paint over them.
    if (picture)
        m_Picture.SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // The focus is set by hand, and FALSE keeps the dialog manager from moving it to its own first
    // control.
    GotoDlgCtrl(GetDlgItem(IDC_NEW));
    return FALSE;
}

bool CStartMenuDlg::ReadScenario()
{
    CScenarioReader reader;
    return reader.LoadScenario() == 0;
}

bool CStartMenuDlg::RunUtility()
{
    const ShellServices& services = GetShellServices();
    // With no callback installed the answer is false, so the button just leaves the menu open.
    return services.runUtility && services.runUtility(this);
}

void CStartMenuDlg::OpenHelp()
{
    ShowGameHelp(m_hWnd);
}

BOOL CStartMenuDlg::OnHelpInfo(HELPINFO*)
{
    OpenHelp();
    return TRUE;
}

BOOL CStartMenuDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Other notifications from the same controls, such as focus changes, must not count as a
    // choice.
    if (HIWORD(wParam) != BN_CLICKED)
        return CDialog::OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
    case IDC_NEW:
        // When no scenario is read, the menu stays open and m_Result keeps its value.
        if (ReadScenario()) {
            m_Result = NEW_GAME;
            EndDialog(IDOK);
        }
        return TRUE;
    case IDC_LOAD:
        // Only the choice is recorded; loading the saved game is left to the caller.
        m_Result = LOAD;
        EndDialog(IDOK);
        return TRUE;
    case IDC_QUIT:
        m_Result = QUIT;
        EndDialog(IDOK);
        return TRUE;
    case IDC_UTILITY:
        // The order matters: the scenario is asked for only after the benchmark was chosen.
        if (RunUtility() && ReadScenario()) {
            m_Result = BENCHMARK;
            EndDialog(IDOK);
        }
        return TRUE;
    case IDC_HELP_BUTTON:
        OpenHelp();
        return TRUE;
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}
