/*
 * Chooses the pictures for siege, naval and field battles. A picture held by the map control is
 * preferred, and the picture store supplies the standard one otherwise. A castle's type is either
 * a picture number or, with the high bit set, an index into g_shiroTypes, whose record names the
 * pictures for each kind of battle.
 */
#include "BattlePictures.h"

#include "CtrlDulMap.h"
#include "PictureStore.h"
#include "ScenarioTables.h"
#include "World.h"

using ZoBmp::CControlBmp;

namespace {

// The map's picture of a scenario picture number, null when none is held.
const CControlBmp* MapPicture(int number)
{
    // The high bit marks something other than a picture number, and the upper bound protects the
    // index into m_Image.
    if (number < 0 || (number & 0x8000) || number >= ZoDulMap::DULMAP_MAX_IMAGES)
        return nullptr;
    const CControlBmp& bmp = GetMapCtrl().m_Image[number];
    // A slot within range may still be empty, so buffer and size decide whether there is a
    // picture.
    return bmp.GetBufferPtr() && bmp.GetWidth() > 0 && bmp.GetHeight() > 0 ? &bmp : nullptr;
}

// The castle's type record, null when its type is a picture number.
const SHIRO_TYPE* ShiroType(int shiro)
{
    // The cast keeps the value positive: 0x8003 becomes 32771, and its low 15 bits give record 3.
    const int type = static_cast<WORD>(g_shiroInit[shiro].shiroType);
    if (!(type & 0x8000) || (type & 0x7FFF) >= g_shiroTypeCount)
        return nullptr;
    return &g_shiroTypes[type & 0x7FFF];
}

// Makes the colour of the top left pixel transparent. The pixel is read as a palette index, so the
// bitmap must have 8 bits and a buffer, which the caller checks.
void SetTopLeftTransparent(CControlBmp& bmp)
{
    RGBQUAD pal[256] = {};
    const int count = bmp.GetPallet(pal);
    const int index = bmp.GetBufferTopLeftPtr()[0];
    if (index < count)
        bmp.SetTransparentColor(RGB(pal[index].rgbRed, pal[index].rgbGreen, pal[index].rgbBlue));
}

}  // namespace

// Refuses an empty source or another colour depth before target is touched.
bool CopyTo24Bits(const CControlBmp& source, CControlBmp& target)
{
    const int w = source.GetWidth(), h = source.GetHeight(), bits = source.GetBitCount();
    if (!source.GetBufferPtr() || w <= 0 || h <= 0 || (bits != 8 && bits != 24 && bits != 32))
        return false;
    if (!target.CreateBitmap(w, h, 24, 0, nullptr))
        return false;
    RGBQUAD pal[256] = {};
    const int count = bits == 8 ? source.GetPallet(pal) : 0;
    for (int y = 0; y < h; ++y) {
        // Each bitmap steps by its own row width, since rows can be padded and the two depths
        // differ.
        const BYTE* from = source.GetBufferPtr() + static_cast<size_t>(y) * source.GetWidthBytes();
        BYTE* to = target.GetBufferPtr() + static_cast<size_t>(y) * target.GetWidthBytes();
        for (int x = 0; x < w; ++x, to += 3) {
            if (bits == 8) {
                const int i = from[x];
                // An index beyond the palette becomes black.
                const RGBQUAD q = i < count ? pal[i] : RGBQUAD{};
                to[0] = q.rgbBlue;
                to[1] = q.rgbGreen;
                to[2] = q.rgbRed;
            } else {
                // Steps 3 or 4 bytes per pixel; the fourth byte of a 32-bit pixel is dropped.
                const BYTE* p = from + static_cast<size_t>(x) * (bits / 8);
                to[0] = p[0];
                to[1] = p[1];
                to[2] = p[2];
            }
        }
    }
    return true;
}

void LoadSiegePicture(int shiro, CControlBmp& bmp)
{
    const int type = static_cast<WORD>(g_shiroInit[shiro].shiroType);
    // Remains in force when the type has the high bit but its record number is out of range.
    int code = SHIRO_PICTURE_NORMAL;
    if (const SHIRO_TYPE* t = ShiroType(shiro))
        code = t->picture;
    else if (!(type & 0x8000))
        code = type;
    if (const CControlBmp* picture = MapPicture(code)) {
        bmp.Duplicate(picture);
        return;
    }
    // Reached when the map holds no picture for the code; any code not named here gets the
    // ordinary castle.
    if (code == SHIRO_PICTURE_CHINA)
        g_pictureStore.LoadChina(bmp);
    else if (code == SHIRO_PICTURE_EUROPE)
        g_pictureStore.LoadEurope(bmp);
    else if (code == SHIRO_PICTURE_GENDAI)
        g_pictureStore.LoadGendai(bmp);
    else
        g_pictureStore.LoadShiro(bmp);
}

void LoadNavalPictures(int shiro, CControlBmp& background, CControlBmp& unitLeft, CControlBmp& unitRight,
                       CControlBmp& navy)
{
    if (const CControlBmp* large = MapPicture(g_pictureIds[5]))
        navy.Duplicate(large);
    else
        g_pictureStore.LoadSuigun(navy);
    // Fills all three pictures first, so each replacement below can fail and leave the standard
    // one in place.
    g_pictureStore.LoadKaisen(background, unitLeft, unitRight);
    const CControlBmp* left = MapPicture(g_pictureIds[8]);
    // Only 8-bit pictures are accepted, because the transparent colour below is looked up through
    // the palette.
    if (left && left->GetBitCount() == 8)
        unitLeft.Duplicate(left);
    const CControlBmp* right = MapPicture(g_pictureIds[7]);
    if (right && right->GetBitCount() == 8)
        unitRight.Duplicate(right);
    for (CControlBmp* unit : {&unitLeft, &unitRight}) {
        if (unit->GetBitCount() == 8 && unit->GetBufferPtr())
            SetTopLeftTransparent(*unit);
    }
    // A negative castle number keeps the standard background.
    if (shiro >= 0) {
        if (const SHIRO_TYPE* t = ShiroType(shiro)) {
            if (const CControlBmp* sea = MapPicture(t->navalPicture))
                CopyTo24Bits(*sea, background);
        }
    }
}

void LoadFieldBackground(int shiro, int month, CControlBmp& bmp)
{
    // Months 3 to 5 give 0, 6 to 8 give 1, 9 to 11 give 2, and the rest 3; month 10 is therefore
    // 2, autumn. The same number indexes fieldPicture and picks the standard picture below.
    const int season = month >= 3 && month <= 5 ? 0 : (month >= 6 && month <= 8 ? 1 : (month >= 9 && month <= 11 ? 2 : 3));
    if (shiro >= 0) {
        if (const SHIRO_TYPE* t = ShiroType(shiro)) {
            if (const CControlBmp* picture = MapPicture(t->fieldPicture[season])) {
                CopyTo24Bits(*picture, bmp);
                return;
            }
        }
    }
    switch (season) {
    case 0: g_pictureStore.LoadYasenSpring(bmp); break;
    case 1: g_pictureStore.LoadYasenSummer(bmp); break;
    case 2: g_pictureStore.LoadYasenAutumn(bmp); break;
    default: g_pictureStore.LoadYasenWinter(bmp); break;
    }
}
