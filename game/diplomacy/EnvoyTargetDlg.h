// The choice of the clan an envoy goes to (dialog 158): a province clicked
// on the national map lists the clans there; a row click checks the choice
// (EnvoyTarget.h) and closes on confirmation. Windows only.
#pragma once

#include "AfxWin.h"
#include "GradationButton.h"
#include "ListCtrl.h"
#include "NationalMapWnd.h"

class CEnvoyTargetDlg : public CDialog {
public:
    enum { IDD = 158 };
    enum { IDC_MESSAGE = 1064, IDC_KUNI = 1089, IDC_MAP_PLACE = 1239, IDC_LIST = 1088 };

    explicit CEnvoyTargetDlg(CWnd* pParent = nullptr);
    ~CEnvoyTargetDlg() override;

    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnTimer(UINT_PTR id);

    int m_Mode = 0;
    int m_ChosenDaimyou = -1;
    int m_BlinkStep = 0;
    CNationalMapWnd m_Map;
    CListCtrl m_List;

    DECLARE_MESSAGE_MAP()

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    void OnMapClick();

    CGradationButton m_CancelButton;
};
