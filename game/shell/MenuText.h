// Menu texts of the main dialog, without any window.
#pragma once

#include <string>

// The n-th entry (from 0) of a menu with its accelerator: "name(&1)" to
// "name(&9)" for the first nine, "name(&A)" to "name(&Z)" for the next 26,
// the bare name after that.
std::string MenuAccelText(const char* name, int n);
