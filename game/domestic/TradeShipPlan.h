// Trade ships of the player's ports: the dispatch plan (ships of each port of
// a province to a foreign partner), the building plan (new ships, at most 10
// a port) and the list of voyages at sea. Nothing changes before Apply.
#pragma once

#include "Afx.h"
#include "ShipBuildPlan.h"

#include <vector>

// 100 a ship for the training voyage (partner 0), 1000 for any other partner.
int DispatchCost(int partner);
int ShipsAtSea(int shiro);
int IdleShips(int shiro);
// The clan's own ports in the province without besiegers, in castle order.
std::vector<int> ListTradePorts(int daimyou, int kuni);

class CTradeShipSendPlan {
public:
    CTradeShipSendPlan(int daimyou, int kuni);

    const std::vector<int>& Ports() const { return m_ports; }
    // Partners reachable from the province that some listed port may trade
    // with; other than the training voyage only within the navigation skill.
    const std::vector<int>& Partners() const { return m_partners; }
    bool CanTrade(int portRow, int partner) const;
    // The "交易可否" cell: "○", "×", or empty while no port is selected.
    CString TradeMark(int partner) const;
    // "純利益/月": (sale - cost) / voyage time; "---" for a voyage time of 0.
    CString NetProfitText(int partner) const;
    // "親密度": "%d%%", "---" for the training voyage.
    CString ClosenessText(int partner) const;

    int Ships(int portRow) const { return m_ships[portRow]; }
    int Partner(int portRow) const { return m_partner[portRow]; }
    int SelectedPort() const { return m_port; }
    int SelectedPartner() const { return m_selectedPartner; }
    long long Cost() const;
    long long MoneyLeft() const;

    void SelectPort(int portRow);      // -1 none
    void SelectPartner(int partner);   // a partner number, -1 none
    void SetShips(int ships);          // the number field, brought into 0..idle
    void Max();
    void AllPorts();                   // 1321
    void AllPortsMax();                // 1322
    void Apply();

private:
    void CutToFunds(int row);

    int m_daimyou;
    int m_kuni;
    std::vector<int> m_ports, m_partners;
    std::vector<int> m_ships, m_partner;
    int m_port = -1;
    int m_selectedPartner = -1;
};

class CTradeShipBuildPlan : public CShipBuildPlan {
public:
    CTradeShipBuildPlan(int daimyou, int kuni);

    static int RoomAt(int shiro);  // 10 - trade ships, at least 0
    int Room(int row) const override { return RoomAt(m_ports[static_cast<size_t>(row)]); }
    void Apply();
};

struct TRADE_VOYAGE_ROW {
    CString partner;
    int ships = 0;
    CString port;
    CString returns;  // "%d年%d月"
};
// The clan's voyages at sea, port by port in castle order, slot by slot.
std::vector<TRADE_VOYAGE_ROW> ListTradeVoyages(int daimyou);
