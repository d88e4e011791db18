// The scenario cipher dialog (dialog 264): picks a source scenario and an
// output file, takes a password and writes an enciphered copy (mode 0) or a
// plain copy of an enciphered scenario (mode 1). Windows only.
#pragma once

#include "AfxWin.h"

class CScenarioCipherDlg : public CDialog {
public:
    enum { IDD = 264 };
    enum {
        IDC_PASSWORD = 1221,
        IDC_SOURCE_BUTTON = 1354,
        IDC_OUTPUT_BUTTON = 1355,
        IDC_RUN = 1357,
        IDC_SOURCE_PATH = 1358,
        IDC_OUTPUT_PATH = 1359,
    };
    static constexpr int PASSWORD_MAX = 20;   // bytes

    explicit CScenarioCipherDlg(CWnd* pParent = nullptr);

    BYTE decipherMode = 0;   // 0 encipher, 1 decipher
    CString sourcePath;
    CString outputPath;
    CString password;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

protected:
    void OnSourceButton();
    void OnOutputButton();
    void OnRun();
    void OnPasswordChange();
    void UpdateRunButton();
    // A file dialog for the source (open) or the output; on OK the path is
    // kept and shown in the static.
    void ChoosePath(bool open, const char* title, CString& path, int staticId);

    DECLARE_MESSAGE_MAP()
};
