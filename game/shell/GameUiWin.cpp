#include "GameUiWin.h"

#include "AfxWin.h"
#include "BattleResultDlg.h"
#include "FileDialog.h"
#include "MsgBox.h"
#include "RecruitSelectDlg.h"

namespace {

bool Choose(BOOL open, const GameFileChoice& choice, std::string* path)
{
    const DWORD flags = open ? (OFN_HIDEREADONLY | OFN_FILEMUSTEXIST)
                             : (OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
    CFileDialog dialog(open, choice.defaultExtension.empty() ? nullptr : choice.defaultExtension.c_str(),
                       choice.defaultName.empty() ? nullptr : choice.defaultName.c_str(), flags,
                       choice.filter.empty() ? nullptr : choice.filter.c_str(), AfxGetMainWnd());
    if (!choice.folder.empty())
        dialog.m_ofn.lpstrInitialDir = choice.folder.c_str();
    if (!choice.title.empty())
        dialog.m_ofn.lpstrTitle = choice.title.c_str();
    if (dialog.DoModal() != IDOK)
        return false;
    if (path)
        *path = static_cast<LPCSTR>(dialog.GetPathName());
    return true;
}

}  // namespace

void CGameUiWin::Notice(const char* text)
{
    ZoMsgBox(text);
}

int CGameUiWin::AskYesNo(const char* text, bool focusNo)
{
    return ZoMsgBoxYesNo(text, focusNo);
}

int CGameUiWin::AskOkCancel(const char* text, bool focusCancel)
{
    return ZoMsgBoxOkCancel(text, focusCancel);
}

void CGameUiWin::DebugNotice(const char* text)
{
    ZoMsgBox(text);
}

bool CGameUiWin::ChooseOpenFile(const GameFileChoice& choice, std::string* path)
{
    return Choose(TRUE, choice, path);
}

bool CGameUiWin::ChooseSaveFile(const GameFileChoice& choice, std::string* path)
{
    return Choose(FALSE, choice, path);
}

int CGameUiWin::AskRecruit(int reserveIndex, const char* question)
{
    CRecruitSelectDlg dlg(AfxGetMainWnd());
    dlg.m_ReserveIndex = reserveIndex;
    dlg.m_Question = question;
    return static_cast<int>(dlg.DoModal()) == IDOK ? IDOK : IDCANCEL;
}

void CGameUiWin::ShowBattleResults(const char* battles, const char* fates)
{
    CBattleResultDlg dlg(AfxGetMainWnd());
    dlg.m_BattleText = battles;
    dlg.m_FateText = fates;
    dlg.DoModal();
}
