/*
 * Chooses between pictures held by the map control and the picture store's built-in ones, and
 * shows them in dialog controls. The loaders fill a caller-owned bitmap; the Show functions hand
 * its handle to a static control, resizing the dialog around it if asked.
 */
#include "ScenarioPicture.h"

#include "CtrlDulMap.h"
#include "ScenarioTables.h"

#include <algorithm>

namespace {

bool CopyMapPicture(ZoBmp::CControlBmp& bmp, int id)
{
    ZoDulMap::CCtrlDulMap& map = GetMapCtrl();
    // The range tests come before the array access, and an image without a buffer counts as
    // missing.
    return id >= 0 && !(id & 0x8000) && id < map.m_ImageCount && id < ZoDulMap::DULMAP_MAX_IMAGES &&
           map.m_Image[id].GetBufferPtr() && bmp.Duplicate(&map.m_Image[id]);
}

}  // namespace

void LoadScenarioPicture(ZoBmp::CControlBmp& bmp, int key,
                         void (CPictureStore::*standard)(ZoBmp::CControlBmp&))
{
    // A key outside the table becomes -1, which CopyMapPicture refuses, so it takes the same
    // fallback as a missing picture.
    if (CopyMapPicture(bmp, key >= 0 && key < PICTURE_ID_COUNT ? g_pictureIds[key] : -1))
        return;
    if (standard)
        (g_pictureStore.*standard)(bmp);
}

void LoadShiroPicture(ZoBmp::CControlBmp& bmp, int code)
{
    if (!(code & 0x8000)) {
        CopyMapPicture(bmp, code);
        return;
    }
    // The mask lets a sign-extended code match too: -32768 becomes 0x8000.
    switch (code & 0xFFFF) {
    case SHIRO_PICTURE_CHINA: g_pictureStore.LoadChina(bmp); break;
    case SHIRO_PICTURE_EUROPE: g_pictureStore.LoadEurope(bmp); break;
    case SHIRO_PICTURE_GENDAI: g_pictureStore.LoadGendai(bmp); break;
    default: g_pictureStore.LoadShiro(bmp); break;
    }
}

#ifdef ZO_WINDOWS
void ShowPicture(HWND dialog, int id, const ZoBmp::CControlBmp& bmp)
{
    // The control is given the bitmap's own handle, so bmp must outlive its display there.
    if (bmp.GetHbmp())
        ::SendDlgItemMessageA(dialog, id, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bmp.GetHbmp()));
}

namespace {

RECT RectInDialog(HWND dialog, HWND control)
{
    RECT r;
    ::GetWindowRect(control, &r);
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

}  // namespace

void ShowPictureWhole(HWND dialog, int id, const ZoBmp::CControlBmp& bmp)
{
    HWND picture = ::GetDlgItem(dialog, id);
    if (!picture || !bmp.GetHbmp())
        return;
    // Measured before the image is set, since a static control may resize itself to a new bitmap.
    const RECT old = RectInDialog(dialog, picture);
    RECT client;
    ::GetClientRect(dialog, &client);
    const int margin = std::max(0L, client.right - old.right);
    ShowPicture(dialog, id, bmp);
    // The control's border stays around the picture.
    RECT outer, inner;
    ::GetWindowRect(picture, &outer);
    ::GetClientRect(picture, &inner);
    // Outer minus client size is the border, added so that the client area fits the picture
    // exactly.
    const int width = bmp.GetWidth() + (outer.right - outer.left) - inner.right;
    const int height = bmp.GetHeight() + (outer.bottom - outer.top) - inner.bottom;
    const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    ::SetWindowPos(picture, nullptr, old.left, old.top, width, height, flags);
    const int taller = std::max(0L, old.top + height - old.bottom);
    // For example, a control from 10 to 110 in a client 130 wide has margin 20; a new width of 200
    // gives wider = 10 + 200 + 20 - 130 = 100. Smaller pictures give 0, so the dialog never
    // shrinks.
    const int wider = std::max(0L, old.left + width + margin - client.right);
    for (HWND c = ::GetWindow(dialog, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
        const RECT r = RectInDialog(dialog, c);
        // The old bottom decides which controls move; half of wider keeps a centred row centred.
        if (c != picture && r.top >= old.bottom)
            ::SetWindowPos(c, nullptr, r.left + wider / 2, r.top + taller, 0, 0, flags | SWP_NOSIZE);
    }
    RECT frame;
    ::GetWindowRect(dialog, &frame);
    ::SetWindowPos(dialog, nullptr, 0, 0, frame.right - frame.left + wider, frame.bottom - frame.top + taller,
                   flags | SWP_NOMOVE);
}

void ShowScenarioPicture(HWND dialog, int id, ZoBmp::CControlBmp& bmp, int key,
                         void (CPictureStore::*standard)(ZoBmp::CControlBmp&))
{
    LoadScenarioPicture(bmp, key, standard);
    ShowPicture(dialog, id, bmp);
}
#endif
