// HTML Help through the system's help control, loaded by name when first
// used. The file name (with an optional "::/topic.html") is CP932.
#pragma once

#include "Afx.h"

// Commands of the help control.
#ifndef HH_DISPLAY_TOPIC
#define HH_DISPLAY_TOPIC 0x0000
#define HH_DISPLAY_TOC 0x0001
#define HH_DISPLAY_INDEX 0x0002
#define HH_CLOSE_ALL 0x0012
#endif

// Returns the help window, or NULL when the control or the file is missing.
HWND AfxHtmlHelp(HWND hwndCaller, LPCTSTR lpszFile, UINT uCommand, DWORD_PTR dwData);
