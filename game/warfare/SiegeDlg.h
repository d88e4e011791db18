// The siege screen (城攻略戦, dialog 151): a siege month the player's clan
// fights in person, one turn per button, on the siege driver. Enter and
// Escape do not close it. Windows only.
#pragma once

#include "ControlBmp.h"
#include "DisplayBoard.h"
#include "GradationButton.h"
#include "HelpDialog.h"
#include "ListCtrl.h"
#include "MultiTextCtrl.h"
#include "SiegeTurnDriver.h"

class CSiegeDlg : public CHelpDialog, public ISiegeView {
public:
    enum {
        IDD = 151,
        IDC_ASSAULT = 1068, IDC_STARVE = 1069, IDC_FIELD = 1074, IDC_SEA = 1080, IDC_RETREAT = 1071,
        IDC_DEFEND = 1072, IDC_CLOSE = 1075, IDC_LEFT = 1067, IDC_RIGHT = 1070, IDC_PICTURE = 1161,
        IDC_TITLE = 1167, IDC_PROGRESS = 1065, IDC_FOOD = 1009, IDC_LOG = 1337, IDC_LOG_TEXT = 2004,
        IDC_TURN = 1073, IDC_ROUTE = 1284, IDC_NO_STARVING = 1283, IDC_NO_ASSAULT = 1285,
        IDC_BESIEGER_NAME = 1076, IDC_OWNER_NAME = 1077, IDC_STATIONED_SHIPS = 1247, IDC_BLOCKADE_SHIPS = 1248,
        IDC_BESIEGER_TOTAL = 1294, IDC_DEFENDER_TOTAL = 1295,
    };

    CSiegeDlg(CSiegeTurnDriver& driver, CWnd* pParent = nullptr);
    ~CSiegeDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // ISiegeView
    void ShowNow() override;
    void Refreshed() override;
    void Close() override;

    CSiegeTurnDriver& m_Driver;
    ZoBmp::CControlBmp m_Picture;  // the castle picture; a test may fill it first

private:
    void OnRetreat();

    CDisplayBoard m_Title, m_Progress, m_Food;
    CFont m_LargeFont, m_SmallFont;
    CMultiTextCtrl m_Log;
    CListCtrl m_Left, m_Right;
    CGradationButton m_Buttons[7];
    bool m_Ready = false;
};
