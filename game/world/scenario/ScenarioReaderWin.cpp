// The window half of a scenario load: the file dialog and the opening text.
#include "ScenarioReader.h"

#include "AfxWin.h"
#include "FileDialog.h"
#include "LongTextDlg.h"
#include "ScenarioErrors.h"
#include "ScenarioTables.h"

namespace {

// DoModal returns only once the window is closed, so the local dialog borrows the picture pointer
// no longer than this call, and the load that calls this waits for the player.
void ShowOpeningText(const CString& text, const CString& caption, ZoBmp::CControlBmp* picture,
                     COLORREF textColor)
{
    CLongTextDlg dlg(nullptr);
    dlg.m_Text = text;
    dlg.m_Caption = caption;
    dlg.m_Picture = picture;
    dlg.m_TextColor = textColor;
    dlg.DoModal();
}

}  // namespace

int CScenarioReader::LoadScenario()
{
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       "Scenario Files (*.snr)|*.snr||", nullptr);
    dialog.m_ofn.lpstrInitialDir = g_programFolder;
    dialog.m_ofn.lpstrTitle = "シナリオデータを選択してください";
    if (dialog.DoModal() != IDOK)
        return SE_CANCEL;
    // A cancelled dialog has returned by now, before the presenter is touched.
    const CString path = dialog.GetPathName();

    ScenarioOpeningPresenter previous = SetScenarioOpeningPresenter(ShowOpeningText);
    const int code = LoadScenarioFile(path);
    // The presenter is a global setting, so the earlier one goes back after failed loads as well
    // as successful ones.
    SetScenarioOpeningPresenter(previous);
    return code;
}
