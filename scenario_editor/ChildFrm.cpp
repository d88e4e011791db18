/*
 * Splits the frame before creating the two panes inside it; if any of these steps fails, it
 * returns FALSE, which makes MFC give up creating the frame.
 */
#include "ChildFrm.h"

#include "DispListView.h"
#include "ScenwrightView.h"

IMPLEMENT_DYNCREATE(CChildFrame, CMDIChildWnd)

CRuntimeClass* ScenwrightMapViewClass() { return RUNTIME_CLASS(CScenwrightView); }

BOOL CChildFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    if (!m_wndSplitter.CreateStatic(this, 2, 1))
        return FALSE;
    if (!m_wndSplitter.CreateView(0, 0, RUNTIME_CLASS(CDispListView), CSize(100, 250), pContext) ||
        !m_wndSplitter.CreateView(1, 0, ScenwrightMapViewClass(), CSize(100, 100), pContext))
        return FALSE;
    return TRUE;
}
