// One field battle (野戦) between two armies, turn by turn: the set-up with
// the lines and a possible surprise attack, the computer's choice of action,
// volleys, attacks, recovery, defeat losses and deaths in battle.
#pragma once

#include "ZoBase.h"

#include "Afx.h"
#include "BattleUnit.h"

class CMilitaryPhase;

constexpr int FIELD_SIDE_MAX = 20;  // generals a side
constexpr int FIELD_LINE_COUNT = 3;
constexpr int FIELD_LINE_UNITS = 20;

// Actions of a side in a turn.
enum {
    FIELD_WAIT = 0,
    FIELD_ADVANCE = 1,
    FIELD_ATTACK = 2,
    FIELD_VOLLEY = 3,
    FIELD_SWAP = 4,
    FIELD_RETREAT = 5,
};
// Exchanges until a line of morale `real` (`trial` after one more exchange)
// is routed: 100 when it loses none, else nearest(100 / loss / share), its
// share of the side's soldiers counting; the most negative int when that
// share is 0. By default the line is its whole side.
int ExchangesToRout(int real, int trial, int lineSoldiers = 1, int sideSoldiers = 1);

static_assert(FIELD_WAIT == BATTLE_WAIT && FIELD_ADVANCE == BATTLE_ADVANCE, "the engines' shared turn rules");

// What a battle screen shows of a running battle: the lines' lists coloured
// for a moment, the messages of an interactive battle.
class IBattleObserver {
public:
    virtual ~IBattleObserver() = default;
    // Colours the list of one side's line (red, green, blue 0-255).
    virtual void ColourLine(int side, int line, int red, int green, int blue) = 0;
    // Shows and redraws the battle window.
    virtual void Redraw() = 0;
    // Waits the given milliseconds (the screens sleep; tests do nothing).
    virtual void Pause(int milliseconds) = 0;
    // A message of an interactive battle.
    virtual void Message(const char* text) = 0;
};

class CFieldBattle {
public:
    CFieldBattle() = default;
    virtual ~CFieldBattle() = default;

    // Sets up the battle from the sides the caller filled in.
    void Init();

    int GetLineSoldiers(int side, int line) const;
    int CountActiveUnits(int side, int line) const;
    int GetLineGuns(int side, int line) const;
    int GetLineMorale(int side, int line, bool trial) const;
    bool CanSwapLines(int side) const;
    void SwapLines(int side);
    int GetFrontLine(int side) const;
    void SimulateExchange();
    int DecideAction(int side);
    // Both sides' choices in turn, as DecideAction(0) then DecideAction(1)
    // would make them (the same draws); a side 1 facing a retreat gets
    // FIELD_RETREAT or FIELD_WAIT.
    void DecideActions(int actions[2]);
    // One turn: -1 going on, 0 draw, 1 side 0 wins, 2 side 1 wins. The
    // actions may be changed (blocked advances become waits).
    int PlayTurn(int actions[2]);
    bool FireTeppou(int mask, bool trial);
    void Attack(const BYTE swapping[2], int broken[2], bool trial);
    void ApplyDefeatLosses(int result);
    void ResolveUchijini(int result);
    void GetTotalSoldiers(int out[2]) const;

    // The side fighting from the front of its headquarters line, -1 none.
    int SurprisedSide() const;

    CMilitaryPhase* m_phase = nullptr;
    IBattleObserver* m_observer = nullptr;
    int m_attackSide = 0;  // 0 both attack; 1 side 0 attacks; 2 side 1 attacks
    int m_bushouCount[2] = {};
    int m_bushouList[2][FIELD_SIDE_MAX] = {};
    int m_garrisonShiro[2] = {-1, -1};
    int m_kuni[2] = {-1, -1};
    int m_lineCount[2][FIELD_LINE_COUNT] = {};
    int m_lines[2][FIELD_LINE_COUNT][FIELD_LINE_UNITS] = {};
    int m_position[2] = {};
    int m_frontLine[2] = {};
    int m_morale[2][FIELD_LINE_COUNT][FIELD_LINE_UNITS] = {};
    int m_trialMorale[2][FIELD_LINE_COUNT][FIELD_LINE_UNITS] = {};
    int m_daimyou[2] = {};
    int m_kibaTotal[2] = {};
    int m_ashigaruTotal[2] = {};
    int m_teppouTotal[2] = {};
    bool m_interactive = false;
    bool m_rain = false;
    int m_turn = 0;
    int m_surpriseSide = 0;  // 0 none, 1 side 0 surprised side 1, 2 the reverse
    int m_surpriseBushou = -1;
    int m_surpriseTurns = 0;
    int m_command[2] = {};
    CString m_title;
    // The trial exchange is only made when a choice reads it: SimulateExchange
    // steps the generator past its draws and the choice makes it later from
    // the kept state, with the same numbers (the computer's battles). Such a
    // battle also draws up its lines only when they are read (below).
    bool m_deferTrial = false;

private:
    // The trial exchange itself, drawing as it goes.
    void RunTrial();
    // The draws RunTrial would make now.
    long long TrialDraws() const;
    // A line's trial morale: told from the kept state where that can be
    // done (below), else the deferred trial is made first.
    int TrialLineMorale(int side, int line);
    // While the trial is deferred: one line's trial morale worked out from
    // the kept state without making the whole trial, with the same draws;
    // false where only the whole trial can tell (a unit the shuffle's order
    // matters for). The engaged line's figure is kept for the turn's other
    // choices.
    bool TellTrialMorale(int side, int line, int& value) const;
    // The attack's figures of both engaged lines: strength (0 without a
    // line, at least 1 with one), the cavalry's strength, cavalry and foot.
    void AttackStrengths(double strength[2], double cavalryStrength[2], int cavalry[2], int foot[2]) const;
    int m_lineTold[2] = {-1, -1};
    int m_moraleTold[2] = {};
    bool m_trialPending = false;
    // A computer's battle without a surprise draws up its lines only when
    // something reads them (a battle that ends with a retreat at once never
    // does): Init makes the deployment's draws, keeps the generator's state
    // from before them and sets the lines' counts and the front lines, whose
    // guns it knows from the generals'; the deployment is made later from
    // the kept state, with the same lines.
    void PlanLines(const int gunners[2]);
    void DeployLines();
    // Draws up the lines if they are not yet; `choosing` while the sides
    // choose (their figures are then kept, below).
    void EnsureDeployed(bool choosing);
    // A computer's battle keeps its lines' figures while the sides choose:
    // nothing moves from the trial's draws to the turn's first volley, and
    // one walk over the lines gives every sum the choices and the trial ask
    // for. The turn drops them before it moves anything.
    struct LineFigures {
        int soldiers = 0;  // of the units still fighting
        int guns = 0;      // of the generals still fighting
        int active = 0;    // units still fighting
        int morale = 0;    // of every unit
        int power = 0;     // of the units still fighting
    };
    void KeepFigures();
    LineFigures m_figures[2][FIELD_LINE_COUNT];
    bool m_figuresKept = false;
    bool m_deployed = true;
    bool m_frontGuns[2] = {};
    unsigned int m_deployState = 0;
    unsigned int m_trialState = 0;
    // The choice of a side; `power` holds both sides' power once summed (-1
    // before); with `retreatOnly` only whether the side retreats.
    int Decide(int side, int power[2], bool retreatOnly);
    void Deploy(int side);
    bool DeployByPlayer(int side);
    int EngagedLine(int side) const;
    void FallBack();
    void ShowMessage(const char* text) const;
};
