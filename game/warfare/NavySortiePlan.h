// The choice of generals and war ships that go by water from one castle: a
// sortie or a move to a destination, or the crews of a naval fight at the
// castle (no destination; every ship sails). The ships lie in clan rows
// (total, available, sailing); a war ship carries 1000 soldiers. The plan
// changes nothing in the world: the caller writes the orders.
#pragma once

#include "Afx.h"

#include <vector>

struct NAVY_CLAN_ROW {
    int daimyou = -1;
    int total = 0;
    int available = 0;
    int sailing = 0;
};

struct NAVY_SORTIE_SETUP {
    int daimyou = -1;      // the player's clan
    int source = -1;
    int destination = -1;  // -1: a naval fight at the source
    bool sortie = true;    // false: a move
    bool garrison = false; // the source's garrison is offered as a row
    int capacity = 200;    // room for clan rows in the caller's arrays
};

class CNavySortiePlan {
public:
    explicit CNavySortiePlan(const NAVY_SORTIE_SETUP& setup);

    bool FightMode() const { return m_setup.destination == -1; }
    // The general grid's rows: general indexes, the garrison row as the
    // castle with bit 15.
    const std::vector<int>& Generals() const { return m_generals; }
    const std::vector<NAVY_CLAN_ROW>& Rows() const { return m_rows; }
    int ShipsLimit() const { return m_shipsLimit; }
    int GeneralsLimit() const { return m_generalsLimit; }
    int ShipsAvailable() const;
    // "出陣" or "移動".
    CString Word() const;
    // "%s軍船数上限 = %d" with the word.
    CString ShipsLimitText() const;

    // Soldiers of a selection of general rows (x HeiUnit).
    static int Soldiers(const std::vector<int>& rows);
    // One ship a 1000 soldiers, rounded up; at least 1 with a selection.
    static int ShipsNeeded(int soldiers, bool anySelected);

    // Puts the rows in the grid's order (the clans, one each).
    void OrderRows(const std::vector<int>& daimyou);
    // The most ships a row may sail: its available ships within what the
    // limit leaves beside the other rows.
    int ClanShipsMax(int row) const;
    // A typed clan count, held to 0 .. ClanShipsMax.
    void SetClanShips(int row, int ships);
    int Sailing() const;  // the sailing column's sum
    // The total typed: ships taken from the last row up or given from the
    // first row down within the available counts (the rest stays unassigned).
    void SetTotal(int total);
    // "兵数に合わせる": the total becomes min(needed, available, limit);
    // returns it.
    int MatchSoldiers(int needed);
    // "MAX" (and every ship of a naval fight): ships added from the first
    // row down up to min(available, limit), nothing taken away; returns the
    // new total.
    int SetMax();

    // OK's refusal, empty when the choice stands: no general in a sortie or
    // a fight, too many generals, fewer sailing ships than needed, more than
    // the ships limit.
    CString Check(int chosen, int needed) const;

private:
    void Distribute(int d);

    NAVY_SORTIE_SETUP m_setup;
    std::vector<int> m_generals;
    std::vector<NAVY_CLAN_ROW> m_rows;
    int m_shipsLimit = 0;
    int m_generalsLimit = 0;
};
