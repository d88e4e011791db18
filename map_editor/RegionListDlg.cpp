/*
 * Shows the document's regions or provinces in a list control and applies each button's action to
 * the document. The button handlers work out the row and call the virtual Count, Insert, Edit,
 * Remove and Swap, so the province list replaces those and inherits the row logic. After a change
 * the list is rebuilt from the document, which remains the one source of the data.
 */
#include "RegionListDlg.h"

#include "MapwrightDoc.h"
#include "RegionDlg.h"
#include "resource.h"

#include <cstring>

namespace {

void CopyText(char (&field)[31], const CString& text)
{
    // The copy below takes at most 30 of the 31 bytes, so the last stays zero and ends the text.
    // Clearing the rest leaves no old bytes behind a shorter text.
    std::memset(field, 0, sizeof field);
    std::strncpy(field, text, sizeof field - 1);
}

}  // namespace

BEGIN_MESSAGE_MAP(CRegionListDlg, CDialog)
    ON_COMMAND(IDC_LIST_INSERT, OnInsert)
    ON_COMMAND(IDC_LIST_EDIT, OnEdit)
    ON_COMMAND(IDC_LIST_DELETE, OnDelete)
    ON_COMMAND(IDC_LIST_UP, OnUp)
    ON_COMMAND(IDC_LIST_DOWN, OnDown)
END_MESSAGE_MAP()

CRegionListDlg::CRegionListDlg(CMapwrightDoc* doc, UINT idd) : CDialog(idd), m_doc(doc) {}

void CRegionListDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LIST, m_list);
}

BOOL CRegionListDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The list control is attached by DoDataExchange during the base call above, so nothing may
    // touch m_list before it.
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    AddColumns();
    Fill();
    return TRUE;
}

int CRegionListDlg::Count() const { return m_doc->m_regionCount; }

void CRegionListDlg::AddColumns()
{
    m_list.InsertColumn(0, "ID", LVCFMT_LEFT, 200);
    m_list.InsertColumn(1, "名称", LVCFMT_LEFT, 340);
}

void CRegionListDlg::FillRow(int i)
{
    m_list.InsertItem(i, m_doc->m_regions[i].Id);
    m_list.SetItemText(i, 1, m_doc->m_regions[i].Name);
}

void CRegionListDlg::Fill()
{
    m_list.DeleteAllItems();
    for (int i = 0; i < Count(); ++i)
        FillRow(i);
    // The blank row after the last entry gives OnInsert a position equal to Count(), which
    // appends. The other handlers reject that row.
    m_list.InsertItem(Count(), "");
}

int CRegionListDlg::Selected() const { return m_list.GetNextItem(-1, LVNI_SELECTED); }

void CRegionListDlg::Select(int row)
{
    m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_list.SetFocus();
}

bool CRegionListDlg::Insert(int pos)
{
    // Tested before the dialog opens, so a full table is reported before the user types anything.
    if (m_doc->m_regionCount >= MAP_MAX_REGIONS) {
        AfxMessageBox("地域数MAX", MB_OK);
        return false;
    }
    CRegionDlg dlg;
    if (dlg.DoModal() != IDOK)
        return false;
    tagREGION r;
    CopyText(r.Id, dlg.m_id);
    CopyText(r.Name, dlg.m_name);
    return m_doc->InsertRegion(pos, r);
}

bool CRegionListDlg::Edit(int i)
{
    CRegionDlg dlg;
    dlg.m_id = m_doc->m_regions[i].Id;
    dlg.m_name = m_doc->m_regions[i].Name;
    if (dlg.DoModal() != IDOK)
        return false;
    CopyText(m_doc->m_regions[i].Id, dlg.m_id);
    CopyText(m_doc->m_regions[i].Name, dlg.m_name);
    m_doc->SetModifiedFlag(TRUE);
    return true;
}

void CRegionListDlg::Remove(int i) { m_doc->DeleteRegion(i); }

void CRegionListDlg::Swap(int a, int b) { m_doc->SwapRegions(a, b); }

void CRegionListDlg::OnInsert()
{
    const int row = Selected();
    // With three entries, selecting row 1 inserts in front of entry 1; the blank row 3, or no
    // selection, gives position 3 and appends.
    if (Insert(row >= 0 ? row : Count()))
        Fill();
}

void CRegionListDlg::OnEdit()
{
    const int row = Selected();
    if (row >= 0 && row < Count() && Edit(row))
        Fill();
}

void CRegionListDlg::OnDelete()
{
    const int row = Selected();
    if (row < 0 || row >= Count())
        return;
    if (AfxMessageBox("削除します", MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return;
    Remove(row);
    Fill();
}

void CRegionListDlg::OnUp()
{
    const int row = Selected();
    if (row < 1 || row >= Count())
        return;
    Swap(row, row - 1);
    Fill();
    // Fill removed the rows together with the selection. Selecting the entry at its new place lets
    // repeated clicks carry it further.
    Select(row - 1);
}

void CRegionListDlg::OnDown()
{
    const int row = Selected();
    // The last entry cannot move down: with three entries, row 2 meets Count() - 1 = 2 and
    // returns. The same test stops the blank row and an empty list.
    if (row < 0 || row >= Count() - 1)
        return;
    Swap(row, row + 1);
    Fill();
    Select(row + 1);
}

// --- Provinces. -------------------------------------------------------------

CProvinceListDlg::CProvinceListDlg(CMapwrightDoc* doc) : CRegionListDlg(doc, IDD_PROVINCE_LIST) {}

int CProvinceListDlg::Count() const { return m_doc->m_kuniCount; }

void CProvinceListDlg::AddColumns()
{
    m_list.InsertColumn(0, "ID", LVCFMT_LEFT, 200);
    m_list.InsertColumn(1, "名称", LVCFMT_LEFT, 200);
    m_list.InsertColumn(2, "地域", LVCFMT_LEFT, 200);
}

void CProvinceListDlg::FillRow(int i)
{
    const tagKUNI& k = m_doc->m_kuni[i];
    m_list.InsertItem(i, k.Id);
    m_list.SetItemText(i, 1, k.Name);
    // The range test guards the index into the regions; a province without a valid region shows
    // the undefined text.
    m_list.SetItemText(i, 2, k.Region >= 0 && k.Region < m_doc->m_regionCount ? m_doc->m_regions[k.Region].Id
                                                                             : "未定義");
}

bool CProvinceListDlg::Insert(int pos)
{
    if (m_doc->m_kuniCount >= MAP_MAX_KUNI) {
        AfxMessageBox("国数MAX", MB_OK);
        return false;
    }
    CProvinceDlg dlg(m_doc);
    if (dlg.DoModal() != IDOK)
        return false;
    tagKUNI k;
    CopyText(k.Id, dlg.m_id);
    CopyText(k.Name, dlg.m_name);
    // Choice 0 is the undefined entry and is stored as -1; choice 2 is stored as region 1. Edit
    // adds the 1 back before showing the dialog.
    k.Region = static_cast<short>(dlg.m_region - 1);
    return m_doc->InsertKuni(pos, k);
}

bool CProvinceListDlg::Edit(int i)
{
    tagKUNI& k = m_doc->m_kuni[i];
    CProvinceDlg dlg(m_doc);
    dlg.m_id = k.Id;
    dlg.m_name = k.Name;
    dlg.m_region = k.Region + 1;
    if (dlg.DoModal() != IDOK)
        return false;
    // k refers to the document's own record, so these copies change the document directly. Until
    // OK is pressed the dialog works on its own strings.
    CopyText(k.Id, dlg.m_id);
    CopyText(k.Name, dlg.m_name);
    k.Region = static_cast<short>(dlg.m_region - 1);
    m_doc->SetModifiedFlag(TRUE);
    return true;
}

void CProvinceListDlg::Remove(int i) { m_doc->DeleteKuni(i); }

void CProvinceListDlg::Swap(int a, int b) { m_doc->SwapKuni(a, b); }
