// Steps of the main dialog that portable game code runs (saving the user
// settings file, bringing the main dialog up to date after a load). The
// Windows shell installs them; until then they do nothing.
#pragma once

struct ShellServices {
    void (*saveSettingsFile)() = nullptr;
    void (*afterGameLoaded)() = nullptr;
};

ShellServices& GetShellServices();
