// The label dialog of the scenario map: text, font size, bold and italic,
// palette colour, the map it shows on and its province.
#pragma once

#include "AfxWin.h"
#include "ScenwrightMapSeams.h"
#include "ScenwrightRecords.h"

class CMapLabelDlg : public CDialog {
public:
    enum { IDD = 152 };
    static const int s_sizes[9];
    explicit CMapLabelDlg(CScenwrightDoc* doc) : CDialog(IDD), m_pDoc(doc) {}
    // In: the label's values (size 0: a new label); out after IDOK.
    Scenwright::LabelValues m_values;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnPaint();
    void OnColorSet();
    void ShowPaletteIndex();
    DECLARE_MESSAGE_MAP()

private:
    CScenwrightDoc* m_pDoc;
    CString m_text;
    int m_sizeIndex = 2;
    int m_bold = 0;
    int m_italic = 0;
    int m_where = 0;
};
