// The route-type dialog: a route's terrain kind, drawing, wrapped edges,
// invisible end segments and how the LT edition treats a waterway.
#pragma once

#include "AfxWin.h"
#include "ScenwrightMapSeams.h"

class CRouteTypeDlg : public CDialog {
public:
    enum { IDD = 135 };
    CRouteTypeDlg() : CDialog(IDD) {}
    Scenwright::RouteTypeValues m_values;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnKindClicked();
    void EnableLtCombo();
    DECLARE_MESSAGE_MAP()
};
