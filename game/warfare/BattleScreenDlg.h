// What the naval and field battle screens share: Enter and Escape do nothing,
// the engines' flashes (redraw, pause), their messages as notices, and a turn
// paced to at least the turn's least time with the scene drawn before and
// after. Windows only.
#pragma once

#include "BattleTurnDriver.h"
#include "DisplayBoard.h"
#include "FieldBattle.h"
#include "HelpDialog.h"
#include "TickTimer.h"

class CBattleScreenDlg : public CHelpDialog, public IBattleObserver {
public:
    explicit CBattleScreenDlg(UINT idd, CWnd* pParent) : CHelpDialog(idd, pParent) {}

    void OnOK() override {}
    void OnCancel() override {}
    // The action buttons play their turns; 閉じる (1075) ends the screen
    // once the battle is decided.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // IBattleObserver (ColourLine is the screen's)
    void Redraw() override;
    void Pause(int milliseconds) override;
    void Message(const char* text) override;

    // The scene with the shown actions' labels.
    virtual void DrawScene() = 0;

protected:
    enum { IDC_CLOSE_BUTTON = 1075, IDC_BOARD_PLACE0 = 1286, IDC_BOARD_PLACE1 = 1287, IDC_SCENE = 1195 };
    struct ButtonAction {
        int id;
        int action;
    };
    // The lists, buttons and boards after a turn.
    virtual void UpdateStatus() = 0;
    // The action buttons and their actions; a turn with one of them.
    virtual const ButtonAction* Buttons(int* count) const = 0;
    virtual void Play(int action) = 0;
    virtual bool Decided() const = 0;

    // The two boards over their placeholders, in the font.
    void CreateBoards(CDisplayBoard boards[2], CFont* font);
    // The scene in the battlefield control, redrawn.
    void ShowScene(HBITMAP scene);
    // Every action button enabled as the driver offers it; at the end the
    // close button shown and focused, else `focus` when no control has it.
    void ShowButtons(const IGameBattleTurns& driver, int focus);

    template <typename Engine>
    void PaceTurn(CBattleTurnDriver<Engine>& driver, int action)
    {
        CTickTimer timer;
        const auto shown = [&] {
            DrawScene();
            timer.Start();
        };
        const auto resolved = [&] {
            WaitRest(timer);
            UpdateStatus();
        };
        if (driver.Act(action, shown, resolved))
            DrawScene();
    }

private:
    // Busy until the turn has lasted its least time, painting meanwhile.
    void WaitRest(const CTickTimer& timer);
};
