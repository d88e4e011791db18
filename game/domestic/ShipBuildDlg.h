// What the two ship-building dialogs share (trade ships 173, war ships 255):
// the ports' list, the count field with its spin, "MAX" for one port and for
// all, the money left and OK only while something is planned, over a
// CShipBuildPlan. Windows only.
#pragma once

#include "AfxWin.h"
#include "GradationButton.h"
#include "ListCtrl.h"
#include "ShipBuildPlan.h"

class CShipBuildDlg : public CDialog {
public:
    enum { IDC_LIST = 1047, IDC_MAX = 1152, IDC_ALL_MAX = 1322, IDC_MONEY = 1051 };

    CShipBuildDlg(UINT idd, int countId, int spinId, CWnd* pParent);
    ~CShipBuildDlg() override;

    void OnCountChange();
    void OnMax();
    void OnAllMax();

    int m_Kuni = -1;  // the province, set by the caller
    CListCtrl m_List;
    CSpinButtonCtrl m_Spin;
    int m_Selected = -1;

protected:
    // Binds the buttons, the list and the count spin (before the columns).
    void SubclassControls();
    // One row per port of the plan (the castle as its data), then the first
    // refresh.
    void SetUpPorts(CShipBuildPlan* plan);
    // The cells of one row.
    virtual void FillRow(int row) = 0;
    // Every row's cells, the money left, the count and what is enabled.
    void Refresh();
    // `row` (-1 none) becomes the selected port with a spin of 0 .. room.
    void SelectPort(int row, int room);

    CShipBuildPlan* m_ShipPlan = nullptr;
    bool m_Ready = false;

private:
    int m_CountId;
    int m_SpinId;
    CGradationButton m_Buttons[4];
};
