/*
 * Plans troop raising for a province and keeps it within three bounds: the cap of each general or
 * castle, the limits for the phase, and the clan's funds. What remains is not stored but summed
 * anew from the planned amounts, so a change to one row affects the room of the others at once.
 * Range methods and setters serve typed input, while the Max methods fill rows to the highest
 * amount possible. Apply writes the result to the world and does not clear the plan, so it must
 * run only once.
 */
#include "ConscriptPlan.h"

#include "DomesticUtil.h"
#include "GameUi.h"
#include "ScenarioTables.h"

#include <algorithm>
#include <climits>

namespace {

// Brings a range into 0 to INT_MAX; a negative one arises when troops already exceed the cap or a
// limit is overdrawn.
int Fit(long long v) { return v > INT_MAX ? INT_MAX : v < 0 ? 0 : static_cast<int>(v); }

}  // namespace

CConscriptPlan::CConscriptPlan(int daimyou, int kuni, int kibaLeft, int ashigaruLeft)
    : m_daimyou(daimyou), m_kibaLeft(kibaLeft), m_ashigaruLeft(ashigaruLeft)
{
    // The generals' order here is the first row order; the amounts below are parallel to these
    // lists and must keep their sizes.
    ForEachProvinceBushou(
        kuni, [&](const CBushou& b) { return ServedDaimyou(b) == daimyou; }, [&](int b) { m_bushou.push_back(b); });
    for (int i = 0; i < g_shiroCount; ++i)
        if (g_shiro[i].daimyou == daimyou && g_shiroInit[i].kuni == kuni && g_shiro[i].houiBushouCount == 0)
            m_shiro.push_back(i);
    m_kiba.assign(m_bushou.size(), 0);
    m_ashigaru.assign(m_bushou.size(), 0);
    m_shubihei.assign(m_shiro.size(), 0);
}

long long CConscriptPlan::PlannedKiba() const
{
    long long sum = 0;
    for (int v : m_kiba)
        sum += v;
    return sum;
}

long long CConscriptPlan::PlannedAshigaru() const
{
    long long sum = 0;
    for (int v : m_ashigaru)
        sum += v;
    return sum;
}

long long CConscriptPlan::PlannedShubihei() const
{
    long long sum = 0;
    for (int v : m_shubihei)
        sum += v;
    return sum;
}

int CConscriptPlan::KibaLeft() const { return static_cast<int>(m_kibaLeft - PlannedKiba()); }

int CConscriptPlan::AshigaruLeft() const
{
    // Garrison draws on the foot limit, so planning it for a castle leaves less foot for the
    // generals.
    return static_cast<int>(m_ashigaruLeft - PlannedAshigaru() - PlannedShubihei());
}

long long CConscriptPlan::MoneyLeft() const
{
    // Amounts are stored units but the price is per soldier, hence the factor: if g_heiUnit were
    // 10, 20 cavalry and 50 foot units would cost (60 + 50) * 10 = 1100.
    return g_daimyou[m_daimyou].shikin - (PlannedKiba() * 3 + PlannedAshigaru() + PlannedShubihei()) * g_heiUnit;
}

// The caps are 2000 cavalry and 5000 foot soldiers per general, turned into stored units.
int CConscriptPlan::KibaCap() { return 2000 / g_heiUnit; }
int CConscriptPlan::AshigaruCap() { return 5000 / g_heiUnit; }

int CConscriptPlan::ShubiheiCap(int shiro)
{
    return g_shiro[shiro].level * (g_shiroHyourouMax / 10) / g_heiUnit;
}

int CConscriptPlan::KibaRange(int row) const
{
    const CBushou& b = g_bushou[m_bushou[row]];
    const long long own = m_kiba[row];
    // The smallest of three bounds: space under the general's cap, the cavalry limit less the
    // other rows' plans, and what the money allows. The row's own amount is given back in the last
    // two, since it may be replaced. If g_heiUnit were 10, 100 money left and 5 units planned
    // would allow 100 / 30 + 5 = 8.
    return Fit(std::min({0LL + KibaCap() - b.kibahei, m_kibaLeft - (PlannedKiba() - own),
                         MoneyLeft() / (3 * g_heiUnit) + own}));
}

int CConscriptPlan::AshigaruRange(int row) const
{
    const CBushou& b = g_bushou[m_bushou[row]];
    const long long own = m_ashigaru[row];
    return Fit(std::min({0LL + AshigaruCap() - b.ashigaruhei,
                         m_ashigaruLeft - (PlannedAshigaru() - own) - PlannedShubihei(),
                         MoneyLeft() / g_heiUnit + own}));
}

int CConscriptPlan::ShubiheiRange(int row) const
{
    const long long own = m_shubihei[row];
    return Fit(std::min({0LL + ShubiheiCap(m_shiro[row]) - g_shiro[m_shiro[row]].shubihei,
                         m_ashigaruLeft - PlannedAshigaru() - (PlannedShubihei() - own),
                         MoneyLeft() / g_heiUnit + own}));
}

// The range is worked out by the caller while the old amount is still in the plan, and it already
// counts the money. An amount too dear is therefore cut to what can be paid, and the refusal is
// met only when the money stays below zero even so.
bool CConscriptPlan::Set(std::vector<int>& plan, int row, int amount, int range)
{
    const int before = plan[row];
    plan[row] = std::min(std::max(amount, 0), range);
    if (MoneyLeft() >= 0)
        return true;
    GameUi().Notice("資金が足りません");
    plan[row] = before;
    return false;
}

bool CConscriptPlan::SetKiba(int row, int amount) { return Set(m_kiba, row, amount, KibaRange(row)); }
bool CConscriptPlan::SetAshigaru(int row, int amount) { return Set(m_ashigaru, row, amount, AshigaruRange(row)); }
bool CConscriptPlan::SetShubihei(int row, int amount) { return Set(m_shubihei, row, amount, ShubiheiRange(row)); }

void CConscriptPlan::MaxKiba(int row)
{
    const long long own = m_kiba[row];
    // The same bounds as in KibaRange, with the row's own cost refunded before dividing. The
    // result replaces the planned amount rather than adding to it, and a result below 1 leaves the
    // plan as it was.
    const long long v = std::min({0LL + KibaCap() - g_bushou[m_bushou[row]].kibahei,
                                  m_kibaLeft - (PlannedKiba() - own),
                                  (MoneyLeft() + own * 3 * g_heiUnit) / (3 * g_heiUnit)});
    if (v >= 1)
        m_kiba[row] = static_cast<int>(v);
}

void CConscriptPlan::MaxAshigaru(int row)
{
    const long long own = m_ashigaru[row];
    const long long v = std::min({0LL + AshigaruCap() - g_bushou[m_bushou[row]].ashigaruhei,
                                  m_ashigaruLeft - (PlannedAshigaru() - own) - PlannedShubihei(),
                                  (MoneyLeft() + own * g_heiUnit) / g_heiUnit});
    if (v >= 1)
        m_ashigaru[row] = static_cast<int>(v);
}

void CConscriptPlan::MaxShubihei(int row)
{
    const long long own = m_shubihei[row];
    const long long v = std::min({0LL + ShubiheiCap(m_shiro[row]) - g_shiro[m_shiro[row]].shubihei,
                                  m_ashigaruLeft - PlannedAshigaru() - (PlannedShubihei() - own),
                                  (MoneyLeft() + own * g_heiUnit) / g_heiUnit});
    if (v >= 1)
        m_shubihei[row] = static_cast<int>(v);
}

void CConscriptPlan::MaxAll()
{
    // Running remainders after everything planned so far; the loop tops up the present amounts and
    // leaves the garrison plans alone.
    long long money = MoneyLeft();
    long long kibaLeft = KibaLeft();
    long long ashigaruLeft = AshigaruLeft();
    const long long unit = g_heiUnit;
    for (size_t row = 0; row < m_bushou.size(); ++row) {
        const CBushou& b = g_bushou[m_bushou[row]];
        // The first rows take all they can, so later generals may get nothing when money or limits
        // run short.
        long long room = std::max(0LL, std::min(0LL + AshigaruCap() - b.ashigaruhei - m_ashigaru[row], ashigaruLeft));
        if (money < 0)
            break;
        if (room * unit > money)
            room = money / unit;
        m_ashigaru[row] += static_cast<int>(room);
        money -= room * unit;
        ashigaruLeft -= room;
        room = std::max(0LL, std::min(0LL + KibaCap() - b.kibahei - m_kiba[row], kibaLeft));
        if (money < 0)
            break;
        // Foot is paid first and cavalry gets the rest. If g_heiUnit were 10, 1000 money and room
        // for 60 foot would leave 400, enough for 400 / 30 = 13 cavalry units, with 10 money over.
        if (room * 3 * unit > money)
            room = money / (3 * unit);
        m_kiba[row] += static_cast<int>(room);
        money -= room * 3 * unit;
        kibaLeft -= room;
    }
}

void CConscriptPlan::ReorderBushou(const std::vector<int>& bushou)
{
    // The new order is built aside and taken over only at the end, so an unknown general or a
    // differing count leaves the plan whole.
    std::vector<int> kiba, ashigaru;
    for (int b : bushou) {
        const size_t row = std::find(m_bushou.begin(), m_bushou.end(), b) - m_bushou.begin();
        if (row == m_bushou.size())
            return;
        kiba.push_back(m_kiba[row]);
        ashigaru.push_back(m_ashigaru[row]);
    }
    if (bushou.size() != m_bushou.size())
        return;
    m_bushou = bushou;
    m_kiba = kiba;
    m_ashigaru = ashigaru;
}

void CConscriptPlan::Apply(int& kibaLeft, int& ashigaruLeft)
{
    int& funds = g_daimyou[m_daimyou].shikin;
    for (size_t row = 0; row < m_bushou.size(); ++row) {
        CBushou& b = g_bushou[m_bushou[row]];
        b.kibahei = static_cast<short>(b.kibahei + m_kiba[row]);
        b.ashigaruhei = static_cast<short>(b.ashigaruhei + m_ashigaru[row]);
        // These are the caller's variables; the plan's own limits are not changed.
        kibaLeft -= m_kiba[row];
        ashigaruLeft -= m_ashigaru[row];
        funds -= (m_kiba[row] * 3 + m_ashigaru[row]) * g_heiUnit;
    }
    for (size_t row = 0; row < m_shiro.size(); ++row) {
        CShiro& s = g_shiro[m_shiro[row]];
        s.shubihei = static_cast<short>(s.shubihei + m_shubihei[row]);
        // Garrison lowers the caller's foot limit, in line with AshigaruLeft.
        ashigaruLeft -= m_shubihei[row];
        funds -= m_shubihei[row] * g_heiUnit;
    }
}
