// The field battle screen (野戦, dialog 153): both armies' lines on the
// season's battlefield, six lists of the lines' units, one action button per
// turn for the player's side 0 on the field turn driver (the player deploys
// his side when the battle is set up). Only 閉じる ends it. Windows only.
#pragma once

#include "ControlBmp.h"
#include "DisplayBoard.h"
#include "FieldTurnDriver.h"
#include "GradationButton.h"
#include "BattleScreenDlg.h"
#include "ListCtrl.h"

class CFieldBattleDlg : public CBattleScreenDlg {
public:
    enum {
        IDD = 153,
        IDC_ADVANCE = 1086, IDC_ATTACK = 1084, IDC_VOLLEY = 1085, IDC_SWAP = 1072, IDC_HOLD = 1074,
        IDC_RETREAT = 1071, IDC_CLOSE = 1075, IDC_LIST_FIRST = 1078, IDC_STATUS = 1064, IDC_FIELD = 1195,
        IDC_BOARD0 = 1286, IDC_BOARD1 = 1287,
    };

    CFieldBattleDlg(CFieldTurnDriver& driver, CWnd* pParent = nullptr);
    ~CFieldBattleDlg() override;

    BOOL OnInitDialog() override;

    void ColourLine(int side, int line, int red, int green, int blue) override;

    void DrawScene() override;

    CFieldTurnDriver& m_Driver;
    ZoBmp::CControlBmp m_Background;  // a test may fill it before the screen starts
    ZoBmp::CControlBmp m_Scene;

private:
    void FillLists();
    void UpdateStatus() override;
    const ButtonAction* Buttons(int* count) const override;
    void Play(int action) override { PaceTurn(m_Driver, action); }
    bool Decided() const override { return m_Driver.Result() != -1; }

    CDisplayBoard m_Boards[2];
    CFont m_Fonts[3];
    CListCtrl m_Lists[6];
    CGradationButton m_Buttons[7];
};
