// Sort callbacks of the information screens' lists: the larger key comes
// first (a result above 0 puts the second row first), equal keys compare
// equal. The column selects the key.
#pragma once

#include "ZoBase.h"

// Rows are general indexes, or with bit 15 the garrison row of castle
// (id & 0x7fff), which compares as a nameless general whose only value is
// foot = the garrison.
int CompareBushou(LPARAM id1, LPARAM id2, LPARAM column);
// Rows are clan indexes.
int CompareDaimyou(LPARAM daimyou1, LPARAM daimyou2, LPARAM column);
