/*
 * Plays a battle in the open between two sides, each drawn up in two fighting lines and a
 * headquarters line. Init sums the sides, settles rain and surprise and draws up the lines, or
 * only plans them when that can wait. Each turn SimulateExchange tries out the coming clash,
 * Decide picks an action from the tried morale, and PlayTurn carries out both actions and reports
 * whether the battle is over. Troop counts live in the global generals and castles, while morale
 * and line order live in the battle. Deferred work replays saved generator states, so the number
 * and order of random draws must stay the same on every path.
 */
#include "FieldBattle.h"

#include "GameUi.h"
#include "MilitaryPhase.h"
#include "Random.h"
#include "Rounding.h"
#include "ScenarioTables.h"
#include "SortList.h"
#include "VolleyMath.h"
#include "WordAssign.h"
#include "World.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// Makes `work`'s draws from the generator's kept `state` (a deferred piece
// of a battle), then puts the generator back where it was.
template <typename F>
void DrawFrom(unsigned int state, F&& work)
{
    // The current state must be read before reseeding; restoring it means the replayed work costs
    // later draws nothing.
    const unsigned int now = MsRandState();
    MsSrand(state);
    work();
    MsSrand(now);
}

const char* const kLineNames[FIELD_LINE_COUNT] = {"先陣", "第二陣", "本陣"};

// Each call takes exactly one draw. TrialDraws, TellTrialMorale and PlanLines count on that, so a
// call added to or removed from a trial or a deployment must be matched there.
double Uniform()
{
    return MsRand() / 32767.0;
}

// A unit in a line is either a general's index or a castle number with the garrison bit set; it
// has to be tested before it is used to index g_bushou.
bool IsGarrison(int entry)
{
    return (entry & BATTLE_GARRISON_BIT) != 0;
}

int GarrisonShiro(int entry)
{
    return entry & 0x7FFF;
}


}  // namespace

// Turns the surprising side, stored as 1 or 2 with 0 for none, into the index of its victim: 1
// gives side 1, 2 gives side 0, and 0 gives -1.
int CFieldBattle::SurprisedSide() const
{
    return m_surpriseSide == 1 ? 1 : (m_surpriseSide == 2 ? 0 : -1);
}

int CFieldBattle::EngagedLine(int side) const
{
    return side == SurprisedSide() ? 2 : m_frontLine[side];
}

// Expects both sides' general lists, garrison castles and provinces to be set. The order of the
// steps is also the order of the draws: surprise first, then the shuffles of the deployment.
void CFieldBattle::Init()
{
    m_turn = 0;
    m_trialPending = false;
    m_figuresKept = false;
    m_deployed = true;
    int gunners[2];  // generals with guns; above FIELD_SIDE_MAX once one has a count below 0
    // Rain in either side's province counts for the whole battle; a negative province is passed
    // over.
    m_rain = (m_kuni[0] >= 0 && (g_weather[m_kuni[0]] & 2)) ||
             (m_kuni[1] >= 0 && (g_weather[m_kuni[1]] & 2));
    for (int s = 0; s < 2; ++s) {
        // The first general speaks for the side; a side with only a garrison takes the castle
        // owner's top clan, and one with neither gets -1.
        if (m_bushouCount[s] > 0)
            m_daimyou[s] = GetTopDaimyou(g_bushou[m_bushouList[s][0]].daimyou);
        else
            m_daimyou[s] = m_garrisonShiro[s] >= 0 ? GetTopDaimyou(g_shiro[m_garrisonShiro[s]].daimyou) : -1;
        m_kibaTotal[s] = m_ashigaruTotal[s] = m_teppouTotal[s] = 0;
        gunners[s] = 0;
        for (int k = 0; k < m_bushouCount[s]; ++k) {
            const CBushou& b = g_bushou[m_bushouList[s][k]];
            m_kibaTotal[s] += b.kibahei;
            m_ashigaruTotal[s] += b.ashigaruhei;
            m_teppouTotal[s] += b.teppou;
            if (b.teppou != 0)
                gunners[s] += b.teppou > 0 ? 1 : FIELD_SIDE_MAX + 1;
        }
        // A garrison is counted as foot soldiers, here and in every power sum.
        if (m_garrisonShiro[s] >= 0)
            m_ashigaruTotal[s] += g_shiro[m_garrisonShiro[s]].shubihei;
    }

    m_surpriseSide = 0;
    m_surpriseBushou = -1;
    m_surpriseTurns = 0;
    // FindSurpriser reports the surprising side through weak and returns the place of the general
    // in that side's list, or a negative number when nobody surprises.
    if (g_kishuu) {
        const int troops[2] = {m_kibaTotal[0] + m_ashigaruTotal[0], m_kibaTotal[1] + m_ashigaruTotal[1]};
        const int* const lists[2] = {m_bushouList[0], m_bushouList[1]};
        int weak = -1;
        const int k = FindSurpriser(troops, m_bushouCount, lists, weak);
        if (k >= 0) {
            CBushou& b = g_bushou[m_bushouList[weak][k]];
            m_surpriseSide = weak + 1;
            m_surpriseBushou = m_bushouList[weak][k];
            b.waitB = static_cast<BYTE>(static_cast<int>(3 * Uniform()) + 2);
            b.chargeB = static_cast<BYTE>(b.chargeB - 100);
        }
        // Gives 3 to 5 turns; dividing by 32768 keeps the largest draw below 3 before truncation.
        // The draw is made whenever surprise is enabled, even if nobody was found.
        m_surpriseTurns = static_cast<int>(MsRand() / 32768.0 * 3) + 3;
    }

    // Lines shoot at a distance of 2 or more and fight hand to hand below that. A normal start is
    // 5 apart, while a surprise starts 1 apart, already in contact.
    m_position[0] = m_surpriseSide ? 4 : 2;
    m_position[1] = m_surpriseSide ? 5 : 7;
    // Where one of several generals has guns, whether the front line has
    // them depends on who commands.
    const auto known = [&](int s) {
        return gunners[s] <= FIELD_SIDE_MAX && (gunners[s] != 1 || m_bushouCount[s] == 1);
    };
    // The lines can wait only when nobody watches, no surprise changes which line is engaged, and
    // it is certain whether each front line has guns; the draw count of a trial depends on these.
    if (m_deferTrial && !m_interactive && m_surpriseSide == 0 && known(0) && known(1)) {
        PlanLines(gunners);
        return;
    }
    DeployLines();
}

void CFieldBattle::PlanLines(const int gunners[2])
{
    // Only the draws of the shuffles are made now: Deploy draws once for
    // every general whose guns another of his side shares.
    long long draws = 0;
    // For guns of 5, 5, 3, 0 and 0 this counts four draws: the two with 5 and the two with 0.
    for (int s = 0; s < 2; ++s) {
        const int n = m_bushouCount[s];
        for (int k = 0; k < n; ++k) {
            const int guns = g_bushou[m_bushouList[s][k]].teppou;
            for (int j = 0; j < n; ++j) {
                if (j != k && g_bushou[m_bushouList[s][j]].teppou == guns) {
                    ++draws;
                    break;
                }
            }
        }
    }
    // The state is saved before the draws are skipped, so EnsureDeployed later shuffles exactly as
    // it would have here, while the generator moves on as if it had.
    m_deployState = MsRandState();
    m_deployed = false;
    MsRandDiscard(draws);
    for (int s = 0; s < 2; ++s) {
        // Any general can command: the headquarters holds one unit whenever
        // there is one, the first two lines the rest, the front line its
        // larger half. The rest are ordered by guns, most first, the garrison
        // last: with two generals or more with guns the front line has guns,
        // with none it has none, and a lone general with guns has them in
        // front unless the garrison stands before him.
        const int n = m_bushouCount[s];
        // The counts must agree with what Deploy will produce: six generals without a garrison
        // give one at headquarters, three in front and two behind. A garrison alone stands at
        // headquarters.
        const int garrison = m_garrisonShiro[s] >= 0 ? 1 : 0;
        const int rest = n > 0 ? n - 1 + garrison : 0;
        m_lineCount[s][2] = n > 0 || garrison ? 1 : 0;
        m_lineCount[s][0] = (rest + 1) / 2;
        m_lineCount[s][1] = rest - m_lineCount[s][0];
        m_frontLine[s] = rest > 0 ? 0 : (m_lineCount[s][2] > 0 ? 2 : -1);
        m_frontGuns[s] = gunners[s] >= 2 || (gunners[s] == 1 && rest == 0);
    }
}

// Draws up the lines that PlanLines put off; does nothing once they stand. With choosing set, the
// line figures are kept for the decisions that follow; PlayTurn passes false because it is about
// to change them.
void CFieldBattle::EnsureDeployed(bool choosing)
{
    if (m_deployed)
        return;
    m_deployed = true;
    DrawFrom(m_deployState, [this] { DeployLines(); });
    if (choosing)
        KeepFigures();
}

// Sums each line once so that the getters need not walk the units. The figures hold only while no
// morale, troops or line order changes, so code that changes those must clear m_figuresKept first.
void CFieldBattle::KeepFigures()
{
    m_figuresKept = false;
    for (int s = 0; s < 2; ++s) {
        for (int l = 0; l < FIELD_LINE_COUNT; ++l) {
            LineFigures& f = m_figures[s][l];
            f = LineFigures{};
            for (int k = 0; k < m_lineCount[s][l]; ++k) {
                const int morale = m_morale[s][l][k];
                // Morale is added for routed units too, since a line's average is taken over all
                // its places; the other figures count only units still fighting.
                f.morale += morale;
                if (morale <= 0)
                    continue;
                const int unit = m_lines[s][l][k];
                ++f.active;
                if (IsGarrison(unit)) {
                    const int g = g_shiro[GarrisonShiro(unit)].shubihei;
                    f.soldiers += g;
                    f.power += g;
                } else {
                    const CBushou& b = g_bushou[unit];
                    f.soldiers += b.kibahei + b.ashigaruhei;
                    f.power += 3 * b.kibahei + b.ashigaruhei;
                    f.guns += b.teppou;
                }
            }
        }
    }
    m_figuresKept = true;
}

// Places the units, then derives from the placement the front line, the starting morale of 100 and
// the command bonus.
void CFieldBattle::DeployLines()
{
    // Deploy appends to the lines, so they must be emptied first.
    for (int s = 0; s < 2; ++s) {
        for (int l = 0; l < FIELD_LINE_COUNT; ++l)
            m_lineCount[s][l] = 0;
    }
    for (int s = 0; s < 2; ++s) {
        // The player's screen is tried only for the player's own side in an interactive battle; if
        // it reports no screen, the automatic deployment takes over.
        if (!(m_interactive && m_daimyou[s] >= 0 && m_daimyou[s] == g_playerDaimyou && DeployByPlayer(s)))
            Deploy(s);
    }
    for (int s = 0; s < 2; ++s) {
        m_frontLine[s] = -1;
        for (int l = 0; l < FIELD_LINE_COUNT; ++l) {
            if (m_frontLine[s] == -1 && m_lineCount[s][l] > 0)
                m_frontLine[s] = l;
            for (int k = 0; k < m_lineCount[s][l]; ++k)
                m_morale[s][l][k] = m_trialMorale[s][l][k] = 100;
        }
    }
    // The bonus comes from the first unit at headquarters, and only if he belongs to the side's
    // top clan itself or is a guest. A garrison, or a general of a subordinate clan, leaves it at
    // 0.
    for (int s = 0; s < 2; ++s) {
        m_command[s] = 0;
        if (m_lineCount[s][2] == 0 || IsGarrison(m_lines[s][2][0]))
            continue;
        const CBushou& b = g_bushou[m_lines[s][2][0]];
        if (b.daimyou == m_daimyou[s] || b.status == BUSHOU_GUEST)
            m_command[s] = b.yasenTousotsu;
    }
}

// Orders the side's generals by guns, picks one as commander for headquarters and deals the rest
// to the first two lines, so the most guns stand in front. Generals with equal guns are shuffled
// by Randomize, which makes the draws PlanLines counts.
void CFieldBattle::Deploy(int side)
{
    const int n = m_bushouCount[side];
    // Every deployment orders at most a side's generals and its garrison:
    // one list serves them all.
    static CSortList s_order(FIELD_SIDE_MAX + 1);
    CSortList& order = s_order;
    order.count = 0;
    for (int k = 0; k < n; ++k) {
        order.keys[order.count] = g_bushou[m_bushouList[side][k]].teppou;
        order.values[order.count++] = m_bushouList[side][k];
    }
    order.SortTopLarge();
    order.Randomize();

    // First choice is a general who heads his own clan, provided that clan is not a vassal.
    int commander = -1;
    for (int k = 0; k < order.count && commander == -1; ++k) {
        const CBushou& b = g_bushou[order.values[k]];
        if (b.daimyou >= 0 && b.daimyou < DAIMYOU_MAX && g_daimyou[b.daimyou].toushu == order.values[k] &&
            g_daimyou[b.daimyou].type != DAIMYOU_SHINJUU)
            commander = k;
    }
    if (commander == -1) {
        // Next comes the best field command among the top clan's own generals and guests. Equality
        // replaces the earlier choice, so with 70, 80 and 80 the third is taken, the one placed
        // later in the gun order.
        int best = -1;
        for (int k = 0; k < order.count; ++k) {
            const CBushou& b = g_bushou[order.values[k]];
            if ((b.daimyou == m_daimyou[side] || b.status == BUSHOU_GUEST) && b.yasenTousotsu >= best) {
                best = b.yasenTousotsu;
                commander = k;
            }
        }
    }
    if (commander == -1 && order.count > 0) {
        // Last choice, when all belong to subordinate clans: among those with the fewest guns, the
        // one with the least power. The list runs from most guns to fewest, so its last key is the
        // least.
        const int least = order.keys[order.count - 1];
        int best = INT_MAX;
        for (int k = 0; k < order.count; ++k) {
            if (order.keys[k] != least)
                continue;
            const int power = BattleUnitPower(order.values[k]);
            if (power <= best) {
                best = power;
                commander = k;
            }
        }
    }
    if (commander != -1) {
        m_lines[side][2][m_lineCount[side][2]++] = order.values[commander];
        order.DeleteData(commander);
    }
    // Added after the sort and after the commander is picked, so the garrison stands last and
    // never displaces a general from headquarters.
    if (m_garrisonShiro[side] >= 0) {
        order.keys[order.count] = 0;
        order.values[order.count++] = BATTLE_GARRISON_BIT | m_garrisonShiro[side];
    }
    // The front line takes the larger half: five units left give three in front and two behind.
    // Headquarters is still empty here only when there are no generals, and then it receives the
    // garrison.
    const int left = order.count;
    for (int k = 0; k < order.count; ++k) {
        const int unit = order.values[k];
        int line;
        if (m_lineCount[side][2] == 0)
            line = 2;
        else if (m_lineCount[side][0] < (left + 1) / 2)
            line = 0;
        else
            line = 1;
        m_lines[side][line][m_lineCount[side][line]++] = unit;
    }
}

// The player's deployment screen: the side's units, the title and the set-up's
// totals; false when there is no screen.
bool CFieldBattle::DeployByPlayer(int side)
{
    GameDeployment d;
    d.units.assign(m_bushouList[side], m_bushouList[side] + m_bushouCount[side]);
    d.garrisonShiro = m_garrisonShiro[side];
    d.texts[0] = static_cast<const char*>(m_title);
    char text[128];
    for (int s = 0; s < 2; ++s) {
        std::snprintf(text, sizeof text, "%s兵力", DaimyouName(m_daimyou[s]));
        d.texts[1 + s] = text;
        std::snprintf(text, sizeof text, ReplaceWordKibahei("騎馬兵 %d"), m_kibaTotal[s] * g_heiUnit);
        d.texts[3 + s] = text;
        std::snprintf(text, sizeof text, ReplaceWordAshigaruhei("足軽兵 %d"), m_ashigaruTotal[s] * g_heiUnit);
        d.texts[5 + s] = text;
        std::snprintf(text, sizeof text, ReplaceWordTeppou("鉄砲数 %d"), m_teppouTotal[s] * g_heiUnit);
        d.texts[7 + s] = text;
    }
    if (!GameUi().DeployArmy(&d))
        return false;
    // At most FIELD_LINE_UNITS units are taken into a line. Nothing has been written to the lines
    // when the screen is refused, so the caller can still run Deploy.
    for (int l = 0; l < FIELD_LINE_COUNT; ++l) {
        const int n = static_cast<int>(d.lines[l].size());
        m_lineCount[side][l] = n < FIELD_LINE_UNITS ? n : FIELD_LINE_UNITS;
        for (int k = 0; k < m_lineCount[side][l]; ++k)
            m_lines[side][l][k] = d.lines[l][k];
    }
    return true;
}

// Counts only units still fighting. A line of -1 gives 0 before any table is touched, so an
// engaged or front line can be passed without a test.
int CFieldBattle::GetLineSoldiers(int side, int line) const
{
    if (line < 0)
        return 0;
    if (m_figuresKept)
        return m_figures[side][line].soldiers;
    int sum = 0;
    for (int k = 0; k < m_lineCount[side][line]; ++k) {
        if (m_morale[side][line][k] > 0)
            sum += BattleUnitTroops(m_lines[side][line][k]);
    }
    return sum;
}

int CFieldBattle::CountActiveUnits(int side, int line) const
{
    if (line < 0)
        return 0;
    if (m_figuresKept)
        return m_figures[side][line].active;
    int n = 0;
    for (int k = 0; k < m_lineCount[side][line]; ++k) {
        if (m_morale[side][line][k] > 0)
            ++n;
    }
    return n;
}

// Garrisons have no guns in this battle. Rain is not considered here; Decide looks at it
// separately.
int CFieldBattle::GetLineGuns(int side, int line) const
{
    if (line < 0)
        return 0;
    if (m_figuresKept)
        return m_figures[side][line].guns;
    int sum = 0;
    for (int k = 0; k < m_lineCount[side][line]; ++k) {
        const int unit = m_lines[side][line][k];
        if (m_morale[side][line][k] > 0 && !IsGarrison(unit))
            sum += g_bushou[unit].teppou;
    }
    return sum;
}

// The average runs over all units of the line, routed ones included, and drops the fraction: 100,
// 50 and 0 give 50. Trial morale bypasses the kept figures, which hold only the real values.
int CFieldBattle::GetLineMorale(int side, int line, bool trial) const
{
    if (line < 0 || m_lineCount[side][line] == 0)
        return 0;
    if (m_figuresKept && !trial)
        return m_figures[side][line].morale / m_lineCount[side][line];
    int sum = 0;
    for (int k = 0; k < m_lineCount[side][line]; ++k)
        sum += trial ? m_trialMorale[side][line][k] : m_morale[side][line][k];
    return sum / m_lineCount[side][line];
}

// Both fighting lines need a unit still fighting, and a surprised side cannot swap because its
// headquarters is engaged.
bool CFieldBattle::CanSwapLines(int side) const
{
    if (side == SurprisedSide())
        return false;
    return CountActiveUnits(side, 0) > 0 && CountActiveUnits(side, 1) > 0;
}

// All places are exchanged, not just those below the counts, since the two lines may differ in
// length. The kept figures and m_frontLine are not adjusted: PlayTurn has cleared the first and
// recomputes the second afterwards.
void CFieldBattle::SwapLines(int side)
{
    for (int k = 0; k < FIELD_LINE_UNITS; ++k) {
        std::swap(m_lines[side][0][k], m_lines[side][1][k]);
        std::swap(m_morale[side][0][k], m_morale[side][1][k]);
        std::swap(m_trialMorale[side][0][k], m_trialMorale[side][1][k]);
    }
    std::swap(m_lineCount[side][0], m_lineCount[side][1]);
}

int CFieldBattle::GetFrontLine(int side) const
{
    for (int l = 0; l < FIELD_LINE_COUNT; ++l) {
        if (CountActiveUnits(side, l) > 0)
            return l;
    }
    return -1;
}

// Tries the next clash for the decisions of this turn. When deferring, it only saves the generator
// state and skips the draws the trial would take; TrialLineMorale works out the result if somebody
// asks. Later draws are therefore the same whether or not the trial is ever run.
void CFieldBattle::SimulateExchange()
{
    if (m_deferTrial) {
        if (m_deployed)
            KeepFigures();
        m_lineTold[0] = m_lineTold[1] = -1;
        m_trialState = MsRandState();
        m_trialPending = true;
        MsRandDiscard(TrialDraws());
        return;
    }
    RunTrial();
}

// Answers in three steps while a trial is pending: from the value already told, by working out
// this one line, or by replaying the whole trial. After a replay the trial table is complete and
// serves all later questions. The lines must be drawn up first, as Decide ensures.
int CFieldBattle::TrialLineMorale(int side, int line)
{
    if (m_trialPending) {
        // The test for a negative line matters because -1 in m_lineTold means that nothing has
        // been told.
        if (line >= 0 && line == m_lineTold[side])
            return m_moraleTold[side];
        int value;
        if (TellTrialMorale(side, line, value)) {
            if (line >= 0 && line == EngagedLine(side)) {
                m_lineTold[side] = line;
                m_moraleTold[side] = value;
            }
            return value;
        }
        m_trialPending = false;
        DrawFrom(m_trialState, [this] { RunTrial(); });
    }
    return GetLineMorale(side, line, true);
}

// Works out one line's trial average without writing the trial table, following the draws of
// FireTeppou and Attack exactly. Returns false where the shortcut could differ from the full
// trial, and the caller then replays it. A change to either method's trial path has to be repeated
// here.
bool CFieldBattle::TellTrialMorale(int side, int line, int& value) const
{
    const int t = side;
    const int s = 1 - side;
    if (line < 0 || m_lineCount[t][line] == 0) {
        value = 0;
        return true;
    }
    // Only the engaged lines are hit.
    if (line != EngagedLine(t)) {
        value = GetLineMorale(t, line, false);
        return true;
    }
    const int count = m_lineCount[t][line];
    const int d = m_position[1] - m_position[0];
    unsigned int state = m_trialState;
    int sum = 0;
    if (d >= 2) {
        // The same test RunTrial uses to decide who fires. If the other side holds its fire, this
        // line loses nothing.
        const bool fires[2] = {GetLineGuns(0, m_frontLine[0]) > 0, GetLineGuns(1, m_frontLine[1]) > 0};
        if (!fires[s]) {
            value = GetLineMorale(t, line, false);
            return true;
        }
        // Past side 0's volley when side 1 fires, then past the stop draw,
        // the loss draw and the shuffle of this line: the units' draws.
        long long skip = 0;
        // Side 0 always shoots first, so side 1's volley starts after the loss draw, the shuffle
        // and the unit draws of side 0's. With two units fighting in side 1's line that is 1 + 2 +
        // 2 = 5 draws.
        if (s == 1 && fires[0]) {
            // Side 1 fires too: side 0's volley has no stop draw.
            const int l = EngagedLine(1);
            skip += 1;
            if (l >= 0)
                skip += (m_lineCount[1][l] > 1 ? m_lineCount[1][l] : 0) + CountActiveUnits(1, l);
        }
        // If side 0 fires at three units of a side that holds its fire, this is one stop draw, one
        // loss draw and three for the shuffle: 5. A line of a single unit takes no shuffle draws.
        skip += (fires[t] ? 0 : 1) + 1 + (count > 1 ? count : 0);
        // Goes past all the skipped draws in one multiply and add instead of stepping through
        // them; unsigned arithmetic wraps as the generator itself does.
        const MS_RAND_JUMP jump = MsRandJump(skip);
        state = state * jump.mul + jump.add;
        const int targetSoldiers = GetLineSoldiers(t, line);
        const int guns = GetLineGuns(s, EngagedLine(s));
        const double r = targetSoldiers <= 0 ? 100000.0 : static_cast<double>(guns) / targetSoldiers;
        CVolleyMoraleBlow blow(r, d);
        if (!blow.Moderate())
            return false;
        // The shuffle decides which unit takes which draw: that matters only
        // where a unit's morale would go below 0 or it has no troops left.
        int most = INT_MIN;
        // Losses can be summed without knowing who takes which, as long as no unit is cut off at
        // 0.
        const int active = CountActiveUnits(t, line);
        for (int j = 0; j < active; ++j) {
            const int lost = blow.Loss(MsRandStep(state) / 32767.0);
            sum -= lost;
            most = lost > most ? lost : most;
        }
        // With morale 100 and 5 and losses of 10 and 3, the total depends on the shuffle: the weak
        // unit taking 10 stops at 0 and leaves 97 in all, while taking 3 it leaves 92. As 5 is
        // below 10, the shortcut gives up. Routed units take no draw but still count in the
        // average.
        for (int k = 0; k < count; ++k) {
            const int morale = m_morale[t][line][k];
            if (morale > 0 && (morale < most || BattleUnitTroops(m_lines[t][line][k]) == 0))
                return false;
            sum += morale;
        }
    } else {
        // An attack: each side's units draw in their order, side 0 first.
        double strength[2], cavalryStrength[2];
        int cavalry[2], foot[2];
        AttackStrengths(strength, cavalryStrength, cavalry, foot);
        // The same expression as in Attack, and it must stay so, down to the order of the
        // operations.
        const double factor = 13 * strength[s] / strength[t];
        // Written as a negated range so that a value that is not a number also falls back to the
        // full trial.
        if (!(factor > -1e6 && factor < 1e6))
            return false;
        // Side 0's units draw first in Attack, one draw each in a trial, so they are skipped
        // before side 1's line is worked out.
        if (t == 1 && EngagedLine(0) >= 0) {
            const MS_RAND_JUMP jump = MsRandJump(CountActiveUnits(0, EngagedLine(0)));
            state = state * jump.mul + jump.add;
        }
        for (int k = 0; k < count; ++k) {
            int morale = m_morale[t][line][k];
            if (morale > 0) {
                morale -= RoundHalfAway((MsRandStep(state) / 32767.0 + 0.5) * factor);
                if (morale < 0)
                    morale = 0;
            }
            sum += morale;
        }
    }
    value = sum / count;
    return true;
}

// Must return exactly the number of draws RunTrial would make from the same position, or a
// deferred battle would go on with different random numbers. One side firing at three fighting
// units gives 2 + 3 + 3 = 8.
long long CFieldBattle::TrialDraws() const
{
    // Before the lines are drawn up every unit still fights.
    const auto active = [&](int s, int line) {
        return m_deployed ? CountActiveUnits(s, line) : (line < 0 ? 0 : m_lineCount[s][line]);
    };
    long long n = 0;
    if (m_position[1] - m_position[0] >= 2) {
        // A volley: the stop draw against a side holding fire, the loss draw,
        // the shuffle of the target line and one draw a unit still fighting.
        const auto guns = [&](int s) { return m_deployed ? GetLineGuns(s, m_frontLine[s]) > 0 : m_frontGuns[s]; };
        const int mask = (guns(0) ? 1 : 0) | (guns(1) ? 2 : 0);
        for (int s = 0; s < 2; ++s) {
            if (!(mask & (1 << s)))
                continue;
            const int t = 1 - s;
            // A target that fires back has no stop draw, so only the loss draw remains. Both are
            // made before the target line is looked at, hence they count even when there is none.
            n += (mask & (1 << t)) ? 1 : 2;
            const int line = EngagedLine(t);
            if (line < 0)
                continue;
            if (m_lineCount[t][line] > 1)
                n += m_lineCount[t][line];
            n += active(t, line);
        }
    } else {
        // An attack: one draw a unit still fighting in each engaged line.
        for (int s = 0; s < 2; ++s)
            n += active(s, EngagedLine(s));
    }
    return n;
}

// Plays the coming clash on the trial morale alone, leaving troops and real morale untouched. At a
// distance it assumes that each side with guns in its front line fires, whatever the sides go on
// to choose.
void CFieldBattle::RunTrial()
{
    // Places beyond a line's count are never read: the whole table is copied.
    std::memcpy(m_trialMorale, m_morale, sizeof m_trialMorale);
    if (m_position[1] - m_position[0] >= 2) {
        int mask = 0;
        if (GetLineGuns(0, m_frontLine[0]) > 0)
            mask |= 1;
        if (GetLineGuns(1, m_frontLine[1]) > 0)
            mask |= 2;
        if (mask != 0)
            FireTeppou(mask, true);
    } else {
        const BYTE none[2] = {0, 0};
        // Stays unset: Attack returns from a trial before it writes this array.
        int broken[2];
        Attack(none, broken, true);
    }
}

// Estimates how many clashes of this kind break a line, counting from a full morale of 100. The
// line's share of its side's soldiers stretches the result: a loss of 20 by a line holding half
// the side gives 100 / 20 / 0.5 = 10. No loss gives 100, and a line without soldiers gives
// INT_MIN, which passes as sooner than any turn limit.
int ExchangesToRout(int real, int trial, int lineSoldiers, int sideSoldiers)
{
    if (real - trial <= 0)
        return 100;
    const double share = sideSoldiers > 0 ? static_cast<double>(lineSoldiers) / sideSoldiers : 1.0;
    if (share == 0.0)
        return INT_MIN;
    return RoundHalfAway(100.0 / (real - trial) / share);
}

// A power of -1 means not summed yet; Decide fills both entries when it first needs them.
int CFieldBattle::DecideAction(int side)
{
    int power[2] = {-1, -1};
    return Decide(side, power, false);
}

void CFieldBattle::DecideActions(int actions[2])
{
    // Nothing changes between the two choices: the sides' power is summed
    // once. When side 0 retreats, side 1's choice only counts as a retreat
    // or not.
    int power[2] = {-1, -1};
    actions[0] = Decide(0, power, false);
    actions[1] = Decide(1, power, actions[0] == FIELD_RETREAT);
}

// Checks in order of urgency: retreat, swapping a tired front line, fighting at close range, then
// shooting, advancing or waiting. The only draw is the one for retreat, so everything after it can
// be skipped or deferred without changing later random numbers.
int CFieldBattle::Decide(int side, int power[2], bool retreatOnly)
{
    const int i = side;
    const int e = 1 - side;
    const int surprised = SurprisedSide();
    // The side that sprang the surprise never retreats, and its victim cannot until the surprise
    // turns are over.
    const bool skipRetreat = m_surpriseSide == i + 1 || (i == surprised && m_turn <= m_surpriseTurns);
    if (!skipRetreat) {
        // Three ways to the same sums: the totals from Init while nothing has happened yet, the
        // kept figures, or a walk through the lines. For a surprised side only the headquarters
        // line counts.
        if (power[0] < 0 && !m_deployed) {
            // Every unit still fights: the sides' whole power.
            for (int s = 0; s < 2; ++s)
                power[s] = 3 * m_kibaTotal[s] + m_ashigaruTotal[s];
        } else if (power[0] < 0 && m_figuresKept) {
            for (int s = 0; s < 2; ++s) {
                power[s] = 0;
                for (int l = (s == surprised ? 2 : 0); l < FIELD_LINE_COUNT; ++l)
                    power[s] += m_figures[s][l].power;
            }
        } else if (power[0] < 0) {
            for (int s = 0; s < 2; ++s) {
                power[s] = 0;
                for (int l = (s == surprised ? 2 : 0); l < FIELD_LINE_COUNT; ++l) {
                    for (int k = 0; k < m_lineCount[s][l]; ++k) {
                        if (m_morale[s][l][k] > 0)
                            power[s] += BattleUnitPower(m_lines[s][l][k]);
                    }
                }
            }
        }
        // Retreats when the enemy has more than 2 to 2.5 times its power: against 100, an enemy of
        // 190 never causes it, 260 always does, and 220 does for draws below 0.4.
        if (power[i] * (2 + 0.5 * Uniform()) < power[e])
            return FIELD_RETREAT;
    }
    // Here the wait only says that the side does not retreat. DecideActions asks this way when
    // side 0 retreats, and PlayTurn then ends the battle before any other action counts.
    if (retreatOnly)
        return FIELD_WAIT;
    EnsureDeployed(m_deferTrial);
    if (CanSwapLines(i)) {
        const int v = GetLineMorale(i, 0, false);
        const int vt = TrialLineMorale(i, 0);
        // Looks two clashes ahead: a front line at 45 that would drop to 25 is expected at 5, so
        // it is swapped out if the second line has at least 30.
        if (v - 2 * (v - vt) <= 5 && GetLineMorale(i, 1, false) >= 30)
            return FIELD_SWAP;
    }
    if (m_position[1] - m_position[0] < 2)
        return FIELD_ATTACK;

    const int o = EngagedLine(i);
    const int n = EngagedLine(e);
    // The exchanges to rout a side's engaged line; asked only where a choice
    // needs them (no draws are made here).
    auto exchanges = [&](int s, int line, int trial) {
        const int all = GetLineSoldiers(s, 0) + GetLineSoldiers(s, 1) + GetLineSoldiers(s, 2);
        return ExchangesToRout(GetLineMorale(s, line, false), trial, GetLineSoldiers(s, line), all);
    };
    const bool ownGuns = GetLineGuns(i, o) > 0;

    // The attacking side, or either side when m_attackSide is 0, has to force a decision, so it
    // never waits here.
    if (m_attackSide == 0 || m_attackSide == i + 1) {
        if (!ownGuns || m_rain)
            return FIELD_ADVANCE;
        const int bt = TrialLineMorale(e, n);
        if (bt <= 3)
            return FIELD_VOLLEY;
        const int re = exchanges(e, n, bt);
        // If the enemy can shoot back and would hold at least as long as its own line, shooting is
        // a losing trade and it closes in.
        if (GetLineGuns(e, n) > 0 && re >= exchanges(i, o, TrialLineMorale(i, o)))
            return FIELD_ADVANCE;
        // Keeps shooting only if the enemy line should break before turn 15: on turn 4 an estimate
        // of 10 gives 14 and a volley, 11 gives 15 and an advance.
        return m_turn + static_cast<long long>(re) < 15 ? FIELD_VOLLEY : FIELD_ADVANCE;
    }
    if (ownGuns && !m_rain)
        return FIELD_VOLLEY;
    // A defender without usable guns can simply wait when nobody can shoot at it.
    if (GetLineGuns(e, n) == 0 || m_rain)
        return FIELD_WAIT;
    // Under fire it closes in if it is more than a tenth stronger. These are the totals summed by
    // Init, not the present strengths.
    if ((3.0 * m_kibaTotal[e] + m_ashigaruTotal[e]) * 1.1 < 3.0 * m_kibaTotal[i] + m_ashigaruTotal[i])
        return FIELD_ADVANCE;
    const int at = TrialLineMorale(i, o);
    if (at <= 3)
        return FIELD_ADVANCE;
    // Advances if its own line would be shot to pieces before turn 15, and otherwise sits the fire
    // out.
    return m_turn + static_cast<long long>(exchanges(i, o, at)) < 15 ? FIELD_ADVANCE : FIELD_WAIT;
}

void CFieldBattle::ShowMessage(const char* text) const
{
    if (m_interactive && m_observer)
        m_observer->Message(text);
}

// Moves a side one step back when its front line has just broken. It compares the present front
// line with m_frontLine, which still holds the value from the start of the turn, so PlayTurn must
// not refresh that field before calling this. Side 0 falls back towards lower positions, side 1
// towards higher.
void CFieldBattle::FallBack()
{
    if (GetFrontLine(0) != m_frontLine[0])
        --m_position[0];
    if (GetFrontLine(1) != m_frontLine[1])
        ++m_position[1];
    // A surprised side fights with its headquarters, so the loss of that line pushes it back as
    // well.
    const int surprised = SurprisedSide();
    if (surprised >= 0 && CountActiveUnits(surprised, 2) == 0)
        m_position[surprised] += surprised == 0 ? -1 : 1;
}

// Plays one turn in a fixed order: retreat, volleys, advances, hand-to-hand fighting, swaps,
// recovery, and the check for a beaten side. Returns a negative number while the battle goes on.
// The actions passed in may be changed, as an advance can be held or stopped.
int CFieldBattle::PlayTurn(int actions[2])
{
    ++m_turn;
    // The tried result belongs to the state before this turn and must not be replayed once troops
    // and morale move.
    m_trialPending = false;
    const bool retreat0 = actions[0] == FIELD_RETREAT;
    const bool retreat1 = actions[1] == FIELD_RETREAT;
    if (retreat0 || retreat1)
        m_figuresKept = false;
    const int retreat = BattleRetreatResult(retreat0, retreat1);
    if (retreat > 0)
        ResolveUchijini(retreat);
    if (retreat >= 0)
        return retreat;
    EnsureDeployed(false);
    // Noted before the actions can be altered; the swap itself waits until after the fighting.
    BYTE swapping[2] = {static_cast<BYTE>(actions[0] == FIELD_SWAP), static_cast<BYTE>(actions[1] == FIELD_SWAP)};
    HoldOneOfTwoAdvances(actions, m_position);
    bool fought = false;
    if (actions[0] == FIELD_VOLLEY || actions[1] == FIELD_VOLLEY) {
        fought = true;
        const int mask = (actions[0] == FIELD_VOLLEY ? 1 : 0) | (actions[1] == FIELD_VOLLEY ? 2 : 0);
        // A side that was stopped by the volley stays where it is. Only a side holding its fire
        // can be stopped, so a shooter loses nothing here.
        if (FireTeppou(mask, false)) {
            for (int s = 0; s < 2; ++s) {
                if (actions[s] != FIELD_ADVANCE)
                    continue;
                actions[s] = FIELD_WAIT;
                if (m_interactive) {
                    char text[256];
                    const CString format = ReplaceWordTeppou("%sは鉄砲に阻まれ前進できませんでした");
                    std::snprintf(text, sizeof text, static_cast<LPCSTR>(format),
                                  m_daimyou[s] == g_playerDaimyou ? "我軍" : "敵軍");
                    ShowMessage(text);
                }
            }
        }
        FallBack();
    }
    // Cleared even without a volley, since the attack, the swaps and the recovery below change
    // what the figures were summed from.
    m_figuresKept = false;
    if (actions[0] == FIELD_ADVANCE && m_position[0] < 9)
        ++m_position[0];
    if (actions[1] == FIELD_ADVANCE && m_position[1] > 0)
        --m_position[1];
    int broken[2] = {-1, -1};
    if (actions[0] == FIELD_ATTACK || actions[1] == FIELD_ATTACK) {
        fought = true;
        // One side choosing to attack is enough, and both engaged lines then take losses.
        Attack(swapping, broken, false);
        FallBack();
    }
    // Swapping after the clash means that the old front line takes this turn's blows and the fresh
    // one leads from the next turn.
    for (int s = 0; s < 2; ++s) {
        if (swapping[s])
            SwapLines(s);
    }
    const int surprised = SurprisedSide();
    for (int s = 0; s < 2; ++s) {
        // Lines out of the fighting recover. Left out are a surprised side's headquarters, the
        // front line if there was any fighting, both swapped lines and a line the enemy's cavalry
        // broke into.
        for (int l = m_frontLine[s] < 0 ? 0 : m_frontLine[s]; l < FIELD_LINE_COUNT; ++l) {
            if (l == 2 && s == surprised)
                continue;
            if (s != surprised && fought && l == m_frontLine[s])
                continue;
            if (swapping[s] && l < 2)
                continue;
            if (l == broken[s])
                continue;
            for (int k = 0; k < m_lineCount[s][l]; ++k) {
                int& morale = m_morale[s][l][k];
                if (morale <= 0)
                    continue;
                // Restores 7 to 17 points up to 100; a routed unit at 0 was skipped above and
                // never comes back.
                morale += RoundHalfAway(10 * Uniform() + 7);
                if (morale > 100)
                    morale = 100;
            }
        }
    }
    for (int s = 0; s < 2; ++s)
        m_frontLine[s] = GetFrontLine(s);
    // Only the headquarters line decides: once nobody fights there the side is beaten, even if
    // units in its other lines still stand.
    const bool beaten0 = CountActiveUnits(0, 2) == 0;
    const bool beaten1 = CountActiveUnits(1, 2) == 0;
    const int result = BattleBeatenResult(beaten0, beaten1);
    if (result > 0)
        ResolveUchijini(result);
    return result;
}

// Fires the volleys of the sides named by the mask bits, side 0's first, and tells whether an
// advance was stopped. In a trial only the trial morale changes, but the same draws are made for
// the shared parts.
bool CFieldBattle::FireTeppou(int mask, bool trial)
{
    const int d = m_position[1] - m_position[0];
    // Every figure is taken before any fire; each only where it is used: the
    // cover only against a side that holds its fire, and not in a trial.
    int targetSoldiers[2], guns[2], cover[2];
    // Taking guns and targets for both sides beforehand makes the volleys simultaneous: side 0's
    // fire does not weaken side 1's reply.
    for (int s = 0; s < 2; ++s) {
        if (!(mask & (1 << s)))
            continue;
        const int t = 1 - s;
        targetSoldiers[s] = GetLineSoldiers(t, EngagedLine(t));
        guns[s] = GetLineGuns(s, EngagedLine(s));
        cover[s] = 0;
        const int front = m_frontLine[t];
        if (trial || (mask & (1 << t)) || front < 0)
            continue;
        // The best value in the front line counts, not a sum. A garrison stands in for a general
        // with a buyuu of 3.
        for (int k = 0; k < m_lineCount[t][front]; ++k) {
            if (m_morale[t][front][k] <= 0)
                continue;
            const int unit = m_lines[t][front][k];
            const int value = (IsGarrison(unit) ? 3 : g_bushou[unit].buyuu) + m_command[t];
            if (value > cover[s])
                cover[s] = value;
        }
    }
    // From here on the volley moves troops and morale.
    if (!trial)
        m_figuresKept = false;
    bool stopped = false;
    for (int s = 0; s < 2; ++s) {
        if (!(mask & (1 << s)))
            continue;
        const int t = 1 - s;
        // Guns per target soldier: 50 guns against 200 soldiers give 0.25. The large constant
        // replaces a division by zero.
        const double r = targetSoldiers[s] <= 0 ? 100000.0 : static_cast<double>(guns[s]) / targetSoldiers[s];
        if (!(mask & (1 << t))) {
            const double u = Uniform();  // a trial draws but cannot be stopped
            if (!trial && u < VolleyStopChance(r, cover[s], d))
                stopped = true;
        }
        CVolleyMoraleBlow blow(r, d);
        // A trial takes no soldiers: it draws for the loss but needs no power.
        const double power = trial ? 0.0 : PowNineTenths(guns[s]);
        const double loss = VolleyLoss(power, Uniform(), d);

        // Tested only after the stop and loss draws, which TrialDraws counts for a missing line as
        // well.
        const int line = EngagedLine(t);
        if (line < 0)
            continue;
        // Only the places below count are used: one list serves every volley.
        static CSortList s_order(100);
        CSortList& order = s_order;
        order.count = 0;
        int all = 0;
        for (int k = 0; k < m_lineCount[t][line]; ++k) {
            order.keys[order.count] = 0;
            order.values[order.count++] = k;
            all += BattleUnitTroops(m_lines[t][line][k]);
        }
        // Units are hit in random order because the cap on the total loss falls on whoever comes
        // last.
        order.Randomize();
        double taken = 0;
        for (int o = 0; o < order.count; ++o) {
            const int k = order.values[o];
            int& morale = trial ? m_trialMorale[t][line][k] : m_morale[t][line][k];
            // Tests the real morale even in a trial, so a routed unit takes no draw on either
            // path.
            if (m_morale[t][line][k] <= 0)
                continue;
            const int unit = m_lines[t][line][k];
            morale -= blow.Loss(Uniform());
            if (morale < 0)
                morale = 0;
            const int troops = BattleUnitTroops(unit);
            if (troops == 0) {
                morale = 0;
                continue;
            }
            if (trial)
                continue;
            // Shares follow the troop numbers, routed units' troops included in the whole. With a
            // loss of 10, units of 300 and 200 take 6 and 4; had the first lost 7, the second
            // would be limited to 3.
            double share = static_cast<double>(troops) / all * loss;
            if (taken + share > loss)
                share = loss - taken;
            const int lost = LoseBattleShare(unit, share);
            taken += lost;
            if (BattleUnitTroops(unit) == 0)
                morale = 0;
        }
    }
    if (trial)
        return false;
    if (m_observer) {
        for (int s = 0; s < 2; ++s) {
            if ((mask & (1 << s)) && EngagedLine(1 - s) >= 0)
                m_observer->ColourLine(1 - s, EngagedLine(1 - s), 200, 100, 0);
        }
        m_observer->Redraw();
        m_observer->Pause(100);
        for (int s = 0; s < 2; ++s) {
            if ((mask & (1 << s)) && EngagedLine(1 - s) >= 0)
                m_observer->ColourLine(1 - s, EngagedLine(1 - s), 255, 255, 255);
        }
        m_observer->Redraw();
    }
    return stopped;
}

// Sums the fighting power of both engaged lines from their active units. For 100 cavalry and 200
// foot under a general with buyuu 60 and a command of 20, the weight is 90 and the strength 500 *
// 90 = 45000, of which 27000 is cavalry.
void CFieldBattle::AttackStrengths(double strength[2], double cavalryStrength[2], int cavalry[2], int foot[2]) const
{
    const int line[2] = {EngagedLine(0), EngagedLine(1)};
    for (int s = 0; s < 2; ++s) {
        strength[s] = cavalryStrength[s] = 0;
        cavalry[s] = foot[s] = 0;
        if (line[s] < 0)
            continue;
        for (int k = 0; k < m_lineCount[s][line[s]]; ++k) {
            if (m_morale[s][line[s]][k] <= 0)
                continue;
            const int unit = m_lines[s][line[s]][k];
            if (IsGarrison(unit)) {
                const int g = g_shiro[GarrisonShiro(unit)].shubihei;
                // The 13 is the general's 10 plus a buyuu of 3, the same value FireTeppou gives a
                // garrison for cover.
                strength[s] += static_cast<double>(g) * (m_command[s] + 13);
                foot[s] += g;
            } else {
                const CBushou& b = g_bushou[unit];
                const double weight = b.buyuu + m_command[s] + 10;
                strength[s] += (3.0 * b.kibahei + b.ashigaruhei) * weight;
                cavalryStrength[s] += 3.0 * b.kibahei * weight;
                cavalry[s] += b.kibahei;
                foot[s] += b.ashigaruhei;
            }
        }
        // Both strengths are used as divisors, so an empty line counts as 1.
        if (strength[s] == 0)
            strength[s] = 1;
    }
}

// Lets the engaged lines clash, then gives each side's cavalry a chance to break through into the
// line behind. Strengths are taken once before any loss, so the side handled first gains nothing.
// A trial stops after the morale of the engaged lines.
void CFieldBattle::Attack(const BYTE swapping[2], int broken[2], bool trial)
{
    double strength[2], cavalryStrength[2];
    int cavalry[2], foot[2];
    AttackStrengths(strength, cavalryStrength, cavalry, foot);
    const int line[2] = {EngagedLine(0), EngagedLine(1)};
    // Equal strengths give 13, so a unit loses about 7 to 20 morale; against an enemy twice as
    // strong the factor is 26.
    const double factor[2] = {13 * strength[1] / strength[0], 13 * strength[0] / strength[1]};
    const double lossFraction[2] = {0.03 * strength[1] / strength[0], 0.03 * strength[0] / strength[1]};
    for (int s = 0; s < 2; ++s) {
        if (line[s] < 0)
            continue;
        for (int k = 0; k < m_lineCount[s][line[s]]; ++k) {
            if (m_morale[s][line[s]][k] <= 0)
                continue;
            int& morale = trial ? m_trialMorale[s][line[s]][k] : m_morale[s][line[s]][k];
            morale -= RoundHalfAway((Uniform() + 0.5) * factor[s]);
            if (morale < 0)
                morale = 0;
            if (trial)
                continue;
            const int unit = m_lines[s][line[s]][k];
            // Equal strengths cost 1.5 to 4.5 percent plus a small random extra that lets tiny
            // units lose a man. Two draws are made for each arm even when it is empty, and
            // separate statements fix their order.
            auto lose = [&](short& count) {
                const double q = (Uniform() + 0.5) * lossFraction[s];
                const double e = 0.6 * Uniform();
                const int lost = RoundHalfAway(count * q + e);
                count = static_cast<short>(count - lost < 0 ? 0 : count - lost);
            };
            if (IsGarrison(unit)) {
                lose(g_shiro[GarrisonShiro(unit)].shubihei);
            } else {
                CBushou& b = g_bushou[unit];
                lose(b.kibahei);
                lose(b.ashigaruhei);
                // Guns need foot soldiers to carry them, so they shrink along with the foot.
                if (b.teppou > b.ashigaruhei)
                    b.teppou = b.ashigaruhei;
                if (b.kibahei == 0 && b.ashigaruhei == 0)
                    morale = 0;
            }
        }
    }
    if (trial)
        return;
    broken[0] = broken[1] = -1;
    for (int s = 0; s < 2; ++s) {
        const int e = 1 - s;
        const int g = m_frontLine[e];
        // No breakthrough in a surprise battle, while the side is swapping its lines, without
        // cavalry, or when the enemy already fights with his headquarters. The cavalry count dates
        // from before this clash.
        if (m_surpriseSide != 0 || cavalry[s] <= 0 || (g != 0 && g != 1) || swapping[s])
            continue;
        // The blow lands on the next line that still has fighting units: from the first line that
        // is the second, or headquarters if the second is gone.
        int k = g + 1;
        if (CountActiveUnits(e, k) == 0)
            k = g + 2;
        // The chance is the cavalry's part of the line's men: 30 of 100 gives 0.3. The draw is
        // made only when there is a line to hit.
        if (k > 2 || !(Uniform() <= static_cast<double>(cavalry[s]) / (cavalry[s] + foot[s])))
            continue;
        for (int j = 0; j < m_lineCount[e][k]; ++j) {
            int& morale = m_morale[e][k][j];
            if (morale <= 0)
                continue;
            // Uses only the cavalry's strength, doubled: cavalry worth half the enemy's engaged
            // strength hits as hard as an even clash.
            morale -= RoundHalfAway(cavalryStrength[s] * 2 / strength[e] * 13 * (Uniform() + 0.5));
            if (morale < 0)
                morale = 0;
        }
        if (m_interactive && (m_daimyou[s] == g_playerDaimyou || m_daimyou[e] == g_playerDaimyou)) {
            const CString format = ReplaceWordKibahei(m_daimyou[s] == g_playerDaimyou
                                                          ? "我軍の騎馬兵が敵軍の%sを突破し、%sを混乱させました"
                                                          : "敵軍の騎馬兵が我軍の%sを突破し、%sを混乱させました");
            char text[256];
            std::snprintf(text, sizeof text, static_cast<LPCSTR>(format), kLineNames[g], kLineNames[k]);
            ShowMessage(text);
        }
        // PlayTurn uses this to deny the broken line its recovery this turn.
        broken[e] = k;
    }
    if (m_observer) {
        for (int s = 0; s < 2; ++s) {
            if (line[s] >= 0)
                m_observer->ColourLine(s, line[s], 255, 0, 0);
        }
        m_observer->Redraw();
        m_observer->Pause(100);
        for (int s = 0; s < 2; ++s) {
            if (line[s] >= 0)
                m_observer->ColourLine(s, line[s], 255, 255, 255);
        }
        m_observer->Redraw();
        for (int s = 0; s < 2; ++s) {
            if (broken[s] >= 0)
                m_observer->ColourLine(s, broken[s], 255, 0, 0);
        }
        m_observer->Redraw();
        m_observer->Pause(100);
        for (int s = 0; s < 2; ++s) {
            if (broken[s] >= 0)
                m_observer->ColourLine(s, broken[s], 180, 180, 180);
        }
    }
}

// Scales the beaten side's units: by 0.95 for those still fighting at the end and by 0.8 for the
// routed. Any result other than 1 makes side 0 the loser.
void CFieldBattle::ApplyDefeatLosses(int result)
{
    const int loser = result == 1 ? 1 : 0;
    if (!m_deployed) {
        // Every unit still fights: where it stands does not matter.
        for (int k = 0; k < m_bushouCount[loser]; ++k)
            ScaleBattleUnit(m_bushouList[loser][k], 0.95);
        if (m_garrisonShiro[loser] >= 0)
            ScaleBattleUnit(BATTLE_GARRISON_BIT | m_garrisonShiro[loser], 0.95);
        return;
    }
    for (int l = 0; l < FIELD_LINE_COUNT; ++l) {
        for (int k = 0; k < m_lineCount[loser][l]; ++k) {
            ScaleBattleUnit(m_lines[loser][l][k], m_morale[loser][l][k] != 0 ? 0.95 : 0.8);
        }
    }
}

// Gives every routed general of the losing side a chance of falling; units with morale left and
// garrisons are passed over.
void CFieldBattle::ResolveUchijini(int result)
{
    // Only routed units can fall: before the lines are drawn up there are none.
    if (!m_deployed)
        return;
    const int winner = result == 1 ? 0 : 1;
    const int loser = 1 - winner;
    // The winner's power is taken over the whole side, routed units included. If it is 0 or the
    // setting is off, nobody falls and no draw is made.
    int pw = 0;
    for (int k = 0; k < m_bushouCount[winner]; ++k)
        pw += BattleUnitPower(m_bushouList[winner][k]);
    if (m_garrisonShiro[winner] >= 0)
        pw += g_shiro[m_garrisonShiro[winner]].shubihei;
    if (g_uchijiniKakuritsu < 1 || pw == 0)
        return;
    const double base = DeathChanceBase(g_uchijiniKakuritsu);
    for (int l = 0; l < FIELD_LINE_COUNT; ++l) {
        for (int k = 0; k < m_lineCount[loser][l]; ++k) {
            const int unit = m_lines[loser][l][k];
            if (IsGarrison(unit) || m_morale[loser][l][k] != 0)
                continue;
            // The sum is the chance to survive: a general with power 50 against 1000 and a base of
            // 0.8 survives with 0.95. Stronger remaining troops protect him.
            if (Uniform() < static_cast<double>(BattleUnitPower(unit)) / pw * 3 + base)
                continue;
            FallInBattle(unit, m_phase);
        }
    }
}

// Reads the sides' lists rather than the lines, so it also works before the lines are drawn up and
// includes routed units.
void CFieldBattle::GetTotalSoldiers(int out[2]) const
{
    for (int s = 0; s < 2; ++s) {
        out[s] = m_garrisonShiro[s] >= 0 ? g_shiro[m_garrisonShiro[s]].shubihei : 0;
        for (int k = 0; k < m_bushouCount[s]; ++k)
            out[s] += BattleUnitTroops(m_bushouList[s][k]);
    }
}
