// The province map's built-in pictures: 60 x 60 pictures at 24 bits a pixel
// standing for the bitmap resources 3000 to 3007. An old-form map gets its six
// texture sets from them: land pictures 3000, 3002, 3003, 3005, 3006, 3007 and
// the sea picture 3001. They are made from the relief library's built-in
// textures, tinted and shifted per picture, so both builds hold the same
// pixels and the pictures tile seamlessly.
#pragma once

#include "ControlBmp.h"

namespace ZoDulMap {

enum {
    IDB_DULMAP_FIRST = 3000,
    IDB_DULMAP_SEA = 3001,
    IDB_DULMAP_LAST = 3007,
};

// The resource of old-form land texture i (0 to 5).
int OldFormLandPictureId(int i);

// Draws built-in picture id into bmp; false for an unknown id.
bool LoadBuiltinPicture(int id, ZoBmp::CControlBmp& bmp);

}  // namespace ZoDulMap
