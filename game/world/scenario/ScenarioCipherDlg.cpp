/*
 * Lets the user choose a source, an output and a password, then enciphers or deciphers the
 * scenario through CScenarioReader. decipherMode selects the direction and the captions, so it
 * must be set before the dialog opens. The controls hold the working values: each UpdateData(TRUE)
 * copies them over the members, and the run button is enabled only while all three are non-empty.
 */
#include "ScenarioCipherDlg.h"

#include "DataExchange.h"
#include "FileDialog.h"
#include "FileUtil.h"
#include "ScenarioMessage.h"
#include "ScenarioReader.h"
#include "ScenarioTables.h"

namespace {
const char kFilter[] = "Scenario Files (*.snr)|*.snr||";
}

BEGIN_MESSAGE_MAP(CScenarioCipherDlg, CDialog)
    ON_BN_CLICKED(IDC_SOURCE_BUTTON, OnSourceButton)
    ON_BN_CLICKED(IDC_OUTPUT_BUTTON, OnOutputButton)
    ON_BN_CLICKED(IDC_RUN, OnRun)
    ON_EN_CHANGE(IDC_PASSWORD, OnPasswordChange)
END_MESSAGE_MAP()

CScenarioCipherDlg::CScenarioCipherDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

BOOL CScenarioCipherDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The run button's test reads these controls back, so leftover text in them would count as a
    // chosen path.
    SetDlgItemText(IDC_SOURCE_PATH, "");
    SetDlgItemText(IDC_OUTPUT_PATH, "");
    if (decipherMode) {
        SetWindowText("シナリオ暗号化解除");
        SetDlgItemText(IDC_SOURCE_BUTTON, "暗号化解除するシナリオを指定する");
        SetDlgItemText(IDC_RUN, "シナリオ暗号化解除実行");
    }
    if (CWnd* run = GetDlgItem(IDC_RUN))
        run->EnableWindow(FALSE);
    return TRUE;
}

void CScenarioCipherDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_PASSWORD, password);
    DDX_Text(pDX, IDC_SOURCE_PATH, sourcePath);
    DDX_Text(pDX, IDC_OUTPUT_PATH, outputPath);
}

void CScenarioCipherDlg::UpdateRunButton()
{
    UpdateData(TRUE);
    if (CWnd* run = GetDlgItem(IDC_RUN))
        run->EnableWindow(!sourcePath.IsEmpty() && !outputPath.IsEmpty() && !password.IsEmpty());
}

void CScenarioCipherDlg::ChoosePath(bool open, const char* title, CString& path, int staticId)
{
    // "snr" is appended when an output name is typed without an extension; opening a source adds
    // none.
    CFileDialog dialog(open ? TRUE : FALSE, open ? nullptr : "snr", nullptr,
                       OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kFilter, this);
    dialog.m_ofn.lpstrInitialDir = g_programFolder;
    dialog.m_ofn.lpstrTitle = title;
    if (dialog.DoModal() == IDOK) {
        path = dialog.GetPathName();
        // The control must be set before UpdateRunButton, whose UpdateData(TRUE) reads it back
        // into path and would otherwise undo the choice.
        SetDlgItemText(staticId, path);
    }
    UpdateRunButton();
}

void CScenarioCipherDlg::OnSourceButton()
{
    ChoosePath(true, "暗号化するシナリオファイルを選択してください", sourcePath, IDC_SOURCE_PATH);
}

void CScenarioCipherDlg::OnOutputButton()
{
    ChoosePath(false, "出力ファイル名を入力してください", outputPath, IDC_OUTPUT_PATH);
}

void CScenarioCipherDlg::OnPasswordChange()
{
    UpdateRunButton();
}

void CScenarioCipherDlg::OnRun()
{
    UpdateData(TRUE);
    // One file under two spellings is still one file: compare full paths.
    if (SameFilePath(sourcePath, outputPath)) {
        ScenarioMessage("出力ファイルは元ファイルとは違う名前にしてください");
        return;
    }
    if (password.GetLength() > PASSWORD_MAX) {
        ScenarioMessage("パスワードは20文字以内で入力してください");
        return;
    }
    CScenarioReader reader;
    const bool done = decipherMode ? reader.DecipherScenario(sourcePath, outputPath, password)
                                   : reader.EncipherScenario(sourcePath, outputPath, password);
    // On failure the dialog stays open with its entries, so the user can change them and run
    // again.
    if (done)
        EndDialog(IDOK);
}
