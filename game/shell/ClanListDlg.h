// The clan list (dialog 143): every living clan with its totals in a
// sortable cell grid (2016); a click on a line opens the clan's information.
// Windows only.
#pragma once

#include "AfxWin.h"
#include "CellCtrl.h"
#include "GradationButton.h"

class CClanListDlg : public CDialog {
public:
    enum { IDD = 143, IDC_GRID_PLACE = 1318, IDC_GRID = 2016 };

    explicit CClanListDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL OnHelpInfo(HELPINFO* info);
    // Opens the clan information of a clan (a hook for tests).
    virtual void OpenClanInfo(int daimyou);

    CCellCtrl m_Grid;
    CGradationButton m_CloseButton;

    DECLARE_MESSAGE_MAP()
};
