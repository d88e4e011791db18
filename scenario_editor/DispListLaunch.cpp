// The table view's detail launchers: the description texts, the five
// seasonal-event dialogs and the function-select dialog of the conditional
// event header forms. Each copies the record into its dialog, runs it
// modally and copies the values back on OK.
#include "DispListView.h"

#include "EventCorrelationDlg.h"
#include "EventEffectDlg.h"
#include "EventPaintColorDlg.h"
#include "EventProbabilityDlg.h"
#include "FunctionSelectDlg.h"
#include "MessageTextDlg.h"
#include "ScenwrightDoc.h"
#include "resource.h"

#include <cstring>

using namespace Scenwright;

namespace {

// Opens the detail dialogs for the record behind the selected row and writes accepted values
// straight into the document. A row position is first turned into a record index through the
// grid's line number, because sorting moves rows but not records. The seasonal-event handlers get
// that index from SelectedEvent, the conditional-event message from the core's SelectedCondEvent.
// InsertFunction works differently: it puts the chosen text into a grid cell and lets the core's
// row store carry it into the loaded event.
constexpr BYTE MONTH_OPEN = 0x80;   // the month byte's flag: no bound on that side

CString EventTitle(const EVENT_DATA& event)
{
    CString title;
    title.Format("イベント名称 : %s", event.name);
    return title;
}

}  // namespace

BOOL CDispListView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A control's notification carries its window handle in lParam, so lParam 0 marks a command
    // sent without a control. Its high word then picks the grid: 0 for conditions, anything else
    // for happenings.
    if (LOWORD(wParam) == IDC_FUNCTION_SELECT && lParam == 0) {
        InsertFunction(HIWORD(wParam) == 0 ? 0 : 1);
        return TRUE;
    }
    return CScrollView::OnCommand(wParam, lParam);
}

// Takes a row position, not a record index. Grid and column together pick the description table
// and the record's index into it; other cells do nothing.
void CDispListView::EditDescription(int grid, int line, int column)
{
    CScenwrightDoc* doc = GetDocument();
    const char* title = nullptr;
    std::vector<CString>* table = nullptr;
    int* index = nullptr;
    if (line < 0 || line >= m_core->TableCount(grid))
        return;
    const int record = m_grids[grid].GetLineNumber(line);
    if (grid == GRID_DAIMYOU && column == 10) {
        title = "大名解説設定";
        table = &doc->m_daimyouDescription;
        index = &doc->m_daimyou[record].descriptionIndex;
    } else if (grid == GRID_SHIRO && column == 18) {
        title = "城解説設定";
        table = &doc->m_shiroDescription;
        index = &doc->m_shiro[record].descriptionIndex;
    } else if (grid == GRID_BUSHOU && column == 21) {
        title = "武将解説設定";
        table = &doc->m_bushouDescription;
        index = &doc->m_bushou[record].descriptionIndex;
    } else {
        return;
    }
    // The in-cell edit the double-click opened is closed unchanged first.
    m_grids[grid].StoreEditValue();
    CMessageTextDlg dlg;
    dlg.m_title = title;
    dlg.m_block = false;
    // An index outside the table means the record has no description yet; the dialog then starts
    // empty.
    const bool stored = *index >= 0 && *index < static_cast<int>(table->size());
    dlg.m_text = stored ? (*table)[*index] : CString();
    if (dlg.DoModal() != IDOK)
        return;
    // Leaving before Description() is called matters for a record without a text: accepting an
    // empty dialog must not add an empty table entry.
    if (std::strcmp(dlg.m_text, stored ? static_cast<const char*>((*table)[*index]) : "") == 0)
        return;
    // Description() may append an entry and rewrite the record's index, so both are passed by
    // reference.
    m_core->Description(*table, *index) = dlg.m_text;
    m_grids[grid].SetLineItem(line, column, static_cast<const char*>(dlg.m_text));
    m_grids[grid].Invalidate(FALSE);
    doc->SetModifiedFlag();
}

// Closes an open cell edit before reading the selection, then returns the record index of the
// selected seasonal event, or -1 when the row is outside the event count.
int CDispListView::SelectedEvent()
{
    m_grids[GRID_EVENT].StoreEditValue();
    const int line = SelectedRow(GRID_EVENT);
    if (line < 0 || line >= GetDocument()->m_eventCount)
        return -1;
    return m_grids[GRID_EVENT].GetLineNumber(line);
}

void CDispListView::OnEventEffect()
{
    const int e = SelectedEvent();
    if (e < 0)
        return;
    CScenwrightDoc* doc = GetDocument();
    EVENT_DATA& event = doc->m_event[e];
    CEventEffectDlg dlg;
    dlg.m_title = EventTitle(event);
    dlg.m_count = event.effectCount;
    // The byte counts are those of the dialog's arrays, here and on the way back, so these arrays
    // and the record's must keep the same size and element type.
    std::memcpy(dlg.m_kind, event.effectKind, sizeof dlg.m_kind);
    std::memcpy(dlg.m_rate, event.effectBase, sizeof dlg.m_rate);
    std::memcpy(dlg.m_random, event.effectSpread, sizeof dlg.m_random);
    if (dlg.DoModal() != IDOK || !dlg.m_modified)
        return;
    event.effectCount = dlg.m_count;
    std::memcpy(event.effectKind, dlg.m_kind, sizeof dlg.m_kind);
    std::memcpy(event.effectBase, dlg.m_rate, sizeof dlg.m_rate);
    std::memcpy(event.effectSpread, dlg.m_random, sizeof dlg.m_random);
    doc->SetModifiedFlag();
}

// The record keeps "no bound" as a flag inside each month byte, while the dialog wants plain
// months and a period kind. The flags are split off before the dialog and merged again afterwards.
void CDispListView::OnEventProbability()
{
    const int e = SelectedEvent();
    if (e < 0)
        return;
    CScenwrightDoc* doc = GetDocument();
    EVENT_DATA& event = doc->m_event[e];
    CEventProbabilityDlg dlg;
    dlg.m_title = EventTitle(event);
    dlg.m_pDoc = doc;
    static_assert(sizeof dlg.m_chance == sizeof event.chance, "the chance tables differ");
    std::memcpy(dlg.m_chance, event.chance, sizeof dlg.m_chance);
    dlg.m_areaKind = event.byRegion;
    dlg.m_chainRate = event.chainRate;
    dlg.m_startYear = event.startYear;
    dlg.m_endYear = event.endYear;
    dlg.m_startMonth = event.startMonth & ~MONTH_OPEN;
    dlg.m_endMonth = event.endMonth & ~MONTH_OPEN;
    const bool openStart = (event.startMonth & MONTH_OPEN) != 0, openEnd = (event.endMonth & MONTH_OPEN) != 0;
    // Kind 0 has no bounds, 1 has a start, 2 has an end, 3 has both. With startMonth 0x84 and
    // endMonth 0x0A only the start is open, so the kind is 2 and the dialog shows months 4 and 10.
    dlg.m_periodKind = openStart && openEnd ? 0 : openEnd ? 1 : openStart ? 2 : 3;
    if (dlg.DoModal() != IDOK)
        return;
    BYTE startMonth = static_cast<BYTE>(dlg.m_startMonth & ~MONTH_OPEN);
    BYTE endMonth = static_cast<BYTE>(dlg.m_endMonth & ~MONTH_OPEN);
    // Kinds 0 and 2 leave the start open: month 4 becomes 0x84 again. Kinds 0 and 1 do the same
    // for the end.
    if (dlg.m_periodKind == 0 || dlg.m_periodKind == 2)
        startMonth |= MONTH_OPEN;
    if (dlg.m_periodKind == 0 || dlg.m_periodKind == 1)
        endMonth |= MONTH_OPEN;
    // Years and finished month bytes are compared as well as the dialog's flag, so a changed
    // period kind counts as a change even when the month numbers stay the same.
    if (!dlg.m_modified && dlg.m_startYear == event.startYear && dlg.m_endYear == event.endYear &&
        startMonth == event.startMonth && endMonth == event.endMonth)
        return;
    std::memcpy(event.chance, dlg.m_chance, sizeof event.chance);
    event.byRegion = static_cast<BYTE>(dlg.m_areaKind);
    event.chainRate = static_cast<short>(dlg.m_chainRate);
    event.startYear = static_cast<short>(dlg.m_startYear);
    event.endYear = static_cast<short>(dlg.m_endYear);
    event.startMonth = startMonth;
    event.endMonth = endMonth;
    doc->SetModifiedFlag();
}

void CDispListView::OnEventMessage()
{
    const int e = SelectedEvent();
    if (e < 0)
        return;
    CScenwrightDoc* doc = GetDocument();
    EVENT_DATA& event = doc->m_event[e];
    CMessageTextDlg dlg;
    dlg.m_title = "イベントメッセージ設定";
    dlg.m_text = event.message;
    if (dlg.DoModal() != IDOK || std::strcmp(dlg.m_text, event.message) == 0)
        return;
    // The limit is applied here as well, so a longer text is shortened before it reaches the
    // record.
    event.message = dlg.m_text.GetLength() > EVENT_MESSAGE_MAX ? dlg.m_text.Left(EVENT_MESSAGE_MAX) : dlg.m_text;
    doc->SetModifiedFlag();
}

// The message a conditional event shows when it fires (button 1153 of the
// happening form).
void CDispListView::OnCondEventMessage()
{
    CScenwrightDoc* doc = GetDocument();
    const int e = m_core->SelectedCondEvent();
    // The index is a record, not a row, so it is tested against the table's count directly.
    if (e < 0 || e >= doc->m_condEventCount)
        return;
    Scenwright::COND_EVENT_DATA& event = *doc->m_condEvent[static_cast<size_t>(e)];
    CMessageTextDlg dlg;
    dlg.m_title = "イベントメッセージ設定";
    dlg.m_text = event.message;
    dlg.m_hint1 = "%変数名% で変数の値(イベント実行後)を表示(まだ値が代入されていない場合はそのまま)";
    dlg.m_hint2 = "%大名変数名%、%城変数名% で変数値の番号の大名家名や城名を表示(例：%大名Daimyou1%)";
    if (dlg.DoModal() != IDOK || std::strcmp(dlg.m_text, event.message) == 0)
        return;
    if (dlg.m_text.GetLength() > EVENT_MESSAGE_MAX) {
        AfxMessageBox("メッセージが長すぎるため、カットされました", MB_OK);
        event.message = dlg.m_text.Left(EVENT_MESSAGE_MAX);
    } else {
        event.message = dlg.m_text;
    }
    doc->SetModifiedFlag();
}

void CDispListView::OnEventCorrelation()
{
    const int e = SelectedEvent();
    if (e < 0)
        return;
    CScenwrightDoc* doc = GetDocument();
    EVENT_DATA& event = doc->m_event[e];
    CEventCorrelationDlg dlg;
    dlg.m_title = EventTitle(event);
    dlg.m_pDoc = doc;
    // The dialog gets the event's own record index next to the document, besides a copy of its
    // correlation table.
    dlg.m_event = e;
    std::memcpy(dlg.m_correlation, event.correlation, sizeof dlg.m_correlation);
    if (dlg.DoModal() != IDOK)
        return;
    std::memcpy(event.correlation, dlg.m_correlation, sizeof event.correlation);
    doc->SetModifiedFlag();
}

void CDispListView::OnEventPaintColor()
{
    const int e = SelectedEvent();
    if (e < 0)
        return;
    CScenwrightDoc* doc = GetDocument();
    EVENT_DATA& event = doc->m_event[e];
    CEventPaintColorDlg dlg;
    dlg.m_title = EventTitle(event);
    dlg.m_color = event.color;
    // Accepting the colour the event already has leaves the document unmodified.
    if (dlg.DoModal() != IDOK || dlg.m_color == event.color)
        return;
    event.color = dlg.m_color;
    doc->SetModifiedFlag();
}

// Side 0 works on the condition grid, side 1 on the happening grid.
void CDispListView::InsertFunction(int side)
{
    const int grid = side == 0 ? GRID_CONDITION : GRID_HAPPENING;
    // The two data text columns follow the operand columns: 5 and 6 for conditions with four
    // operands, 7 and 8 for happenings with six. StoreEventRow reads the same positions, so both
    // places must change together.
    const int first = side == 0 ? 5 : 7;
    CFunctionSelectDlg dlg;
    if (dlg.DoModal() != IDOK)
        return;
    int line, column, state;
    // The target cell is read after the dialog has closed; a selection outside the two text
    // columns drops the chosen function.
    m_grids[grid].GetSelectedCell(&line, &column, &state);
    if (line < 0 || line >= m_grids[grid].GetLineSize() || (column != first && column != first + 1))
        return;
    // An open edit takes the function as an insertion into the typed text; otherwise the function
    // replaces the whole cell.
    if (state == 1)   // typing in the cell
        m_grids[grid].InsertTextToEditCell(dlg.m_text);
    else
        m_grids[grid].SetLineItem(line, column, static_cast<const char*>(dlg.m_text));
    // The core's store also sets the document's modified flag, so it is not set here.
    if (side == 0)
        m_core->StoreConditionLine(line);
    else
        m_core->StoreHappeningLine(line);
    m_grids[grid].Invalidate(FALSE);
}
