// Colour classes of clans and castles relative to the viewpoint clan, as the
// map windows show them.
#pragma once

#include "ZoBase.h"

// Road palette entries of the 8-bit work bitmaps (entry 0 is transparent).
enum {
    ROADPAL_BROAD = 1,
    ROADPAL_NARROW = 2,
    ROADPAL_UNUSED = 3,
    ROADPAL_SEA = 4,
    ROADPAL_OWN = 5,          // relation classes 5-11 follow
};
// The 256-entry road palette (entries beyond 11 black).
const RGBQUAD* RoadPalette();

// Relation class 5-11 of clan `clan` seen from clan `view`: 5 itself, 6
// vassalage, 7 no relation, 8 non-aggression, 9 subordination, 10 coalition,
// 11 sworn enemy. Without a viewpoint or for a clan outside the table: 7.
int GetRelationClass(int view, int clan);

// Castle colour classes (index of the castle type's map pictures).
enum {
    SHIRO_CLASS_OWN = 0,
    SHIRO_CLASS_NOTHING = 1,
    SHIRO_CLASS_ENEMY = 2,
    SHIRO_CLASS_FUSEN = 3,
    SHIRO_CLASS_JUUZOKU = 4,
    SHIRO_CLASS_SHINJUU = 5,
    SHIRO_CLASS_FAR = 6,
    SHIRO_CLASS_COUNT = 7,
};
// Class of a castle owned by `owner` seen from `view`. distant: the castle lies
// beyond one month's travel and the distance display is on (own and
// vassal-type castles then take SHIRO_CLASS_FAR). Coalition partners count
// as non-aggression allies; an ownerless castle, a missing viewpoint or an
// unknown code gives "no relation".
int GetShiroClass(int view, int owner, bool distant);
// Box colour of a castle class.
COLORREF ShiroClassColor(int shiroClass);

// National map: colour of a castle owned by `owner` for clan `view`; `own`
// for the clan's own castles (and for every castle without a viewpoint). An
// ownerless castle has no relation.
COLORREF NationalRelationColor(int view, int owner, COLORREF own);
