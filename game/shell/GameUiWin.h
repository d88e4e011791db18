// The game interface of the Windows program: the control library's message
// boxes, the system's file dialogs and the game's dialogs. The program
// installs one with SetGameUi at start-up. Windows only.
#pragma once

#include "GameUi.h"

// Has no fields of its own, so the calls don't depend on each other. The methods run their windows
// modally and return only when the player is done, so pointers and references passed in need to
// stay valid just for the length of the call.
class CGameUiWin : public IGameUi {
public:
    void Notice(const char* text) override;
    int AskYesNo(const char* text, bool focusNo) override;
    int AskOkCancel(const char* text, bool focusCancel) override;
    void DebugNotice(const char* text) override;
    // True means a file was picked; false leaves *path as it was. The same holds for
    // ChooseSaveFile.
    bool ChooseOpenFile(const GameFileChoice& choice, std::string* path) override;
    bool ChooseSaveFile(const GameFileChoice& choice, std::string* path) override;
    int AskRecruit(int reserveIndex, const char* question) override;
    void EventMessage(const char* title, const char* text) override;
    void TimedEventWindow(int event, const BYTE* hits) override;
    int AskChoice(const char* question, const std::vector<std::string>& choices) override;
    double AskNumber(const char* question) override;
    // Returns IDOK or IDCANCEL. *hostage can become true in modes 3 to 5 only and is set to false
    // in the others.
    int AskEnvoyVisit(const char* caption, int mode, int daimyou, bool* hostage) override;
    // *reserveIndex is the chosen entry on IDOK and -1 on IDCANCEL.
    int ChooseHostage(int daimyou, int* reserveIndex) override;
    void ShowSurrender(int count, const int* bushou) override;
    void ShowVassalSuccess(const char* text) override;
    int ChooseTaxLevel(const std::vector<signed char>& crops) override;
    void ShowIncomeReport(const GameIncomeReport& report) override;
    void ShowTradeShipReturn(const std::vector<GameTradeShipRow>& rows) override;
    void ShowGunAcquired(const GameGunNotice& notice) override;
    void ShowBattleResults(const char* battles, const char* fates) override;
    void ReportFault(const char* message, const char* details) override;
    void ShowGeneralEvents(const char* deaths, const char* appearances) override;
    void ShowWarshipsDone(const char* text) override;
    bool ChooseBlockadeCrews(int shiro, std::vector<int>* chosen) override;
    // `ships` receives the total over the clans, not the count of each one.
    bool ChooseSeaFightNavy(int shiro, bool withGarrison, int* ships, std::vector<int>* generals) override;
    bool FightSiegeInPerson(IGameSiegeTurns& siege, GameSiegeResult* result) override;
    bool FightBattleInPerson(int kind, IGameBattleTurns& battle) override;
    bool DeployArmy(GameDeployment* deployment) override;
};
