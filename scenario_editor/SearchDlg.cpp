/*
 * Offers the earlier search texts and turns each of the three buttons into one Finish call, which
 * reads the controls, adds the text to the history and closes with IDOK, leaving direction and
 * text in the members for the caller.
 */
#include "SearchDlg.h"

#include "DispListCore.h"
#include "resource.h"

BEGIN_MESSAGE_MAP(CSearchDlg, CDialog)
    ON_BN_CLICKED(IDC_SEARCH_TOP, OnTop)
    ON_BN_CLICKED(IDC_SEARCH_DOWN, OnDown)
    ON_BN_CLICKED(IDC_SEARCH_UP, OnUp)
END_MESSAGE_MAP()

CSearchDlg::CSearchDlg(CWnd* parent) : CDialog(IDD_SEARCH, parent) {}

BOOL CSearchDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_SEARCH_TEXT));
    const std::vector<CString>& history = Scenwright::SearchHistory().Entries();
    // Runs from the back, so the entry preset in the edit field below is also added first.
    for (auto it = history.rbegin(); it != history.rend(); ++it)
        combo->AddString(*it);
    combo->SetWindowText(history.empty() ? "" : static_cast<const char*>(history.back()));
    return TRUE;
}

void CSearchDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_SEARCH_DESCRIPTIONS, m_descriptions);
}

void CSearchDlg::Finish(int direction)
{
    if (!UpdateData(TRUE))
        return;
    m_direction = direction;
    GetDlgItem(IDC_SEARCH_TEXT)->GetWindowText(m_text);
    Scenwright::SearchHistory().Add(m_text);
    EndDialog(IDOK);
}
