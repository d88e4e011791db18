// Steps of the main dialog that portable game code runs (bringing the main
// dialog up to date after a load). The Windows shell installs them; until
// then they do nothing.
#pragma once

class CWnd;

struct ShellServices {
    void (*afterGameLoaded)() = nullptr;
    // The start menu's utility dialog: true when its benchmark was chosen.
    bool (*runUtility)(CWnd* parent) = nullptr;
};

ShellServices& GetShellServices();
