// CChildFrame: the frame of one relief view inside the main frame.
#pragma once

#include "AfxWin.h"

class CChildFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(CChildFrame)
public:
    CChildFrame() = default;
};
