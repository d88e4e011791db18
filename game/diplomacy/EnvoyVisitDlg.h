// The visit of another clan's envoy (dialog 160): the player answers yes or
// no and, for applications, may demand a hostage. Windows only.
#pragma once

#include "HelpDialog.h"
#include "GradationButton.h"

class CEnvoyVisitDlg : public CHelpDialog {
public:
    enum { IDD = 160 };
    enum { IDC_QUESTION = 1064, IDC_INFO = 1065, IDC_HOSTAGE = 1232, IDC_TERRITORY = 1198 };

    explicit CEnvoyVisitDlg(CWnd* pParent = nullptr);
    ~CEnvoyVisitDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    // "勢力範囲の確認": the other clan's information screen (a hook for tests).
    virtual void ShowTerritory();

    CString m_Caption;
    int m_OtherDaimyou = -1;
    int m_Mode = 0;   // 0 alliance, 1/2 demands, 3/4/5 applications
    int m_Hostage = 0;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CGradationButton m_NoButton;
    CGradationButton m_YesButton;
    CGradationButton m_TerritoryButton;
};

// The question and information lines of the envoy visit.
CString EnvoyVisitQuestion(int mode, int daimyou);
CString EnvoyVisitInfo(int daimyou);
