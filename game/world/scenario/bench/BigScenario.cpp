/*
 * Builds a scenario as text, one block after another. Names come from the index, so later blocks
 * can refer to earlier ones without a lookup: castles name clans, routes name castles, generals
 * name both.
 */
#include "BigScenario.h"

#include <cstdio>

std::string BigScenario(int appearYear, bool waypoints)
{
    std::string s = "ScenarioVer 11\nMapFile test.map\n";
    char line[512];
    s += "Daimyou {\n";
    for (int i = 0; i < 999; ++i) {
        std::snprintf(line, sizeof line,
                      "D%04d, 大名家%d, NORMAL, 5, 500, 1000, 20, 4, YES, NORMAL, \"説明\\n二行目\"\n", i, i);
        s += line;
    }
    s += "}\nShiro {\n";
    // Castle 250 lies in K3 (250 / 100 + 1) and belongs to D0250; castle 9999 lies in K100 and
    // wraps round to D0009.
    for (int i = 0; i < 10000; ++i) {
        std::snprintf(line, sizeof line,
                      "S%05d, 城%d, K%d, 5, 0, %d, %d, 5000, 4000, 300, 200, 10, 5, NO, 0, 3, NO, 50, "
                      "NORMAL, D%04d, \"\"\n",
                      i, i, i / 100 + 1, (i * 7) % 70000, (i * 13) % 50000, i % 999);
        s += line;
    }
    s += "}\nShiroConnect {\n";
    // Stops one short, since each route needs a following castle: 9999 routes form a single chain.
    for (int i = 0; i + 1 < 10000; ++i) {
        if (waypoints)
            std::snprintf(line, sizeof line, "S%05d, S%05d, BROAD, LINE, %d, %d\n", i, i + 1, i % 700,
                          i % 500);
        else
            std::snprintf(line, sizeof line, "S%05d, S%05d, BROAD, LINE\n", i, i + 1);
        s += line;
    }
    s += "}\nBushou {\n";
    // General 12345 gets clan D0357 and castle S02345.
    for (int i = 0; i < 30000; ++i) {
        std::snprintf(line, sizeof line,
                      "B%05d, 武将%d, 5, 5, 5, 5, 5, 5, 5, 100, 200, 50, 1530, 1590, BYOUSHI, %d, "
                      "D%04d, 0, S%05d, \"\"\n",
                      i, i, appearYear, i % 999, i % 10000);
        s += line;
    }
    s += "}\n";
    return s;
}
