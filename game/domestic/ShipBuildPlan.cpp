/*
 * Holds a number of new ships per port and keeps their total cost within the clan's funds. Entry i
 * of m_ships belongs to entry i of m_ports. Cost and money left are worked out anew from the
 * current price and funds on each call, so they follow changes in either.
 */
#include "ShipBuildPlan.h"

#include "GameUi.h"
#include "World.h"

#include <algorithm>
#include <utility>

CShipBuildPlan::CShipBuildPlan(int daimyou, std::vector<int> ports, const int* price)
    : m_daimyou(daimyou), m_ports(std::move(ports)), m_price(price)
{
    m_ships.assign(m_ports.size(), 0);
}

CShipBuildPlan::~CShipBuildPlan() = default;

long long CShipBuildPlan::Cost() const
{
    long long cost = 0;
    for (int s : m_ships)
        cost += 1LL * s * *m_price;
    return cost;
}

long long CShipBuildPlan::MoneyLeft() const { return g_daimyou[m_daimyou].shikin - Cost(); }

void CShipBuildPlan::SetShips(int row, int ships)
{
    int& planned = m_ships[static_cast<size_t>(row)];
    planned = std::min(std::max(ships, 0), Room(row));
    if (MoneyLeft() >= 0 || *m_price <= 0)
        return;
    GameUi().Notice("資金が足りません");
    // With funds 1000, price 100, 7 ships elsewhere and 5 here, the others cost 700 and this row
    // is cut to 3.
    const long long others = Cost() - 1LL * planned * *m_price;
    planned = static_cast<int>(std::max(0LL, (g_daimyou[m_daimyou].shikin - others) / *m_price));
}

void CShipBuildPlan::Max(int row)
{
    int& planned = m_ships[static_cast<size_t>(row)];
    // Clearing the row first returns its share to the money left.
    planned = 0;
    const long long left = MoneyLeft();
    if (left < 0 || *m_price <= 0)
        return;
    planned = static_cast<int>(std::min<long long>(left / *m_price, Room(row)));
}

void CShipBuildPlan::AllMax()
{
    if (*m_price <= 0)
        return;
    long long left = MoneyLeft();
    for (size_t row = 0; row < m_ports.size(); ++row) {
        // Adds to what is already planned, earlier rows first. With 500 left, a price of 200 and
        // room for 5, the row gains 2 and 100 remains.
        long long room = std::max(0, Room(static_cast<int>(row)) - m_ships[row]);
        if (left < room * *m_price)
            room = std::max(0LL, left / *m_price);
        m_ships[row] += static_cast<int>(room);
        left -= room * *m_price;
    }
}
