// The corps formation (dialog 179): the generals outside any corps, the
// player's corps and the generals of the selected corps, in three cell
// grids; leaders are appointed, generals join corps or return to the head's
// direct command. Windows only.
#pragma once

#include "HelpDialog.h"
#include "CellCtrl.h"
#include "GradationButton.h"

class CCorpsFormDlg : public CHelpDialog {
public:
    enum { IDD = 179 };
    enum {
        IDC_UPPER_PLACE = 1299, IDC_CORPS_PLACE = 1300, IDC_LOWER_PLACE = 1301,
        IDC_UPPER = 2009, IDC_CORPS = 2012, IDC_LOWER = 2010,
        IDC_APPOINT = 1148, IDC_JOIN = 1149, IDC_UPPER_ALL = 1302, IDC_RETURN = 1150, IDC_LOWER_ALL = 1303,
        IDC_DIRECT_LABEL = 1334, IDC_LOWER_LABEL = 1145
    };

    explicit CCorpsFormDlg(CWnd* pParent = nullptr);
    ~CCorpsFormDlg() override;

    BOOL OnInitDialog() override;

    CCellCtrl m_Upper;
    CCellCtrl m_Corps;
    CCellCtrl m_Lower;
    int m_UpperBushou = -1;
    int m_Gundan = -1;
    int m_GundanLine = -1;
    int m_LowerBushou = -1;
    int m_UpperSort = 0;
    int m_LowerSort = 0;

    void FillUpper();
    void FillCorps();
    void FillLower();

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    void Appoint();
    void Join();
    void ReturnToHead();
    void ToggleAll(CCellCtrl& grid, bool upper);
    void Enable(int id, bool enable);

    CGradationButton m_Buttons[6];
    CFont m_ButtonFont;  // the buttons' font, made with them
};
