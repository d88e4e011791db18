// The child frame of a scenario: a static splitter with the table view above
// the map view.
#pragma once

#include "AfxWin.h"

class CChildFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(CChildFrame)
public:
    CSplitterWnd m_wndSplitter;

protected:
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
};

// The class of the lower pane: the map view (CScenwrightView).
CRuntimeClass* ScenwrightMapViewClass();
