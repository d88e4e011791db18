#include "LoneFieldBattle.h"

#include "BattleUnit.h"
#include "FieldBattle.h"
#include "Random.h"
#include "Rounding.h"
#include "ScenarioTables.h"
#include "VolleyMath.h"
#include "World.h"

#include <cstdint>
#include <cstring>

namespace {


// One side's only unit: it stands alone in its headquarters line and is the
// side's front line while its morale lasts.
struct Unit {
    int entry = 0;                // as in the lines: a general, or a garrison with its bit
    CBushou* general = nullptr;   // null for a garrison
    short* garrison = nullptr;    // the castle's garrison count, for a garrison
    int morale = 100;
    int command = 0;              // the headquarters' command bonus
    int startPower = 0;           // 3 x cavalry + foot when the battle began

    int Troops() const { return general ? general->kibahei + general->ashigaruhei : *garrison; }
    int Power() const { return general ? 3 * general->kibahei + general->ashigaruhei : *garrison; }
    int Guns() const { return general ? general->teppou : 0; }
};

// The generator's state in a local; handed back around the shared helpers
// that draw.
class CDraws {
public:
    CDraws() = default;
    double Uniform() { return MsRandStep(m_state) / 32767.0; }
    void Skip() { MsRandStep(m_state); }
    void Store() const { MsSrand(m_state); }
    void Load() { m_state = MsRandState(); }

private:
    unsigned int m_state = 0;
};

class CLoneBattle {
public:
    CLoneBattle(CMilitaryPhase* phase, int attackSide, bool rain) : m_phase(phase), m_attackSide(attackSide), m_rain(rain) {}

    Unit u[2];
    int Run();

private:
    // Draws the turn's trial exchange, keeping what a choice may read.
    void DrawTrial(int d);
    int TrialMorale(int side, int d) const;
    int Decide(int side, int d, bool retreatOnly);
    int PlayTurn(int actions[2]);
    bool Volley(int mask);
    void Attack();
    void FallBack();
    void FallInBattle(int result);
    void DefeatLosses(int result);

    CMilitaryPhase* m_phase;
    int m_attackSide;
    bool m_rain;
    CDraws m_draws;
    int m_turn = 0;
    int m_position[2] = {2, 7};
    bool m_fires[2] = {};
    double m_trialDraw[2] = {};  // the draw of a unit's trial volley
};

void CLoneBattle::DrawTrial(int d)
{
    if (d >= 2) {
        // A volley from each side with guns: the stop draw against a side
        // holding fire, the loss draw, the unit's draw (one unit: no shuffle).
        m_fires[0] = u[0].Guns() > 0;
        m_fires[1] = u[1].Guns() > 0;
        for (int s = 0; s < 2; ++s) {
            if (!m_fires[s])
                continue;
            if (!m_fires[1 - s])
                m_draws.Skip();
            m_draws.Skip();
            m_trialDraw[1 - s] = m_draws.Uniform();
        }
    } else {
        // An attack: one draw a unit; no choice reads its trial.
        m_draws.Skip();
        m_draws.Skip();
    }
}

int CLoneBattle::TrialMorale(int t, int d) const
{
    const int s = 1 - t;
    if (!m_fires[s])
        return u[t].morale;
    const int targetSoldiers = u[t].Troops();
    const double r = targetSoldiers <= 0 ? 100000.0 : static_cast<double>(u[s].Guns()) / targetSoldiers;
    int morale = u[t].morale - CVolleyMoraleBlow(r, d).Loss(m_trialDraw[t]);
    if (morale < 0)
        morale = 0;
    if (targetSoldiers == 0)
        morale = 0;
    return morale;
}

int CLoneBattle::Decide(int i, int d, bool retreatOnly)
{
    const int e = 1 - i;
    if (u[i].Power() * (2 + 0.5 * m_draws.Uniform()) < u[e].Power())
        return FIELD_RETREAT;
    if (retreatOnly)
        return FIELD_WAIT;
    if (d < 2)
        return FIELD_ATTACK;
    const bool ownGuns = u[i].Guns() > 0;
    const auto exchanges = [&](int s, int trial) { return ExchangesToRout(u[s].morale, trial); };
    if (m_attackSide == 0 || m_attackSide == i + 1) {
        if (!ownGuns || m_rain)
            return FIELD_ADVANCE;
        const int bt = TrialMorale(e, d);
        if (bt <= 3)
            return FIELD_VOLLEY;
        const int re = exchanges(e, bt);
        if (u[e].Guns() > 0 && re >= exchanges(i, TrialMorale(i, d)))
            return FIELD_ADVANCE;
        return m_turn + static_cast<long long>(re) < 15 ? FIELD_VOLLEY : FIELD_ADVANCE;
    }
    if (ownGuns && !m_rain)
        return FIELD_VOLLEY;
    if (u[e].Guns() == 0 || m_rain)
        return FIELD_WAIT;
    if (static_cast<double>(u[e].startPower) * 1.1 < static_cast<double>(u[i].startPower))
        return FIELD_ADVANCE;
    const int at = TrialMorale(i, d);
    if (at <= 3)
        return FIELD_ADVANCE;
    return m_turn + static_cast<long long>(exchanges(i, at)) < 15 ? FIELD_ADVANCE : FIELD_WAIT;
}

bool CLoneBattle::Volley(int mask)
{
    const int d = m_position[1] - m_position[0];
    // Every figure is taken before any fire; the cover only against a side
    // that holds its fire.
    int targetSoldiers[2], guns[2], cover[2];
    for (int s = 0; s < 2; ++s) {
        if (!(mask & (1 << s)))
            continue;
        const int t = 1 - s;
        targetSoldiers[s] = u[t].Troops();
        guns[s] = u[s].Guns();
        cover[s] = 0;
        if (mask & (1 << t))
            continue;
        const int value = (u[t].general ? u[t].general->buyuu : 3) + u[t].command;
        if (value > 0)
            cover[s] = value;
    }
    bool stopped = false;
    for (int s = 0; s < 2; ++s) {
        if (!(mask & (1 << s)))
            continue;
        const int t = 1 - s;
        const double r = targetSoldiers[s] <= 0 ? 100000.0 : static_cast<double>(guns[s]) / targetSoldiers[s];
        if (!(mask & (1 << t))) {
            const double draw = m_draws.Uniform();
            if (draw < VolleyStopChance(r, cover[s], d))
                stopped = true;
        }
        const double power = PowNineTenths(guns[s]);
        const double loss = VolleyLoss(power, m_draws.Uniform(), d);
        Unit& target = u[t];
        if (target.morale <= 0)
            continue;
        target.morale -= CVolleyMoraleBlow(r, d).Loss(m_draws.Uniform());
        if (target.morale < 0)
            target.morale = 0;
        if (target.Troops() == 0) {
            target.morale = 0;
            continue;
        }
        // The unit is the whole line: its share is the whole loss.
        m_draws.Store();
        LoseBattleShare(target.entry, loss);
        m_draws.Load();
        if (target.Troops() == 0)
            target.morale = 0;
    }
    return stopped;
}

void CLoneBattle::Attack()
{
    double strength[2];
    for (int s = 0; s < 2; ++s) {
        strength[s] = 0;
        if (u[s].morale <= 0) {
            strength[s] = 1;
            continue;
        }
        if (u[s].general) {
            const CBushou& b = *u[s].general;
            const double weight = b.buyuu + u[s].command + 10;
            strength[s] = (3.0 * b.kibahei + b.ashigaruhei) * weight;
        } else {
            strength[s] = static_cast<double>(*u[s].garrison) * (u[s].command + 13);
        }
        if (strength[s] == 0)
            strength[s] = 1;
    }
    const double factor[2] = {13 * strength[1] / strength[0], 13 * strength[0] / strength[1]};
    const double lossFraction[2] = {0.03 * strength[1] / strength[0], 0.03 * strength[0] / strength[1]};
    for (int s = 0; s < 2; ++s) {
        Unit& unit = u[s];
        if (unit.morale <= 0)
            continue;
        unit.morale -= RoundHalfAway((m_draws.Uniform() + 0.5) * factor[s]);
        if (unit.morale < 0)
            unit.morale = 0;
        const auto lose = [&](short& count) {
            const double q = (m_draws.Uniform() + 0.5) * lossFraction[s];
            const double e = 0.6 * m_draws.Uniform();
            const int lost = RoundHalfAway(count * q + e);
            count = static_cast<short>(count - lost < 0 ? 0 : count - lost);
        };
        if (!unit.general) {
            lose(*unit.garrison);
        } else {
            CBushou& b = *unit.general;
            lose(b.kibahei);
            lose(b.ashigaruhei);
            if (b.teppou > b.ashigaruhei)
                b.teppou = b.ashigaruhei;
            if (b.kibahei == 0 && b.ashigaruhei == 0)
                unit.morale = 0;
        }
    }
    // A breakthrough needs a line behind the enemy's front: a lone unit has
    // none.
}

void CLoneBattle::FallBack()
{
    if (u[0].morale <= 0)
        --m_position[0];
    if (u[1].morale <= 0)
        ++m_position[1];
}

void CLoneBattle::FallInBattle(int result)
{
    // Only a routed general can fall.
    const Unit& loser = u[result == 1 ? 1 : 0];
    const Unit& winner = u[result == 1 ? 0 : 1];
    if (!loser.general || loser.morale != 0)
        return;
    const int pw = winner.Power();
    if (g_uchijiniKakuritsu < 1 || pw == 0)
        return;
    const double base = DeathChanceBase(g_uchijiniKakuritsu);
    if (m_draws.Uniform() < static_cast<double>(loser.Power()) / pw * 3 + base)
        return;
    ::FallInBattle(loser.entry, m_phase);
}

void CLoneBattle::DefeatLosses(int result)
{
    const Unit& loser = u[result == 1 ? 1 : 0];
    ScaleBattleUnit(loser.entry, loser.morale != 0 ? 0.95 : 0.8);
}

int CLoneBattle::PlayTurn(int actions[2])
{
    ++m_turn;
    const bool retreat0 = actions[0] == FIELD_RETREAT;
    const bool retreat1 = actions[1] == FIELD_RETREAT;
    // A retreating unit still has its morale: nobody falls.
    const int retreat = BattleRetreatResult(retreat0, retreat1);
    if (retreat >= 0)
        return retreat;
    HoldOneOfTwoAdvances(actions, m_position);
    bool fought = false;
    if (actions[0] == FIELD_VOLLEY || actions[1] == FIELD_VOLLEY) {
        fought = true;
        const int mask = (actions[0] == FIELD_VOLLEY ? 1 : 0) | (actions[1] == FIELD_VOLLEY ? 2 : 0);
        if (Volley(mask)) {
            for (int s = 0; s < 2; ++s) {
                if (actions[s] == FIELD_ADVANCE)
                    actions[s] = FIELD_WAIT;
            }
        }
        FallBack();
    }
    if (actions[0] == FIELD_ADVANCE && m_position[0] < 9)
        ++m_position[0];
    if (actions[1] == FIELD_ADVANCE && m_position[1] > 0)
        --m_position[1];
    if (actions[0] == FIELD_ATTACK || actions[1] == FIELD_ATTACK) {
        fought = true;
        Attack();
        FallBack();
    }
    // The front line that fought does not recover; a lone unit is its front.
    if (!fought) {
        for (Unit& unit : u) {
            if (unit.morale <= 0)
                continue;
            unit.morale += RoundHalfAway(10 * m_draws.Uniform() + 7);
            if (unit.morale > 100)
                unit.morale = 100;
        }
    }
    const bool beaten0 = u[0].morale <= 0;
    const bool beaten1 = u[1].morale <= 0;
    const int result = BattleBeatenResult(beaten0, beaten1);
    if (result > 0)
        FallInBattle(result);
    return result;
}

int CLoneBattle::Run()
{
    m_draws.Load();
    for (int turn = 0; turn < 20; ++turn) {
        const int d = m_position[1] - m_position[0];
        DrawTrial(d);
        int actions[2];
        actions[0] = Decide(0, d, false);
        actions[1] = Decide(1, d, actions[0] == FIELD_RETREAT);
        const int result = PlayTurn(actions);
        if (result == 1 || result == 2)
            DefeatLosses(result);
        if (result != -1) {
            m_draws.Store();
            return result;
        }
    }
    m_draws.Store();
    return 0;
}

}  // namespace

bool PlayLoneFieldBattle(CMilitaryPhase* phase, int attackSide, const int kuni[2], const int counts[2],
                         const int* const lists[2], const int garrisons[2], int& result)
{
    for (int s = 0; s < 2; ++s) {
        const bool lone = counts[s] == 1 ? garrisons[s] < 0 : counts[s] == 0 && garrisons[s] >= 0;
        if (!lone || (counts[s] == 1 && g_bushou[lists[s][0]].teppou < 0))
            return false;
    }
    const bool rain = (kuni[0] >= 0 && (g_weather[kuni[0]] & 2)) || (kuni[1] >= 0 && (g_weather[kuni[1]] & 2));
    CLoneBattle battle(phase, attackSide, rain);
    int daimyou[2];
    for (int s = 0; s < 2; ++s) {
        Unit& unit = battle.u[s];
        if (counts[s] == 1) {
            unit.entry = lists[s][0];
            unit.general = &g_bushou[unit.entry];
            daimyou[s] = GetTopDaimyou(unit.general->daimyou);
        } else {
            unit.entry = BATTLE_GARRISON_BIT | garrisons[s];
            unit.garrison = &g_shiro[garrisons[s]].shubihei;
            daimyou[s] = GetTopDaimyou(g_shiro[garrisons[s]].daimyou);
        }
        unit.startPower = unit.Power();
    }
    if (g_kishuu) {
        // The weaker side's general surprises the other when he is charged,
        // rested and cunning enough: the general engine plays that battle.
        const int troops[2] = {battle.u[0].Troops(), battle.u[1].Troops()};
        int weak = -1;
        if (FindSurpriser(troops, counts, lists, weak) >= 0)
            return false;
    }
    // Only a general of the side's clan, or its guest, commands.
    for (int s = 0; s < 2; ++s) {
        const CBushou* b = battle.u[s].general;
        if (b && (b->daimyou == daimyou[s] || b->status == BUSHOU_GUEST))
            battle.u[s].command = b->yasenTousotsu;
    }
    if (g_kishuu)
        MsRand();  // how long a surprise would confuse
    result = battle.Run();
    return true;
}
