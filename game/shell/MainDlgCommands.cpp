// The main dialog's phase commands, the command panel's lists and the
// information, delegation and display menus.
#include "MainDlg.h"
#include "ScreenTimes.h"

#include "AllianceDlg.h"
#include "CastleWorksDlg.h"
#include "ConscriptDlg.h"
#include "CorpsAssetDlg.h"
#include "CorpsFormDlg.h"
#include "CorpsOrderDlg.h"
#include "CorpsTerritoryDlg.h"
#include "DevelopDlg.h"
#include "EnvoyTargetDlg.h"
#include "GunDeployDlg.h"
#include "GunProductionDlg.h"
#include "GunPurchaseDlg.h"
#include "GuestGeneralDlg.h"
#include "HostageDlg.h"
#include "MainAnimation.h"
#include "AutoProgressDlg.h"
#include "ClanInfoDlg.h"
#include "ClanListDlg.h"
#include "DisplaySettingsDlg.h"
#include "ShellDlgUtil.h"
#include "GeneralListDlg.h"
#include "GeneralMoveDlg.h"
#include "MapShellState.h"
#include "SortieDlg.h"
#include "VariableListDlg.h"
#include "WarshipBuildDlg.h"
#include "WarshipListDlg.h"
#include "NewGame.h"
#include "PrisonerDlg.h"
#include "PrisonerSwapDlg.h"
#include "ProvisionDlg.h"
#include "ScenarioInfo.h"
#include "ScenarioInfoDlg.h"
#include "ShellGlobals.h"
#include "TradeShipBuildDlg.h"
#include "TradeShipListDlg.h"
#include "TradeShipSendDlg.h"
#include "WinApp.h"
#include "World.h"

// The screen commands in this file open their dialogs through here. The call blocks until the
// screen is closed, so callers fill the dialog's fields before it and read the user's choices from
// the same local object afterwards. The result is what DoModal returned, and callers compare it
// with IDOK.
INT_PTR CMainDlg::RunScreen(CDialog& dlg) { return dlg.DoModal(); }

// The screens of the commands and lists, opened with what the caller knows.
int CMainDlg::OpenWarshipBuildScreen(int kuni)
{
    CWarshipBuildDlg dlg(this);
    dlg.m_Kuni = kuni;
    return static_cast<int>(RunScreen(dlg));
}

// Serves both the land and the water move: byWater is 0 from CmdRikuroIdou and 1 from
// CmdSuiroIdou. OpenSortieScreen uses the same convention.
int CMainDlg::OpenGeneralMoveScreen(int kuni, BYTE byWater)
{
    CGeneralMoveDlg dlg(this);
    dlg.m_Kuni = kuni;
    dlg.m_ByWater = byWater;
    return static_cast<int>(RunScreen(dlg));
}

int CMainDlg::OpenSortieScreen(int kuni, BYTE byWater)
{
    CSortieDlg dlg(this);
    dlg.m_Kuni = kuni;
    dlg.m_ByWater = byWater;
    return static_cast<int>(RunScreen(dlg));
}

void CMainDlg::OpenWarshipListScreen(int daimyou)
{
    CWarshipListDlg dlg(this);
    dlg.m_Daimyou = daimyou;
    RunScreen(dlg);
}

void CMainDlg::OpenGeneralListScreen(int daimyou)
{
    CGeneralListDlg dlg(this);
    dlg.m_Daimyou = daimyou;
    dlg.m_pImageList = SmallIcons();
    RunScreen(dlg);
}

void CMainDlg::OpenClanListScreen()
{
    CClanListDlg dlg(this);
    RunScreen(dlg);
}

void CMainDlg::OnClanListClick()
{
    // A negative row means that nothing is selected, for example after a click on the empty part
    // of the list. Leaving here keeps the animation timer untouched.
    const int row = SelectedListRow(m_Panel.m_ClanList);
    if (row < 0)
        return;
    StopTimer();
    CClanInfoDlg dlg(this);
    // The clan comes from the row's item data, not from the row number, so the list's order need
    // not match the clan numbering.
    dlg.m_Daimyou = static_cast<int>(m_Panel.m_ClanList.GetItemData(row));
    RunScreen(dlg);
    // The timer starts again only when a phase is running. In phase 0 it stays stopped, unlike in
    // the alliance, move and sortie commands, which restart it unconditionally.
    if (g_phase != 0)
        StartTimer(50);
}

void CMainDlg::OpenVariableListScreen()
{
    CVariableListDlg dlg(this);
    RunScreen(dlg);
}

void CMainDlg::OpenAutoProgressScreen()
{
    CAutoProgressDlg dlg(this);
    // The screen works through this dialog as its host and borrows the address of
    // m_RankingImageList. Both must stay alive until RunScreen returns.
    dlg.m_pMainDlg = this;
    dlg.m_pImageList = &m_RankingImageList;
    RunScreen(dlg);
}

// Both pointers are input and output: the values passed in preset the screen's two switches, and
// the choices are written back only on IDOK. After a cancel the caller's values are unchanged.
// Neither pointer may be null, as both are read without a check.
int CMainDlg::OpenDisplaySettingsScreen(bool* zenkoku, bool* kuni)
{
    CDisplaySettingsDlg dlg(this);
    dlg.m_CloudNational = *zenkoku ? TRUE : FALSE;
    dlg.m_CloudProvince = *kuni ? TRUE : FALSE;
    const int result = static_cast<int>(RunScreen(dlg));
    if (result == IDOK) {
        *zenkoku = dlg.m_CloudNational != FALSE;
        *kuni = dlg.m_CloudProvince != FALSE;
    }
    return result;
}

// --- Dispatch ----------------------------------------------------------------

void CMainDlg::OnCmd(int button)
{
    // The same button stands for different commands in different phases, so the pair of phase and
    // button is translated first. A pair that gives none of the commands below does nothing. A new
    // command needs its own case here as well as its method.
    switch (CommandOfButton(g_phase, button)) {
    case CMD_HORYO_SHOGUU: CmdHoryoShoguu(); break;
    case CMD_HORYO_KOUKAN: CmdHoryoKoukan(); break;
    case CMD_KYAKUSHOU_SHOUSEI: CmdKyakushouShousei(); break;
    case CMD_HITOJICHI_SHOGUU: CmdHitojichiShoguu(); break;
    case CMD_CHOUBEI: CmdChoubei(); break;
    case CMD_TEPPOU_HAIBI: CmdTeppouHaibi(); break;
    case CMD_SHIRO_FUSHIN: CmdShiroFushin(); break;
    case CMD_HYOUROU_HOJUU: CmdHyourouHojuu(); break;
    case CMD_GUNDAN_HENSEI: CmdGundanHensei(); break;
    case CMD_GUNDAN_SHIJI: CmdGundanShiji(); break;
    case CMD_GUNDAN_SHORYOU: CmdGundanShoryou(); break;
    case CMD_GUNDAN_SHISAN: CmdGundanShisan(); break;
    case CMD_FUSEN_DOUMEI: CmdFusenDoumei(); break;
    case CMD_JUUZOKU_YOUKYUU: CmdJuuzokuYoukyuu(); break;
    case CMD_SHINJUU_YOUKYUU: CmdShinjuuYoukyuu(); break;
    case CMD_GAIKOU_HAKI: CmdGaikouHaki(); break;
    case CMD_DOKURITSU: CmdDokuritsu(); break;
    case CMD_SHUKA_KURAGAE: CmdShukaKuragae(); break;
    case CMD_JUUZOKU_SHIGAN: CmdJuuzokuShigan(); break;
    case CMD_SHINJUU_SHIGAN: CmdShinjuuShigan(); break;
    case CMD_RAKUICHI: CmdRakuichi(); break;
    case CMD_KAIKON: CmdKaikon(); break;
    case CMD_KOUZAN_KAIHATSU: CmdKouzanKaihatsu(); break;
    case CMD_KOUEKISEN_HAKEN: CmdKouekisenHaken(); break;
    case CMD_KOUEKISEN_KENZOU: CmdKouekisenKenzou(); break;
    case CMD_GUNSEN_KENZOU: CmdGunsenKenzou(); break;
    case CMD_TEPPOU_SEISAN: CmdTeppouSeisan(); break;
    case CMD_TEPPOU_KOUNYUU: CmdTeppouKounyuu(); break;
    case CMD_RIKURO_IDOU: CmdRikuroIdou(); break;
    case CMD_SUIRO_IDOU: CmdSuiroIdou(); break;
    case CMD_RIKURO_SHUTSUJIN: CmdRikuroShutsujin(); break;
    case CMD_SUIRO_SHUTSUJIN: CmdSuiroShutsujin(); break;
    default: break;
    }
}

// Returns true when the command must not go ahead, having already told the player why, so callers
// only need to return. An empty text from CommandRefusal means the command is allowed. The test
// uses the selected province, which is -1 when none is selected.
bool CMainDlg::Refused(PlayerCommand command)
{
    const std::string refusal = CommandRefusal(command, m_SelectedKuni);
    if (refusal.empty())
        return false;
    Notice(refusal.c_str());
    return true;
}

void CMainDlg::RefreshCommandPanel()
{
    // The panel may not have a window yet, and the calls below need one.
    if (!m_Panel.m_hWnd)
        return;
    const ScreenTimes::Scope timed(ScreenTimes::PANEL);
    m_Panel.ShowKuniInfo(m_SelectedKuni);
    // The panel's own face; its children that changed invalidated
    // themselves (the boards, the funds), the others stay as painted.
    m_Panel.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_NOCHILDREN);
    // The funds shown are those of the viewed clan, not necessarily the player's. When
    // g_viewDaimyou is outside 0 to g_daimyouCount - 1, the string stays empty and the field is
    // blanked, so no figure from an earlier clan remains.
    CString funds;
    if (g_viewDaimyou >= 0 && g_viewDaimyou < g_daimyouCount)
        funds.Format("%d", g_daimyou[g_viewDaimyou].shikin);
    m_Panel.SetDlgItemText(IDC_FUNDS_VALUE, funds);
}

void CMainDlg::RedrawProvinceMap()
{
    if (!m_ProvinceShown || !m_ProvinceMap.m_hWnd)
        return;
    m_ProvinceMap.RedrawKuni();
    // The clean copy has to be taken between RedrawKuni and DrawCloud. Taken earlier it would keep
    // the old province picture, and taken later it would have the clouds in it. RDW_UPDATENOW then
    // paints the result before this method returns.
    m_ProvinceMap.m_CleanBmp.Duplicate(&m_ProvinceMap.m_Bmp);
    m_ProvinceMap.DrawCloud();
    m_ProvinceMap.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// A template because CDialog itself has no m_Kuni: the dialog class passed in must have that
// member. It is set from the current selection just before the screen opens, overwriting whatever
// the caller put there.
template <class Dlg>
INT_PTR CMainDlg::RunKuniScreen(Dlg& dlg)
{
    dlg.m_Kuni = m_SelectedKuni;
    return RunScreen(dlg);
}

// --- Personnel ---------------------------------------------------------------

void CMainDlg::CmdHoryoShoguu()
{
    if (Refused(CMD_HORYO_SHOGUU))
        return;
    CPrisonerDlg dlg;
    RunScreen(dlg);
}

void CMainDlg::CmdHoryoKoukan()
{
    if (Refused(CMD_HORYO_KOUKAN))
        return;
    CEnvoyTargetDlg target;
    target.m_Mode = 6;
    // The exchange takes two screens: the first picks the partner clan and the second swaps
    // prisoners with it. A cancel, or an IDOK without a chosen clan (negative), ends the command
    // before the second screen opens.
    if (RunScreen(target) != IDOK || target.m_ChosenDaimyou < 0)
        return;
    CPrisonerSwapDlg swap;
    swap.m_PartnerDaimyou = target.m_ChosenDaimyou;
    RunScreen(swap);
}

void CMainDlg::CmdKyakushouShousei()
{
    CGuestGeneralDlg dlg;
    RunScreen(dlg);
}

void CMainDlg::CmdHitojichiShoguu()
{
    if (Refused(CMD_HITOJICHI_SHOGUU))
        return;
    CHostageDlg dlg;
    RunScreen(dlg);
    // The map and the panel are redrawn whatever the screen returned, since its result is not
    // looked at.
    RedrawProvinceMap();
    RefreshCommandPanel();
}

// --- Armament ----------------------------------------------------------------

void CMainDlg::CmdChoubei()
{
    if (Refused(CMD_CHOUBEI))
        return;
    CConscriptDlg dlg;
    // The screen starts from the current remaining horsemen and foot soldier figures. Only on IDOK
    // are the figures it ends with handed to ApplyConscription; after a cancel nothing is applied
    // and the panel is not refreshed.
    dlg.m_KibaLeft = g_choubeiKibaLeft;
    dlg.m_AshigaruLeft = g_choubeiAshigaruLeft;
    if (RunKuniScreen(dlg) != IDOK)
        return;
    ApplyConscription(dlg.m_KibaLeft, dlg.m_AshigaruLeft);
    RefreshCommandPanel();
}

void CMainDlg::CmdTeppouHaibi()
{
    if (Refused(CMD_TEPPOU_HAIBI))
        return;
    CGunDeployDlg dlg;
    RunKuniScreen(dlg);
}

void CMainDlg::CmdShiroFushin()
{
    if (Refused(CMD_SHIRO_FUSHIN))
        return;
    CCastleWorksDlg dlg;
    if (RunKuniScreen(dlg) == IDOK)
        RefreshCommandPanel();
}

void CMainDlg::CmdHyourouHojuu()
{
    if (Refused(CMD_HYOUROU_HOJUU))
        return;
    CProvisionDlg dlg;
    if (RunKuniScreen(dlg) == IDOK)
        RefreshCommandPanel();
}

// The four corps commands have no refusal check and pass no province, so they open without a
// selection. Each updates the caption afterwards, however its screen was closed.
void CMainDlg::CmdGundanHensei()
{
    CCorpsFormDlg dlg;
    RunScreen(dlg);
    m_Flow.UpdateCaption();
}

void CMainDlg::CmdGundanShiji()
{
    CCorpsOrderDlg dlg;
    RunScreen(dlg);
    m_Flow.UpdateCaption();
}

void CMainDlg::CmdGundanShoryou()
{
    CCorpsTerritoryDlg dlg;
    RunScreen(dlg);
    m_Flow.UpdateCaption();
}

void CMainDlg::CmdGundanShisan()
{
    CCorpsAssetDlg dlg;
    RunScreen(dlg);
    m_Flow.UpdateCaption();
}

// --- Diplomacy ---------------------------------------------------------------

void CMainDlg::AfterDiplomacy(const DiplomacyOutcome& outcome)
{
    // The two flags are independent: an outcome can ask for the panel, the map, both or neither.
    if (outcome.refreshPanel)
        RefreshCommandPanel();
    if (outcome.redrawMap)
        RedrawProvinceMap();
}

// The refusal check comes before StopTimer, so a refused command leaves the animation running. The
// timer is started again as soon as the screen closes, on a cancel too, and only then is the
// diplomacy carried out with the chosen clan.
void CMainDlg::RunAllianceCommand(PlayerCommand command, const char* title, int mode)
{
    if (Refused(command))
        return;
    StopTimer();
    CAllianceDlg dlg;
    dlg.m_Kuni = m_SelectedKuni;
    dlg.m_Title = title;
    dlg.m_Mode = mode;
    const INT_PTR result = RunScreen(dlg);
    StartTimer(50);
    if (result == IDOK)
        AfterDiplomacy(CarryOutDiplomacy(command, dlg.m_ChosenDaimyou));
}

// Like RunAllianceCommand, but with the envoy's target screen, which takes no province or title,
// and without stopping the animation timer.
void CMainDlg::RunEnvoyCommand(PlayerCommand command, int mode)
{
    if (Refused(command))
        return;
    CEnvoyTargetDlg dlg;
    dlg.m_Mode = mode;
    if (RunScreen(dlg) == IDOK)
        AfterDiplomacy(CarryOutDiplomacy(command, dlg.m_ChosenDaimyou));
}

// The mode tells the shared screen which command it serves. The alliance screen gets 0 to 2; the
// envoy screen gets -1 and 3 to 5 here, and 6 from CmdHoryoKoukan.
void CMainDlg::CmdFusenDoumei() { RunAllianceCommand(CMD_FUSEN_DOUMEI, "不戦同盟交渉", 0); }
void CMainDlg::CmdJuuzokuYoukyuu() { RunAllianceCommand(CMD_JUUZOKU_YOUKYUU, "従属要求", 1); }
void CMainDlg::CmdShinjuuYoukyuu() { RunAllianceCommand(CMD_SHINJUU_YOUKYUU, "臣従要求", 2); }
void CMainDlg::CmdGaikouHaki() { RunEnvoyCommand(CMD_GAIKOU_HAKI, -1); }
void CMainDlg::CmdShukaKuragae() { RunEnvoyCommand(CMD_SHUKA_KURAGAE, 3); }
void CMainDlg::CmdJuuzokuShigan() { RunEnvoyCommand(CMD_JUUZOKU_SHIGAN, 4); }
void CMainDlg::CmdShinjuuShigan() { RunEnvoyCommand(CMD_SHINJUU_SHIGAN, 5); }

void CMainDlg::CmdDokuritsu()
{
    if (Refused(CMD_DOKURITSU))
        return;
    // No screen is opened and no clan is chosen for this command, so -1 is passed as the target.
    AfterDiplomacy(CarryOutDiplomacy(CMD_DOKURITSU, -1));
}

// --- Domestic ----------------------------------------------------------------

void CMainDlg::CmdRakuichi()
{
    if (Refused(CMD_RAKUICHI))
        return;
    CFreeMarketDlg dlg;
    RunKuniScreen(dlg);
    // The result is ignored and the panel refreshed in any case, as in the other domestic
    // commands. Castle works and provisions, by contrast, refresh only on IDOK.
    RefreshCommandPanel();
}

void CMainDlg::CmdKaikon()
{
    if (Refused(CMD_KAIKON))
        return;
    CReclaimDlg dlg;
    RunKuniScreen(dlg);
    RefreshCommandPanel();
}

void CMainDlg::CmdKouzanKaihatsu()
{
    if (Refused(CMD_KOUZAN_KAIHATSU))
        return;
    CMineDevDlg dlg;
    RunKuniScreen(dlg);
    RefreshCommandPanel();
}

void CMainDlg::CmdKouekisenHaken()
{
    if (Refused(CMD_KOUEKISEN_HAKEN))
        return;
    CTradeShipSendDlg dlg;
    RunKuniScreen(dlg);
    RefreshCommandPanel();
}

void CMainDlg::CmdKouekisenKenzou()
{
    if (Refused(CMD_KOUEKISEN_KENZOU))
        return;
    CTradeShipBuildDlg dlg;
    RunKuniScreen(dlg);
    RefreshCommandPanel();
}

void CMainDlg::CmdGunsenKenzou()
{
    if (Refused(CMD_GUNSEN_KENZOU))
        return;
    OpenWarshipBuildScreen(m_SelectedKuni);
    RefreshCommandPanel();
}

// Gun production and gun purchase skip the refusal check and run through RunScreen instead of
// RunKuniScreen, so they do not depend on the selected province.
void CMainDlg::CmdTeppouSeisan()
{
    CGunProductionDlg dlg;
    RunScreen(dlg);
    RefreshCommandPanel();
}

void CMainDlg::CmdTeppouKounyuu()
{
    CGunPurchaseDlg dlg;
    RunScreen(dlg);
    RefreshCommandPanel();
}

// --- Strategy and sortie -------------------------------------------------------

void CMainDlg::CmdRikuroIdou()
{
    if (Refused(CMD_RIKURO_IDOU))
        return;
    // The animation stands still while the screen is open. StartTimer must follow on every path
    // after this point, so it comes before the result is tested. The other move and sortie
    // commands keep the same order.
    StopTimer();
    const int result = OpenGeneralMoveScreen(m_SelectedKuni, 0);
    StartTimer(50);
    if (result == IDOK)
        RefreshCommandPanel();
}

void CMainDlg::CmdSuiroIdou()
{
    if (Refused(CMD_SUIRO_IDOU))
        return;
    StopTimer();
    const int result = OpenGeneralMoveScreen(m_SelectedKuni, 1);
    StartTimer(50);
    if (result == IDOK)
        RefreshCommandPanel();
}

void CMainDlg::CmdRikuroShutsujin()
{
    if (Refused(CMD_RIKURO_SHUTSUJIN))
        return;
    StopTimer();
    const int result = OpenSortieScreen(m_SelectedKuni, 0);
    StartTimer(50);
    if (result == IDOK)
        RefreshCommandPanel();
}

void CMainDlg::CmdSuiroShutsujin()
{
    if (Refused(CMD_SUIRO_SHUTSUJIN))
        return;
    StopTimer();
    const int result = OpenSortieScreen(m_SelectedKuni, 1);
    StartTimer(50);
    if (result == IDOK)
        RefreshCommandPanel();
}

// --- Change of clan, delegation ------------------------------------------------

void CMainDlg::OnChangeDaimyou()
{
    // Only a spectator may switch clans; for a normal player the button does nothing.
    if (!g_spectator)
        return;
    int chosen = -1;
    if (RunClanSelect(&chosen) != IDOK)
        return;
    // The new clan is set first, because the caption, the view and the command buttons are then
    // rebuilt for it. The choice may be -1, which means watching. ShowKuni(-1) leaves the province
    // view, and SetPhaseCommands is given the current phase again, so the phase itself does not
    // change.
    ChangePlayerDaimyou(chosen);
    m_Flow.UpdateCaption();
    ShowKuni(-1);
    m_Flow.SetPhaseCommands(g_phase);
}

void CMainDlg::OnFullDelegation()
{
    // Anything but IDOK leaves the game as it was. The question warns that control cannot be taken
    // back, so nothing may be changed before the answer.
    if (AskOkCancel("現在プレーヤーが担当している大名家の操作をCPUに完全委任します（観戦モードと同等になります）\n"
                    "（委任後は、プレイヤー担当に戻すことはできませんので、事前にデータをセーブしておくことをお勧めします）",
                    false) != IDOK)
        return;
    DelegateFully();
    m_Panel.ShowChangeClanButton();
    m_Flow.UpdateCaption();
    ShowKuni(-1);
    m_Flow.SetPhaseCommands(g_phase);
}

void CMainDlg::OnAuto()
{
    if (m_ProvinceShown)
        ShowKuni(-1);
    // Map animation and the flow's clan statistics are switched off for the automatic run, and the
    // ranking list is emptied. Both switches are set back as soon as the screen closes, before
    // either way out of this method.
    m_AnimateMaps = false;
    m_Flow.m_statsEnabled = false;
    ShowClanRanking({});
    OpenAutoProgressScreen();
    m_AnimateMaps = true;
    m_Flow.m_statsEnabled = true;
    g_autoRunning = 0;
    // An exit asked for during the run is only a flag, which the screen can see through
    // EndRequested. It is acted on here, once the screen has closed. The flag is cleared first so
    // that the request is not met again later, and the statistics update is skipped because the
    // game is being left.
    if (m_Flow.m_exitRequested) {
        m_Flow.m_exitRequested = false;
        OnExit();
        return;
    }
    m_Flow.UpdateDaimyouStats();
}

void CMainDlg::EnablePhaseEnd(bool allowed)
{
    // Without a panel window or the button, this does nothing. A view-only game keeps the button
    // disabled even when the caller allows the phase end.
    if (CWnd* end = m_Panel.m_hWnd ? m_Panel.GetDlgItem(CCommandPanelDlg::IDC_PHASE_END) : nullptr)
        end->EnableWindow(allowed && !g_viewOnly);
}

void CMainDlg::ResetTeppouFigures() { InitTeppouMarkets(); }

// --- Lists and information -------------------------------------------------------

void CMainDlg::OnTradeShipList()
{
    CTradeShipListDlg dlg;
    RunScreen(dlg);
}

// The general and warship lists show the player's own clan, while the panel's funds follow the
// viewed clan.
void CMainDlg::OnGeneralList() { OpenGeneralListScreen(g_playerDaimyou); }

void CMainDlg::OnWarshipList() { OpenWarshipListScreen(g_playerDaimyou); }

void CMainDlg::OnClanList() { OpenClanListScreen(); }

void CMainDlg::OnVariableInfo() { OpenVariableListScreen(); }

void CMainDlg::OnScenarioInfo()
{
    // The texts are held in a local that outlives the modal run, so the character pointers taken
    // from it stay valid while the screen is open.
    const ScenarioInfoTexts texts = MakeScenarioInfo();
    CScenarioInfoDlg dlg;
    dlg.m_Title = texts.title.c_str();
    dlg.m_Castles = texts.castles.c_str();
    dlg.m_Clans = texts.clans.c_str();
    dlg.m_Generals = texts.generals.c_str();
    dlg.m_Partners = texts.partners.c_str();
    RunScreen(dlg);
}

void CMainDlg::OnDisplaySettings()
{
    // The screen edits copies, so the globals change only after IDOK. If both values come back as
    // they were, for example on and off again, nothing is saved or redrawn.
    bool zenkoku = g_cloudZenkoku, kuni = g_cloudKuni;
    if (OpenDisplaySettingsScreen(&zenkoku, &kuni) != IDOK)
        return;
    if (zenkoku == g_cloudZenkoku && kuni == g_cloudKuni)
        return;
    g_cloudZenkoku = zenkoku;
    g_cloudKuni = kuni;
    // The choices are kept in the application's profile as 1 or 0. Without an application object
    // they still apply to the running game, but are not saved.
    if (CWinApp* app = AfxGetApp()) {
        app->WriteProfileInt("Settings", "CloudZenkoku", zenkoku ? 1 : 0);
        app->WriteProfileInt("Settings", "CloudKuni", kuni ? 1 : 0);
    }
    if (m_ProvinceShown)
        m_ProvinceMap.RestoreCleanBmp();
}
