// The monthly chances of a seasonal event per province or region, its
// chain rate and the period in which it can happen.
#pragma once

#include "AfxWin.h"
#include "CellCtrl.h"
#include "ScenwrightDoc.h"

class CEventProbabilityDlg : public CDialog {
public:
    enum { IDD = 148, IDC_GRID = 2008 };
    explicit CEventProbabilityDlg(CWnd* parent = nullptr) : CDialog(IDD, parent) {}
    bool m_modified = false;
    CCellCtrl m_grid;
    CString m_title;
    short m_chance[12][Scenwright::MAX_KUNI] = {};
    CScenwrightDoc* m_pDoc = nullptr;
    int m_areaKind = 0;          // 0 per province, 1 per region
    int m_areaKindIndex = -1;
    int m_chainRate = 0;
    int m_periodKind = 0;        // 0 any time, 1 from, 2 up to, 3 from and up to
    int m_startYear = 0;
    int m_endYear = 0;
    int m_startMonth = 0;
    int m_endMonth = 0;

    void OnCopyToRegion();
    void OnAreaKind();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    int AreaCount() const;
    void FillGrid();
    void FillLine(int line);
    int SelectedLine();
    void ShowPeriodFields();
    void OnPeriodKind();
    void OnChainRateChanged() { m_modified = true; }
    void OnChainRateHelp();
    void OnSelect(NMHDR* header, LRESULT* result);
    void OnEndEdit(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()
};
