// The replacement pictures: standard, or a named image of the map.
#pragma once

#include "AfxWin.h"
#include "ScenwrightDoc.h"

class CImageReplaceDlg : public CDialog {
public:
    explicit CImageReplaceDlg(CWnd* parent = nullptr);
    CScenwrightDoc* m_pDoc = nullptr;
    int m_values[Scenwright::SPECIAL_PICTURE_COUNT] = {};

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnUnitChange(int id);
    void OnUnitRight() { OnUnitChange(1109); }
    void OnUnitLeft() { OnUnitChange(1110); }
    int m_previous[2] = {0, 0};
    DECLARE_MESSAGE_MAP()
};
