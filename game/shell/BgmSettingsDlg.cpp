/*
 * Shows the music settings and changes them in the dialog's own members. The three check boxes
 * travel through data exchange, while the two file paths live in m_NormalPath and m_BattlePath and
 * are only displayed in their statics, so a change has to write both. Changes reach the members at
 * once and not on OK, so a caller should take them over only when DoModal returned IDOK.
 */
#include "BgmSettingsDlg.h"

#include "BgmPlayer.h"
#include "DataExchange.h"
#include "FileDialog.h"
#include "WinText.h"

#include <windows.h>

BEGIN_MESSAGE_MAP(CBgmSettingsDlg, CDialog)
    ON_BN_CLICKED(IDC_NORMAL_FILE, OnNormalFile)
    ON_BN_CLICKED(IDC_BATTLE_FILE, OnBattleFile)
    ON_BN_CLICKED(IDC_CLEAR, OnClear)
    ON_BN_CLICKED(IDC_STANDARD, OnStandard)
END_MESSAGE_MAP()

CBgmSettingsDlg::CBgmSettingsDlg(CWnd* parent) : CDialog(IDD, parent) {}

void CBgmSettingsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_MUSIC_OFF, m_MusicOff);
    DDX_Check(pDX, IDC_STANDARD, m_Standard);
    DDX_Check(pDX, IDC_FOLLOW_SCENARIO, m_FollowScenario);
}

BOOL CBgmSettingsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_NORMAL_PATH, m_NormalPath);
    SetDlgItemText(IDC_BATTLE_PATH, m_BattlePath);
    EnableFileControls();
    const std::wstring standard = AfxWide(StandardBgmPath());
    // An existence test only: the file is not opened, so the note stays hidden for a file that
    // cannot be played.
    const bool exists = ::GetFileAttributesW(standard.c_str()) != INVALID_FILE_ATTRIBUTES;
    if (CWnd* note = GetDlgItem(IDC_NO_STANDARD))
        note->ShowWindow(exists ? SW_HIDE : SW_SHOW);
    return TRUE;
}

void CBgmSettingsDlg::EnableFileControls()
{
    for (int id : {IDC_NORMAL_FILE, IDC_BATTLE_FILE, IDC_CLEAR, IDC_NORMAL_PATH, IDC_BATTLE_PATH})
        if (CWnd* w = GetDlgItem(id))
            w->EnableWindow(!m_Standard);
}

CString CBgmSettingsDlg::ChooseFile()
{
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       "midi/mp3/wma Files (*.mid;*.mp3;*.wma)|*.mid;*.mp3;*.wma||", this);
    dialog.m_ofn.lpstrTitle = "音楽ファイルを指定してください";
    return dialog.DoModal() == IDOK ? dialog.GetPathName() : CString();
}

void CBgmSettingsDlg::ChoosePath(CString& path, int shownIn)
{
    const CString chosen = ChooseFile();
    // Empty means the file dialog was cancelled; the path and its static then keep their earlier
    // value.
    if (chosen.IsEmpty())
        return;
    path = chosen;
    SetDlgItemText(shownIn, path);
}

void CBgmSettingsDlg::OnNormalFile() { ChoosePath(m_NormalPath, IDC_NORMAL_PATH); }

void CBgmSettingsDlg::OnBattleFile() { ChoosePath(m_BattlePath, IDC_BATTLE_PATH); }

void CBgmSettingsDlg::OnClear()
{
    m_NormalPath.Empty();
    m_BattlePath.Empty();
    SetDlgItemText(IDC_NORMAL_PATH, "");
    SetDlgItemText(IDC_BATTLE_PATH, "");
}

void CBgmSettingsDlg::OnStandard()
{
    // A click changes only the button, so m_Standard must be read back first; otherwise
    // EnableFileControls would work from the state before the click.
    UpdateData(TRUE);
    EnableFileControls();
}
