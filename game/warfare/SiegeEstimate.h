// How long a siege is expected to last: the months until the castle's
// provisions run out, and the months until it falls.
#pragma once

// Months until the castle's provisions run out. besiegers -1: the castle's
// besiegers (1000 when nobody besieges it); defenders -1: the castle's
// soldiers. Soldier figures are in g_heiUnit units.
int EstimateStarvationMonths(int shiro, int besiegers, int defenders);

// Months until the castle falls to `attacker` (-1: its besieger clan) with
// the given attackers (count -1: the castle's besiegers) against the given
// defenders (count -1: every general stationed there) and the garrison;
// blockade mode 0 the castle's own blockade, 1 blockaded, other values not.
// `byAssault` (may be null) tells whether the castle falls by assault rather
// than by starvation. For now the estimate is the starvation estimate.
int EstimateSiegeMonths(int attacker, int shiro, int attackerCount, const int* attackers,
                        int defenderCount, const int* defenders, int blockadeMode,
                        bool* byAssault);
