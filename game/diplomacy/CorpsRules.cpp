/*
 * Works directly on the global world tables: a corps is a slot of g_gundan, and generals and
 * castles point to it by index. An operation runs its checks first and returns the refusal before
 * it writes, so an empty CString means the tables were updated. Targets have a rule of their own:
 * a province is added only next to one already chosen, and removing one prunes those left
 * isolated.
 */
#include "CorpsRules.h"

#include "RouteCost.h"
#include "WordAssign.h"
#include "World.h"

int FindFreeGundan()
{
    // A slot counts as free by its gundanchou alone; the other fields may still hold the values of
    // an earlier corps.
    for (int k = 0; k < GUNDAN_MAX; ++k)
        if (g_gundan[k].gundanchou == -1)
            return k;
    return -1;
}

CString AppointGundanchou(int bushou)
{
    const int player = g_playerDaimyou;
    CBushou& g = g_bushou[bushou];
    if (player >= 0 && g_daimyou[player].toushu == bushou)
        return "当主は軍団長には任命できません";
    // A BUSHOU_GUEST passes whatever his daimyou field holds; other generals must belong to the
    // player's own clan.
    if (g.status != BUSHOU_GUEST && g.daimyou != player)
        return ReplaceWordBushou(ReplaceWordDaimyouke("臣従大名家の武将は軍団長には任命できません"));
    const int k = FindFreeGundan();
    if (k < 0)
        return "軍団数が多すぎます";
    CGundan& c = g_gundan[k];
    g.gundan = static_cast<short>(k);
    c.gundanchou = bushou;
    c.shikin = 0;
    c.teppou = 0;
    c.daimyou = player;
    c.policy = 0;
    // Old targets must go, because ToggleTargetKuni would count them as taken by this corps once
    // the slot has a leader.
    for (BYTE& t : c.targetKuni)
        t = GUNDAN_NO_TARGET;
    return CString();
}

namespace {

bool AdjacentToOtherTarget(const CGundan& c, int slot)
{
    for (int j = 0; j < GUNDAN_TARGET_KUNI_MAX; ++j)
        if (j != slot && c.targetKuni[j] != GUNDAN_NO_TARGET &&
            IsKuniAdjacent(c.targetKuni[slot], c.targetKuni[j]))
            return true;
    return false;
}

}  // namespace

CString ToggleTargetKuni(int gundan, int kuni)
{
    CGundan& c = g_gundan[gundan];
    for (int i = 0; i < GUNDAN_TARGET_KUNI_MAX; ++i) {
        if (c.targetKuni[i] != kuni)
            continue;
        c.targetKuni[i] = GUNDAN_NO_TARGET;
        // Prunes from the last slot down. With A, B, C where only B borders the other two,
        // removing B drops C (two left, not adjacent) and then keeps A, since it is the last one.
        for (int j = GUNDAN_TARGET_KUNI_MAX - 1; j >= 0; --j) {
            // Recounted for each slot because an earlier pass may have cleared one.
            int left = 0;
            for (BYTE t : c.targetKuni)
                left += t != GUNDAN_NO_TARGET;
            if (c.targetKuni[j] != GUNDAN_NO_TARGET && left > 1 && !AdjacentToOtherTarget(c, j))
                c.targetKuni[j] = GUNDAN_NO_TARGET;
        }
        return CString();
    }
    for (int k = 0; k < GUNDAN_MAX; ++k) {
        const CGundan& o = g_gundan[k];
        if (o.gundanchou < 0 || o.daimyou != g_playerDaimyou)
            continue;
        for (BYTE t : o.targetKuni)
            if (t == kuni)
                return "既に他の軍団の担当国です（重複指定不可）";
    }
    // The first target may lie anywhere; a later one must border at least one target already held.
    bool any = false, adjacent = false;
    for (BYTE t : c.targetKuni) {
        if (t == GUNDAN_NO_TARGET)
            continue;
        any = true;
        adjacent = adjacent || IsKuniAdjacent(kuni, t);
    }
    if (any && !adjacent)
        return "経路で隣接していない国は指定できません";
    for (BYTE& t : c.targetKuni) {
        if (t == GUNDAN_NO_TARGET) {
            t = static_cast<BYTE>(kuni);
            return CString();
        }
    }
    return "担当国は４カ国までしか指定できません";
}

CString PayGundanShikin(int gundan, int amount)
{
    CDaimyou& d = g_daimyou[g_gundan[gundan].daimyou];
    if (d.shikin < 1)
        return ReplaceWordDaimyouke("大名家の資金がありません");
    if (amount < 0)
        return "マイナス値は無効です";
    // Asking for more than there is moves what there is: 800 asked of 500 moves 500.
    if (amount > d.shikin)
        amount = d.shikin;
    d.shikin -= amount;
    g_gundan[gundan].shikin += amount;
    return CString();
}

CString CollectGundanShikin(int gundan, int amount)
{
    CGundan& c = g_gundan[gundan];
    if (c.shikin < 1)
        return "軍団の資金がありません";
    if (amount < 0)
        return "マイナス値は無効です";
    if (amount > c.shikin)
        amount = c.shikin;
    c.shikin -= amount;
    g_daimyou[c.daimyou].shikin += amount;
    return CString();
}

CString GiveGundanTeppou(int gundan, int number)
{
    CGundan& c = g_gundan[gundan];
    CDaimyou& d = g_daimyou[c.daimyou];
    if (d.teppou < 1)
        return ReplaceWordTeppou(ReplaceWordDaimyouke("大名家の未配備鉄砲がありません"));
    if (number < 0)
        return "マイナス値は無効です";
    // The fallback to 1 keeps the remainder and the division below from dividing by zero.
    const int unit = g_heiUnit > 0 ? g_heiUnit : 1;
    if (number % unit != 0) {
        CString text;
        text.Format("%dの倍数で指定してください", unit);
        return text;
    }
    // Stocks are kept in units, not single guns: with a unit of 50, 150 guns are 3 units, cut to 2
    // if the clan holds only 2.
    int units = number / unit;
    if (units > d.teppou)
        units = d.teppou;
    d.teppou -= units;
    c.teppou += units;
    return CString();
}

CString JoinGundan(int gundan, int bushou)
{
    if (g_playerDaimyou >= 0 && g_daimyou[g_playerDaimyou].toushu == bushou)
        return ReplaceWordDaimyouke("当主は軍団には編入できません\n（臣従大名家当主は可能）");
    g_bushou[bushou].gundan = static_cast<short>(gundan);
    return CString();
}

bool ToggleFiefShiro(int gundan, int shiro)
{
    const int player = g_playerDaimyou;
    CShiro& s = g_shiro[shiro];
    if (player < 0 || s.daimyou != player)
        return false;
    // gundan and shireikan change together, so the castle's lord matches the corps it belongs to.
    if (s.gundan == -1) {
        s.gundan = static_cast<short>(gundan);
        s.shireikan = static_cast<short>(g_gundan[gundan].gundanchou);
        return true;
    }
    if (s.gundan == gundan) {
        s.gundan = -1;
        s.shireikan = static_cast<short>(g_daimyou[player].toushu);
        return true;
    }
    return false;
}
