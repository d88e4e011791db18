// One cell: it keeps both a number and a text; the column type decides which
// of them is shown and edited.
#pragma once

#include "Afx.h"

class CCellItem {
public:
    double m_Value = 0.0;
    CString m_Text;
    bool m_Check = false;          // never set by any operation
    bool m_MultiSelected = false;  // multi-cell selection mark
};
