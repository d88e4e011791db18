/*
 * Lets a program ask this module for its application object and window objects, and make windows
 * with this module's code, so that both sides can be compared.
 */
#include "module_dll.h"

BEGIN_MESSAGE_MAP(CCountingEdit, CEdit)
    ON_MESSAGE(WM_SETTEXT, OnSetText)
END_MESSAGE_MAP()

LRESULT CCountingEdit::OnSetText(WPARAM, LPARAM)
{
    ++m_texts;
    return Default();
}

CWinApp* ZoTestDllApp()
{
    return AfxGetApp();
}

CWnd* ZoTestDllFromHandle(HWND hWnd)
{
    return CWnd::FromHandlePermanent(hWnd);
}

CCountingEdit* ZoTestDllNewEdit()
{
    return new CCountingEdit;
}

BOOL ZoTestDllCreatePanel(CWnd* panel, CWnd* parent)
{
    return panel->CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 20, 20), parent, 2200);
}
