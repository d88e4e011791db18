// The castles of one province assigned to or taken from a corps (dialog
// 182), clicked on the province map. Windows only.
#pragma once

#include "GradationButton.h"
#include "HelpDialog.h"
#include "ProvinceMapWnd.h"

class CCorpsFiefDlg : public CHelpDialog {
public:
    enum { IDD = 182 };
    enum { IDC_MAP_PLACE = 1117, IDC_KUNI = 1059, IDC_TITLE = 1064, IDC_HINT = 1093 };

    explicit CCorpsFiefDlg(CWnd* pParent = nullptr);
    ~CCorpsFiefDlg() override;

    BOOL OnInitDialog() override;

    int m_Kuni = 0;
    int m_Gundan = -1;
    CProvinceMapWnd m_Map;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void ShowKuniName();

    CGradationButton m_OkButton;
};
