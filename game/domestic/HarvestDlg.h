// The harvest screen (dialog 162): where the crops were good or poor, and the
// year's tax level (radio buttons 1134-1142, levels 0-8; 4 the standard).
// The national map over control 1239 shows every province in its crop colour;
// without a loaded map the control shows the provinces as a table of named
// cells in those colours. Windows only.
#pragma once

#include "AfxWin.h"
#include "GradationButton.h"
#include "NationalMapWnd.h"

#include <vector>

class CHarvestDlg : public CDialog {
public:
    enum { IDD = 162 };
    enum { IDC_MAP = 1239, IDC_GOOD = 1094, IDC_NORMAL = 1095, IDC_POOR = 1096, IDC_TAX_FIRST = 1134 };

    // The crop colours: good, normal, poor.
    static const COLORREF kGoodColor, kNormalColor, kPoorColor;

    explicit CHarvestDlg(CWnd* pParent = nullptr);
    ~CHarvestDlg() override;

    static COLORREF CropColor(int crop);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    BOOL OnHelpInfo(HELPINFO* info);

    int m_TaxLevel = 4;
    const signed char* m_Crops = nullptr;  // one per province, set by the caller
    int m_CropCount = 0;

    CNationalMapWnd m_Map;  // created when a map is loaded

    DECLARE_MESSAGE_MAP()

private:
    void DrawCrops(HDC dc, const RECT& area);

    CBrush m_BlackBrush;
    CGradationButton m_OkButton;
};
