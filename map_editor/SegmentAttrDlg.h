// The segment-attribute dialog: line kind and the thick-line flag. Without
// its delete button it ends only with OK; its delete button ends it with the
// cancel result after a confirmation. No close box; Escape does nothing.
#pragma once

#include "AfxWin.h"
#include "EditorUi.h"

class CMapwrightDoc;

class CSegmentAttrDlg : public CDialog {
public:
    CSegmentAttrDlg(CMapwrightDoc* doc, bool offerDelete);
    SegmentAttrValues m_values;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override {}   // Escape does nothing
    void OnDeleteSegment();
    void OnKindClicked();
    void OnColourSet();
    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    CMapwrightDoc* m_doc;
    bool m_offerDelete;
    int m_kind = 0;
    int m_thick = 0;
    int m_index = 0;
};
