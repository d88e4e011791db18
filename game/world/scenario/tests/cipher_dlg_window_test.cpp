// The cipher dialog under Wine: the run button follows the three fields, a
// 21-byte password and one file under two spellings are refused with the
// dialog left open, a 20-byte password converts a scenario both ways.
#include "ScenarioCipherDlg.h"
#include "ScenarioFixture.h"
#include "ScenarioTables.h"
#include "Screenshot.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Backslashes(std::string path)
{
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return path;
}

// Fills the dialog's fields as the file dialogs and the user would, then
// clicks the run button; a dialog that stays open is cancelled afterwards.
class CProbeDlg : public CScenarioCipherDlg {
public:
    std::string source, output, typed, shot;
    bool enabledEmpty = true, enabledFull = false, shotTaken = false;
    CString caption, runText;

    BOOL OnInitDialog() override
    {
        const BOOL r = CScenarioCipherDlg::OnInitDialog();
        enabledEmpty = GetDlgItem(IDC_RUN)->IsWindowEnabled() != FALSE;
        SetDlgItemText(IDC_SOURCE_PATH, source.c_str());
        SetDlgItemText(IDC_OUTPUT_PATH, output.c_str());
        SetDlgItemText(IDC_PASSWORD, typed.c_str());   // EN_CHANGE updates the button
        enabledFull = GetDlgItem(IDC_RUN)->IsWindowEnabled() != FALSE;
        GetWindowText(caption);
        GetDlgItem(IDC_RUN)->GetWindowText(runText);
        // The dialog is shown once its queue is empty; the timer waits for that.
        SetTimer(1, 20, nullptr);
        return r;
    }
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        if (message == WM_TIMER && wParam == 1) {
            // On a slow machine the timer can come due before the dialog
            // manager first finds the queue empty and shows the dialog.
            if (!IsWindowVisible())
                return TRUE;
            KillTimer(1);
            if (!shot.empty())
                shotTaken = ZoSaveWindowScreenshot(GetSafeHwnd(), shot);
            PostMessage(WM_COMMAND, MAKEWPARAM(IDC_RUN, BN_CLICKED),
                        reinterpret_cast<LPARAM>(GetDlgItem(IDC_RUN)->GetSafeHwnd()));
            PostMessage(WM_COMMAND, IDCANCEL, 0);
            return TRUE;
        }
        return CScenarioCipherDlg::OnWndMsg(message, wParam, lParam, pResult);
    }
};

TEST(ScenarioCipherDlg, RefusalsAndBothConversions)
{
    const std::string plain = "Title \"暗号\"\r\nStartYear 1570\r\n";
    const std::string src = Backslashes(WriteTempFile(plain, "dlg_src.snr"));
    const std::string enc = Backslashes(WriteTempFile("", "dlg_enc.snr"));
    const std::string dec = Backslashes(WriteTempFile("", "dlg_dec.snr"));
    ::DeleteFileA(dec.c_str());

    struct Case {
        const char* name;
        BYTE mode;
        std::string source, output, password;
        INT_PTR result;
        const char* message;   // nullptr: none
    };
    std::string upperOut = enc;
    for (char& c : upperOut)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::string twoSpellings = src.substr(0, src.rfind('\\')) + "\\.\\DLG_SRC.snr";
    const Case cases[] = {
        {"21 bytes", 0, src, enc, "123456789012345678901", IDCANCEL,
         "パスワードは20文字以内で入力してください"},
        {"same file", 0, src, twoSpellings, "pw", IDCANCEL,
         "出力ファイルは元ファイルとは違う名前にしてください"},
        {"encipher, 20 bytes", 0, src, upperOut, "12345678901234567890", IDOK, nullptr},
        {"wrong password", 1, enc, dec, "1234567890123456789x", IDCANCEL, "パスワードが違います"},
        {"decipher", 1, enc, dec, "12345678901234567890", IDOK, nullptr},
    };
    for (const Case& c : cases) {
        StartRecordingMessages();
        CProbeDlg dlg;
        dlg.decipherMode = c.mode;
        dlg.source = c.source;
        dlg.output = c.output;
        dlg.typed = c.password;
        if (c.mode == 1 && c.result == IDOK)
            dlg.shot = "scenario_cipher_dlg.png";
        EXPECT_EQ(dlg.DoModal(), c.result) << c.name;
        EXPECT_EQ(dlg.shotTaken, !dlg.shot.empty()) << c.name;
        EXPECT_FALSE(dlg.enabledEmpty) << c.name;
        EXPECT_TRUE(dlg.enabledFull) << c.name;
        const std::vector<CString> messages = RecordedMessages();
        if (c.message) {
            ASSERT_EQ(messages.size(), 1u) << c.name;
            EXPECT_EQ(messages[0], c.message) << c.name;
        } else {
            EXPECT_TRUE(messages.empty()) << c.name << ": " << (messages.empty() ? "" : static_cast<const char*>(messages[0]));
        }
        if (c.mode == 1) {
            EXPECT_EQ(dlg.caption, "シナリオ暗号化解除");
            EXPECT_EQ(dlg.runText, "シナリオ暗号化解除実行");
        } else {
            EXPECT_EQ(dlg.caption, "シナリオ暗号化");
        }
    }
    EXPECT_EQ(ReadAll(dec), plain);
    EXPECT_EQ(ReadAll(src), plain);
}

}  // namespace
