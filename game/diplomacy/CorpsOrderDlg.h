// Orders of the player's corps (dialog 180): the action order, keeping
// conquered castles, and up to four target provinces picked on the national
// map (the selected corps' targets blink). Windows only.
#pragma once

#include "GradationButton.h"
#include "HelpDialog.h"
#include "ListCtrl.h"
#include "NationalMapWnd.h"

class CCorpsOrderDlg : public CHelpDialog {
public:
    enum { IDD = 180 };
    enum {
        IDC_LIST = 1144, IDC_MAP_PLACE = 1239, IDC_TAIKI = 1152, IDC_SHINKOU = 1151, IDC_NAISEI = 1153,
        IDC_BOTH = 1154, IDC_KEEP_CONQUESTS = 1159, IDC_HINT = 1064, IDC_LEGEND_SELECTED = 1315,
        IDC_LEGEND_OTHERS = 1316
    };
    static constexpr COLORREF kSelectedColor = RGB(200, 200, 255);
    static constexpr COLORREF kOthersColor = RGB(150, 150, 192);

    explicit CCorpsOrderDlg(CWnd* pParent = nullptr);
    ~CCorpsOrderDlg() override;

    BOOL OnInitDialog() override;
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);

    int m_Gundan = -1;
    int m_Radio = -1;
    int m_Check = 0;
    CNationalMapWnd m_Map;
    CListCtrl m_List;

    DECLARE_MESSAGE_MAP()

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    void PaintMap();
    void EnableOrders(BOOL enable);

    ZoBmp::CControlBmp m_Base;
    HBRUSH m_SelectedBrush;
    HBRUSH m_OthersBrush;
    CGradationButton m_OkButton;
};
