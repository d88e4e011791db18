// The sortie phase's battles: the month's battle report and fates report and
// the runners of the battles. The computer's sortie decisions live with the
// computer players.
#pragma once

#include "ZoBase.h"

#include "Afx.h"

class CMilitaryPhase {
public:
    CMilitaryPhase() = default;
    virtual ~CMilitaryPhase() = default;

    // A field battle between army A (generals and an optional garrison
    // castle) and army B: 0 draw, 1 A wins, 2 B wins. attacking 1: A attacks;
    // any other value: no side. kuni: the battlefield's provinces (the second
    // -1 when there is one).
    int RunFieldBattle(int shiroA, int shiroB, int countA, const int* listA, int garrisonA, int countB,
                       const int* listB, int garrisonB, int attacking, const int kuni[2]);

    CString reportText;  // one line per battle and result
    CString fateText;    // captures, recruitments, flights, seppuku, deaths in battle
};
