// The label dialog: text, font, colour and display form.
#pragma once

#include "AfxWin.h"
#include "EditorUi.h"

class CMapwrightDoc;

class CPlaceLabelDlg : public CDialog {
public:
    explicit CPlaceLabelDlg(CMapwrightDoc* doc);
    // The caller's input and output: fill it before DoModal, and read it back after IDOK.
    LabelValues m_values;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnColourClicked();
    void OnColourSet();
    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    CMapwrightDoc* m_doc;
    CString m_text;
    // Working copies behind the controls; m_index has no control of its own and is shown by the
    // swatch.
    int m_font = 0, m_colour = 0, m_form = 0, m_index = 0;
};
