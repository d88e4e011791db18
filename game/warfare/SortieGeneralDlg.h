// The generals who go (dialog 254): a grid of the generals at the source
// castle, at most as many as the destination can still take. Sortie mode
// (1) for the land sortie, move mode (0) for the general movement command.
// The caller reads the chosen generals after IDOK. Windows only.
#pragma once

#include "CellCtrl.h"
#include "GradationButton.h"
#include "HelpDialog.h"

#include <vector>

class CSortieGeneralDlg : public CHelpDialog {
public:
    enum { IDD = 254 };
    enum { IDC_LINE = 1014, IDC_TEXT = 1064, IDC_LIMIT = 1275, IDC_GRID_PLACE = 1273, IDC_GRID = 2007,
           IDC_KIBA_LABEL = 1346, IDC_ASHIGARU_LABEL = 1345, IDC_TEPPOU_LABEL = 1344,
           IDC_KIBA = 1018, IDC_ASHIGARU = 1017, IDC_TEPPOU = 1013 };

    explicit CSortieGeneralDlg(CWnd* pParent = nullptr);
    ~CSortieGeneralDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnSelChange();
    void OnColumnClick(int column);

    BYTE m_Mode = 1;  // 1 sortie, 0 move
    int m_Source = -1;
    int m_Destination = -1;
    int m_Limit = 0;
    std::vector<int> m_Chosen;  // the chosen generals after IDOK
    CCellCtrl m_Grid;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    CGradationButton m_Buttons[2];
};
