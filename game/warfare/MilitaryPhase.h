// The sortie phase: the computer players' sortie orders and, once after all
// clans, the resolution of the month's battles with its two reports. For
// now no clan sorties and no battle is fought: the reports stay empty.
#pragma once

#include "Afx.h"

class CMilitaryPhase {
public:
    CMilitaryPhase() = default;
    virtual ~CMilitaryPhase() = default;
    // One clan's step, its corps included.
    virtual void RunDaimyou(int daimyou) {}
    // One corps of the player's clan, run at the phase end.
    virtual void RunGundan(int daimyou, int gundan) {}
    // Resolves the month's battles; fills the two reports.
    virtual void ResolveBattles() { m_battleReport.Empty(); m_fateReport.Empty(); }

    CString m_battleReport;  // one line per battle and result
    CString m_fateReport;    // captures, flights, deaths in battle
};
