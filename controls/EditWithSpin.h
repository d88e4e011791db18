// An exported window class with no behaviour of its own: every message gets
// the default handling.
#pragma once

#include "AfxWin.h"

class CEditWithSpin : public CWnd {
public:
    CEditWithSpin();
    ~CEditWithSpin() override;

    DECLARE_MESSAGE_MAP()
};
