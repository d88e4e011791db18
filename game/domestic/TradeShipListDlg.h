// The player's trade ships at sea (dialog 172). Windows only.
#pragma once

#include "AfxWin.h"
#include "GradationButton.h"
#include "ListCtrl.h"

class CTradeShipListDlg : public CDialog {
public:
    enum { IDD = 172 };
    enum { IDC_LIST = 1127 };

    explicit CTradeShipListDlg(CWnd* pParent = nullptr);
    ~CTradeShipListDlg() override;

    BOOL OnInitDialog() override;

    CListCtrl m_List;

private:
    CGradationButton m_CloseButton;
};
