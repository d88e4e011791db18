// A main dialog for the automatic-progress tests: each phase end moves to
// the next phase, the end of phase 6 to phase 1 of the next month; it can
// decide the game or ask for the end at a given phase.
#pragma once

#include "ClanRanking.h"
#include "ShellGlobals.h"
#include "World.h"

#include <vector>

class FakeProgressHost : public IAutoProgressHost {
public:
    int GetShowRanking() const override { return showRanking; }
    void SetShowRanking(int on) override { showRanking = on; }
    bool EndRequested() const override { return endRequested; }
    void EndPhase(int phase) override
    {
        ended.push_back(phase);
        if (phase == gameOverAt)
            g_gameOver = 1;
        if (phase == endAt)
            endRequested = true;
        if (phase < 6) {
            g_phase = phase + 1;
        } else {
            g_phase = 1;
            if (++g_month > 12) {
                g_month = 1;
                ++g_year;
            }
        }
    }
    void PaintRanking() override { ++paints; }

    int showRanking = 0;
    bool endRequested = false;
    int gameOverAt = -1;
    int endAt = -1;
    int paints = 0;
    std::vector<int> ended;
};
