/*
 * Resolves a castle siege in monthly rounds of up to five turns, working directly on the global
 * castle and general records. Each turn lets defenders slip away, picks assault or waiting, plays
 * it, then lets one side scheme; a month that settles nothing ends with the defenders' guns
 * undoing siege progress. Those choices rest on forecasts that run the same assault and gun
 * routines on copies of the generals. Init must run first, because it fills the defender list and
 * the cached besieger facts that the other steps read. Forecasts draw from the same random source
 * as live play, so adding, dropping or reordering calls changes later results.
 */
#include "SiegeBattle.h"

#include "FieldBattle.h"
#include "Random.h"
#include "Retreat.h"
#include "Rounding.h"
#include "ScenarioTables.h"
#include "SortList.h"
#include "WordAssign.h"
#include "World.h"
#include "WorldFormulas.h"
#include "WorldUtil.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <vector>

namespace {

double Uniform()
{
    return MsRand() / 32767.0;
}

int Soldiers(const CBushou& b)
{
    return b.kibahei + b.ashigaruhei;
}

// Weighs each kibahei as three men: 100 kibahei with 200 ashigaruhei give 500 here but 300 in
// Soldiers. Rankings and the level 0 forecast use this weight; losses and assault ratios use the
// plain head count.
int Strength(const CBushou& b)
{
    return 3 * b.kibahei + b.ashigaruhei;
}

bool IsPort(int shiro)
{
    return (g_shiroInit[shiro].flags & SHIRO_FLAG_WATER_ROUTE) != 0;
}

bool IsSeaBase(int shiro)
{
    return (g_shiroInit[shiro].flags & SHIRO_FLAG_SEA_BASE) != 0;
}

// count x factor rounded half away from zero, in the count's type.
void Scale(short& count, double factor)
{
    count = static_cast<short>(RoundHalfAway(count * factor));
}

// Keeps teppou from exceeding ashigaruhei, so it has to follow every step that shrinks
// ashigaruhei.
void CapGuns(CBushou& b)
{
    if (b.teppou > b.ashigaruhei)
        b.teppou = b.ashigaruhei;
}

}  // namespace

// A fuusaDaimyou of -1 means nobody blockades the port. While this holds, PlayTurn uses up no
// food, no defender withdraws, and ChooseAssault attacks as long as assaults remain.
bool CSiegeBattle::IsSuppliedBySea() const
{
    return IsPort(m_shiro) && g_shiro[m_shiro].fuusaDaimyou == -1;
}

// m_defenders is a filtered snapshot of the castle's list, not a live view. After anything changes
// a general's withdrawn flag or prisoner status, this has to run again before the list is used.
void CSiegeBattle::RefreshDefenders()
{
    const CShiro& s = g_shiro[m_shiro];
    m_defenderCount = 0;
    for (int k = 0; k < s.bushouCount; ++k) {
        const CBushou& b = g_bushou[s.bushouList[k]];
        if ((b.flags & BUSHOU_FLAG_WITHDREW) || b.status == BUSHOU_PRISONER)
            continue;
        m_defenders[m_defenderCount++] = s.bushouList[k];
    }
}

// Only hints to the processor, with no effect on results. The range tests skip ids that do not
// name an existing general.
void CSiegeBattle::PrefetchRecords(int shiro)
{
    const CShiro& s = g_shiro[shiro];
    auto fetch = [](const int* list, int count) {
        for (int k = 0; k < count && k < SHIRO_BUSHOU_MAX; ++k) {
            if (list[k] >= 0 && list[k] < g_bushouCount) {
                const CBushou& b = g_bushou[list[k]];
                __builtin_prefetch(&b.status);
                __builtin_prefetch(&b.flags);
            }
        }
    };
    fetch(s.bushouList, s.bushouCount);
    fetch(s.houiBushouList, s.houiBushouCount);
    // The two clans' records: their masters and names.
    for (const int x : {static_cast<int>(s.daimyou), static_cast<int>(s.houiDaimyou)}) {
        // A clan id can be -1 when there is no such clan, and that must not become an array index.
        if (x >= 0 && x < DAIMYOU_MAX) {
            __builtin_prefetch(&g_daimyou[x].name);
            __builtin_prefetch(&g_daimyou[x].shuka);
        }
    }
}

void CSiegeBattle::PrefetchCastle(int shiro)
{
    // From the castle's counts to its blockading clan (which Init reads),
    // one line at a time; its name, kind and flags, which the choices of a
    // sea fight and a sally read.
    const CShiro& s = g_shiro[shiro];
    const char* from = reinterpret_cast<const char*>(&s.bushouCount);
    const char* to = reinterpret_cast<const char*>(&s.fuusaDaimyou);
    // Steps by 64 bytes and stops short of the last field, which is why that field gets its own
    // fetch: a distance of 100 touches offsets 0, 64 and then 100. This relies on bushouCount
    // lying before fuusaDaimyou in CShiro.
    for (std::ptrdiff_t k = 0; k < to - from; k += 64)
        __builtin_prefetch(from + k);
    __builtin_prefetch(to);
    const SHIRO_INIT& init = g_shiroInit[shiro];
    __builtin_prefetch(&init.maxLevel);
    __builtin_prefetch(&init.flags);
}

// Besieger clan and blockade are read once here and kept, so later changes to them go unseen until
// the next Init. The route search is put off until FindApproach needs it.
void CSiegeBattle::Init()
{
    RefreshDefenders();
    m_approachKind = 0x7FFF;
    m_approachShiro = -1;
    const CShiro& s = g_shiro[m_shiro];
    m_besiegerTop = GetTopDaimyou(s.houiDaimyou);
    m_blockadedByBesiegers = BlockadedByBesiegers(s);
    m_approachFound = false;
}

// Searches on the first call only; clearing m_approachFound in Init is what allows a new search.
void CSiegeBattle::FindApproach()
{
    if (m_approachFound)
        return;
    m_approachKind = FindSiegeApproach(m_shiro, m_besiegerTop, m_blockadedByBesiegers, m_approachShiro);
    m_approachFound = true;
}

// The -1 test matters: without it, a castle with neither a besieger nor a blockade would match on
// two equal -1 values.
bool BlockadedByBesiegers(const CShiro& s)
{
    return s.fuusaDaimyou != -1 && s.fuusaDaimyou == s.houiDaimyou;
}

// Looks through the castle's routes, up to the first negative entry, for neighbours under the
// besiegers' top clan and keeps the lowest route kind. On a tie the earlier route stays. With no
// such neighbour it returns 0x7FFF and leaves approachShiro at -1.
int FindSiegeApproach(int shiro, int besiegerTop, bool blockadedByBesiegers, int& approachShiro)
{
    // The castles' top clans as the war-ship table keeps them, when it does.
    const int* tops = g_gunsenTable.ShiroTops();
    int best = 0x7FFF;
    approachShiro = -1;
    const SHIRO_INIT& init = g_shiroInit[shiro];
    for (int r = 0; r < SHIRO_ROUTE_MAX && init.route[r] >= 0; ++r) {
        const int other = init.route[r];
        // The range test has to come first, since it guards both lookups behind it.
        if (other >= g_shiroCount || (tops ? tops[other] : GetTopDaimyou(g_shiro[other].daimyou)) != besiegerTop)
            continue;
        const int kind = init.routeKind[r];
        // A sea route backed by the besiegers' own blockade wins at once, whatever was found
        // before. Without that blockade it competes by its number like the others.
        if (kind == ROUTE_SEA && blockadedByBesiegers) {
            approachShiro = other;
            return ROUTE_SEA;
        }
        if (kind < best) {
            best = kind;
            approachShiro = other;
        }
    }
    return best;
}

// AutoResolve plays at most five turns a month, so ROUTE_SEA allows an assault on every one of
// them. The 0x7FFF of a siege without an approach falls to the default of 2.
int AssaultsPerMonthOf(int approachKind)
{
    switch (approachKind) {
    case ROUTE_BROAD: return 4;
    case ROUTE_NARROW: return 3;
    case ROUTE_MOUNTAIN: return 2;
    case ROUTE_SEA: return 5;
    default: return 2;
    }
}

int CSiegeBattle::GetAssaultsPerMonth()
{
    FindApproach();
    return AssaultsPerMonthOf(m_approachKind);
}

// Changes the generals it is given and the two reference values, and touches no castle record, so
// it serves live turns and forecasts alike. Progress grows with the odds: 3000 attackers against
// 1000 defenders give 2 * (3 - 1) = 4, varied by a factor of 0.75 to 1.25, so 3 to 5 points.
// Outnumbered attackers still gain 1.
void CSiegeBattle::Assault(int attackerCount, CBushou* const* attackers, int defenderCount,
                           CBushou* const* defenders, int& garrison, int& progress)
{
    int a = 0, d = garrison;
    for (int k = 0; k < attackerCount; ++k)
        a += Soldiers(*attackers[k]);
    for (int k = 0; k < defenderCount; ++k)
        d += Soldiers(*defenders[k]);
    // Avoids dividing by zero. An undefended castle gets a ratio of 10000, which ends at the cap
    // of 10000 points; with both sides empty the ratio is 1 and the gain is raised to 1.
    const double r = d > 0 ? static_cast<double>(a) / d : (a == 0 ? 1.0 : 10000.0);
    double gain = 2 * (r - 1) * (1 + (Uniform() - 0.5) / 2);
    gain = std::min(10000.0, std::max(1.0, gain));
    progress += static_cast<int>(gain);

    // Each count on the defending side keeps 92 to 100 percent. The total lost is summed because
    // it sets the attackers' losses below.
    int lost = 0;
    for (int k = 0; k < defenderCount; ++k) {
        CBushou& b = *defenders[k];
        const int before = Soldiers(b);
        Scale(b.ashigaruhei, 0.92 + 0.08 * Uniform());
        Scale(b.kibahei, 0.92 + 0.08 * Uniform());
        CapGuns(b);
        lost += before - Soldiers(b);
    }
    const int before = garrison;
    garrison = RoundHalfAway(garrison * (0.92 + 0.08 * Uniform()));
    lost += before - garrison;
    // Even a bloodless assault, such as one on an empty castle, counts as one man lost, so the
    // attackers' factor stays below 1.
    if (lost == 0)
        lost = 1;
    // Attackers lose about twice what the defenders lost: 3000 men and 40 lost give (3000 - 80) /
    // 3000, about 0.973. If twice the loss reaches or exceeds the attackers' number, the factor is
    // 0 and they are wiped out.
    double f = a > 0 ? static_cast<double>(a - 2 * lost) / a : 0.0;
    if (f <= 0)
        f = 0;
    for (int k = 0; k < attackerCount; ++k) {
        CBushou& b = *attackers[k];
        // The spread of 0.98 to 1.02 could push the factor above 1, so the cap keeps an assault
        // from adding men.
        Scale(b.ashigaruhei, std::min(1.0, (0.98 + 0.04 * Uniform()) * f));
        Scale(b.kibahei, std::min(1.0, (0.98 + 0.04 * Uniform()) * f));
        CapGuns(b);
    }
}

// Lowers siege progress by the defenders' guns per attacker and harms no one. With 200 guns, 3000
// attackers and g_teppouKouka[3] at 10, 200 / 3000 * 50 is 3.33, varied by 0.8 to 1.2 and
// multiplied by 20: about 53 to 80 points. The loss is at least 1, and progress stops at 0.
bool CSiegeBattle::GunCounterattack(int attackerCount, CBushou* const* attackers, int defenderCount,
                                    CBushou* const* defenders, int& progress)
{
    int guns = 0;
    for (int k = 0; k < defenderCount; ++k)
        guns += defenders[k]->teppou;
    // Leaves before any random draw when there are no guns or nothing to undo.
    if (guns == 0 || progress <= 0)
        return false;
    int a = 0;
    for (int k = 0; k < attackerCount; ++k)
        a += Soldiers(*attackers[k]);
    double x = a > 0 ? static_cast<double>(guns) / a * 50 * (0.8 + 0.4 * Uniform()) * g_teppouKouka[3] / 10
                     : 10000.0;
    x = std::min(10000.0, std::max(1.0, x * 20));
    progress = std::max(0, progress - static_cast<int>(x));
    return true;
}

namespace {

// Pointers to the live records of a castle's list (of at most
// SHIRO_BUSHOU_MAX generals).
struct RECORDS {
    // The pointers lead into g_bushou itself, so whatever Assault does through them changes the
    // real generals.
    RECORDS(const int* list, int n) : count(std::min(n, SHIRO_BUSHOU_MAX))
    {
        for (int k = 0; k < count; ++k)
            at[k] = &g_bushou[list[k]];
    }
    int count;
    CBushou* at[SHIRO_BUSHOU_MAX];
};

}  // namespace

// Returns 0 while the siege goes on, 1 when the castle is taken and 2 when its food has run out.
// The assault comes before the food, so a castle that would meet both ends in one turn counts as
// taken. A castle with maxLevel 0 is taken without a fight.
int CSiegeBattle::PlayTurn(int stance)
{
    CShiro& s = g_shiro[m_shiro];
    if (g_shiroInit[m_shiro].maxLevel == 0)
        return 1;
    if (stance == 1) {
        const RECORDS attackers(s.houiBushouList, s.houiBushouCount);
        const RECORDS defenders(m_defenders, m_defenderCount);
        int garrison = s.shubihei, progress = s.siegeProgress;
        Assault(attackers.count, attackers.at, defenders.count, defenders.at, garrison, progress);
        s.shubihei = static_cast<short>(garrison);
        // The record holds a short, so the stored value is clamped; the test below uses the full
        // value. A level 2 castle is taken at 200 points.
        s.siegeProgress = static_cast<short>(std::min(progress, 32767));
        ++m_assaultsUsed;
        if (progress >= s.level * 100)
            return 1;
    }
    if (IsSuppliedBySea())
        return 0;
    // One turn eats a fifth of a month's food, matching the five turns of AutoResolve: 1000 men at
    // a g_heiUnit of 1 use 200. EstimateStarvationMonths counts the same need by whole months.
    s.hyourou -= RoundAway(static_cast<double>(s.SumHeisuu()) * g_heiUnit / 5);
    if (s.hyourou <= 0) {
        s.hyourou = 0;
        return 2;
    }
    return 0;
}

// Without a log attached the text is dropped. The line break goes before an entry, so the log
// never starts or ends with an added one.
void CSiegeBattle::AppendLog(const char* text) const
{
    if (!m_log)
        return;
    if (!m_log->IsEmpty())
        *m_log += "\n";
    *m_log += text;
}

// At most one stratagem is played per call. The besiegers try first, and the defenders get their
// chance only if no besieger qualifies. Returns 2 when the food is at zero after the besiegers'
// scheme, otherwise 0; happened tells whether anyone schemed.
int CSiegeBattle::TryStratagems(int stance, bool write, bool* happened, int turn)
{
    *happened = false;
    CShiro& s = g_shiro[m_shiro];
    if (!g_keiryaku || s.houiBushouCount == 0)
        return 0;
    const int defendingTop = GetTopDaimyou(s.daimyou);
    // The log lines are put together only when they are written (the
    // computer's months write none).
    char text[512];

    // The first of a shuffled side who may scheme against the other side's
    // best intellect.
    auto pickSchemer = [](const int* list, int count, int best, int margin) {
        // With a margin of 1 the schemer must beat the other side's best outright: against a best
        // of 70 he needs a chibou of 71.
        auto able = [&](int g) {
            const CBushou& b = g_bushou[g];
            return b.chargeA >= 80 && b.waitA == 0 && b.chibou >= best + margin;
        };
        // One general is shuffled without a draw.
        if (count <= 1)
            return count == 1 && able(list[0]) ? list[0] : -1;
        CSortList order(count + 1);
        order.count = 0;
        for (int k = 0; k < count; ++k) {
            order.keys[order.count] = 0;
            order.values[order.count++] = list[k];
        }
        // All keys are equal, so the order is left to the shuffle and the first able general found
        // is not simply the first in the list.
        order.Randomize();
        for (int k = 0; k < order.count; ++k) {
            if (able(order.values[k]))
                return order.values[k];
        }
        return -1;
    };
    // Gives 0 for an empty side, so against no defenders a schemer still needs a chibou of at
    // least 1.
    auto bestIntellect = [](const int* list, int count) {
        int best = 0;
        for (int k = 0; k < count; ++k)
            best = std::max(best, static_cast<int>(g_bushou[list[k]].chibou));
        return best;
    };
    // Pays for the scheme with 80 charge and sets a waiting time of at least 1. The able test has
    // already made sure of 80, so the byte cannot wrap: 95 becomes 15.
    auto play = [](CBushou& b) {
        b.waitA = static_cast<BYTE>(static_cast<int>(3 * Uniform()) + 1);
        b.chargeA = static_cast<BYTE>(b.chargeA - 80);
    };

    const int schemer = pickSchemer(s.houiBushouList, s.houiBushouCount, bestIntellect(m_defenders, m_defenderCount), 1);
    if (schemer >= 0) {
        CBushou& b = g_bushou[schemer];
        play(b);
        const int schemerTop = GetTopDaimyou(b.daimyou);
        if (stance == 1) {
            for (int k = 0; k < m_defenderCount; ++k) {
                CBushou& d = g_bushou[m_defenders[k]];
                // The target's chibou protects twice as strongly as the schemer's harms. With 40
                // against 90 the factor is 0.9 + 0.4 - 0.45, so 0.85 to 0.90 remain; with 60
                // against 70 it passes 1, is capped, and nobody is lost.
                d.ashigaruhei = static_cast<short>(
                    d.ashigaruhei * std::min(1.0, 0.9 + 0.05 * Uniform() + 0.01 * d.chibou - 0.005 * b.chibou));
                d.kibahei = static_cast<short>(
                    d.kibahei * std::min(1.0, 0.9 + 0.05 * Uniform() + 0.01 * d.chibou - 0.005 * b.chibou));
                CapGuns(d);
            }
            // The garrison has no general to resist for it, so a fixed 0.03 stands where chibou
            // would count. A schemer with 80 leaves 53 to 58 percent.
            s.shubihei = static_cast<short>(s.shubihei * std::min(1.0, 0.9 + 0.05 * Uniform() + 0.03 - 0.005 * b.chibou));
            if (write) {
                const CString format = ReplaceWordRakujou(
                    "ターン%d【攻略軍の流言】%s の %s が%s内に間者を潜入させて落城間近の流言を広めたため、動揺した %s "
                    "の兵に逃亡者がでています");
                std::snprintf(text, sizeof text, static_cast<LPCSTR>(format), turn, DaimyouName(schemerTop), b.name,
                              static_cast<LPCSTR>(g_wordAssign[WORD_SHIRO]), DaimyouName(defendingTop));
                AppendLog(text);
            }
        } else {
            // The share is taken from g_shiroHyourouMax, not from the present stock: a chibou of
            // 80 burns 85 to 87.5 percent of the maximum. The stock stops at 0, which ends the
            // siege through the return value below.
            const int burnt = static_cast<int>((0.05 + 0.025 * Uniform() + 0.01 * b.chibou) * g_shiroHyourouMax);
            s.hyourou = std::max(0, s.hyourou - burnt);
            if (write) {
                const CString format = ReplaceWordHyourou(
                    "ターン%d【攻略軍の兵糧倉焼き討ち】%s の %s の手勢が%s内に潜入し、兵糧倉の焼き討ちに成功しました");
                std::snprintf(text, sizeof text, static_cast<LPCSTR>(format), turn, DaimyouName(schemerTop), b.name,
                              static_cast<LPCSTR>(g_wordAssign[WORD_SHIRO]));
                AppendLog(text);
            }
        }
        *happened = true;
        return s.hyourou == 0 ? 2 : 0;
    }
    if (m_defenderCount == 0)
        return 0;
    const int decoy = pickSchemer(m_defenders, m_defenderCount, bestIntellect(s.houiBushouList, s.houiBushouCount), 1);
    if (decoy < 0)
        return 0;
    CBushou& b = g_bushou[decoy];
    play(b);
    // The decoy strikes every besieging general whatever the stance, with the same factor as the
    // rumour above but the roles swapped.
    for (int k = 0; k < s.houiBushouCount; ++k) {
        CBushou& a = g_bushou[s.houiBushouList[k]];
        a.ashigaruhei = static_cast<short>(
            a.ashigaruhei * std::min(1.0, 0.9 + 0.05 * Uniform() + 0.01 * a.chibou - 0.005 * b.chibou));
        a.kibahei =
            static_cast<short>(a.kibahei * std::min(1.0, 0.9 + 0.05 * Uniform() + 0.01 * a.chibou - 0.005 * b.chibou));
        CapGuns(a);
    }
    if (write) {
        // The besiegers are named by the first general in their list; the early return at the top
        // guarantees there is one.
        std::snprintf(text, sizeof text,
                      "ターン%d【守備軍の囮部隊による計略】%s の %s の囮部隊の誘いにより、%s の兵の一部が突出して損害を受けました",
                      turn, DaimyouName(defendingTop), b.name,
                      DaimyouName(GetTopDaimyou(g_bushou[s.houiBushouList[0]].daimyou)));
        AppendLog(text);
    }
    *happened = true;
    return 0;
}

// Closes a month in which the castle was neither taken nor starved. Returns whether the guns
// pushed the besiegers back.
bool CSiegeBattle::EndMonth()
{
    CShiro& s = g_shiro[m_shiro];
    const RECORDS attackers(s.houiBushouList, s.houiBushouCount);
    const RECORDS defenders(m_defenders, m_defenderCount);
    int progress = s.siegeProgress;
    const bool pushed = GunCounterattack(attackers.count, attackers.at, defenders.count, defenders.at, progress);
    s.siegeProgress = static_cast<short>(progress);
    return pushed;
}

// Three tests in order: assaults left this month, a castle that cannot be starved, then assault
// against waiting.
bool CSiegeBattle::ChooseAssault()
{
    if (m_assaultsUsed >= GetAssaultsPerMonth())
        return false;
    if (IsSuppliedBySea())
        return true;
    const CShiro& s = g_shiro[m_shiro];
    const int months = SimulateSiegeMonths(false, m_attacker, m_shiro, s.houiBushouCount, s.houiBushouList,
                                           m_defenderCount, m_defenders);
    const int starve = EstimateStarvationMonths(m_shiro, -1, -1);
    if (months == starve)
        return false;
    // Assault must be clearly quicker than hunger. If food lasts 4 months, 4 / 1.3 is about 3.08,
    // so a forecast of 3 months attacks and one of 4 waits.
    return starve / 1.3 > months;
}

// Sally when the besiegers are at most 1.2 to 2.0 times the defenders. With 1000 men inside, 1200
// besiegers are always met and more than 2000 never. The limit is drawn anew on each call, so
// asking twice can give two answers.
bool CSiegeBattle::WantsSally() const
{
    if (IsSeaBase(m_shiro))
        return false;
    const CShiro& s = g_shiro[m_shiro];
    if (g_shiroInit[m_shiro].maxLevel == 0)
        return s.SumHeisuu() > 0;
    return s.SumHouiHeisuu() <= s.SumHeisuu() * (1.2 + 0.8 * Uniform());
}

// The cheap tests come first, so most calls end before any selection or random draw.
bool CSiegeBattle::WantsNavalFight() const
{
    if (!IsPort(m_shiro) || m_navalFightDone)
        return false;
    // Most ports besieged have no ships blockading them: asked first.
    const int blockading = g_gunsenTable.CountBlockadeAt(m_shiro);
    if (blockading == 0)
        return false;
    const int stationed = g_gunsenTable.CountAtShiro(m_shiro);
    if (stationed == 0)
        return false;
    const CShiro& s = g_shiro[m_shiro];
    if (IsSeaBase(m_shiro) && g_shiroInit[m_shiro].maxLevel == 0)
        return s.SumHeisuu() > 0;
    int taken[32];
    int takenCount = 0;
    const int ca = SelectBushouForGunsen(blockading, s.houiBushouCount, s.houiBushouList, takenCount, taken);
    // Room for 20 generals and the garrison, which joins the candidates as the castle's number
    // marked with BATTLE_GARRISON_BIT.
    int ids[21];
    int n = 0;
    for (int k = 0; k < m_defenderCount; ++k)
        ids[n++] = m_defenders[k];
    ids[n++] = BATTLE_GARRISON_BIT | m_shiro;
    const int cd = SelectBushouForGunsen(stationed, n, ids, takenCount, taken);
    if (!IsSeaBase(m_shiro)) {
        const int besiegers = s.SumHouiHeisuu();
        if (besiegers == 0)
            return false;
        // Fight at sea only if the odds there beat those on land. With 600 against 400 afloat
        // (1.5) and 1000 against 800 ashore (1.25) the defenders go on to the last test; equal
        // odds refuse.
        if (ca > 0 && static_cast<double>(cd) / ca <= static_cast<double>(s.SumHeisuu()) / besiegers)
            return false;
    }
    // Accepts a blockading side up to 1.0 to 1.4 times the defenders' figure: for 500, up to 500
    // always and above 700 never.
    return ca <= cd * (1.0 + 0.4 * Uniform());
}

// Plays one month without writing to the log. Withdrawal comes first because it changes the
// defender list on which the stance and the turn depend. Any result other than 0 stops the month
// at once and skips the gun counterattack.
int CSiegeBattle::AutoResolve()
{
    int result = 0;
    for (int turn = 1; turn <= 5; ++turn) {
        ConsiderWithdrawal(false);
        const int stance = ChooseAssault() ? 1 : 0;
        result = PlayTurn(stance);
        if (result != 0)
            break;
        bool happened = false;
        result = TryStratagems(stance, false, &happened, turn);
        if (result != 0)
            break;
    }
    if (result == 0)
        EndMonth();
    return result;
}

// Sends generals away from the front of a ranking for as long as hunger is no later than a
// successful assault would be without them. If food lasts 3 months and the assault forecast
// without the next general is 5, he leaves; at 6 against 5 he is needed and the loop stops. All of
// them may go, leaving just the garrison.
void CSiegeBattle::ConsiderWithdrawal(bool show)
{
    if (IsSuppliedBySea())
        return;
    if (m_defenderCount == 0) {
        // Nobody to send away: no ranking, no draw.
        RefreshDefenders();
        return;
    }
    const CShiro& s = g_shiro[m_shiro];
    CSortList ranking(m_defenderCount + 1);
    ranking.count = 0;
    for (int k = 0; k < m_defenderCount; ++k) {
        ranking.keys[ranking.count] = Strength(g_bushou[m_defenders[k]]);
        ranking.values[ranking.count++] = m_defenders[k];
    }
    ranking.SortTopLarge();
    ranking.Randomize();
    int k = 0;
    for (; k < ranking.count; ++k) {
        int men = s.shubihei;
        // Food is reckoned with general k still inside, while the assault forecast below starts at
        // k + 1, as if he had gone.
        for (int j = k; j < ranking.count; ++j)
            men += Soldiers(g_bushou[ranking.values[j]]);
        const int starve = EstimateStarvationMonths(m_shiro, -1, men);
        const int assault = SimulateSiegeMonths(false, m_attacker, m_shiro, s.houiBushouCount, s.houiBushouList,
                                                ranking.count - (k + 1), ranking.values + k + 1);
        if (starve > assault)
            break;
    }
    if (k > 0)
        ExecuteRetreat(m_shiro, k, ranking.values, show);
    RefreshDefenders();
}

// A value of -1 asks for the castle's present state: its own besieger list or its own men. A stock
// of 1000 for 300 men at a g_heiUnit of 1 is 3.33 months before rounding. An empty store gives 1,
// even when there is nobody to feed.
int EstimateStarvationMonths(int shiro, int besiegers, int defenders)
{
    const CShiro& s = g_shiro[shiro];
    if (besiegers == -1 && s.houiBushouCount == 0)
        return SIEGE_NOT_BESIEGED;
    if (defenders == -1)
        defenders = s.SumHeisuu();
    if (s.hyourou <= 0)
        return 1;
    if (defenders > 0)
        return RoundAway(static_cast<double>(s.hyourou) / (static_cast<double>(defenders) * g_heiUnit));
    return SIEGE_NO_FOOD_NEEDED;
}

// Plays up to twelve months of assaults and gun counterattacks on copies, leaving the real
// generals and castle untouched. At most 20 generals a side are counted. Food and stratagems play
// no part, and the random draws make repeated forecasts differ.
int SimulateSiegeMonthsOnCopies(bool blockaded, int attacker, int shiro, int attackerCount, const int* attackers,
                                int defenderCount, const int* defenders)
{
    const CShiro& s = g_shiro[shiro];
    attackerCount = std::min(attackerCount, 20);
    defenderCount = std::min(defenderCount, 20);
    CBushou attackerCopies[20], defenderCopies[20];
    CBushou* a[20];
    CBushou* d[20];
    int sa = 0, sd = s.shubihei;
    for (int k = 0; k < attackerCount; ++k) {
        attackerCopies[k] = g_bushou[attackers[k]];
        a[k] = &attackerCopies[k];
        sa += Strength(attackerCopies[k]);
    }
    for (int k = 0; k < defenderCount; ++k) {
        defenderCopies[k] = g_bushou[defenders[k]];
        d[k] = &defenderCopies[k];
        sd += Strength(defenderCopies[k]);
    }
    // At level 0 the target is 0 points and would be met at once, so plain strength decides
    // instead: weaker attackers can never take it, others need one month.
    if (s.level == 0 && sa < sd)
        return SIEGE_IMPOSSIBLE;
    const int target = s.level * 100;
    const int initial = s.siegeProgress;
    int progress = initial;
    int garrison = s.shubihei;
    const int per = EstimateAssaultsPerMonth(blockaded, attacker, shiro);
    for (int m = 0; m < 12; ++m) {
        for (int k = 0; k < per && progress < target; ++k)
            CSiegeBattle::Assault(attackerCount, a, defenderCount, d, garrison, progress);
        if (progress >= target)
            return m + 1;
        CSiegeBattle::GunCounterattack(attackerCount, a, defenderCount, d, progress);
    }
    // Also keeps the division below from dividing by zero.
    if (progress == initial)
        return SIEGE_NO_PROGRESS;
    // Extends the pace of the twelve months to the target: from 0 to 100 points with 300 needed
    // gives 300 * 12 / 100 + 1 = 37 months.
    return static_cast<int>(static_cast<double>(target - initial) * 12 / (progress - initial)) + 1;
}

// Gives the shorter of assault and starvation and reports which through byAssault, which may be
// null. An argument of -1 takes the castle's present besieger or list; that defender list is
// unfiltered, unlike m_defenders.
int EstimateSiegeMonths(int attacker, int shiro, int attackerCount, const int* attackers, int defenderCount,
                        const int* defenders, int blockadeMode, bool* byAssault)
{
    const CShiro& s = g_shiro[shiro];
    if (attacker == -1)
        attacker = s.houiDaimyou;
    if (attackerCount == -1) {
        attackerCount = s.houiBushouCount;
        attackers = s.houiBushouList;
    }
    if (defenderCount == -1) {
        defenderCount = s.bushouCount;
        defenders = s.bushouList;
    }
    // Mode 0 reads the present blockade, 1 assumes one, and other values assume none.
    const bool blockaded = blockadeMode == 0 ? s.fuusaDaimyou != -1 : blockadeMode == 1;
    const int months = SimulateSiegeMonths(blockaded, attacker, shiro, attackerCount, attackers, defenderCount,
                                           defenders);
    auto answer = [&](bool assault, int value) {
        if (byAssault)
            *byAssault = assault;
        return value;
    };
    // A port without a blockade cannot be starved, so only assault counts.
    if (IsPort(shiro) && !blockaded)
        return answer(true, months);
    int attackerSoldiers = 0, defenderSoldiers = s.shubihei;
    for (int k = 0; k < attackerCount; ++k)
        attackerSoldiers += Soldiers(g_bushou[attackers[k]]);
    for (int k = 0; k < defenderCount; ++k)
        defenderSoldiers += Soldiers(g_bushou[defenders[k]]);
    // Passing a real head count instead of -1 lets a siege that has not begun be judged, since the
    // not-besieged answer is then skipped.
    const int starve = EstimateStarvationMonths(shiro, attackerSoldiers, defenderSoldiers);
    // A tie goes to starvation: 4 months against 4 reports false.
    if (months < starve)
        return answer(true, months);
    return answer(false, starve);
}
