// The gun commands' plans for the player's clan: production in its producing
// provinces, purchases from the gun markets, and deployment of the stock to
// generals of a province. Counts are stored units (x g_heiUnit shown); nothing
// changes before Apply. Plans beyond the funds are cut to what the funds
// allow, with "資金が足りません" when the cut leaves the plan unchanged.
#pragma once

#include "Afx.h"

#include <vector>

class CGunProductionPlan {
public:
    explicit CGunProductionPlan(int daimyou);

    const std::vector<int>& Provinces() const { return m_kuni; }
    int Capacity() const { return m_capacity; }  // less what was ordered this month
    int UnitCost() const { return m_unitCost; }  // per g_heiUnit guns
    int Plan() const { return m_plan; }
    long long MoneyLeft() const;
    // 1064 and 1093.
    CString CapacityText() const;
    CString CostText() const;

    void SetPlan(int plan);
    void Max();
    void Apply();

private:
    int m_daimyou;
    std::vector<int> m_kuni;
    int m_capacity = 0;
    int m_unitCost = 0;
    int m_plan = 0;
};

class CGunPurchasePlan {
public:
    explicit CGunPurchasePlan(int daimyou);

    // Listed markets, fewest delivery months first.
    const std::vector<int>& Rows() const { return m_rows; }
    int Months(int market) const { return m_months[market]; }
    int Amount(int market) const { return m_amount[market]; }   // 0 while an order runs
    bool Running(int market) const { return m_running[market] != 0; }
    int Plan(int market) const { return m_plan[market]; }
    static int UnitPrice(int market);  // per g_heiUnit guns
    long long Cost() const;
    long long MoneyLeft() const;

    void SetPlan(int market, int plan);
    void Max(int market);
    void AllMax();  // 1322
    void Apply();

private:
    int m_daimyou;
    std::vector<int> m_rows;
    std::vector<int> m_months, m_amount, m_plan;
    std::vector<char> m_running;
};

class CGunDeployPlan {
public:
    CGunDeployPlan(int daimyou, int kuni);

    const std::vector<int>& Rows() const { return m_bushou; }
    int Plan(int row) const { return m_plan[row]; }
    int StockLeft() const;
    // 0 to min(foot - guns, stock left + own plan), never below 0.
    int Range(int row) const;
    void SetPlan(int row, int plan);
    void Max(int row);
    // A new row order (the same generals).
    void Reorder(const std::vector<int>& bushou);
    void Apply();

private:
    int m_daimyou;
    int m_stock;
    std::vector<int> m_bushou;
    std::vector<int> m_plan;
};
