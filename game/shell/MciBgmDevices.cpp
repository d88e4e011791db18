/*
 * Connects the music player to the MCI sequencer and to g_mediaPlayer, and carries the music
 * settings between profile, dialog and player. One static device object serves one static player.
 * StartGameMusic sets the notification window and loads the settings before it opens the MIDI
 * devices; EndGameMusic stops the music before it closes them.
 */
#include "MciBgmDevices.h"

#include "BgmSettingsDlg.h"
#include "MediaPlayer.h"
#include "SettingsFile.h"
#include "WinApp.h"
#include "WinText.h"

#include <mmsystem.h>

bool CMciBgmDevices::FileExists(const char* path)
{
    // A directory of that name does not count as a file.
    const DWORD attributes = ::GetFileAttributesW(AfxWide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Returns the MCI device ID, or 0 when the open fails. The device stays open until CloseMidi is
// called with that ID.
unsigned CMciBgmDevices::OpenMidi(const char* path)
{
    // Held in a local because the open structure only points at its characters, which must live
    // until the command returns.
    const std::wstring element = AfxWide(path);
    MCI_OPEN_PARMSW open = {};
    // With MCI_OPEN_TYPE_ID the type field carries a numeric ID in place of a string pointer,
    // hence the casts.
    open.lpstrDeviceType = reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(MCI_DEVTYPE_SEQUENCER));
    open.lpstrElementName = element.c_str();
    if (::mciSendCommandW(0, MCI_OPEN, MCI_WAIT | MCI_OPEN_TYPE | MCI_OPEN_TYPE_ID | MCI_OPEN_ELEMENT,
                          reinterpret_cast<DWORD_PTR>(&open)) != 0)
        return 0;
    return open.wDeviceID;
}

// Returns once playback has started, without waiting for its end; the end arrives as MM_MCINOTIFY
// at the window given in dwCallback. True means only that MCI accepted the command.
bool CMciBgmDevices::PlayMidi(unsigned device)
{
    MCI_PLAY_PARMS play = {};
    play.dwCallback = reinterpret_cast<DWORD_PTR>(m_NotifyWindow);
    return ::mciSendCommandW(device, MCI_PLAY, MCI_NOTIFY, reinterpret_cast<DWORD_PTR>(&play)) == 0;
}

void CMciBgmDevices::StopMidi(unsigned device)
{
    ::mciSendCommandW(device, MCI_STOP, MCI_WAIT, 0);
}

void CMciBgmDevices::SeekMidiStart(unsigned device)
{
    ::mciSendCommandW(device, MCI_SEEK, MCI_WAIT | MCI_SEEK_TO_START, 0);
}

void CMciBgmDevices::CloseMidi(unsigned device)
{
    ::mciSendCommandW(device, MCI_CLOSE, MCI_WAIT, 0);
}

bool CMciBgmDevices::PlayMedia(const char* path)
{
    // Must precede Play, which attaches the new graph's events to this window.
    g_mediaPlayer.m_NotifyWindow = m_NotifyWindow;
    return g_mediaPlayer.Play(path);
}

void CMciBgmDevices::StopMedia()
{
    g_mediaPlayer.Close();
}

namespace {

CMciBgmDevices& GameBgmDevices()
{
    static CMciBgmDevices devices;
    return devices;
}

}  // namespace

CBgmPlayer& GameBgm()
{
    // The devices are constructed while the player's argument is evaluated, so they are destroyed
    // after the player that points to them.
    static CBgmPlayer player(&GameBgmDevices());
    return player;
}

void StartGameMusic(HWND notifyWindow)
{
    GameBgmDevices().m_NotifyWindow = notifyWindow;
    g_mediaPlayer.m_NotifyWindow = notifyWindow;
    GameBgm().m_Settings = LoadBgmSettings();
    GameBgm().OpenMidiDevices();
}

void EndGameMusic()
{
    GameBgm().StopBgm();
    GameBgm().MciClose(0);
    GameBgm().MciClose(1);
}

// A missing flag reads as 1 and any nonzero value becomes 1. Without an application object the
// defaults of BgmSettings are returned.
BgmSettings LoadBgmSettings()
{
    BgmSettings s;
    if (CWinApp* app = AfxGetApp()) {
        s.normal = app->GetProfileString("Settings", "MusicNormal", "");
        s.battle = app->GetProfileString("Settings", "MusicBattle", "");
        s.useDefault = app->GetProfileInt("Settings", "MusicDefault", 1) ? 1 : 0;
        s.useScenario = app->GetProfileInt("Settings", "MusicUseScenarioSetting", 1) ? 1 : 0;
    }
    return s;
}

void SaveBgmSettings(const BgmSettings& s)
{
    if (CWinApp* app = AfxGetApp()) {
        app->WriteProfileString("Settings", "MusicNormal", s.normal);
        app->WriteProfileString("Settings", "MusicBattle", s.battle);
        app->WriteProfileInt("Settings", "MusicDefault", s.useDefault);
        app->WriteProfileInt("Settings", "MusicUseScenarioSetting", s.useScenario);
    }
}

// The dialog edits copies, so leaving it without OK changes neither player nor profile.
void RunBgmSettings(CWnd* parent, CBgmPlayer& player)
{
    CBgmSettingsDlg dialog(parent);
    dialog.m_NormalPath = player.m_Settings.normal;
    dialog.m_BattlePath = player.m_Settings.battle;
    // Music off comes from g_settings, not from BgmSettings, so it travels to ApplySettings as a
    // separate argument and SaveBgmSettings does not write it.
    dialog.m_MusicOff = g_settings.musicOff != 0;
    dialog.m_Standard = player.m_Settings.useDefault != 0;
    dialog.m_FollowScenario = player.m_Settings.useScenario != 0;
    if (dialog.DoModal() != IDOK)
        return;
    BgmSettings s;
    s.normal = dialog.m_NormalPath;
    s.battle = dialog.m_BattlePath;
    s.useDefault = dialog.m_Standard ? 1 : 0;
    s.useScenario = dialog.m_FollowScenario ? 1 : 0;
    if (player.ApplySettings(s, dialog.m_MusicOff != 0))
        SaveBgmSettings(player.m_Settings);
}
