// The recruit question (dialog 169): a general of the reserve asks to serve
// the player's clan; IDOK takes him in, IDCANCEL refuses. Windows only.
#pragma once

#include "AfxWin.h"
#include "GradationButton.h"
#include "ListCtrl.h"

class CRecruitSelectDlg : public CDialog {
public:
    enum { IDD = 169 };
    enum { IDC_QUESTION = 1064, IDC_LIST = 1007 };

    explicit CRecruitSelectDlg(CWnd* pParent = nullptr);
    ~CRecruitSelectDlg() override;

    BOOL OnInitDialog() override;

    int m_ReserveIndex = -1;  // the general in g_mitoujouBushou
    CString m_Question;

    CListCtrl m_List;

private:
    CGradationButton m_OkButton;
    CGradationButton m_CancelButton;
};

// The age cell of a general: "---" when unknown, else the years since his
// birth, with "?" when the birth year is uncertain.
CString FormatBushouAge(int birthYear, WORD flags);
