// The plans of the castle commands of the armament phase: provisions bought
// for the clan's castles of a province (one unit of money per unit), and
// castle works that enlarge a castle by one step, once per castle and phase,
// at 1000 x its present scale. Nothing is written before Apply.
#pragma once

#include <vector>

class CProvisionPlan {
public:
    CProvisionPlan(int daimyou, int kuni);

    // The clan's castles of the province; a besieged one only when it has a
    // water route and no war ships blockade it.
    const std::vector<int>& Rows() const { return m_shiro; }
    int Amount(int row) const { return m_amount[row]; }
    long long MoneyLeft() const;
    // The castle's provisions maximum (scale x ShiroHyourouMax).
    static int Maximum(int shiro);
    // The selected row's cap: min(maximum, provisions + money left without
    // this row's own plan).
    int Cap(int row) const;
    // Ranges of the "+1" spin, of the "+10" spin and of the slider; the "+1"
    // spin is shown only while its range is at most 32767.
    int OnesRange(int row) const;
    int TensRange(int row) const;
    static bool ShowOnes(int range) { return range <= 32767; }
    // A new amount, cut so that provisions stay within the maximum; beyond the
    // money: "資金が足りません" and the previous amount stays (false).
    bool SetAmount(int row, int amount);
    // The tens edit: the amount's ones digit plus ten times the tens.
    bool SetTens(int row, int tens);
    void Apply();

private:
    int m_daimyou;
    std::vector<int> m_shiro;
    std::vector<int> m_amount;
};

class CCastleWorksPlan {
public:
    CCastleWorksPlan(int daimyou, int kuni);

    // The clan's castles of the province without besiegers.
    const std::vector<int>& Rows() const { return m_shiro; }
    long long MoneyLeft() const { return 1LL * FundsOf() - m_total; }
    int Total() const { return m_total; }
    // Ordered in this dialog or already enlarged in this phase ("済").
    bool IsDone(int row) const;
    static int Cost(int shiro);
    // Orders the works; refusals through GameUi() leave the plan (false).
    bool Order(int row);
    void Apply();

private:
    int FundsOf() const;

    int m_daimyou;
    std::vector<int> m_shiro;
    std::vector<char> m_ordered;
    int m_total = 0;
};
