// The standard pictures of the picture folder and the sample scenario's
// opening picture, drawn by our own code (landscapes, sea, clouds, castles,
// ships, textures), the same bytes on every build.
#pragma once

#include "ControlBmp.h"

#include <memory>
#include <string>
#include <vector>

struct GeneratedPicture {
    std::string file;                       // name in the picture folder
    std::unique_ptr<ZoBmp::CControlBmp> bmp;
};

// Every picture, in the order of the sheet.
std::vector<GeneratedPicture> DrawAllPictures();

// Writes a picture by its file's kind (.jpg through the JPEG coder at
// quality 90, .bmp as it is); ContentError on failure.
void SavePicture(GeneratedPicture& picture, const std::string& folder);

// One sheet with every picture on a grey ground, for people to look at.
std::unique_ptr<ZoBmp::CControlBmp> PictureSheet(const std::vector<GeneratedPicture>& pictures);
