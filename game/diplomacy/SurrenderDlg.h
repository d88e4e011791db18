// The generals who surrendered at a castle the player's clan has taken
// (dialog 168): each is recruited, released, executed or kept prisoner
// before the dialog can close. Windows only.
#pragma once

#include "PrisonerListDlg.h"

class CSurrenderDlg : public CPrisonerListDlg {
public:
    enum { IDD = 168 };

    explicit CSurrenderDlg(CWnd* pParent = nullptr);
    ~CSurrenderDlg() override;

    // Copies the generals' indexes into the dialog.
    void SetBushouList(int count, const int* bushou);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override {}  // every general must be dealt with

protected:
    void AfterAction() override;

private:
    std::vector<int> m_Bushou;
};
