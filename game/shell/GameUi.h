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

namespace ZoBmp {
class CControlBmp;
}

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

// The month's income report of the player's clan, as the settlement leaves it.
struct GameIncomeReport {
    struct CorpsRow {
        int gundan = -1;
        std::string leaderName;  // the corps leader's name
        int income = 0;
        int upkeep = 0;
        int funds = 0;           // the corps' funds after the settlement
    };
    int daimyou = -1;
    std::string daimyouName;
    int year = 0;
    int month = 0;
    bool besieged = false;  // soldiers in besieged castles were left out
    // harvest, town income, mine income, trade between peoples, trade-ship returns
    int income[5] = {};
    // waiting cavalry, waiting foot, campaigning cavalry, campaigning foot,
    // garrisons, waiting war ships, campaigning war ships
    int upkeep[7] = {};
    int funds = 0;  // the clan's funds after the settlement
    std::vector<CorpsRow> corps;
};

// One returning trade voyage on the trade-ship return screen (texts ready).
struct GameTradeShipRow {
    std::string partner;
    std::string port;
    std::string ships;   // "%d隻"
    std::string profit;  // "%d", or "---" for the training voyage
};

// The gun notice: the word-replaced lines and the stock text.
struct GameGunNotice {
    std::string text;   // lines, each ended by "\r\n"
    std::string stock;  // "未配備鉄砲数が %d挺 になりました"
};

// A battle the player fights in person, turn by turn, as the rules run it:
// the naval and field battle screens and scripted runs drive it through
// this. The player's side is side 0; a turn is one action of it.
class IGameBattleTurns {
public:
    virtual ~IGameBattleTurns() = default;
    // Sets the battle up (once, before the first action).
    virtual void Start() = 0;
    // -1 while the battle goes on, else 0 draw, 1 side 0 won, 2 side 1 won.
    virtual int Result() const = 0;
    // Whether the action's button is enabled now.
    virtual bool IsEnabled(int action) const = 0;
    // The action whose button gets the focus when none has it.
    virtual int DefaultAction() const = 0;
    // Plays one turn with the player's action (false: refused, no turn).
    virtual bool Act(int action) = 0;
};

// A siege month the player's clan fights in person (see IGameBattleTurns).
// Actions: 0 wait or defend, 1 assault; the defending player's challenges
// are 3 field battle and 4 sea fight.
struct GameSiegeResult;
class IGameSiegeTurns : public IGameBattleTurns {
public:
    virtual int Shiro() const = 0;
    virtual void GetOutcome(GameSiegeResult* result) const = 0;
    virtual bool PlayerDefends() const = 0;
    // The month ended (fall, surrender or five turns) or the besiegers withdrew.
    virtual bool Ended() const = 0;
};

// The player's deployment of his side before a field battle: his generals
// and the garrison fighting with them, the heading and the eight figures of
// the deployment screen; the screen fills the three lines (vanguard, second
// line, headquarters; unit entries, a garrison as 0x8000 | castle).
struct GameDeployment {
    std::vector<int> units;
    int garrisonShiro = -1;
    std::string texts[9];
    std::vector<int> lines[3];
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

// The command panel and phase menu of one phase, as the turn flow computes
// them (texts with the scenario's words put in).
struct GamePhaseCommands {
    struct Button {
        std::string text;  // empty when hidden
        bool visible = false;
        bool enabled = false;
    };
    struct MenuItem {
        std::string text;  // empty: a separator
        int id = 0;
    };
    Button buttons[12];           // in button order (ids 1175, 1060, ...)
    bool autoVisible = false;     // the "AUTO" button
    bool fundsVisible = false;    // the funds caption and value
    std::vector<MenuItem> menu;   // the phase menu's items, in order
};

// The panel's caption board: its text on a vertical gradient.
struct GameCaption {
    std::string text;
    COLORREF top = 0;
    COLORREF bottom = 0;
    COLORREF textColor = 0;
};

// One row of the clan ranking list.
struct GameClanRow {
    int daimyou = -1;
    std::string name;
    int image = 0;          // ranking image: place 0-9, 10 later places, 11 a vassal
    std::string kokudaka;   // koku with vassals, in the scenario's words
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
    // False when debug notices are dropped unseen: callers may skip making
    // their texts.
    virtual bool ShowsDebugNotices() const { return true; }
    // File choices: true with the chosen full path, false when cancelled.
    // The save choice asks before overwriting an existing file.
    virtual bool ChooseOpenFile(const GameFileChoice& choice, std::string* path) = 0;
    virtual bool ChooseSaveFile(const GameFileChoice& choice, std::string* path) = 0;
    // The recruit question for a general of the reserve table (its index)
    // who asks to serve the player's clan: IDOK takes him in, IDCANCEL
    // refuses. The take-in button has the initial focus.
    virtual int AskRecruit(int reserveIndex, const char* question) = 0;
    // A scenario event's message: its title as the heading, the expanded
    // text as the body, with the variable-list button and a close button.
    // Interfaces without their own window show it as a notice.
    virtual void EventMessage(const char* title, const char* text)
    {
        (void)title;
        Notice(text);
    }
    // A timed event that hit provinces: the event (index of g_scenarioEvents)
    // and one byte per province, 1 when hit. Waits until closed. Interfaces
    // without their own window show nothing.
    virtual void TimedEventWindow(int event, const BYTE* hits)
    {
        (void)event;
        (void)hits;
    }
    // A scenario's choice question: the question and its choices (at least
    // one); the 0-based number of the choice clicked. There is no cancel.
    // Interfaces without their own window take the first choice.
    virtual int AskChoice(const char* question, const std::vector<std::string>& choices)
    {
        (void)question;
        (void)choices;
        return 0;
    }
    // A scenario's number question; the number confirmed (no cancel).
    // Interfaces without their own window answer 0.
    virtual double AskNumber(const char* question)
    {
        (void)question;
        return 0.0;
    }
    // An envoy of clan `daimyou` visits the player's clan (caption as the
    // window title; mode 0 alliance, 1/2 demands of subordination/vassalage,
    // 3/4/5 applications for subordination/vassalage/change of master).
    // IDOK yes, IDCANCEL no (also the close box). In modes 3-5 `hostage`
    // (may be null) receives whether the player demands a hostage.
    virtual int AskEnvoyVisit(const char* caption, int mode, int daimyou, bool* hostage);
    // Clan `daimyou` demands a hostage of the player's clan: IDOK with
    // *reserveIndex the heir given (an index into g_mitoujouBushou, -1 a
    // made-up heir), IDCANCEL refused.
    virtual int ChooseHostage(int daimyou, int* reserveIndex);
    // The generals who surrendered at a castle the player's clan has taken;
    // returns once every one has been dealt with.
    virtual void ShowSurrender(int count, const int* bushou);
    // The vassal-success screen after a clan accepted the player's demand of
    // vassalage (its text ready). Interfaces without their own window show
    // it as a notice.
    virtual void ShowVassalSuccess(const char* text) { Notice(text); }

    // Screens of the month end's economy; the rules skip them while turns run
    // by themselves. The harvest screen shows the crop of every province
    // (-1 poor, 0 normal, +1 good) and returns the tax level chosen (0-8; 4
    // is the standard).
    virtual int ChooseTaxLevel(const std::vector<signed char>& crops) { (void)crops; return 4; }
    virtual void ShowIncomeReport(const GameIncomeReport& report) { (void)report; }
    virtual void ShowTradeShipReturn(const std::vector<GameTradeShipRow>& rows) { (void)rows; }
    virtual void ShowGunAcquired(const GameGunNotice& notice) { (void)notice; }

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
    virtual bool FightSiegeInPerson(IGameSiegeTurns& siege, GameSiegeResult* result)
    {
        (void)siege;
        (void)result;
        return false;
    }
    // The naval (kind 0) or field (kind 1) battle screen for a battle the
    // player fights in person: true once the battle was played to its end;
    // false when there is no screen (the computer fights it).
    virtual bool FightBattleInPerson(int kind, IGameBattleTurns& battle)
    {
        (void)kind;
        (void)battle;
        return false;
    }
    // The deployment screen of the player's side: true with the lines
    // filled; false when there is no screen (the computer deploys).
    virtual bool DeployArmy(GameDeployment* deployment)
    {
        (void)deployment;
        return false;
    }
    // The navy sortie screen in fight mode for a sea fight at castle
    // `shiro` (withGarrison: the garrison may sail): true with the ships set
    // sailing and the generals chosen; false when cancelled (the default).
    virtual bool ChooseSeaFightNavy(int shiro, bool withGarrison, int* ships, std::vector<int>* generals)
    {
        (void)shiro;
        (void)withGarrison;
        (void)ships;
        (void)generals;
        return false;
    }
    // The month's battle results screen ("合戦結果") with the battle report
    // and the fates report.
    virtual void ShowBattleResults(const char* battles, const char* fates)
    {
        (void)battles;
        (void)fates;
    }
    // A drawing fault: the message as a notice, then the diagnostic lines
    // (may be null) for the developer. By default the message is a Notice
    // and the lines go to the game's log.
    virtual void ReportFault(const char* message, const char* details)
    {
        Notice(message);
        if (details && *details)
            WriteLog(details);
    }
    // A line for the game's log (nothing by default).
    virtual void WriteLog(const char* /*text*/) {}

    // --- The turn flow's screens (the quiet interface does nothing) -------
    // The command buttons, panel controls and phase menu of a phase.
    virtual void ShowPhaseCommands(const GamePhaseCommands& commands) {}
    // The caption board (and with it the panel's funds and the status board).
    virtual void ShowCaption(const GameCaption& caption) {}
    // The panel's clan ranking list, best first.
    virtual void ShowClanRanking(const std::vector<GameClanRow>& rows) {}
    // The log's whole text, shown scrolled to its end.
    virtual void ShowLog(const char* text) {}
    // The month end begins: the normal music, the map's season (0 spring to
    // 3 winter), the national map shown.
    virtual void BeginMonthEnd(int season) {}
    // The month's deaths and appearances of generals.
    virtual void ShowGeneralEvents(const char* deaths, const char* appearances) {}
    // The long-text screen (the ending): picture may be null.
    virtual void ShowLongText(const char* title, const char* text,
                              const ZoBmp::CControlBmp* picture) {}
    // The notice of completed war ships.
    virtual void ShowWarshipsDone(const char* text) {}
    // The player's turn of a phase begins: timer, phase-end button, focus.
    virtual void BeginPlayerTurn(int phase) {}
    // A benchmark is about to end a phase: the national map's castles are
    // recoloured and the map repainted.
    virtual void RedrawBeforePhaseEnd() {}
    // The running game was left: the start menu runs again.
    virtual void ReturnToStartMenu() {}
    // The program ends (the main dialog closes with OK).
    virtual void EndProgram() {}
};

// The interface in force (never null).
IGameUi& GameUi();
// Installs an interface and returns the previous one (nullptr: the quiet
// one). The caller keeps ownership.
IGameUi* SetGameUi(IGameUi* ui);
