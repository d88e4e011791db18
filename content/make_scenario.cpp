// make_scenario SOURCE MAP OUT: builds the sample scenario of spring 1560
// from the source tables in SOURCE (content/scenario) and the generated
// province map MAP, and writes it as OUT (CP932, CR LF).
#include "ContentError.h"
#include "SampleScenario.h"

#include <cstdio>
#include <memory>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_scenario SOURCE MAP OUT\n");
        return 2;
    }
    try {
        std::unique_ptr<ZoDulMap::CCtrlDulMap> map(new ZoDulMap::CCtrlDulMap);
        if (map->LoadDulMap(argv[2]) != ZoDulMap::DULMAP_LOADED)
            throw ContentError(std::string("cannot load the province map ") + argv[2]);
        WriteOutputFile(argv[3], ToCp932Crlf(BuildScenarioText(argv[1], *map)));
    } catch (const ContentError& e) {
        std::fprintf(stderr, "make_scenario: error: %s\n", e.what());
        return 1;
    }
    return 0;
}
