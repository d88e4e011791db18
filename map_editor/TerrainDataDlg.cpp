/*
 * Manages the relief file and the texture sets of a document from one dialog. List rows match the
 * indices of the document's sets, with a blank row behind them as an insert position. Add and edit
 * run the texture dialog on a separate record and pass it to the document on OK, after which the
 * list is refilled. Clicks decide which buttons are enabled, while the handlers test the row again
 * themselves.
 */
#include "TerrainDataDlg.h"

#include "MapwrightDoc.h"
#include "TextureDlg.h"
#include "resource.h"

BEGIN_MESSAGE_MAP(CTerrainDataDlg, CDialog)
    ON_COMMAND(IDC_TERRAIN_LOAD, OnLoadRelief)
    ON_COMMAND(IDC_TERRAIN_SAVE, OnSaveRelief)
    ON_COMMAND(IDC_TEXTURE_ADD, OnAdd)
    ON_COMMAND(IDC_TEXTURE_DELETE, OnDelete)
    ON_COMMAND(IDC_TEXTURE_EDIT, OnEdit)
    ON_COMMAND(IDC_TEXTURE_DEFAULT, OnDefault)
    ON_NOTIFY(NM_CLICK, IDC_TEXTURE_LIST, OnListClick)
    ON_NOTIFY(NM_DBLCLK, IDC_TEXTURE_LIST, OnListDoubleClick)
END_MESSAGE_MAP()

CTerrainDataDlg::CTerrainDataDlg(CMapwrightDoc* doc) : CDialog(IDD_TERRAIN_DATA), m_doc(doc) {}

void CTerrainDataDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TEXTURE_LIST, m_list);
}

BOOL CTerrainDataDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_TERRAIN_FILE, m_doc->m_terrainFileName);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    m_list.InsertColumn(0, "No.", LVCFMT_LEFT, 40);
    m_list.InsertColumn(1, "ID", LVCFMT_LEFT, 200);
    Fill();
    ShowDefault();
    // There is something to save only once elevation data is present; a successful load enables
    // the button later.
    GetDlgItem(IDC_TERRAIN_SAVE)->EnableWindow(m_doc->m_elvMap.m_Elevation != nullptr);
    // No row is selected yet, so the three buttons that need one start disabled.
    GetDlgItem(IDC_TEXTURE_DEFAULT)->EnableWindow(FALSE);
    GetDlgItem(IDC_TEXTURE_DELETE)->EnableWindow(FALSE);
    GetDlgItem(IDC_TEXTURE_EDIT)->EnableWindow(FALSE);
    return TRUE;
}

void CTerrainDataDlg::Fill()
{
    m_list.DeleteAllItems();
    for (int i = 0; i < m_doc->m_textureSetCount; ++i) {
        CString no;
        // Numbers shown to the user start at 1, so set 0 appears as 1, while the code goes on
        // using the row index.
        no.Format("%d", i + 1);
        m_list.InsertItem(i, no);
        m_list.SetItemText(i, 1, m_doc->m_textureSets[i].Name);
    }
    // This blank row has the index m_textureSetCount and lets OnAdd append a set.
    m_list.InsertItem(m_doc->m_textureSetCount, "");
}

void CTerrainDataDlg::ShowDefault()
{
    // m_selectedTextureSet has to be a valid index here, as it is used without a test.
    SetDlgItemText(IDC_DEFAULT_NAME, m_doc->m_textureSets[m_doc->m_selectedTextureSet].Name);
}

int CTerrainDataDlg::Selected() const { return m_list.GetNextItem(-1, LVNI_SELECTED); }

void CTerrainDataDlg::UpdateButtons()
{
    const int r = Selected(), n = m_doc->m_textureSetCount;
    GetDlgItem(IDC_TEXTURE_DEFAULT)->EnableWindow(r >= 0 && r < n);
    GetDlgItem(IDC_TEXTURE_EDIT)->EnableWindow(r >= 0 && r < n);
    // Set 0 is the standard texture and can be edited or made the default, but not deleted; hence
    // the lower bound of 1. With three sets, rows 1 and 2 enable the button and the blank row 3
    // does not.
    GetDlgItem(IDC_TEXTURE_DELETE)->EnableWindow(r >= 1 && r < n);
}

void CTerrainDataDlg::OnListClick(NMHDR*, LRESULT* result)
{
    UpdateButtons();
    *result = 0;
}

void CTerrainDataDlg::OnListDoubleClick(NMHDR*, LRESULT* result)
{
    OnEdit();
    *result = 0;
}

void CTerrainDataDlg::OnLoadRelief()
{
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                    "3D Map Files (*.3dm;*.3dj)|*.3dm;*.3dj||", this);
    if (dlg.DoModal() != IDOK)
        return;
    // When loading fails, the file name and the save button keep their earlier state.
    if (!m_doc->LoadReliefFile(dlg.GetPathName()))
        return;
    SetDlgItemText(IDC_TERRAIN_FILE, m_doc->m_terrainFileName);
    GetDlgItem(IDC_TERRAIN_SAVE)->EnableWindow(TRUE);
}

void CTerrainDataDlg::OnSaveRelief()
{
    // The form of the relief in memory decides the format offered: with JPEG data present it is
    // 3dj, otherwise 3dm. The dialog offers no conversion between the two.
    const bool jpeg = m_doc->m_elvMap.m_pJpegData != nullptr;
    CFileDialog dlg(FALSE, jpeg ? "3dj" : "3dm", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                    jpeg ? "3D Map Files (Jpeg like compressed) (*.3dj)|*.3dj||" : "3D Map Files (*.3dm)|*.3dm||",
                    this);
    if (dlg.DoModal() == IDOK)
        m_doc->SaveReliefFile(dlg.GetPathName());
}

void CTerrainDataDlg::OnAdd()
{
    if (m_doc->m_textureSetCount >= MAP_MAX_TEXTURE_SETS) {
        AfxMessageBox("これ以上追加できません", MB_OK);
        return;
    }
    const int r = Selected();
    // Unlike the region list, no selection does not mean append: the user has to pick a row, if
    // need be the blank one.
    if (r < 0) {
        AfxMessageBox("あらかじめリスト上で挿入位置を指定しておいてください", MB_OK);
        return;
    }
    CTextureDlg dlg;
    if (dlg.DoModal() != IDOK)
        return;
    m_doc->InsertTextureSet(r, dlg.m_set);
    Fill();
}

void CTerrainDataDlg::OnEdit()
{
    const int r = Selected();
    // A double click comes here directly, whatever the state of the edit button, so it may arrive
    // with no row or the blank row selected.
    if (r < 0 || r >= m_doc->m_textureSetCount)
        return;
    CTextureDlg dlg;
    // The dialog gets a copy, so cancelling leaves the document's set as it was.
    ZoDulMap::CopyTextureSet(dlg.m_set, m_doc->m_textureSets[r]);
    if (dlg.DoModal() != IDOK)
        return;
    m_doc->ReplaceTextureSet(r, dlg.m_set);
    Fill();
}

void CTerrainDataDlg::OnDelete()
{
    const int r = Selected();
    if (r == 0) {
        AfxMessageBox("標準テクスチャは削除できません", MB_OK);
        return;
    }
    if (r < 1 || r >= m_doc->m_textureSetCount)
        return;
    CString question;
    // Format takes variable arguments, so the name is cast to the plain character pointer that %s
    // expects.
    question.Format("%s を削除します", static_cast<const char*>(m_doc->m_textureSets[r].Name));
    if (AfxMessageBox(question, MB_OKCANCEL) != IDOK)
        return;
    m_doc->DeleteTextureSet(r);
    // The map may have been drawn with the deleted set, so the relief is redrawn before the whole
    // view.
    m_doc->RedrawRelief();
    m_doc->RedrawAll();
    Fill();
    ShowDefault();
}

void CTerrainDataDlg::OnDefault()
{
    const int r = Selected();
    // Choosing the present default again changes nothing, so the document is not called.
    if (r < 0 || r >= m_doc->m_textureSetCount || r == m_doc->m_selectedTextureSet)
        return;
    m_doc->SetDefaultTextureSet(r);
    ShowDefault();
}
