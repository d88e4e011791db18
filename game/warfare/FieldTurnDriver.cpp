/*
 * Runs the rules and texts around a field battle engine in which side 0 is the player's. Setup
 * names the clans, initialises the engine and measures the largest line; from then on the queries
 * derive offered actions, unit rows, colours and marker sizes from the engine's current state.
 * Distance and EngagedLine decide most of them, and m_daimyou, filled by Setup, supplies the clan
 * names for the messages.
 */
#include "FieldTurnDriver.h"

#include "BattleUnit.h"
#include "WordAssign.h"
#include "World.h"

#include <cmath>
#include <cstdio>

void CFieldTurnDriver::Start()
{
    // Setup goes first: the announcement needs the clans it stores in m_daimyou.
    Setup();
    AnnounceSurprise();
}

// A side's clan is the top clan of its first general, or of its garrison's castle when it has no
// generals, or -1 with neither. This precedes Title, which reads m_daimyou.
void CFieldTurnDriver::Setup()
{
    for (int s = 0; s < 2; ++s) {
        if (m_engine.m_bushouCount[s] > 0)
            m_daimyou[s] = GetTopDaimyou(g_bushou[m_engine.m_bushouList[s][0]].daimyou);
        else
            m_daimyou[s] = m_engine.m_garrisonShiro[s] >= 0
                               ? GetTopDaimyou(g_shiro[m_engine.m_garrisonShiro[s]].daimyou)
                               : -1;
    }
    m_engine.m_title = Title().c_str();
    m_engine.Init();
    // Measured once, after Init, and kept for the battle, so a marker shrinks as its line loses
    // soldiers.
    m_largestLine = 0;
    for (int s = 0; s < 2; ++s) {
        for (int l = 0; l < FIELD_LINE_COUNT; ++l) {
            const int n = m_engine.GetLineSoldiers(s, l);
            if (n > m_largestLine)
                m_largestLine = n;
        }
    }
    Begin();
}

std::string CFieldTurnDriver::Title() const
{
    const int other = m_daimyou[0] == g_playerDaimyou ? m_daimyou[1] : m_daimyou[0];
    char text[256];
    if (m_shiro[1] == -1)
        std::snprintf(text, sizeof text, "%sで%sとの野戦を行います", g_shiroInit[m_shiro[0]].name, DaimyouName(other));
    else
        std::snprintf(text, sizeof text, "%sと%sの間で%sとの野戦を行います", g_shiroInit[m_shiro[0]].name,
                      g_shiroInit[m_shiro[1]].name, DaimyouName(other));
    return text;
}

void CFieldTurnDriver::AnnounceSurprise() const
{
    if (m_engine.m_surpriseSide == 0 || m_engine.m_surpriseBushou < 0)
        return;
    // m_surpriseSide is the maker's side plus one, 0 meaning none: 2 makes side 1 the maker and
    // side 0 the victim.
    const int maker = m_engine.m_surpriseSide - 1;
    char text[512];
    std::snprintf(text, sizeof text, "%s の計略により %s の軍勢が奇襲に成功し、%s の本陣を急襲しました",
                  g_bushou[m_engine.m_surpriseBushou].name, DaimyouName(m_daimyou[maker]),
                  DaimyouName(m_daimyou[1 - maker]));
    GameUi().Notice(text);
}

int CFieldTurnDriver::EngagedLine(int side) const
{
    return side == m_engine.SurprisedSide() ? 2 : m_engine.m_frontLine[side];
}

bool CFieldTurnDriver::IsEnabled(int action) const
{
    if (m_result != -1)
        return false;
    // Places 3 and 5 are 2 apart: advance, wait and perhaps a volley are offered. At 4 and 5 only
    // the attack replaces them; swap and retreat don't depend on distance.
    const int d = Distance();
    switch (action) {
    case FIELD_ADVANCE:
    case FIELD_WAIT: return d >= 2;
    case FIELD_ATTACK: return d < 2;
    case FIELD_VOLLEY: return !m_engine.m_rain && d >= 2 && m_engine.GetLineGuns(0, EngagedLine(0)) > 0;
    case FIELD_SWAP: return m_engine.CanSwapLines(0);
    case FIELD_RETREAT: return true;
    default: return false;
    }
}

int CFieldTurnDriver::DefaultAction() const
{
    // Uses the same limit as IsEnabled, so the default is an offered action while the battle is
    // undecided.
    return Distance() < 2 ? FIELD_ATTACK : FIELD_ADVANCE;
}

// Retreat stays enabled during the surprise and is turned down here with a notice. The limit is
// inclusive: with m_surpriseTurns at 2, turns up to 2 refuse and turn 3 allows it.
bool CFieldTurnDriver::Refuses(int action) const
{
    if (action == FIELD_RETREAT && m_engine.m_surpriseSide == 2 && m_engine.m_turn <= m_engine.m_surpriseTurns) {
        GameUi().Notice("奇襲により軍勢が混乱しているため撤退できません");
        return true;
    }
    return false;
}

void CFieldTurnDriver::UnitRow(int side, int line, int k, std::string cells[7]) const
{
    const int entry = m_engine.m_lines[side][line][k];
    const int command = m_engine.m_command[side];
    char text[64];
    // An entry is either a general's index or, with the garrison bit set, a castle's index in the
    // low 15 bits; the bit must be tested before indexing g_bushou.
    if (entry & BATTLE_GARRISON_BIT) {
        const int shiro = entry & 0x7FFF;
        std::snprintf(text, sizeof text, "%s守備兵", g_shiroInit[shiro].name);
        cells[0] = text;
        cells[1] = cells[2] = cells[4] = "";
        cells[3] = std::to_string(g_shiro[shiro].shubihei * g_heiUnit);
        std::snprintf(text, sizeof text, "%d+%d", 3, command);
        cells[5] = text;
    } else {
        const CBushou& g = g_bushou[entry];
        cells[0] = g.name;
        // The range check guards g_daimyou, since a fallen general's clan is -1.
        const bool head = g.daimyou >= 0 && g.daimyou < DAIMYOU_MAX && g_daimyou[g.daimyou].toushu == entry;
        cells[1] = head ? "当主" : "";
        cells[2] = std::to_string(g.kibahei * g_heiUnit);
        cells[3] = std::to_string(g.ashigaruhei * g_heiUnit);
        cells[4] = std::to_string(g.teppou * g_heiUnit);
        std::snprintf(text, sizeof text, "%d+%d", g.buyuu, command);
        cells[5] = text;
    }
    const int morale = m_engine.m_morale[side][line][k];
    // Death is tested before morale, so a fallen general isn't shown as routed.
    if (!(entry & BATTLE_GARRISON_BIT) && g_bushou[entry].daimyou == -1)
        cells[6] = "討死";
    else if (morale < 1)
        cells[6] = "敗走";
    else
        cells[6] = std::to_string(morale);
}

// Red is decided before white, so an engaged line whose units are all inactive still turns red. An
// empty line is red ahead of the first active one but grey behind it, unless engaged.
unsigned CFieldTurnDriver::LineColour(int side, int line) const
{
    bool activeMet = false;
    for (int l = 0; l <= line; ++l) {
        if (m_engine.CountActiveUnits(side, l) > 0)
            activeMet = true;
    }
    const bool routed = m_engine.m_lineCount[side][line] > 0 && m_engine.CountActiveUnits(side, line) == 0;
    if (!activeMet || routed)
        return 0xFF6464;
    if (line == EngagedLine(side))
        return 0xFFFFFF;
    return 0xB4B4B4;
}

std::string CFieldTurnDriver::ActionLabel(int action)
{
    // Indexed by the action code, so the order must match the FIELD_ constants.
    static const char* const labels[6] = {"待機", "前進", "攻撃", "鉄砲", "陣交代", "退却"};
    if (action < 0 || action > 5)
        return "";
    return static_cast<const char*>(ReplaceWordTeppou(labels[action]));
}

int CFieldTurnDriver::MarkerSize(int soldiers, int largest)
{
    if (largest <= 0)
        return 4;
    // The root makes a marker's area, not its width, roughly follow the soldiers: a quarter of the
    // largest line gives 0.5 * 20 + 4 = 14, the largest itself 24.
    const int s = static_cast<int>(std::sqrt(static_cast<double>(soldiers) / largest) * 20) + 4;
    return s > 24 ? 24 : s;
}
