// The conscription command's plan for one province: cavalry and foot for the
// clan's generals there (not in a corps) and garrison for its castles, none
// under siege. Amounts are in stored soldier units; cavalry costs 3 and foot
// and garrison 1 per soldier; foot and garrison share one limit. Nothing is
// written to the world before Apply.
#pragma once

#include <vector>

class CConscriptPlan {
public:
    // kibaLeft / ashigaruLeft: what may still be raised in this phase.
    CConscriptPlan(int daimyou, int kuni, int kibaLeft, int ashigaruLeft);

    const std::vector<int>& BushouRows() const { return m_bushou; }
    const std::vector<int>& ShiroRows() const { return m_shiro; }
    int Kiba(int row) const { return m_kiba[row]; }
    int Ashigaru(int row) const { return m_ashigaru[row]; }
    int Shubihei(int row) const { return m_shubihei[row]; }

    // Remaining cavalry and foot limits and money with everything planned.
    int KibaLeft() const;
    int AshigaruLeft() const;
    long long MoneyLeft() const;

    // Caps per general and castle (stored units).
    static int KibaCap();
    static int AshigaruCap();
    static int ShubiheiCap(int shiro);

    // The spin ranges of a row (0 to the value).
    int KibaRange(int row) const;
    int AshigaruRange(int row) const;
    int ShubiheiRange(int row) const;

    // A typed amount, brought into the row's range; a plan beyond the money is
    // refused with "資金が足りません" and the previous amount stays (false).
    bool SetKiba(int row, int amount);
    bool SetAshigaru(int row, int amount);
    bool SetShubihei(int row, int amount);

    // MAX of one row; nothing when less than 1 can be added.
    void MaxKiba(int row);
    void MaxAshigaru(int row);
    void MaxShubihei(int row);
    // Every general at the maximum, foot then cavalry, in row order.
    void MaxAll();
    // Sorts the general rows in a new order (the same generals).
    void ReorderBushou(const std::vector<int>& bushou);

    // OK: raises the troops, pays, and lowers the caller's limits.
    void Apply(int& kibaLeft, int& ashigaruLeft);

private:
    bool Set(std::vector<int>& plan, int row, int amount, int range);
    long long PlannedKiba() const;
    long long PlannedAshigaru() const;
    long long PlannedShubihei() const;

    int m_daimyou;
    int m_kibaLeft;
    int m_ashigaruLeft;
    std::vector<int> m_bushou, m_shiro;
    std::vector<int> m_kiba, m_ashigaru, m_shubihei;
};
