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

// Test side of the message boxes: what was shown, and the answers to give.
namespace ZoMsgBoxRecorder {

enum Kind { kOk = 0, kOkCancel = 1, kYesNo = 2 };

struct Entry {
    Kind kind;
    std::string text;    // CP932 bytes as passed
    bool focusSecond;    // the initial focus flag of the question forms
    int style;           // the style in force when the box was shown
    int answer;          // what the call returned (1 for ZoMsgBox)
};

// Forget every entry and queued answer; recording stays as it is.
void Reset();
// Native build: always on. Windows build: off until a test switches it on.
void SetRecording(bool on);
bool IsRecording();
// Queue the answer for the next question box (OK/Cancel or Yes/No). With the
// queue empty a question gets the answer of its initially focused button
// (what Enter would give).
void PushAnswer(int answer);
const std::vector<Entry>& Entries();
// Internal: records one box shown in the given style and returns its answer.
int Record(Kind kind, const char* text, bool focusSecond, int style);

}  // namespace ZoMsgBoxRecorder
#endif
