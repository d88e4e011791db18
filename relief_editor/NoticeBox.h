// A long notice in the system's message box (OK only), the box widened so
// that each of the text's own lines stays one line: the system box breaks
// lines at a width of its own, which leaves pre-broken notices ragged.
#pragma once

int ShowNotice(const char* text);
