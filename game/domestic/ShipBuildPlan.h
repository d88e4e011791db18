// A plan of new ships for ports: a number per port, each within the port's
// room, the whole within the clan's funds at a price per ship. Trade ships
// and war ships build by it; they differ in the room of a port, the price
// and what an order writes. Nothing changes before the owner applies it.
#pragma once

#include <cstddef>
#include <vector>

class CShipBuildPlan {
public:
    // `price` is read whenever the plan needs it (the scenario's price).
    CShipBuildPlan(int daimyou, std::vector<int> ports, const int* price);
    virtual ~CShipBuildPlan();

    const std::vector<int>& Ports() const { return m_ports; }
    int Ships(int row) const { return m_ships[static_cast<std::size_t>(row)]; }
    // How many the row's port may take.
    virtual int Room(int row) const = 0;
    long long Cost() const;
    long long MoneyLeft() const;

    // The number field: brought into 0 .. Room; beyond the funds
    // "資金が足りません" and the plan cut to what the funds allow.
    void SetShips(int row, int ships);
    // "MAX": the row's room as far as the funds go.
    void Max(int row);
    // Every row's room, in row order, as far as the funds go.
    void AllMax();

protected:
    int m_daimyou;
    std::vector<int> m_ports;
    std::vector<int> m_ships;
    const int* m_price;
};
