/*
 * Supplies the month-map base dialog with the trade partner table of the document. The base works
 * with places, and the overrides map a place number straight to an index of m_tradingPartner.
 * Revenue is what this class adds: SetKuni stores it per province, RevenueOf finds it again for a
 * month count, and the month grid shows it beside the profit derived from it.
 */
#include "TradePartnerDlg.h"

#include "ScenwrightDoc.h"
#include "ScenwrightTradeMath.h"
#include "TradeMonthDlg.h"

#include <cstring>
#include <utility>

using namespace Scenwright;

CTradePartnerDlg::CTradePartnerDlg(CWnd* parent)
    : CMonthMapDlg(IDD, parent, IDC_PARTNERS, IDC_MONTHS, TRADING_PARTNER_NAME_MAX)
{
}

int CTradePartnerDlg::PlaceCount() const { return m_pDoc->m_tradingPartnerCount; }
signed char* CTradePartnerDlg::Months(int place) { return m_pDoc->m_tradingPartner[place].months; }
const char* CTradePartnerDlg::PlaceId(int place) const { return m_pDoc->m_tradingPartner[place].id; }
bool CTradePartnerDlg::InsertPlace(int at) { return m_pDoc->InsertTradingPartner(at); }
void CTradePartnerDlg::DeletePlace(int at) { m_pDoc->DeleteTradingPartner(at); }

void CTradePartnerDlg::SwapPlaces(int a, int b)
{
    // Swaps whole records, so months, sales and port flags move along with the ID and name.
    std::swap(m_pDoc->m_tradingPartner[a], m_pDoc->m_tradingPartner[b]);
}

void CTradePartnerDlg::AddColumns()
{
    m_placeGrid.SetColumn(0, 2, 120, "ID", 0);
    m_placeGrid.SetColumn(1, 2, 120, "交易対象名", 0);
    m_monthGrid.SetColumn(0, 2, 60, "所要月数", 0);
    m_monthGrid.SetColumn(1, 0, 53, "売上高", 0);
    m_monthGrid.SetColumn(2, 0, 53, "純利益", 0);
}

void CTradePartnerDlg::FillPlaceLine(int line)
{
    const TRADING_PARTNER_DATA& t = m_pDoc->m_tradingPartner[line];
    m_placeGrid.SetLineItem(line, 0, t.id);
    m_placeGrid.SetLineItem(line, 1, t.name);
}

void CTradePartnerDlg::StorePlace(int line, const char* id, const char* name)
{
    TRADING_PARTNER_DATA& t = m_pDoc->m_tradingPartner[line];
    // At most size - 1 characters are copied and a shorter text is padded with zeros; the last
    // byte is not written, so it has to be zero already.
    std::strncpy(t.id, id, sizeof t.id - 1);
    std::strncpy(t.name, name, sizeof t.name - 1);
}

bool CTradePartnerDlg::AskMonth(int line, int& months, int& revenue)
{
    CTradeMonthDlg dlg(this);
    dlg.m_pGrid = &m_monthGrid;
    dlg.m_insert = line < 0;
    dlg.m_line = line;
    dlg.m_months = months;
    dlg.m_revenue = revenue;
    if (dlg.DoModal() != IDOK)
        return false;
    // Written only after IDOK; a cancelled dialog leaves the caller's values as they were.
    months = dlg.m_months;
    revenue = dlg.m_revenue;
    return true;
}

// A province that stops trading keeps the revenue it is given here (-1 from
// a click, 0 when its month count is deleted).
bool CTradePartnerDlg::SetKuni(int place, int kuni, int months, int revenue)
{
    TRADING_PARTNER_DATA& t = m_pDoc->m_tradingPartner[place];
    // The base call stands first because || would skip it, and with it the storing of the months,
    // once the revenue alone differs.
    const bool changed = CMonthMapDlg::SetKuni(place, kuni, months, revenue) || t.sales[kuni] != revenue;
    t.sales[kuni] = revenue;
    return changed;
}

// The last province in province order with the count gives its revenue.
int CTradePartnerDlg::RevenueOf(int place, int months)
{
    const TRADING_PARTNER_DATA& t = m_pDoc->m_tradingPartner[place];
    int revenue = 0;
    // With no province at this count the result is 0. If provinces 3 and 8 both have 2 months,
    // with sales of 500 and 700, it is 700.
    for (int k = 0; k < MAX_KUNI; ++k)
        if (t.months[k] == months)
            revenue = t.sales[k];
    return revenue;
}

int CTradePartnerDlg::LineRevenue(int line)
{
    int revenue = 0;
    m_monthGrid.GetLineItem(line, 1, &revenue);
    return revenue;
}

void CTradePartnerDlg::FillMonthLine(int line, int months, int revenue)
{
    CMonthMapDlg::FillMonthLine(line, months, revenue);
    m_monthGrid.SetLineItem(line, 1, double(revenue));
    // The profit is recalculated from revenue and months for each line and is not stored in the
    // document.
    m_monthGrid.SetLineItem(line, 2, double(TradeProfit(revenue, months)));
}
