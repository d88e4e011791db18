/*
 * Builds and refreshes the corps list of the corps dialogs. FillCorpsList makes the columns and
 * one row per corps, then leaves the cells after the name to RefreshCorpsList, which the dialogs
 * call again after a change. The row's item data is the corps index, and SummarizeCorps counts the
 * figures afresh from the world tables on each call.
 */
#include "CorpsList.h"

#include "BushouRows.h"
#include "CtrlDulMap.h"
#include "ScenarioTables.h"
#include "WordAssign.h"
#include "World.h"

const char* GundanPolicyName(int policy)
{
    // The low two bits choose the name and higher bits are masked off: 0x0102 & 3 is 2, giving 内政.
    // The mask also keeps the index within the four names.
    static const char* const names[] = {"待機", "侵攻", "内政", "侵攻・内政"};
    return names[policy & 3];
}

CorpsSummary SummarizeCorps(int k)
{
    CorpsSummary sum;
    for (int i = 0; i < g_bushouCount; ++i)
        sum.generals += g_bushou[i].gundan == k;
    int koku = 0;
    for (int s = 0; s < g_shiroCount; ++s)
        if (g_shiro[s].gundan == k) {
            ++sum.castles;
            koku += g_shiro[s].kokudaka;
        }
    // The remainder is padded to four digits: 120050 becomes 12 and 50, shown as 12万0050石.
    sum.koku.Format(ReplaceWordKoku("%d万%04d石"), koku / 10000, koku % 10000);
    ZoDulMap::CCtrlDulMap& map = GetMapCtrl();
    for (BYTE t : g_gundan[k].targetKuni) {
        // Empty target slots and numbers the map does not know are left out, without a stray
        // separator.
        if (t == GUNDAN_NO_TARGET || t >= map.m_KuniCount || map.m_pKuni == nullptr)
            continue;
        if (!sum.targets.IsEmpty())
            sum.targets += "・";
        sum.targets += map.KuniName(t);
    }
    return sum;
}

bool CorpsListClicked(LPARAM lParam, int listId, const CListCtrl& list, int& gundan)
{
    const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
    if (static_cast<int>(hdr->idFrom) != listId || hdr->code != NM_CLICK)
        return false;
    // A click beside the rows keeps the former corps, yet still counts as handled.
    if (SelectedCorps(list) >= 0)
        gundan = SelectedCorps(list);
    return true;
}

void RefreshCorpsList(CListCtrl& list, bool assets)
{
    for (int row = 0; row < list.GetItemCount(); ++row) {
        const int k = static_cast<int>(list.GetItemData(row));
        const CGundan& c = g_gundan[k];
        const CorpsSummary sum = SummarizeCorps(k);
        // Column 0 is the name. The counter lets the later cells move along with the optional guns
        // column: castles are column 4 with it and 3 without, as in FillCorpsList.
        int col = 1;
        CString cell;
        cell.Format("%d", sum.generals);
        list.SetItemText(row, col++, cell);
        cell.Format("%d", c.shikin);
        list.SetItemText(row, col++, cell);
        if (assets) {
            cell.Format("%d", c.teppou * g_heiUnit);
            list.SetItemText(row, col++, cell);
        }
        cell.Format("%d", sum.castles);
        list.SetItemText(row, col++, cell);
        list.SetItemText(row, col++, sum.koku);
        list.SetItemText(row, col++, GundanPolicyName(c.policy));
        list.SetItemText(row, col, sum.targets);
    }
}

void FillCorpsList(CListCtrl& list, bool assets)
{
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    int col = 0;
    list.InsertColumn(col++, "軍団名", LVCFMT_LEFT, 120);
    list.InsertColumn(col++, ReplaceWordBushou("武将数"), LVCFMT_LEFT, 50);
    list.InsertColumn(col++, "資金", LVCFMT_LEFT, 80);
    if (assets)
        list.InsertColumn(col++, ReplaceWordTeppou("未配備鉄砲"), LVCFMT_LEFT, 80);
    list.InsertColumn(col++, ReplaceWordShiro("所領城数"), LVCFMT_LEFT, 72);
    list.InsertColumn(col++, ReplaceWordKokudaka("所領石高"), LVCFMT_LEFT, 80);
    list.InsertColumn(col++, "行動指示", LVCFMT_LEFT, assets ? 70 : 80);
    list.InsertColumn(col++, "担当国", LVCFMT_LEFT, 180);
    for (int i = 0; i < g_bushouCount; ++i) {
        const CBushou& b = g_bushou[i];
        // A general gets a row if he leads the corps he belongs to, so each corps appears once.
        // The range check must come before the g_gundan lookup.
        if (GetTopDaimyou(b.daimyou) != g_playerDaimyou || b.gundan < 0 || b.gundan >= GUNDAN_MAX ||
            g_gundan[b.gundan].gundanchou != i)
            continue;
        CString name;
        name.Format("%s 軍団", b.name);
        const int row = list.InsertItem(list.GetItemCount(), name);
        list.SetItemData(row, static_cast<DWORD_PTR>(b.gundan));
    }
    RefreshCorpsList(list, assets);
}
