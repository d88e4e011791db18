// The general movement command (dialog 147): on a province map the player
// clicks the castle the generals leave from (his side's, or an enemy castle
// his generals besiege), then one of his side's castles within a month's
// travel by land or by water; the generals (and by water the war ships) are
// chosen in the sortie's force dialogs in move mode and marked. Windows only.
#pragma once

#include "MapOrderDlg.h"

class CGeneralMoveDlg : public CMapOrderDlg {
public:
    enum { IDD = 147 };
    enum { IDC_LEGEND = 1309 };

    explicit CGeneralMoveDlg(CWnd* pParent = nullptr);
    ~CGeneralMoveDlg() override;

    BOOL OnInitDialog() override;

    BYTE m_ByWater = 0;  // set by the caller
    BYTE m_SourceChosen = 0;
    int m_Source = -1;
    BYTE m_BesiegerMove = 0;
    CDisplayBoard m_Legend;

protected:
    void OnMapClick() override;

private:
    void DrawLegend();
    void ShowSource(int shiro, bool besiegerMove);
    void ClearSource();
    void ChooseDestination(int shiro);
};
