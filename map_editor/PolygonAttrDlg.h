// The polygon-attribute dialog: drawing type, texture set, the four flags and
// the province. Only OK ends it; no close box, Escape does nothing.
#pragma once

#include "AfxWin.h"
#include "EditorUi.h"

class CMapwrightDoc;

class CPolygonAttrDlg : public CDialog {
public:
    explicit CPolygonAttrDlg(CMapwrightDoc* doc);
    PolygonAttrValues m_values;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override {}
    void OnTypeClicked();
    void OnColourSet();
    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    void EnableByType();
    CMapwrightDoc* m_doc;
    int m_type = 0;
    int m_textureSet = 0;
    int m_index = 0;
    int m_kuni = 0;
    int m_shadow = 0, m_fillSea = 0, m_noRelief = 0, m_zoomOnly = 0;
};
