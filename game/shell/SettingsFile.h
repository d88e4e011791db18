// The user settings file "vlmrs.dat" in the program folder: one record of 337
// bytes, held in memory as g_settings for the whole run. Loading and saving
// never show anything: a missing or damaged file gives the defaults, and a
// failed write leaves the old file as it was.
#pragma once

#include "ZoBase.h"

#include <string>

struct USER_SETTINGS {
    // Offsets of the stored record.
    struct Image {
        static constexpr int Size = 337;
        static constexpr int SaveFolder = 0;  // 256 bytes
        static constexpr int BgmNormal = 256; // 40 bytes
        static constexpr int BgmBattle = 296; // 40 bytes
        static constexpr int MusicOff = 336;
    };

    void WriteImage(BYTE* image) const;  // Image::Size bytes
    // Reads the record; every text field ends with a NUL in its last byte,
    // whatever the image holds there.
    void ReadImage(const BYTE* image);

    char saveFolder[256] = {};  // folder of the last saved or loaded game (CP932)
    char bgmNormal[40] = {};    // "main.mid" by default
    char bgmBattle[40] = {};    // "battle.mid" by default
    BYTE musicOff = 0;          // 1: no music at all
};

extern USER_SETTINGS g_settings;

// The settings file's name in the program folder.
constexpr const char* SETTINGS_FILE_NAME = "vlmrs.dat";

// The program's folder of saved games (ending in a separator), chosen at
// start-up; empty until then.
extern std::string g_saveFolder;

// Fills g_settings from the file (its first 337 bytes; a shorter file leaves
// the rest 0), then the defaults for empty fields: the save folder (the
// program folder while none was chosen), or nothing when it does not fit;
// "main.mid"; "battle.mid". The file dialogs of saved games start in the
// folder field.
void LoadSettingsFile();
// Writes g_settings (through a temporary file beside it); a failure is ignored.
void SaveSettingsFile();
