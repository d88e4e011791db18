/*
 * Builds a small province map in memory, stores it as bytes and writes it beside a scenario text
 * held as a constant. The scenario names its map as default.vmf, so that name and the one the map
 * is written under must change together. Both files go through one binary writer into a folder
 * under the user's temp path.
 */
#include "main_fixture.h"

#include "DulMapFixture.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Two clans, one castle each: 北条家 in the left province, 武田家 in the
// right one, joined by a road; two generals each.
const char* const kScenario =
    "ScenarioVer 11\n"
    "Title \"小さな国盗り\"\n"
    "StartYear 1560\n"
    "MapFile default.vmf\n"
    "StandardAge 60\n"
    "TradingPartner {\n"
    "P1 明\n"
    "P2 南蛮\n"
    "}\n"
    "Daimyou {\n"
    "D1, 北条家, NORMAL, 5, 500, 3000, 20, 4, YES, NORMAL, \"\"\n"
    "D2, 武田家, NORMAL, 5, 500, 2000, 20, 4, YES, NORMAL, \"\"\n"
    "}\n"
    "Shiro {\n"
    "S1, 小田原城, K0, 5, 3, 1280, 1536, 50000, 40000, 300, 200, 10, 5, NO, 0, 0, NO, 50, NORMAL, D1, \"\"\n"
    "S2, 躑躅ヶ崎館, K1, 5, 3, 2816, 1536, 50000, 40000, 300, 200, 10, 5, NO, 0, 0, NO, 50, NORMAL, D2, \"\"\n"
    "}\n"
    "ShiroConnect {\n"
    "S1, S2, BROAD, LINE\n"
    "}\n"
    "Bushou {\n"
    "B1, 北条氏康, 9, 8, 7, 6, 5, 4, 3, 150, 300, 100, 1515, 1571, SENSHI, 1530, D1, 0, S1, \"\"\n"
    "B2, 北条綱成, 8, 5, 6, 7, 5, 4, 3, 100, 300, 0, 1515, 1587, SENSHI, 1530, D1, 0, S1, \"\"\n"
    "B3, 武田信玄, 9, 9, 8, 6, 7, 5, 3, 200, 300, 100, 1521, 1573, SENSHI, 1536, D2, 0, S2, \"\"\n"
    "B4, 山県昌景, 8, 5, 6, 7, 5, 4, 3, 150, 200, 0, 1529, 1575, SENSHI, 1545, D2, 0, S2, \"\"\n"
    "}\n";

bool WriteBytes(const std::string& path, const void* data, size_t size)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    // The file is closed even after a short write, and a failing close also gives false, since
    // buffered bytes may only reach the disk then.
    const bool ok = std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

}  // namespace

std::string InstallMainFixture()
{
    char temp[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, temp);
    // GetTempPathA ends its path with a backslash, so the name is joined directly. The name is
    // fixed: a second call replaces both files in the same folder.
    const std::string folder = std::string(temp) + "zo_main_fixture\\";
    ::CreateDirectoryA(folder.c_str(), nullptr);
    // The map object is large: it lives on the heap.
    std::unique_ptr<ZoDulMap::CCtrlDulMap> map(new ZoDulMap::CCtrlDulMap);
    DulMapFixture::BuildSmallMap(*map);
    const std::vector<BYTE> bytes = DulMapFixture::Store(*map);
    WriteBytes(folder + "default.vmf", bytes.data(), bytes.size());
    WriteBytes(folder + "small.snr", kScenario, std::strlen(kScenario));
    return folder;
}
