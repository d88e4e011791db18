// The music settings (dialog 234): music off, the standard music, the
// user's files for normal play and battles, and whether a scenario's own
// files come first. Windows only.
#pragma once

#include "AfxWin.h"

class CBgmSettingsDlg : public CDialog {
public:
    enum { IDD = 234, IDC_MUSIC_OFF = 1230, IDC_STANDARD = 1369, IDC_FOLLOW_SCENARIO = 1371,
           IDC_NORMAL_FILE = 1359, IDC_NORMAL_PATH = 1360, IDC_BATTLE_FILE = 1361, IDC_BATTLE_PATH = 1362,
           IDC_CLEAR = 1368, IDC_NO_STANDARD = 1370 };

    explicit CBgmSettingsDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnNormalFile();
    void OnBattleFile();
    void OnClear();
    void OnStandard();
    // A music file chosen by the player (empty: cancelled).
    virtual CString ChooseFile();

    CString m_NormalPath;
    CString m_BattlePath;
    BOOL m_MusicOff = FALSE;
    BOOL m_Standard = TRUE;
    BOOL m_FollowScenario = TRUE;

    DECLARE_MESSAGE_MAP()

private:
    void EnableFileControls();
    // A chosen file into the path and its static.
    void ChoosePath(CString& path, int shownIn);
};
