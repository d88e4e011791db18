// The prisoners the player's clan holds (dialog 238): recruited, released or
// executed. While it is open the recruit intention of every general is
// available to the general-list sort. Windows only.
#pragma once

#include "PrisonerListDlg.h"

class CPrisonerDlg : public CPrisonerListDlg {
public:
    enum { IDD = 238 };

    explicit CPrisonerDlg(CWnd* pParent = nullptr);
    ~CPrisonerDlg() override;

    BOOL OnInitDialog() override;
};
