// The scenario's general parameters.
#pragma once

#include "AfxWin.h"

class CScenwrightDoc;

class CScenarioParamDlg : public CDialog {
public:
    explicit CScenarioParamDlg(CWnd* parent = nullptr);
    int m_startYear = 0, m_startMonth = 1, m_heiUnit = 0, m_dotSize = 1, m_hyourouMax = 0;
    int m_uchijini = 0, m_seppuku = 0, m_hojuu = 0, m_juuzoku = 0, m_shinjuu = 0, m_dokuritsu = 0;
    int m_kishuu = 0, m_keiryaku = 0, m_distance = 1, m_age = 0, m_mapMinWidth = 1;
    double m_road[4] = {};
    CString m_openingImg, m_endingImg, m_bgm[2];

    void Load(const CScenwrightDoc& doc);
    // Writes every value when at least one differs; true when written.
    bool Store(CScenwrightDoc& doc) const;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};
