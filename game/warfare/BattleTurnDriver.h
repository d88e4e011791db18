// What the naval and field turn drivers share: the engine, the two clans,
// the turn number and result, the actions shown during a turn, a turn in
// its steps (the computer's choice for side 1, the engine's turn, the draw
// past the twentieth turn) and the end's notice with the defeat losses
// applied once.
#pragma once

#include "GameUi.h"
#include "World.h"

#include <cstdio>
#include <functional>
#include <string>

template <typename Engine>
class CBattleTurnDriver : public IGameBattleTurns {
public:
    Engine m_engine;
    int m_daimyou[2] = {-1, -1};
    int m_turnNumber = 1;
    int m_result = -1;
    int m_shown[2] = {-1, -1};

    int Result() const override { return m_result; }
    bool Act(int action) override { return Act(action, nullptr, nullptr); }

    // A turn as a screen paces it: `shown` runs once both actions are known
    // (the labels), `resolved` after the engine's turn (the wait and the
    // status update). False when the action is not offered or refused.
    bool Act(int action, const std::function<void()>& shown, const std::function<void()>& resolved)
    {
        if (!IsEnabled(action) || Refuses(action))
            return false;
        m_engine.SimulateExchange();
        m_shown[0] = action;
        m_shown[1] = m_engine.DecideAction(1);
        if (shown)
            shown();
        int actions[2] = {m_shown[0], m_shown[1]};
        m_result = m_engine.PlayTurn(actions);
        if (++m_turnNumber > 20 && m_result == -1)
            m_result = 0;
        if (resolved)
            resolved();
        UpdateStatus();
        EndTurn();
        return true;
    }

    void EndTurn() { m_shown[0] = m_shown[1] = -1; }

    // The end of the battle, once: "両軍は退却しました" for a draw, else the
    // loser's retreat and its defeat losses.
    void UpdateStatus()
    {
        if (m_result == -1 || m_announced)
            return;
        m_announced = true;
        if (m_result == 0) {
            GameUi().Notice("両軍は退却しました");
            return;
        }
        char text[256];
        std::snprintf(text, sizeof text, "%sの軍勢は退却しました", DaimyouName(m_daimyou[m_result == 2 ? 0 : 1]));
        GameUi().Notice(text);
        m_engine.ApplyDefeatLosses(m_result);
    }

    // "ターン %d/%d", "引き分け" or "%sの勝利".
    std::string StatusLine() const
    {
        char text[128];
        if (m_result == -1)
            std::snprintf(text, sizeof text, "ターン %d/%d", m_turnNumber, 20);
        else if (m_result == 0)
            std::snprintf(text, sizeof text, "引き分け");
        else
            std::snprintf(text, sizeof text, "%sの勝利", DaimyouName(m_daimyou[m_result == 1 ? 0 : 1]));
        return text;
    }

protected:
    // Resets the turn state after the engine's set-up.
    void Begin()
    {
        m_turnNumber = 1;
        m_result = -1;
        m_announced = false;
        EndTurn();
    }
    // A refusal with its message (the field battle's retreat).
    virtual bool Refuses(int /*action*/) const { return false; }

private:
    bool m_announced = false;
};
