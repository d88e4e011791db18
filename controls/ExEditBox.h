// An exported window class that validates its invalid area without drawing.
#pragma once

#include "AfxWin.h"

class CExEditBox : public CWnd {
public:
    CExEditBox();
    ~CExEditBox() override;

    void OnPaint();

    DECLARE_MESSAGE_MAP()
};
