/*
 * Decides where a move may start and where it may go, then records the order on the generals.
 * CheckMoveSource judges the clicked castle, CalcMoveCosts fills a cost array from it, and
 * CheckMoveDestination reads that array, so the three calls need the same clan and the same water
 * or land choice. OrderMove repeats none of these checks.
 */
#include "MoveOrder.h"

#include "RouteCost.h"
#include "WordAssign.h"
#include "World.h"

MOVE_SOURCE CheckMoveSource(int daimyou, int shiro, bool byWater)
{
    MOVE_SOURCE result;
    const CShiro& s = g_shiro[shiro];
    // Tested before ownership, so a castle without a water route gets this refusal whoever holds
    // it.
    if (byWater && !(g_shiroInit[shiro].flags & SHIRO_FLAG_WATER_ROUTE)) {
        result.refusal = ReplaceWordSuiro("水路がありません");
        return result;
    }
    // Compared through the top clan, so a castle of a subordinate clan counts as the player's
    // side.
    if (GetTopDaimyou(s.daimyou) == daimyou) {
        if (!byWater && s.houiBushouCount > 0)
            result.refusal = ReplaceWordShiro("包囲されている城からは移動できません");
        else if (byWater && s.fuusaDaimyou != -1)
            result.refusal = ReplaceWordSuiro(ReplaceWordShiro("水路封鎖されている城からは移動できません"));
        else
            result.selectable = true;
        return result;
    }
    // A castle of another side is a source just for its besiegers; otherwise the result stays
    // unselectable with no text to show.
    if (s.houiDaimyou >= 0 && GetTopDaimyou(s.houiDaimyou) == daimyou) {
        result.selectable = true;
        result.besiegerMove = true;
    }
    return result;
}

void CalcMoveCosts(int daimyou, int source, bool byWater, short* costs)
{
    CalcRouteCost(daimyou, 0, source, costs, byWater ? ROUTE_TYPE_SEA : ROUTE_TYPE_LAND);
}

CString CheckMoveDestination(int daimyou, int destination, bool byWater, const short* costs)
{
    const CShiro& s = g_shiro[destination];
    if (GetTopDaimyou(s.daimyou) != daimyou)
        return ReplaceWordShiro(ReplaceWordDaimyouke("当家または臣従大名家の城以外には移動できません"));
    if (!byWater && s.houiBushouCount > 0)
        return ReplaceWordShiro("包囲されている城には移動できません");
    if (byWater && s.fuusaDaimyou != -1)
        return ReplaceWordSuiro(ReplaceWordShiro("水路封鎖されている城には移動できません"));
    // A cost equal to the limit still passes.
    if (costs[destination] > g_distanceLimit)
        return byWater ? ReplaceWordSuiro("距離が遠すぎるか、経路が水路で接続されていません")
                       : ReplaceWordRikuro("距離が遠すぎるか、経路が陸路で接続されていません");
    return CString();
}

void OrderMove(const std::vector<int>& bushou, int destination)
{
    for (int i : bushou) {
        CBushou& b = g_bushou[i];
        // Clears one bit and sets another in a single write; the general's other flags survive.
        b.flags = static_cast<WORD>((b.flags & ~BUSHOU_FLAG_BESIEGING) | BUSHOU_FLAG_ORDERED);
        b.moveTarget = static_cast<short>(destination);
    }
}
