/*
 * Edits the values of one map label. Opening the dialog unpacks m_values into the control members,
 * and OK packs them again after checking that there is a text. The palette index is the exception:
 * choosing a colour changes m_values at once. The colour swatch is painted by the dialog itself
 * from the document's palette.
 */
#include "MapLabelDlg.h"

#include "ColorPalletDlg.h"
#include "CtrlDulMap.h"
#include "ScenwrightDoc.h"

// The combo box lists these sizes in this order, so its index is also the index here.
const int CMapLabelDlg::s_sizes[9] = {12, 13, 14, 16, 18, 20, 24, 30, 40};

BEGIN_MESSAGE_MAP(CMapLabelDlg, CDialog)
    ON_WM_PAINT()
    ON_COMMAND(1058, OnColorSet)
END_MESSAGE_MAP()

void CMapLabelDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, 1046, m_text);
    DDX_CBIndex(pDX, 1050, m_sizeIndex);
    DDX_Check(pDX, 1051, m_bold);
    DDX_Check(pDX, 1052, m_italic);
    DDX_Radio(pDX, 1063, m_where);
}

void CMapLabelDlg::ShowPaletteIndex()
{
    CString text;
    text.Format("パレット%d", m_values.palette);
    SetDlgItemText(1059, text);
}

BOOL CMapLabelDlg::OnInitDialog()
{
    m_text = m_values.text;
    // Bit 1 selects the second map choice, bit 4 is bold and bit 8 italic; OnOK builds the same
    // bits.
    m_where = (m_values.flags & 1) ? 1 : 0;
    m_bold = (m_values.flags & 4) ? 1 : 0;
    m_italic = (m_values.flags & 8) ? 1 : 0;
    m_sizeIndex = 2;   // 14, also for a size not in the list
    for (int i = 0; i < 9; ++i)
        if (s_sizes[i] == m_values.size)
            m_sizeIndex = i;
    CComboBox* sizes = static_cast<CComboBox*>(GetDlgItem(1050));
    for (int size : s_sizes) {
        CString text;
        text.Format("%d", size);
        sizes->AddString(text);
    }
    CComboBox* kuni = static_cast<CComboBox*>(GetDlgItem(1061));
    kuni->AddString("未定義");
    if (m_pDoc && m_pDoc->Map())
        for (int k = 0; k < m_pDoc->m_kuniCount; ++k)
            kuni->AddString(m_pDoc->Map()->KuniName(k));
    // Item 0 is the undefined province, so province k is item k + 1. A number outside the list
    // falls back to undefined.
    kuni->SetCurSel(m_values.kuni + 1 >= 0 && m_values.kuni + 1 < kuni->GetCount() ? m_values.kuni + 1 : 0);
    ShowPaletteIndex();
    // Called last because it transfers the members to the controls: the size index can be selected
    // only once the combo box has its entries.
    CDialog::OnInitDialog();
    return TRUE;
}

void CMapLabelDlg::OnPaint()
{
    CPaintDC dc(this);
    CWnd* swatch = GetDlgItem(1060);
    if (!swatch)
        return;
    CRect r;
    swatch->GetWindowRect(&r);
    ScreenToClient(&r);
    // The remainder keeps the index below the palette size; without a document the swatch is
    // black.
    const COLORREF color = m_pDoc ? m_pDoc->m_palette[m_values.palette % Scenwright::PALETTE_SIZE].color : 0;
    HBRUSH black = static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH));
    ::FrameRect(dc.m_hDC, &r, black);
    r.DeflateRect(1, 1);
    dc.FillSolidRect(&r, color);
}

void CMapLabelDlg::OnColorSet()
{
    if (!m_pDoc)
        return;
    CColorPalletDlg dlg;
    dlg.m_pPalette = m_pDoc->m_palette;
    dlg.m_selected = m_values.palette;
    if (dlg.DoModal() != IDOK)
        return;
    m_values.palette = dlg.m_selected;
    ShowPaletteIndex();
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // The colour dialog works on the document's own palette. Only an edit of the palette marks the
    // document here, not the choice of another index for the label.
    if (dlg.m_changed)
        m_pDoc->SetModifiedFlag();
}

void CMapLabelDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (m_text.IsEmpty()) {
        AfxMessageBox("ラベルが入力されていません", MB_OK);
        return;
    }
    m_values.text = m_text;
    m_values.size = s_sizes[m_sizeIndex >= 0 && m_sizeIndex < 9 ? m_sizeIndex : 2];
    // Bold on the second map gives 1 + 4 = 5. The flags are built anew, so no other bits are
    // carried over.
    m_values.flags = (m_where == 1 ? 1 : 0) | (m_bold ? 4 : 0) | (m_italic ? 8 : 0);
    m_values.kuni = static_cast<CComboBox*>(GetDlgItem(1061))->GetCurSel() - 1;
    EndDialog(IDOK);
}
