/*
 * Collects an ID and a name and hands them back in public members once OK accepts them. OnOK reads
 * the controls and asks the virtual CheckTexts, so the province dialog reuses it with its own
 * rule.
 */
#include "RegionDlg.h"

#include "MapwrightDoc.h"
#include "resource.h"

CRegionDlg::CRegionDlg() : CDialog(IDD_REGION) {}

void CRegionDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_ENTRY_ID, m_id);
    DDX_Text(pDX, IDC_ENTRY_NAME, m_name);
}

const char* CRegionDlg::CheckTexts() const { return CMapwrightDoc::CheckRegionTexts(m_id, m_name); }

void CRegionDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (const char* message = CheckTexts()) {
        AfxMessageBox(message, MB_OK);
        return;
    }
    EndDialog(IDOK);
}

CProvinceDlg::CProvinceDlg(CMapwrightDoc* doc) : CRegionDlg(IDD_PROVINCE), m_doc(doc) {}

void CProvinceDlg::DoDataExchange(CDataExchange* pDX)
{
    CRegionDlg::DoDataExchange(pDX);
    DDX_CBIndex(pDX, IDC_ENTRY_REGION, m_region);
}

BOOL CProvinceDlg::OnInitDialog()
{
    CComboBox* regions = static_cast<CComboBox*>(GetDlgItem(IDC_ENTRY_REGION));
    regions->AddString("未定義");
    for (int i = 0; i < m_doc->m_regionCount; ++i)
        regions->AddString(m_doc->m_regions[i].Id);
    // The combo box is filled before this call, because the base transfers m_region into it and an
    // index can select only an entry that exists.
    return CRegionDlg::OnInitDialog();
}

// The fields hold 30 bytes: longer texts are refused like the region's.
const char* CProvinceDlg::CheckTexts() const { return CMapwrightDoc::CheckKuniTexts(m_id, m_name); }
