// The game interface of the Windows program: the control library's message
// boxes, the system's file dialogs and the game's dialogs. The program
// installs one with SetGameUi at start-up. Windows only.
#pragma once

#include "GameUi.h"

class CGameUiWin : public IGameUi {
public:
    void Notice(const char* text) override;
    int AskYesNo(const char* text, bool focusNo) override;
    int AskOkCancel(const char* text, bool focusCancel) override;
    void DebugNotice(const char* text) override;
    bool ChooseOpenFile(const GameFileChoice& choice, std::string* path) override;
    bool ChooseSaveFile(const GameFileChoice& choice, std::string* path) override;
    int AskRecruit(int reserveIndex, const char* question) override;
    void ShowBattleResults(const char* battles, const char* fates) override;
};
