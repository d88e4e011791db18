// The saved game (.vsv): the whole world in one file. SaveGameFile and
// LoadGameFile are the portable file steps; SaveGame, LoadGame and
// SaveViewOnly add the file choice and the notices through the game's UI
// seam and the main dialog's steps through the shell services.
#pragma once

#include "ZoBase.h"

#include <cstddef>
#include <string>
#include <vector>

// This program's form: 1.15.
constexpr int SAVE_GAME_VERSION = 115;

// The file dialogs' settings.
extern const char* const kSaveGameFilter;   // "Valdrimore Save Data Files (*.vsv)|*.vsv||"

// The bytes of the running game in the form of the given version (older
// forms for tests and tools; the game writes SAVE_GAME_VERSION). tailOffset,
// when given, receives where the optional tail begins.
std::vector<BYTE> SaveGameBytes(int formVersion = SAVE_GAME_VERSION, size_t* tailOffset = nullptr);

// Writes the game to path through a temporary file beside it, replacing an
// existing save only when the whole file is written. On failure shows
// "ファイルが開けません" (the file cannot be created) or the write failure,
// and returns false; an existing file is then untouched.
bool SaveGameFile(const char* path);

// Reads a saved game. Everything is read into a staging copy and checked; the
// running game is replaced (the map by an exchange that cannot fail) only
// when the whole file was read. A refused or damaged file shows its message
// and returns false with the game untouched. A file that ends inside the
// optional tail loads with the tail's defaults.
bool LoadGameFile(const char* path);
bool LoadGameBytes(const BYTE* data, size_t size);

// Asks for the file through the UI seam, remembers its folder, writes the
// settings file and saves. False when cancelled or failed.
bool SaveGame();
// Asks for the file, remembers its folder, writes the settings file, loads
// and brings the main dialog up to date. 1 when a game was loaded, else 0.
int LoadGame();
// The view-only save: refused while watching; asks first; saves with
// g_viewOnly set and restores it on every path.
void SaveViewOnly();

// The refusal texts of the loader.
namespace SaveGameText {
extern const char* const kCannotOpen;
extern const char* const kNotASave;
extern const char* const kOtherEdition;
extern const char* const kTooOld;
extern const char* const kVersion110;
extern const char* const kTooNew;
extern const char* const kCutShort;
extern const char* const kDamaged;       // "%s": what is damaged
extern const char* const kWriteFailed;
extern const char* const kViewOnlyWhileWatching;
extern const char* const kViewOnlyConfirm;
}  // namespace SaveGameText
