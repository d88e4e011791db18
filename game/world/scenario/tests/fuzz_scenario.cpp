// Fuzz target: LoadScenarioFile on arbitrary bytes. Every load must end
// cleanly, and a good scenario loaded afterwards must still load the same.
#include "ScenarioFixture.h"
#include "ScenarioReader.h"
#include "ScenarioTables.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    InstallTestMap();
    LoadScenarioText(std::string(reinterpret_cast<const char*>(data), size));
    static const std::string good =
        "ScenarioVer 10\nMapFile test.map\nDaimyou {\nD1, A, NORMAL, 1, 2, 3, 4, 5, YES, NORMAL, \"\"\n}\n"
        "Shiro {\nS1, C, K1, 5, 1, 0, 0, 1, 1, 1, 1, 0, 0, NO, 0, 3, NO, 10, NORMAL, D1, \"\"\n}\n";
    if (LoadScenarioText(good) != 0 || g_shiroCount != 1 || g_daimyouInitCount != 1 ||
        g_gunsenTable.m_count != 1)
        std::abort();
    return 0;
}
