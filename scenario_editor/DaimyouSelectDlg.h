// The house-selection dialog of a condition row: the house given by a
// variable, or one of the houses without a castle.
#pragma once

#include "AfxWin.h"
#include "CellCtrl.h"

class CScenwrightDoc;

class CDaimyouSelectDlg : public CDialog {
public:
    enum { IDD = 269, IDC_GRID = 2022 };
    explicit CDaimyouSelectDlg(CScenwrightDoc* doc) : CDialog(IDD), m_pDoc(doc) {}
    int m_daimyou = -1;   // after IDOK: -1 by variable, else the house
    int m_mode = 0;       // 0 by variable, 1 a house without a castle
    CCellCtrl m_grid;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnByVariable();
    void OnCastleless();
    void OnGridNotify(NMHDR* header, LRESULT* result);
    int SelectedLine();
    DECLARE_MESSAGE_MAP()

private:
    CScenwrightDoc* m_pDoc;
};
