// Loads a scenario file with the game's own reader, the way the game starts
// one: "scenwright_game_load FILE [FROM TO]" exits with the reader's code
// (0 loaded). With FROM and TO it also checks that the loaded castles FROM
// and TO are joined by a route (exit 100 if not). "scenwright_game_load FILE
// trade OUT" writes the loaded trade partners into OUT, one line per partner
// after the training voyage: the name, a tab, per province "months sales;",
// a tab and the castles' trade flags as one digit each. Message boxes the reader shows
// are recorded and printed instead of opening.
#include "MsgBoxRecorder.h"
#include "ScenarioReader.h"
#include "World.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 4) {
        std::fprintf(stderr, "usage: scenwright_game_load FILE [FROM TO | trade OUT]\n");
        return 2;
    }
    ZoMsgBoxRecorder::SetRecording(true);
    CScenarioReader reader;
    const int code = reader.LoadScenarioFile(argv[1]);
    for (const ZoMsgBoxRecorder::Entry& e : ZoMsgBoxRecorder::Entries())
        std::fprintf(stderr, "message: %s\n", e.text.c_str());
    std::printf("code %d, %d castles\n", code, g_shiroCount);
    if (code != 0 || argc == 2)
        return code;
    if (std::strcmp(argv[2], "trade") == 0) {
        FILE* out = std::fopen(argv[3], "w");
        if (!out)
            return 101;
        for (int p = 1; p < g_tradingPartnerCount; ++p) {
            const CTradingPartner& t = g_tradingPartners[p];
            std::fprintf(out, "%s\t", t.name);
            for (int k = 0; k < g_kuniCount; ++k)
                std::fprintf(out, "%d %d;", t.shoyouGessuu[k], t.uriage[k]);
            std::fputc('\t', out);
            for (int s = 0; s < g_shiroCount; ++s)
                std::fputc('0' + t.kouekiKahi[s], out);
            std::fputc('\n', out);
        }
        std::fclose(out);
        return 0;
    }
    const int from = std::atoi(argv[2]), to = std::atoi(argv[3]);
    if (from < 0 || to < 0 || from >= g_shiroCount || to >= g_shiroCount)
        return 100;
    for (short r : g_shiroInit[from].route)
        if (r == to)
            return 0;
    return 100;
}
