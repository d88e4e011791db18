// The background music: which files play (the standard file beside the
// program, the user's own files, the scenario's), the two MIDI device slots
// (0 normal, 1 battle) that loop by restarting on their completion notice,
// and every other file through the media player. The devices sit behind
// IBgmDevices: the Windows program uses MCI and the media player, tests a
// recorder. A missing or unplayable file means silence, never a message.
#pragma once

#include "Afx.h"

class IBgmDevices {
public:
    virtual ~IBgmDevices() = default;
    virtual bool FileExists(const char* path) = 0;
    // A sequencer device for the file: its identifier, 0 on failure.
    virtual unsigned OpenMidi(const char* path) = 0;
    // Plays from the current position with a completion notice; false on error.
    virtual bool PlayMidi(unsigned device) = 0;
    virtual void StopMidi(unsigned device) = 0;
    virtual void SeekMidiStart(unsigned device) = 0;
    virtual void CloseMidi(unsigned device) = 0;
    // Any other file: the media player.
    virtual bool PlayMedia(const char* path) = 0;
    virtual void StopMedia() = 0;
};

// The music settings of the profile section "Settings".
struct BgmSettings {
    CString normal;       // "MusicNormal"
    CString battle;       // "MusicBattle"
    int useDefault = 1;   // "MusicDefault": the standard file, the user's ignored
    int useScenario = 1;  // "MusicUseScenarioSetting": the scenario's files first
};

// "%sVevaraRudu.mp3" with the program folder.
CString StandardBgmPath();
// The last three characters, in lower case, are "mid".
bool IsMidiPath(const CString& path);

class CBgmPlayer {
public:
    explicit CBgmPlayer(IBgmDevices* devices) : m_Devices(devices) {}

    // The two files to use (either may be empty).
    void ResolveBgmFiles(CString& normal, CString& battle);
    // Opens the slots of the pieces that are MIDI files (nothing while the
    // music is off).
    void OpenMidiDevices();
    // Piece 0 normal, 1 battle (any other value only stops the music).
    void PlayBgm(int piece);
    void StopBgm();
    // The slot operations.
    bool MciOpen(int slot, const char* path);
    bool MciPlay(int slot);
    void MciStop(int slot);
    void MciSeekStart(int slot);
    void MciClose(int slot);
    // A MIDI completion notice (code, device): 1 when a slot matched.
    int OnMciNotify(unsigned code, unsigned device);
    // New settings (after the settings dialog): the music restarts with
    // them when any value changed; false when nothing changed.
    bool ApplySettings(const BgmSettings& settings, bool musicOff);

    BgmSettings m_Settings;
    unsigned m_Slots[2] = {0, 0};
    int m_CurrentPiece = -1;
    bool m_Playing = false;

private:
    bool MusicOff() const;
    IBgmDevices* m_Devices;
};
