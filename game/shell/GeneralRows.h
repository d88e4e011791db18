// The generals list without its window: which generals it lists for a clan,
// their rank and age texts, the rows of the upper list (the clan's generals)
// and of the lower one (the clan's own generals held elsewhere), and the
// sort key of each column.
#pragma once

#include "Afx.h"

#include <vector>

constexpr int GENERAL_UPPER_COLUMNS = 14;
constexpr int GENERAL_LOWER_COLUMNS = 9;

// Listed in the upper list of `clan`: status normal or guest, and his clan
// is `clan`, or his top clan is `clan` and he is a guest (withVassals off)
// or anyone (withVassals on).
bool IsListedGeneral(int bushou, int clan, bool withVassals);
// "当主", "客将", "軍団長", "<leader> 軍団" or empty.
CString GeneralRankText(int bushou);
// "---" when the age is unknown, else the age with "?" when uncertain.
CString GeneralAgeText(int bushou);
// The status names 0 "通常" ... 3 "客将" (empty for others).
const char* GeneralStatusName(int status);

struct GeneralRow {
    int bushou = -1;
    int icon = 0;  // 1 with a scenario text
    std::vector<CString> texts;
};
std::vector<GeneralRow> BuildGeneralRows(int clan, bool withVassals);
std::vector<GeneralRow> BuildHeldGeneralRows(int clan);
// The CompareBushou key of a column of the upper or lower list (-1 none).
int GeneralSortKey(bool lower, int column);
