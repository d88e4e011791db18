// What the naval and field battle screens share: Enter and Escape do nothing,
// the engines' flashes (redraw, pause), their messages as notices, and a turn
// paced to at least the turn's least time with the scene drawn before and
// after. Windows only.
#pragma once

#include "BattleTurnDriver.h"
#include "FieldBattle.h"
#include "HelpDialog.h"
#include "TickTimer.h"

class CBattleScreenDlg : public CHelpDialog, public IBattleObserver {
public:
    explicit CBattleScreenDlg(UINT idd, CWnd* pParent) : CHelpDialog(idd, pParent) {}

    void OnOK() override {}
    void OnCancel() override {}

    // IBattleObserver (ColourLine is the screen's)
    void Redraw() override;
    void Pause(int milliseconds) override;
    void Message(const char* text) override;

    // The scene with the shown actions' labels.
    virtual void DrawScene() = 0;

protected:
    // The lists, buttons and boards after a turn.
    virtual void UpdateStatus() = 0;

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
