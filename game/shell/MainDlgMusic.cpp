// The main dialog's music: the MCI completion notices loop the MIDI pieces,
// the graph's events loop the other files.
#include "MainDlg.h"

#include "MciBgmDevices.h"
#include "MediaPlayer.h"

LRESULT CMainDlg::OnMciNotify(WPARAM code, LPARAM device)
{
    return GameBgm().OnMciNotify(static_cast<unsigned>(code), static_cast<unsigned>(device));
}

LRESULT CMainDlg::OnGraphEvent(WPARAM, LPARAM)
{
    g_mediaPlayer.OnGraphNotify();
    return 1;
}
