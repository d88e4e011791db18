// Screenshots of windows for people to look at: what the window shows now
// (children, frame and caption included, with this program's pop-ups that lie
// over it) written as a PNG file.
#pragma once

#include "Afx.h"

#include <string>

// Repaints the window and everything in it, then captures it. The path is
// UTF-8. Returns false when the window is missing or hidden or the file cannot
// be written (an earlier file of that name is then left as it was).
bool ZoSaveWindowScreenshot(HWND hWnd, const std::string& pngPathUtf8);
