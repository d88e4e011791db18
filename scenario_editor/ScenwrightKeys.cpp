/*
 * Maps the name of a scenario header key to a row that tells how its value is handled: a kind, a
 * printf format for the line, and either a pointer to the document member that holds it or a small
 * index. The rows hold pointers to members, not to data, so one constant table serves any
 * CScenwrightDoc and a caller must combine the pointer with a document. The table is private to
 * this unit and is reached through a lookup by name.
 */
#include "ScenwrightKeys.h"

#include "ScenwrightDoc.h"

#include <cstring>

namespace Scenwright {

namespace {

using D = CScenwrightDoc;

// The kind decides which of the other columns count. KEY_INT rows fill the first member pointer,
// KEY_SWITCH rows the second and KEY_TEXT rows the third. Road costs and pictures leave all three
// null and use the last number instead, so RoadCostSea is entry 3 of its group. A null format must
// not reach a printf call. TekiJouTsuuka has neither format nor member, yet its row keeps the key
// distinct from an unknown one.
const HeaderKeyRow kRows[] = {
    {"Title", KEY_TEXT, "Title : \"%s\"\r\n", nullptr, nullptr, &D::m_title, 0},
    {"MainMapKakudai", KEY_MAIN_MAP, "MainMapKakudai : %d, %d, %d, %d\r\n", nullptr, nullptr, nullptr, 0},
    {"StartYear", KEY_INT, "StartYear\t: %d\r\n", &D::m_startYear, nullptr, nullptr, 0},
    {"StartMonth", KEY_INT, "StartMonth\t: %d\r\n", &D::m_startMonth, nullptr, nullptr, 0},
    {"HeiUnit", KEY_HEI_UNIT, "HeiUnit\t\t: %d\r\n", &D::m_heiUnit, nullptr, nullptr, 0},
    {"ShiroDotSize", KEY_INT, "ShiroDotSize\t: %d\r\n", &D::m_shiroDotSize, nullptr, nullptr, 0},
    {"ShiroHyourouMax", KEY_INT, "ShiroHyourouMax\t: %d\r\n", &D::m_shiroHyourouMax, nullptr, nullptr, 0},
    {"UchijiniKakuritsu", KEY_INT, "UchijiniKakuritsu\t: %d\r\n", &D::m_uchijiniKakuritsu, nullptr, nullptr, 0},
    {"SeppukuKakuritsu", KEY_INT, "SeppukuKakuritsu\t: %d\r\n", &D::m_seppukuKakuritsu, nullptr, nullptr, 0},
    {"BushouHojuu", KEY_SWITCH, "BushouHojuu\t: %s\r\n", nullptr, &D::m_bushouHojuu, nullptr, 0},
    {"JuuzokuJoukenHosei", KEY_INT, "JuuzokuJoukenHosei\t: %d\r\n", &D::m_juuzokuJoukenHosei, nullptr, nullptr, 0},
    {"ShinjuuJoukenHosei", KEY_INT, "ShinjuuJoukenHosei\t: %d\r\n", &D::m_shinjuuJoukenHosei, nullptr, nullptr, 0},
    {"DokuritsuJoukenHosei", KEY_INT, "DokuritsuJoukenHosei\t: %d\r\n", &D::m_dokuritsuJoukenHosei, nullptr, nullptr, 0},
    {"Kishuu", KEY_SWITCH, "Kishuu\t: %s\r\n", nullptr, &D::m_kishuu, nullptr, 0},
    {"Keiryaku", KEY_SWITCH, "Keiryaku\t: %s\r\n", nullptr, &D::m_keiryaku, nullptr, 0},
    {"DistanceLimit", KEY_DISTANCE, "DistanceLimit\t: %d\r\n", &D::m_distanceLimit, nullptr, nullptr, 0},
    {"TekiJouTsuuka", KEY_DROPPED_SWITCH, nullptr, nullptr, nullptr, nullptr, 0},
    {"StandardAge", KEY_INT, "StandardAge\t: %d\r\n", &D::m_standardAge, nullptr, nullptr, 0},
    {"MapMinWidth", KEY_INT, "MapMinWidth\t: %d\r\n", &D::m_mapMinWidth, nullptr, nullptr, 0},
    {"RoadCostBroad", KEY_ROAD_COST, "RoadCostBroad\t\t: %d\r\n", nullptr, nullptr, nullptr, 0},
    {"RoadCostNarrow", KEY_ROAD_COST, "RoadCostNarrow\t\t: %d\r\n", nullptr, nullptr, nullptr, 1},
    {"RoadCostMountain", KEY_ROAD_COST, "RoadCostMountain\t: %d\r\n", nullptr, nullptr, nullptr, 2},
    {"RoadCostSea", KEY_ROAD_COST, "RoadCostSea\t\t\t: %d\r\n", nullptr, nullptr, nullptr, 3},
    {"ShiroOffset", KEY_SHIRO_OFFSET, nullptr, nullptr, nullptr, nullptr, 0},
    {"ShiroNameOffset", KEY_NAME_OFFSET, nullptr, &D::m_shiroNameOffset, nullptr, nullptr, 0},
    {"DaimyouNameOffset", KEY_NAME_OFFSET, nullptr, &D::m_daimyouNameOffset, nullptr, nullptr, 0},
    {"KouzanPicture", KEY_PICTURE, "KouzanPicture\t\t\t: %s\r\n", nullptr, nullptr, nullptr, 0},
    {"KouekisenPicture", KEY_PICTURE, "KouekisenPicture\t\t: %s\r\n", nullptr, nullptr, nullptr, 1},
    {"KouekisenReturnPicture", KEY_PICTURE, "KouekisenReturnPicture\t: %s\r\n", nullptr, nullptr, nullptr, 2},
    {"GunsenPicture", KEY_PICTURE, "GunsenPicture\t\t\t: %s\r\n", nullptr, nullptr, nullptr, 3},
    {"GunsenCompletePicture", KEY_PICTURE, "GunsenCompletePicture\t: %s\r\n", nullptr, nullptr, nullptr, 4},
    {"GunsenLargePicture", KEY_PICTURE, "GunsenLargePicture\t\t: %s\r\n", nullptr, nullptr, nullptr, 5},
    {"TeppouPicture", KEY_PICTURE, "TeppouPicture\t\t\t: %s\r\n", nullptr, nullptr, nullptr, 6},
    {"GunsenUnitPictureR", KEY_PICTURE, "GunsenUnitPictureR\t\t: %s\r\n", nullptr, nullptr, nullptr, 7},
    {"GunsenUnitPictureL", KEY_PICTURE, "GunsenUnitPictureL\t\t: %s\r\n", nullptr, nullptr, nullptr, 8},
    {"BGM", KEY_BGM, "BGM\t: \"%s\", \"%s\"\r\n", nullptr, nullptr, nullptr, 0},
    {"OpeningImg", KEY_TEXT, "OpeningImg\t: \"%s\"\r\n", nullptr, nullptr, &D::m_openingImg, 0},
    {"EndingImg", KEY_TEXT, "EndingImg\t: \"%s\"\r\n", nullptr, nullptr, &D::m_endingImg, 0},
};

}  // namespace

// The match is exact and case-sensitive: "RoadCostSea" finds its row, "roadcostsea" does not. The
// key must be a terminated, non-null string. The result points into the constant table, so it
// stays valid for the whole run and is not freed by the caller.
const HeaderKeyRow* FindHeaderKey(const char* key)
{
    // The loop variable has to be a reference, since the address of a copy would dangle after
    // return. If a key were listed twice, the earlier row would win.
    for (const HeaderKeyRow& row : kRows)
        if (std::strcmp(row.key, key) == 0)
            return &row;
    // An empty key also ends here, as no row has an empty name. Callers must test for null before
    // reading the row.
    return nullptr;
}

}  // namespace Scenwright
