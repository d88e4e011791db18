/*
 * Exercises the application object's stored settings, its recent file list and its message loop.
 * The profile tests share a fixture that chooses the company key and then deletes the program's
 * tree, so that defaults can be seen before anything is written. Values go out and come back
 * through the application object, and one is also read with the plain registry calls. The last
 * test uses no fixture and queues its quit message before it runs the loop.
 */
#include "AfxWin.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// Each test works in its own program key under the company key.
class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_app = AfxGetApp();
        ASSERT_NE(nullptr, m_app);
        m_app->SetRegistryKey("OstrevanSoft");
        ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\OstrevanSoft\\MfcWinTest");
    }
    CWinApp* m_app = nullptr;
};

TEST_F(ProfileTest, ValuesRoundTripUnderTheCompanyKey)
{
    EXPECT_EQ(7u, m_app->GetProfileInt("Window", "Left", 7));
    EXPECT_STREQ("既定", m_app->GetProfileString("Settings", "MusicNormal", "既定"));
    EXPECT_STREQ("", m_app->GetProfileString("Settings", "Missing"));

    EXPECT_TRUE(m_app->WriteProfileInt("Window", "Left", -50));
    EXPECT_TRUE(m_app->WriteProfileString("Settings", "MusicNormal", "C:\\音楽\\表.mid"));
    const BYTE blob[] = { 0, 1, 2, 0xFF, 0x5C };
    EXPECT_TRUE(m_app->WriteProfileBinary("Settings", "Blob", const_cast<BYTE*>(blob), sizeof(blob)));

    // GetProfileInt returns a UINT, so -50 comes back as 0xFFFFFFCE and the cast restores the
    // sign.
    EXPECT_EQ(-50, static_cast<int>(m_app->GetProfileInt("Window", "Left", 0)));
    EXPECT_STREQ("C:\\音楽\\表.mid", m_app->GetProfileString("Settings", "MusicNormal"));
    BYTE* data = nullptr;
    UINT size = 0;
    ASSERT_TRUE(m_app->GetProfileBinary("Settings", "Blob", &data, &size));
    // GetProfileBinary hands over a buffer made with new[]; it gets its owner before the next
    // ASSERT can leave the test.
    std::unique_ptr<BYTE[]> owned(data);
    ASSERT_EQ(sizeof(blob), size);
    EXPECT_EQ(0, std::memcmp(blob, data, size));

    // The values live where other programs of the company look for them.
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, ::RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\OstrevanSoft\\MfcWinTest\\Window", 0,
                                             KEY_READ, &key));
    DWORD value = 0;
    DWORD valueSize = sizeof(value);
    EXPECT_EQ(ERROR_SUCCESS, ::RegQueryValueExW(key, L"Left", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &valueSize));
    EXPECT_EQ(static_cast<DWORD>(-50), value);
    ::RegCloseKey(key);

    // A value of another type reads as missing.
    EXPECT_EQ(3u, m_app->GetProfileInt("Settings", "MusicNormal", 3));
    // Deleting an entry, then a section.
    EXPECT_TRUE(m_app->WriteProfileString("Settings", "MusicNormal", nullptr));
    // A null value removed the entry, so the default given here comes back instead of the old
    // path.
    EXPECT_STREQ("なし", m_app->GetProfileString("Settings", "MusicNormal", "なし"));
    EXPECT_TRUE(m_app->WriteProfileString("Window", nullptr, nullptr));
    EXPECT_EQ(1u, m_app->GetProfileInt("Window", "Left", 1));
}

TEST_F(ProfileTest, RecentFilesKeepTheNewestFirstWithoutDuplicates)
{
    m_app->LoadStdProfileSettings(4);
    ASSERT_NE(nullptr, m_app->m_pRecentFileList);
    const char* files[] = { "C:\\a.snr", "C:\\地図.vmf", "C:\\c.snr", "C:\\d.snr", "C:\\e.snr" };
    for (const char* f : files)
        m_app->AddToRecentFileList(f);
    m_app->AddToRecentFileList("c:\\C.SNR");  // the same file moves up

    CRecentFileList& list = *m_app->m_pRecentFileList;
    // Five names go into four places, so a.snr drops out and e, d, c, 地図 remain. Adding c again,
    // in other case, moves it to the front under its new spelling and pushes nothing out.
    ASSERT_EQ(4, list.GetSize());
    EXPECT_STREQ("c:\\C.SNR", list[0]);
    EXPECT_STREQ("C:\\e.snr", list[1]);
    EXPECT_STREQ("C:\\d.snr", list[2]);
    EXPECT_STREQ("C:\\地図.vmf", list[3]);
    // Stored names count from 1, so File4 is list[3].
    EXPECT_STREQ("C:\\地図.vmf", m_app->GetProfileString("Recent File List", "File4"));

    // A fresh list reads the same names back.
    CRecentFileList reread(0, "Recent File List", "File%d", 4);
    reread.ReadList();
    EXPECT_STREQ("c:\\C.SNR", reread[0]);
    EXPECT_STREQ("C:\\地図.vmf", reread[3]);
    reread.Remove(0);
    EXPECT_STREQ("C:\\e.snr", reread[0]);
    // Removing entry 0 moves the others up by one and leaves the last place empty.
    EXPECT_STREQ("", reread[3]);
}

}  // namespace

namespace {

TEST(WinApp, RunPumpsUntilQuitAndHelpWithoutFileGivesNoWindow)
{
    CWinApp* app = AfxGetApp();
    ASSERT_NE(nullptr, app);
    EXPECT_STREQ("MfcWinTest", AfxGetAppName());
    EXPECT_EQ(::GetModuleHandleW(nullptr), AfxGetInstanceHandle());
    EXPECT_EQ(AfxGetInstanceHandle(), AfxGetResourceHandle());
    EXPECT_NE(nullptr, app->LoadStandardCursor(IDC_SIZENS));

    ::PostQuitMessage(0);
    // The quit message is already in the queue, so Run returns its exit code 0 instead of waiting
    // for input.
    EXPECT_EQ(0, app->Run());

    EXPECT_EQ(nullptr, AfxHtmlHelp(nullptr, "C:\\存在しない\\help.chm::/01top.html", HH_DISPLAY_TOPIC, 0));
}

}  // namespace
