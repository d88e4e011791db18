// AfxMessageBox in both builds. Windows: the system's message box with the
// application's name as caption (window half). Native: nothing is shown; the
// box is recorded by ZoMsgBoxRecorder and answered as the test queued, else
// with its default button.
#pragma once

#include "ZoBase.h"

#ifndef ZO_WINDOWS
// The message-box flags and answers, with Win32's values.
#define MB_OK 0x00000000u
#define MB_OKCANCEL 0x00000001u
#define MB_ABORTRETRYIGNORE 0x00000002u
#define MB_YESNOCANCEL 0x00000003u
#define MB_YESNO 0x00000004u
#define MB_RETRYCANCEL 0x00000005u
#define MB_ICONHAND 0x00000010u
#define MB_ICONQUESTION 0x00000020u
#define MB_ICONEXCLAMATION 0x00000030u
#define MB_ICONASTERISK 0x00000040u
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_DEFBUTTON1 0x00000000u
#define MB_DEFBUTTON2 0x00000100u
#define MB_DEFBUTTON3 0x00000200u
#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7
#endif

int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
#ifdef ZO_WINDOWS
// The text is the string resource nIDPrompt.
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = static_cast<UINT>(-1));
// The window half installs the box it shows.
typedef int (*AfxMessageBoxHandler)(LPCTSTR lpszText, UINT nType, UINT nIDHelp);
void AfxSetMessageBoxHandler(AfxMessageBoxHandler handler);
#endif
