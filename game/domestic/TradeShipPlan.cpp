/*
 * Plans the sending and building of trade ships and lists the voyages under way. The send plan
 * keeps a ship count and a partner for each port row; the selection calls choose the row and
 * partner that later edits act on, and the partner sets the price of a ship. Edits touch the plan
 * alone, and Apply carries it into the game. Both plans take their ports from ListTradePorts.
 */
#include "TradeShipPlan.h"

#include "GameDate.h"
#include "GameUi.h"
#include "ScenarioTables.h"
#include "World.h"
#include "WorldFormulas.h"

#include <algorithm>

int DispatchCost(int partner) { return partner == 0 ? 100 : 1000; }

int ShipsAtSea(int shiro)
{
    int sum = 0;
    // A voyage slot with 0 ships is free and adds nothing.
    for (const KOUEKI_VOYAGE& v : g_shiro[shiro].voyages)
        sum += v.ships;
    return sum;
}

// kouekisen includes the ships at sea, so those are taken off; the result never drops below 0.
int IdleShips(int shiro) { return std::max(0, g_shiro[shiro].kouekisen - ShipsAtSea(shiro)); }

std::vector<int> ListTradePorts(int daimyou, int kuni)
{
    std::vector<int> ports;
    for (int i = 0; i < g_shiroCount; ++i)
        if (g_shiro[i].daimyou == daimyou && g_shiroInit[i].kuni == kuni && g_shiro[i].houiBushouCount == 0 &&
            (g_shiroInit[i].flags & SHIRO_FLAG_PORT))
            ports.push_back(i);
    return ports;
}

// --- Dispatch ------------------------------------------------------------

CTradeShipSendPlan::CTradeShipSendPlan(int daimyou, int kuni)
    : m_daimyou(daimyou), m_kuni(kuni), m_ports(ListTradePorts(daimyou, kuni))
{
    m_ships.assign(m_ports.size(), 0);
    m_partner.assign(m_ports.size(), -1);
    // Keeps the index below the bound that CanTrade also uses.
    const int partners = std::min(g_tradingPartnerCount, TRADING_PARTNER_MAX);
    for (int p = 0; p < partners; ++p) {
        const int months = g_tradingPartners[p].shoyouGessuu[kuni];
        // A negative time rules the partner out for this province; 0 passes.
        if (months < 0)
            continue;
        // A 3-month voyage needs a koukaiGijutsu of at least 300. Partner 0 is exempt.
        if (p != 0 && months * 100 > g_daimyou[daimyou].koukaiGijutsu)
            continue;
        bool allowed = false;
        // One port that may trade is enough to list the partner.
        for (size_t row = 0; row < m_ports.size(); ++row)
            allowed = allowed || CanTrade(static_cast<int>(row), p);
        if (allowed)
            m_partners.push_back(p);
    }
}

bool CTradeShipSendPlan::CanTrade(int portRow, int partner) const
{
    // The partner is checked before it is used as an index, so -1 gives false. The port row is not
    // checked and must be valid.
    return partner >= 0 && partner < TRADING_PARTNER_MAX && g_tradingPartners[partner].kouekiKahi[m_ports[portRow]] != 0;
}

CString CTradeShipSendPlan::TradeMark(int partner) const
{
    if (m_port < 0)
        return CString();
    return CanTrade(m_port, partner) ? "○" : "×";
}

CString CTradeShipSendPlan::NetProfitText(int partner) const
{
    const CTradingPartner& p = g_tradingPartners[partner];
    const int months = p.shoyouGessuu[m_kuni];
    // Also keeps the division below from a zero divisor.
    if (months <= 0)
        return "---";
    CString s;
    // Sale 3500, cost 1000 and 3 months give 2500 / 3, shown as 833. The leading 0LL makes the sum
    // 64-bit.
    s.Format("%d", static_cast<int>((0LL + p.uriage[m_kuni] - DispatchCost(partner)) / months));
    return s;
}

CString CTradeShipSendPlan::ClosenessText(int partner) const
{
    if (partner == 0)
        return "---";
    CString s;
    s.Format("%d%%", g_tradingPartners[partner].shinmitsudo[m_daimyou]);
    return s;
}

long long CTradeShipSendPlan::Cost() const
{
    long long cost = 0;
    // A row without a partner has no price and is left out.
    for (size_t row = 0; row < m_ports.size(); ++row)
        if (m_partner[row] >= 0)
            cost += 1LL * m_ships[row] * DispatchCost(m_partner[row]);
    return cost;
}

long long CTradeShipSendPlan::MoneyLeft() const { return g_daimyou[m_daimyou].shikin - Cost(); }

// Cuts this one row until the whole plan fits the funds. Callers give the row a partner first,
// since the price depends on it. With funds 5000, 3000 spent on other rows and 4 ships here at
// 1000, the row drops to 2.
void CTradeShipSendPlan::CutToFunds(int row)
{
    if (MoneyLeft() >= 0)
        return;
    GameUi().Notice("資金が足りません");
    const long long others = Cost() - 1LL * m_ships[row] * DispatchCost(m_partner[row]);
    m_ships[row] = static_cast<int>(std::max(0LL, (g_daimyou[m_daimyou].shikin - others) / DispatchCost(m_partner[row])));
}

void CTradeShipSendPlan::SelectPort(int portRow)
{
    // A row outside the list counts as no selection, so the edits below can index with m_port once
    // it is not negative.
    m_port = portRow >= 0 && portRow < static_cast<int>(m_ports.size()) ? portRow : -1;
}

void CTradeShipSendPlan::SelectPartner(int partner)
{
    // Kept even if the selected port cannot trade there, because AllPorts applies it to the other
    // ports.
    m_selectedPartner = partner;
    if (m_port < 0 || !CanTrade(m_port, partner))
        return;
    m_partner[m_port] = partner;
    // A new partner can raise the price: 10 ships cost 1000 with partner 0 but 10000 with another.
    CutToFunds(m_port);
}

void CTradeShipSendPlan::SetShips(int ships)
{
    if (m_port < 0)
        return;
    m_ships[m_port] = std::min(std::max(ships, 0), IdleShips(m_ports[m_port]));
    // The row needs a partner before CutToFunds can price it; with none selected it takes partner
    // 0.
    if (m_partner[m_port] < 0)
        m_partner[m_port] = m_selectedPartner >= 0 ? m_selectedPartner : 0;
    CutToFunds(m_port);
}

void CTradeShipSendPlan::Max()
{
    if (m_port < 0 || m_partner[m_port] < 0)
        return;
    // Returns the row's own cost to the money left. If that does not pay for one ship, the row
    // stays at 0.
    m_ships[m_port] = 0;
    const long long left = MoneyLeft();
    const int cost = DispatchCost(m_partner[m_port]);
    if (left >= cost)
        m_ships[m_port] = static_cast<int>(std::min<long long>(left / cost, IdleShips(m_ports[m_port])));
}

void CTradeShipSendPlan::AllPorts()
{
    if (m_selectedPartner < 0)
        return;
    for (size_t row = 0; row < m_ports.size(); ++row)
        if (CanTrade(static_cast<int>(row), m_selectedPartner))
            m_partner[row] = m_selectedPartner;
    // Cuts from the last row upwards, so earlier ports keep their ships longest. With funds 5000
    // and two ports sending 3 ships each at 1000, the last one drops to 2.
    for (int row = static_cast<int>(m_ports.size()) - 1; row >= 0 && MoneyLeft() < 0; --row) {
        if (m_partner[row] < 0)
            continue;
        const int had = m_ships[row];
        m_ships[row] = 0;
        // The money can still be negative with this row at 0; the row then stays at 0 and the loop
        // moves up.
        const long long room = std::max(0LL, MoneyLeft() / DispatchCost(m_partner[row]));
        m_ships[row] = static_cast<int>(std::min<long long>(had, room));
    }
}

void CTradeShipSendPlan::AllPortsMax()
{
    if (m_selectedPartner < 0)
        return;
    // Must come first: it settles the partners, and so the prices, and brings the plan within the
    // funds before ships are added.
    AllPorts();
    for (size_t row = 0; row < m_ports.size(); ++row) {
        if (m_partner[row] < 0)
            continue;
        const int cost = DispatchCost(m_partner[row]);
        // Read again for each row, as the rows before it may have spent part of it.
        const long long left = MoneyLeft();
        if (left < cost)
            continue;
        // Tops up what the row already has. Ports that keep a different partner are filled too, at
        // that partner's price.
        const long long room = std::min<long long>(left / cost, IdleShips(m_ports[row]) - m_ships[row]);
        m_ships[row] += static_cast<int>(std::max(0LL, room));
    }
}

void CTradeShipSendPlan::Apply()
{
    // The counts are not cleared afterwards, so a second call would send them again.
    for (size_t row = 0; row < m_ports.size(); ++row)
        if (m_ships[row] > 0 && m_partner[row] >= 0)
            SendKouekisen(m_daimyou, -1, m_ports[row], m_partner[row], m_ships[row]);
}

// --- Building ------------------------------------------------------------

CTradeShipBuildPlan::CTradeShipBuildPlan(int daimyou, int kuni)
    : CShipBuildPlan(daimyou, ListTradePorts(daimyou, kuni), &g_kouekisenPrice)
{
}

// Ships at sea still count towards the 10.
int CTradeShipBuildPlan::RoomAt(int shiro) { return std::max(0, 10 - g_shiro[shiro].kouekisen); }

void CTradeShipBuildPlan::Apply()
{
    for (size_t row = 0; row < m_ports.size(); ++row) {
        if (m_ships[row] <= 0)
            continue;
        CShiro& s = g_shiro[m_ports[row]];
        // Adds without testing the room again, relying on the limits applied when the number was
        // set; up to 10 fits the signed char.
        s.kouekisen = static_cast<signed char>(s.kouekisen + m_ships[row]);
        g_daimyou[m_daimyou].shikin -= m_ships[row] * g_kouekisenPrice;
    }
}

std::vector<TRADE_VOYAGE_ROW> ListTradeVoyages(int daimyou)
{
    std::vector<TRADE_VOYAGE_ROW> rows;
    for (int i = 0; i < g_shiroCount; ++i) {
        if (g_shiro[i].daimyou != daimyou || !(g_shiroInit[i].flags & SHIRO_FLAG_PORT))
            continue;
        for (const KOUEKI_VOYAGE& v : g_shiro[i].voyages) {
            if (v.ships == 0)
                continue;
            TRADE_VOYAGE_ROW row;
            // A partner number past the table gives an empty name instead of an index out of
            // range.
            row.partner = v.partner < TRADING_PARTNER_MAX ? g_tradingPartners[v.partner].name : "";
            row.ships = v.ships;
            row.port = g_shiroInit[i].name;
            // Copies, so the game's own date is not handed to AddMonths.
            int year = g_year, month = g_month;
            AddMonths(year, month, v.monthsLeft);
            row.returns.Format("%d年%d月", year, month);
            rows.push_back(row);
        }
    }
    return rows;
}
