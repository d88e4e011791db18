// The pictures a scenario may name by its picture keys (an index of
// g_pictureIds: a picture number of the province map, -1 or bit 15 for the
// standard picture), with the picture store's standard picture otherwise.
#pragma once

#include "ControlBmp.h"
#include "PictureStore.h"

// Slots of g_pictureIds, in the order of the scenario's picture keys.
enum {
    PICTURE_KOUZAN = 0,
    PICTURE_KOUEKISEN,
    PICTURE_KOUEKISEN_RETURN,
    PICTURE_GUNSEN,
    PICTURE_GUNSEN_COMPLETE,
    PICTURE_GUNSEN_LARGE,
    PICTURE_TEPPOU,
    PICTURE_GUNSEN_UNIT_R,
    PICTURE_GUNSEN_UNIT_L,
};

// Copies the province map's picture named by the key into `bmp`; when the
// key names none (or an empty or missing one) `standard` loads the picture
// store's own. A picture that cannot be read leaves `bmp` empty.
void LoadScenarioPicture(ZoBmp::CControlBmp& bmp, int key,
                         void (CPictureStore::*standard)(ZoBmp::CControlBmp&));
// The castle board's picture of a castle type's picture code: with bit 15
// the picture store's built-in one (china, europe, gendai, else the normal
// castle), without it the province map's picture of that number.
void LoadShiroPicture(ZoBmp::CControlBmp& bmp, int code);

#ifdef ZO_WINDOWS
// Shows `bmp` in the dialog's picture control `id` (nothing when empty).
void ShowPicture(HWND dialog, int id, const ZoBmp::CControlBmp& bmp);
// Shows `bmp` whole in the dialog's picture control `id`: the control takes
// the picture's size where it stands; the controls below its old bottom move
// down by the height it gained and right by half the width the dialog gains,
// and the dialog grows so that the picture keeps the margin the control had
// to the right edge. Nothing happens when `bmp` is empty.
void ShowPictureWhole(HWND dialog, int id, const ZoBmp::CControlBmp& bmp);
// LoadScenarioPicture into `bmp`, then ShowPicture.
void ShowScenarioPicture(HWND dialog, int id, ZoBmp::CControlBmp& bmp, int key,
                         void (CPictureStore::*standard)(ZoBmp::CControlBmp&));
#endif
