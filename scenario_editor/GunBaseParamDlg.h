// The base parameters of guns: equipment rates, combat effects and the
// production cost.
#pragma once

#include "AfxWin.h"

class CGunBaseParamDlg : public CDialog {
public:
    enum { IDD = 160 };
    explicit CGunBaseParamDlg(CWnd* parent = nullptr) : CDialog(IDD, parent) {}
    double m_startRate = 0;
    double m_rateRise = 0;
    double m_maxRate = 0;
    int m_effect[4] = {};   // field morale, field troops, stopping the advance, siege
    int m_costStart = 0;
    double m_costFall = 0;
    int m_costMin = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
