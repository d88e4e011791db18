// The turns of a siege month the player's clan fights in person: the
// computer defenders' opening when the player attacks (sea fight, sally,
// withdrawals), five turns of assault or waiting, the defending player's
// challenges, and the screen's status (buttons, notices, turn line, end of
// the siege, lists, progress and food boards). The siege screen and scripted
// runs drive it.
#pragma once

#include "GameUi.h"
#include "SiegeBattle.h"

#include <string>
#include <vector>

class CMilitaryPhase;

// What the siege screen shows besides the driver's status: it is told when
// to show itself at once, to take the refreshed status, and to close.
class ISiegeView {
public:
    virtual ~ISiegeView() = default;
    virtual void ShowNow() = 0;
    virtual void Refreshed() = 0;
    virtual void Close() = 0;
};

enum {
    SIEGE_WAIT = 0,
    SIEGE_ASSAULT = 1,
    SIEGE_FIELD_CHALLENGE = 3,
    SIEGE_SEA_CHALLENGE = 4,
};

class CSiegeTurnDriver : public IGameSiegeTurns {
public:
    CSiegeTurnDriver(CMilitaryPhase* phase, int shiro, BYTE navalFightDone);

    // IGameBattleTurns / IGameSiegeTurns: Start is Setup then Opening.
    void Start() override;
    int Result() const override { return Ended() ? m_outcome : -1; }
    bool IsEnabled(int action) const override;
    int DefaultAction() const override { return SIEGE_WAIT; }
    bool Act(int action) override;
    int Shiro() const override { return m_shiro; }
    bool PlayerDefends() const override { return m_playerDefends; }
    bool Ended() const override { return m_ended || m_closed; }
    void GetOutcome(GameSiegeResult* result) const override;

    // The engine, the flags and the first status.
    void Setup();
    // The computer defenders act first when the player attacks.
    void Opening();
    // One turn: stance 1 assault, 0 wait (the attacker's choice when the
    // player defends).
    void DoSiegeTurn(int stance);
    // The challenges of the defending player.
    void ChallengeField();
    void ChallengeSea();
    // After the player sent generals out of the castle.
    void AfterRetreat();
    // Recomputes the status below and tells the view.
    void Refresh();

    ISiegeView* m_view = nullptr;
    CSiegeBattle m_siege;
    CString m_log;

    // Status for the screen.
    int m_turn = 1;
    bool m_mayChallengeLand = true;
    bool m_maySea = false;
    bool m_assaultsExhausted = false;  // static 1285 shown, 強襲 disabled
    bool m_suppliedBySea = false;      // static 1283 shown, 待機 plain
    std::string m_waitText;
    std::string m_turnLine;
    std::string m_blockadeShips, m_stationedShips;  // statics 1248, 1247
    std::string m_besiegerTotal, m_defenderTotal;   // statics 1294, 1295
    std::string m_routeLine;                        // static 1284
    std::vector<std::vector<std::string>> m_besiegerRows, m_defenderRows;
    std::vector<int> m_besiegerData, m_defenderData;
    std::vector<std::string> m_progressLines;  // the heading, then one per level
    std::string m_foodLines[2];

    int m_outcome = 0;
    int m_fieldResult = -1;
    int m_seaResult = -1;
    bool m_withdrawn = false;
    bool m_ended = false;

private:
    void CloseScreen();
    void ShowNow();
    int Defenders(int* list) const;

    CMilitaryPhase* m_phase;
    int m_shiro;
    BYTE m_navalFightDone;
    bool m_playerDefends = false;
    bool m_closed = false;
};

// The progress board's lines for a castle of `scale` levels: the heading,
// then level i = 0 .. scale - 1 with its word and progress - (scale - 1 - i)
// x 100 as "陥落" from 100, else "%d%%" (at least 0).
std::vector<std::string> SiegeProgressLines(int scale, int progress);
