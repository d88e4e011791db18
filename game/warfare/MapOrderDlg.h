// What the order dialogs on a province map share (the sortie order and the
// general movement command): the dialog stretched over the main window, an
// instruction board, the map with its one-shot animation timer (a blinking
// castle, drifting clouds), the shown province with its label, a click
// beside the castles or the switch button showing another province.
// Windows only.
#pragma once

#include "DisplayBoard.h"
#include "GradationButton.h"
#include "HelpDialog.h"
#include "ProvinceMapWnd.h"

#include <initializer_list>
#include <vector>

class CMapOrderDlg : public CHelpDialog {
public:
    enum { IDC_BOARD = 1277, IDC_KUNI = 1059, IDC_SWITCH = 1060, IDC_MAP_PLACE = 1117 };

    explicit CMapOrderDlg(UINT idd, CWnd* pParent = nullptr);
    ~CMapOrderDlg() override;

    void OnCancel() override;
    void OnSwitchKuni();
    void OnTimer(UINT_PTR id);
    void OnDestroy();

    int m_Kuni = 0;  // the shown province, set by the caller
    CProvinceMapWnd m_Map;
    CDisplayBoard m_Board;

    DECLARE_MESSAGE_MAP()

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // A click on the map: the castle under it is m_Map.m_ClickedShiro.
    virtual void OnMapClick() = 0;

    // Sets the dialog over the main window less 8 pixels a side (where that
    // is larger), moves `shifted` right by the gained width, creates the
    // board in font `face` and the map over its area grown by the gain,
    // shows the province and starts the timer at `firstTick` ms.
    void SetUpMap(std::initializer_list<int> shifted, const char* face, UINT firstTick);
    void ShowProvince(int kuni);
    // Shows the clicked province when it is another one with castles.
    void ShowClickedProvince();
    void ShowBoardText(const CString& text);
    // The map drawn again from the world, with a new clean copy.
    void RedrawMap();
    void EndOrder(int result);

    // The force of an order from `source` to `destination`: by water the
    // navy sortie (generals and the ships of each clan row), by land the
    // general choice, in sortie or move mode. False when not confirmed.
    struct Force {
        std::vector<int> generals;
        std::vector<int> clans;  // clan rows with ships
        std::vector<int> ships;
    };
    bool ChooseForce(int source, int destination, bool byWater, bool sortie, Force* force);

    CFont m_BoardFont;
    CSize m_Gain = CSize(0, 0);

private:
    int m_BlinkPhase = 0;
    CGradationButton m_Buttons[2];
};
