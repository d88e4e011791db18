// The ending screen's picture: the scenario's ending picture file, held in
// memory, is written to a file of a unique name in the user's temporary
// folder, loaded as BMP, else JPEG, else PNG, and the file deleted at once.
#pragma once

#include "ControlBmp.h"

class CEmbeddedFile;

// False (bitmap untouched) when the scenario holds no picture, the file
// cannot be written or no loader reads it: the ending is then shown without
// a picture.
bool LoadEndingPicture(const CEmbeddedFile& image, ZoBmp::CControlBmp& bmp);
