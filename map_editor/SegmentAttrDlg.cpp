#include "SegmentAttrDlg.h"

#include "resource.h"

CSegmentAttrDlg::CSegmentAttrDlg(CMapwrightDoc* doc, bool offerDelete)
    : CDialog(IDD_SEGMENT_ATTR), m_doc(doc), m_offerDelete(offerDelete)
{
}

BEGIN_MESSAGE_MAP(CSegmentAttrDlg, CDialog)
    ON_COMMAND(IDC_SEG_DELETE, OnDeleteSegment)
END_MESSAGE_MAP()

void CSegmentAttrDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_SEG_BLACK, m_kind);
    DDX_Check(pDX, IDC_SEG_THICK, m_thick);
}

BOOL CSegmentAttrDlg::OnInitDialog()
{
    m_kind = m_values.kind;
    m_thick = m_values.thick ? 1 : 0;
    CDialog::OnInitDialog();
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
    EndDialog(IDOK);
}

void CSegmentAttrDlg::OnDeleteSegment()
{
    if (AfxMessageBox("この線分を削除します", MB_OKCANCEL | MB_ICONQUESTION) == IDOK)
        EndDialog(IDCANCEL);
}
