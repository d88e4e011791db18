#include "TeppouDelivery.h"

#include "WordAssign.h"
#include "World.h"

#include <algorithm>
#include <climits>

namespace {

bool IsDue(const TEPPOU_ORDER& order) { return order.amount != 0 && order.months <= 1; }

CString Words(LPCSTR text) { return ReplaceWordChou(ReplaceWordTeppou(text)); }

}  // namespace

GameGunNotice MakeGunNotice(int daimyou)
{
    const CDaimyou& d = g_daimyou[daimyou];
    GameGunNotice notice;
    CString line;
    if (d.teppouSeisan != 0) {
        line.Format(Words("%d挺の鉄砲を生産しました"), d.teppouSeisan * g_heiUnit);
        notice.text += static_cast<LPCSTR>(line);
        notice.text += "\r\n";
    }
    const int markets = std::min(std::max(g_teppouKounyuuCount, 0), TEPPOU_KOUNYUU_MAX);
    for (int m = 0; m < markets; ++m) {
        if (!IsDue(d.teppouOrders[m]))
            continue;
        line.Format(Words("%sから%d挺の鉄砲を調達しました"), g_teppouKounyuu[m].name,
                    d.teppouOrders[m].amount * g_heiUnit);
        notice.text += static_cast<LPCSTR>(line);
        notice.text += "\r\n";
    }
    line.Format(Words("未配備鉄砲数が %d挺 になりました"), d.teppou * g_heiUnit);
    notice.stock = static_cast<LPCSTR>(line);
    return notice;
}

void DeliverTeppou()
{
    const int clans = std::min(g_activeDaimyouCount, DAIMYOU_MAX);
    bool delivered = false;
    for (int i = 0; i < clans; ++i) {
        CDaimyou& d = g_daimyou[i];
        if (d.toushu == TOUSHU_EXTINCT)
            continue;
        long long stock = 0LL + d.teppou + d.teppouSeisan;
        for (const TEPPOU_ORDER& order : d.teppouOrders)
            if (IsDue(order)) {
                stock += order.amount;
                if (i == g_playerDaimyou)
                    delivered = true;
            }
        d.teppou = static_cast<int>(std::min<long long>(stock, INT_MAX));
    }
    const int player = g_playerDaimyou;
    if (player >= 0 && player < clans && !g_autoRunning &&
        (g_daimyou[player].teppouSeisan != 0 || delivered))
        GameUi().ShowGunAcquired(MakeGunNotice(player));
    for (int i = 0; i < clans; ++i) {
        CDaimyou& d = g_daimyou[i];
        d.teppouSeisan = 0;
        for (TEPPOU_ORDER& order : d.teppouOrders) {
            if (order.amount == 0)
                continue;
            --order.months;
            if (order.months <= 0)
                order.amount = 0;
        }
    }
}
