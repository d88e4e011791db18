#include "PlaceLabelDlg.h"

#include "resource.h"

CPlaceLabelDlg::CPlaceLabelDlg(CMapwrightDoc* doc) : CDialog(IDD_PLACE_LABEL), m_doc(doc) {}

void CPlaceLabelDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_LABEL_TEXT, m_text);
    DDX_Radio(pDX, IDC_LABEL_STANDARD, m_font);
    DDX_Radio(pDX, IDC_LABEL_WHITE, m_colour);
    DDX_CBIndex(pDX, IDC_LABEL_FORM, m_form);
}

BOOL CPlaceLabelDlg::OnInitDialog()
{
    m_text = m_values.text;
    m_font = m_values.font;
    m_colour = m_values.colour;
    m_form = m_values.form;
    CComboBox* form = static_cast<CComboBox*>(GetDlgItem(IDC_LABEL_FORM));
    form->AddString("常に表示");
    form->AddString("全体マップ上のみ表示");
    form->AddString("国拡大マップ上のみ表示");
    return CDialog::OnInitDialog();
}

void CPlaceLabelDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (m_text.IsEmpty()) {
        AfxMessageBox("地名ラベルを入力してください", MB_OK);
        return;
    }
    m_values.text = m_text;
    m_values.font = m_font;
    m_values.colour = m_colour;
    m_values.form = m_form;
    EndDialog(IDOK);
}
