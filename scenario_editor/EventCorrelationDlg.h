// The relations of a seasonal event to the events after it.
#pragma once

#include "AfxWin.h"
#include "CellCtrl.h"
#include "ScenwrightRecords.h"

class CScenwrightDoc;

class CEventCorrelationDlg : public CDialog {
public:
    enum { IDD = 149, IDC_GRID = 2009 };
    explicit CEventCorrelationDlg(CWnd* parent = nullptr) : CDialog(IDD, parent) {}
    CCellCtrl m_grid;
    CString m_title;
    // Indexed by event number; each code picks an entry of the grid's list, 0 to 3. Only entries
    // above m_event can be edited.
    BYTE m_correlation[Scenwright::MAX_EVENT] = {};
    CScenwrightDoc* m_pDoc = nullptr;
    // Also the boundary between locked and editable rows.
    int m_event = 0;

protected:
    BOOL OnInitDialog() override;
    void OnEndEdit(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()
};
