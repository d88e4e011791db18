// One texture set: ID, one or four seasons of three images and three heights.
#pragma once

#include "AfxWin.h"
#include "CtrlElvMap.h"

class CTextureDlg : public CDialog {
public:
    CTextureDlg();
    Zo3dMap::tagTEXTURE_SET m_set;   // the working record

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnSeasonsClicked();
    void OnTabChanged(NMHDR* nmhdr, LRESULT* result);
    void OnLoad(UINT id);
    void OnSave(UINT id);
    DECLARE_MESSAGE_MAP()

private:
    void BuildTabs();
    void ShowPictures();
    void StoreEdits();
    void LoadEdits();
    CString m_id;
    int m_seasons = 0;
    int m_season = 0;
    int m_values[3] = {1000, 1000, 1500};
};
