/*
 * Supplies the naval rules for a turn driver: which actions are open, which one is the default and
 * how units and actions read on screen. The choices hang on IsClose, which splits the battle into
 * an approach and a boarding phase.
 */
#include "NavalTurnDriver.h"

#include "BattleUnit.h"
#include "WordAssign.h"
#include "World.h"

#include <cstdio>

void CNavalTurnDriver::Start()
{
    m_engine.Init();
    Begin();
}

// Once a result stands, nothing is enabled. At positions 3 and 4 the fleets are close, leaving
// boarding and retreat; at 2 and 4 boarding is closed, and fire also needs dry weather.
bool CNavalTurnDriver::IsEnabled(int action) const
{
    if (m_result != -1)
        return false;
    switch (action) {
    case NAVAL_ADVANCE:
    case NAVAL_WAIT: return !IsClose();
    case NAVAL_BOARD: return IsClose();
    case NAVAL_FIRE: return !IsClose() && !m_engine.m_rain;
    case NAVAL_RETREAT: return true;
    default: return false;
    }
}

int CNavalTurnDriver::DefaultAction() const
{
    return IsClose() ? NAVAL_BOARD : NAVAL_ADVANCE;
}

void CNavalTurnDriver::UnitRow(int side, int k, std::string cells[5]) const
{
    const int entry = m_engine.m_units[side][k];
    const int b = m_engine.m_bestCommand[side];
    char text[64];
    if (entry & BATTLE_GARRISON_BIT) {
        // For a garrison the low 15 bits are the castle's index; otherwise the entry is an index
        // into g_bushou.
        const int shiro = entry & 0x7FFF;
        std::snprintf(text, sizeof text, "%s守備兵", g_shiroInit[shiro].name);
        cells[0] = text;
        cells[1] = "0";
        cells[2] = std::to_string(g_shiro[shiro].shubihei * g_heiUnit);
        std::snprintf(text, sizeof text, "%d+%d", 3, b);
        cells[3] = text;
        cells[4] = "0";
        return;
    }
    const CBushou& g = g_bushou[entry];
    cells[0] = g.name;
    cells[1] = std::to_string(g.kibahei * g_heiUnit);
    cells[2] = std::to_string(g.ashigaruhei * g_heiUnit);
    std::snprintf(text, sizeof text, "%d+%d", g.buyuu, b);
    cells[3] = text;
    cells[4] = std::to_string(g.chibou);
}

std::string CNavalTurnDriver::ActionLabel(int action)
{
    switch (action) {
    case NAVAL_WAIT: return "待機";
    case NAVAL_ADVANCE: return "前進";
    case NAVAL_BOARD: return "接舷乗船攻撃";
    case NAVAL_FIRE: return static_cast<const char*>(g_wordAssign[WORD_HOUROKUHIYA]);
    case NAVAL_RETREAT: return "退却";
    default: return "";
    }
}
