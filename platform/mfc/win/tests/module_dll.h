// A library module with its own copy of the window classes, as the control
// library has: the program and the library must see the same objects.
#pragma once

#include "AfxWin.h"

// An edit that counts the texts set on it and lets them through.
class CCountingEdit : public CEdit {
public:
    int m_texts = 0;

protected:
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

extern "C" {
CWinApp* ZoTestDllApp();
CWnd* ZoTestDllFromHandle(HWND hWnd);
CCountingEdit* ZoTestDllNewEdit();
BOOL ZoTestDllCreatePanel(CWnd* panel, CWnd* parent);
}
