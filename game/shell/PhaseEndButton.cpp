/*
 * Returns TRUE for a Return key-down, which ends its handling before the base button sees it.
 */
#include "PhaseEndButton.h"

BOOL CPhaseEndButton::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN)
        return TRUE;
    return CGradationButton::PreTranslateMessage(pMsg);
}
