// Where the main window's time goes while the turn flow runs: the drawing,
// panel and log updates timed by part, each part's own time without the parts
// it calls. Off unless the environment variable ZO_SCREEN_TIMES names a file;
// then the times are appended to it as text when a run ends. Windows only.
#pragma once

#include <windows.h>

namespace ScreenTimes {

enum Part {
    NATIONAL_FIT,      // national map fitted and rendered (or copied from its base)
    NATIONAL_CLEAN,    // display picture restored from or saved to the clean copy
    NATIONAL_CLOUDS,   // clouds blended over the national map
    NATIONAL_CASTLES,  // castles recoloured
    NATIONAL_PAINT,    // national map window repainted
    NATIONAL_SHOW,     // national map shown (windows shown and hidden, menus)
    STATUS_BOARD,      // title bar text drawn and repainted
    PANEL,             // command panel: caption, commands, province, funds
    RANKING,           // command panel: clan ranking list
    LOG,               // log text set and scrolled
    TIMER,             // animation frames
    WAIT,              // sleeps and message boxes
    RULES,             // phase ends run by the automatic progress
    MUSIC,             // background music started or switched
    PART_COUNT
};

bool Enabled();
// Starts a run: the totals are cleared and the run's clock starts.
void Begin();
// Ends a run: appends the run's total and the parts' times to the file.
void End(const char* title);
// Appends the times so far of the run going on.
void Snapshot(const char* title);
// Appends a line of text (CP932) as it is.
void Note(const char* text);

// Times one part for its scope (not the parts timed inside it).
class Scope {
public:
    explicit Scope(Part part);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    Part m_part;
    bool m_on;
};

}  // namespace ScreenTimes
