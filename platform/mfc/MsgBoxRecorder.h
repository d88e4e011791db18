// Test side of the message boxes: what was shown, and the answers to give.
// One recorder serves the control library's boxes (ZoMsgBox and its two
// question forms) and the framework's AfxMessageBox in the build without
// windows.
#pragma once

#include <string>
#include <vector>

namespace ZoMsgBoxRecorder {

enum Kind { kOk = 0, kOkCancel = 1, kYesNo = 2, kYesNoCancel = 3, kRetryCancel = 4, kAbortRetryIgnore = 5 };

struct Entry {
    Kind kind;
    std::string text;    // CP932 bytes as passed
    bool focusSecond;    // the initial focus flag of the question forms
    int style;           // the style in force when the box was shown
    int answer;          // what the call returned (1 for ZoMsgBox)
    unsigned int type = 0;  // AfxMessageBox: its MB_ flags; 0 for the library's boxes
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
// Internal: records one AfxMessageBox (MB_ flags in type) and returns its
// answer (IDOK .. IDNO); the default button is the one MB_DEFBUTTONn names.
int RecordTyped(const char* text, unsigned int type);

}  // namespace ZoMsgBoxRecorder
