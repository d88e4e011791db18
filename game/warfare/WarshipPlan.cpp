/*
 * Keeps the rules for ordering war ships and collects the rows of the ship list. A castle's order
 * is packed into gunsenOrder, the ship count in the low four bits and the months left above them.
 * Room limits what a row may add, and Apply writes the planned counts and charges the clan.
 * ListWarships does not use the plan and changes nothing.
 */
#include "WarshipPlan.h"

#include "GameUi.h"
#include "Rounding.h"
#include "ScenarioTables.h"
#include "TurnFlowUtil.h"
#include "World.h"

#include <algorithm>

// Three ships ordered this month are stored as 4 * 16 + 3 = 67: the mask gives 3, and the shift in
// WarshipMonthsLeft gives 4.
int WarshipsOrdered(int shiro) { return g_shiro[shiro].gunsenOrder & 0x0F; }

int WarshipMonthsLeft(int shiro) { return g_shiro[shiro].gunsenOrder >> 4; }

bool WarshipOrderOpen(int shiro)
{
    return WarshipsOrdered(shiro) == 0 || WarshipMonthsLeft(shiro) == WARSHIP_BUILD_MONTHS;
}

namespace {

std::vector<int> ListWarshipPorts(int daimyou, int kuni)
{
    std::vector<int> ports;
    for (int i = 0; i < g_shiroCount; ++i) {
        const CShiro& s = g_shiro[i];
        // The owner is tested before GetTopDaimyou, so a castle without one is skipped. A vassal's
        // castle passes if its top clan is the given one.
        if (s.daimyou >= 0 && GetTopDaimyou(s.daimyou) == daimyou && g_shiroInit[i].kuni == kuni &&
            s.fuusaDaimyou == -1 && (g_shiroInit[i].flags & SHIRO_FLAG_WATER_ROUTE))
            ports.push_back(i);
    }
    return ports;
}

}  // namespace

CWarshipBuildPlan::CWarshipBuildPlan(int daimyou, int kuni)
    : CShipBuildPlan(daimyou, ListWarshipPorts(daimyou, kuni), &g_gunsenPrice)
{
}

int CWarshipBuildPlan::Room(int row) const
{
    const int shiro = m_ports[row];
    // With 2 ships ordered this month the room is 5 - 2 = 3. The lower bound of 0 covers a stored
    // count above 5.
    return WarshipOrderOpen(shiro) ? std::max(0, WARSHIP_ORDER_MAX - WarshipsOrdered(shiro)) : 0;
}

CString CWarshipBuildPlan::StationedText(int row) const
{
    CString text;
    text.Format("%d", g_gunsenTable.CountAtShiro(m_ports[row]));
    return text;
}

CString CWarshipBuildPlan::OrderText(int row) const
{
    const int shiro = m_ports[row];
    if (WarshipsOrdered(shiro) == 0)
        return "0";
    CString text;
    text.Format("%d (残り%dヶ月)", WarshipsOrdered(shiro), WarshipMonthsLeft(shiro));
    return text;
}

CString CWarshipBuildPlan::ShipsText(int row) const
{
    CString text;
    text.Format("%d", m_ships[row]);
    return text;
}

bool CWarshipBuildPlan::Apply()
{
    const long long cost = Cost();
    if (cost == 0) {
        GameUi().Notice("建造数が０です");
        return false;
    }
    for (size_t row = 0; row < m_ports.size(); ++row) {
        if (m_ships[row] <= 0)
            continue;
        CShiro& s = g_shiro[m_ports[row]];
        // New ships join those ordered this month: 2 ordered and 3 planned are stored as 5 ships
        // with 4 months.
        const int ships = WarshipsOrdered(m_ports[row]) + m_ships[row];
        s.gunsenOrder = static_cast<BYTE>((WARSHIP_BUILD_MONTHS << 4) | (ships & 0x0F));
        s.gunsenOrderDaimyou = static_cast<short>(m_daimyou);
    }
    g_daimyou[m_daimyou].shikin = ClampToInt(g_daimyou[m_daimyou].shikin - cost);
    return true;
}

std::vector<WARSHIP_LIST_ROW> ListWarships(int daimyou)
{
    const bool vassal = daimyou >= 0 && daimyou < DAIMYOU_MAX && g_daimyou[daimyou].type == DAIMYOU_SHINJUU;
    std::vector<const GUNSEN_ENTRY*> entries;
    for (int i = 0; i < g_gunsenTable.m_count; ++i) {
        const GUNSEN_ENTRY& e = g_gunsenTable.m_entries[i];
        // The castle index is used below to look up names, so entries outside the table are
        // dropped here.
        if (e.shiro < 0 || e.shiro >= g_shiroCount)
            continue;
        if (e.daimyou == daimyou || (!vassal && e.daimyou >= 0 && GetTopDaimyou(e.daimyou) == daimyou))
            entries.push_back(&e);
    }
    // The stable sort keeps entries of the same castle in table order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const GUNSEN_ENTRY* a, const GUNSEN_ENTRY* b) { return a->shiro < b->shiro; });
    std::vector<WARSHIP_LIST_ROW> rows;
    for (const GUNSEN_ENTRY* e : entries) {
        WARSHIP_LIST_ROW row;
        row.kuni = KuniNameOrEmpty(g_shiroInit[e->shiro].kuni);
        row.shiro = g_shiroInit[e->shiro].name;
        row.daimyou = DaimyouNameOrEmpty(e->daimyou);
        row.ships = e->ships;
        rows.push_back(row);
    }
    return rows;
}
