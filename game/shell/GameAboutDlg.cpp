/*
 * Fills the about box once as it opens, first the banner, then the version text from the program's
 * string resources.
 */
#include "GameAboutDlg.h"

#include "PictureStore.h"
#include "ScenarioPicture.h"

#include <cstdio>

CGameAboutDlg::CGameAboutDlg(CWnd* parent) : CDialog(IDD, parent) {}

BOOL CGameAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    g_pictureStore.LoadBanner(m_Banner);
    ShowPictureWhole(m_hWnd, IDC_BANNER, m_Banner);
    CenterWindow();
    // Zero-filled, so a missing string resource leaves an empty version.
    char version[64] = {};
    ::LoadStringA(::GetModuleHandleA(nullptr), IDS_VERSION, version, sizeof version);
    char text[96];
    std::snprintf(text, sizeof text, "Version %s", version);
    SetDlgItemText(IDC_VERSION, text);
    return TRUE;
}
