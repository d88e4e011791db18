/*
 * Turns requested gun counts into bounded plans and books them into the world tables. Each
 * constructor takes its limits from the world once, and the setters then clamp requests against
 * those limits and against what is still unspent. Production and purchase read the funds afresh
 * when they check a plan, while deployment works on the stock figure it copied at the start.
 * Purchase vectors are indexed by market number and deployment vectors by row, so the two kinds of
 * index must not be mixed. Apply leaves the plan in place, so it may run only once per object.
 */
#include "GunPlans.h"

#include "DomesticUtil.h"
#include "GameUi.h"
#include "ScenarioTables.h"
#include "SortInt.h"
#include "WordAssign.h"
#include "World.h"
#include "WorldFormulas.h"

#include <algorithm>
#include <climits>

namespace {

int Funds(int daimyou) { return g_daimyou[daimyou].shikin; }

CString Words(LPCSTR text) { return ReplaceWordChou(ReplaceWordTeppouSeisan(ReplaceWordTeppou(text))); }

// The cut of a plan beyond the funds: what the money allows, or the old plan
// with the notice when that is no change.
int CutToFunds(long long money, int unitCost, int before)
{
    // A unit cost of 0 and negative money both give 0. With 1000 left at 300 each the cut is 3: a
    // jump from 1 to 5 lands on 3, while a step from 3 to 4 comes back as 3 and brings the notice.
    const int cut = unitCost > 0 ? static_cast<int>(std::max(0LL, money / unitCost)) : 0;
    if (cut != before)
        return cut;
    GameUi().Notice("資金が足りません");
    return before;
}

}  // namespace

// --- Production ----------------------------------------------------------

CGunProductionPlan::CGunProductionPlan(int daimyou) : m_daimyou(daimyou)
{
    BYTE marks[KUNI_MAX] = {};
    const int capacity = CalcTeppouSeisan(daimyou, marks);
    for (int k = 0; k < g_kuniCount && k < KUNI_MAX; ++k)
        if (marks[k])
            m_kuni.push_back(k);
    // Production already booked uses up capacity; the floor keeps the upper bound in SetPlan from
    // going negative.
    m_capacity = std::max(0, capacity - g_daimyou[daimyou].teppouSeisan);
    m_unitCost = static_cast<int>(g_teppouCost[3] * g_heiUnit);
}

long long CGunProductionPlan::MoneyLeft() const { return Funds(m_daimyou) - 1LL * m_unitCost * m_plan; }

CString CGunProductionPlan::CapacityText() const
{
    if (m_capacity == 0)
        return Words("鉄砲生産可能な国がありません");
    CString s;
    s.Format(Words("以下の鉄砲生産国で、合計 %d挺 の鉄砲生産が可能です"), m_capacity * g_heiUnit);
    return s;
}

CString CGunProductionPlan::CostText() const
{
    if (m_capacity == 0)
        return CString();
    CString s;
    s.Format(Words("%d挺当たりの鉄砲生産費用 = %d"), g_heiUnit, m_unitCost);
    return s;
}

void CGunProductionPlan::SetPlan(int plan)
{
    const int before = m_plan;
    m_plan = std::min(std::max(plan, 0), m_capacity);
    // The product is widened to 64 bits because it is compared with the funds before any cut has
    // made it small.
    if (1LL * m_unitCost * m_plan > Funds(m_daimyou))
        m_plan = CutToFunds(Funds(m_daimyou), m_unitCost, before);
}

void CGunProductionPlan::Max()
{
    m_plan = m_capacity;
    if (1LL * m_unitCost * m_plan > Funds(m_daimyou))
        m_plan = m_unitCost > 0 ? static_cast<int>(std::max(0LL, 0LL + Funds(m_daimyou) / m_unitCost)) : 0;
}

void CGunProductionPlan::Apply()
{
    CDaimyou& d = g_daimyou[m_daimyou];
    // The sum is capped before it is narrowed, as 65535 + 1 would otherwise be stored as 0.
    d.teppouSeisan = static_cast<WORD>(std::min(0xFFFF, d.teppouSeisan + m_plan));
    d.shikin -= m_unitCost * m_plan;
}

// --- Purchase ------------------------------------------------------------

CGunPurchasePlan::CGunPurchasePlan(int daimyou) : m_daimyou(daimyou)
{
    const int markets = std::min(std::max(g_teppouKounyuuCount, 0), TEPPOU_KOUNYUU_MAX);
    m_months.assign(TEPPOU_KOUNYUU_MAX, -1);
    m_amount.assign(TEPPOU_KOUNYUU_MAX, 0);
    m_plan.assign(TEPPOU_KOUNYUU_MAX, 0);
    m_running.assign(TEPPOU_KOUNYUU_MAX, 0);
    ListTeppouKounyuu(daimyou, m_amount.data(), m_months.data());
    // A negative amount stands for an order under way and has to keep its sign until the row loop
    // below; only positive supplies are reduced by what was already ordered.
    for (int m = 0; m < markets; ++m)
        if (m_amount[m] > 0)
            m_amount[m] = std::max(0, m_amount[m] - g_teppouKounyuu[m].playerOrdered);
    CSortInt order(TEPPOU_KOUNYUU_MAX);
    for (int m = 0; m < markets; ++m)
        order.AddData(m, m_months[m]);
    order.SortTopSmall(-1);
    for (int i = 0; i < order.GetCount(); ++i) {
        const int m = order.GetItem(i);
        if (m_amount[m] == 0)
            continue;
        // With the amount at 0 the setters cannot add to a running order, yet the market still
        // gets its row.
        if (m_amount[m] < 0) {
            m_running[m] = 1;
            m_amount[m] = 0;
        }
        m_rows.push_back(m);
    }
}

int CGunPurchasePlan::UnitPrice(int market) { return static_cast<int>(g_teppouKounyuu[market].price * g_heiUnit); }

long long CGunPurchasePlan::Cost() const
{
    long long cost = 0;
    for (int m = 0; m < TEPPOU_KOUNYUU_MAX; ++m)
        cost += 1LL * UnitPrice(m) * m_plan[m];
    return cost;
}

long long CGunPurchasePlan::MoneyLeft() const { return Funds(m_daimyou) - Cost(); }

void CGunPurchasePlan::SetPlan(int market, int plan)
{
    const int before = m_plan[market];
    m_plan[market] = std::min(std::max(plan, 0), m_amount[market]);
    if (Cost() <= Funds(m_daimyou))
        return;
    // What the other markets' plans leave is the money for this one: with funds of 1000, 400
    // planned elsewhere and a price of 200, a request for 5 is cut to 3.
    const long long others = Cost() - 1LL * UnitPrice(market) * m_plan[market];
    m_plan[market] = CutToFunds(Funds(m_daimyou) - others, UnitPrice(market), before);
}

void CGunPurchasePlan::Max(int market)
{
    // The market's own plan is cleared first so that MoneyLeft deducts only the other markets.
    m_plan[market] = 0;
    const int price = UnitPrice(market);
    const long long v = price > 0 ? MoneyLeft() / price : m_amount[market];
    m_plan[market] = static_cast<int>(std::max(0LL, std::min<long long>(v, m_amount[market])));
}

void CGunPurchasePlan::AllMax()
{
    long long money = MoneyLeft();
    // Row order decides who gets the money first. Existing plans are topped up, not replaced: with
    // 1000 left, a price of 300 and room for 5, 3 are added and 100 passes on to the next market.
    for (int m : m_rows) {
        if (m_running[m])
            continue;
        const int price = UnitPrice(m);
        long long room = m_amount[m] - m_plan[m];
        if (money < room * price)
            room = price > 0 ? std::max(0LL, money / price) : room;
        room = std::max(0LL, room);
        m_plan[m] += static_cast<int>(room);
        money -= room * price;
    }
}

void CGunPurchasePlan::Apply()
{
    CDaimyou& d = g_daimyou[m_daimyou];
    for (int m = 0; m < TEPPOU_KOUNYUU_MAX; ++m) {
        if (m_plan[m] == 0)
            continue;
        d.shikin -= UnitPrice(m) * m_plan[m];
        g_teppouKounyuu[m].playerOrdered = static_cast<short>(g_teppouKounyuu[m].playerOrdered + m_plan[m]);
        d.teppouOrders[m].months = static_cast<signed char>(m_months[m]);
        d.teppouOrders[m].amount = static_cast<WORD>(std::min(0xFFFF, d.teppouOrders[m].amount + m_plan[m]));
    }
}

// --- Deployment ----------------------------------------------------------

CGunDeployPlan::CGunDeployPlan(int daimyou, int kuni) : m_daimyou(daimyou), m_stock(g_daimyou[daimyou].teppou)
{
    // A guest general counts for the top clan of his clan.
    const auto serves = [&](const CBushou& b) {
        return (b.status == BUSHOU_GUEST ? GetTopDaimyou(b.daimyou) : b.daimyou) == daimyou;
    };
    ForEachProvinceBushou(kuni, serves, [&](int b) { m_bushou.push_back(b); });
    m_plan.assign(m_bushou.size(), 0);
}

int CGunDeployPlan::StockLeft() const
{
    long long left = m_stock;
    for (int p : m_plan)
        left -= p;
    return static_cast<int>(left);
}

int CGunDeployPlan::Range(int row) const
{
    const CBushou& b = g_bushou[m_bushou[row]];
    // StockLeft has already deducted this row's plan, so it is added back. With 50 foot, 30 guns,
    // 5 left in stock and 10 planned here, the limit is min(20, 15) = 15.
    return std::max(0, std::min(b.ashigaruhei - b.teppou, StockLeft() + m_plan[row]));
}

void CGunDeployPlan::SetPlan(int row, int plan) { m_plan[row] = std::min(std::max(plan, 0), Range(row)); }

void CGunDeployPlan::Max(int row) { m_plan[row] = Range(row); }

void CGunDeployPlan::Reorder(const std::vector<int>& bushou)
{
    if (bushou.size() != m_bushou.size())
        return;
    // The plans are gathered in a separate vector so that an unknown general leaves both the old
    // order and the old plans untouched.
    std::vector<int> plan;
    for (int b : bushou) {
        const size_t row = std::find(m_bushou.begin(), m_bushou.end(), b) - m_bushou.begin();
        if (row == m_bushou.size())
            return;
        plan.push_back(m_plan[row]);
    }
    m_bushou = bushou;
    m_plan = plan;
}

void CGunDeployPlan::Apply()
{
    for (size_t row = 0; row < m_bushou.size(); ++row) {
        CBushou& b = g_bushou[m_bushou[row]];
        b.teppou = static_cast<short>(b.teppou + m_plan[row]);
    }
    // This writes the stock copied at construction less the plans, so nothing else may change the
    // clan's stock while the plan is open.
    g_daimyou[m_daimyou].teppou = StockLeft();
}
