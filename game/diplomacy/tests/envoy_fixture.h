// Small worlds for the envoy, computer-player and personnel tests: clans
// without relations, a recorder for the game interface and the generator
// seeded with 1 (41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, ...).
#pragma once

#include "GameUiRecorder.h"
#include "Random.h"
#include "ScenarioTables.h"
#include "WordAssign.h"
#include "world_fixture.h"

#include <cstdio>

class EnvoyTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        m_scope = new CScopedGameUi(&m_ui);
        ResetScenarioSettings();
        g_bushouInitCount = 0;
        g_mitoujouCount = 0;
        g_autoRunning = 0;
        g_playerDaimyou = -1;
        ResetWordAssign();
        MsSrand(1);
    }
    void TearDown() override
    {
        delete m_scope;
        g_bushouInitCount = 0;
        g_mitoujouCount = 0;
        WorldTest::TearDown();
    }
    // Live clans 0 .. n-1 without heads, all without relations.
    void Clans(int n)
    {
        for (int i = 0; i < n; ++i) {
            CDaimyou& d = AddDaimyou(i);
            d.toushu = TOUSHU_NONE;
            std::snprintf(d.name, sizeof d.name, "家%d", i);
            for (int j = 0; j < n; ++j)
                d.relation[j] = REL_NOTHING;
        }
    }
    static int Code(int x, int y) { return RelationCode(g_daimyou[x].relation[y]); }
    static void SetCode(int x, int y, int code)
    {
        g_daimyou[x].SetRelation(y, code);
        g_daimyou[y].SetRelation(x, code);
    }
    // A castle of the clan with the koku and, when foot > 0, one general.
    static int Castle(int daimyou, int koku, int foot = 0)
    {
        const int s = AddShiro({daimyou, -1, 0, koku});
        if (foot > 0)
            AddBushou({daimyou, -1, s, 0, foot});
        return s;
    }
    // How many draws the rules made since the seed (consumes one).
    static int DrawsMade()
    {
        static const int seq[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464, 5705, 28145};
        const int next = MsRand();
        for (int i = 0; i < 12; ++i)
            if (seq[i] == next)
                return i;
        return -1;
    }
    static double R(int i)
    {
        static const int seq[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358};
        return seq[i] / 32767.0;
    }

    CGameUiRecorder m_ui;
    CScopedGameUi* m_scope = nullptr;
};
