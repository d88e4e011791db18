/*
 * Fills the gun delivery notice from m_Notice, which the caller must set before the dialog opens
 * because its texts are read once, in OnInitDialog.
 */
#include "GunAcquiredDlg.h"

#include "ScenarioPicture.h"
#include "TextPlace.h"
#include "WordAssign.h"

CGunAcquiredDlg::CGunAcquiredDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CGunAcquiredDlg::~CGunAcquiredDlg() = default;

BOOL CGunAcquiredDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_OkButton.SubclassDlgItem(IDOK, this);
    SetWindowText(ReplaceWordTeppou("鉄砲入手"));
    SetDlgItemText(IDC_TITLE, ReplaceWordTeppou("鉄砲を入手しました"));
    LoadScenarioPicture(m_Picture, PICTURE_TEPPOU, &CPictureStore::LoadTeppou);
    ShowPictureWhole(m_hWnd, IDC_PICTURE, m_Picture);
    // The text panel must exist before SetText can fill it.
    CreateTextInPlace(this, IDC_TEXT_PLACE, m_TextCtrl, false);
    m_TextCtrl.SetText(m_Notice.text.c_str(), true, false);
    SetDlgItemText(IDC_STOCK, m_Notice.stock.c_str());
    CenterWindow(AfxGetMainWnd());
    return TRUE;
}
