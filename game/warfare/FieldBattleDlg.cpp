/*
 * Shows a running field battle in a dialog: six lists with the units of both sides' lines, a board
 * of totals for each side, and a picture of the field with captions and markers. The battle state
 * lives in the driver and its engine; the dialog reads it afresh at each refresh. While it exists
 * it is also the engine's observer, so line colouring requested by the engine lands on its lists.
 * Lists are indexed as side * 3 + line throughout.
 */
#include "FieldBattleDlg.h"

#include "BattleScreenWin.h"
#include "FieldScene.h"
#include "BattlePictures.h"
#include "TickTimer.h"
#include "WordAssign.h"
#include "World.h"

CFieldBattleDlg::CFieldBattleDlg(CFieldTurnDriver& driver, CWnd* pParent)
    : CBattleScreenDlg(IDD, pParent), m_Driver(driver)
{
    m_Driver.EndTurn();
}

// Hands the observer role back to the driver's own message object, as the engine would otherwise
// keep a pointer to a destroyed dialog.
CFieldBattleDlg::~CFieldBattleDlg()
{
    m_Driver.m_engine.m_observer = &m_Driver.Messages();
}

BOOL CFieldBattleDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const int ids[7] = {IDC_CLOSE, IDC_RETREAT, IDC_HOLD, IDC_SWAP, IDC_VOLLEY, IDC_ATTACK, IDC_ADVANCE};
    for (int i = 0; i < 7; ++i)
        m_Buttons[i].SubclassDlgItem(ids[i], this);
    SetDlgItemText(IDC_VOLLEY, ReplaceWordTeppou(g_wordAssign[WORD_TEPPOU_SHAGEKI]));

    // Centred over the main window, kept at non-negative screen coordinates.
    CenterWindow(AfxGetMainWnd());
    RECT w = {};
    GetWindowRect(&w);
    if (w.left < 0 || w.top < 0)
        SetWindowPos(nullptr, w.left < 0 ? 0 : w.left, w.top < 0 ? 0 : w.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

    MakeBattleFont(m_Fonts[0], 14, 0, 500, "ＭＳ ゴシック");
    MakeBattleFont(m_Fonts[1], 12, 0, 500, "ＭＳ Ｐゴシック");
    MakeBattleFont(m_Fonts[2], 17, 0, 700, "ＭＳ ゴシック");
    CreateBoards(m_Boards, &m_Fonts[1]);
    if (m_Background.GetWidth() == 0)
        LoadFieldBackground(m_Driver.m_shiro[0], g_month, m_Background);
    // The scene is a working copy; the background stays unmarked so that each redraw can start
    // from it.
    m_Scene.Duplicate(&m_Background);
    SetDlgItemText(IDC_STATUS, "");
    ShowControl(this, IDC_CLOSE, false);
    for (int i = 0; i < 6; ++i)
        m_Lists[i].SubclassDlgItem(IDC_LIST_FIRST + i, this);

    // Registered only after the lists are subclassed, because ColourLine works on them, and before
    // Setup, so that calls during the set-up already reach this dialog.
    m_Driver.m_engine.m_observer = this;
    m_Driver.Setup();

    static const char* const kLineTitles[3] = {"先陣", "第二陣", "本陣（総大将）"};
    for (int i = 0; i < 6; ++i) {
        const std::vector<CString> titles{kLineTitles[i % 3], "地位", ReplaceWordKibahei("騎馬兵"),
                                          ReplaceWordAshigaruhei("足軽兵"), ReplaceWordTeppou("鉄砲"), "武勇", "士気"};
        AddListColumns(m_Lists[i], titles, {90, 38, 50, 50, 38, 43, 38});
    }
    // Needs the columns added above, since it fills the rows.
    UpdateStatus();
    DrawScene();
    // A dialog is normally shown only after this handler returns; showing and painting it now puts
    // the battle on screen before the surprise is announced.
    ShowWindow(SW_SHOW);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    m_Driver.AnnounceSurprise();
    return FALSE;
}

void CFieldBattleDlg::FillLists()
{
    const CFieldBattle& e = m_Driver.m_engine;
    for (int s = 0; s < 2; ++s) {
        for (int l = 0; l < FIELD_LINE_COUNT; ++l) {
            // Rows and data run in parallel: entry k of data is the unit number behind row k.
            std::vector<std::vector<std::string>> rows;
            std::vector<int> data;
            for (int k = 0; k < e.m_lineCount[s][l]; ++k) {
                std::string cells[7];
                m_Driver.UnitRow(s, l, k, cells);
                rows.emplace_back(cells, cells + 7);
                data.push_back(e.m_lines[s][l][k]);
            }
            CListCtrl& list = m_Lists[s * 3 + l];
            // Also replaces a momentary colour left by ColourLine.
            ColourList(&list, m_Driver.LineColour(s, l));
            FillList(list, rows, data);
        }
    }
}

void CFieldBattleDlg::UpdateStatus()
{
    FillLists();
    m_Driver.UpdateStatus();
    // The lists were filled before the driver's update, so a decided battle fills them again to
    // show the state after it.
    if (m_Driver.Result() > 0)
        FillLists();
    SetDlgItemText(IDC_STATUS, m_Driver.StatusLine().c_str());
    // One button slot serves both moves: attack below distance 2, advance from 2 upwards.
    ShowButtons(m_Driver, m_Driver.Distance() < 2 ? IDC_ATTACK : IDC_ADVANCE);
    int totals[2] = {};
    m_Driver.m_engine.GetTotalSoldiers(totals);
    for (int s = 0; s < 2; ++s) {
        CDisplayBoard& b = m_Boards[s];
        b.ClearBoard();
        RECT r = {8, 4, b.m_Width, 16};
        b.DrawText(DaimyouName(m_Driver.m_daimyou[s]), &r, DT_LEFT | DT_SINGLELINE);
        CString text;
        // The engine counts soldiers in units of g_heiUnit, so totals are multiplied for display.
        text.Format("総兵数 %d", totals[s] * g_heiUnit);
        r = {270, 4, 400, 16};
        b.DrawText(text, &r, DT_LEFT | DT_SINGLELINE);
        b.Invalidate(FALSE);
    }
}

void CFieldBattleDlg::DrawScene()
{
    const CFieldBattle& e = m_Driver.m_engine;
    DrawFieldMarkers(m_Scene, m_Background, m_Driver);
    if (m_Scene.GetBufferPtr()) {
        CString caption;
        if (m_Driver.m_shiro[1] == -1)
            caption.Format("%s 周辺の合戦", g_shiroInit[m_Driver.m_shiro[0]].name);
        else
            caption.Format("%s・%s 間の合戦", g_shiroInit[m_Driver.m_shiro[0]].name,
                           g_shiroInit[m_Driver.m_shiro[1]].name);
        DrawFramedCaption(m_Scene, caption, RECT{6, 5, 370, 35}, &m_Fonts[2]);
        const CString weather = e.m_rain ? ReplaceWordTeppou("天候 雨（鉄砲使用不可）") : CString("天候 晴れ");
        DrawShadowText(m_Scene, weather, RECT{270, 196, 490, 220}, &m_Fonts[0], true);
        static const char* const kNames[3] = {"先陣", "第二陣", "本陣"};
        for (const FieldMarker& m : FieldMarkers(m_Driver)) {
            const int p = m.place;
            // Each place lies 49 pixels further right and 10 higher: place 3 starts at x 149, y
            // 120.
            DrawShadowText(m_Scene, kNames[m.line], RECT{p * 49 + 2, 150 - p * 10, p * 49 + 50, 170 - p * 10},
                           &m_Fonts[0], false);
        }
        for (int s = 0; s < 2; ++s) {
            // No label for a side without an action to show or without an engaged line.
            if (m_Driver.m_shown[s] < 0 || m_Driver.EngagedLine(s) < 0)
                continue;
            const int p = e.m_position[s];
            DrawLabelBox(m_Scene, CFieldTurnDriver::ActionLabel(m_Driver.m_shown[s]).c_str(),
                         RECT{p * 49 + 3, 200 - p * 10, p * 49 + 49, 220 - p * 10}, &m_Fonts[0]);
        }
    }
    ShowScene(m_Scene.GetHbmp());
}

const CBattleScreenDlg::ButtonAction* CFieldBattleDlg::Buttons(int* count) const
{
    // Static, so the returned pointer stays valid after the call.
    static const ButtonAction kButtons[] = {
        {IDC_ADVANCE, FIELD_ADVANCE},
        {IDC_ATTACK, FIELD_ATTACK},
        {IDC_VOLLEY, FIELD_VOLLEY},
        {IDC_SWAP, FIELD_SWAP},
        {IDC_HOLD, FIELD_WAIT},
        {IDC_RETREAT, FIELD_RETREAT},
    };
    *count = static_cast<int>(sizeof kButtons / sizeof kButtons[0]);
    return kButtons;
}

void CFieldBattleDlg::ColourLine(int side, int line, int red, int green, int blue)
{
    // Packs red into the high byte: 255, 128, 0 becomes 0xFF8000. A side or line out of range is
    // ignored.
    if (side >= 0 && side < 2 && line >= 0 && line < FIELD_LINE_COUNT)
        ColourList(&m_Lists[side * 3 + line], (static_cast<unsigned>(red) << 16) | (green << 8) | blue);
}
