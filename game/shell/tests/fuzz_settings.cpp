// Fuzz target for the settings file: any bytes, of any length, load into
// settings whose texts all end inside their fields.
#include "ScenarioTables.h"
#include "SettingsFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Built once per process: the process id keeps parallel fuzzers out of each other's file, and
    // the static string keeps the characters behind c_str() alive between inputs.
    static const std::string folder = [] {
        const char* dir = std::getenv("TMPDIR");
        const std::string f =
            std::string(dir ? dir : "/tmp") + "/zo_settings_fuzz_" + std::to_string(getpid()) + "/";
        mkdir(f.c_str(), 0700);
        return f;
    }();
    g_programFolder = folder.c_str();
    const std::string path = folder + SETTINGS_FILE_NAME;
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        if (size > 0)
            std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    LoadSettingsFile();
    // A length equal to the field size already means the terminator is outside the field.
    // bgmNormal and bgmBattle must also be non-empty after any input, while saveFolder may be
    // empty.
    if (std::strlen(g_settings.saveFolder) >= sizeof g_settings.saveFolder ||
        std::strlen(g_settings.bgmNormal) >= sizeof g_settings.bgmNormal ||
        std::strlen(g_settings.bgmBattle) >= sizeof g_settings.bgmBattle ||
        g_settings.bgmNormal[0] == '\0' || g_settings.bgmBattle[0] == '\0')
        std::abort();
    std::remove(path.c_str());
    return 0;
}
