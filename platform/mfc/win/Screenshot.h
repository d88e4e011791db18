// Screenshots of windows for people to look at: the window's rectangle copied
// from the screen (what the display shows, children and captions included)
// and written as a PNG file.
#pragma once

#include "Afx.h"

#include <string>

// Repaints the window and everything in it, then captures it. The path is
// UTF-8. Returns false when the window or the file cannot be used.
bool ZoSaveWindowScreenshot(HWND hWnd, const std::string& pngPathUtf8);
