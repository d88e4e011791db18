// The siege estimate's simulation: the assaults of CSiegeBattle::Assault and
// the month-end guns of CSiegeBattle::GunCounterattack, on compact copies of
// the soldier counts with the generator stepped locally. The computer players
// run it tens of thousands of times a month; every number, every draw and
// its order are those of SimulateSiegeMonthsOnCopies.
#include "SiegeBattle.h"

#include "Random.h"
#include "ScenarioTables.h"
#include "World.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int SIM_SIDE_MAX = 20;
// One assault's draws at most: its gain, two per general and the garrison's.
constexpr int SIM_DRAWS_MAX = 2 + 4 * SIM_SIDE_MAX;

// The generator's jumps of 0 .. SIM_DRAWS_MAX steps: an assault's draws come
// from its first state independently of one another.
struct SIM_JUMPS {
    MS_RAND_JUMP step[SIM_DRAWS_MAX + 1];
};
constexpr SIM_JUMPS MakeJumps()
{
    SIM_JUMPS jumps{};
    for (int k = 0; k <= SIM_DRAWS_MAX; ++k)
        jumps.step[k] = MsRandJump(k);
    return jumps;
}
constexpr SIM_JUMPS JUMPS = MakeJumps();

// MsRand() / 32767.0 by the number drawn.
const double* UniformTable()
{
    static const std::vector<double> table = [] {
        std::vector<double> t(MS_RAND_MAX + 1);
        for (int r = 0; r <= MS_RAND_MAX; ++r)
            t[static_cast<size_t>(r)] = r / 32767.0;
        return t;
    }();
    return table.data();
}

// The counts of one general the assaults change.
struct SIM_GENERAL {
    short ashigaruhei;
    short kibahei;
    short teppou;
};

// RoundHalfAway for values whose rounding fits an int (the counts here).
inline int RoundCount(double v)
{
    return v >= 0.0 ? static_cast<int>(v + 0.5) : -static_cast<int>(-v + 0.5);
}

inline int Soldiers(const SIM_GENERAL& b)
{
    return b.kibahei + b.ashigaruhei;
}

inline void Scale(short& count, double factor)
{
    count = static_cast<short>(RoundCount(count * factor));
}

inline void CapGuns(SIM_GENERAL& b)
{
    if (b.teppou > b.ashigaruhei)
        b.teppou = b.ashigaruhei;
}

class CSimulation {
public:
    CSimulation() : m_state(MsRandState()), m_uniform(UniformTable()) {}
    ~CSimulation() { MsSrand(m_state); }
    CSimulation(const CSimulation&) = delete;
    CSimulation& operator=(const CSimulation&) = delete;

    void Assault(int& garrison, int& progress);
    void GunCounterattack(int& progress);

    SIM_GENERAL m_attackers[SIM_SIDE_MAX];
    SIM_GENERAL m_defenders[SIM_SIDE_MAX];
    int m_attackerCount = 0;
    int m_defenderCount = 0;

private:
    double Uniform() { return m_uniform[MsRandStep(m_state)]; }

    unsigned int m_state;
    const double* m_uniform;
};

void CSimulation::Assault(int& garrison, int& progress)
{
    // The draws in order: the gain, each defender's foot and horse, the
    // garrison, each attacker's foot and horse.
    const int draws = 2 + 2 * (m_defenderCount + m_attackerCount);
    double u[SIM_DRAWS_MAX];
    for (int k = 0; k < draws; ++k) {
        const MS_RAND_JUMP& jump = JUMPS.step[k + 1];
        u[k] = m_uniform[((m_state * jump.mul + jump.add) >> 16) & 0x7FFFu];
    }
    m_state = m_state * JUMPS.step[draws].mul + JUMPS.step[draws].add;

    int a = 0, d = garrison;
    for (int k = 0; k < m_attackerCount; ++k)
        a += Soldiers(m_attackers[k]);
    for (int k = 0; k < m_defenderCount; ++k)
        d += Soldiers(m_defenders[k]);
    const double r = d > 0 ? static_cast<double>(a) / d : (a == 0 ? 1.0 : 10000.0);
    double gain = 2 * (r - 1) * (1 + (u[0] - 0.5) / 2);
    gain = std::min(10000.0, std::max(1.0, gain));
    progress += static_cast<int>(gain);

    const double* next = u + 1;
    int lost = 0;
    for (int k = 0; k < m_defenderCount; ++k, next += 2) {
        SIM_GENERAL& b = m_defenders[k];
        const int before = Soldiers(b);
        Scale(b.ashigaruhei, 0.92 + 0.08 * next[0]);
        Scale(b.kibahei, 0.92 + 0.08 * next[1]);
        CapGuns(b);
        lost += before - Soldiers(b);
    }
    const int before = garrison;
    garrison = RoundCount(garrison * (0.92 + 0.08 * *next++));
    lost += before - garrison;
    if (lost == 0)
        lost = 1;
    double f = a > 0 ? static_cast<double>(a - 2 * lost) / a : 0.0;
    if (f <= 0)
        f = 0;
    // (The attackers' guns play no part here.)
    for (int k = 0; k < m_attackerCount; ++k, next += 2) {
        SIM_GENERAL& b = m_attackers[k];
        Scale(b.ashigaruhei, std::min(1.0, (0.98 + 0.04 * next[0]) * f));
        Scale(b.kibahei, std::min(1.0, (0.98 + 0.04 * next[1]) * f));
    }
}

void CSimulation::GunCounterattack(int& progress)
{
    int guns = 0;
    for (int k = 0; k < m_defenderCount; ++k)
        guns += m_defenders[k].teppou;
    if (guns == 0 || progress <= 0)
        return;
    int a = 0;
    for (int k = 0; k < m_attackerCount; ++k)
        a += Soldiers(m_attackers[k]);
    double x = a > 0 ? static_cast<double>(guns) / a * 50 * (0.8 + 0.4 * Uniform()) * g_teppouKouka[3] / 10
                     : 10000.0;
    x = std::min(10000.0, std::max(1.0, x * 20));
    progress = std::max(0, progress - static_cast<int>(x));
}

void Copy(int count, const int* list, SIM_GENERAL* out, int& strength)
{
    for (int k = 0; k < count; ++k) {
        const CBushou& b = g_bushou[list[k]];
        out[k] = {b.ashigaruhei, b.kibahei, b.teppou};
        strength += 3 * b.kibahei + b.ashigaruhei;
    }
}

}  // namespace

int SimulateSiegeMonths(bool blockaded, int attacker, int shiro, int attackerCount, const int* attackers,
                        int defenderCount, const int* defenders)
{
    const CShiro& s = g_shiro[shiro];
    CSimulation sim;
    sim.m_attackerCount = std::max(0, std::min(attackerCount, SIM_SIDE_MAX));
    sim.m_defenderCount = std::max(0, std::min(defenderCount, SIM_SIDE_MAX));
    int sa = 0, sd = s.shubihei;
    Copy(sim.m_attackerCount, attackers, sim.m_attackers, sa);
    Copy(sim.m_defenderCount, defenders, sim.m_defenders, sd);
    if (s.level == 0 && sa < sd)
        return SIEGE_IMPOSSIBLE;
    const int target = s.level * 100;
    const int initial = s.siegeProgress;
    int progress = initial;
    int garrison = s.shubihei;
    CSiegeBattle probe;
    probe.m_shiro = shiro;
    probe.m_attacker = attacker;
    probe.Init();
    int per = probe.GetAssaultsPerMonth();
    if (blockaded && (g_shiroInit[shiro].flags & SHIRO_FLAG_WATER_ROUTE))
        per = 5;
    for (int m = 0; m < 12; ++m) {
        for (int k = 0; k < per && progress < target; ++k)
            sim.Assault(garrison, progress);
        if (progress >= target)
            return m + 1;
        sim.GunCounterattack(progress);
    }
    if (progress == initial)
        return SIEGE_NO_PROGRESS;
    return static_cast<int>(static_cast<double>(target - initial) * 12 / (progress - initial)) + 1;
}
