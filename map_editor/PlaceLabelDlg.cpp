/*
 * Edits a copy of the label values and writes it back only on a valid OK. OnInitDialog copies
 * m_values into the control members, the handlers work on those members, and OnOK stores them
 * again, so cancelling leaves m_values as it was.
 */
#include "PlaceLabelDlg.h"

#include "MapPaletteDlg.h"
#include "resource.h"

CPlaceLabelDlg::CPlaceLabelDlg(CMapwrightDoc* doc) : CDialog(IDD_PLACE_LABEL), m_doc(doc) {}

BEGIN_MESSAGE_MAP(CPlaceLabelDlg, CDialog)
    ON_COMMAND(IDC_LABEL_WHITE, OnColourClicked)
    ON_COMMAND(IDC_LABEL_CUSTOM, OnColourClicked)
    ON_COMMAND(IDC_COLOR_SET, OnColourSet)
    ON_WM_PAINT()
END_MESSAGE_MAP()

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
    m_index = m_values.paletteIndex;
    CComboBox* form = static_cast<CComboBox*>(GetDlgItem(IDC_LABEL_FORM));
    form->AddString("常に表示");
    form->AddString("全体マップ上のみ表示");
    form->AddString("国拡大マップ上のみ表示");
    // The base call transfers the members to the controls, so the members and the combo box
    // strings must be in place first; an index cannot be selected in an empty list.
    CDialog::OnInitDialog();
    GetDlgItem(IDC_COLOR_SET)->EnableWindow(m_colour == 1);
    return TRUE;
}

void CPlaceLabelDlg::OnColourClicked()
{
    // Fetches the clicked radio button into m_colour, which the next line and the repaint depend
    // on.
    UpdateData(TRUE);
    GetDlgItem(IDC_COLOR_SET)->EnableWindow(m_colour == 1);
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CPlaceLabelDlg::OnColourSet()
{
    // The choice concerns m_index; m_values.paletteIndex is not set until OnOK.
    CMapPaletteDlg::ChooseColour(this, m_doc, m_index);
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CPlaceLabelDlg::OnPaint()
{
    CPaintDC dc(this);
    CMapPaletteDlg::PaintSwatch(this, &dc, IDC_COLOR_SWATCH, m_doc, m_index, m_colour == 1);
}

void CPlaceLabelDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // Returning without EndDialog keeps the dialog open for another try.
    if (m_text.IsEmpty()) {
        AfxMessageBox("地名ラベルを入力してください", MB_OK);
        return;
    }
    m_values.text = m_text;
    m_values.font = m_font;
    m_values.colour = m_colour;
    m_values.form = m_form;
    m_values.paletteIndex = m_index;
    EndDialog(IDOK);
}
