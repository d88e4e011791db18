// Where the player's envoy leaves from and who goes (dialog 157): a castle
// of the player's side clicked on the province map lists its generals not
// yet sent this turn; a general's row opens the choice of the target clan.
// Windows only.
#pragma once

#include "GradationButton.h"
#include "HelpDialog.h"
#include "ListCtrl.h"
#include "ProvinceMapWnd.h"

class CAllianceDlg : public CHelpDialog {
public:
    enum { IDD = 157 };
    enum { IDC_MESSAGE = 1064, IDC_SHIRO = 1003, IDC_MAP_PLACE = 1117, IDC_LIST = 1007 };

    explicit CAllianceDlg(CWnd* pParent = nullptr);
    ~CAllianceDlg() override;

    BOOL OnInitDialog() override;
    void OnCancel() override;
    // The clouds drift over the province map (one-shot timer 1).
    void OnTimer(UINT_PTR id);

    int m_Mode = 0;
    CString m_Title;
    int m_Kuni = 0;
    int m_RowCount = 0;
    int m_ChosenDaimyou = -1;
    CProvinceMapWnd m_Map;
    CListCtrl m_List;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    void OnShiroClick();

    CGradationButton m_CancelButton;

    DECLARE_MESSAGE_MAP()
};
