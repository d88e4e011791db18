/*
 * Runs the panel's controls: it draws the title and province boards, hands commands and
 * notifications up to the parent and steers the keyboard focus. OnInitDialog creates the boards,
 * attaches the controls and fills the focus grid; the window handle tests and m_Initialized let
 * earlier calls pass without effect. ShowKuniInfo, ShowCommands and ShowRanking work against what
 * is already shown, so a repeated refresh need not repaint everything. m_FocusColumn and
 * m_FocusRow keep the last grid position, to which Tab returns.
 */
#include "CommandPanelDlg.h"

#include "ClanInfoDlg.h"
#include "GameFlow.h"
#include "PanelRules.h"
#include "ShellDlgUtil.h"
#include "WinText.h"
#include "WordAssign.h"
#include "World.h"

#include <cstring>

namespace {

// The gradation buttons besides the phase end, in member order: commands
// 1-12, then the map, list and mode buttons.
const int kButtonIds[19] = {1175, 1060, 1064, 1061, 1176, 1062, 1177, 1063, 1178, 1179,
                            1180, 1181, 1014, 1010, 1012, 1011, 1013, 1200, 1233};

}  // namespace

BEGIN_MESSAGE_MAP(CCommandPanelDlg, CDialog)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CCommandPanelDlg::CCommandPanelDlg() : CDialog(IDD) {}

CCommandPanelDlg::~CCommandPanelDlg() = default;

BOOL CCommandPanelDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CreateShiftJisFont(m_TitleFont, 16, 700, "ＭＳ Ｐゴシック");
    CreateShiftJisFont(m_BoardFont, 12, 500, "ＭＳ ゴシック");
    // The controls already exist from the dialog template; subclassing routes their messages
    // through the member objects.
    m_PhaseEnd.SubclassDlgItem(IDC_PHASE_END, this);
    for (int i = 0; i < 19; ++i)
        m_Buttons[i].SubclassDlgItem(static_cast<UINT>(kButtonIds[i]), this);

    CRect client;
    GetClientRect(&client);
    m_TitleBoard.Create(CRect(0, 0, client.Width(), 28), this);
    m_TitleBoard.SetFont(&m_TitleFont);
    const COLORREF top = RGB(130, 150, 150), bottom = RGB(82, 97, 97);
    m_TitleBoard.SetBackColorVertGradation(top, bottom, true);
    m_TitleBoard.SetTextColor(RGB(255, 255, 255));
    m_TitleBoard.SetHilightColor(RGB(255, 255, 255));
    m_TitleBoard.SetSinkMode(true);
    m_TitleBoard.SetTextShadowMode(true);
    m_TitleBoard.SetStripeMode(true);
    // SetPhaseTitle draws with the font and colours set above and does nothing without a board
    // window, so it comes last.
    SetPhaseTitle("イベントフェイズ");

    CRect place = TakePlaceholder(this, IDC_KUNI_BOARD);
    place.bottom -= 1;
    m_KuniBoard.Create(place, this);
    m_KuniBoard.SetBackColorHorzGradation(RGB(255, 255, 255), RGB(250, 245, 230), true);
    m_KuniBoard.SetHilightColor(RGB(255, 255, 255));
    m_KuniBoard.SetSinkMode(true);
    m_KuniBoard.SetFont(&m_BoardFont);
    m_KuniBoard.SetInsideFrameColor(RGB(200, 200, 200));
    m_KuniBoard.SetUnderLineColor(RGB(220, 220, 220));
    // The lines are drawn at once, and a later call with the same lines draws nothing. The font
    // and colours must therefore be set before this first call.
    ShowKuniInfo(-1);

    m_ClanList.SubclassDlgItem(IDC_CLAN_LIST, this);
    if (m_pImageList) {
        // Without this style the list view would destroy the image list together with itself,
        // while its owner still uses it.
        m_ClanList.ModifyStyle(0, LVS_SHAREIMAGELISTS);  // lent by the main dialog
        m_ClanList.SetImageList(m_pImageList, LVSIL_SMALL);
    }
    m_ClanList.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    m_ClanList.InsertColumn(0, g_wordAssign[WORD_DAIMYOUKE], LVCFMT_LEFT, 74);
    m_ClanList.InsertColumn(1, ReplaceWordKokudaka("石高（臣従含）"), LVCFMT_LEFT, 91);
    // OnSize is still held back by m_Initialized, so the first fit has to be made by hand.
    FitClanList(client.Width(), client.Height());

    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 2; ++c) {
            CWnd* w = GetDlgItem(g_panelFocusGrid[r][c]);
            // A control that is absent leaves a null cell, which SetFocusCell refuses and the
            // arrow keys treat as unusable.
            m_FocusGrid[r][c] = w ? w->m_hWnd : nullptr;
        }
    m_FocusColumn = 0;
    m_FocusRow = 1;
    if (CWnd* first = GetDlgItem(1175))
        first->SetFocus();
    // From here on OnSize may move the clan list, which is now attached and has its columns.
    m_Initialized = true;
    return TRUE;
}

BOOL CCommandPanelDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // SendMessage returns only when the parent has finished, so the panel's own handling below
    // runs after whatever the parent did.
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, wParam, lParam);
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CCommandPanelDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The parent's return value is not passed on; *pResult comes from the base class alone.
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_NOTIFY, wParam, lParam);
    return CDialog::OnNotify(wParam, lParam, pResult);
}

void CCommandPanelDlg::ApplyWords()
{
    // Each caption is built anew from the standard term, not from the text on the control, so the
    // method can be repeated after the scenario's words have changed.
    SetDlgItemText(IDC_CLANS, ReplaceWordDaimyouke("大名家一覧"));
    SetDlgItemText(IDC_GENERALS, ReplaceWordBushou("武将一覧"));
    SetDlgItemText(IDC_LIST_TITLE, ReplaceWordDaimyouke("大名家リスト"));
    SetDlgItemText(IDC_CHANGE_CLAN, ReplaceWordDaimyouke("担当大名家変更"));
    SetDlgItemText(IDC_TRADE_SHIPS, ReplaceWordKouekisen("交易船一覧"));
    SetDlgItemText(IDC_WARSHIPS, ReplaceWordGunsen("軍船一覧"));
    SetDlgItemText(IDC_NATIONAL_MAP, ReplaceWordZenkoku("全国マップに戻る"));
}

void CCommandPanelDlg::ShowChangeClanButton()
{
    if (CWnd* w = GetDlgItem(IDC_CHANGE_CLAN))
        w->ShowWindow(g_spectator ? SW_SHOW : SW_HIDE);
}

void CCommandPanelDlg::SetPhaseTitle(const char* text)
{
    if (!m_TitleBoard.m_hWnd)
        return;
    CRect r;
    m_TitleBoard.GetClientRect(&r);
    const int w = r.Width(), h = r.Height();
    // The old title and frame are wiped first; otherwise the new text would be drawn over them.
    m_TitleBoard.ClearBoard();
    CRect all(0, 0, w, h);
    m_TitleBoard.DrawText(text, &all, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    const COLORREF black = RGB(0, 0, 0), white = RGB(255, 255, 255);
    // Right and bottom edges are exclusive, so each entry is a line one pixel thick: with w = 200
    // the right black line fills column 198. A black frame encloses a white one, and further black
    // lines follow inside at the top and left only. They are painted after the text and so lie
    // over it.
    const struct {
        RECT r;
        COLORREF c;
    } lines[] = {
        {{0, 0, w - 1, 1}, black},         {{0, h - 2, w - 1, h - 1}, black}, {{0, 0, 1, h - 1}, black},
        {{w - 2, 0, w - 1, h - 1}, black}, {{1, 1, w - 2, 2}, white},         {{1, h - 3, w - 2, h - 2}, white},
        {{1, 1, 2, h - 2}, white},         {{w - 3, 1, w - 2, h - 2}, white}, {{2, 2, w - 3, 3}, black},
        {{2, 2, 3, h - 3}, black},
    };
    for (auto line : lines)
        m_TitleBoard.FillSolidRect(&line.r, line.c);
    m_TitleBoard.Invalidate();
}

void CCommandPanelDlg::ShowKuniInfo(int kuni)
{
    if (!m_KuniBoard.m_hWnd)
        return;
    std::vector<KuniBoardLine> lines = KuniBoardLines(kuni);
    // m_KuniShown starts out empty, so without m_KuniDrawn an empty first result would count as
    // already drawn.
    if (m_KuniDrawn && lines == m_KuniShown)
        return;
    CRect r;
    m_KuniBoard.GetClientRect(&r);
    m_KuniBoard.ClearBoard();
    m_KuniBoard.SetTextColor(RGB(0, 0, 0));
    for (const KuniBoardLine& line : lines) {
        CRect label(10, line.y, r.Width(), line.y + 12);
        m_KuniBoard.DrawText(line.label, &label, DT_LEFT | DT_SINGLELINE);
        // For -1 only the labels are wanted, so the values are left out here even if the lines
        // carry some.
        if (kuni != -1) {
            CRect value(76, line.y, r.Width() - 10, line.y + 12);
            m_KuniBoard.DrawText(line.value, &value, DT_LEFT | DT_SINGLELINE);
        }
    }
    m_KuniBoard.Invalidate();
    // The lines are moved away only now, after the loop has finished reading them.
    m_KuniShown = std::move(lines);
    m_KuniDrawn = true;
}

void CCommandPanelDlg::FindFocusCell(int& column, int& row)
{
    const HWND focus = ::GetFocus();
    // Both are set before the search, so a focus outside the grid, or none at all, gives -1 for
    // each.
    column = row = -1;
    if (!focus)
        return;
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 2; ++c)
            if (m_FocusGrid[r][c] == focus) {
                row = r;
                // For a button that stands in both columns the search would stop at column 0.
                // Taking the remembered column lets a move into row 0 or 8 and back return to
                // column 1.
                column = (r == 0 || r == 8) ? m_FocusColumn : c;
                return;
            }
}

void CCommandPanelDlg::SetFocusCell(int column, int row)
{
    if (column < 0 || column > 1 || row < 0 || row > 8 || !m_FocusGrid[row][column])
        return;
    ::SetFocus(m_FocusGrid[row][column]);
    // Only the column is stored here. The arrow keys set m_FocusRow themselves, and the Tab paths
    // pass the row already remembered.
    m_FocusColumn = column;
}

void CCommandPanelDlg::StoreListedClans()
{
    std::vector<int> listed;
    // Without a list window the count is 0 and an empty list is handed on.
    const int n = m_ClanList.m_hWnd ? m_ClanList.GetItemCount() : 0;
    // The item data is the clan number that ShowRanking stored with the row, so the result does
    // not depend on row positions.
    for (int i = 0; i < n && i < 10; ++i)
        listed.push_back(static_cast<int>(m_ClanList.GetItemData(i)));
    ::StoreListedClans(listed);
}

void CCommandPanelDlg::FitClanList(int, int height)
{
    if (!m_ClanList.m_hWnd)
        return;
    CRect r;
    m_ClanList.GetWindowRect(&r);
    // GetWindowRect gives screen coordinates, but MoveWindow places a child in its parent's client
    // coordinates.
    ScreenToClient(&r);
    int bottom = 0;
    if (FitClanListBottom(r.top, height, &bottom))
        m_ClanList.MoveWindow(r.left, r.top, r.Width(), bottom - r.top);
}

void CCommandPanelDlg::OnSize(UINT, int cx, int cy)
{
    // WM_SIZE also arrives while the dialog is being created, before the list is attached.
    if (m_Initialized)
        FitClanList(cx, cy);
}

void CCommandPanelDlg::OpenClanInfo(int daimyou)
{
    OpenClanInfoScreen(GetParent(), daimyou);
}

// This sees a key before the dialog's own navigation does. TRUE swallows the key; whatever is not
// handled here goes on to the base class.
BOOL CCommandPanelDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN)
        return CDialog::PreTranslateMessage(pMsg);
    const UINT key = static_cast<UINT>(pMsg->wParam);
    // A negative value means that the high bit is set: the key is down.
    const bool shift = ::GetKeyState(VK_SHIFT) < 0;
    const HWND focus = ::GetFocus();
    HWND colorCoded = ::GetDlgItem(m_hWnd, IDC_COLOR_CODED);
    int column = -1, row = -1;
    FindFocusCell(column, row);
    if (row >= 0) {
        if (key == VK_TAB) {
            // The position is stored before the focus leaves, so that Tab from the clan list or
            // Shift+Tab from the check box comes back to the same button.
            m_FocusColumn = column;
            m_FocusRow = row;
            ::SetFocus(colorCoded);
            return TRUE;
        }
        PanelKey move;
        switch (key) {
        case VK_UP: move = PANEL_KEY_UP; break;
        case VK_DOWN: move = PANEL_KEY_DOWN; break;
        case VK_LEFT: move = PANEL_KEY_LEFT; break;
        case VK_RIGHT: move = PANEL_KEY_RIGHT; break;
        // Other keys, such as Space on a button, keep their normal effect.
        default: return CDialog::PreTranslateMessage(pMsg);
        }
        // A hidden or disabled button cannot usefully hold the focus, so the cell must pass all
        // three tests. The arguments are column, then row, while the grid is indexed by row first.
        auto enabled = [this](int c, int r) {
            const HWND w = m_FocusGrid[r][c];
            return w && ::IsWindowEnabled(w) && ::IsWindowVisible(w);
        };
        int c = 0, r = 0;
        if (PanelFocusTarget(move, column, row, enabled, &c, &r)) {
            SetFocusCell(c, r);
            m_FocusRow = r;
        }
        // The arrow key is consumed even when no target was found; otherwise the dialog's
        // navigation would move the focus by its own order.
        return TRUE;
    }
    if (focus == m_ClanList.m_hWnd) {
        if (key == VK_TAB) {
            if (shift)
                ::SetFocus(colorCoded);
            else
                SetFocusCell(m_FocusColumn, m_FocusRow);
            return TRUE;
        }
        // Enter has to be caught here, as the dialog would otherwise turn it into its default
        // command. It is swallowed without a selection too.
        if (key == VK_RETURN) {
            const int sel = SelectedListRow(m_ClanList);
            if (sel >= 0)
                OpenClanInfo(static_cast<int>(m_ClanList.GetItemData(sel)));
            return TRUE;
        }
    }
    if (focus == colorCoded && key == VK_TAB) {
        if (shift)
            SetFocusCell(m_FocusColumn, m_FocusRow);
        else
            m_ClanList.SetFocus();
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CCommandPanelDlg::ShowCommands(const GamePhaseCommands& commands)
{
    for (int i = 0; i < 12; ++i) {
        CWnd* button = GetDlgItem(g_commandButtonIds[i]);
        if (!button)
            continue;
        // Only what changed is set. The button class paints a shown button
        // at once for a new text: its text is stored as the default window
        // procedure stores it and the button painted with the rest of the
        // panel.
        const GamePhaseCommands::Button& b = commands.buttons[i];
        const HWND wnd = button->m_hWnd;
        // InternalGetWindowText reads the stored caption without sending the button a message.
        wchar_t shown[256] = {};
        ::InternalGetWindowText(wnd, shown, 256);
        const std::wstring text = AfxWide(b.text.c_str());
        // The button's own style bit is read, because IsWindowVisible would also report false for
        // a shown button while the panel itself is hidden.
        const bool visible = (button->GetStyle() & WS_VISIBLE) != 0;
        if (text != shown) {
            if (visible) {
                ::DefWindowProcW(wnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
                button->Invalidate();
            } else {
                ::SetWindowTextW(wnd, text.c_str());
            }
        }
        if ((button->IsWindowEnabled() != FALSE) != b.enabled)
            button->EnableWindow(b.enabled);
        // Visibility changes last, so a button that appears already has its new text and state.
        if (visible != b.visible)
            button->ShowWindow(b.visible ? SW_SHOW : SW_HIDE);
    }
    if (CWnd* w = GetDlgItem(IDC_AUTO))
        w->ShowWindow(commands.autoVisible ? SW_SHOW : SW_HIDE);
    for (int id : {IDC_FUNDS_CAPTION, IDC_FUNDS_VALUE})
        if (CWnd* w = GetDlgItem(id))
            w->ShowWindow(commands.fundsVisible ? SW_SHOW : SW_HIDE);
}

void CCommandPanelDlg::ShowCaption(const GameCaption& caption)
{
    if (m_TitleBoard.m_hWnd) {
        // The colours are set before SetPhaseTitle, which clears the board and draws the text with
        // them.
        m_TitleBoard.SetBackColorVertGradation(caption.top, caption.bottom, true);
        m_TitleBoard.SetTextColor(caption.textColor);
    }
    SetPhaseTitle(caption.text.c_str());
    // With no valid player clan the funds field keeps its former text.
    if (g_playerDaimyou >= 0 && g_playerDaimyou < DAIMYOU_MAX) {
        CString funds;
        funds.Format("%d", g_daimyou[g_playerDaimyou].shikin);
        SetDlgItemText(IDC_FUNDS_VALUE, funds);
    }
}

void CCommandPanelDlg::ShowRanking(const std::vector<GameClanRow>& rows)
{
    if (!m_ClanList.m_hWnd)
        return;
    std::vector<ListRowView> view(rows.size());
    // The clan number travels as item data; StoreListedClans and the Enter key read it back from
    // the row.
    for (size_t i = 0; i < rows.size(); ++i)
        view[i] = {{rows[i].name.c_str(), rows[i].kokudaka.c_str()}, rows[i].image,
                   static_cast<DWORD_PTR>(rows[i].daimyou)};
    SetListRows(m_ClanList, view, m_RowsShown);
}

int CCommandPanelDlg::Width() const
{
    // The 111 are dialog units, which depend on the dialog's font: at a horizontal base of 8
    // pixels they give 111 * 8 / 4 = 222. The panel's window must exist for the conversion.
    RECT r = {0, 0, 111, 0};
    MapDialogRect(&r);
    return r.right;
}
