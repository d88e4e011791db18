// The clan selection (dialog 155) in its plain form: a list of the
// scenario's playable clans; OK takes the selected one, "見るだけ" watches
// (m_Chosen -1), Cancel goes back to the start menu. Windows only.
#pragma once

#include "AfxWin.h"

#include <vector>

class CClanSelectDlg : public CDialog {
public:
    enum { IDD = 155, IDC_LIST = 1088, IDC_WATCH = 1089 };

    explicit CClanSelectDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    int m_Chosen = -1;

private:
    std::vector<int> m_Clans;  // the list's clans in list order
};
