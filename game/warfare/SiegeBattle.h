// One besieged castle for one month (攻城戦): assaults, starving, stratagems,
// the defenders' guns at the month end and the computer's siege decisions;
// and the estimates of how many months a siege would take.
#pragma once

#include "ZoBase.h"

#include "Afx.h"

class CBushou;
class CShiro;

constexpr int SIEGE_NOT_BESIEGED = 1000;  // starvation estimate without besiegers
constexpr int SIEGE_NO_FOOD_NEEDED = 10000;
constexpr int SIEGE_IMPOSSIBLE = 10000;   // scale 0 and too weak to take it
constexpr int SIEGE_NO_PROGRESS = 10001;  // no progress in twelve months

class CSiegeBattle {
public:
    CSiegeBattle() = default;
    virtual ~CSiegeBattle() = default;

    // The defenders, and the state the besiegers' approach is found from
    // when it is first asked for (most sieges of the computer end in the
    // sally, before any assault).
    void Init();
    void RefreshDefenders();
    // The besiegers' approach (m_approachKind, m_approachShiro) as the castle
    // stood at Init: the first call finds it, later ones keep it.
    void FindApproach();
    int GetAssaultsPerMonth();
    // A whole month for the computer: 0 holds, 1 taken, 2 starved.
    int AutoResolve();
    // The defenders send away the strongest of them while starving the rest
    // out would take longer than taking the castle without them.
    void ConsiderWithdrawal(bool show);
    // One turn: 1 assault, 0 wait. 0 the castle holds, 1 taken, 2 starved.
    int PlayTurn(int stance);
    // 0, or 2 when a granary raid leaves no food.
    int TryStratagems(int stance, bool write, bool* happened, int turn);
    bool EndMonth();
    bool ChooseAssault();
    bool WantsSally() const;
    bool WantsNavalFight() const;

    // Asks the caches for the records a siege of the castle reads first (its
    // generals' and besiegers' counts and states, the two clans' masters
    // and names), ahead of its turn.
    static void PrefetchRecords(int shiro);
    // Asks the caches for the castle's own records that PrefetchRecords and
    // the siege's first choices read (its lists of generals, its flags): a
    // siege ahead of PrefetchRecords, so that it finds them there.
    static void PrefetchCastle(int shiro);

    // Works on general records (the live ones or copies).
    static bool GunCounterattack(int attackerCount, CBushou* const* attackers, int defenderCount,
                                 CBushou* const* defenders, int& progress);
    static void Assault(int attackerCount, CBushou* const* attackers, int defenderCount,
                        CBushou* const* defenders, int& garrison, int& progress);

    int m_shiro = -1;
    int m_attacker = -1;
    int m_approachKind = 0x7FFF;  // after FindApproach
    int m_approachShiro = -1;
    int m_assaultsUsed = 0;
    BYTE m_navalFightDone = 0;
    int m_defenderCount = 0;
    // The first m_defenderCount are the defenders; the rest is never read,
    // and a siege set up for every besieged castle of the month leaves it
    // as it is.
    int m_defenders[20];
    CString* m_log = nullptr;

private:
    bool IsSuppliedBySea() const;
    void AppendLog(const char* text) const;

    // The state at Init that the approach depends on: the besiegers' top
    // clan, and whether the besiegers blockade the castle.
    int m_besiegerTop = -1;
    bool m_blockadedByBesiegers = false;
    bool m_approachFound = false;
};

// Months until the castle starves: 1000 without besiegers (besiegers' soldiers
// -1), 1 without food, 10000 without defenders. -1 for the defenders means the
// castle's soldiers.
int EstimateStarvationMonths(int shiro, int besiegers, int defenders);
// Months of assaults (at most 12 simulated on copies) until the castle falls.
int SimulateSiegeMonths(bool blockaded, int attacker, int shiro, int attackerCount, const int* attackers,
                        int defenderCount, const int* defenders);
// The same on copies of the general records through CSiegeBattle::Assault;
// SimulateSiegeMonths (SiegeSimulation.cpp) works on the soldier counts
// alone and must give the same months and draws.
int SimulateSiegeMonthsOnCopies(bool blockaded, int attacker, int shiro, int attackerCount, const int* attackers,
                                int defenderCount, const int* defenders);
// Whether the castle's besiegers blockade it too.
bool BlockadedByBesiegers(const CShiro& s);
// The besiegers' approach to the castle: the neighbour of their top clan by
// the best route kind (broad before narrow before mountain before sea, the
// first listed among equals), or at once the first sea route of theirs when
// they blockade the castle; 0x7FFF and no neighbour (-1) without one.
int FindSiegeApproach(int shiro, int besiegerTop, bool blockadedByBesiegers, int& approachShiro);
// Assaults a month by the approach's route kind.
int AssaultsPerMonthOf(int approachKind);
// The assaults a month of the estimates: by the castle's approach, 5 on a
// blockaded port.
int EstimateAssaultsPerMonth(bool blockaded, int attacker, int shiro);
// The shorter of assault and starvation. attacker, counts -1: the castle's
// own; blockade mode 0 the castle's state, 1 blockaded, other not.
int EstimateSiegeMonths(int attacker, int shiro, int attackerCount, const int* attackers, int defenderCount,
                        const int* defenders, int blockadeMode, bool* byAssault);
