// The fiefs of the player's corps (dialog 181): the selected corps' castles
// blink on the national map; a province click opens its fief dialog.
// Windows only.
#pragma once

#include "GradationButton.h"
#include "HelpDialog.h"
#include "ListCtrl.h"
#include "NationalMapWnd.h"

class CCorpsTerritoryDlg : public CHelpDialog {
public:
    enum { IDD = 181 };
    enum { IDC_LIST = 1144, IDC_MAP_PLACE = 1239, IDC_HINT = 1064 };

    explicit CCorpsTerritoryDlg(CWnd* pParent = nullptr);
    ~CCorpsTerritoryDlg() override;

    BOOL OnInitDialog() override;
    void OnTimer(UINT_PTR id);
    void OnCancel() override;
    void OnOK() override;

    int m_Gundan = -1;
    int m_BlinkPhase = 0;
    CNationalMapWnd m_Map;
    CListCtrl m_List;

    DECLARE_MESSAGE_MAP()

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    CGradationButton m_OkButton;
};
