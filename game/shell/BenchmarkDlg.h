// The benchmark's years (dialog 243): after OK m_Years is 1 or more.
// Windows only.
#pragma once

#include "AfxWin.h"

class CBenchmarkDlg : public CDialog {
public:
    enum { IDD = 243, IDC_YEARS = 1201, IDC_YEARS_SPIN = 1208 };
    explicit CBenchmarkDlg(CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    CSpinButtonCtrl m_YearSpin;
    int m_Years = 3;
};
