// The computer player of the diplomacy phase: one diplomatic step per clan.
// A follower may change its master or break away; an independent clan seeks
// an alliance against its enemies or protection, demands subordination or
// vassalage of weak partners and turns on a treaty partner when nothing else
// borders it. Each event appends one line to the event text.
#pragma once

#include "Afx.h"

class CSortInt;

class CDiplomacyAI {
public:
    CDiplomacyAI();
    virtual ~CDiplomacyAI();

    // One clan's step.
    virtual void RunDaimyou(int a);
    // Fills the main-castle list with the castles of the clan's strong
    // territories; returns their number.
    int SelectMainShiro(int a, short* list);
    // Hostile top clans bordering a's (and its vassals') castles, of the
    // main list only or of all; returns their number (at most DAIMYOU_MAX).
    int CollectHostileDaimyou(int a, int* list, bool mainOnly);
    // -2 a became a follower, -1 no treaty, else the new ally.
    int SeekFusenDoumei(int a);
    void DemandFromWeakest(int a, int d);
    void ExpandByTreaty(int a, int d);

    CString m_text;  // the phase's events, one line each
    int m_mainShiroCount = 0;
    short* m_mainShiro;  // SHIRO_MAX entries

private:
    void AddEvent(const char* format, const char* a, const char* b, const char* c = nullptr);
    // Merges subordinates into their masters' blocs and drops them.
    void MergeBlocs(int a, CSortInt& list);
    void BreakWith(int a, int x);
};
