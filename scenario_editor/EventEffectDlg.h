// The effect list of a seasonal event: up to twenty effects, each a kind
// with a change rate and a random range in percent.
#pragma once

#include "AfxWin.h"
#include "CellCtrl.h"
#include "ScenwrightRecords.h"

class CEventEffectDlg : public CDialog {
public:
    enum { IDD = 147, IDC_GRID = 2007 };
    static const char* const s_kinds[12];
    explicit CEventEffectDlg(CWnd* parent = nullptr) : CDialog(IDD, parent) {}
    bool m_modified = false;
    CString m_title;
    CCellCtrl m_grid;
    int m_count = 0;
    short m_kind[Scenwright::EVENT_EFFECT_MAX] = {};
    short m_rate[Scenwright::EVENT_EFFECT_MAX] = {};
    short m_random[Scenwright::EVENT_EFFECT_MAX] = {};

    void OnAddEffect();
    void OnDeleteEffect();

protected:
    BOOL OnInitDialog() override;
    void FillGrid();
    void FillLine(int line);
    int SelectedLine();
    void OnEndEdit(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()
};
