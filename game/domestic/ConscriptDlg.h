// Conscription (dialog 144): cavalry and foot for the clan's generals of the
// province and garrison for its castles, within what may still be raised in
// this phase and the funds; OK raises them and hands back what is left.
// Windows only.
#pragma once

#include "AfxWin.h"
#include "HelpDialog.h"
#include "ConscriptPlan.h"
#include "GradationButton.h"
#include "ListCtrl.h"

#include <memory>

class CConscriptDlg : public CHelpDialog {
public:
    enum { IDD = 144 };
    enum { IDC_BUSHOU = 1035, IDC_SHIRO = 1047, IDC_KIBA_TOTAL = 1043, IDC_ASHIGARU_TOTAL = 1039,
           IDC_KIBA = 1045, IDC_ASHIGARU = 1046, IDC_SHUBIHEI_TOTAL = 1049, IDC_SHUBIHEI = 1050,
           IDC_KIBA_SPIN = 1044, IDC_ASHIGARU_SPIN = 1040, IDC_SHUBIHEI_SPIN = 1048, IDC_KIBA_MAX = 1303,
           IDC_ASHIGARU_MAX = 1304, IDC_SHUBIHEI_MAX = 1305, IDC_ALL_MAX = 1152, IDC_KIBA_LEFT = 1041,
           IDC_ASHIGARU_LEFT = 1042, IDC_MONEY = 1051 };

    explicit CConscriptDlg(CWnd* pParent = nullptr);
    ~CConscriptDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnKibaChange();
    void OnAshigaruChange();
    void OnShubiheiChange();
    void OnKibaMax();
    void OnAshigaruMax();
    void OnShubiheiMax();
    void OnAllMax();

    // Set by the caller; after OK what may still be raised in this phase.
    int m_Kuni = -1;
    int m_KibaLeft = 0;
    int m_AshigaruLeft = 0;

    CListCtrl m_BushouList, m_ShiroList;
    CSpinButtonCtrl m_KibaSpin, m_AshigaruSpin, m_ShubiheiSpin;

    DECLARE_MESSAGE_MAP()

private:
    int BushouRow() const;
    void SelectBushou(int item);
    void SelectShiro(int item);
    void EnableGroups();
    void Refresh();
    void ChangeFrom(int editId, bool (CConscriptPlan::*set)(int, int), int row);

    std::unique_ptr<CConscriptPlan> m_Plan;
    int m_Bushou = -1;  // selected list item
    int m_Shiro = -1;
    bool m_Ready = false;
    CGradationButton m_Buttons[6];
};
