// The computer player of the diplomacy phase. It keeps the phase's
// diplomacy text, which the log shows while the phase runs. For now it
// negotiates nothing and its text stays empty.
#pragma once

#include "Afx.h"

class CDiplomacyAI {
public:
    CDiplomacyAI() = default;
    virtual ~CDiplomacyAI() = default;
    // One clan's step.
    virtual void RunDaimyou(int daimyou) {}

    // What happened in the phase, one line per event.
    CString m_text;
};
