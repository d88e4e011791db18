/*
 * Supplies the gun-sales data and columns to the place and month dialog it derives from. The base
 * class runs the grids, the map and the buttons, and calls these overrides to read or change the
 * document's array of places. Line numbers in the place grid are indices into that array.
 */
#include "GunSalesDlg.h"

#include "GunPurchaseMonthDlg.h"
#include "ScenwrightDoc.h"

#include <cstring>
#include <utility>

using namespace Scenwright;

CGunSalesDlg::CGunSalesDlg(CWnd* parent)
    : CMonthMapDlg(IDD, parent, IDC_PLACES, IDC_MONTHS, TEPPOU_KOUNYUU_NAME_MAX)
{
}

// The count is read from the document on each call, so the base class sees the new number right
// after an insertion or deletion.
int CGunSalesDlg::PlaceCount() const { return m_pDoc->m_teppouKounyuuCount; }
signed char* CGunSalesDlg::Months(int place) { return m_pDoc->m_teppouKounyuu[place].months; }
const char* CGunSalesDlg::PlaceId(int place) const { return m_pDoc->m_teppouKounyuu[place].id; }
bool CGunSalesDlg::InsertPlace(int at) { return m_pDoc->InsertTeppouKounyuu(at); }
void CGunSalesDlg::DeletePlace(int at) { m_pDoc->DeleteTeppouKounyuu(at); }

void CGunSalesDlg::SwapPlaces(int a, int b)
{
    std::swap(m_pDoc->m_teppouKounyuu[a], m_pDoc->m_teppouKounyuu[b]);
}

void CGunSalesDlg::AddColumns()
{
    const struct {
        int type, width;
        const char* title;
    } columns[] = {{2, 80, "ID"}, {2, 80, "販売地名"}, {0, 75, "販売開始年"}, {0, 60, "初期価格"},
                   {1, 85, "価格減少/月"}, {0, 60, "最低価格"}, {0, 75, "初期販売数"}, {0, 95, "販売数増加/月"},
                   {0, 75, "最大販売数"}};
    // Only column 4, the monthly price fall, passes 2 as its last argument.
    for (int c = 0; c < 9; ++c)
        m_placeGrid.SetColumn(c, columns[c].type, columns[c].width, columns[c].title, c == 4 ? 2 : 0);
    m_monthGrid.SetColumn(0, 2, 100, "購入所要月数", 0);
}

void CGunSalesDlg::FillPlaceLine(int line)
{
    const TEPPOU_KOUNYUU_DATA& p = m_pDoc->m_teppouKounyuu[line];
    m_placeGrid.SetLineItem(line, 0, p.id);
    m_placeGrid.SetLineItem(line, 1, p.name);
    const double values[] = {double(p.startYear), double(p.startPrice), p.priceFall, double(p.minPrice),
                             double(p.startSupply), double(p.supplyRise), double(p.maxSupply)};
    // Columns 0 and 1 hold the texts, so value c goes to column c + 2: the price fall, values[2],
    // lands in column 4. StorePlace reads the same column numbers back, so a change of order has
    // to be made in both and in AddColumns.
    for (int c = 0; c < 7; ++c)
        m_placeGrid.SetLineItem(line, 2 + c, values[c]);
}

// The base class calls this after checking the ID and name, which is why they come as arguments
// while the numbers are read directly from the grid.
void CGunSalesDlg::StorePlace(int line, const char* id, const char* name)
{
    TEPPOU_KOUNYUU_DATA& p = m_pDoc->m_teppouKounyuu[line];
    std::strncpy(p.id, id, sizeof p.id - 1);
    std::strncpy(p.name, name, sizeof p.name - 1);
    m_placeGrid.GetLineItem(line, 2, &p.startYear);
    m_placeGrid.GetLineItem(line, 3, &p.startPrice);
    m_placeGrid.GetLineItem(line, 4, &p.priceFall);
    m_placeGrid.GetLineItem(line, 5, &p.minPrice);
    m_placeGrid.GetLineItem(line, 6, &p.startSupply);
    m_placeGrid.GetLineItem(line, 7, &p.supplyRise);
    m_placeGrid.GetLineItem(line, 8, &p.maxSupply);
}

// A negative line asks for a new count, otherwise the count of that line is changed. The caller's
// months value is overwritten only after OK, and the revenue is left untouched.
bool CGunSalesDlg::AskMonth(int line, int& months, int&)
{
    CGunPurchaseMonthDlg dlg(this);
    dlg.m_pGrid = &m_monthGrid;
    dlg.m_insert = line < 0;
    dlg.m_line = line;
    dlg.m_months = months;
    if (dlg.DoModal() != IDOK)
        return false;
    months = dlg.m_months;
    return true;
}
