#include "ScenarioPicture.h"

#include "CtrlDulMap.h"
#include "ScenarioTables.h"

void LoadScenarioPicture(ZoBmp::CControlBmp& bmp, int key,
                         void (CPictureStore::*standard)(ZoBmp::CControlBmp&))
{
    const int id = key >= 0 && key < PICTURE_ID_COUNT ? g_pictureIds[key] : -1;
    ZoDulMap::CCtrlDulMap& map = GetMapCtrl();
    if (id >= 0 && !(id & 0x8000) && id < map.m_ImageCount && id < ZoDulMap::DULMAP_MAX_IMAGES &&
        map.m_Image[id].GetBufferPtr() && bmp.Duplicate(&map.m_Image[id]))
        return;
    if (standard)
        (g_pictureStore.*standard)(bmp);
}
