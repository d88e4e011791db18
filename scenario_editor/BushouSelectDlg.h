// The general-selection dialog: the generals set to appear at a castle, or
// in a province outside its castles; OK only with a chosen general.
#pragma once

#include "AfxWin.h"
#include "CellCtrl.h"

class CScenwrightDoc;

class CBushouSelectDlg : public CDialog {
public:
    enum { IDD = 181, IDC_GRID = 2003 };
    explicit CBushouSelectDlg(CScenwrightDoc* doc) : CDialog(IDD), m_pDoc(doc) {}
    int m_shiro = -1;
    int m_kuni = -1;
    int m_bushou = -1;   // the choice after IDOK
    CCellCtrl m_grid;

protected:
    BOOL OnInitDialog() override;
    void OnGridNotify(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    CScenwrightDoc* m_pDoc;
};
