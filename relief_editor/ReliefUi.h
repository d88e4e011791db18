// How the editor's operations talk to the user: one message box function.
//
// Windows build: the framework's message box (caption: the application's
// name), unless a test has switched recording on. Native build: nothing is
// shown; the box is recorded and the answer a test queued is returned (with
// none queued: the default button's answer, IDOK or IDYES).
#pragma once

#include "ZoBase.h"

#include <string>
#include <vector>

#ifndef MB_OK
#define MB_OK 0x00000000L
#define MB_OKCANCEL 0x00000001L
#define MB_YESNOCANCEL 0x00000003L
#define MB_YESNO 0x00000004L
#define MB_ICONEXCLAMATION 0x00000030L
#define IDOK 1
#define IDCANCEL 2
#define IDYES 6
#define IDNO 7
#endif

int ReliefMessageBox(const char* text, UINT type = MB_OK);

namespace ReliefUiRecorder {

struct Entry {
    std::string text;   // CP932 bytes
    UINT type;
    int answer;
};

void SetRecording(bool on);   // native: always on
void Reset();                 // forget entries and queued answers
void PushAnswer(int answer);
const std::vector<Entry>& Entries();

}  // namespace ReliefUiRecorder
