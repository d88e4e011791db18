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

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The uniform number MsRand() / 32767.0 and the losses' factors made of it,
// each computed as the assault computes it (same operations, same bits).
// Computed rather than looked up: a table of every draw's value misses the
// caches on nearly every draw.
inline double UniformOf(unsigned r)
{
    return static_cast<int>(r) / 32767.0;
}
inline double DefenderFactor(unsigned r)  // 0.92 + 0.08 u
{
    return 0.92 + 0.08 * UniformOf(r);
}
inline double AttackerFactor(unsigned r)  // 0.98 + 0.04 u (before the army's share)
{
    return 0.98 + 0.04 * UniformOf(r);
}

#if defined(__SSE2__)
// The factors base + scale x u of two draws, as the scalar forms give them.
inline __m128d FactorPair(unsigned r0, unsigned r1, double base, double scale)
{
    const __m128d u = _mm_div_pd(_mm_cvtepi32_pd(_mm_set_epi32(0, 0, static_cast<int>(r1), static_cast<int>(r0))),
                                 _mm_set1_pd(32767.0));
    return _mm_add_pd(_mm_set1_pd(base), _mm_mul_pd(_mm_set1_pd(scale), u));
}
#endif

// RoundHalfAway for values whose rounding fits an int (the counts here).
inline int RoundCount(double v)
{
    return v >= 0.0 ? static_cast<int>(v + 0.5) : -static_cast<int>(-v + 0.5);
}

// count x factor rounded, in the count's type (short).
inline int Scaled(int count, double factor)
{
    return static_cast<short>(RoundCount(count * factor));
}

// One side's generals: foot and horse of each in turn (short values), and
// the defenders' guns.
struct SIM_SIDE {
    int count = 0;
    int soldiers[2 * SIM_SIDE_MAX];
    int teppou[SIM_SIDE_MAX];
    int sum = 0;  // of the soldiers, kept up to date
};

class CSimulation {
public:
    CSimulation() : m_state(MsRandState()) {}
    ~CSimulation() { MsSrand(m_state); }
    CSimulation(const CSimulation&) = delete;
    CSimulation& operator=(const CSimulation&) = delete;

    // Copies the generals' counts; the sum of their strengths is added to
    // `strength`.
    void Copy(SIM_SIDE& side, int count, const int* list, int& strength);
    void Assault(int& garrison, int& progress);
    void GunCounterattack(int& progress);
    // After the copies: the generator's jump over one assault's draws.
    void Prepare()
    {
        m_assaultJump = JUMPS.step[2 + 2 * (m_defenders.count + m_attackers.count)];
    }
    // Whether no attacker has soldiers left (and no count is negative);
    // then the rest of the simulation, from the assault of the month given,
    // is counted rather than played: the month the castle falls in, else 0
    // with the progress after the twelfth month.
    bool AttackersGone() const;
    int FinishWithoutAttackers(int month, int assault, int per, int target, int& progress);
#if defined(__SSE2__)
    // Whether the siege is one general without negative counts against the
    // garrison alone, which RunLoneAttacker plays.
    bool LoneAttacker() const
    {
        return m_attackers.count == 1 && m_defenders.count == 0 && m_noneNegative;
    }
    // The twelve months of such a siege as the assaults above play them, with
    // the counts kept in registers: the month the castle falls in, else 0.
    int RunLoneAttacker(int per, int target, int garrison, int& progress);
#endif

    SIM_SIDE m_attackers;
    SIM_SIDE m_defenders;
    // No count is negative: every scaled count is then count x factor + 0.5
    // truncated, two at a time.
    bool m_noneNegative = true;
    bool m_noGunsNegative = true;  // nor any defender's guns

private:
    // The draw k steps after the assault's first state s.
    static unsigned Draw(unsigned s, int k)
    {
        const MS_RAND_JUMP& jump = JUMPS.step[k + 1];
        return ((s * jump.mul + jump.add) >> 16) & 0x7FFFu;
    }
    int LoseDefenders(unsigned s);
    void LoseAttackers(unsigned s, int first, double f);

    unsigned int m_state;
    MS_RAND_JUMP m_assaultJump{1u, 0u};
};

void CSimulation::Copy(SIM_SIDE& side, int count, const int* list, int& strength)
{
    side.count = std::max(0, std::min(count, SIM_SIDE_MAX));
    for (int k = 0; k < side.count; ++k) {
        const CBushou& b = g_bushou[list[k]];
        side.soldiers[2 * k] = b.ashigaruhei;
        side.soldiers[2 * k + 1] = b.kibahei;
        side.teppou[k] = b.teppou;
        side.sum += b.ashigaruhei + b.kibahei;
        strength += 3 * b.kibahei + b.ashigaruhei;
        m_noneNegative = m_noneNegative && b.ashigaruhei >= 0 && b.kibahei >= 0;
        m_noGunsNegative = m_noGunsNegative && b.teppou >= 0;
    }
}

bool CSimulation::AttackersGone() const
{
    return m_noneNegative && m_noGunsNegative && m_attackers.sum == 0;
}

// Without attacking soldiers every assault gains 1 and leaves the attackers
// without soldiers; the defenders' guns, kept above 0 exactly by those with
// guns and foot soldiers, throw the progress back at each month's end
// without a draw. The months are counted so, and the generator jumps over
// the draws the assaults would make.
int CSimulation::FinishWithoutAttackers(int month, int assault, int per, int target, int& progress)
{
    bool guns = false;
    for (int k = 0; k < m_defenders.count; ++k)
        guns = guns || (m_defenders.teppou[k] >= 1 && m_defenders.soldiers[2 * k] >= 1);
    const long long draws = 2 + 2 * (m_defenders.count + m_attackers.count);
    long long assaults = 0;
    int result = 0;
    for (int m = month; m < 12 && result == 0; ++m, assault = 0) {
        // The month's remaining assaults, each gaining 1, until the target.
        const int gained = std::max(0, std::min(per - assault, target - progress));
        progress += gained;
        assaults += gained;
        if (progress >= target)
            result = m + 1;
        else if (guns && progress > 0)
            progress = std::max(0, progress - 10000);
    }
    const MS_RAND_JUMP jump = MsRandJump(assaults * draws);
    m_state = m_state * jump.mul + jump.add;
    return result;
}

#if defined(__SSE2__)
// Assault with one attacking general and no defending ones: the draws are
// the gain, the garrison and the general's foot and horse; without
// defending generals there are no guns, so the months end without a draw.
int CSimulation::RunLoneAttacker(int per, int target, int garrison, int& progress)
{
    __m128i counts = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(m_attackers.soldiers));
    int a = m_attackers.sum;
    unsigned state = m_state;
    const MS_RAND_JUMP jump = m_assaultJump;
    const __m128d half = _mm_set1_pd(0.5), one = _mm_set1_pd(1.0);
    for (int m = 0; m < 12; ++m) {
        for (int k = 0; k < per && progress < target; ++k) {
            if (a == 0) {
                m_state = state;
                m_attackers.sum = 0;
                return FinishWithoutAttackers(m, k, per, target, progress);
            }
            const unsigned s = state;
            state = s * jump.mul + jump.add;
            const int d = garrison;
            if (d > 0 && a <= d) {
                ++progress;
            } else {
                const double r = d > 0 ? static_cast<double>(a) / d : 10000.0;
                double gain = 2 * (r - 1) * (1 + (UniformOf(Draw(s, 0)) - 0.5) / 2);
                gain = std::min(10000.0, std::max(1.0, gain));
                progress += static_cast<int>(gain);
            }
            const int before = garrison;
            garrison = RoundCount(garrison * DefenderFactor(Draw(s, 1)));
            int lost = before - garrison;
            if (lost == 0)
                lost = 1;
            double f = static_cast<double>(a - 2 * lost) / a;
            if (f <= 0) {
                counts = _mm_setzero_si128();
                a = 0;
                continue;
            }
            const __m128d raw = FactorPair(Draw(s, 2), Draw(s, 3), 0.98, 0.04);
            const __m128d fa = _mm_min_pd(_mm_mul_pd(raw, _mm_set1_pd(f)), one);
            counts = _mm_cvttpd_epi32(_mm_add_pd(_mm_mul_pd(_mm_cvtepi32_pd(counts), fa), half));
            a = _mm_cvtsi128_si32(counts) + _mm_cvtsi128_si32(_mm_shuffle_epi32(counts, 1));
        }
        if (progress >= target) {
            m_state = state;
            return m + 1;
        }
    }
    m_state = state;
    return 0;
}
#endif

// The defenders' losses by draws 1 .. 2 x count: each general's foot, then
// horse, his guns capped by his foot. Returns the soldiers lost.
int CSimulation::LoseDefenders(unsigned s)
{
    SIM_SIDE& d = m_defenders;
    int lost = 0;
#if defined(__SSE2__)
    if (m_noneNegative) {
        const __m128d half = _mm_set1_pd(0.5);
        __m128i before = _mm_setzero_si128(), after = _mm_setzero_si128();
        for (int k = 0; k < d.count; ++k) {
            int* pair = d.soldiers + 2 * k;
            const __m128i counts = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(pair));
            const __m128d f = FactorPair(Draw(s, 1 + 2 * k), Draw(s, 2 + 2 * k), 0.92, 0.08);
            const __m128i scaled = _mm_cvttpd_epi32(_mm_add_pd(_mm_mul_pd(_mm_cvtepi32_pd(counts), f), half));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(pair), scaled);
            before = _mm_add_epi32(before, counts);
            after = _mm_add_epi32(after, scaled);
            d.teppou[k] = std::min(d.teppou[k], pair[0]);
        }
        const __m128i diff = _mm_sub_epi32(before, after);
        lost = _mm_cvtsi128_si32(diff) + _mm_cvtsi128_si32(_mm_shuffle_epi32(diff, 1));
        d.sum -= lost;
        return lost;
    }
#endif
    for (int k = 0; k < d.count; ++k) {
        int* pair = d.soldiers + 2 * k;
        const int before = pair[0] + pair[1];
        pair[0] = Scaled(pair[0], DefenderFactor(Draw(s, 1 + 2 * k)));
        pair[1] = Scaled(pair[1], DefenderFactor(Draw(s, 2 + 2 * k)));
        d.teppou[k] = std::min(d.teppou[k], pair[0]);
        lost += before - (pair[0] + pair[1]);
    }
    d.sum -= lost;
    return lost;
}

// The attackers' losses by draws first .. first + 2 x count - 1: each
// general's foot, then horse, by min(1, factor x f). Their guns play no part.
void CSimulation::LoseAttackers(unsigned s, int first, double f)
{
    SIM_SIDE& a = m_attackers;
    if (m_noneNegative && f == 0) {
        // count x 0 rounds to 0 whatever the draw.
        std::fill(a.soldiers, a.soldiers + 2 * a.count, 0);
        a.sum = 0;
        return;
    }
#if defined(__SSE2__)
    if (m_noneNegative) {
        const __m128d half = _mm_set1_pd(0.5), one = _mm_set1_pd(1.0), share = _mm_set1_pd(f);
        __m128i sum = _mm_setzero_si128();
        for (int k = 0; k < a.count; ++k) {
            int* pair = a.soldiers + 2 * k;
            const __m128i counts = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(pair));
            const __m128d raw = FactorPair(Draw(s, first + 2 * k), Draw(s, first + 2 * k + 1), 0.98, 0.04);
            // min(1.0, x) is x when x < 1.0, else 1.0: MINPD's x < 1.0 ? x : 1.0.
            const __m128d fa = _mm_min_pd(_mm_mul_pd(raw, share), one);
            const __m128i scaled = _mm_cvttpd_epi32(_mm_add_pd(_mm_mul_pd(_mm_cvtepi32_pd(counts), fa), half));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(pair), scaled);
            sum = _mm_add_epi32(sum, scaled);
        }
        a.sum = _mm_cvtsi128_si32(sum) + _mm_cvtsi128_si32(_mm_shuffle_epi32(sum, 1));
        return;
    }
#endif
    for (int k = 0; k < a.count; ++k) {
        int* pair = a.soldiers + 2 * k;
        pair[0] = Scaled(pair[0], std::min(1.0, AttackerFactor(Draw(s, first + 2 * k)) * f));
        pair[1] = Scaled(pair[1], std::min(1.0, AttackerFactor(Draw(s, first + 2 * k + 1)) * f));
    }
    a.sum = 0;
    for (int k = 0; k < 2 * a.count; ++k)
        a.sum += a.soldiers[k];
}

void CSimulation::Assault(int& garrison, int& progress)
{
    // The draws in order: the gain, each defender's foot and horse, the
    // garrison, each attacker's foot and horse.
    const unsigned s = m_state;
    m_state = s * m_assaultJump.mul + m_assaultJump.add;

    const int a = m_attackers.sum;
    const int d = garrison + m_defenders.sum;
    if (d > 0 && a <= d) {
        // a / d is at most 1 and the gain 2 (a / d - 1) x (0.75 .. 1.25) at
        // most 0: 1 whatever the draw.
        ++progress;
    } else {
        const double r = d > 0 ? static_cast<double>(a) / d : (a == 0 ? 1.0 : 10000.0);
        double gain = 2 * (r - 1) * (1 + (UniformOf(Draw(s, 0)) - 0.5) / 2);
        gain = std::min(10000.0, std::max(1.0, gain));
        progress += static_cast<int>(gain);
    }

    int lost = LoseDefenders(s);
    const int garrisonDraw = 1 + 2 * m_defenders.count;
    const int before = garrison;
    garrison = RoundCount(garrison * DefenderFactor(Draw(s, garrisonDraw)));
    lost += before - garrison;
    if (lost == 0)
        lost = 1;
    double f = a > 0 ? static_cast<double>(a - 2 * lost) / a : 0.0;
    if (f <= 0)
        f = 0;
    LoseAttackers(s, garrisonDraw + 1, f);
}

void CSimulation::GunCounterattack(int& progress)
{
    int guns = 0;
    for (int k = 0; k < m_defenders.count; ++k)
        guns += m_defenders.teppou[k];
    if (guns == 0 || progress <= 0)
        return;
    const int a = m_attackers.sum;
    double x = a > 0 ? static_cast<double>(guns) / a * 50 * (0.8 + 0.4 * UniformOf(static_cast<unsigned>(MsRandStep(m_state)))) *
                           g_teppouKouka[3] / 10
                     : 10000.0;
    x = std::min(10000.0, std::max(1.0, x * 20));
    progress = std::max(0, progress - static_cast<int>(x));
}

}  // namespace

int EstimateAssaultsPerMonth(bool blockaded, int attacker, int shiro)
{
    if (blockaded && (g_shiroInit[shiro].flags & SHIRO_FLAG_WATER_ROUTE))
        return 5;
    // The approach as a siege set up now finds it: the castle's besiegers',
    // whoever the attacker given is.
    static_cast<void>(attacker);
    const CShiro& s = g_shiro[shiro];
    int approachShiro = -1;
    return AssaultsPerMonthOf(FindSiegeApproach(shiro, GetTopDaimyou(s.houiDaimyou), BlockadedByBesiegers(s),
                                                approachShiro));
}

int SimulateSiegeMonths(bool blockaded, int attacker, int shiro, int attackerCount, const int* attackers,
                        int defenderCount, const int* defenders)
{
    const CShiro& s = g_shiro[shiro];
    CSimulation sim;
    int sa = 0, sd = s.shubihei;
    sim.Copy(sim.m_attackers, attackerCount, attackers, sa);
    sim.Copy(sim.m_defenders, defenderCount, defenders, sd);
    sim.Prepare();
    if (s.level == 0 && sa < sd)
        return SIEGE_IMPOSSIBLE;
    const int target = s.level * 100;
    const int initial = s.siegeProgress;
    int progress = initial;
    int garrison = s.shubihei;
    const int per = EstimateAssaultsPerMonth(blockaded, attacker, shiro);
    // The months of a castle not taken within twelve, by the progress made.
    auto extrapolated = [&] {
        if (progress == initial)
            return SIEGE_NO_PROGRESS;
        return static_cast<int>(static_cast<double>(target - initial) * 12 / (progress - initial)) + 1;
    };
#if defined(__SSE2__)
    if (sim.LoneAttacker()) {
        const int taken = sim.RunLoneAttacker(per, target, garrison, progress);
        return taken > 0 ? taken : extrapolated();
    }
#endif
    for (int m = 0; m < 12; ++m) {
        for (int k = 0; k < per && progress < target; ++k) {
            if (sim.AttackersGone()) {
                const int taken = sim.FinishWithoutAttackers(m, k, per, target, progress);
                return taken > 0 ? taken : extrapolated();
            }
            sim.Assault(garrison, progress);
        }
        if (progress >= target)
            return m + 1;
        sim.GunCounterattack(progress);
    }
    return extrapolated();
}
