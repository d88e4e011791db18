/*
 * Plays one of two background pieces, 0 for normal and 1 for battle, with files from the program
 * folder, the settings or the scenario. MIDI files use a device per piece, opened ahead by
 * OpenMidiDevices and kept in m_Slots, where 0 means none; other files go to the media player.
 * PlayBgm resolves the files anew on each call and leaves a piece that should go on alone.
 * OnMciNotify repeats a finished MIDI piece, and ApplySettings closes both devices before it opens
 * and plays under new settings.
 */
#include "BgmPlayer.h"

#include "ScenarioTables.h"
#include "SettingsFile.h"
#include "ShellGlobals.h"

#include <algorithm>

namespace {

constexpr unsigned kNotifySuccessful = 1;
constexpr unsigned kNotifyAborted = 4;

// "dir/name.ext" -> "name.ext" (either separator).
CString FileNameOf(const CString& path)
{
    // ReverseFind gives -1 for a separator that is absent, so the larger result is the last
    // separator of either kind.
    const int slash = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
    return slash < 0 ? path : path.Mid(slash + 1);
}

CString WithSeparator(const CString& folder)
{
    // An empty folder stays empty; a separator alone would point to the root of the drive.
    if (folder.IsEmpty())
        return folder;
    const char last = folder[folder.GetLength() - 1];
    return last == '\\' || last == '/' ? folder : folder + "\\";
}

}  // namespace

CString StandardBgmPath()
{
    CString path;
    // The program folder is joined without a separator, so it must already end with one.
    path.Format("%sVevaraRudu.mp3", static_cast<LPCSTR>(g_programFolder));
    return path;
}

bool IsMidiPath(const CString& path)
{
    if (path.GetLength() < 3)
        return false;
    // Only the last three letters count, in either case: "A.MID" is MIDI, while "a.midi" ends in
    // "idi" and goes to the media player.
    CString tail = path.Right(3);
    tail.MakeLower();
    return tail == "mid";
}

bool CBgmPlayer::MusicOff() const { return g_settings.musicOff != 0; }

void CBgmPlayer::ResolveBgmFiles(CString& normal, CString& battle)
{
    // Three layers, each over the one before: the standard file, the files from the settings, then
    // the scenario's. A scenario name that is empty or cannot be found leaves the earlier choice
    // for that piece.
    normal = battle = StandardBgmPath();
    if (!m_Settings.useDefault) {
        normal = m_Settings.normal;
        battle = m_Settings.battle;
    }
    if (!m_Settings.useScenario)
        return;
    const CString* names[2] = {&g_bgmNormal, &g_bgmBattle};
    CString* out[2] = {&normal, &battle};
    const CString folder(g_bgmFolder.c_str());
    for (int k = 0; k < 2; ++k) {
        const CString& name = *names[k];
        if (name.IsEmpty())
            continue;
        if (m_Devices->FileExists(name)) {
            *out[k] = name;
            continue;
        }
        // A path that does not exist as given is tried by its file name alone, first in the
        // scenario's music folder, then in the program folder. The first file found wins.
        const CString file = FileNameOf(name);
        CString tries[2];
        int n = 0;
        if (!folder.IsEmpty())
            tries[n++] = WithSeparator(folder) + file;
        tries[n++] = g_programFolder + file;
        for (int t = 0; t < n; ++t) {
            if (m_Devices->FileExists(tries[t])) {
                *out[k] = tries[t];
                break;
            }
        }
    }
}

void CBgmPlayer::OpenMidiDevices()
{
    if (MusicOff())
        return;
    CString files[2];
    ResolveBgmFiles(files[0], files[1]);
    // A slot that already holds a device is passed over, so a repeated call does not open it twice
    // and lose the first device.
    for (int slot = 0; slot < 2; ++slot)
        if (!files[slot].IsEmpty() && IsMidiPath(files[slot]) && m_Slots[slot] == 0)
            MciOpen(slot, files[slot]);
}

void CBgmPlayer::PlayBgm(int piece)
{
    CString files[2];
    ResolveBgmFiles(files[0], files[1]);
    // The piece that plays, or one file for both pieces, goes on as it is.
    if (m_Playing && (piece == m_CurrentPiece || files[0] == files[1]))
        return;
    StopBgm();
    // Set after StopBgm, which resets it to -1. The piece is remembered even with the music off,
    // so that ApplySettings can start it once music is switched on.
    m_CurrentPiece = piece;
    if (MusicOff() || piece < 0 || piece > 1)
        return;
    const CString& path = files[piece];
    if (path.IsEmpty())
        return;
    if (!IsMidiPath(path)) {
        m_Devices->PlayMedia(path);
    } else {
        MciSeekStart(piece);
        MciPlay(piece);
    }
    m_Playing = true;
}

void CBgmPlayer::StopBgm()
{
    m_Playing = false;
    // PlayBgm may have stored a number outside 0 and 1, which must not index the slots. Both kinds
    // of player are stopped because the kind in use is not recorded.
    if (m_CurrentPiece == 0 || m_CurrentPiece == 1) {
        MciStop(m_CurrentPiece);
        m_Devices->StopMedia();
    }
    m_CurrentPiece = -1;
}

bool CBgmPlayer::MciOpen(int slot, const char* path)
{
    // The old value is overwritten without closing it, so the slot must be empty before the call.
    // After a failure it stays 0.
    m_Slots[slot] = 0;
    if (!m_Devices->FileExists(path))
        return false;
    m_Slots[slot] = m_Devices->OpenMidi(path);
    return m_Slots[slot] != 0;
}

bool CBgmPlayer::MciPlay(int slot)
{
    if (m_Slots[slot] == 0)
        return false;
    if (m_Devices->PlayMidi(m_Slots[slot]))
        return true;
    // A device that fails to play is given up; with the slot at 0, later calls for it do nothing.
    MciClose(slot);
    return false;
}

void CBgmPlayer::MciStop(int slot)
{
    if (m_Slots[slot] != 0)
        m_Devices->StopMidi(m_Slots[slot]);
}

void CBgmPlayer::MciSeekStart(int slot)
{
    if (m_Slots[slot] != 0)
        m_Devices->SeekMidiStart(m_Slots[slot]);
}

void CBgmPlayer::MciClose(int slot)
{
    if (m_Slots[slot] != 0)
        m_Devices->CloseMidi(m_Slots[slot]);
    m_Slots[slot] = 0;
}

int CBgmPlayer::OnMciNotify(unsigned code, unsigned device)
{
    for (int slot = 0; slot < 2; ++slot) {
        // Empty slots hold 0 and would otherwise match a notification for device 0.
        if (device == 0 || m_Slots[slot] != device)
            continue;
        if (code == kNotifySuccessful) {
            // The piece reached its end: rewinding and playing again makes it loop.
            MciStop(slot);
            MciSeekStart(slot);
            MciPlay(slot);
        } else if (code != kNotifyAborted) {
            // An aborted notice is ignored because stopping a piece causes it; any other code
            // gives up the device.
            MciClose(slot);
        }
        // 1 tells the caller that the notice belonged to one of the two slots, 0 that it did not.
        return 1;
    }
    return 0;
}

bool CBgmPlayer::ApplySettings(const BgmSettings& s, bool musicOff)
{
    // The flags are compared as yes or no, so 1 and 2 count as the same setting.
    const bool same = s.normal == m_Settings.normal && s.battle == m_Settings.battle &&
                      (s.useDefault != 0) == (m_Settings.useDefault != 0) &&
                      (s.useScenario != 0) == (m_Settings.useScenario != 0) &&
                      musicOff == (g_settings.musicOff != 0);
    if (same)
        return false;
    // Taken before StopBgm, which forgets the current piece.
    const int piece = m_CurrentPiece;
    StopBgm();
    MciClose(0);
    MciClose(1);
    m_Settings = s;
    m_Settings.useDefault = s.useDefault ? 1 : 0;
    m_Settings.useScenario = s.useScenario ? 1 : 0;
    // Must be set before OpenMidiDevices and PlayBgm, which both ask MusicOff.
    g_settings.musicOff = musicOff ? 1 : 0;
    SaveSettingsFile();
    OpenMidiDevices();
    // With no piece chosen before, the value is -1 and nothing is started.
    if (piece >= 0)
        PlayBgm(piece);
    return true;
}
