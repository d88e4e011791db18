// The generals and war ships that go by water (dialog 246): a sortie or a
// move to a destination, or the crews of a naval fight at the source (no
// destination; every available ship takes part). Ships are set clan by clan
// in the ship grid or as one total. The dialog writes nothing: the caller
// reads the chosen generals and the ships per clan after IDOK. Windows only.
#pragma once

#include "CellCtrl.h"
#include "GradationButton.h"
#include "HelpDialog.h"
#include "NavySortiePlan.h"

#include <memory>
#include <vector>

class CNavySortieDlg : public CHelpDialog {
public:
    enum { IDD = 246 };
    enum {
        IDC_LINE = 1014, IDC_TEXT = 1064, IDC_GENERAL_PLACE = 1273, IDC_SHIP_PLACE = 1274,
        IDC_SOLDIERS = 1250, IDC_NEEDED = 1251, IDC_GENERAL_LIMIT = 1275, IDC_SHIP_LIMIT = 1282,
        IDC_TOTAL = 1126, IDC_TOTAL_SPIN = 1127, IDC_MATCH = 1319, IDC_MAX = 1152,
        IDC_CLAN_LABEL = 1272, IDC_CLAN_NAME = 1005, IDC_CLAN_SHIPS = 1124, IDC_CLAN_SPIN = 1125,
        IDC_NEEDED_LABEL = 1364, IDC_SETTING_LABEL = 1365, IDC_TOTAL_LABEL = 1366,
        IDC_GENERAL_GRID = 2007, IDC_SHIP_GRID = 2006
    };

    explicit CNavySortieDlg(CWnd* pParent = nullptr);
    ~CNavySortieDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnGeneralSelChange();
    void OnColumnClick(int column);
    void OnShipRowSelect(int row);
    void OnChangeClanShips();
    void OnChangeTotalShips();
    void OnMatchSoldiers();
    void OnMax();

    // Inputs.
    BYTE m_FightMode = 0;
    BYTE m_Sortie = 1;
    BYTE m_WithGarrison = 0;
    int m_Source = -1;
    int m_Destination = -1;
    int m_Capacity = 200;
    // Outputs after IDOK: the chosen general rows, and the ships of each
    // clan row.
    std::vector<int> m_Chosen;
    std::vector<int> m_Clans;
    std::vector<int> m_ShipsPerClan;

    int m_ShipsNeeded = 0;
    int m_SelectedClanRow = -1;
    std::unique_ptr<CNavySortiePlan> m_Plan;
    CCellCtrl m_GeneralGrid;
    CCellCtrl m_ShipGrid;

    DECLARE_MESSAGE_MAP()

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    // Writes the sailing column and the two edits from the plan.
    void ShowShips(int total);
    void ShowClanBlock(bool show);
    int ReadNumber(int id) const;
    void ShowNumber(int id, int value);

    bool m_Ready = false;
    int m_Total = 0;
    CSpinButtonCtrl m_TotalSpin;
    CSpinButtonCtrl m_ClanSpin;
    CGradationButton m_Buttons[4];
};
