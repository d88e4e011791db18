/*
 * Shows one siege month and passes the player's button presses to the turn driver. OnInitDialog
 * builds the controls, registers the dialog as the driver's view and only then calls Setup. The
 * state of the siege stays in the driver: a button calls its Act, or for a retreat a modal dialog
 * and then AfterRetreat, and Refreshed copies the driver's texts, flags and rows back into the
 * controls.
 */
#include "SiegeDlg.h"

#include "BattlePictures.h"
#include "BattleScreenWin.h"
#include "BushouRows.h"
#include "ListCompare.h"
#include "RetreatDlg.h"
#include "WordAssign.h"
#include "World.h"

namespace {

// Posted by the dialog to itself, so that the driver's opening runs from the message loop and not
// inside OnInitDialog.
constexpr UINT WM_SIEGE_OPENING = WM_APP + 151;

}  // namespace

CSiegeDlg::CSiegeDlg(CSiegeTurnDriver& driver, CWnd* pParent) : CHelpDialog(IDD, pParent), m_Driver(driver) {}

CSiegeDlg::~CSiegeDlg()
{
    // The driver is held by reference and must outlive the dialog; clearing its pointer keeps it
    // from calling a view that is gone.
    m_Driver.m_view = nullptr;
}

BOOL CSiegeDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const int ids[7] = {IDC_ASSAULT, IDC_STARVE, IDC_FIELD, IDC_SEA, IDC_RETREAT, IDC_DEFEND, IDC_CLOSE};
    for (int i = 0; i < 7; ++i)
        m_Buttons[i].SubclassDlgItem(ids[i], this);
    const int shiro = m_Driver.Shiro();
    SetWindowText(ReplaceWordShiro("城攻略戦"));
    SetDlgItemText(IDC_RETREAT, ReplaceWordShiro("城から退却"));
    SetDlgItemText(IDC_DEFEND, ReplaceWordShiro("城内で防戦"));
    SetDlgItemText(IDC_NO_STARVING,
                   ReplaceWordSuiro(ReplaceWordHyourou(ReplaceWordShiro(
                       "水路が封鎖されていないので兵糧攻めはできません\r\n（水路から城内への物資補給あり）"))));

    // The template's placeholder gives only the position; the log created there has an id of its
    // own, IDC_LOG_TEXT.
    CRect logPlace = TakePlaceholder(*this, IDC_LOG);
    m_Log.CreateEx(WS_EX_CLIENTEDGE, WS_CHILD | WS_VISIBLE | WS_BORDER, logPlace, this, IDC_LOG_TEXT);
    MakeBattleFont(m_LargeFont, 16, 0, 500, "ＭＳ Ｐゴシック");
    MakeBattleFont(m_SmallFont, 12, 0, 500, "ＭＳ Ｐゴシック");
    m_Title.Create(TakePlaceholder(*this, IDC_TITLE), this);
    m_Title.SetFont(&m_LargeFont);
    m_Progress.Create(TakePlaceholder(*this, IDC_PROGRESS), this);
    m_Progress.SetFont(&m_SmallFont);
    m_Progress.SetSinkMode(true);
    m_Food.Create(TakePlaceholder(*this, IDC_FOOD), this);
    m_Food.SetFont(&m_SmallFont);
    m_Food.SetSinkMode(true);
    // The title is drawn once here, as the castle does not change; Refreshed only has it
    // repainted.
    m_Title.ClearBoard();
    CString title;
    title.Format("%s の攻防", g_shiroInit[shiro].name);
    RECT r = {0, 0, m_Title.m_Width, m_Title.m_Height};
    m_Title.DrawText(title, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);

    // Refreshed tests the same flag before it writes the ship texts, so the two checks must stay
    // alike.
    if (!(g_shiroInit[shiro].flags & SHIRO_FLAG_WATER_ROUTE)) {
        ShowControl(this, IDC_STATIONED_SHIPS, false);
        ShowControl(this, IDC_BLOCKADE_SHIPS, false);
    }
    // A picture put in before the dialog opened is kept. The handle is tested separately, so
    // without a bitmap the control is left alone.
    if (m_Picture.GetWidth() == 0)
        LoadSiegePicture(shiro, m_Picture);
    if (m_Picture.GetHbmp())
        ShowPicture(this, IDC_PICTURE, m_Picture.GetHbmp());

    m_Left.SubclassDlgItem(IDC_LEFT, this);
    m_Right.SubclassDlgItem(IDC_RIGHT, this);
    // The order of the columns is tied to kKeys in OnNotify: a column moved or added here needs
    // its sort key there.
    const std::vector<CString> titles{"名前", ReplaceWordKibahei("騎馬兵"), ReplaceWordAshigaruhei("足軽兵"),
                                      ReplaceWordTeppou("鉄砲数"), "武勇", "智謀"};
    const std::vector<int> widths{72, 50, 50, 50, 42, 42};
    AddListColumns(m_Left, titles, widths);
    AddListColumns(m_Right, titles, widths);

    const CShiro& castle = g_shiro[shiro];
    SetDlgItemText(IDC_BESIEGER_NAME, DaimyouName(castle.houiDaimyou));
    SetDlgItemText(IDC_OWNER_NAME, DaimyouName(castle.daimyou));
    // The owner's top clan is compared, so the castle of a clan under the player's also counts as
    // defended by the player.
    const bool defends = GetTopDaimyou(castle.daimyou) == g_playerDaimyou;
    for (int id : {IDC_ASSAULT, IDC_STARVE})
        ShowControl(this, id, !defends);
    for (int id : {IDC_FIELD, IDC_SEA, IDC_RETREAT, IDC_DEFEND})
        ShowControl(this, id, defends);
    ShowControl(this, IDC_CLOSE, false);
    // Refreshed returns at once until this is set. It comes after the boards, lists and buttons
    // exist and before Setup, and the route line is read only after Setup.
    m_Ready = true;
    m_Driver.m_view = this;
    m_Driver.Setup();
    SetDlgItemText(IDC_ROUTE, m_Driver.m_routeLine.c_str());
    CenterWindow(GetParent() ? GetParent() : AfxGetMainWnd());
    if (!defends)
        PostMessage(WM_SIEGE_OPENING, 0, 0);
    // FALSE keeps Windows from moving the focus to the first control of the dialog.
    return FALSE;
}

LRESULT CSiegeDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SIEGE_OPENING) {
        m_Driver.Opening();
        return 0;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

void CSiegeDlg::ShowNow()
{
    ShowWindow(SW_SHOW);
    // RDW_UPDATENOW paints the dialog and its children before returning, so the screen is complete
    // even if the driver goes on without returning to the message loop.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void CSiegeDlg::Close()
{
    // EndDialog only tells the modal loop to finish; the driver's view pointer stays set until the
    // destructor.
    EndDialog(IDOK);
}

void CSiegeDlg::Refreshed()
{
    if (!m_Ready)
        return;
    const CSiegeTurnDriver& d = m_Driver;
    m_Log.SetText(d.m_log, true, true);
    ShowControl(this, IDC_NO_ASSAULT, d.m_assaultsExhausted);
    EnableControl(this, IDC_ASSAULT, !d.m_assaultsExhausted);
    SetDlgItemText(IDC_STARVE, d.m_waitText.c_str());
    ShowControl(this, IDC_NO_STARVING, d.m_suppliedBySea);
    if (g_shiroInit[d.Shiro()].flags & SHIRO_FLAG_WATER_ROUTE) {
        SetDlgItemText(IDC_BLOCKADE_SHIPS, d.m_blockadeShips.c_str());
        SetDlgItemText(IDC_STATIONED_SHIPS, d.m_stationedShips.c_str());
    }
    if (d.PlayerDefends()) {
        EnableControl(this, IDC_FIELD, d.m_mayChallengeLand);
        EnableControl(this, IDC_SEA, d.m_maySea);
    }
    SetDlgItemText(IDC_TURN, d.m_turnLine.c_str());
    // The button that had the focus may just have been disabled, so the focus moves to the close
    // button, the one way left to leave by hand.
    if (d.m_ended) {
        for (int id : {IDC_ASSAULT, IDC_STARVE, IDC_FIELD, IDC_SEA, IDC_RETREAT, IDC_DEFEND})
            EnableControl(this, id, false);
        ShowControl(this, IDC_CLOSE, true);
        if (CWnd* close = GetDlgItem(IDC_CLOSE))
            ::SetFocus(close->m_hWnd);
    } else {
        // Both sides get the button that waits as their focus, so a key press by habit does not
        // start an assault or a challenge.
        KeepFocus(this, d.PlayerDefends() ? IDC_DEFEND : IDC_STARVE);
    }
    FillList(m_Left, d.m_besiegerRows, d.m_besiegerData);
    FillList(m_Right, d.m_defenderRows, d.m_defenderData);
    SetDlgItemText(IDC_BESIEGER_TOTAL, d.m_besiegerTotal.c_str());
    SetDlgItemText(IDC_DEFENDER_TOTAL, d.m_defenderTotal.c_str());

    m_Progress.ClearBoard();
    for (size_t i = 0; i < d.m_progressLines.size(); ++i) {
        // Lines are 14 pixels apart and 13 high: the first takes 3 to 16, the second 17 to 30.
        RECT r = {6, 3 + static_cast<int>(i) * 14, m_Progress.m_Width - 4, 16 + static_cast<int>(i) * 14};
        m_Progress.DrawText(d.m_progressLines[i].c_str(), &r, DT_LEFT | DT_SINGLELINE);
    }
    m_Progress.Invalidate(FALSE);
    m_Food.ClearBoard();
    RECT left = {6, 2, m_Food.m_Width / 2, m_Food.m_Height - 2};
    RECT right = {m_Food.m_Width / 2, 2, m_Food.m_Width - 8, m_Food.m_Height - 2};
    // Both food lines are read without a check, so the driver must have filled them before it
    // calls Refreshed.
    m_Food.DrawText(d.m_foodLines[0].c_str(), &left, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    m_Food.DrawText(d.m_foodLines[1].c_str(), &right, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    m_Food.Invalidate(FALSE);
    m_Title.Invalidate(FALSE);
}

BOOL CSiegeDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_ASSAULT: m_Driver.Act(SIEGE_ASSAULT); return TRUE;
        // Starving out and defending inside are the same waiting turn; OnInitDialog shows only the
        // one that fits the player's side.
        case IDC_STARVE:
        case IDC_DEFEND: m_Driver.Act(SIEGE_WAIT); return TRUE;
        case IDC_FIELD: m_Driver.Act(SIEGE_FIELD_CHALLENGE); return TRUE;
        case IDC_SEA: m_Driver.Act(SIEGE_SEA_CHALLENGE); return TRUE;
        case IDC_RETREAT: OnRetreat(); return TRUE;
        case IDC_CLOSE: EndDialog(IDOK); return TRUE;
        default: break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CSiegeDlg::OnRetreat()
{
    if (m_Driver.Ended())
        return;
    CRetreatDlg dlg(this);
    dlg.m_Shiro = m_Driver.Shiro();
    dlg.DoModal();
    // The result of DoModal is not looked at: the driver is told however the retreat dialog was
    // closed.
    m_Driver.AfterRetreat();
}

BOOL CSiegeDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
    if ((hdr->idFrom == IDC_LEFT || hdr->idFrom == IDC_RIGHT) && hdr->code == LVN_COLUMNCLICK) {
        // Sort keys of CompareBushou by column: a click on the last column, index 5, sorts by key
        // 8.
        static const int kKeys[6] = {0, 3, 4, 5, 6, 8};
        const int column = reinterpret_cast<const NMLISTVIEW*>(lParam)->iSubItem;
        if (column >= 0 && column < 6)
            (hdr->idFrom == IDC_LEFT ? m_Left : m_Right).SortItems(CompareBushou, kKeys[column]);
        *pResult = 0;
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}
