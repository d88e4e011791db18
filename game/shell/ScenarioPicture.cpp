#include "ScenarioPicture.h"

#include "CtrlDulMap.h"
#include "ScenarioTables.h"

namespace {

bool CopyMapPicture(ZoBmp::CControlBmp& bmp, int id)
{
    ZoDulMap::CCtrlDulMap& map = GetMapCtrl();
    return id >= 0 && !(id & 0x8000) && id < map.m_ImageCount && id < ZoDulMap::DULMAP_MAX_IMAGES &&
           map.m_Image[id].GetBufferPtr() && bmp.Duplicate(&map.m_Image[id]);
}

}  // namespace

void LoadScenarioPicture(ZoBmp::CControlBmp& bmp, int key,
                         void (CPictureStore::*standard)(ZoBmp::CControlBmp&))
{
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
    if (bmp.GetHbmp())
        ::SendDlgItemMessageA(dialog, id, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bmp.GetHbmp()));
}

void ShowScenarioPicture(HWND dialog, int id, ZoBmp::CControlBmp& bmp, int key,
                         void (CPictureStore::*standard)(ZoBmp::CControlBmp&))
{
    LoadScenarioPicture(bmp, key, standard);
    ShowPicture(dialog, id, bmp);
}
#endif
