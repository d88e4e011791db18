// Clipboard helpers: text in CP932 (also put as UTF-16 so that every program
// reads it right whatever the system's code page) and private formats
// registered by name.
#pragma once

#include "Afx.h"

class CWnd;

BOOL AfxClipboardSetText(CWnd* pOwner, LPCTSTR lpszText);
// FALSE when the clipboard holds no text (the string is then empty).
BOOL AfxClipboardGetText(CWnd* pOwner, CString& rText);
UINT AfxClipboardRegisterFormat(LPCTSTR lpszFormatName);
BOOL AfxClipboardSetData(CWnd* pOwner, UINT nFormat, const void* pData, size_t nBytes);
// FALSE when the format is not on the clipboard.
BOOL AfxClipboardGetData(CWnd* pOwner, UINT nFormat, CByteArray& rData);
BOOL AfxClipboardHasFormat(UINT nFormat);
