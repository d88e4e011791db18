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
};

// The interface in force (never null).
IGameUi& GameUi();
// Installs an interface and returns the previous one (nullptr: the quiet
// one). The caller keeps ownership.
IGameUi* SetGameUi(IGameUi* ui);
