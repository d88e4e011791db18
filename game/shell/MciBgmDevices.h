// The background music's devices in the Windows program: MIDI files through
// MCI sequencer devices that notify the main window, every other file
// through g_mediaPlayer; the music settings of the profile and the settings
// command. Windows only.
#pragma once

#include "AfxWin.h"
#include "BgmPlayer.h"

#include <mmsystem.h>

class CMciBgmDevices : public IBgmDevices {
public:
    bool FileExists(const char* path) override;
    unsigned OpenMidi(const char* path) override;
    bool PlayMidi(unsigned device) override;
    void StopMidi(unsigned device) override;
    void SeekMidiStart(unsigned device) override;
    void CloseMidi(unsigned device) override;
    bool PlayMedia(const char* path) override;
    void StopMedia() override;

    // The window that receives the MCI notices (MM_MCINOTIFY) and the
    // graph's events.
    HWND m_NotifyWindow = nullptr;
};

// The menu command of the music settings.
constexpr int BGM_SETTINGS_COMMAND = 32780;

// The game's one music player over the MCI devices and the media player.
CBgmPlayer& GameBgm();
// At start-up: the notices go to the window, the settings come from the
// profile and the MIDI devices are opened.
void StartGameMusic(HWND notifyWindow);
// At the end: the music stops and both devices are closed.
void EndGameMusic();

// The four music values of the profile section "Settings".
BgmSettings LoadBgmSettings();
void SaveBgmSettings(const BgmSettings& settings);
// The settings command: the dialog filled from the player's settings; after
// OK with a change the music restarts with the new values, which are saved.
void RunBgmSettings(CWnd* parent, CBgmPlayer& player);
