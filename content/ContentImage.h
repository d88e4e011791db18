// Saving generated pictures: through CControlBmp's own savers (BMP, JPEG)
// and, for the screenshots people look at, as PNG. Every file is written
// through a temporary file beside it; ContentError on failure.
#pragma once

#include "ControlBmp.h"

#include <string>

void SaveJpeg(ZoBmp::CControlBmp& bmp, const std::string& path, int quality);
void SaveBmp(const ZoBmp::CControlBmp& bmp, const std::string& path);
void SavePng(const ZoBmp::CControlBmp& bmp, const std::string& path);

// Pixel access on a 24-bit bitmap, (0, 0) the top left pixel.
BYTE* PixelAt(ZoBmp::CControlBmp& bmp, int x, int y);
