// The terrain-data dialog: the relief file under the map and the ordered
// texture sets with the default one. Writes straight into the document; only
// OK ends it.
#pragma once

#include "AfxWin.h"

class CMapwrightDoc;

class CTerrainDataDlg : public CDialog {
public:
    explicit CTerrainDataDlg(CMapwrightDoc* doc);
    CListCtrl m_list;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnCancel() override {}
    void OnLoadRelief();
    void OnSaveRelief();
    void OnAdd();
    void OnDelete();
    void OnEdit();
    void OnDefault();
    void OnListClick(NMHDR* nmhdr, LRESULT* result);
    void OnListDoubleClick(NMHDR* nmhdr, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    void Fill();
    void UpdateButtons();
    void ShowDefault();
    int Selected() const;
    CMapwrightDoc* m_doc;
};
