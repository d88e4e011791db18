// Loads a scenario file with the game's own reader, the way the game starts
// one: "scenwright_game_load FILE [FROM TO]" exits with the reader's code
// (0 loaded). With FROM and TO it also checks that the loaded castles FROM
// and TO are joined by a route (exit 100 if not). Message boxes the reader
// shows are recorded and printed instead of opening.
#include "MsgBoxRecorder.h"
#include "ScenarioReader.h"
#include "World.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 4) {
        std::fprintf(stderr, "usage: scenwright_game_load FILE [FROM TO]\n");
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
    const int from = std::atoi(argv[2]), to = std::atoi(argv[3]);
    if (from < 0 || to < 0 || from >= g_shiroCount || to >= g_shiroCount)
        return 100;
    for (short r : g_shiroInit[from].route)
        if (r == to)
            return 0;
    return 100;
}
