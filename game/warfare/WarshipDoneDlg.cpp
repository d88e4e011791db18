/*
 * Fills the completion notice while the dialog opens; m_Text is handed to the text panel once, in
 * OnInitDialog, so the caller must set it before the dialog is shown.
 */
#include "WarshipDoneDlg.h"

#include "ScenarioPicture.h"
#include "TextPlace.h"
#include "WordAssign.h"

CWarshipDoneDlg::CWarshipDoneDlg(CWnd* pParent) : CHelpDialog(IDD, pParent) {}

CWarshipDoneDlg::~CWarshipDoneDlg() = default;

BOOL CWarshipDoneDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_OkButton.SubclassDlgItem(IDOK, this);
    SetWindowText(ReplaceWordGunsen("軍船完成"));
    SetDlgItemText(IDC_TITLE, ReplaceWordGunsen("以下の軍船が完成しました"));
    ShowScenarioPicture(m_hWnd, IDC_PICTURE, m_Picture, PICTURE_GUNSEN_COMPLETE, &CPictureStore::LoadGunsen);
    CreateTextInPlace(this, IDC_TEXT_PLACE, m_TextCtrl, false);
    m_TextCtrl.SetText(m_Text, true, false);
    CenterWindow(AfxGetMainWnd());
    return TRUE;
}
