/*
 * Shows a naval battle and turns the player's buttons into turns of a driver held by reference.
 * Setting up prepares pictures, fonts and lists, registers the dialog as the engine's observer and
 * starts the driver. From then on UpdateStatus refreshes lists, status line, buttons and boards,
 * while DrawScene repaints the sea with captions and action labels. The battle's state stays in
 * the driver and its engine, and both methods read it afresh.
 */
#include "NavalBattleDlg.h"

#include "BattleScreenWin.h"
#include "NavalScene.h"
#include "BattlePictures.h"
#include "TickTimer.h"
#include "WordAssign.h"
#include "World.h"

CNavalBattleDlg::CNavalBattleDlg(CNavalTurnDriver& driver, CWnd* pParent)
    : CBattleScreenDlg(IDD, pParent), m_Driver(driver)
{
    // -1 stands for no action to show, and DrawScene then leaves out that side's label.
    m_Driver.m_shown[0] = m_Driver.m_shown[1] = -1;
}

CNavalBattleDlg::~CNavalBattleDlg()
{
    // The engine is part of the driver, which this dialog does not own, so a pointer left there
    // would dangle once the dialog is gone.
    m_Driver.m_engine.m_observer = nullptr;
}

BOOL CNavalBattleDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const int ids[6] = {IDC_CLOSE, IDC_RETREAT, IDC_HOLD, IDC_FIRE, IDC_BOARD, IDC_ADVANCE};
    for (int i = 0; i < 6; ++i)
        m_Buttons[i].SubclassDlgItem(ids[i], this);
    SetDlgItemText(IDC_FIRE, g_wordAssign[WORD_HOUROKUHIYA]);
    // Loading happens only when all four pictures are empty, so even one picture filled beforehand
    // keeps the whole set as it is.
    if (m_Navy.GetWidth() == 0 && m_Background.GetWidth() == 0 && m_UnitLeft.GetWidth() == 0 &&
        m_UnitRight.GetWidth() == 0)
        LoadNavalPictures(m_Driver.m_engine.m_shiro[0], m_Background, m_UnitLeft, m_UnitRight, m_Navy);
    if (m_Navy.GetHbmp())
        ShowPicture(this, IDC_NAVY, m_Navy.GetHbmp());
    MakeBattleFont(m_Fonts[0], 14, 7, 500, "ＭＳ ゴシック");
    MakeBattleFont(m_Fonts[1], 12, 0, 500, "ＭＳ Ｐゴシック");
    MakeBattleFont(m_Fonts[2], 17, 0, 700, "ＭＳ ゴシック");
    m_Scene.Duplicate(&m_Background);
    m_Lists[0].SubclassDlgItem(IDC_LIST0, this);
    m_Lists[1].SubclassDlgItem(IDC_LIST1, this);
    const std::vector<CString> titles{"名前", ReplaceWordKibahei("騎馬兵"), ReplaceWordAshigaruhei("足軽兵"), "武勇",
                                      "智謀"};
    const std::vector<int> widths{100, 50, 50, 42, 42};
    for (CListCtrl& list : m_Lists)
        AddListColumns(list, titles, widths);
    // The observer must be in place before Start, which runs the engine's Init and the driver's
    // Begin.
    m_Driver.m_engine.m_observer = this;
    m_Driver.Start();
    CreateBoards(m_Boards, &m_Fonts[1]);
    FillLists();
    DrawScene();
    SetDlgItemText(IDC_STATUS, "");
    ShowControl(this, IDC_CLOSE, false);
    UpdateStatus();
    CenterWindow(GetParent() ? GetParent() : AfxGetMainWnd());
    return FALSE;
}

void CNavalBattleDlg::FillLists()
{
    for (int s = 0; s < 2; ++s) {
        std::vector<std::vector<std::string>> rows;
        std::vector<int> data;
        for (int k = 0; k < m_Driver.m_engine.m_unitCount[s]; ++k) {
            std::string cells[5];
            m_Driver.UnitRow(s, k, cells);
            rows.emplace_back(cells, cells + 5);
            // The row's data is the raw unit entry, including the garrison bit, not the row
            // number.
            data.push_back(m_Driver.m_engine.m_units[s][k]);
        }
        FillList(m_Lists[s], rows, data);
    }
}

void CNavalBattleDlg::UpdateStatus()
{
    FillLists();
    m_Driver.UpdateStatus();
    // The driver's update may have ended the battle and applied the losses, so after a win (1 or
    // 2) the rows filled above are out of date.
    if (m_Driver.Result() > 0)
        FillLists();
    SetDlgItemText(IDC_STATUS, m_Driver.StatusLine().c_str());
    ShowButtons(m_Driver, m_Driver.IsClose() ? IDC_BOARD : IDC_ADVANCE);
    const CNavalBattle& e = m_Driver.m_engine;
    int totals[2] = {};
    e.GetTotalSoldiers(totals);
    for (int s = 0; s < 2; ++s) {
        CDisplayBoard& b = m_Boards[s];
        b.ClearBoard();
        RECT r = {8, 4, b.m_Width, 16};
        b.DrawText(DaimyouName(m_Driver.m_daimyou[s]), &r, DT_LEFT | DT_SINGLELINE);
        CString text;
        text.Format("水軍大将 %s （水軍統率能力 %d）", static_cast<const char*>(e.m_commanderName[s]), e.m_bestCommand[s]);
        r = {8, 24, b.m_Width, 36};
        b.DrawText(text, &r, DT_LEFT | DT_SINGLELINE);
        text.Format(ReplaceWordGunsen("軍船数 %d"), e.m_ships[s]);
        r = {130, 4, 230, 16};
        b.DrawText(text, &r, DT_LEFT | DT_SINGLELINE);
        text.Format("総兵数 %d", totals[s] * g_heiUnit);
        r = {200, 4, 300, 16};
        b.DrawText(text, &r, DT_LEFT | DT_SINGLELINE);
        // Morale is kept in tenths and cut, not rounded: 987 is shown as 98.
        text.Format("士気 %d", e.m_morale[s] / 10);
        r = {290, 4, 390, 16};
        b.DrawText(text, &r, DT_LEFT | DT_SINGLELINE);
        b.Invalidate(FALSE);
        m_Lists[s].Invalidate();
    }
}

void CNavalBattleDlg::DrawScene()
{
    const CNavalBattle& e = m_Driver.m_engine;
    DrawNavalFleets(m_Scene, m_Background, m_UnitLeft, m_UnitRight, e);
    // DrawNavalFleets frees the scene when there is no background, and captions and labels are
    // then skipped.
    if (m_Scene.GetBufferPtr()) {
        CString caption;
        RECT r;
        if (e.m_shiro[1] == -1) {
            caption.Format("%s 沿海の海戦", g_shiroInit[e.m_shiro[0]].name);
            r = {6, 5, 240, 35};
        } else {
            caption.Format("%s・%s 沿海の海戦", g_shiroInit[e.m_shiro[0]].name, g_shiroInit[e.m_shiro[1]].name);
            r = {6, 5, 350, 35};
        }
        DrawFramedCaption(m_Scene, caption, r, &m_Fonts[2]);
        const CString weather =
            e.m_rain ? "天候 雨（" + g_wordAssign[WORD_HOUROKUHIYA] + "不可）" : CString("天候 晴れ");
        DrawShadowText(m_Scene, weather, RECT{280, 196, 488, 220}, &m_Fonts[0], true);
        for (int s = 0; s < 2; ++s) {
            if (m_Driver.m_shown[s] < 0)
                continue;
            const std::string label = CNavalTurnDriver::ActionLabel(m_Driver.m_shown[s]);
            int X = 0, Y = 0;
            NavalLabelPoint(e.m_position[s] * 49 + 35 + (s == 0 ? -10 : 10), &X, &Y);
            int w = TextWidth(&m_Fonts[0], label.c_str()) + 8;
            if (w < 60)
                w = 60;
            // The boxes grow away from each other: side 0 is fixed at its right edge, side 1 at
            // its left. With X = 100 and a width of 90, side 0 covers 40 to 130 and side 1 covers
            // 70 to 160.
            const RECT box = s == 0 ? RECT{X + 30 - w, Y + 160, X + 30, Y + 180}
                                    : RECT{X - 30, Y + 160, X + w - 30, Y + 180};
            DrawLabelBox(m_Scene, label.c_str(), box, &m_Fonts[0]);
        }
    }
    ShowScene(m_Scene.GetHbmp());
}

const CBattleScreenDlg::ButtonAction* CNavalBattleDlg::Buttons(int* count) const
{
    // The table is static because the caller keeps using the returned pointer. The close button is
    // absent, as it stands for no action.
    static const ButtonAction kButtons[] = {
        {IDC_ADVANCE, NAVAL_ADVANCE},
        {IDC_FIRE, NAVAL_FIRE},
        {IDC_BOARD, NAVAL_BOARD},
        {IDC_RETREAT, NAVAL_RETREAT},
        {IDC_HOLD, NAVAL_WAIT},
    };
    *count = static_cast<int>(sizeof kButtons / sizeof kButtons[0]);
    return kButtons;
}

void CNavalBattleDlg::ColourLine(int side, int, int red, int green, int blue)
{
    // Red goes into the high byte, giving 0xRRGGBB, the reverse of a Windows COLORREF. The whole
    // list is coloured, whatever line was reported.
    ColourList(&m_Lists[side], (static_cast<unsigned>(red) << 16) | (green << 8) | blue);
}
