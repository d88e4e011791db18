/*
 * Edits a copy of one segment's attributes and gives it back in m_values. OnInitDialog spreads the
 * values over the members bound to the controls, and OnOK gathers them again, so a caller's values
 * change only through OK. The palette index has no control of its own: it lives in m_index and is
 * shown as a swatch.
 */
#include "SegmentAttrDlg.h"

#include "MapPaletteDlg.h"
#include "resource.h"

CSegmentAttrDlg::CSegmentAttrDlg(CMapwrightDoc* doc, bool offerDelete)
    : CDialog(IDD_SEGMENT_ATTR), m_doc(doc), m_offerDelete(offerDelete)
{
}

BEGIN_MESSAGE_MAP(CSegmentAttrDlg, CDialog)
    ON_COMMAND(IDC_SEG_DELETE, OnDeleteSegment)
    ON_COMMAND(IDC_SEG_BLACK, OnKindClicked)
    ON_COMMAND(IDC_SEG_WHITE, OnKindClicked)
    ON_COMMAND(IDC_SEG_INVISIBLE, OnKindClicked)
    ON_COMMAND(IDC_SEG_CUSTOM, OnKindClicked)
    ON_COMMAND(IDC_COLOR_SET, OnColourSet)
    ON_WM_PAINT()
END_MESSAGE_MAP()

void CSegmentAttrDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_SEG_BLACK, m_kind);
    DDX_Check(pDX, IDC_SEG_THICK, m_thick);
}

BOOL CSegmentAttrDlg::OnInitDialog()
{
    // The members are set before the base call, which transfers them into the radio buttons and
    // the check box.
    m_kind = m_values.kind;
    m_thick = m_values.thick ? 1 : 0;
    m_index = m_values.paletteIndex;
    CDialog::OnInitDialog();
    GetDlgItem(IDC_COLOR_SET)->EnableWindow(m_kind == 3);
    if (!m_offerDelete)
        GetDlgItem(IDC_SEG_DELETE)->ShowWindow(SW_HIDE);
    return TRUE;
}

void CSegmentAttrDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    m_values.kind = m_kind;
    m_values.thick = m_thick != 0;
    m_values.paletteIndex = m_index;
    EndDialog(IDOK);
}

void CSegmentAttrDlg::OnKindClicked()
{
    UpdateData(TRUE);
    // Kind 3 is the one that uses a palette colour, so the colour button and the swatch follow it.
    // The repaint below brings the swatch up to date.
    GetDlgItem(IDC_COLOR_SET)->EnableWindow(m_kind == 3);
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CSegmentAttrDlg::OnColourSet()
{
    CMapPaletteDlg::ChooseColour(this, m_doc, m_index);
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CSegmentAttrDlg::OnPaint()
{
    CPaintDC dc(this);
    CMapPaletteDlg::PaintSwatch(this, &dc, IDC_COLOR_SWATCH, m_doc, m_index, m_kind == 3);
}

void CSegmentAttrDlg::OnDeleteSegment()
{
    if (AfxMessageBox("この線分を削除します", MB_OKCANCEL | MB_ICONQUESTION) == IDOK)
        EndDialog(IDCANCEL);
}
