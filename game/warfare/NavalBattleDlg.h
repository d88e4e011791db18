// The naval battle screen (海戦, dialog 247): the fleets on a painted sea,
// the two sides' units and boards, one action button per turn for the
// player's side 0 on the naval turn driver. Only 閉じる ends it. Windows only.
#pragma once

#include "ControlBmp.h"
#include "DisplayBoard.h"
#include "FieldBattle.h"
#include "GradationButton.h"
#include "BattleScreenDlg.h"
#include "ListCtrl.h"
#include "NavalTurnDriver.h"

class CNavalBattleDlg : public CBattleScreenDlg {
public:
    enum {
        IDD = 247,
        IDC_ADVANCE = 1086, IDC_BOARD = 1089, IDC_FIRE = 1088, IDC_HOLD = 1074, IDC_RETREAT = 1071,
        IDC_CLOSE = 1075, IDC_LIST0 = 1096, IDC_LIST1 = 1097, IDC_FIELD = 1195, IDC_STATUS = 1064,
        IDC_NAVY = 1310, IDC_BOARD0 = 1286, IDC_BOARD1 = 1287,
    };

    CNavalBattleDlg(CNavalTurnDriver& driver, CWnd* pParent = nullptr);
    ~CNavalBattleDlg() override;

    BOOL OnInitDialog() override;

    void ColourLine(int side, int line, int red, int green, int blue) override;

    void DrawScene() override;

    CNavalTurnDriver& m_Driver;
    // Pictures; a test may fill them before the screen starts.
    ZoBmp::CControlBmp m_Background, m_UnitLeft, m_UnitRight, m_Navy;
    ZoBmp::CControlBmp m_Scene;

private:
    void FillLists();
    void UpdateStatus() override;
    const ButtonAction* Buttons(int* count) const override;
    void Play(int action) override { PaceTurn(m_Driver, action); }
    bool Decided() const override { return m_Driver.Result() != -1; }

    CDisplayBoard m_Boards[2];
    CFont m_Fonts[3];
    CListCtrl m_Lists[2];
    CGradationButton m_Buttons[6];
};
