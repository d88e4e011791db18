// The library's message boxes. The game reports every message and question
// through these four functions.
//
// Windows build: a modal box of the library's own look (dialog 1003).
// Native build, and in the Windows build while a test has switched recording
// on: nothing is shown; the box is recorded by ZoMsgBoxRecorder and the answer
// the test queued is returned (OK = 1, Cancel = 2, Yes = 6, No = 7).
#pragma once

#ifdef __cplusplus
#include <string>
#include <vector>

extern "C" {
#endif

// Look of the boxes shown afterwards: 0 plain dialog with caption and frame;
// any other value no caption or frame; 1 and 2 a gradient face, 2 also a sunken
// text panel with white text.
void SetMsgBoxStyle(int style);

// OK only.
void ZoMsgBox(const char* text);
// OK and Cancel: 1 for OK, 2 for Cancel (also Escape and closing).
int ZoMsgBoxOkCancel(const char* text, bool focusCancel);
// "はい" and "いいえ": 6 for yes, 7 for no (also Escape and closing).
int ZoMsgBoxYesNo(const char* text, bool focusNo);

#ifdef __cplusplus
}

// Test side of the message boxes: ZoMsgBoxRecorder (one recorder with the
// framework's AfxMessageBox).
#include "MsgBoxRecorder.h"
#endif
