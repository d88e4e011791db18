/*
 * Runs a game without windows: checks four arguments, loads the scenario, starts the game and
 * plays the months, then prints how many passed and a checksum of the resulting world. Returns 0
 * on success, 1 when the scenario or game can't start and 2 for bad arguments.
 */
#include "HeadlessRunner.h"

#include "GameFlow.h"
#include "Random.h"
#include "ScenarioMessage.h"
#include "ScenarioReader.h"
#include "ShellGlobals.h"
#include "World.h"
#include "WorldChecksum.h"

#include <cerrno>
#include <cinttypes>
#include <cstdlib>
#include <string>

namespace {

std::string s_readerMessage;

// Keeps the first non-empty message and ignores later ones.
void KeepReaderMessage(const char* text)
{
    if (s_readerMessage.empty())
        s_readerMessage = text ? text : "";
}

bool ParseLong(const char* text, long long lo, long long hi, long long& value)
{
    if (!text || !*text)
        return false;
    errno = 0;
    char* end = nullptr;
    value = std::strtoll(text, &end, 10);
    // The whole text must be a number in range: "12x" fails because `end` stops at the x. `value`
    // may be written even when the result is false.
    return errno == 0 && *end == '\0' && value >= lo && value <= hi;
}

}  // namespace

int RunHeadless(int argc, const char* const* argv, std::FILE* out, std::FILE* err)
{
    long long seed = 0, clan = 0, months = 0;
    // argv[0] is the scenario here, not the program's name.
    if (argc != 4 || !ParseLong(argv[1], 0, 0xFFFFFFFFLL, seed) || !ParseLong(argv[2], -1, DAIMYOU_MAX - 1, clan) ||
        !ParseLong(argv[3], 0, 1200000, months)) {
        std::fprintf(err, "usage: zo_headless SCENARIO SEED CLAN MONTHS\n"
                          "  SEED    0-4294967295\n"
                          "  CLAN    the player's clan, -1 for every clan computer-run\n"
                          "  MONTHS  months to run\n");
        return 2;
    }

    s_readerMessage.clear();
    // The previous sink is put back right after loading, before any return, so later messages
    // don't land in s_readerMessage.
    const ScenarioMessageSink previousSink = SetScenarioMessageSink(KeepReaderMessage);
    int code = 0;
    {
        CScenarioReader reader;
        code = reader.LoadScenarioFile(argv[0]);
    }
    SetScenarioMessageSink(previousSink);
    if (code != 0) {
        if (code == 2 || s_readerMessage.empty())
            std::fprintf(err, "%s: cannot be opened\n", argv[0]);
        else
            std::fprintf(err, "%s\n", s_readerMessage.c_str());
        return 1;
    }
    // Known only once the scenario is loaded: with 5 clans, 4 is the highest accepted, and -1
    // passes.
    if (clan >= g_daimyouInitCount) {
        std::fprintf(err, "clan %lld: the scenario has %d clans\n", clan, g_daimyouInitCount);
        return 2;
    }

    // No interface is installed: the quiet one drops the notices and answers
    // every question with its focused button, as in an automatic run.
    CGameFlow flow;
    // Seeded before the setup, so random draws from there on follow from SEED.
    MsSrand(static_cast<unsigned int>(seed));
    flow.SetupGame(false);
    if (!flow.EnterGame(static_cast<int>(clan), false)) {
        std::fprintf(err, "the clan table is full: a game cannot start\n");
        return 1;
    }
    g_autoRunning = 1;
    g_autoStopRequest = 0;
    g_autoSkipEventMessages = 1;
    flow.ProcessMonthEnd();
    // The output reports the count RunMonths returns, not the number asked for.
    const int passed = flow.RunMonths(static_cast<int>(months));
    std::fprintf(out, "months %d\nchecksum %016" PRIx64 "\n", passed, WorldChecksum());
    return 0;
}
