// The deployment dialog (野戦発生, dialog 163): the player puts his generals
// and the garrison fighting with them into the vanguard, the second line and
// the headquarters (one unit) before a field battle. It closes only when
// every unit is placed. Windows only.
#pragma once

#include "CellCtrl.h"
#include "GameUi.h"
#include "GradationButton.h"
#include "HelpDialog.h"

#include <vector>

class CBattleDeployDlg : public CHelpDialog {
public:
    enum {
        IDD = 163,
        IDC_HEADING = 1064, IDC_VANGUARD = 1099, IDC_SECOND = 1100, IDC_HEADQUARTERS = 1101,
        IDC_PLACE0 = 1292, IDC_GRID0 = 2008,
    };

    CBattleDeployDlg(GameDeployment& deployment, CWnd* pParent = nullptr);
    ~CBattleDeployDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    // The place buttons as their clicks do.
    void PlaceInLine(int line);
    void PlaceInHeadquarters();

    GameDeployment& m_Deployment;
    CCellCtrl m_Grids[4];

private:
    void AddRow(CCellCtrl& grid, int entry, bool placed);
    void Refresh();
    void UpdateButtons();
    std::vector<int> SelectedLines() const;

    CGradationButton m_Buttons[4];
};
