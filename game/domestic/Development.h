// Development of a castle's lasting values: new-field reclamation raises its
// rice yield, free markets its economy, mine development its mine value. The
// outcome functions serve the player's commands and the computer player; in
// estimate mode they draw nothing and write nothing, and the paybacks tell how
// many months an investment takes to repay itself.
#pragma once

#include "Afx.h"

#include <vector>

enum DevelopKind { DEVELOP_KOKUDAKA, DEVELOP_KEIZAI, DEVELOP_KOUZAN };

// The highest politics among the owner's generals, not on campaign, whose
// castle lies in the castle's province; 0 when there is none.
int DevelopSkill(int shiro);

// While one lives, DevelopSkill answers for the castles of clan `daimyou`
// from a table built once from the general table (the computer player's
// estimates over many castles). Its holder changes no general meanwhile.
class CDevelopSkillTable {
public:
    explicit CDevelopSkillTable(int daimyou);
    ~CDevelopSkillTable();
    CDevelopSkillTable(const CDevelopSkillTable&) = delete;
    CDevelopSkillTable& operator=(const CDevelopSkillTable&) = delete;

private:
    void* m_outer;  // the table in force before this one
};

// The castle's new value; unless estimating it is stored (one draw), and for
// rice yield and economy the castle's popular support grows (a second draw).
int DevelopKokudaka(int shiro, bool estimate);
int DevelopKeizai(int shiro, bool estimate);
int DevelopKouzan(int shiro, bool estimate);
int Develop(DevelopKind kind, int shiro, bool estimate);

// Months until the development repays its cost; 10000 when it gains nothing
// (and for mines while the owner has no mining technology).
int EstimateKokudakaPayback(int shiro);
int EstimateKeizaiPayback(int shiro);
int EstimateKouzanPayback(int shiro);

// Lowers the rice yield of the unit's castles, from their phase-snapshot
// yields, for `men` stored soldier units raised in this phase, in equal
// rounded shares.
void ReduceKokudakaByConscription(int daimyou, int gundan, int men);

// The development commands' plan: cost per castle, the castle's present value
// and maximum, and the castles offered in a province (the clan's castles
// without besiegers, below their maximum and not developed in this phase).
int DevelopCost(DevelopKind kind);
int DevelopValue(DevelopKind kind, int shiro);
int DevelopMaximum(DevelopKind kind, int shiro);
std::vector<int> ListDevelopShiro(DevelopKind kind, int daimyou, int kuni);
// The value as the command's lists show it ("%d万%04d石" for rice yield).
CString DevelopValueText(DevelopKind kind, int value);

enum DevelopOutcome { DEVELOP_NOTHING_CHOSEN, DEVELOP_NO_FUNDS, DEVELOP_CANCELLED, DEVELOP_DONE };
// Runs the command on the chosen castles for the clan: refuses an empty
// choice and a cost above the funds, asks before it spends, then develops
// each castle in order and pays per castle. Messages through GameUi().
DevelopOutcome ExecuteDevelop(DevelopKind kind, int daimyou, const std::vector<int>& shiro);
