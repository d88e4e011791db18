/*
 * Edits one texture set held in m_set, whose images and values are indexed by kind (low, high,
 * sea) and season. The three edit fields show one season at a time through m_values; StoreEdits
 * and LoadEdits move them to and from the column m_season. Whatever changes the season must
 * therefore store first, then switch, then load. OnOK stores the visible season and refuses an
 * incomplete set.
 */
#include "TextureDlg.h"

#include "ImageFileDialogs.h"
#include "resource.h"

namespace {

const UINT kPictures[3] = {IDC_TEX_LOW_PICTURE, IDC_TEX_HIGH_PICTURE, IDC_TEX_SEA_PICTURE};

// Maps a load or save button to the first index of Image and Value: 0 low, 1 high, and 2 for the
// remaining sea buttons.
int KindOfButton(UINT id)
{
    switch (id) {
    case IDC_TEX_LOW_LOAD:
    case IDC_TEX_LOW_SAVE:
        return 0;
    case IDC_TEX_HIGH_LOAD:
    case IDC_TEX_HIGH_SAVE:
        return 1;
    default:
        return 2;
    }
}

}  // namespace

// The save entry covers a range of ids, so IDC_TEX_HIGH_SAVE must lie between the low and sea ids
// and no unrelated control may use an id in that span.
BEGIN_MESSAGE_MAP(CTextureDlg, CDialog)
    ON_COMMAND(IDC_TEX_SEASONS, OnSeasonsClicked)
    ON_NOTIFY(TCN_SELCHANGE, IDC_TEX_TABS, OnTabChanged)
    ON_COMMAND_RANGE(IDC_TEX_LOW_LOAD, IDC_TEX_LOW_LOAD, OnLoad)
    ON_COMMAND_RANGE(IDC_TEX_HIGH_LOAD, IDC_TEX_HIGH_LOAD, OnLoad)
    ON_COMMAND_RANGE(IDC_TEX_SEA_LOAD, IDC_TEX_SEA_LOAD, OnLoad)
    ON_COMMAND_RANGE(IDC_TEX_LOW_SAVE, IDC_TEX_SEA_SAVE, OnSave)
END_MESSAGE_MAP()

CTextureDlg::CTextureDlg() : CDialog(IDD_TEXTURE)
{
    // A new set starts with one season and usable values in all four columns, so switching to four
    // seasons shows no unset numbers.
    m_set.Flags = 0;
    for (int s = 0; s < 4; ++s) {
        m_set.Value[0][s] = 1000;
        m_set.Value[1][s] = 1000;
        m_set.Value[2][s] = 1500;
    }
}

void CTextureDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_TEX_ID, m_id);
    DDX_Check(pDX, IDC_TEX_SEASONS, m_seasons);
    DDX_Text(pDX, IDC_TEX_HEIGHT, m_values[0]);
    // The range check has to follow the transfer of its own field, since on failure MFC returns
    // the focus to the control last handled.
    DDV_MinMaxInt(pDX, m_values[0], 1, 10000);
    DDX_Text(pDX, IDC_TEX_SNOW_NORTH, m_values[1]);
    DDX_Text(pDX, IDC_TEX_SNOW_SOUTH, m_values[2]);
}

BOOL CTextureDlg::OnInitDialog()
{
    m_id = m_set.Name;
    m_seasons = (m_set.Flags & 1) ? 1 : 0;
    m_season = 0;
    // m_values must hold season 0 before the base call, which copies them into the edit fields.
    LoadEdits();
    CDialog::OnInitDialog();
    BuildTabs();
    ShowPictures();
    return TRUE;
}

void CTextureDlg::StoreEdits()
{
    for (int k = 0; k < 3; ++k)
        m_set.Value[k][m_season] = static_cast<DWORD>(m_values[k]);
}

void CTextureDlg::LoadEdits()
{
    for (int k = 0; k < 3; ++k)
        m_values[k] = static_cast<int>(m_set.Value[k][m_season]);
}

void CTextureDlg::BuildTabs()
{
    CTabCtrl* tabs = static_cast<CTabCtrl*>(GetDlgItem(IDC_TEX_TABS));
    const int wanted = m_seasons ? 4 : 1;
    // The tab count shows which layout is in place, so an unchanged choice keeps the current tab
    // and its edits.
    if (tabs->GetItemCount() == wanted)
        return;
    // The edits belong to the season still in m_season and have to be stored before it is reset
    // below. On the first call there are no tabs and nothing to store.
    if (tabs->GetItemCount() > 0)
        StoreEdits();
    tabs->SetCurSel(0);
    m_season = 0;
    tabs->DeleteAllItems();
    if (m_seasons) {
        const char* names[4] = {"春", "夏", "秋", "冬"};
        for (int i = 0; i < 4; ++i)
            tabs->InsertItem(i, names[i]);
    } else {
        tabs->InsertItem(0, "全季節共通");
    }
    LoadEdits();
    UpdateData(FALSE);
    ShowPictures();
}

void CTextureDlg::ShowPictures()
{
    for (int k = 0; k < 3; ++k) {
        CStatic* picture = static_cast<CStatic*>(GetDlgItem(kPictures[k]));
        // A picture not loaded yet has a null handle, and its control is hidden.
        HBITMAP bmp = m_set.Image[k][m_season].GetHbmp();
        picture->SetBitmap(bmp);
        picture->ShowWindow(bmp ? SW_SHOW : SW_HIDE);
    }
}

void CTextureDlg::OnSeasonsClicked()
{
    UpdateData(TRUE);
    BuildTabs();
}

void CTextureDlg::OnTabChanged(NMHDR*, LRESULT* result)
{
    if (UpdateData(TRUE)) {
        // Going from tab 0 to tab 2 writes the fields to column 0, sets m_season to 2 and reads
        // column 2. Storing after the switch would overwrite the new season with the old values.
        StoreEdits();
        m_season = static_cast<CTabCtrl*>(GetDlgItem(IDC_TEX_TABS))->GetCurSel();
        LoadEdits();
        UpdateData(FALSE);
        ShowPictures();
    }
    *result = 0;
}

void CTextureDlg::OnLoad(UINT id)
{
    if (LoadImageThroughDialog(this, m_set.Image[KindOfButton(id)][m_season]))
        ShowPictures();
}

void CTextureDlg::OnSave(UINT id) { SaveImageThroughDialog(this, m_set.Image[KindOfButton(id)][m_season]); }

void CTextureDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // The other seasons were stored when their tabs were left; the visible one is still just in
    // m_values.
    StoreEdits();
    m_set.Flags = m_seasons ? 1 : 0;
    if (m_id.IsEmpty()) {
        AfxMessageBox("IDを設定してください", MB_OK);
        return;
    }
    m_set.Name = m_id;
    // Without seasons just column 0 counts, so three images are enough; with them all twelve must
    // be loaded.
    const int seasons = m_seasons ? 4 : 1;
    for (int s = 0; s < seasons; ++s)
        for (int k = 0; k < 3; ++k)
            if (!m_set.Image[k][s].GetHbmp()) {
                AfxMessageBox("全てのテクスチャを読み込んでいません", MB_OK);
                return;
            }
    const ZoBmp::CControlBmp& low = m_set.Image[0][0];
    const ZoBmp::CControlBmp& high = m_set.Image[1][0];
    const ZoBmp::CControlBmp& sea = m_set.Image[2][0];
    if (low.GetWidth() != high.GetWidth() || low.GetWidth() != sea.GetWidth() ||
        low.GetHeight() != high.GetHeight() || low.GetHeight() != sea.GetHeight()) {
        AfxMessageBox("テクスチャサイズが異なっています", MB_OK);
        return;
    }
    EndDialog(IDOK);
}
