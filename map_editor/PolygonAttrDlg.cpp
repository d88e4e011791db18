/*
 * Unpacks a polygon's attribute byte into controls and packs it again on OK. The low bits hold the
 * drawing type and the four high bits hold the flags, while the meaning of m_values.sub depends on
 * the type. A click on a type button reads the controls back and enables only what that type uses.
 * m_values changes only in OnOK, so cancelling discards everything.
 */
#include "PolygonAttrDlg.h"

#include "MapPaletteDlg.h"
#include "MapwrightDoc.h"
#include "resource.h"

CPolygonAttrDlg::CPolygonAttrDlg(CMapwrightDoc* doc) : CDialog(IDD_POLYGON_ATTR), m_doc(doc) {}

BEGIN_MESSAGE_MAP(CPolygonAttrDlg, CDialog)
    ON_COMMAND(IDC_POLY_TEXTURE, OnTypeClicked)
    ON_COMMAND(IDC_POLY_COLOR, OnTypeClicked)
    ON_COMMAND(IDC_POLY_LAKE, OnTypeClicked)
    ON_COMMAND(IDC_POLY_INVISIBLE, OnTypeClicked)
    ON_COMMAND(IDC_COLOR_SET, OnColourSet)
    ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

// The radio buttons in the order of the drawing types 0 to 3.
const int kTypeButtons[4] = {IDC_POLY_TEXTURE, IDC_POLY_COLOR, IDC_POLY_LAKE, IDC_POLY_INVISIBLE};

}  // namespace

void CPolygonAttrDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_CBIndex(pDX, IDC_POLY_KUNI, m_kuni);
    DDX_CBIndex(pDX, IDC_POLY_TEXTURE_SET, m_textureSet);
    DDX_Check(pDX, IDC_POLY_SHADOW, m_shadow);
    DDX_Check(pDX, IDC_POLY_FILL_SEA, m_fillSea);
    DDX_Check(pDX, IDC_POLY_NO_RELIEF, m_noRelief);
    DDX_Check(pDX, IDC_POLY_ZOOM_ONLY, m_zoomOnly);
    // On saving, the checked button's position in kTypeButtons becomes m_type; if none is checked,
    // m_type keeps its value.
    if (pDX->m_bSaveAndValidate) {
        for (int t = 0; t < 4; ++t)
            if (IsDlgButtonChecked(kTypeButtons[t]))
                m_type = t;
    } else {
        // The type buttons' ids interleave with the check boxes': one by one.
        for (int t = 0; t < 4; ++t)
            CheckDlgButton(kTypeButtons[t], t == (m_type & 3) ? BST_CHECKED : BST_UNCHECKED);
    }
}

BOOL CPolygonAttrDlg::OnInitDialog()
{
    // For example, 0xA1 is type 1 with shadow (0x80) and no relief (0x20).
    const BYTE kind = m_values.kind;
    m_type = kind & 0x0F;
    m_shadow = (kind & 0x80) != 0;
    m_fillSea = (kind & 0x40) != 0;
    m_noRelief = (kind & 0x20) != 0;
    m_zoomOnly = (kind & 0x10) != 0;
    CComboBox* kuni = static_cast<CComboBox*>(GetDlgItem(IDC_POLY_KUNI));
    CComboBox* sets = static_cast<CComboBox*>(GetDlgItem(IDC_POLY_TEXTURE_SET));
    // This entry takes index 0, so in an unsorted list m_kuni[0] stands at combo index 1.
    kuni->AddString("未定義");
    for (int i = 0; i < m_doc->m_kuniCount; ++i)
        kuni->AddString(m_doc->m_kuni[i].Id);
    for (int i = 0; i < m_doc->m_textureSetCount; ++i)
        sets->AddString(m_doc->m_textureSets[i].Name);
    // One byte serves two types: a texture set for type 0, a palette index for type 1. The member
    // that does not apply starts at 0.
    m_textureSet = m_type == 0 ? m_values.sub : 0;
    m_index = m_type == 1 ? m_values.sub : 0;
    m_kuni = m_values.kuniCombo;
    // The base call selects the combo box entries through DoDataExchange, so the lists must be
    // filled before it.
    CDialog::OnInitDialog();
    EnableByType();
    return TRUE;
}

void CPolygonAttrDlg::EnableByType()
{
    // Also called after each type click; the repaint updates the swatch, which depends on m_type.
    GetDlgItem(IDC_POLY_TEXTURE_SET)->EnableWindow(m_type == 0);
    GetDlgItem(IDC_COLOR_SET)->EnableWindow(m_type == 1);
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CPolygonAttrDlg::OnColourSet()
{
    CMapPaletteDlg::ChooseColour(this, m_doc, m_index);
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CPolygonAttrDlg::OnPaint()
{
    CPaintDC dc(this);
    CMapPaletteDlg::PaintSwatch(this, &dc, IDC_COLOR_SWATCH, m_doc, m_index, m_type == 1);
}

void CPolygonAttrDlg::OnTypeClicked()
{
    // m_type must be refreshed from the buttons before EnableByType reads it.
    UpdateData(TRUE);
    EnableByType();
}

void CPolygonAttrDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // The byte is rebuilt from nothing, in reverse of OnInitDialog: type 2 with shadow and zoom
    // only gives 0x02 + 0x80 + 0x10 = 0x92.
    BYTE kind = static_cast<BYTE>(m_type);
    if (m_shadow)
        kind |= 0x80;
    if (m_fillSea)
        kind |= 0x40;
    if (m_noRelief)
        kind |= 0x20;
    if (m_zoomOnly)
        kind |= 0x10;
    m_values.kind = kind;
    // Types 2 and 3 use neither value, so m_values.sub keeps what it held.
    if (m_type == 0)
        m_values.sub = static_cast<BYTE>(m_textureSet);
    else if (m_type == 1)
        m_values.sub = static_cast<BYTE>(m_index);
    m_values.kuniCombo = m_kuni;
    EndDialog(IDOK);
}
