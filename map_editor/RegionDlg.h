// One region's ID and name; OK refuses texts over 30 bytes. Also the
// province dialog (with the region choice), which shares it.
#pragma once

#include "AfxWin.h"

class CMapwrightDoc;

class CRegionDlg : public CDialog {
public:
    CRegionDlg();
    CString m_id;
    CString m_name;

protected:
    explicit CRegionDlg(UINT idd) : CDialog(idd) {}
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    // The length rule: null, or the message.
    virtual const char* CheckTexts() const;
};

class CProvinceDlg : public CRegionDlg {
public:
    explicit CProvinceDlg(CMapwrightDoc* doc);
    int m_region = 0;   // 0 undefined, k region k - 1

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    const char* CheckTexts() const override;

private:
    CMapwrightDoc* m_doc;
};
