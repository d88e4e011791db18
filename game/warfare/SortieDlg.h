// The sortie order (dialog 149): on a province map the player clicks the
// castle the army leaves from, then the castle it marches to; a valid pair
// asks for the generals (by land) or the generals and war ships (by water)
// and marks the orders. Windows only.
#pragma once

#include "MapOrderDlg.h"

class CSortieDlg : public CMapOrderDlg {
public:
    enum { IDD = 149 };

    explicit CSortieDlg(CWnd* pParent = nullptr);
    ~CSortieDlg() override;

    BOOL OnInitDialog() override;

    BYTE m_ByWater = 0;  // set by the caller
    BYTE m_SourceChosen = 0;
    int m_Source = -1;

protected:
    void OnMapClick() override;

private:
    void ChooseDestination(int shiro);
};
