#include "GunSalesDlg.h"

#include "Cp932.h"
#include "DialogGrid.h"
#include "GunPurchaseMonthDlg.h"
#include "ScenwrightDoc.h"
#include "ScenwrightText.h"
#include "ScenwrightTradeMath.h"

#include <cstring>
#include <utility>

using namespace Scenwright;

BEGIN_MESSAGE_MAP(CGunSalesDlg, CDialog)
    ON_COMMAND(1070, OnInsertPlace)
    ON_COMMAND(3007, OnDeletePlace)
    ON_COMMAND(3008, OnUp)
    ON_COMMAND(3009, OnDown)
    ON_COMMAND(1074, OnInsertMonth)
    ON_COMMAND(1075, OnDeleteMonth)
    ON_COMMAND(1076, OnEditMonth)
    ON_COMMAND(CProvincePickWnd::ID, OnMapClick)
    ON_NOTIFY(1, CGunSalesDlg::IDC_PLACES, OnPlaceSelect)
    ON_NOTIFY(2, CGunSalesDlg::IDC_PLACES, OnPlaceEndEdit)
    ON_NOTIFY(1, CGunSalesDlg::IDC_MONTHS, OnMonthSelect)
END_MESSAGE_MAP()

namespace {

void CopyCut(char* to, size_t size, const char* text, size_t max)
{
    const size_t n = Cp932CutLength(text, std::strlen(text), max);
    std::memset(to, 0, size);
    std::memcpy(to, text, n);
}

CString MonthText(int months)
{
    CString text;
    text.Format("%dヶ月", months);
    return text;
}

}  // namespace

BOOL CGunSalesDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    ModifyStyle(0, WS_CLIPCHILDREN);
    m_placeGrid.SetSeparater(0);
    m_placeGrid.SetFontSize(0);
    m_placeGrid.SetStyle(1049);
    const struct {
        int type, width;
        const char* title;
    } columns[] = {{2, 80, "ID"}, {2, 80, "販売地名"}, {0, 75, "販売開始年"}, {0, 60, "初期価格"},
                   {1, 85, "価格減少/月"}, {0, 60, "最低価格"}, {0, 75, "初期販売数"}, {0, 95, "販売数増加/月"},
                   {0, 75, "最大販売数"}};
    for (int c = 0; c < 9; ++c)
        m_placeGrid.SetColumn(c, columns[c].type, columns[c].width, columns[c].title, c == 4 ? 2 : 0);
    for (int i = 0; i < m_pDoc->m_teppouKounyuuCount; ++i) {
        m_placeGrid.InsertLine(i, 0);
        FillPlaceLine(i);
    }
    CreateGridOver(*this, m_placeGrid, 1065, IDC_PLACES);
    m_monthGrid.SetSeparater(0);
    m_monthGrid.SetFontSize(0);
    m_monthGrid.SetStyle(7);
    m_monthGrid.SetColumn(0, 2, 100, "購入所要月数", 0);
    CreateGridOver(*this, m_monthGrid, 1071, IDC_MONTHS);
    m_picker.m_pDoc = m_pDoc;
    CRect r;
    GetDlgItem(1072)->GetWindowRect(&r);
    ScreenToClient(&r);
    m_picker.CreateEx(WS_EX_CLIENTEDGE, 0x50320000, r, this, CProvincePickWnd::ID);
    RefreshMap();
    for (int id : {3007, 3008, 3009, 1074, 1075, 1076})
        GetDlgItem(id)->EnableWindow(FALSE);
    GetDlgItem(1045)->ShowWindow(SW_HIDE);
    m_initialised = true;
    return TRUE;
}

void CGunSalesDlg::FillPlaceLine(int line)
{
    const TEPPOU_KOUNYUU_DATA& p = m_pDoc->m_teppouKounyuu[line];
    m_placeGrid.SetLineItem(line, 0, p.id);
    m_placeGrid.SetLineItem(line, 1, p.name);
    const double values[] = {double(p.startYear), double(p.startPrice), p.priceFall, double(p.minPrice),
                             double(p.startSupply), double(p.supplyRise), double(p.maxSupply)};
    for (int c = 0; c < 7; ++c)
        m_placeGrid.SetLineItem(line, 2 + c, values[c]);
}

void CGunSalesDlg::StorePlaceLine(int line)
{
    if (line < 0 || line >= m_pDoc->m_teppouKounyuuCount)
        return;
    TEPPOU_KOUNYUU_DATA& p = m_pDoc->m_teppouKounyuu[line];
    CString id, name;
    m_placeGrid.GetLineItem(line, 0, id);
    m_placeGrid.GetLineItem(line, 1, name);
    // An empty, malformed or repeated ID would make the saved file unreadable.
    const char* refusal = CheckText(TextKind::Id, id);
    for (int i = 0; !refusal && i < m_pDoc->m_teppouKounyuuCount; ++i)
        if (i != line && id == m_pDoc->m_teppouKounyuu[i].id)
            refusal = "既に使用されているIDです";
    char cut[41];
    CopyCut(cut, sizeof cut, name, TEPPOU_KOUNYUU_NAME_MAX);
    if (!refusal)
        refusal = CheckText(TextKind::Name, cut);
    if (refusal) {
        AfxMessageBox(refusal, MB_OK);
        FillPlaceLine(line);
        m_placeGrid.Invalidate();
        return;
    }
    CopyCut(p.id, sizeof p.id, id, ID_LENGTH);
    std::memcpy(p.name, cut, sizeof p.name);
    m_placeGrid.GetLineItem(line, 2, &p.startYear);
    m_placeGrid.GetLineItem(line, 3, &p.startPrice);
    m_placeGrid.GetLineItem(line, 4, &p.priceFall);
    m_placeGrid.GetLineItem(line, 5, &p.minPrice);
    m_placeGrid.GetLineItem(line, 6, &p.startSupply);
    m_placeGrid.GetLineItem(line, 7, &p.supplyRise);
    m_placeGrid.GetLineItem(line, 8, &p.maxSupply);
    FillPlaceLine(line);
    m_pDoc->SetModifiedFlag();
}

void CGunSalesDlg::EnablePlaceButtons(int a)
{
    const int count = m_pDoc->m_teppouKounyuuCount;
    GetDlgItem(3007)->EnableWindow(a >= 0 && a < count);
    GetDlgItem(3008)->EnableWindow(a > 0 && a < count);
    GetDlgItem(3009)->EnableWindow(a >= 0 && a < count - 1);
}

void CGunSalesDlg::SelectPlace(int a)
{
    EnablePlaceButtons(a);
    GetDlgItem(1045)->ShowWindow(SW_HIDE);
    m_monthLine = -1;
    m_monthGrid.DeleteAllLine();
    if (a < 0 || a >= m_pDoc->m_teppouKounyuuCount) {
        m_place = -1;
        GetDlgItem(1074)->EnableWindow(FALSE);
    } else {
        m_place = a;
        const std::vector<int> counts = UsedMonthCounts(m_pDoc->m_teppouKounyuu[a].months, MAX_KUNI);
        for (size_t i = 0; i < counts.size(); ++i) {
            m_monthGrid.InsertLine(static_cast<int>(i), 0);
            m_monthGrid.SetLineItem(static_cast<int>(i), 0, MonthText(counts[i]));
            m_monthGrid.SetLineData(static_cast<int>(i), counts[i]);
        }
        m_monthGrid.Invalidate();
        GetDlgItem(1074)->EnableWindow(TRUE);
    }
    GetDlgItem(1075)->EnableWindow(FALSE);
    GetDlgItem(1076)->EnableWindow(FALSE);
    RefreshMap();
    m_picker.Invalidate();
}

void CGunSalesDlg::SelectMonth(int a)
{
    if (m_place < 0)
        return;
    const bool valid = a >= 0 && a < m_monthGrid.GetLineSize();
    m_monthLine = valid ? a : -1;
    GetDlgItem(1045)->ShowWindow(valid ? SW_SHOW : SW_HIDE);
    GetDlgItem(1075)->EnableWindow(valid);
    GetDlgItem(1076)->EnableWindow(valid);
    RefreshMap();
    m_picker.Invalidate();
}

void CGunSalesDlg::RefreshMap()
{
    m_picker.m_bBlink = false;
    m_picker.RenderMap(-1);
    m_savedMap.Duplicate(&m_picker.m_bmpMap);
    if (m_place >= 0)
        PaintMonth(m_monthLine >= 0 ? m_monthGrid.GetLineData(m_monthLine) : -2);
}

void CGunSalesDlg::PaintMonth(int m)
{
    m_picker.m_bmpMap.Duplicate(&m_savedMap);
    const TEPPOU_KOUNYUU_DATA& p = m_pDoc->m_teppouKounyuu[m_place];
    for (int k = 0; k < m_pDoc->m_kuniCount && k < MAX_KUNI; ++k)
        if (p.months[k] != -1 && p.months[k] != m)
            m_picker.PaintKuni(k, RGB(150, 150, 192), true, 0, false);
    m_picker.m_bmpBlink.Duplicate(&m_picker.m_bmpMap);
    for (int k = 0; k < m_pDoc->m_kuniCount && k < MAX_KUNI; ++k)
        if (p.months[k] == m)
            m_picker.PaintKuni(k, RGB(200, 200, 255), true, 0, false);
    m_picker.m_bBlink = true;
}

void CGunSalesDlg::OnMapClick()
{
    const int k = m_picker.m_nClickedKuni;
    if (m_place < 0 || m_monthLine < 0 || k < 0 || k >= MAX_KUNI)
        return;
    const int m = m_monthGrid.GetLineData(m_monthLine);
    signed char& b = m_pDoc->m_teppouKounyuu[m_place].months[k];
    b = static_cast<signed char>(b == m ? -1 : m);
    PaintMonth(m);
    m_picker.Invalidate();
    m_pDoc->SetModifiedFlag();
}

void CGunSalesDlg::OnInsertPlace()
{
    int at = SelectedGridLine(m_placeGrid);
    if (at < 0)
        at = m_pDoc->m_teppouKounyuuCount;
    if (!m_pDoc->InsertTeppouKounyuu(at))
        return;
    if (at > m_pDoc->m_teppouKounyuuCount - 1)
        at = m_pDoc->m_teppouKounyuuCount - 1;
    m_placeGrid.InsertLine(at, 0);
    FillPlaceLine(at);
    m_placeGrid.SelectCell(at, 0);
    SelectPlace(at);
}

void CGunSalesDlg::OnDeletePlace()
{
    const int at = SelectedGridLine(m_placeGrid);
    if (at < 0 || at >= m_pDoc->m_teppouKounyuuCount)
        return;
    m_pDoc->DeleteTeppouKounyuu(at);
    m_placeGrid.DeleteLine(at);
    m_pDoc->SetModifiedFlag();
    if (at < m_pDoc->m_teppouKounyuuCount)
        m_placeGrid.SelectCell(at, 0);
    SelectPlace(at < m_pDoc->m_teppouKounyuuCount ? at : -1);
}

void CGunSalesDlg::Move(int direction)
{
    CommitEdit();
    const int a = m_place, b = a + direction;
    if (a < 0 || b < 0 || b >= m_pDoc->m_teppouKounyuuCount)
        return;
    std::swap(m_pDoc->m_teppouKounyuu[a], m_pDoc->m_teppouKounyuu[b]);
    FillPlaceLine(a);
    FillPlaceLine(b);
    m_pDoc->SetModifiedFlag();
    m_placeGrid.SelectCell(b, 0);
    SelectPlace(b);
}

void CGunSalesDlg::OnInsertMonth()
{
    if (m_place < 0)
        return;
    CGunPurchaseMonthDlg dlg(this);
    dlg.m_pGrid = &m_monthGrid;
    if (dlg.DoModal() != IDOK)
        return;
    int at = 0;
    while (at < m_monthGrid.GetLineSize() && m_monthGrid.GetLineData(at) <= dlg.m_months)
        ++at;
    m_monthGrid.InsertLine(at, 0);
    m_monthGrid.SetLineItem(at, 0, MonthText(dlg.m_months));
    m_monthGrid.SetLineData(at, dlg.m_months);
    m_monthGrid.SelectCell(at, 0);
    SelectMonth(at);
}

void CGunSalesDlg::OnDeleteMonth()
{
    if (m_place < 0 || m_monthLine < 0)
        return;
    const int m = m_monthGrid.GetLineData(m_monthLine);
    for (signed char& b : m_pDoc->m_teppouKounyuu[m_place].months)
        if (b == m)
            b = -1;
    m_pDoc->SetModifiedFlag();
    m_monthGrid.DeleteLine(m_monthLine);
    const int left = m_monthGrid.GetLineSize();
    if (m_monthLine >= left)
        m_monthLine = left - 1;
    if (m_monthLine >= 0)
        m_monthGrid.SelectCell(m_monthLine, 0);
    SelectMonth(m_monthLine);
}

void CGunSalesDlg::OnEditMonth()
{
    if (m_place < 0 || m_monthLine < 0)
        return;
    const int m0 = m_monthGrid.GetLineData(m_monthLine);
    CGunPurchaseMonthDlg dlg(this);
    dlg.m_pGrid = &m_monthGrid;
    dlg.m_insert = false;
    dlg.m_line = m_monthLine;
    dlg.m_months = m0;
    if (dlg.DoModal() != IDOK)
        return;
    m_monthGrid.SetLineItem(m_monthLine, 0, MonthText(dlg.m_months));
    m_monthGrid.SetLineData(m_monthLine, dlg.m_months);
    bool changed = false;
    for (signed char& b : m_pDoc->m_teppouKounyuu[m_place].months)
        if (b == m0 && m0 != dlg.m_months) {
            b = static_cast<signed char>(dlg.m_months);
            changed = true;
        }
    if (changed)
        m_pDoc->SetModifiedFlag();
    SelectMonth(m_monthLine);
}

void CGunSalesDlg::OnPlaceSelect(NMHDR* header, LRESULT* result)
{
    *result = 0;
    const int line = reinterpret_cast<const NM_CELLCTRL*>(header)->line;
    if (line != m_place)
        SelectPlace(line);
}

void CGunSalesDlg::OnPlaceEndEdit(NMHDR* header, LRESULT* result)
{
    *result = 0;
    StorePlaceLine(reinterpret_cast<const NM_CELLCTRL_EDITEND*>(header)->line);
}

void CGunSalesDlg::OnMonthSelect(NMHDR* header, LRESULT* result)
{
    *result = 0;
    SelectMonth(reinterpret_cast<const NM_CELLCTRL*>(header)->line);
}

void CGunSalesDlg::CommitEdit()
{
    int line = -1, column = -1, state = 0;
    if (m_placeGrid.GetSelectedCell(&line, &column, &state) && state == 1) {
        m_placeGrid.StoreEditValue();
        StorePlaceLine(line);
    }
}

void CGunSalesDlg::OnOK()
{
    CommitEdit();
    CDialog::OnOK();
}

void CGunSalesDlg::OnCancel()
{
    CommitEdit();
    CDialog::OnCancel();
}
