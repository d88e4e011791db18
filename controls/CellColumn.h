// One column of a cell grid pane: its type, width, title and item list.
#pragma once

#include "Afx.h"

#include <vector>

class CCellColumn {
public:
    int m_Type = 0;            // bits 0-11 of the type argument
    int m_Width = 0;           // pixels
    CString m_Title;
    bool m_ReadOnly = false;   // bit 12: no in-cell editing
    bool m_RightAlign = false; // bit 13: title and cells right-aligned
    BYTE m_Decimals = 0;       // decimals shown by type 1
    std::vector<CString> m_ItemList;  // drop-down entries (type 3) or hints (type 4)
};
