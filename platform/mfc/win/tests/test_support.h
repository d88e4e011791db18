// Helpers of the window tests: the application object, a closer for the
// system message boxes our code shows, and message pumping.
#pragma once

#include "AfxWin.h"

#include <string>
#include <vector>

// Runs queued messages until none is left.
void PumpPending();

// While alive, closes every system message box of this thread as soon as it
// appears and keeps the text it showed (CP932).
class MessageBoxCloser {
public:
    MessageBoxCloser();
    // Answers the boxes with these buttons (IDYES, IDNO, IDCANCEL, ...) in
    // turn, then with IDOK.
    explicit MessageBoxCloser(const std::vector<int>& answers);
    // Every text shown, in order.
    std::vector<CString> Texts() const;
    ~MessageBoxCloser();
    int Count() const;
    CString LastText() const;

private:
    UINT_PTR m_timer;
};
