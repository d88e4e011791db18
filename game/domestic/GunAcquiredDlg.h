// The notice of guns delivered at the month end (dialog 210): the lines in a
// text panel beside the gun picture, and the stock. Windows only.
#pragma once

#include "AfxWin.h"
#include "ControlBmp.h"
#include "GameUi.h"
#include "GradationButton.h"
#include "MultiTextCtrl.h"

class CGunAcquiredDlg : public CDialog {
public:
    enum { IDD = 210 };
    enum { IDC_TITLE = 1349, IDC_TEXT_PLACE = 1277, IDC_STOCK = 1064, IDC_PICTURE = 1161 };

    explicit CGunAcquiredDlg(CWnd* pParent = nullptr);
    ~CGunAcquiredDlg() override;

    BOOL OnInitDialog() override;

    GameGunNotice m_Notice;
    CMultiTextCtrl m_TextCtrl;
    ZoBmp::CControlBmp m_Picture;

private:
    CGradationButton m_OkButton;
};
