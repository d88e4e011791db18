// The province switch (dialog 148): the national map; a click on a province
// that holds castles closes the dialog with IDOK and the province in
// m_ChosenKuni; Cancel leaves it -1. Windows only.
#pragma once

#include "AfxWin.h"
#include "GradationButton.h"
#include "NationalMapWnd.h"

class CProvinceSwitchDlg : public CDialog {
public:
    enum { IDD = 148, IDC_MAP_PLACE = 1239 };

    explicit CProvinceSwitchDlg(CWnd* parent = nullptr);
    ~CProvinceSwitchDlg() override;

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnHelpInfo(HELPINFO* info);
    void OnMapClick();

    CNationalMapWnd m_Map;
    int m_ChosenKuni = -1;

    DECLARE_MESSAGE_MAP()

private:
    CGradationButton m_CancelButton;
};
