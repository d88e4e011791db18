// Sums over a clan's castles and generals in the corps, direct (直轄) and
// total scopes (see WorldScope.h). A corps of -1 is the clan head's own part.
// Soldier figures are in g_heiUnit units; cavalry counts three times in every
// strength (兵力) figure.
#pragma once

#include <vector>

int SumGundanKokudaka(int daimyou, int gundan);
int SumChokkatsuKokudaka(int daimyou);
int SumKokudaka(int daimyou);

int SumGundanKeizai(int daimyou, int gundan);
int SumChokkatsuKeizai(int daimyou);
int SumKeizai(int daimyou);

int SumGundanKouzan(int daimyou, int gundan);
int SumChokkatsuKouzan(int daimyou);

int CountGundanShiro(int daimyou, int gundan);
int CountChokkatsuShiro(int daimyou);
int CountShiro(int daimyou);

// Cavalry plus foot of the corps' generals.
int SumGundanHeisuu(int daimyou, int gundan);
// Foot, cavalry and guns of the clan's generals (direct / total scope).
void SumChokkatsuHeisuu(int daimyou, int& ashigaru, int& kiba, int& teppou);
void SumHeisuu(int daimyou, int& ashigaru, int& kiba, int& teppou);

int SumGundanHeiryoku(int daimyou, int gundan);
int SumChokkatsuHeiryoku(int daimyou);
int SumHeiryoku(int daimyou);

int CountShiroInKuni(int kuni);
// Castles with the trade-port flag.
int CountPortShiro();
// Cavalry plus foot of the generals stationed in `shiro` ordered to move to `target`.
int SumIdouHeisuu(int shiro, int target);
