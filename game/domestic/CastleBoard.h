// The texts of the castle information board: the siege layers, the war ships
// at the castle per clan and the blockading entries, the generals' position
// and order cells, and the information rows.
#pragma once

#include "Afx.h"

#include <vector>

struct SIEGE_LAYER {
    CString word;  // the layer word of the table, 本丸 (layer 0) first
    CString text;  // "陥落" or "%d%%"
};
// Layer j (0 本丸 .. scale - 1 the outermost) shows v = progress - 100 x
// (scale - 1 - j): the outermost layer takes the first 100 points.
std::vector<SIEGE_LAYER> SiegeLayers(int shiro);

struct GUNSEN_ROW {
    int daimyou = -1;
    int ships = 0;
};
// Stationed ships at the castle summed per clan, clans in order of first
// appearance in the war-ship table.
std::vector<GUNSEN_ROW> StationedGunsenRows(int shiro);
// Every blockading entry at the castle on its own row.
std::vector<GUNSEN_ROW> BlockadeGunsenRows(int shiro);

// The "地位" cell: corps leader, "%s 軍団", clan head, "%s 客将" or empty.
CString BushouPositionText(int bushou);
// Whether a general list shows the "行動" column: the stationed list when the
// owner's side is the player's in phases 3, 5 and 6; the besiegers' list when
// the besiegers' side is the player's in phase 5.
bool ShowsActionColumn(int shiro, bool besiegers);
// The "行動" cell of a general of the player's side in the current phase.
CString BushouActionText(int bushou);

// The two information rows, five columns each (empty cells where a castle
// has no mine or is no port).
std::vector<CString> CastleInfoRow(int shiro, int row);
// "兵糧 %d (Max%d)".
CString CastleProvisionsText(int shiro);

// The scenario's description of a castle or of a general (by his initial
// record); empty when there is none.
CString ShiroDescription(int shiro);
CString BushouDescription(int bushou);
