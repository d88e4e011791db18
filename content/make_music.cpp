// make_music OUT: writes OUT/main.mid and OUT/battle.mid, the sample
// scenario's music.
#include "ContentError.h"
#include "Music.h"

#include <cstdio>

// Makes the output folder first and then writes two MIDI themes built in memory; a wrong argument
// count returns 2 before anything is written, a ContentError returns 1.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_music OUT\n");
        return 2;
    }
    try {
        MakeFolder(argv[1]);
        WriteOutputFile(std::string(argv[1]) + "/main.mid", MainTheme());
        WriteOutputFile(std::string(argv[1]) + "/battle.mid", BattleTheme());
    } catch (const ContentError& e) {
        std::fprintf(stderr, "make_music: error: %s\n", e.what());
        return 1;
    }
    return 0;
}
