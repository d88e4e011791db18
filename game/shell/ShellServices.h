// Steps of the main dialog that portable game code runs (bringing the main
// dialog up to date after a load). The Windows shell installs them; until
// then they do nothing.
#pragma once

struct ShellServices {
    void (*afterGameLoaded)() = nullptr;
};

ShellServices& GetShellServices();
