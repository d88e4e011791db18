// The gun-producing provinces: each a province with its start year and
// production, written straight into the document.
#pragma once

#include "AfxWin.h"
#include "CellCtrl.h"

class CScenwrightDoc;

class CGunProductionKuniDlg : public CDialog {
public:
    enum { IDD = 161, IDC_GRID = 2012 };
    explicit CGunProductionKuniDlg(CWnd* parent = nullptr) : CDialog(IDD, parent) {}
    CScenwrightDoc* m_pDoc = nullptr;
    CCellCtrl m_grid;

    void OnInsert();
    void OnDelete();
    void OnUp() { Swap(-1); }
    void OnDown() { Swap(1); }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void FillLine(int line);
    void StoreLine(int line);
    int SelectedLine();
    void EnableButtons(int line);
    void Swap(int direction);
    void CommitEdit();
    void OnSelect(NMHDR* header, LRESULT* result);
    void OnEndEdit(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()
};
