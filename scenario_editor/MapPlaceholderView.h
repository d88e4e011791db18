// The lower pane of a scenario's window until the map view takes its place:
// an empty view that draws the window's background.
#pragma once

#include "AfxWin.h"

class CScenwrightMapPlaceholderView : public CView {
    DECLARE_DYNCREATE(CScenwrightMapPlaceholderView)
public:
    void OnDraw(CDC* pDC) override {}
};
