/*
 * Starts the program, runs the main dialog and cleans up after it. InitInstance checks the
 * processor and COM, finds the folders, loads pictures and icons, and only then opens the dialog
 * that relies on them. The whole session takes place inside DoModal, so FALSE is returned at the
 * normal end as well and no message loop follows.
 */
#include "GameApp.h"

#include "GameUi.h"
#include "GradationButton.h"
#include "MainDlg.h"
#include "MapShellState.h"
#include "MsgBox.h"
#include "PictureStore.h"
#include "ScenarioTables.h"
#include "SettingsFile.h"
#include "ShellDlgUtil.h"
#include "ZoMisc.h"

#include <commctrl.h>
#include <objbase.h>

namespace {

bool FolderExists(const std::string& path)
{
    const DWORD a = ::GetFileAttributesA(path.c_str());
    // A plain file has attributes too, so the directory bit decides.
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

std::string ChooseSaveFolder(const std::string& programFolder)
{
    // The program folder must already end in a separator: "C:\Game\" gives "C:\Game\SaveData\".
    const std::string here = programFolder + "SaveData";
    if (FolderExists(here))
        return here + "\\";
    const std::string up = programFolder + "..\\SaveData";
    if (FolderExists(up))
        return up + "\\";
    ::CreateDirectoryA(here.c_str(), nullptr);
    return here + "\\";
}

CGameApp::CGameApp() {}

CGameApp::~CGameApp()
{
    // The loan is withdrawn before the image list is destroyed, so that no one is left with a dead
    // handle.
    LendSmallIcons(nullptr);
    if (m_SmallImages)
        ImageList_Destroy(m_SmallImages);
    if (m_Image1)
        ::DeleteObject(m_Image1);
    if (m_Image2)
        ::DeleteObject(m_Image2);
}

BOOL CGameApp::InitInstance()
{
    m_SizeCursor = ::LoadCursor(nullptr, IDC_SIZENS);
    m_ArrowCursor = ::LoadCursor(nullptr, IDC_ARROW);
    if (!CheckMMX() &&
        ZoMsgBoxYesNo("このPCでは本ソフトは動作しません\n（Pentium MMX以降のCPUが搭載されたPCで動作します）\n"
                      "このまま続けるとエラーが発生する可能性がありますが、続行しますか？",
                      false) != IDYES)
        ::ExitProcess(0);
    SetMsgBoxStyle(1);
    CheckOS();
    // FAILED lets S_FALSE pass, which means that COM was already initialised on this thread and
    // still needs its matching CoUninitialize.
    if (FAILED(::CoInitialize(nullptr))) {
        ZoMsgBox("COMの初期化に失敗しました");
        return FALSE;
    }

    const std::string folder = ZoProgramFolder();
    g_programFolder = folder.c_str();
    g_helpPath = folder + "vlmr_pr.chm::/01top.html";
    g_saveFolder = ChooseSaveFolder(folder);

    if (!g_pictureStore.SetPictureFolder()) {
        ZoMsgBox("pictureフォルダがありません");
        ::CoUninitialize();
        ::ExitProcess(0);
    }
    g_pictureStore.BuildCloudLayer();

    m_Image1 = static_cast<HBITMAP>(::LoadImageA(m_hInstance, MAKEINTRESOURCEA(261), IMAGE_BITMAP, 0, 0, 0));
    m_Image2 = static_cast<HBITMAP>(::LoadImageA(m_hInstance, MAKEINTRESOURCEA(260), IMAGE_BITMAP, 0, 0, 0));
    m_SmallImages = ImageList_Create(9, 11, ILC_COLOR16 | ILC_MASK, 2, 2);
    if (m_SmallImages) {
        // Dark blue becomes transparent. The order fixes the image numbers: the pictures of bitmap
        // 261 come before those of 260.
        if (m_Image1)
            ImageList_AddMasked(m_SmallImages, m_Image1, RGB(0, 0, 128));
        if (m_Image2)
            ImageList_AddMasked(m_SmallImages, m_Image2, RGB(0, 0, 128));
    }
    LendSmallIcons(m_SmallImages);
    SetRegistryKey("OstrevanSoft");
    LoadStdProfileSettings(4);
    GetMapCtrl();
    CGradationButton::SetFocusDisp(true, RGB(220, 100, 30));

    {
        // The inner block destroys the dialog before COM is shut down, and m_pMainWnd is cleared
        // while the dialog still exists.
        CMainDlg dlg;
        m_pMainWnd = &dlg;
        m_DialogResult = dlg.DoModal();
        m_pMainWnd = nullptr;
    }
    ::CoUninitialize();
    return FALSE;
}
