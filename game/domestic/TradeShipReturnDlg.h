// The notice of returned trade ships (dialog 187): partner, port, ships and
// profit of every voyage that came back this month. Windows only.
#pragma once

#include "AfxWin.h"
#include "GameUi.h"
#include "GradationButton.h"
#include "ListCtrl.h"

#include <vector>

class CTradeShipReturnDlg : public CDialog {
public:
    enum { IDD = 187 };
    enum { IDC_TEXT = 1064, IDC_GRID = 1295 };

    explicit CTradeShipReturnDlg(CWnd* pParent = nullptr);
    ~CTradeShipReturnDlg() override;

    BOOL OnInitDialog() override;

    std::vector<GameTradeShipRow> m_Rows;
    CListCtrl m_Grid;

private:
    CGradationButton m_OkButton;
};
