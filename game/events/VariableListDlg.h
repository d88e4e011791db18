// The variable list (dialog 268): every script variable with its value,
// every array by name, and the elements of the array chosen in the list, in
// three cell grids. It only shows; it changes nothing. Windows only.
#pragma once

#include "AfxWin.h"
#include "CellCtrl.h"

class CVariableListDlg : public CDialog {
public:
    enum { IDD = 268 };
    enum {
        IDC_SCALAR_PLACE = 1295, IDC_ARRAY_PLACE = 1380, IDC_ELEMENT_PLACE = 1381, IDC_ELEMENT_CAPTION = 1382,
        IDC_SCALARS = 2018, IDC_ARRAYS = 2019, IDC_ELEMENTS = 2020,
    };

    explicit CVariableListDlg(CWnd* pParent = nullptr);
    ~CVariableListDlg() override;

    BOOL OnInitDialog() override;
    // The array grid's selection (code 1): its elements, or nothing shown
    // for no line.
    void OnSelectArray(NMHDR* hdr, LRESULT* result);
    // Shows the elements of array `line` (position in the array list);
    // a negative or unknown line hides the caption and the element grid.
    void ShowArray(int line);

    CCellCtrl m_Scalars;
    CCellCtrl m_Arrays;
    CCellCtrl m_Elements;

    DECLARE_MESSAGE_MAP()
};
