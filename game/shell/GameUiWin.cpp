/*
 * Turns each question or notice of the game into a window and hands the answer back in plain
 * values. Most methods take one path: build a dialog on the stack, fill its public fields, run
 * DoModal, then read the result fields while the dialog object still exists. Nothing is kept
 * between calls, so a caller must take its answer from the return value or the out pointers. The
 * two fighting methods and the deployment pass straight to the screen functions instead, and the
 * fighting ones start the battle music first.
 */
#include "GameUiWin.h"
#include "MciBgmDevices.h"

#include "AfxWin.h"
#include "EventChoiceDlg.h"
#include "EventDlg.h"
#include "BattleResultDlg.h"
#include "BattleScreens.h"
#include "FileDialog.h"
#include "GeneralEventDlg.h"
#include "GunAcquiredDlg.h"
#include "HarvestDlg.h"
#include "IncomeReportDlg.h"
#include "MessageDlg.h"
#include "MsgBox.h"
#include "EnvoyVisitDlg.h"
#include "GiveHostageDlg.h"
#include "RecruitSelectDlg.h"
#include "SurrenderDlg.h"
#include "TextViewDlg.h"
#include "TradeShipReturnDlg.h"
#include "NavySortieDlg.h"
#include "WarshipDoneDlg.h"
#include "VassalSuccessDlg.h"

namespace {

// Shared by both file choosers. Writes *path only after OK, so a cancel leaves the caller's string
// as it was; a null path is accepted and just drops the name.
bool Choose(BOOL open, const GameFileChoice& choice, std::string* path)
{
    // Opening insists on an existing file, while saving asks before it replaces one.
    const DWORD flags = open ? (OFN_HIDEREADONLY | OFN_FILEMUSTEXIST)
                             : (OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
    // Empty strings become null, which the file dialog takes as "not given"; an empty filter or
    // extension would not mean the same.
    CFileDialog dialog(open, choice.defaultExtension.empty() ? nullptr : choice.defaultExtension.c_str(),
                       choice.defaultName.empty() ? nullptr : choice.defaultName.c_str(), flags,
                       choice.filter.empty() ? nullptr : choice.filter.c_str(), AfxGetMainWnd());
    // m_ofn holds bare pointers into the strings of `choice`, so these must stay unchanged until
    // DoModal returns.
    if (!choice.folder.empty())
        dialog.m_ofn.lpstrInitialDir = choice.folder.c_str();
    if (!choice.title.empty())
        dialog.m_ofn.lpstrTitle = choice.title.c_str();
    if (dialog.DoModal() != IDOK)
        return false;
    // GetPathName returns a temporary CString; the std::string copies its characters before the
    // temporary goes at the end of the statement.
    if (path)
        *path = static_cast<LPCSTR>(dialog.GetPathName());
    return true;
}

}  // namespace

void CGameUiWin::Notice(const char* text)
{
    ZoMsgBox(text);
}

int CGameUiWin::AskYesNo(const char* text, bool focusNo)
{
    return ZoMsgBoxYesNo(text, focusNo);
}

int CGameUiWin::AskOkCancel(const char* text, bool focusCancel)
{
    return ZoMsgBoxOkCancel(text, focusCancel);
}

void CGameUiWin::DebugNotice(const char* text)
{
    ZoMsgBox(text);
}

bool CGameUiWin::ChooseOpenFile(const GameFileChoice& choice, std::string* path)
{
    return Choose(TRUE, choice, path);
}

bool CGameUiWin::ChooseSaveFile(const GameFileChoice& choice, std::string* path)
{
    return Choose(FALSE, choice, path);
}

int CGameUiWin::AskRecruit(int reserveIndex, const char* question)
{
    CRecruitSelectDlg dlg(AfxGetMainWnd());
    dlg.m_ReserveIndex = reserveIndex;
    dlg.m_Question = question;
    // Folds every result other than IDOK, a window that failed to open included, into IDCANCEL, so
    // callers have two cases to handle.
    return static_cast<int>(dlg.DoModal()) == IDOK ? IDOK : IDCANCEL;
}

void CGameUiWin::EventMessage(const char* title, const char* text)
{
    CMessageDlg dlg(nullptr);
    dlg.m_Heading = title;
    dlg.m_Text = text;
    dlg.m_VariableList = true;
    dlg.DoModal();
}

void CGameUiWin::TimedEventWindow(int event, const BYTE* hits)
{
    CEventDlg dlg(nullptr);
    dlg.m_Event = event;
    dlg.m_Hits = hits;
    dlg.DoModal();
}

// The question and the choices travel in one list, question first: three choices make four parts,
// with choices[0] at m_Parts[1]. DoModal's result is ignored, so the answer is whatever m_Choice
// holds when the window closes.
int CGameUiWin::AskChoice(const char* question, const std::vector<std::string>& choices)
{
    CEventChoiceDlg dlg(nullptr);
    dlg.m_Mode = CEventChoiceDlg::MODE_CHOICE;
    dlg.m_Parts.push_back(question);
    dlg.m_Parts.insert(dlg.m_Parts.end(), choices.begin(), choices.end());
    dlg.DoModal();
    return dlg.m_Choice;
}

// Uses the same dialog as AskChoice in its number mode, with the question as the sole part. The
// answer is read from m_Number however the window was closed.
double CGameUiWin::AskNumber(const char* question)
{
    CEventChoiceDlg dlg(nullptr);
    dlg.m_Mode = CEventChoiceDlg::MODE_NUMBER;
    dlg.m_Parts.push_back(question);
    dlg.DoModal();
    return dlg.m_Number;
}

int CGameUiWin::AskEnvoyVisit(const char* caption, int mode, int daimyou, bool* hostage)
{
    CEnvoyVisitDlg dlg(AfxGetMainWnd());
    dlg.m_Caption = caption;
    dlg.m_Mode = mode;
    dlg.m_OtherDaimyou = daimyou;
    const bool yes = static_cast<int>(dlg.DoModal()) == IDOK;
    // The flag is written on a refusal too, so no earlier value survives. It takes OK, a mode from
    // 3 to 5 and a nonzero m_Hostage to become true: mode 4 with OK and m_Hostage 1 gives true,
    // mode 2 with the same answers gives false.
    if (hostage)
        *hostage = yes && mode >= 3 && mode <= 5 && dlg.m_Hostage != 0;
    return yes ? IDOK : IDCANCEL;
}

int CGameUiWin::ChooseHostage(int daimyou, int* reserveIndex)
{
    CGiveHostageDlg dlg(AfxGetMainWnd());
    dlg.m_DemandingDaimyou = daimyou;
    const bool given = static_cast<int>(dlg.DoModal()) == IDOK;
    // A refusal stores -1, so an index left from an earlier call can't pass for a choice.
    if (reserveIndex)
        *reserveIndex = given ? dlg.m_Chosen : -1;
    return given ? IDOK : IDCANCEL;
}

void CGameUiWin::ShowSurrender(int count, const int* bushou)
{
    CSurrenderDlg dlg(AfxGetMainWnd());
    dlg.SetBushouList(count, bushou);
    dlg.DoModal();
}

void CGameUiWin::ShowVassalSuccess(const char* text)
{
    CVassalSuccessDlg dlg(AfxGetMainWnd());
    dlg.m_Message = text;
    dlg.DoModal();
}

int CGameUiWin::ChooseTaxLevel(const std::vector<signed char>& crops)
{
    // The dialog gets the address and length of the vector's data, so `crops` must not change
    // while the window is open. An empty vector gives a count of 0, and its pointer must then not
    // be read.
    CHarvestDlg dialog(AfxGetMainWnd());
    dialog.m_Crops = crops.data();
    dialog.m_CropCount = static_cast<int>(crops.size());
    dialog.DoModal();
    // Read whether or not the window was closed with OK, so the level the dialog holds at that
    // moment counts as the answer.
    return dialog.m_TaxLevel;
}

void CGameUiWin::ShowIncomeReport(const GameIncomeReport& report)
{
    CIncomeReportDlg dialog(AfxGetMainWnd());
    dialog.m_Report = report;
    dialog.DoModal();
}

void CGameUiWin::ShowTradeShipReturn(const std::vector<GameTradeShipRow>& rows)
{
    CTradeShipReturnDlg dialog(AfxGetMainWnd());
    dialog.m_Rows = rows;
    dialog.DoModal();
}

void CGameUiWin::ShowGunAcquired(const GameGunNotice& notice)
{
    CGunAcquiredDlg dialog(AfxGetMainWnd());
    dialog.m_Notice = notice;
    dialog.DoModal();
}

void CGameUiWin::ShowBattleResults(const char* battles, const char* fates)
{
    CBattleResultDlg dlg(AfxGetMainWnd());
    dlg.m_BattleText = battles;
    dlg.m_FateText = fates;
    dlg.DoModal();
}

void CGameUiWin::ReportFault(const char* message, const char* details)
{
    ZoMsgBox(message);
    // The details are optional: null or an empty text ends the report after the message box. The
    // null test has to come first because the second test reads the character.
    if (!details || !*details)
        return;
    CTextViewDlg view(AfxGetMainWnd());
    view.m_Text = details;
    view.DoModal();
}

void CGameUiWin::ShowGeneralEvents(const char* deaths, const char* appearances)
{
    CGeneralEventDlg dialog(AfxGetMainWnd());
    // Null and empty both become "なし", so each of the two views has something to show in a month
    // without deaths or appearances.
    dialog.m_Deaths = deaths && *deaths ? deaths : "なし";
    dialog.m_Appearances = appearances && *appearances ? appearances : "なし";
    dialog.DoModal();
}

void CGameUiWin::ShowWarshipsDone(const char* text)
{
    CWarshipDoneDlg dialog(AfxGetMainWnd());
    dialog.m_Text = text;
    dialog.DoModal();
}

// False on a cancel, with *chosen untouched. On OK the caller's list is replaced, not added to.
bool CGameUiWin::ChooseBlockadeCrews(int shiro, std::vector<int>* chosen)
{
    CNavySortieDlg dialog(AfxGetMainWnd());
    dialog.m_FightMode = 1;
    dialog.m_Source = shiro;
    if (static_cast<int>(dialog.DoModal()) != IDOK)
        return false;
    if (chosen)
        *chosen = dialog.m_Chosen;
    return true;
}

// Differs from ChooseBlockadeCrews by the garrison flag and the ship total. Neither out value is
// written on a cancel, and either pointer may be null.
bool CGameUiWin::ChooseSeaFightNavy(int shiro, bool withGarrison, int* ships, std::vector<int>* generals)
{
    CNavySortieDlg dialog(AfxGetMainWnd());
    dialog.m_FightMode = 1;
    dialog.m_WithGarrison = withGarrison ? 1 : 0;
    dialog.m_Source = shiro;
    if (static_cast<int>(dialog.DoModal()) != IDOK)
        return false;
    if (generals)
        *generals = dialog.m_Chosen;
    if (ships) {
        // The dialog keeps ships per clan, the caller wants one sum: counts of 3, 0 and 2 give 5.
        int total = 0;
        for (int n : dialog.m_ShipsPerClan)
            total += n;
        *ships = total;
    }
    return true;
}

// The battle piece as a battle screen opens, unless it already plays; the
// month end brings the normal piece back.
static void PlayBattleMusic()
{
    if (GameBgm().m_CurrentPiece != 1)
        GameBgm().PlayBgm(1);
}

// The music is asked for before the screen runs, since the screen's return value goes straight
// back to the caller and nothing can follow it.
bool CGameUiWin::FightSiegeInPerson(IGameSiegeTurns& siege, GameSiegeResult* result)
{
    PlayBattleMusic();
    return RunSiegeScreen(siege, result);
}

bool CGameUiWin::FightBattleInPerson(int kind, IGameBattleTurns& battle)
{
    PlayBattleMusic();
    return RunBattleScreen(kind, battle);
}

// Leaves the current music alone, unlike the two fighting methods above.
bool CGameUiWin::DeployArmy(GameDeployment* deployment)
{
    return RunDeployScreen(deployment);
}
