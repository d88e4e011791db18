// One line of a pane: the cells of the pane's columns plus the marks and
// numbers that travel with the line when lines are swapped.
#pragma once

#include "CellItem.h"

#include <vector>

class CCellLine {
public:
    std::vector<CCellItem> m_Items;
    bool m_Selected = false;  // multi-line selection mark
    DWORD m_Data = 0;         // the caller's word
    int m_LineNumber = 0;     // renumbered only on request
};
