// The trading ports: per castle with a port, the trade partners that may be
// traded with there. A province clicked on the map lists its port castles;
// a castle chosen lists the partners reachable from its province, checked
// where the castle may trade with them. The checks are written into the
// document when another castle is chosen or the dialog is closed.
#pragma once

#include "AfxWin.h"
#include "ListCtrl.h"
#include "ProvincePickWnd.h"

class CScenwrightDoc;

class CTradePortDlg : public CDialog {
public:
    enum { IDD = 167, IDC_CASTLES = 1078, IDC_PARTNERS = 1079, IDC_KUNI_NAME = 1080 };
    explicit CTradePortDlg(CWnd* parent = nullptr) : CDialog(IDD, parent) {}
    CScenwrightDoc* m_pDoc = nullptr;
    CProvincePickWnd m_picker;
    int m_kuni = -1;
    int m_shiro = -1;
    CListCtrl m_partnerList;
    CListCtrl m_shiroList;

    void OnMapClick();
    void OnCastleChanged();
    void SaveChecks();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnCastleItemChanged(NMHDR* header, LRESULT* result);
    void OnCastleClick(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()
};
