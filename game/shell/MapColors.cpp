/*
 * Turns the relation between a viewpoint clan and another clan into palette indexes, castle
 * classes and colours. The three relation functions settle the clan itself and indexes outside the
 * clan table first, then switch on the code from the viewpoint toward the other clan. A code of no
 * relation takes one more step, through the other clan's top clan. Only the viewpoint's side of
 * the relation is read, so swapping the arguments may give another answer.
 */
#include "MapColors.h"

#include "World.h"

namespace {

bool IsClan(int d)
{
    return d >= 0 && d < DAIMYOU_MAX;
}

// view's relation code toward clan d.
int CodeToward(int view, int d)
{
    // Neither index is checked here, so callers must pass both through IsClan first.
    return RelationCode(g_daimyou[view].relation[d]);
}

// Code 1 counts as sworn enmity when the viewpoint is sworn enemy of the
// clan's top clan.
bool EnemyOfTop(int view, int d)
{
    const int top = GetTopDaimyou(d);
    return IsClan(top) && CodeToward(view, top) == REL_SHUKUTEKI;
}

struct PaletteTable {
    RGBQUAD entries[256] = {};
    PaletteTable()
    {
        static const COLORREF kColors[12] = {
            RGB(0, 0, 0),      RGB(230, 215, 150), RGB(206, 153, 81), RGB(180, 114, 69),
            RGB(0, 255, 255),  RGB(50, 60, 255),   RGB(20, 20, 160),  RGB(255, 50, 50),
            RGB(50, 200, 50),  RGB(200, 200, 30),  RGB(255, 160, 30), RGB(150, 0, 0),
        };
        for (int i = 0; i < 12; ++i) {
            // Copied member by member because COLORREF keeps red in its low byte while RGBQUAD
            // starts with blue.
            entries[i].rgbRed = GetRValue(kColors[i]);
            entries[i].rgbGreen = GetGValue(kColors[i]);
            entries[i].rgbBlue = GetBValue(kColors[i]);
        }
    }
};

}  // namespace

const RGBQUAD* RoadPalette()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // pointer.
    static const PaletteTable s_table;
    return s_table.entries;
}

int GetRelationClass(int view, int clan)
{
    if (!IsClan(view) || !IsClan(clan))
        return 7;
    if (clan == view)
        return 5;
    // The result doubles as a road palette index: 11 picks RGB(150, 0, 0) and 7 picks RGB(255, 50,
    // 50).
    switch (CodeToward(view, clan)) {
    case REL_SHUKUTEKI: return 11;
    case REL_NOTHING: return EnemyOfTop(view, clan) ? 11 : 7;
    case REL_FUSEN: return 8;
    case REL_JUUZOKU: case REL_JUUZOKU_SHUKA: case REL_JUUZOKU_DOUSHUKA: return 9;
    case REL_SHINJUU: case REL_SHINJUU_SHUKA: case REL_SHINJUU_DOUSHUKA: return 6;
    case REL_RENGOU: case REL_RENGOU_MEISHU: return 10;
    default: return 7;
    }
}

int GetShiroClass(int view, int owner, bool distant)
{
    if (!IsClan(view) || !IsClan(owner))
        return SHIRO_CLASS_NOTHING;
    if (owner == view)
        return distant ? SHIRO_CLASS_FAR : SHIRO_CLASS_OWN;
    switch (CodeToward(view, owner)) {
    case REL_SHUKUTEKI: return SHIRO_CLASS_ENEMY;
    case REL_NOTHING: return EnemyOfTop(view, owner) ? SHIRO_CLASS_ENEMY : SHIRO_CLASS_NOTHING;
    case REL_FUSEN: return SHIRO_CLASS_FUSEN;
    case REL_JUUZOKU: case REL_JUUZOKU_SHUKA: case REL_JUUZOKU_DOUSHUKA: return SHIRO_CLASS_JUUZOKU;
    case REL_SHINJUU: case REL_SHINJUU_SHUKA: case REL_SHINJUU_DOUSHUKA:
        return distant ? SHIRO_CLASS_FAR : SHIRO_CLASS_SHINJUU;
    case REL_RENGOU: case REL_RENGOU_MEISHU: return SHIRO_CLASS_FUSEN;
    default: return SHIRO_CLASS_NOTHING;
    }
}

COLORREF ShiroClassColor(int shiroClass)
{
    static const COLORREF kBox[SHIRO_CLASS_COUNT] = {
        RGB(60, 70, 255), RGB(255, 50, 50), RGB(150, 0, 0),   RGB(50, 200, 50),
        RGB(200, 200, 30), RGB(20, 20, 160), RGB(160, 160, 160),
    };
    // An index outside the table falls back to the SHIRO_CLASS_NOTHING colour.
    return shiroClass >= 0 && shiroClass < SHIRO_CLASS_COUNT ? kBox[shiroClass] : kBox[1];
}

COLORREF NationalRelationColor(int view, int owner, COLORREF own)
{
    // This has to precede the IsClan test, which view -1 fails and which would return the red
    // below instead of own.
    if (view == -1 || owner == view)
        return own;
    if (!IsClan(view) || !IsClan(owner))
        return RGB(255, 50, 50);
    switch (CodeToward(view, owner)) {
    case REL_SHUKUTEKI: return RGB(150, 0, 0);
    case REL_NOTHING: return EnemyOfTop(view, owner) ? RGB(150, 0, 0) : RGB(255, 50, 50);
    case REL_FUSEN: return RGB(50, 255, 50);
    case REL_JUUZOKU: case REL_JUUZOKU_SHUKA: case REL_JUUZOKU_DOUSHUKA: return RGB(255, 255, 30);
    case REL_SHINJUU: case REL_SHINJUU_SHUKA: case REL_SHINJUU_DOUSHUKA: return RGB(20, 20, 160);
    case REL_RENGOU: case REL_RENGOU_MEISHU: return RGB(255, 160, 30);
    default: return RGB(255, 50, 50);
    }
}
