// A scripted game interface for tests and headless runs: records every call
// with its texts in order and answers from a queue; with the queue empty a
// question gets its initially focused button and a file choice is cancelled.
#pragma once

#include "GameUi.h"

#include <deque>
#include <string>
#include <vector>

class CGameUiRecorder : public IGameUi {
public:
    enum Kind {
        kNotice, kYesNo, kOkCancel, kDebugNotice, kOpenFile, kSaveFile, kRecruit, kFault, kLog,
        // The turn flow's screens; `text` holds what they showed (commands:
        // the visible button texts joined by '|'; ranking: "name:image" rows
        // joined by '|'; general events: deaths, a '|', appearances; the
        // month end: the season as a number; a player's turn: the phase;
        // kShowLog: the log's whole text, kLog: one line written to it).
        kPhaseCommands, kCaption, kClanRanking, kShowLog, kMonthEnd, kGeneralEvents,
        kLongText, kWarshipsDone, kPlayerTurn, kStartMenu, kEndProgram,
        // Diplomacy's screens: an envoy's visit, a hostage given, surrendered generals.
        kEnvoyVisit, kChooseHostage, kSurrender,
        // The scenario events' windows and questions.
        kEventMessage, kTimedEvent, kChoice, kNumber,
        // The month end's economy screens.
        kHarvest, kIncomeReport, kTradeShipReturn, kGunAcquired,
        // The battles' screens: the crew choice of a blockading fleet, the
        // battle results (text: the battle report), a siege in person.
        kBlockadeCrews, kBattleResults, kSiege,
        // Battles in person (text: the actions played, value: the result),
        // a deployment (bushou: the units placed, line by line), the navy
        // of a sea fight (value: the ships, bushou: the generals).
        kNavalBattle, kFieldBattle, kDeploy, kSeaFightNavy,
        // A benchmark's redraw of the national map before a phase end.
        kRedrawBeforePhaseEnd
    };

    struct Entry {
        Kind kind;
        std::string text;          // notice or question; empty for file choices
        bool focusSecond = false;  // questions: the second button had the focus
        GameFileChoice file;       // file choices
        int reserveIndex = -1;     // recruit question
        int answer = 0;            // the code returned (IDOK for notices;
                                   // files: IDOK chosen, IDCANCEL cancelled)
        std::string path;          // file choices: the path returned
        std::string title;         // event message: its heading
        int event = -1;            // timed event: its index
        std::vector<std::string> choices;  // choice question
        double number = 0.0;       // number question: the number returned
        int mode = -1;             // envoy visit
        int daimyou = -1;          // envoy visit, hostage choice: the other clan
        int value = 0;             // envoy visit: the hostage box; hostage
                                   // choice: the reserve index returned
        std::vector<int> bushou;   // surrender screen: the captured generals;
                                   // crew choice: the generals chosen
        std::vector<signed char> crops;       // harvest screen (answer: tax level)
        GameIncomeReport report;              // income report
        std::vector<GameTradeShipRow> ships;  // trade-ship return screen
        GameGunNotice gun;                    // gun notice (text: its text)
        std::string fates;         // battle results: the fates report (text: the battles)
        int shiro = -1;            // crew choice: the castle
        std::string details;       // fault reports: the diagnostic lines
    };

    // Queues the answer of the next question (IDYES, IDNO, IDOK, IDCANCEL,
    // or the tax level of the harvest screen).
    void PushAnswer(int answer);
    // Queues the next file choice: the path chosen, or an empty text to cancel.
    void PushPath(const std::string& path);
    // Queues the next envoy visit's hostage box (0/1) or the next hostage
    // choice's reserve index (the defaults: 0 and -1).
    void PushValue(int value);
    // Forgets entries and queued answers.
    void Reset();

    const std::vector<Entry>& Entries() const { return m_entries; }
    // Texts of all entries of one kind, in order.
    std::vector<std::string> Texts(Kind kind) const;

    void Notice(const char* text) override;
    int AskYesNo(const char* text, bool focusNo) override;
    int AskOkCancel(const char* text, bool focusCancel) override;
    void DebugNotice(const char* text) override;
    bool ChooseOpenFile(const GameFileChoice& choice, std::string* path) override;
    bool ChooseSaveFile(const GameFileChoice& choice, std::string* path) override;
    int AskRecruit(int reserveIndex, const char* question) override;
    void EventMessage(const char* title, const char* text) override;
    void TimedEventWindow(int event, const BYTE* hits) override;
    // Choice questions answer from the answer queue (a choice number, 0
    // when empty); number questions from the number queue (0 when empty).
    int AskChoice(const char* question, const std::vector<std::string>& choices) override;
    double AskNumber(const char* question) override;
    void PushNumber(double number);
    int AskEnvoyVisit(const char* caption, int mode, int daimyou, bool* hostage) override;
    int ChooseHostage(int daimyou, int* reserveIndex) override;
    void ShowSurrender(int count, const int* bushou) override;
    int ChooseTaxLevel(const std::vector<signed char>& crops) override;
    void ShowIncomeReport(const GameIncomeReport& report) override;
    void ShowTradeShipReturn(const std::vector<GameTradeShipRow>& rows) override;
    void ShowGunAcquired(const GameGunNotice& notice) override;
    // Answers with the generals queued by PushCrews (none queued: cancelled).
    bool ChooseBlockadeCrews(int shiro, std::vector<int>* chosen) override;
    void ShowBattleResults(const char* battles, const char* fates) override;
    // Battles in person play the next queued action script (then the
    // screens' default actions until the end); without one they are
    // recorded and left to the computer.
    bool FightSiegeInPerson(IGameSiegeTurns& siege, GameSiegeResult* result) override;
    bool FightBattleInPerson(int kind, IGameBattleTurns& battle) override;
    void PushBattleActions(const std::vector<int>& actions) { m_battleActions.push_back(actions); }
    // Deployments take the next queued lines (none queued: the computer deploys).
    bool DeployArmy(GameDeployment* deployment) override;
    void PushDeployment(const std::vector<int>& vanguard, const std::vector<int>& second, int headquarters);
    // The navy of a sea fight: the next queued crews with their ships (none
    // queued: cancelled).
    bool ChooseSeaFightNavy(int shiro, bool withGarrison, int* ships, std::vector<int>* generals) override;
    void PushSeaFightNavy(int ships, const std::vector<int>& generals);
    // Queues the next crew choice.
    void PushCrews(const std::vector<int>& crews) { m_crews.push_back(crews); }
    void ReportFault(const char* message, const char* details) override;
    void WriteLog(const char* text) override;
    void ShowPhaseCommands(const GamePhaseCommands& commands) override;
    void ShowCaption(const GameCaption& caption) override;
    void ShowClanRanking(const std::vector<GameClanRow>& rows) override;
    void ShowLog(const char* text) override;
    void BeginMonthEnd(int season) override;
    void ShowGeneralEvents(const char* deaths, const char* appearances) override;
    void ShowLongText(const char* title, const char* text,
                      const ZoBmp::CControlBmp* picture) override;
    void ShowWarshipsDone(const char* text) override;
    void BeginPlayerTurn(int phase) override;
    void RedrawBeforePhaseEnd() override;
    void ReturnToStartMenu() override;
    void EndProgram() override;

    // The last shown state of the turn flow's panel.
    GamePhaseCommands lastCommands;
    GameCaption lastCaption;
    std::vector<GameClanRow> lastRanking;
    bool lastPicture = false;  // the last long text came with a picture

private:
    int NextAnswer(int focused);
    void Record(Kind kind, const char* text);
    int Ask(Kind kind, const char* text, bool focusSecond, int first, int second);
    bool Choose(Kind kind, const GameFileChoice& choice, std::string* path);

    std::vector<Entry> m_entries;
    std::deque<int> m_answers;
    std::deque<std::string> m_paths;
    std::deque<double> m_numbers;
    std::deque<int> m_values;
    std::deque<std::vector<int>> m_crews;
    std::deque<std::vector<int>> m_battleActions;
    std::deque<GameDeployment> m_deployments;
    std::deque<std::pair<int, std::vector<int>>> m_navies;
};

// Installs a recorder for one scope and restores the previous interface.
class CScopedGameUi {
public:
    explicit CScopedGameUi(IGameUi* ui) : m_previous(SetGameUi(ui)) {}
    ~CScopedGameUi() { SetGameUi(m_previous); }
    CScopedGameUi(const CScopedGameUi&) = delete;
    CScopedGameUi& operator=(const CScopedGameUi&) = delete;

private:
    IGameUi* m_previous;
};
