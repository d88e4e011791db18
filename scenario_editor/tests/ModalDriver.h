// Window tests: runs an action on the first modal dialog of this thread
// once it is shown and enabled (the test's own code is blocked in DoModal).
#pragma once

#include "DialogDriver.h"

#include <functional>
#include <utility>

class ModalDriver {
public:
    explicit ModalDriver(std::function<void(CDialog&)> act)
        : m_driver([act = std::move(act)](CDialog& dialog, int n) {
              if (n == 0)
                  act(dialog);
          })
    {
    }
    static bool Done() { return DialogDriver::Count() > 0; }

private:
    DialogDriver m_driver;
};
