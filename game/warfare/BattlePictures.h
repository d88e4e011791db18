// The pictures of the battle screens: the picture store's standard ones, or
// the scenario's pictures of the province map where a castle type or a
// picture key names one. A missing or damaged picture leaves its bitmap
// empty; the screens still run.
#pragma once

#include "ControlBmp.h"

// The siege screen's castle picture: the castle type's castle-board picture
// (china, europe, gendai or normal), or the map's picture the castle names.
void LoadSiegePicture(int shiro, ZoBmp::CControlBmp& bmp);
// The naval screen's sea, ship pictures (the scenario's only when 8-bit; the
// transparent colour is the palette colour of the top-left pixel) and navy
// picture; the castle type of `shiro` may name the sea.
void LoadNavalPictures(int shiro, ZoBmp::CControlBmp& background, ZoBmp::CControlBmp& unitLeft,
                       ZoBmp::CControlBmp& unitRight, ZoBmp::CControlBmp& navy);
// The field screen's background for the month (3-5 spring, 6-8 summer, 9-11
// autumn, else winter): the castle type's picture for the season, else the
// standard one.
void LoadFieldBackground(int shiro, int month, ZoBmp::CControlBmp& bmp);
// A copy of any picture at 24 bits (8-bit ones through their palette).
bool CopyTo24Bits(const ZoBmp::CControlBmp& source, ZoBmp::CControlBmp& target);
