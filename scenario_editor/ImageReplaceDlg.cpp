/*
 * Lets the user replace each special picture by an image of the map. The combo boxes are filled
 * alike, with the standard picture first and then the map's images in order, so a stored value is
 * the combo index less one. The caller's values change only on OK. The two unit pictures are also
 * checked on selection, as they accept 256-colour images only.
 */
#include "ImageReplaceDlg.h"

#include "CtrlDulMap.h"
#include "resource.h"

BEGIN_MESSAGE_MAP(CImageReplaceDlg, CDialog)
    ON_CBN_SELCHANGE(IDC_PICTURE_UNIT_RIGHT, OnUnitRight)
    ON_CBN_SELCHANGE(IDC_PICTURE_UNIT_LEFT, OnUnitLeft)
END_MESSAGE_MAP()

namespace {

// The combo of each value, in the document's order.
const int kCombos[Scenwright::SPECIAL_PICTURE_COUNT] = {
    IDC_PICTURE_KOUZAN, IDC_PICTURE_KOUEKISEN, IDC_PICTURE_KOUEKISEN_RETURN, IDC_PICTURE_GUNSEN,
    IDC_PICTURE_GUNSEN_COMPLETE, IDC_PICTURE_GUNSEN_LARGE, IDC_PICTURE_TEPPOU, IDC_PICTURE_UNIT_RIGHT,
    IDC_PICTURE_UNIT_LEFT};

}  // namespace

CImageReplaceDlg::CImageReplaceDlg(CWnd* parent) : CDialog(IDD_IMAGE_REPLACE, parent) {}

BOOL CImageReplaceDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    ZoDulMap::CCtrlDulMap* map = m_pDoc ? m_pDoc->Map() : nullptr;
    for (int i = 0; i < Scenwright::SPECIAL_PICTURE_COUNT; ++i) {
        auto* c = static_cast<CComboBox*>(GetDlgItem(kCombos[i]));
        c->AddString("標準画像");
        if (map)
            for (int k = 0; k < map->m_ImageCount; ++k)
                c->AddString(map->m_ImageId[k]);
        // Value -1 selects the standard picture at item 0; value 2 selects item 3, the map's third
        // image.
        c->SetCurSel(m_values[i] + 1);
    }
    // Entries 7 and 8 of kCombos are the right and left unit, the two that OnUnitChange may have
    // to set back.
    m_previous[0] = m_values[7] + 1;
    m_previous[1] = m_values[8] + 1;
    return TRUE;
}

void CImageReplaceDlg::OnUnitChange(int id)
{
    auto* c = static_cast<CComboBox*>(GetDlgItem(id));
    int& previous = m_previous[id == IDC_PICTURE_UNIT_RIGHT ? 0 : 1];
    const int sel = c->GetCurSel();
    ZoDulMap::CCtrlDulMap* map = m_pDoc ? m_pDoc->Map() : nullptr;
    // 256 colours means 8 bits per pixel. The standard picture, item 0, is accepted without a
    // check.
    if (sel > 0 && map && sel - 1 < map->m_ImageCount && map->m_Image[sel - 1].GetBitCount() != 8) {
        AfxMessageBox("軍船ユニットには256色画像しか指定できません", MB_OK);
        // Setting the selection from code sends no change notification, so this does not call the
        // handler again.
        c->SetCurSel(previous);
        return;
    }
    previous = sel;
}

void CImageReplaceDlg::OnOK()
{
    for (int i = 0; i < Scenwright::SPECIAL_PICTURE_COUNT; ++i)
        m_values[i] = static_cast<CComboBox*>(GetDlgItem(kCombos[i]))->GetCurSel() - 1;
    CDialog::OnOK();
}
