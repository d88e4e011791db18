/*
 * Builds the window for one clan: a title board, a board of figures, and a map on which the clan's
 * castles pulse. OnInitDialog grows the dialog, moves the right-hand controls and only then
 * replaces the placeholders with the real child windows, so the boards land in their final places.
 * It then starts the timer that drives OnTimer. m_Daimyou must be set before DoModal, since the
 * set-up, the timer and both buttons read it; outside the clan table the title is empty and
 * nothing pulses.
 */
#include "ClanInfoDlg.h"

#include "ClanTotals.h"
#include "GameHelp.h"
#include "GeneralListDlg.h"
#include "ShellDlgUtil.h"
#include "WindowMove.h"
#include "WordAssign.h"
#include "World.h"

BEGIN_MESSAGE_MAP(CClanInfoDlg, CDialog)
    ON_WM_TIMER()
    ON_WM_HELPINFO()
    ON_BN_CLICKED(IDC_GENERALS, OnBushouList)
    ON_BN_CLICKED(IDC_COMMENTARY, OnCommentary)
END_MESSAGE_MAP()

CClanInfoDlg::CClanInfoDlg(CWnd* parent) : CDialog(IDD, parent) {}

void OpenClanInfoScreen(CWnd* parent, int daimyou)
{
    CClanInfoDlg info(parent);
    info.m_Daimyou = daimyou;
    info.DoModal();
}

BOOL CClanInfoDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const bool valid = m_Daimyou >= 0 && m_Daimyou < DAIMYOU_MAX;
    SetWindowText(ReplaceWordDaimyouke("大名家情報"));
    SetDlgItemText(IDC_COMMENTARY, ReplaceWordDaimyouke("大名家解説"));
    SetDlgItemText(IDC_GENERALS, ReplaceWordBushou("武将一覧"));
    m_CloseButton.SubclassDlgItem(IDOK, this);
    m_GeneralsButton.SubclassDlgItem(IDC_GENERALS, this);
    m_CommentaryButton.SubclassDlgItem(IDC_COMMENTARY, this);
    // With a null text the call only tells whether the clan has a commentary; OnCommentary calls
    // it again to fetch the words.
    m_CommentaryButton.EnableWindow(DaimyouMessage(m_Daimyou, nullptr));
    CreateShiftJisFont(m_Font, 14, 500, "ＭＳ ゴシック");
    CreateShiftJisFont(m_SmallFont, 12, 500, "ＭＳ ゴシック");

    // The main window less 8 pixels on every side, where that is larger.
    const CSize grown = FitToMainWindow(this, m_pParentWnd);
    const int dw = grown.cx, dh = grown.cy;
    // These controls stand to the right of the map. They move by the whole gain in width and the
    // map takes up that gain, so the gap between them stays the same. It must happen before
    // TakePlaceholder reads their places.
    for (int id : {static_cast<int>(IDOK), static_cast<int>(IDC_GENERALS), static_cast<int>(IDC_TITLE_PLACE),
                   static_cast<int>(IDC_BOARD_PLACE), static_cast<int>(IDC_COMMENTARY)})
        if (CWnd* w = GetDlgItem(id))
            MoveWindowBy(w->m_hWnd, dw, 0);

    CRect title = TakePlaceholder(this, IDC_TITLE_PLACE);
    m_TitleBoard.Create(title, this);
    m_TitleBoard.SetFont(&m_Font);
    m_TitleBoard.SetSinkMode(true);
    m_TitleBoard.ClearBoard();
    CRect all(0, 0, title.Width(), title.Height());
    m_TitleBoard.DrawText(valid ? g_daimyou[m_Daimyou].name : "", &all, DT_CENTER | DT_VCENTER | DT_SINGLELINE);

    CRect board = TakePlaceholder(this, IDC_BOARD_PLACE);
    board.bottom -= 1;
    m_InfoBoard.Create(board, this);
    m_InfoBoard.SetSinkMode(true);
    m_InfoBoard.SetFont(&m_Font);
    m_InfoBoard.ClearBoard();
    for (const ClanBoardLine& line : ClanInfoLines(m_Daimyou)) {
        // Small lines are centred over the full width, the others start 8 pixels in. Each line
        // gets a band 14 pixels high at its own y, so y = 30 draws in 30 to 44.
        m_InfoBoard.SetFont(line.small ? &m_SmallFont : &m_Font);
        CRect r(8, line.y, board.Width(), line.y + 14);
        if (line.small)
            r.left = 0;
        m_InfoBoard.DrawText(line.text, &r, (line.small ? DT_CENTER : DT_LEFT) | DT_SINGLELINE);
    }
    // The last line may have been a small one; this leaves the board with the normal font.
    m_InfoBoard.SetFont(&m_Font);

    CRect map = TakePlaceholder(this, IDC_MAP_PLACE);
    map.right += dw;
    map.bottom += dh;
    m_Map.CreateEx(WS_EX_CLIENTEDGE, WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL | WS_GROUP, map, this,
                   CNationalMapWnd::ID);
    m_Map.FitMap(-1);
    m_Map.ResetScrollSizes();
    // The same blue as the first colour in OnTimer, so the pulse starts from it without a jump.
    if (valid)
        m_Map.PaintShiroByDaimyou(m_Daimyou, RGB(50, 50, 255));
    SetTimer(1, 100, nullptr);
    return TRUE;
}

void CClanInfoDlg::OnTimer(UINT_PTR id)
{
    if (id != 1 || m_Daimyou < 0 || m_Daimyou >= DAIMYOU_MAX)
        return;
    static const COLORREF colors[4] = {RGB(50, 50, 255), RGB(120, 120, 255), RGB(190, 190, 255),
                                       RGB(255, 255, 255)};
    m_BlinkStep = (m_BlinkStep + 1) % 6;
    // Folds six steps into a rise and fall over four colours: steps 0 to 5 give k = 0, 1, 2, 3, 2,
    // 1. Step 4, for example, gives 6 - 4 = 2. A full pulse takes six ticks, about 600 ms.
    const int k = m_BlinkStep > 3 ? 6 - m_BlinkStep : m_BlinkStep;
    m_Map.PaintShiroByDaimyou(m_Daimyou, colors[k]);
    // RDW_UPDATENOW paints within this call instead of waiting for a later paint message, so each
    // colour step shows.
    m_Map.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CClanInfoDlg::OnBushouList()
{
    CGeneralListDlg list(this);
    list.m_Daimyou = m_Daimyou;
    list.m_pImageList = SmallIcons();
    list.DoModal();
}

void CClanInfoDlg::OnCommentary()
{
    CString text;
    if (!DaimyouMessage(m_Daimyou, &text))
        return;
    ShowScenarioText(this, ReplaceWordDaimyouke("大名家解説"), g_daimyou[m_Daimyou].name, text);
}

BOOL CClanInfoDlg::OnHelpInfo(HELPINFO*)
{
    return ShowGameHelp(m_hWnd);
}
