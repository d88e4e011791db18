/*
 * Runs a dialog of places, each with a month count per province, shown as a grid of places, a grid
 * of the counts in use and a province map. Derived classes supply the data through calls such as
 * PlaceCount and Months. Selecting a place rebuilds the month list from its provinces, selecting a
 * month highlights its provinces, and a click on the map adds or removes one. m_place and
 * m_monthLine hold the two selections, -1 for none, and the handlers rely on them. Changes go
 * straight to the document, so Cancel does not undo them.
 */
#include "MonthMapDlg.h"

#include "CellNotify.h"
#include "DialogGrid.h"
#include "ScenwrightDoc.h"
#include "ScenwrightText.h"
#include "ScenwrightTradeMath.h"

#include <algorithm>

using namespace Scenwright;

BEGIN_MESSAGE_MAP(CMonthMapDlg, CDialog)
    ON_COMMAND(1070, OnInsertPlace)
    ON_COMMAND(3007, OnDeletePlace)
    ON_COMMAND(3008, OnUp)
    ON_COMMAND(3009, OnDown)
    ON_COMMAND(1074, OnInsertMonth)
    ON_COMMAND(1075, OnDeleteMonth)
    ON_COMMAND(1076, OnEditMonth)
    ON_COMMAND(CProvincePickWnd::ID, OnMapClick)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CMonthMapDlg::CMonthMapDlg(UINT idd, CWnd* parent, UINT placeGridId, UINT monthGridId, int nameMax)
    : CDialog(idd, parent), m_placeGridId(placeGridId), m_monthGridId(monthGridId), m_nameMax(nameMax)
{
}

BOOL CMonthMapDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Keeps the dialog's own painting from drawing over the grids and the map.
    ModifyStyle(0, WS_CLIPCHILDREN);
    for (CCellCtrl* grid : {&m_placeGrid, &m_monthGrid}) {
        grid->SetSeparater(0);
        grid->SetFontSize(0);
    }
    m_placeGrid.SetStyle(1049);
    m_monthGrid.SetStyle(7);
    AddColumns();
    for (int i = 0; i < PlaceCount(); ++i) {
        m_placeGrid.InsertLine(i, 0);
        FillPlaceLine(i);
    }
    CreateGridOver(*this, m_placeGrid, 1065, m_placeGridId);
    CreateGridOver(*this, m_monthGrid, 1071, m_monthGridId);
    m_picker.CreateOver(*this, 1072, m_pDoc);
    RefreshMap();
    for (int id : {3007, 3008, 3009, 1074, 1075, 1076})
        GetDlgItem(id)->EnableWindow(FALSE);
    GetDlgItem(1045)->ShowWindow(SW_HIDE);
    // Size messages can arrive while the dialog is still being built; until this is set OnSize
    // leaves the map window alone.
    m_initialised = true;
    return TRUE;
}

// Checks the ID and name of an edited line before anything is stored. A refused line is filled
// again from the document, which still holds the old values, so numbers typed in that line since
// the last store are reset as well.
void CMonthMapDlg::StorePlaceLine(int line)
{
    if (line < 0 || line >= PlaceCount())
        return;
    CString id, name;
    m_placeGrid.GetLineItem(line, 0, id);
    m_placeGrid.GetLineItem(line, 1, name);
    // An empty, malformed or repeated ID would make the saved file unreadable.
    const char* refusal = CheckText(TextKind::Id, id);
    for (int i = 0; !refusal && i < PlaceCount(); ++i)
        if (i != line && id == PlaceId(i))
            refusal = "既に使用されているIDです";
    // The name is shortened before it is checked, so the check sees what will be stored.
    CutString(name, m_nameMax);
    if (!refusal)
        refusal = CheckText(TextKind::Name, name);
    if (refusal) {
        AfxMessageBox(refusal, MB_OK);
        FillPlaceLine(line);
        m_placeGrid.Invalidate();
        return;
    }
    StorePlace(line, id, name);
    // Filled again so that the grid shows the stored form, such as a shortened name.
    FillPlaceLine(line);
    m_pDoc->SetModifiedFlag();
}

// Sets the month count of one province, -1 for none, and tells whether it changed. The revenue is
// ignored here.
bool CMonthMapDlg::SetKuni(int place, int kuni, int months, int)
{
    signed char& b = Months(place)[kuni];
    if (b == months)
        return false;
    b = static_cast<signed char>(months);
    return true;
}

void CMonthMapDlg::FillMonthLine(int line, int months, int)
{
    CString text;
    text.Format("%dヶ月", months);
    m_monthGrid.SetLineItem(line, 0, text);
    // The data word carries the count; the other methods read it from there and never parse the
    // text.
    m_monthGrid.SetLineData(line, months);
}

void CMonthMapDlg::EnablePlaceButtons(int a)
{
    const int count = PlaceCount();
    GetDlgItem(3007)->EnableWindow(a >= 0 && a < count);
    GetDlgItem(3008)->EnableWindow(a > 0 && a < count);
    GetDlgItem(3009)->EnableWindow(a >= 0 && a < count - 1);
}

// Makes line a the current place, or clears the selection if there is no such place. The month
// selection is always dropped, because its line belonged to the previous list.
void CMonthMapDlg::SelectPlace(int a)
{
    EnablePlaceButtons(a);
    GetDlgItem(1045)->ShowWindow(SW_HIDE);
    m_monthLine = -1;
    m_monthGrid.DeleteAllLine();
    if (a < 0 || a >= PlaceCount()) {
        m_place = -1;
        GetDlgItem(1074)->EnableWindow(FALSE);
    } else {
        m_place = a;
        // The list comes from the provinces alone, so a count that was added but given to no
        // province is gone when the place is selected again.
        const std::vector<int> counts = UsedMonthCounts(Months(a), MAX_KUNI);
        for (size_t i = 0; i < counts.size(); ++i) {
            const int line = static_cast<int>(i);
            m_monthGrid.InsertLine(line, 0);
            FillMonthLine(line, counts[i], RevenueOf(a, counts[i]));
        }
        m_monthGrid.Invalidate();
        GetDlgItem(1074)->EnableWindow(TRUE);
    }
    GetDlgItem(1075)->EnableWindow(FALSE);
    GetDlgItem(1076)->EnableWindow(FALSE);
    RefreshMap();
    m_picker.Invalidate();
}

// Ignored while no place is selected. An invalid line clears the month selection, which hides the
// map hint and disables delete and edit.
void CMonthMapDlg::SelectMonth(int a)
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

void CMonthMapDlg::RefreshMap()
{
    m_picker.m_bBlink = false;
    m_picker.RenderMap(-1);
    // The plain map is kept so that PaintMonth can start from it each time, without drawing the
    // provinces anew after each click.
    m_savedMap.Duplicate(&m_picker.m_bmpMap);
    // No province holds -2, so without a selected month every province that has a count is shaded
    // and none is highlighted.
    if (m_place >= 0)
        PaintMonth(m_monthLine >= 0 ? m_monthGrid.GetLineData(m_monthLine) : -2);
}

// Provinces of other counts are shaded; those of this count blink.
void CMonthMapDlg::PaintMonth(int m)
{
    m_picker.m_bmpMap.Duplicate(&m_savedMap);
    const signed char* months = Months(m_place);
    for (int k = 0; k < m_pDoc->m_kuniCount && k < MAX_KUNI; ++k)
        if (months[k] != -1 && months[k] != m)
            m_picker.PaintKuni(k, RGB(150, 150, 192), true, 0, false);
    // The second picture starts as a copy of the shaded one and differs only in the provinces of
    // count m, so these alone blink.
    m_picker.m_bmpBlink.Duplicate(&m_picker.m_bmpMap);
    for (int k = 0; k < m_pDoc->m_kuniCount && k < MAX_KUNI; ++k)
        if (months[k] == m)
            m_picker.PaintKuni(k, RGB(200, 200, 255), true, 0, false);
    m_picker.m_bBlink = true;
}

void CMonthMapDlg::OnMapClick()
{
    const int k = m_picker.m_nClickedKuni;
    if (m_place < 0 || m_monthLine < 0 || k < 0 || k >= MAX_KUNI)
        return;
    const int m = m_monthGrid.GetLineData(m_monthLine);
    // A click toggles. With 3 months selected, a province at 5 or at none becomes 3, and a
    // province at 3 becomes -1.
    if (Months(m_place)[k] == m)
        SetKuni(m_place, k, -1, -1);
    else
        SetKuni(m_place, k, m, LineRevenue(m_monthLine));
    PaintMonth(m);
    m_picker.Invalidate();
    m_pDoc->SetModifiedFlag();
}

void CMonthMapDlg::OnInsertPlace()
{
    int at = SelectedGridLine(m_placeGrid);
    if (at < 0)
        at = PlaceCount();
    // If the derived class refuses the insertion, neither grid is touched.
    if (!InsertPlace(at))
        return;
    // Keeps the line inside the enlarged list: with two places and no selection, at is 2 and
    // remains 2, the last of three.
    if (at > PlaceCount() - 1)
        at = PlaceCount() - 1;
    m_placeGrid.InsertLine(at, 0);
    FillPlaceLine(at);
    m_placeGrid.SelectCell(at, 0);
    SelectPlace(at);
}

void CMonthMapDlg::OnDeletePlace()
{
    const int at = SelectedGridLine(m_placeGrid);
    if (at < 0 || at >= PlaceCount())
        return;
    DeletePlace(at);
    m_placeGrid.DeleteLine(at);
    m_pDoc->SetModifiedFlag();
    const bool left = at < PlaceCount();
    if (left)
        m_placeGrid.SelectCell(at, 0);
    SelectPlace(left ? at : -1);
}

void CMonthMapDlg::Move(int direction)
{
    // An open edit belongs to a line number, so it must be stored before the places change lines.
    CommitEdit();
    const int a = m_place, b = a + direction;
    if (a < 0 || b < 0 || b >= PlaceCount())
        return;
    SwapPlaces(a, b);
    FillPlaceLine(a);
    FillPlaceLine(b);
    m_pDoc->SetModifiedFlag();
    m_placeGrid.SelectCell(b, 0);
    SelectPlace(b);
}

// A new count holds no province until the map is clicked.
void CMonthMapDlg::OnInsertMonth()
{
    if (m_place < 0)
        return;
    int months = 1, revenue = 1000;
    if (!AskMonth(-1, months, revenue))
        return;
    int at = 0;
    while (at < m_monthGrid.GetLineSize() && m_monthGrid.GetLineData(at) <= months)
        ++at;
    m_monthGrid.InsertLine(at, 0);
    FillMonthLine(at, months, revenue);
    m_monthGrid.SelectCell(at, 0);
    SelectMonth(at);
}

void CMonthMapDlg::OnDeleteMonth()
{
    if (m_place < 0 || m_monthLine < 0)
        return;
    const int m = m_monthGrid.GetLineData(m_monthLine);
    // The provinces are released before the line is removed, because the count is known only
    // through that line.
    for (int k = 0; k < MAX_KUNI; ++k)
        if (Months(m_place)[k] == m)
            SetKuni(m_place, k, -1, 0);
    m_pDoc->SetModifiedFlag();
    m_monthGrid.DeleteLine(m_monthLine);
    const int left = m_monthGrid.GetLineSize();
    if (m_monthLine >= left)
        m_monthLine = left - 1;
    if (m_monthLine >= 0)
        m_monthGrid.SelectCell(m_monthLine, 0);
    SelectMonth(m_monthLine);
}

// The provinces of the line's count take the new count and revenue; the
// line keeps its place in the list.
void CMonthMapDlg::OnEditMonth()
{
    if (m_place < 0 || m_monthLine < 0)
        return;
    const int m0 = m_monthGrid.GetLineData(m_monthLine);
    int months = m0, revenue = LineRevenue(m_monthLine);
    if (!AskMonth(m_monthLine, months, revenue))
        return;
    FillMonthLine(m_monthLine, months, revenue);
    bool changed = false;
    for (int k = 0; k < MAX_KUNI; ++k)
        if (Months(m_place)[k] == m0)
            changed = SetKuni(m_place, k, months, revenue) || changed;
    if (changed)
        m_pDoc->SetModifiedFlag();
    SelectMonth(m_monthLine);
}

void CMonthMapDlg::OnSize(UINT type, int cx, int cy)
{
    CDialog::OnSize(type, cx, cy);
    if (!m_initialised)
        return;
    CRect r;
    m_picker.GetWindowRect(&r);
    ScreenToClient(&r);
    m_picker.SetRedraw(FALSE);
    // The map keeps its top left corner and grows to 5 pixels from the edges: at a width of 800
    // and a left edge of 300 it gets 495. A very small window gives 0, not a negative size.
    m_picker.MoveWindow(r.left, r.top, std::max(0, cx - 5 - int(r.left)), std::max(0, cy - 5 - int(r.top)));
    m_picker.SetRedraw(TRUE);
    RefreshMap();
    m_picker.Invalidate();
    CWnd* close = GetDlgItem(IDOK);
    close->GetWindowRect(&r);
    ScreenToClient(&r);
    // The button keeps its size and height on the dialog and only follows the right edge.
    close->MoveWindow(cx - 5 - r.Width(), r.top, r.Width(), r.Height());
    Invalidate();
}

// The grid IDs come from the constructor, so these notifications are sorted here and not in the
// message map. Anything else goes on to the base class.
BOOL CMonthMapDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
    const bool places = hdr->idFrom == m_placeGridId, months = hdr->idFrom == m_monthGridId;
    if (!(places || months) || (hdr->code != CELLN_SELCHANGE && hdr->code != CELLN_EDITEND))
        return CDialog::OnNotify(wParam, lParam, pResult);
    *pResult = 0;
    if (hdr->code == CELLN_EDITEND) {
        if (places)
            StorePlaceLine(reinterpret_cast<const NM_CELLCTRL_EDITEND*>(hdr)->line);
        return TRUE;
    }
    const int line = reinterpret_cast<const NM_CELLCTRL*>(hdr)->line;
    if (months)
        SelectMonth(line);
    else if (line != m_place)
        SelectPlace(line);
    return TRUE;
}

// Stores a place cell whose editor is still open, state 1. The value goes into the cell first, as
// StorePlaceLine reads the cells and may still refuse them.
void CMonthMapDlg::CommitEdit()
{
    int line = -1, column = -1, state = 0;
    if (m_placeGrid.GetSelectedCell(&line, &column, &state) && state == 1) {
        m_placeGrid.StoreEditValue();
        StorePlaceLine(line);
    }
}

void CMonthMapDlg::OnOK()
{
    CommitEdit();
    CDialog::OnOK();
}

// Closing this way also keeps the open edit, in line with the changes already made in the
// document.
void CMonthMapDlg::OnCancel()
{
    CommitEdit();
    CDialog::OnCancel();
}
