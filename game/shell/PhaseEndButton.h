// The command panel's phase end (コマンド終了): a gradation button that keeps
// the keyboard focus from one phase to the next, so Enter on it does nothing
// (a phase ends by a click or by the コマンド menu). Windows only.
#pragma once

#include "GradationButton.h"

class CPhaseEndButton : public CGradationButton {
public:
    BOOL PreTranslateMessage(MSG* pMsg) override;
};
