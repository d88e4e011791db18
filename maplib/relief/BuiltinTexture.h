// The built-in texture set of the relief map: three 60 x 60 pictures at 24
// bits a pixel, drawn procedurally so that both builds hold the same pixels.
// They stand for the bitmap resources 2000 (low land), 2001 (high land) and
// 2002 (sea); the pictures tile seamlessly.
#pragma once

#include "ControlBmp.h"

namespace Zo3dMap {

enum {
    IDB_TEXTURE_LOWLAND = 2000,
    IDB_TEXTURE_HIGHLAND = 2001,
    IDB_TEXTURE_SEA = 2002,
};

// Draws built-in picture id into bmp; false for an unknown id.
bool LoadBuiltinTexture(int id, ZoBmp::CControlBmp& bmp);

}  // namespace Zo3dMap
