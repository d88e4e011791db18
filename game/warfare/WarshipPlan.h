// War ships of the player's side: the building plan of the ports of one
// province (new ships ordered within the funds, at most 5 to an order, added
// to an order only in the month it was placed) and the list of the clan's
// ships. Nothing changes before Apply.
#pragma once

#include "Afx.h"
#include "ShipBuildPlan.h"

#include <vector>

constexpr int WARSHIP_ORDER_MAX = 5;     // ships of one order
constexpr int WARSHIP_BUILD_MONTHS = 4;  // months from order to launch

// The order byte of a castle: ships under construction and months left.
int WarshipsOrdered(int shiro);
int WarshipMonthsLeft(int shiro);
// No order, or one placed this month: ships may still be added.
bool WarshipOrderOpen(int shiro);

class CWarshipBuildPlan : public CShipBuildPlan {
public:
    // The ports in the province whose owner's top clan is `daimyou`, without
    // a blockader, in castle order.
    CWarshipBuildPlan(int daimyou, int kuni);

    // What the row's spin allows: 5 - ships under construction, 0 for a port
    // whose order is from an earlier month.
    int Room(int row) const override;

    // The cells of a row: the stationed ships, the order ("%d (残り%dヶ月)" or
    // "0") and the planned new ships.
    CString StationedText(int row) const;
    CString OrderText(int row) const;
    CString ShipsText(int row) const;

    // OK: "建造数が０です" when nothing is planned (nothing written); else
    // every planned port gets its order (4 months, the clan as ordering
    // clan) and the funds pay the cost.
    bool Apply();
};

struct WARSHIP_LIST_ROW {
    CString kuni;
    CString shiro;
    CString daimyou;
    int ships = 0;
};
// The war-ship entries of the clan (stationed or blockading) and, unless it
// is itself a vassal, of its vassals, by castle index.
std::vector<WARSHIP_LIST_ROW> ListWarships(int daimyou);
