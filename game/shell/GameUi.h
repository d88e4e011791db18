// The game's user interface as the rules see it. Rules never open a window:
// every notice, question, file choice and screen that game logic opens goes
// through the current IGameUi. The Windows program installs the real one
// (message boxes, file dialogs, the game's dialogs); tests and headless runs
// install a CGameUiRecorder; until anything is installed a quiet one answers
// (notices dropped, questions answered with their initially focused button,
// file choices cancelled).
//
// Answers use the dialog result codes: IDOK 1, IDCANCEL 2, IDYES 6, IDNO 7.
// Texts are CP932 bytes.
#pragma once

#include "ZoBase.h"

#include <string>
#include <vector>

#ifndef IDOK
// The dialog result codes (windows.h defines them in the Windows build).
#define IDOK 1
#define IDCANCEL 2
#define IDYES 6
#define IDNO 7
#endif

// A file to open or save.
struct GameFileChoice {
    std::string title;             // dialog title; empty: the system's
    std::string filter;            // "Name (*.ext)|*.ext||" form
    std::string folder;            // folder the dialog starts in; empty: current
    std::string defaultName;       // file name filled in at the start
    std::string defaultExtension;  // save: added to a name without one (no dot)
};

// What a siege fought in person came to: the field and sea fights before
// the castle (-1 none, else a battle result), the month's outcome (0 holds,
// 1 taken, 2 starved) and whether the besiegers withdrew.
struct GameSiegeResult {
    int field = -1;
    int naval = -1;
    int outcome = 0;
    bool withdrawn = false;
};

class IGameUi {
public:
    virtual ~IGameUi() = default;

    // A notice with an OK button.
    virtual void Notice(const char* text) = 0;
    // "はい"/"いいえ": IDYES or IDNO (also Escape). focusNo: "いいえ" has the
    // initial focus.
    virtual int AskYesNo(const char* text, bool focusNo) = 0;
    // OK/Cancel: IDOK or IDCANCEL (also Escape). focusCancel: Cancel has the
    // initial focus.
    virtual int AskOkCancel(const char* text, bool focusCancel) = 0;
    // A developer's consistency notice ("Debug Message : ..."); whether it is
    // shown during an unattended run is the caller's decision.
    virtual void DebugNotice(const char* text) = 0;
    // File choices: true with the chosen full path, false when cancelled.
    // The save choice asks before overwriting an existing file.
    virtual bool ChooseOpenFile(const GameFileChoice& choice, std::string* path) = 0;
    virtual bool ChooseSaveFile(const GameFileChoice& choice, std::string* path) = 0;
    // The recruit question for a general of the reserve table (its index)
    // who asks to serve the player's clan: IDOK takes him in, IDCANCEL
    // refuses. The take-in button has the initial focus.
    virtual int AskRecruit(int reserveIndex, const char* question) = 0;
    // The surrender screen for the generals (indexes) the player's clan
    // captured in a fallen castle: the player decides each prisoner's fate.
    // Without a screen they stay prisoners.
    virtual void ShowSurrender(int count, const int* bushou)
    {
        (void)count;
        (void)bushou;
    }
    // The crews of the player's blockading fleet before castle `shiro`,
    // chosen among its besiegers: true with the chosen generals, false when
    // cancelled. Without a screen: cancelled.
    virtual bool ChooseBlockadeCrews(int shiro, std::vector<int>* chosen)
    {
        (void)shiro;
        (void)chosen;
        return false;
    }
    // The siege screen for a siege the player's clan fights in person: true
    // with its result; false when there is no screen (the siege is then
    // fought by the computer).
    virtual bool FightSiegeInPerson(int shiro, bool navalFightDone, GameSiegeResult* result)
    {
        (void)shiro;
        (void)navalFightDone;
        (void)result;
        return false;
    }
    // The month's battle results screen ("合戦結果") with the battle report
    // and the fates report.
    virtual void ShowBattleResults(const char* battles, const char* fates)
    {
        (void)battles;
        (void)fates;
    }
};

// The interface in force (never null).
IGameUi& GameUi();
// Installs an interface and returns the previous one (nullptr: the quiet
// one). The caller keeps ownership.
IGameUi* SetGameUi(IGameUi* ui);
