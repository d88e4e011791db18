/*
 * Fills the recruit question with its text and a single row describing the general. OnInitDialog
 * reads m_ReserveIndex and m_Question once, so the caller sets both before showing the dialog.
 */
#include "RecruitSelectDlg.h"

#include "World.h"

CString FormatBushouAge(int birthYear, WORD flags)
{
    // The unknown flag wins over the uncertain one. With g_year 1560 and birth year 1534 the cell
    // reads "26", or "26?" when the birth is uncertain.
    if (flags & BUSHOU_FLAG_AGE_UNKNOWN)
        return "---";
    CString text;
    text.Format("%d%s", g_year - birthYear, (flags & BUSHOU_FLAG_BIRTH_UNCERTAIN) ? "?" : "");
    return text;
}

CRecruitSelectDlg::CRecruitSelectDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CRecruitSelectDlg::~CRecruitSelectDlg() = default;

BOOL CRecruitSelectDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_OkButton.SubclassDlgItem(IDOK, this);
    m_CancelButton.SubclassDlgItem(IDCANCEL, this);
    m_List.SubclassDlgItem(IDC_LIST, this);
    SetDlgItemText(IDC_QUESTION, m_Question);

    m_List.InsertColumn(0, "名前", LVCFMT_LEFT, 100);
    m_List.InsertColumn(1, "年齢", LVCFMT_LEFT, 45);
    m_List.InsertColumn(2, "武勇", LVCFMT_LEFT, 45);
    m_List.InsertColumn(3, "政治", LVCFMT_LEFT, 45);
    m_List.InsertColumn(4, "智謀", LVCFMT_LEFT, 45);
    // An index outside the reserve, such as the default -1, leaves the list without a row.
    if (m_ReserveIndex >= 0 && m_ReserveIndex < g_mitoujouCount) {
        const CBushou& b = g_mitoujouBushou[m_ReserveIndex];
        m_List.InsertItem(0, b.name);
        m_List.SetItemText(0, 1, FormatBushouAge(b.birthYear, b.flags));
        CString value;
        value.Format("%d", b.buyuu);
        m_List.SetItemText(0, 2, value);
        value.Format("%d", b.seiji);
        m_List.SetItemText(0, 3, value);
        value.Format("%d", b.chibou);
        m_List.SetItemText(0, 4, value);
    }
    CenterWindow(AfxGetMainWnd());
    return TRUE;
}
