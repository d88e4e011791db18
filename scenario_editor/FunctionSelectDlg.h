// The function-select dialog: one built-in script function, whose text the
// caller puts into the condition or happening cell being edited.
#pragma once

#include "AfxWin.h"
#include "CellCtrl.h"

class CFunctionSelectDlg : public CDialog {
public:
    enum { IDD = 183, IDC_GRID = 2021 };
    CFunctionSelectDlg() : CDialog(IDD) {}
    CString m_text;   // after IDOK: the text to insert
    CCellCtrl m_grid;

protected:
    BOOL OnInitDialog() override;
    void OnGridNotify(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()
};
