// Funds and guns moved between the player's clan and a corps (dialog 183).
// Windows only.
#pragma once

#include "HelpDialog.h"
#include "GradationButton.h"
#include "ListCtrl.h"

// Holds the chosen corps and the amounts of the three edits, which OnCommand reads back when a
// transfer button is clicked. m_Gundan stays -1 until a corps row is clicked, and until then the
// buttons just ask for a corps. The amounts start at 0 and are shown so when the dialog opens.
class CCorpsAssetDlg : public CHelpDialog {
public:
    enum { IDD = 183 };
    enum {
        IDC_LIST = 1144, IDC_CLAN_BOX = 1335, IDC_FUNDS = 1012, IDC_GUNS = 1013, IDC_GUNS_LABEL = 1347,
        IDC_PAY = 1156, IDC_COLLECT = 1157, IDC_GIVE_GUNS = 1158, IDC_GIVE_GUNS_LABEL = 1348,
        IDC_PAY_BUTTON = 1153, IDC_COLLECT_BUTTON = 1154, IDC_GUNS_BUTTON = 1155
    };

    explicit CCorpsAssetDlg(CWnd* pParent = nullptr);
    ~CCorpsAssetDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    int m_Gundan = -1;
    int m_Pay = 0;
    int m_Collect = 0;
    int m_Guns = 0;
    CListCtrl m_List;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    void RefreshClan();

    CGradationButton m_Buttons[4];
};
