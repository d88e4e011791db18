// The sortie order (dialog 149): on a province map the player clicks the
// castle the army leaves from, then the castle it marches to; a valid pair
// asks for the generals (by land) or the generals and war ships (by water)
// and marks the orders. Windows only.
#pragma once

#include "DisplayBoard.h"
#include "GradationButton.h"
#include "HelpDialog.h"
#include "ProvinceMapWnd.h"

class CSortieDlg : public CHelpDialog {
public:
    enum { IDD = 149 };
    enum { IDC_BOARD = 1277, IDC_KUNI = 1059, IDC_SWITCH = 1060, IDC_MAP_PLACE = 1117 };

    explicit CSortieDlg(CWnd* pParent = nullptr);
    ~CSortieDlg() override;

    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnMapClick();
    void OnSwitchKuni();
    void OnTimer(UINT_PTR id);
    void OnDestroy();

    BYTE m_ByWater = 0;  // set by the caller
    int m_Kuni = 0;      // the shown province, set by the caller
    BYTE m_SourceChosen = 0;
    int m_Source = -1;
    CProvinceMapWnd m_Map;
    CDisplayBoard m_Board;

    DECLARE_MESSAGE_MAP()

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void ShowBoardText(const CString& text);
    void ShowProvince(int kuni);
    void ShowKuniLabel();
    void ChooseDestination(int shiro);

    CFont m_BoardFont;
    int m_BlinkPhase = 0;
    CGradationButton m_Buttons[2];
};
