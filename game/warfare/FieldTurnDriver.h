// The turns of a field battle the player fights in person: the player's
// side is side 0 (deployed by the player), the computer chooses for side 1;
// the offered actions, the retreat refused during an enemy surprise, the
// lists' rows and colours, the status line and the end with its notice and
// the defeat losses applied once. The field battle screen and scripted runs
// drive it.
#pragma once

#include "BattleTurnDriver.h"
#include "FieldBattle.h"

#include <string>

class CMilitaryPhase;

class CFieldTurnDriver : public CBattleTurnDriver<CFieldBattle> {
public:
    CFieldTurnDriver()
    {
        m_engine.m_interactive = true;
        m_engine.m_observer = &m_messages;
    }
    CFieldTurnDriver(const CFieldTurnDriver&) = delete;
    CFieldTurnDriver& operator=(const CFieldTurnDriver&) = delete;
    // The engine's messages as notices when no screen watches the battle.
    IBattleObserver& Messages() { return m_messages; }

    // The runner fills the engine's sides, phase object, provinces and
    // attacking side, and the two castles naming the battlefield.
    int m_shiro[2] = {-1, -1};
    int m_largestLine = 0;

    // IGameBattleTurns: Start is Setup then AnnounceSurprise.
    void Start() override;
    bool IsEnabled(int action) const override;
    int DefaultAction() const override;

    // The clans, the deployment title, the engine's set-up (the player
    // deploys), the largest line.
    void Setup();
    // The surprise attack's message, when one was made.
    void AnnounceSurprise() const;

    int Distance() const { return m_engine.m_position[1] - m_engine.m_position[0]; }
    int EngagedLine(int side) const;
    // "%sで%sとの野戦を行います" or "%sと%sの間で%sとの野戦を行います".
    std::string Title() const;
    // A unit's row: name, 地位, cavalry, foot, guns, "武勇+command", last
    // column ("討死", "敗走" or the morale).
    void UnitRow(int side, int line, int k, std::string cells[7]) const;
    // The colour of a line's rows (0xRRGGBB): light red while no active unit
    // has been met in this and the side's earlier lines, or when the line has
    // units but none active; white for the engaged line; grey otherwise.
    unsigned LineColour(int side, int line) const;
    static std::string ActionLabel(int action);
    // The marker size of a line: truncate(sqrt(soldiers / largest) x 20) + 4,
    // at most 24; 4 when the largest line is 0.
    static int MarkerSize(int soldiers, int largest);

protected:
    // The retreat while the enemy's surprise still confuses the army:
    // refused with its message.
    bool Refuses(int action) const override;

private:
    class CMessages : public IBattleObserver {
    public:
        void ColourLine(int, int, int, int, int) override {}
        void Redraw() override {}
        void Pause(int) override {}
        void Message(const char* text) override { GameUi().Notice(text); }
    };
    CMessages m_messages;
};
