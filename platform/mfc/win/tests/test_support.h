// Helpers of the window tests: the application object, a closer for the
// system message boxes our code shows, and message pumping.
#pragma once

#include "AfxWin.h"

#include <string>

// Runs queued messages until none is left.
void PumpPending();

// While alive, closes every system message box of this thread as soon as it
// appears and keeps the text it showed (CP932).
class MessageBoxCloser {
public:
    MessageBoxCloser();
    ~MessageBoxCloser();
    int Count() const;
    CString LastText() const;

private:
    UINT_PTR m_timer;
};
