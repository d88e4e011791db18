/*
 * Shows whether a condition event repeats and passes its two buttons on to the table window. The
 * repeat value is the index in the combo box: 0 for once, 1 for any number of times. Load and Read
 * also work before the window exists, using the member alone.
 */
#include "HappeningHeaderBar.h"

#include "ScenwrightDoc.h"
#include "resource.h"

BEGIN_MESSAGE_MAP(CHappeningHeaderBar, CDialog)
    ON_CBN_SELCHANGE(IDC_REPEAT, OnSelChange)
    ON_BN_CLICKED(IDC_FUNCTION_SELECT, OnFunctionSelect)
    ON_BN_CLICKED(IDC_EVENT_MESSAGE_BUTTON, OnMessage)
END_MESSAGE_MAP()

BOOL CHappeningHeaderBar::Create(CWnd* parent) { return CDialog::Create(IDD_HAPPENING_HEADER, parent); }

BOOL CHappeningHeaderBar::OnInitDialog()
{
    CDialog::OnInitDialog();
    auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_REPEAT));
    combo->AddString("１回のみ発生");
    combo->AddString("何度でも発生");
    // Applies a value that Load received before the combo box was there.
    Load(m_repeat);
    return TRUE;
}

void CHappeningHeaderBar::Load(int repeat)
{
    m_repeat = repeat;
    if (m_hWnd)
        static_cast<CComboBox*>(GetDlgItem(IDC_REPEAT))->SetCurSel(repeat);
}

int CHappeningHeaderBar::Read()
{
    if (m_hWnd) {
        const int sel = static_cast<CComboBox*>(GetDlgItem(IDC_REPEAT))->GetCurSel();
        // No selection counts as 0, once only.
        m_repeat = sel < 0 ? 0 : sel;
    }
    return m_repeat;
}

void CHappeningHeaderBar::OnSelChange()
{
    Read();
    if (m_pDoc)
        m_pDoc->SetModifiedFlag();
}

void CHappeningHeaderBar::OnFunctionSelect()
{
    // The high word is 1 here, as in an accelerator command, whereas OnMessage sends 0.
    if (m_pTable)
        m_pTable->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FUNCTION_SELECT, 1), 0);
}

void CHappeningHeaderBar::OnMessage()
{
    if (m_pTable)
        m_pTable->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_EVENT_MESSAGE_BUTTON, 0), 0);
}
