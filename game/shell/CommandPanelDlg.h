// The command panel (child dialog 244) of the main dialog in its plain form:
// the caption board, the funds, the 12 command buttons, "AUTO", the
// phase-end button, the return to the national map and the clan ranking.
// Its buttons' commands go to the main dialog. Windows only.
#pragma once

#include "AfxWin.h"
#include "GameUi.h"

#include <commctrl.h>

#include <vector>

class CCommandPanelDlg : public CDialog {
public:
    enum { IDD = 244, IDC_PHASE_END = 1008, IDC_CAPTION = 1218, IDC_FUNDS_CAPTION = 1216,
           IDC_FUNDS_VALUE = 1065, IDC_AUTO = 1200, IDC_CLAN_LIST = 1217 };

    CCommandPanelDlg();

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override {}
    void OnCancel() override {}

    void ShowCommands(const GamePhaseCommands& commands);
    void ShowCaption(const GameCaption& caption);
    void ShowRanking(const std::vector<GameClanRow>& rows);
    // The province shown on the panel's information board (-1 none).
    void ShowKuniInfo(int kuni) { m_Kuni = kuni; }
    int m_Kuni = -1;
    // The main dialog's ranking images, given before the panel is created.
    HIMAGELIST m_RankingImages = nullptr;
    // The panel's width in pixels (from its template).
    int Width() const;
};
