// The notice of returned trade ships (dialog 187): partner, port, ships and
// profit of every voyage that came back this month in a cell grid, beside
// the trade-ship picture. Windows only.
#pragma once

#include "CellCtrl.h"
#include "ControlBmp.h"
#include "GameUi.h"
#include "GradationButton.h"
#include "HelpDialog.h"

#include <vector>

class CTradeShipReturnDlg : public CHelpDialog {
public:
    enum { IDD = 187 };
    enum { IDC_TEXT = 1064, IDC_GRID_PLACE = 1295, IDC_PICTURE = 1161, IDC_GRID = 2005 };

    explicit CTradeShipReturnDlg(CWnd* pParent = nullptr);
    ~CTradeShipReturnDlg() override;

    BOOL OnInitDialog() override;

    std::vector<GameTradeShipRow> m_Rows;
    CCellCtrl m_Grid;
    ZoBmp::CControlBmp m_Picture;

private:
    CGradationButton m_OkButton;
};
