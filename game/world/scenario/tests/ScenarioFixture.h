// Test helpers: a stand-in province map and loading scenario text from a
// temporary file.
#pragma once

#include "Afx.h"

#include <string>
#include <vector>

// Maps named "old.map" load in the old form, "missing.map" cannot be opened,
// "bad.map" has bad contents, "big.map" has 250 provinces; any other name
// loads the test map: provinces K1..K<kuniCount> (K1, K2 in region R1, the
// rest in R2), regions R1 and R2, named pictures IMG_A and IMG_B, 100 x 80
// samples. Returns the previous kuni count setting.
void InstallTestMap(int kuniCount = 4);

// Writes the bytes to a temporary file and returns its path. The files live
// in a folder of this process that is removed when the process ends.
std::string WriteTempFile(const std::string& bytes, const char* name = "test.snr");

// Message boxes are recorded (also in the Windows build) and the record is
// emptied.
void StartRecordingMessages();
// The texts of the boxes recorded since, oldest first.
std::vector<CString> RecordedMessages();

// Loads scenario text through a fresh reader; starts recording message boxes
// afresh. Returns the reader's code.
int LoadScenarioText(const std::string& text);

// The last recorded message, or "".
CString LastMessage();
