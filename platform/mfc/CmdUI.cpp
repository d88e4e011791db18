/*
 * Updates one command's user interface by routing it to a target's update handler and, on request,
 * falling back to whether a command handler exists; the recording class stores what was set
 * instead of showing it.
 */
#include "CmdUI.h"

void CCmdUI::Enable(BOOL /*bOn*/)
{
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int /*nCheck*/) {}

void CCmdUI::SetRadio(BOOL bOn)
{
    // Derived classes that override only SetCheck get radio marks through it.
    SetCheck(bOn ? 1 : 0);
}

void CCmdUI::SetText(LPCTSTR /*lpszText*/) {}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    if (m_nID == 0 || pTarget == nullptr)
        return TRUE;
    m_bEnableChanged = FALSE;
    const BOOL handled = pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
    if (bDisableIfNoHndler && !m_bEnableChanged) {
        AFX_CMDHANDLERINFO info = {nullptr, nullptr};
        // Passing info makes this a query, so the command itself does not run.
        Enable(pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info));
    }
    return handled;
}

void CRecordingCmdUI::Enable(BOOL bOn)
{
    // The base call sets m_bEnableChanged; without it DoUpdate would override the handler's
    // choice.
    CCmdUI::Enable(bOn);
    m_enableSet = true;
    m_enabled = bOn != FALSE;
}

void CRecordingCmdUI::SetCheck(int nCheck)
{
    m_check = nCheck;
}

void CRecordingCmdUI::SetRadio(BOOL bOn)
{
    m_radio = bOn ? 1 : 0;
}

void CRecordingCmdUI::SetText(LPCTSTR lpszText)
{
    m_textSet = true;
    m_text = lpszText;
}

BOOL CRecordingCmdUI::Update(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    m_enableSet = false;
    m_enabled = true;
    m_check = -1;
    m_radio = -1;
    m_textSet = false;
    m_text.Empty();
    return DoUpdate(pTarget, bDisableIfNoHndler);
}
