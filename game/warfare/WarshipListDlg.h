// The war ships of the player's clan and its vassals (dialog 257), one row a
// war-ship entry, by castle. Windows only.
#pragma once

#include "CellCtrl.h"
#include "GradationButton.h"
#include "HelpDialog.h"

class CWarshipListDlg : public CHelpDialog {
public:
    enum { IDD = 257 };
    enum { IDC_GRID_PLACE = 1267, IDC_NOTE = 1064, IDC_GRID = 2005 };

    explicit CWarshipListDlg(CWnd* pParent = nullptr);
    ~CWarshipListDlg() override;

    BOOL OnInitDialog() override;

    int m_Daimyou = -1;  // the listed clan, set by the caller
    CCellCtrl m_Grid;

private:
    CGradationButton m_OkButton;
};
