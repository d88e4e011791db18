/*
 * Lets the player choose a clan in two steps: a province on the map, then a clan in the list. The
 * map reports a click as a command, OnCommand passes the province to ShowKuni, and that fills the
 * list with the clan number stored in each row. A click on a row hands this number to PickClan,
 * which asks for confirmation and closes the dialog. The result is m_Chosen together with IDOK;
 * watching also ends with IDOK but with -1, and since -1 is the initial value too, a caller must
 * check the return value of DoModal first.
 */
#include "ClanSelectDlg.h"

#include "ClanTotals.h"
#include "CtrlDulMap.h"
#include "GameHelp.h"
#include "GameUi.h"
#include "MessageDlg.h"
#include "ScenarioTables.h"
#include "ShellDlgUtil.h"
#include "WindowMove.h"
#include "WordAssign.h"
#include "World.h"

BEGIN_MESSAGE_MAP(CClanSelectDlg, CDialog)
    ON_WM_HELPINFO()
    ON_NOTIFY(NM_CLICK, IDC_LIST, OnListClick)
END_MESSAGE_MAP()

CClanSelectDlg::CClanSelectDlg(CWnd* parent) : CDialog(IDD, parent) {}

void CClanSelectDlg::DrawBoard(CDisplayBoard& board, const CString& text)
{
    // Without a window there is nothing to draw on.
    if (!board.m_hWnd)
        return;
    board.ClearBoard();
    CRect r;
    board.GetClientRect(&r);
    board.DrawText(text, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    board.Invalidate();
}

namespace {

// The list's columns: clan, castles, yield.
const int kColumnWidths[3] = {90, 45, 110};

}  // namespace

// Compares the list's client width, which excludes its border, with what the columns need. The
// columns take 90 + 45 + 110 = 245; with a scroll bar of 17 that makes 262, so a client width of
// 200 widens the dialog by 62. A list that is wide enough is left alone; nothing is ever narrowed.
void CClanSelectDlg::FitListToColumns()
{
    CWnd* list = GetDlgItem(IDC_LIST);
    if (!list)
        return;
    CRect outer, inner;
    list->GetWindowRect(&outer);
    list->GetClientRect(&inner);
    // Room for every column beside a vertical scroll bar.
    const int need = kColumnWidths[0] + kColumnWidths[1] + kColumnWidths[2] + ::GetSystemMetrics(SM_CXVSCROLL);
    const int dw = need - inner.Width();
    if (dw <= 0)
        return;
    CRect box;
    GetWindowRect(&box);
    // Only the width changes here; the controls below are widened or moved by the same amount to
    // fill the gain.
    SetWindowPos(nullptr, 0, 0, box.Width() + dw, box.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The list's column widens, its heading and texts with it; the buttons
    // keep their places in it.
    for (int id : {static_cast<int>(IDC_LIST), static_cast<int>(IDC_LIST_BOARD), static_cast<int>(IDC_HINT),
                   static_cast<int>(IDC_NOTE)}) {
        if (CWnd* w = GetDlgItem(id)) {
            CRect r;
            w->GetWindowRect(&r);
            w->SetWindowPos(nullptr, 0, 0, r.Width() + dw, r.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    MoveWindowBy(::GetDlgItem(m_hWnd, IDCANCEL), dw, 0);
    // Half the gain keeps this button at the same relative place in the widened column, while
    // Cancel follows the right edge.
    MoveWindowBy(::GetDlgItem(m_hWnd, IDC_SPECTATOR), dw / 2, 0);
    // The dialog grew to the right only, so it has to be centred again.
    CenterWindow();
}

BOOL CClanSelectDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Must come before the placeholders are taken, because the heading board of the list is
    // created from the widened rectangle.
    FitListToColumns();
    SetWindowText(ReplaceWordDaimyouke("大名家選択"));
    CreateShiftJisFont(m_Font, 16, 500, "ＭＳ Ｐゴシック");
    m_CancelButton.SubclassDlgItem(IDCANCEL, this);
    m_SpectatorButton.SubclassDlgItem(IDC_SPECTATOR, this);
    m_List.SubclassDlgItem(IDC_LIST, this);

    m_HeadBoard.Create(TakePlaceholder(this, IDC_HEAD_BOARD), this);
    m_HeadBoard.SetFont(&m_Font);
    DrawBoard(m_HeadBoard, ReplaceWordDaimyouke("国を指定し、担当する大名家を選んでください"));
    m_ListBoard.Create(TakePlaceholder(this, IDC_LIST_BOARD), this);
    m_ListBoard.SetFont(&m_Font);
    DrawBoard(m_ListBoard, "");
    SetDlgItemText(IDC_HINT, ReplaceWordDaimyouke("担当する大名家をクリックしてください"));
    // Hidden until ShowKuni has put clans in the list that can be clicked.
    if (CWnd* hint = GetDlgItem(IDC_HINT))
        hint->ShowWindow(SW_HIDE);
    SetDlgItemText(IDC_NOTE, ReplaceWordDaimyouke("（大名家を担当せず、経過を観戦）"));

    m_Map.CreateEx(WS_EX_CLIENTEDGE, WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL,
                   TakePlaceholder(this, IDC_MAP_PLACE), this, CNationalMapWnd::ID);
    m_Map.FitMap(-1);
    m_Map.ResetScrollSizes();
    // Every clan's castles white.
    std::vector<int> clans;
    for (int d = 0; d < g_daimyouCount && d < DAIMYOU_MAX; ++d)
        clans.push_back(d);
    // One colour per entry of clans: the two arrays are read in parallel under a single count, so
    // they must be equally long.
    const std::vector<COLORREF> white(clans.size(), RGB(255, 255, 255));
    m_Map.PaintShiroByList(clans.data(), white.data(), static_cast<int>(clans.size()));
    m_Map.Invalidate();

    m_List.SetExtendedStyle(m_List.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    m_List.InsertColumn(0, g_wordAssign[WORD_DAIMYOUKE], LVCFMT_LEFT, kColumnWidths[0]);
    m_List.InsertColumn(1, ReplaceWordShiro("城数"), LVCFMT_RIGHT, kColumnWidths[1]);
    m_List.InsertColumn(2, ReplaceWordKokudaka("石高"), LVCFMT_RIGHT, kColumnWidths[2]);
    return TRUE;
}

void CClanSelectDlg::ShowKuni(int kuni)
{
    ZoDulMap::CCtrlDulMap& map = GetMapCtrl();
    // The name is looked up only for a valid number and a loaded province table; otherwise it
    // stays empty.
    const CString name = kuni >= 0 && kuni < map.m_KuniCount && map.m_pKuni ? map.KuniName(kuni) : "";
    // Returns before the board and the list are touched, so the province shown earlier stays
    // usable.
    if (!KuniHasShiro(kuni)) {
        CString text;
        text.Format("このシナリオでは、%sのデータはありません", static_cast<LPCSTR>(name));
        GameUi().Notice(text);
        return;
    }
    DrawBoard(m_ListBoard, name);
    m_List.DeleteAllItems();
    const std::vector<ClanSelectRow> rows = ClanSelectRows(kuni);
    // The clan number goes in as the row's item data, since the row index says nothing about the
    // clan; OnListClick reads it back.
    for (size_t i = 0; i < rows.size(); ++i)
        SetListRow(m_List, static_cast<int>(i), {rows[i].name, rows[i].shiro, rows[i].kokudaka}, 0,
                   static_cast<DWORD_PTR>(rows[i].daimyou));
    if (CWnd* hint = GetDlgItem(IDC_HINT))
        hint->ShowWindow(rows.empty() ? SW_HIDE : SW_SHOW);
}

// ClassifyClanPick decides between a refusal, a plain question and a confirmation with the text it
// fills in. Only an accepted question sets m_Chosen and closes the dialog; after a refusal or a
// no, the player can pick again.
void CClanSelectDlg::PickClan(int daimyou)
{
    CString text;
    switch (ClassifyClanPick(daimyou, &text)) {
    case CLAN_PICK_REFUSED:
        GameUi().Notice(ReplaceWordDaimyouke("プレイヤーはこの大名家を担当することはできません"));
        return;
    case CLAN_PICK_ASK: {
        CString question;
        question.Format("プレイヤーは%sを担当します", g_daimyou[daimyou].name);
        if (GameUi().AskYesNo(question, false) == IDYES) {
            m_Chosen = daimyou;
            // Ends the dialog directly, because OnOK is overridden to do nothing so that the Enter
            // key cannot close it without a choice.
            EndDialog(IDOK);
        }
        return;
    }
    case CLAN_PICK_MESSAGE: {
        CString heading;
        heading.Format("%sを担当します", g_daimyou[daimyou].name);
        if (ConfirmWithText(ReplaceWordDaimyouke("プレイヤー担当大名家確認"), heading, text)) {
            m_Chosen = daimyou;
            EndDialog(IDOK);
        }
        return;
    }
    }
}

bool CClanSelectDlg::ConfirmWithText(const CString& caption, const CString& heading, const CString& text)
{
    CMessageDlg message(this);
    message.m_OkCancel = true;
    message.m_Caption = caption;
    message.m_Heading = heading;
    message.m_Text = text;
    return message.DoModal() == IDOK;
}

void CClanSelectDlg::OnListClick(NMHDR*, LRESULT* result)
{
    *result = 0;
    // A click beside the rows can leave no row selected; the negative result is then ignored.
    const int row = SelectedListRow(m_List);
    if (row >= 0)
        PickClan(static_cast<int>(m_List.GetItemData(row)));
}

BOOL CClanSelectDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    // The command must carry the map's identifier and also its window handle, so a command from
    // elsewhere with the same number is not taken for a map click.
    if (id == CNationalMapWnd::ID && m_Map.m_hWnd && reinterpret_cast<HWND>(lParam) == m_Map.m_hWnd) {
        // A negative value means that no province was hit; the command still counts as handled.
        if (m_Map.m_ClickedKuni >= 0)
            ShowKuni(m_Map.m_ClickedKuni);
        return TRUE;
    }
    if (id == IDC_SPECTATOR && HIWORD(wParam) == BN_CLICKED) {
        m_Chosen = -1;
        EndDialog(IDOK);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CClanSelectDlg::OnHelpInfo(HELPINFO*)
{
    return ShowGameHelp(m_hWnd);
}
