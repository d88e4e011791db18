// The start menu's utilities (dialog 232): enciphering and deciphering a
// scenario, which keep the dialog open, and the benchmark, which closes it
// with IDOK and m_Benchmark set. Windows only.
#pragma once

#include "AfxWin.h"

class CUtilityDlg : public CDialog {
public:
    enum { IDD = 232, IDC_ENCIPHER = 1220, IDC_DECIPHER = 1221, IDC_BENCHMARK = 1222 };

    explicit CUtilityDlg(CWnd* parent = nullptr);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    void OnEncipher();
    void OnDecipher();
    void OnBenchmark();
    // Runs the cipher dialog in a mode (0 encipher, 1 decipher); tests
    // replace it.
    virtual void RunCipher(BYTE mode);

    BYTE m_Benchmark = 0;
};
