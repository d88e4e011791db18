// Numeric helpers, general look-ups and small utilities of the world.
// (RoundHalfAway is the platform's, Rounding.h.)
#pragma once

#include "ZoBase.h"

// The integer away from zero: x when whole, else trunc(x) + 1 (x >= 0) or trunc(x) - 1.
int RoundAway(double x);
// The angle with 2 pi added until it is not negative.
double NormalizeAngle(double a);
// y0 + (y1 - y0) x (x - x0) / (x1 - x0); 0.5 when x1 equals x0.
double InterpolateLinear(double x, double y1, double x1, double y0, double x0);
// Fills order[0..n) with a random permutation of 0 .. n-1 (MsRand).
void MakeRandomOrder(int* order, int n);
// Next value of the fixed noise sequence; `restart` begins it again.
int GetNoiseValue(bool restart);
// First slot of g_bushou / g_mitoujouBushou that comes from scenario general
// `bushouNo`, else -1.
int BushouNoToIndex(int bushouNo);
int MitoujouBushouNoToIndex(int bushouNo);
// Writes the drive and folder of `path` (with its trailing separator) into
// `folder`. A folder that does not fit into `size` bytes with its NUL is an
// error: false, and `folder` holds an empty string.
bool GetFolderOfPath(LPCSTR path, char* folder, int size);
