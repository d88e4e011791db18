// The clan screens without their windows: the sixteen per-clan totals of the
// clan list, its lines, the relation labels, the lines of the clan
// information board, the rows of the clan selection for one province and
// what a click on such a row leads to. Fields of -1 or beyond their table
// leave their cell empty; g_daimyouStats is only written for clans 0-999.
#pragma once

#include "Afx.h"

#include <vector>

// The label of a relation code (0 "宿敵" ... 10 "連合盟主"), empty for others.
const char* RelationLabel(int code);

// Zeroes g_daimyouStats and fills all sixteen totals (castles, yields,
// economy, mines, generals and their troops, garrisons, funds, relation
// toward the player's clan (-1 without one), trade ships waiting and at
// sea, war ships building and deployed).
void FillClanListStats();

constexpr int CLAN_LIST_COLUMNS = 19;
struct ClanListLine {
    int daimyou = -1;
    bool isText[CLAN_LIST_COLUMNS] = {};
    int values[CLAN_LIST_COLUMNS] = {};
    CString texts[CLAN_LIST_COLUMNS];
};
// The clan list's lines from the totals: every clan among the first
// g_daimyouCount whose head is not -1, in clan order.
std::vector<ClanListLine> BuildClanListLines();

// One line of the information board: its text, its top and whether it is
// the small centred line of a dependent clan's relation.
struct ClanBoardLine {
    CString text;
    int y = 0;
    bool small = false;
};
std::vector<ClanBoardLine> ClanInfoLines(int daimyou);

// The clan selection's rows for one province: every clan owning a castle
// there, in clan order, with its castles and yield over all its castles.
struct ClanSelectRow {
    int daimyou = -1;
    CString name;
    CString shiro;
    CString kokudaka;
};
bool KuniHasShiro(int kuni);
std::vector<ClanSelectRow> ClanSelectRows(int kuni);

// What a click on a clan of the selection leads to.
enum ClanPick { CLAN_PICK_REFUSED, CLAN_PICK_ASK, CLAN_PICK_MESSAGE };
// CLAN_PICK_MESSAGE with *text the clan's scenario text.
ClanPick ClassifyClanPick(int daimyou, CString* text);
// The scenario's commentary of a clan or a general; false when it has none.
bool DaimyouMessage(int daimyou, CString* text);
bool BushouMessage(int bushou, CString* text);
