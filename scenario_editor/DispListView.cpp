/*
 * Drives the scenario editor's table window: a scroll view whose tab pages hold the grids, the
 * conditional event panels and the settings bar. The view owns the windows and turns commands and
 * grid notifications into calls on m_core or the document. A sorted grid shows records out of
 * order, so a row's line number, not its position, links it to its record. OnInitialUpdate has to
 * build the core and grids before the rest can work. Edits of the loaded conditional event must be
 * stored before another event is loaded or the event rows shift.
 */
#include "DispListView.h"

#include "MainFrm.h"
#include "ScenarioSettingsBar.h"
#include "ScenwrightApp.h"
#include "ScenwrightDoc.h"
#include "ScenwrightEventTypes.h"
#include "SearchDlg.h"
#include "resource.h"

#include <cstring>

using namespace Scenwright;

// --- The document's views ----------------------------------------------------

namespace {

// Matches the exact runtime class name, so a view of a derived class with its own name is left
// out. The list is built anew on each call and follows the document's view order, which means an
// index is good only until a view is opened or closed.
std::vector<CView*> ViewsNamed(CDocument* doc, const char* name)
{
    std::vector<CView*> views;
    for (POSITION pos = doc->GetFirstViewPosition(); pos != nullptr;) {
        // GetNextView returns the view at pos and advances pos, which becomes null after the last
        // view and ends the loop.
        CView* v = doc->GetNextView(pos);
        if (std::strcmp(v->GetRuntimeClass()->m_lpszClassName, name) == 0)
            views.push_back(v);
    }
    return views;
}

// The document whose text the status bar shows (null: none or the idle text).
CDocument* g_statusTextOwner = nullptr;

}  // namespace

int CScenwrightDocViews::TableViewCount() { return static_cast<int>(ViewsNamed(m_doc, "CDispListView").size()); }

IScenwrightTableView* CScenwrightDocViews::TableView(int i)
{
    std::vector<CView*> v = ViewsNamed(m_doc, "CDispListView");
    // The static_cast is justified by the name match in ViewsNamed. An index outside the list
    // gives null.
    return i >= 0 && i < static_cast<int>(v.size()) ? static_cast<CDispListView*>(v[i]) : nullptr;
}

int CScenwrightDocViews::MapViewCount() { return static_cast<int>(ViewsNamed(m_doc, "CScenwrightView").size()); }

IScenwrightMapView* CScenwrightDocViews::MapView(int i)
{
    std::vector<CView*> v = ViewsNamed(m_doc, "CScenwrightView");
    // CView and the map interface are unrelated types, so this cross-cast needs dynamic_cast; it
    // gives null if the view lacks the interface.
    return i >= 0 && i < static_cast<int>(v.size()) ? dynamic_cast<IScenwrightMapView*>(v[i]) : nullptr;
}

void CScenwrightDocViews::SetStatusText(const char* text)
{
    // Without a frame as main window no text is shown, and the recorded owner stays as it was.
    if (auto* main = dynamic_cast<CFrameWnd*>(AfxGetMainWnd())) {
        main->SetMessageText(text);
        g_statusTextOwner = m_doc;
    }
}

void CScenwrightDocViews::EndStatusTextOf(CDocument* doc)
{
    // A document may reset the status bar only while its own text is showing; otherwise closing
    // one document would wipe the text of another.
    if (doc == nullptr || doc != g_statusTextOwner)
        return;
    // Forgotten before the window check, so the pointer doesn't outlive the document even when the
    // frame is already gone.
    g_statusTextOwner = nullptr;
    auto* main = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    // At shutdown the frame object can still exist after its window is destroyed, hence the handle
    // test.
    if (main != nullptr && main->GetSafeHwnd() != nullptr)
        main->SetMessageText(AFX_IDS_IDLEMESSAGE);
}

// --- Grid seam -----------------------------------------------------------------

int CCellGridSeam::GetLineNumber(int line)
{
    // Translates a row on screen into the line number it carries, which callers use as the record
    // index. After a sort, row 0 may carry number 7. Rows outside the grid give -1.
    return line >= 0 && line < grid->GetLineSize() ? grid->GetLineNumber(line) : -1;
}

void CCellGridSeam::GetSelectedCell(int& line, int& column, int& state)
{
    grid->GetSelectedCell(&line, &column, &state);
}

int CCellGridSeam::GetLineItemNumber(int line, int column)
{
    // Starts at 0 so the result is defined even if the grid writes nothing.
    int value = 0;
    grid->GetLineItem(line, column, &value);
    return value;
}

void CCellGridSeam::InsertLine(int line)
{
    grid->InsertLine(line, 0);
    // Inserting or deleting a line shifts the records behind it, so the numbers that serve as
    // record indexes have to be reset each time.
    grid->ResetLineNumber();
}

void CCellGridSeam::DeleteLine(int line)
{
    grid->DeleteLine(line);
    grid->ResetLineNumber();
}

void CCellGridSeam::Redraw()
{
    // The grids are filled before their windows exist, so a call without a handle must do nothing.
    // UpdateWindow paints at once instead of waiting for the next paint message.
    if (grid->m_hWnd) {
        grid->Invalidate();
        grid->UpdateWindow();
    }
}

// --- The core's window hooks -------------------------------------------------------

void CDispListCoreWin::RedrawGrid(int grid)
{
    // Unlike the seam's Redraw, this just marks the grid dirty; painting waits for the message
    // loop, so many calls in a row cost one repaint.
    CCellCtrl& g = m_view.m_grids[grid];
    if (g.m_hWnd)
        g.Invalidate();
}

void CDispListCoreWin::ReadCondHeader(CondHeader& header)
{
    // One CondHeader is spread over two panels: the repeat value sits in the happening panel and
    // the rest in the condition panel. Both must be read to get a complete header.
    m_view.m_conditionHeader.Read(header);
    header.repeat = m_view.m_happeningHeader.Read();
}

void CDispListCoreWin::WriteCondHeader(const CondHeader& header)
{
    m_view.m_conditionHeader.Load(header);
    m_view.m_happeningHeader.Load(header.repeat);
}

void CDispListCoreWin::ClearClipboard() { m_view.ClearClipboard(); }

// --- The view ----------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CDispListView, CScrollView)

BEGIN_MESSAGE_MAP(CDispListView, CScrollView)
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
    ON_COMMAND(ID_INSERT_DAIMYOU, OnInsertDaimyou)
    ON_COMMAND(ID_DELETE_DAIMYOU, OnDeleteDaimyou)
    ON_COMMAND(ID_INSERT_SHIRO_TYPE, OnInsertShiroType)
    ON_COMMAND(ID_DELETE_SHIRO_TYPE, OnDeleteShiroType)
    ON_COMMAND(ID_INSERT_BUSHOU, OnInsertBushou)
    ON_COMMAND(ID_DELETE_BUSHOU, OnDeleteBushou)
    ON_COMMAND(ID_INSERT_DOUMEI, OnInsertDoumei)
    ON_COMMAND(ID_DELETE_DOUMEI, OnDeleteDoumei)
    ON_COMMAND(ID_INSERT_EVENT, OnInsertEvent)
    ON_COMMAND(ID_DELETE_EVENT, OnDeleteEvent)
    ON_COMMAND(ID_INSERT_COND_EVENT, OnInsertCondEvent)
    ON_COMMAND(ID_DELETE_COND_EVENT, OnDeleteCondEvent)
    ON_COMMAND(ID_COPY_COND_EVENT, OnCopyCondEvent)
    ON_COMMAND(ID_INSERT_CONDITION, OnInsertCondition)
    ON_COMMAND(ID_DELETE_CONDITION, OnDeleteCondition)
    ON_COMMAND(ID_INSERT_HAPPENING, OnInsertHappening)
    ON_COMMAND(ID_DELETE_HAPPENING, OnDeleteHappening)
    ON_COMMAND(ID_MOVE_ROW_UP, OnMoveUp)
    ON_COMMAND(ID_MOVE_ROW_DOWN, OnMoveDown)
    ON_COMMAND(ID_FIND, OnFind)
    ON_COMMAND(ID_FIND_NEXT, OnFindNext)
    ON_COMMAND(ID_FIND_PREVIOUS, OnFindPrevious)
    ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
    ON_COMMAND(ID_EDIT_PASTE, OnEditPaste)
    ON_COMMAND(ID_REGISTER_DAIMYOU, OnRegisterDaimyou)
    ON_COMMAND(ID_REGISTER_SHIRO, OnRegisterShiro)
    ON_COMMAND(ID_REGISTER_BUSHOU, OnRegisterBushou)
    ON_COMMAND(IDC_EVENT_EFFECT, OnEventEffect)
    ON_COMMAND(IDC_EVENT_PROBABILITY, OnEventProbability)
    ON_COMMAND(IDC_EVENT_MESSAGE, OnEventMessage)
    ON_COMMAND(IDC_EVENT_MESSAGE_BUTTON, OnCondEventMessage)
    ON_COMMAND(IDC_EVENT_CORRELATION, OnEventCorrelation)
    ON_COMMAND(IDC_EVENT_PAINT_COLOR, OnEventPaintColor)
    ON_COMMAND(IDC_SHIRO_TYPE_ASSIST, OnShiroTypeAssist)
    ON_UPDATE_COMMAND_UI(ID_INSERT_DAIMYOU, OnUpdateScenario)
    ON_UPDATE_COMMAND_UI(ID_INSERT_SHIRO_TYPE, OnUpdateScenario)
    ON_UPDATE_COMMAND_UI(ID_INSERT_BUSHOU, OnUpdateScenario)
    ON_UPDATE_COMMAND_UI(ID_INSERT_EVENT, OnUpdateScenario)
    ON_UPDATE_COMMAND_UI(ID_INSERT_COND_EVENT, OnUpdateScenario)
    ON_UPDATE_COMMAND_UI(ID_INSERT_CONDITION, OnUpdateScenario)
    ON_UPDATE_COMMAND_UI(ID_INSERT_HAPPENING, OnUpdateScenario)
    ON_UPDATE_COMMAND_UI(ID_INSERT_DOUMEI, OnUpdateDoumeiInsert)
    ON_UPDATE_COMMAND_UI(ID_DELETE_DAIMYOU, OnUpdateRowCommand)
    ON_UPDATE_COMMAND_UI(ID_DELETE_SHIRO_TYPE, OnUpdateRowCommand)
    ON_UPDATE_COMMAND_UI(ID_DELETE_BUSHOU, OnUpdateRowCommand)
    ON_UPDATE_COMMAND_UI(ID_DELETE_DOUMEI, OnUpdateRowCommand)
    ON_UPDATE_COMMAND_UI(ID_DELETE_EVENT, OnUpdateRowCommand)
    ON_UPDATE_COMMAND_UI(ID_DELETE_COND_EVENT, OnUpdateRowCommand)
    ON_UPDATE_COMMAND_UI(ID_COPY_COND_EVENT, OnUpdateRowCommand)
    ON_UPDATE_COMMAND_UI(ID_DELETE_CONDITION, OnUpdateRowCommand)
    ON_UPDATE_COMMAND_UI(ID_DELETE_HAPPENING, OnUpdateRowCommand)
    ON_UPDATE_COMMAND_UI(ID_REGISTER_DAIMYOU, OnUpdateRowCommand)
    ON_UPDATE_COMMAND_UI(ID_REGISTER_SHIRO, OnUpdateRowCommand)
    ON_UPDATE_COMMAND_UI(ID_REGISTER_BUSHOU, OnUpdateRowCommand)
    ON_UPDATE_COMMAND_UI(ID_MOVE_ROW_UP, OnUpdateMoveUp)
    ON_UPDATE_COMMAND_UI(ID_MOVE_ROW_DOWN, OnUpdateMoveDown)
    ON_UPDATE_COMMAND_UI(ID_FIND, OnUpdateFind)
    ON_UPDATE_COMMAND_UI(ID_FIND_NEXT, OnUpdateFindAgain)
    ON_UPDATE_COMMAND_UI(ID_FIND_PREVIOUS, OnUpdateFindAgain)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateEditCopy)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdateEditPaste)
END_MESSAGE_MAP()

CDispListView::CDispListView() = default;

CDispListView::~CDispListView() = default;

// The unchecked cast relies on this view being attached to a CScenwrightDoc and to no other
// document class. A null document stays null.
CScenwrightDoc* CDispListView::GetDocument() const { return static_cast<CScenwrightDoc*>(m_pDocument); }

// Hands out seams once the core exists, because OnInitialUpdate sets their grid pointers right
// after creating it. The main map area grid is outside the accepted range and gives null, as does
// a negative index.
IScenwrightGrid* CDispListView::Grid(int grid)
{
    return grid >= 0 && grid < GRID_MAIN_MAP_AREA && m_core ? &m_seams[grid] : nullptr;
}

bool CDispListView::HasScenario() { return GetDocument() && GetDocument()->HasScenario(); }

namespace {

// Runs parallel to kModeTexts. Entries 0 to 7 are edit modes that can appear pressed; entry 8
// deletes the selected item and is enabled, disabled and placed separately.
const int kModeIds[9] = {ID_EDIT_MODE_SELECT, ID_EDIT_MODE_MOVE, ID_EDIT_MODE_PLACE_SHIRO, ID_EDIT_MODE_ROUTE,
                         ID_EDIT_MODE_ADD_ROUTE_POINT, ID_EDIT_MODE_ROUTE_ATTR, ID_EDIT_MODE_ADD_LABEL,
                         ID_EDIT_MODE_EDIT_LABEL, ID_DELETE_SELECTED_ITEM};
const char* const kModeTexts[9] = {"ｱｲﾃﾑ選択", "ｱｲﾃﾑ移動", "城設置", "経路設置", "経路通過点追加",
                                   "経路属性変更", "ラベル設置", "ラベル属性変更", "選択ｱｲﾃﾑ削除"};
// Button i gets the command id IDC_EVENT_EFFECT + i, so the five ids must be consecutive and in
// this order, or a button would trigger another one's handler.
const char* const kEventTexts[5] = {"効果", "発生確率・期間", "メッセージ", "相関設定", "ペイント色"};
const char* const kHints[4] = {"マップの城クリックでリスト内の大名を検索可能", "マップの城クリックでリスト内の城を検索可能",
                               "マップの城クリックでリスト内の武将を順次検索可能",
                               "マップの城クリックでリスト内の外交関係を順次検索可能"};
// Hint i belongs to page kHintPages[i]: hint 1, about castles, shows on page 3, the castle and
// route tab. Keep both arrays in step.
const int kHintPages[4] = {1, 3, 4, 5};
// The tab index is used directly as the page number, and ChangePage shows the grid with the same
// index. Reordering the tabs therefore means reordering the PAGE_ and GRID_ values too.
const char* const kTabs[9] = {"国ｴﾘｱ", "大名", "城ﾀｲﾌﾟ", "城/経路/ﾗﾍﾞﾙ", "武将", "初期外交", "季節イベント",
                              "条件イベント", "その他"};

}  // namespace

// Builds the core first, then fills the grids, then creates the windows, and sets m_initialised
// only when all of them exist. Layout depends on that order.
void CDispListView::OnInitialUpdate()
{
    CScrollView::OnInitialUpdate();
    CScenwrightDoc* doc = GetDocument();
    // Each table view has its own adapter, but the document keeps the first one registered.
    // OnDestroy passes the role on when that view closes.
    if (!m_docViews) {
        m_docViews = std::make_unique<CScenwrightDocViews>(doc);
        if (doc->Views() == nullptr)
            doc->SetViews(m_docViews.get());
    }
    // The captions are Japanese, so the font asks for the Shift-JIS character set.
    m_font.CreateFont(12, 0, 0, 0, 500, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "ＭＳ Ｐゴシック");
    m_core = std::make_unique<CDispListCoreWin>(*doc, *this);
    // Core and seams point at the same grid members, so both see one state and the pointers last
    // as long as the view.
    for (int i = 0; i < GRID_COUNT; ++i) {
        m_core->SetGrid(i, &m_grids[i]);
        m_seams[i].grid = &m_grids[i];
    }
    // The grids are configured and filled before their windows exist.
    m_core->ConfigureGrids();
    m_core->InsertInitialRows();
    m_core->FillAll();
    // Large enough that the grids keep the full width of their fixed columns
    // (a grid narrower than them narrows its fixed pane for good).
    const CRect temporary(0, 0, 1600, 1200);
    // The loop stops before the main map area grid, which becomes a child of the settings bar
    // further down. Of the grids made here, the kuni area grid alone starts visible.
    for (int i = 0; i < GRID_MAIN_MAP_AREA; ++i)
        m_grids[i].CreateEx(WS_EX_CLIENTEDGE, nullptr, "", WS_CHILD | (i == GRID_KUNI_AREA ? WS_VISIBLE : 0),
                            temporary, this, g_gridIds[i]);
    for (int i = 0; i < 4; ++i) {
        // Hints keep this fixed position, since Layout does not move them. They are created
        // hidden.
        m_hints[i].Create(kHints[i], WS_CHILD, CRect(550, 5, 1000, 20), this);
        m_hints[i].SetFont(&m_font);
    }
    for (int i = 0; i < 9; ++i) {
        // The delete button, index 8, starts disabled because nothing is selected on the map yet.
        m_modeButtons[i].Create(kModeTexts[i], WS_CHILD | BS_PUSHBUTTON | (i == 8 ? WS_DISABLED : 0), temporary,
                                this, kModeIds[i]);
        m_modeButtons[i].SetFont(&m_font);
    }
    for (int i = 0; i < 5; ++i) {
        m_eventButtons[i].Create(kEventTexts[i], WS_CHILD | BS_PUSHBUTTON, temporary, this, IDC_EVENT_EFFECT + i);
        m_eventButtons[i].SetFont(&m_font);
    }
    m_shiroTypeButton.Create("設定支援画面", WS_CHILD | BS_PUSHBUTTON, temporary, this, IDC_SHIRO_TYPE_ASSIST);
    m_shiroTypeButton.SetFont(&m_font);
    m_tab.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, temporary, this, IDC_TABLE_TAB);
    m_tab.SetFont(&m_font);
    for (int i = 0; i < 9; ++i)
        m_tab.InsertItem(i, kTabs[i]);
    // Page windows are siblings of the tab control, not its children. Putting the tab at the
    // bottom of the z-order keeps them in front, and WS_CLIPSIBLINGS stops it from painting over
    // them.
    m_tab.SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    m_settings = std::make_unique<CScenarioSettingsBar>();
    // The back pointers are set before Create so they are already in place while the panel's
    // window is being made. The two header panels follow the same order.
    m_settings->m_pDoc = doc;
    m_settings->m_pView = this;
    m_settings->Create(this);
    m_conditionHeader.m_pDoc = doc;
    m_conditionHeader.m_pTable = this;
    m_conditionHeader.Create(this);
    m_happeningHeader.m_pDoc = doc;
    m_happeningHeader.m_pTable = this;
    m_happeningHeader.Create(this);
    CRect area;
    // The frame control in the bar marks where the grid goes. Its rectangle comes in screen
    // coordinates and is converted to the bar's client coordinates, because the bar is the grid's
    // parent.
    m_settings->GetDlgItem(IDC_MAIN_MAP_AREA_FRAME)->GetWindowRect(&area);
    m_settings->ScreenToClient(&area);
    m_grids[GRID_MAIN_MAP_AREA].CreateEx(WS_EX_CLIENTEDGE, nullptr, "", WS_CHILD | WS_VISIBLE, area, m_settings.get(),
                                         IDC_MAIN_MAP_AREA_GRID);
    // Size messages can arrive while the windows are being created, and Layout dereferences
    // m_settings, so it must stay inactive until this point.
    m_initialised = true;
    CRect client;
    GetClientRect(&client);
    // A scroll area equal to the client area means no scroll bars at first.
    SetScrollSizes(MM_TEXT, client.Size());
    Layout(client.Width(), client.Height());
}

void CDispListView::OnDestroy()
{
    CScenwrightDoc* doc = GetDocument();
    // Nothing needs handing over unless this view's adapter is the one the document holds. Since
    // the adapter dies with the view, the document must let go of it here.
    if (doc && m_docViews && doc->Views() == m_docViews.get()) {
        // Another table view of the document takes over, if there is one.
        doc->SetViews(nullptr);
        // This view is still in the document's list while its window is being destroyed, so it has
        // to be skipped. A view without an adapter has not been through OnInitialUpdate and can't
        // take over.
        for (CView* v : ViewsNamed(doc, "CDispListView"))
            if (v != this && static_cast<CDispListView*>(v)->m_docViews) {
                doc->SetViews(static_cast<CDispListView*>(v)->m_docViews.get());
                break;
            }
        // With no table view left to take over, the status bar goes back to the idle text if this
        // document's text was showing.
        if (doc->Views() == nullptr)
            CScenwrightDocViews::EndStatusTextOf(doc);
    }
    CScrollView::OnDestroy();
}

// Keeps the layout at 400 by 150 or more. A client area of 300 by 100 is laid out as 400 by 150,
// with the same scroll size, so the hidden part can be scrolled to instead of the controls
// collapsing.
void CDispListView::OnSize(UINT nType, int cx, int cy)
{
    if (cx < 400)
        cx = 400;
    if (cy < 150)
        cy = 150;
    if (m_initialised)
        SetScrollSizes(MM_TEXT, CSize(cx, cy));
    CScrollView::OnSize(nType, cx, cy);
    Layout(cx, cy);
}

// Positions the windows of all pages, including hidden ones, so ChangePage can simply show and
// hide. Pages overlap on purpose.
void CDispListView::Layout(int cx, int cy)
{
    if (!m_initialised)
        return;
    // Takes the four edges and converts them to the width and height MoveWindow expects. Windows
    // not yet created are skipped.
    auto place = [](CWnd& w, int l, int t, int r, int b) {
        if (w.m_hWnd)
            w.MoveWindow(l, t, r - l, b - t);
    };
    place(m_tab, 2, 2, cx - 2, cy - 2);
    for (int g : {GRID_KUNI_AREA, GRID_DAIMYOU, GRID_BUSHOU, GRID_DOUMEI})
        place(m_grids[g], 6, 26, cx - 6, cy - 6);
    place(*m_settings, 6, 26, cx - 6, cy - 6);
    // The castle and castle type grids stop at cx - 104 to leave a column for their buttons, which
    // run from cx - 102 to cx - 6.
    place(m_grids[GRID_SHIRO], 6, 26, cx - 104, cy - 6);
    place(m_grids[GRID_SHIRO_TYPE], 6, 26, cx - 104, cy - 6);
    place(m_grids[GRID_EVENT], 6, 26, 350, cy - 6);
    place(m_grids[GRID_COND_EVENT], 6, 26, 250, cy - 6);
    // Splits the space under the condition header between two grids. With cy = 494, m = 400 / 2 +
    // 68 = 268: conditions take 68 to 266, the happening header 268 to 289 and happenings 289 to
    // 488, so the grids are 198 and 199 high.
    const int m = (cy - 94) / 2 + 68;
    place(m_conditionHeader, 254, 26, cx - 6, 68);
    place(m_grids[GRID_CONDITION], 254, 68, cx - 6, m - 2);
    place(m_happeningHeader, 254, m, cx - 6, m + 21);
    place(m_grids[GRID_HAPPENING], 254, m + 21, cx - 6, cy - 6);
    for (int i = 0; i < 8; ++i)
        place(m_modeButtons[i], cx - 102, 26 + 21 * i, cx - 6, 47 + 21 * i);
    // The eighth mode button ends at 26 + 21 * 7 + 21 = 194, so starting at 204 leaves a gap of 10
    // that sets the delete button apart.
    place(m_modeButtons[8], cx - 102, 204, cx - 6, 225);
    for (int i = 0; i < 5; ++i)
        place(m_eventButtons[i], 360, 26 + 23 * i, 460, 47 + 23 * i);
    place(m_shiroTypeButton, cx - 102, 26, cx - 6, 47);
}

BOOL CDispListView::OnEraseBkgnd(CDC* pDC)
{
    CRect client, tab;
    GetClientRect(&client);
    // The tab control and pages cover nearly the whole client area and paint themselves. Cutting
    // the tab's rectangle out of the clip region avoids the flicker of filling it first.
    if (m_tab.m_hWnd) {
        m_tab.GetWindowRect(&tab);
        ScreenToClient(&tab);
        pDC->ExcludeClipRect(&tab);
    }
    pDC->FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    // TRUE tells Windows the background is done, so the default erase does not run.
    return TRUE;
}

// --- Pages and selections ------------------------------------------------------------

void CDispListView::ChangePage(int page)
{
    CScenwrightDoc* doc = GetDocument();
    // Reset even when the page stays the same, so clicking the current tab also drops the
    // remembered grid of the conditional event page.
    m_core->m_subGrid = -1;
    if (page == m_core->m_page)
        return;
    // Headers are stored on leaving the conditional event page, but the event stays loaded, so
    // coming back finds the same one.
    if (m_core->m_page == PAGE_COND_EVENT)
        StoreHeaders(false);
    int line, column, state;
    m_grids[GRID_BUSHOU].GetSelectedCell(&line, &column, &state);
    // A pending edit in these two columns is committed before the document hears of the page
    // change. State 1 is what StoreEditValues also treats as a cell with an edit to store.
    if (state == 1 && (column == 17 || column == 19))
        m_grids[GRID_BUSHOU].StoreEditValue();
    doc->OnPageChanged();
    // The lower grids and the headers appear only if a conditional event is selected; otherwise
    // the page shows the event list alone.
    const bool eventShown = page == PAGE_COND_EVENT && m_core->SelectedCondEvent() >= 0;
    for (int i = 0; i <= GRID_COND_EVENT; ++i)
        m_grids[i].ShowWindow(i == page ? SW_SHOW : SW_HIDE);
    for (CWnd* w : {static_cast<CWnd*>(&m_grids[GRID_CONDITION]), static_cast<CWnd*>(&m_grids[GRID_HAPPENING]),
                    static_cast<CWnd*>(&m_conditionHeader), static_cast<CWnd*>(&m_happeningHeader)})
        w->ShowWindow(eventShown ? SW_SHOW : SW_HIDE);
    if (eventShown) {
        const int e = m_core->LoadedEvent();
        if (e >= 0) {
            // Lines are refreshed only if the grid has exactly as many as the event has records.
            // Otherwise index r could reach past the records. The happening grid below follows the
            // same rule.
            if (m_grids[GRID_CONDITION].GetLineSize() == doc->m_condEvent[e]->conditionCount)
                for (int r = 0; r < m_grids[GRID_CONDITION].GetLineSize(); ++r)
                    m_core->UpdateConditionLine(e, r);
            if (m_grids[GRID_HAPPENING].GetLineSize() == doc->m_condEvent[e]->happeningCount)
                for (int r = 0; r < m_grids[GRID_HAPPENING].GetLineSize(); ++r)
                    m_core->UpdateHappeningLine(e, r);
        }
    }
    m_settings->ShowWindow(page == PAGE_SETTINGS ? SW_SHOW : SW_HIDE);
    for (CButton& b : m_modeButtons)
        b.ShowWindow(page == PAGE_SHIRO ? SW_SHOW : SW_HIDE);
    for (int i = 0; i < 4; ++i)
        m_hints[i].ShowWindow(kHintPages[i] == page ? SW_SHOW : SW_HIDE);
    for (CButton& b : m_eventButtons)
        b.ShowWindow(page == PAGE_EVENT ? SW_SHOW : SW_HIDE);
    m_shiroTypeButton.ShowWindow(page == PAGE_SHIRO_TYPE ? SW_SHOW : SW_HIDE);
    // These buttons act on a selected row, and the page change clears the selection. A later
    // CELLN_SELCHANGE with a valid row enables them again.
    m_shiroTypeButton.EnableWindow(FALSE);
    m_grids[GRID_SHIRO_TYPE].UnselectCell();
    m_grids[GRID_EVENT].UnselectCell();
    for (int i = 0; i < 8; ++i)
        m_modeButtons[i].EnableWindow(HasScenario());
    m_modeButtons[8].EnableWindow(FALSE);
    for (CButton& b : m_eventButtons)
        b.EnableWindow(FALSE);
    // Committed while m_page still names the old page; the new page number is set straight after.
    m_grids[GRID_CONDITION].StoreEditValue();
    m_grids[GRID_HAPPENING].StoreEditValue();
    m_core->m_page = page;
    m_grids[GRID_KUNI_AREA].UnselectCell();
    m_grids[GRID_MAIN_MAP_AREA].UnselectCell();
    // Area editing on the map does not survive a page change: -1 stands for no kuni and no main
    // area edit, and the drag rectangle goes too.
    doc->m_areaKuni = -1;
    doc->m_mainAreaEdit = -1;
    doc->HideDragRect();
    doc->UpdateAllViews(nullptr);
    doc->RedrawMapView();
}

// Writes both header panels back into the loaded event. With unload set, the event is then marked
// as no longer loaded, which callers need before record indexes change.
void CDispListView::StoreHeaders(bool unload)
{
    CScenwrightDoc* doc = GetDocument();
    const int e = m_core->LoadedEvent();
    // Also rejects an index beyond the current event count, so a stale one is not written through.
    if (e >= 0 && e < doc->m_condEventCount) {
        CondHeader h;
        m_conditionHeader.Read(h);
        h.repeat = m_happeningHeader.Read();
        COND_EVENT_DATA& event = *doc->m_condEvent[e];
        // The two stores are kept in separate variables on purpose. Joined directly by ||, a
        // change in the first would skip the second and lose the repeat value.
        const bool changed = StoreCondHeader(event, h);
        const bool repeatChanged = StoreHappeningHeader(event, h.repeat);
        if (changed || repeatChanged)
            doc->SetModifiedFlag();
    }
    // Happens even if nothing was stored, so afterwards no event counts as loaded.
    if (unload)
        m_core->SetLoadedEvent(-1);
}

// Swaps the event shown in the lower panels. Passing -1, or a row with no record, stores the old
// event and hides the panels.
void CDispListView::LoadCondEvent(int row)
{
    CScenwrightDoc* doc = GetDocument();
    // The function buttons belong to a selected cell of the old event; OnGridNotify enables them
    // again when a suitable cell is picked.
    m_conditionHeader.GetDlgItem(IDC_FUNCTION_SELECT)->EnableWindow(FALSE);
    m_happeningHeader.GetDlgItem(IDC_FUNCTION_SELECT)->EnableWindow(FALSE);
    // Cell edits and headers still belong to the event loaded so far, so they are stored before
    // SetLoadedEvent points elsewhere; afterwards they would land in the new event.
    m_grids[GRID_CONDITION].StoreEditValue();
    m_grids[GRID_HAPPENING].StoreEditValue();
    StoreHeaders(true);
    // Goes through the line number because the list may be sorted: if row 2 carries number 5,
    // event 5 is loaded.
    const int e = row >= 0 && row < m_grids[GRID_COND_EVENT].GetLineSize() ? m_grids[GRID_COND_EVENT].GetLineNumber(row)
                                                                             : -1;
    const bool valid = e >= 0 && e < doc->m_condEventCount;
    if (valid) {
        m_core->SetLoadedEvent(e);
        m_core->FillConditionGrid(e);
        m_core->FillHappeningGrid(e);
        m_grids[GRID_CONDITION].Invalidate();
        m_grids[GRID_HAPPENING].Invalidate();
        const CondHeader h = LoadCondHeader(*doc->m_condEvent[e]);
        m_conditionHeader.Load(h);
        m_happeningHeader.Load(h.repeat);
    }
    const int show = valid ? SW_SHOW : SW_HIDE;
    m_grids[GRID_CONDITION].ShowWindow(show);
    m_grids[GRID_HAPPENING].ShowWindow(show);
    m_conditionHeader.ShowWindow(show);
    m_happeningHeader.ShowWindow(show);
}

// Brings the document up to date with edits still open in cells and header panels, without closing
// the loaded event.
void CDispListView::StoreEditValues()
{
    if (!m_core)
        return;
    static const int order[] = {GRID_BUSHOU, GRID_DAIMYOU, GRID_DOUMEI, GRID_EVENT, GRID_KUNI_AREA,
                                GRID_SHIRO, GRID_SHIRO_TYPE, GRID_COND_EVENT, GRID_CONDITION, GRID_HAPPENING};
    for (int g : order) {
        int line, column, state;
        m_grids[g].GetSelectedCell(&line, &column, &state);
        // Two steps are needed: StoreEditValue moves the text from the edit box into the grid,
        // then StoreLine passes the row on to the core.
        if (line >= 0 && state == 1) {
            m_grids[g].StoreEditValue();
            m_core->StoreLine(g, line);
        }
    }
    StoreHeaders(false);
}

void CDispListView::ClearClipboard()
{
    // If another window has the clipboard open, the call fails and the content stays.
    // EmptyClipboard drops all formats, not just the editor's own.
    if (::OpenClipboard(m_hWnd)) {
        ::EmptyClipboard();
        ::CloseClipboard();
    }
}

void CDispListView::UpdateModeButtons(int mode, bool deleteEnabled, bool hintShown)
{
    if (!m_core)
        return;
    // Gives the mode number for each button, and the numbers have gaps: mode 9 presses button 6,
    // while mode 8 matches no button and leaves all eight released.
    static const int modes[8] = {2, 3, 4, 5, 6, 7, 9, 10};
    // SetState changes just the pressed look and sends no command, so updating the buttons does
    // not start a mode change.
    for (int i = 0; i < 8; ++i)
        m_modeButtons[i].SetState(modes[i] == mode);
    m_modeButtons[8].EnableWindow(deleteEnabled);
    // The document may ask for the hint while another page is open, so the page is checked too.
    m_hints[1].ShowWindow(hintShown && m_core->m_page == PAGE_SHIRO ? SW_SHOW : SW_HIDE);
}

// --- Notifications ---------------------------------------------------------------------

BOOL CDispListView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    // m_core is tested because notifications can arrive while the child windows are still being
    // created.
    if (m_core && hdr->idFrom == IDC_TABLE_TAB && hdr->code == static_cast<UINT>(TCN_SELCHANGE)) {
        ChangePage(m_tab.GetCurSel());
        *pResult = 0;
        return TRUE;
    }
    const int grid = CDispListCore::GridOfId(static_cast<int>(hdr->idFrom));
    // The id alone is not enough: the sender's handle must be that of the grid, so another control
    // with the same id falls through to the base class.
    if (m_core && grid >= 0 && hdr->hwndFrom == m_grids[grid].m_hWnd) {
        OnGridNotify(grid, hdr);
        *pResult = 0;
        return TRUE;
    }
    return CScrollView::OnNotify(wParam, lParam, pResult);
}

void CDispListView::OnGridNotify(int grid, NMHDR* hdr)
{
    CScenwrightDoc* doc = GetDocument();
    switch (hdr->code) {
    case CELLN_CLICK:
        // Remembers which of the three grids on the conditional event page was clicked last, as an
        // offset from GRID_COND_EVENT; 0 is the event list itself. The range test needs their
        // GRID_ values to be adjacent.
        if (grid >= GRID_COND_EVENT && grid <= GRID_HAPPENING)
            m_core->m_subGrid = grid - GRID_COND_EVENT;
        break;
    case CELLN_SELCHANGE: {
        auto* n = reinterpret_cast<NM_CELLCTRL*>(hdr);
        // Compared with the number of records, not grid lines, so a line without a record counts
        // as no selection.
        const bool validRow = n->line >= 0 && n->line < m_core->TableCount(grid);
        switch (grid) {
        case GRID_KUNI_AREA:
            // -1 tells the document that no kuni is selected.
            doc->OnKuniAreaRowSelected(validRow ? m_grids[grid].GetLineNumber(n->line) : -1);
            break;
        case GRID_SHIRO:
            // Losing the row selection leaves the map selection alone; a valid row makes that
            // castle the selected item on the map as well.
            if (validRow) {
                doc->m_selectKind = 1;
                doc->m_selectItem = m_grids[grid].GetLineNumber(n->line);
                doc->UpdateModeButtons();
                doc->RedrawMapView();
            }
            break;
        case GRID_SHIRO_TYPE: m_shiroTypeButton.EnableWindow(validRow); break;
        case GRID_EVENT:
            for (CButton& b : m_eventButtons)
                b.EnableWindow(validRow);
            break;
        case GRID_COND_EVENT: LoadCondEvent(n->line); break;
        case GRID_CONDITION: {
            bool enable = false;
            const int e = m_core->LoadedEvent();
            if (e >= 0 && validRow) {
                const int type = doc->m_condEvent[e]->conditions[m_grids[grid].GetLineNumber(n->line)].type;
                // The function button depends on the cell and the condition type: column 5 needs a
                // type that uses the first operand, column 6 the second. A type at or beyond the
                // table's end gets no flags, so the button stays disabled.
                const int mask = type < CONDITION_TYPE_COUNT ? g_conditionTypes[type].flags : 0;
                enable = (n->column == 5 && (mask & OPERAND_DATA1)) || (n->column == 6 && (mask & OPERAND_DATA2));
            }
            m_conditionHeader.GetDlgItem(IDC_FUNCTION_SELECT)->EnableWindow(enable);
            break;
        }
        case GRID_HAPPENING:
            m_happeningHeader.GetDlgItem(IDC_FUNCTION_SELECT)
                ->EnableWindow(validRow && (n->column == 7 || n->column == 8));
            break;
        // Passes the position itself, unlike the other cases, which translate it or test it first.
        case GRID_MAIN_MAP_AREA: doc->OnMainMapAreaRowSelected(n->line); break;
        default: break;
        }
        break;
    }
    case CELLN_EDITEND: {
        auto* n = reinterpret_cast<NM_CELLCTRL_EDITEND*>(hdr);
        // Edits in the main map area grid are not passed to the core.
        if (grid != GRID_MAIN_MAP_AREA)
            m_core->OnEditEnd(grid, n->column, n->line, n->oldValue, n->oldText);
        break;
    }
    case CELLN_RBUTTONUP: {
        auto* n = reinterpret_cast<NM_CELLCTRL_POINT*>(hdr);
        ShowMenu(grid, n->x, n->y);
        break;
    }
    case CELLN_TITLECLICK: {
        auto* n = reinterpret_cast<NM_CELLCTRL_TITLE*>(hdr);
        // After a sort, positions and line numbers differ, and the insert commands refuse to run
        // until the number order is restored.
        m_core->SortByColumn(grid, n->column);
        break;
    }
    case CELLN_EDITREQUEST: {
        auto* n = reinterpret_cast<NM_CELLCTRL*>(hdr);
        EditDescription(grid, n->line, n->column);
        // Opening a description from one of the event's two grids commits an edit left open in the
        // other.
        if (grid == GRID_CONDITION)
            m_grids[GRID_HAPPENING].StoreEditValue();
        else if (grid == GRID_HAPPENING)
            m_grids[GRID_CONDITION].StoreEditValue();
        break;
    }
    default: break;
    }
}

void CDispListView::ShowMenu(int grid, int x, int y)
{
    int id = 0;
    // Grids without a case here, such as the kuni area grid, have no context menu.
    switch (grid) {
    case GRID_DAIMYOU: id = IDR_MENU_DAIMYOU; break;
    case GRID_SHIRO_TYPE: id = IDR_MENU_SHIRO_TYPE; break;
    case GRID_SHIRO: id = IDR_MENU_SHIRO; break;
    case GRID_BUSHOU: id = IDR_MENU_BUSHOU; break;
    case GRID_DOUMEI: id = IDR_MENU_DOUMEI; break;
    case GRID_EVENT: id = IDR_MENU_EVENT; break;
    case GRID_COND_EVENT: id = IDR_MENU_COND_EVENT; break;
    case GRID_CONDITION: id = IDR_MENU_CONDITION; break;
    case GRID_HAPPENING: id = IDR_MENU_HAPPENING; break;
    default: return;
    }
    CMenu menu;
    if (!menu.LoadMenu(id))
        return;
    CRect rect;
    m_grids[grid].GetWindowRect(&rect);
    // x and y are relative to the grid's window, so its screen corner is added: a corner at 100
    // and x = 20 give 120. Commands go to the main window, whose routing brings them to the active
    // view's message map.
    if (CMenu* popup = menu.GetSubMenu(0))
        popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, rect.left + x, rect.top + y, AfxGetMainWnd());
    menu.DestroyMenu();
}

// --- Rows ------------------------------------------------------------------------------

int CDispListView::SelectedRow(int grid)
{
    int line, column, state;
    m_grids[grid].GetSelectedCell(&line, &column, &state);
    return line;
}

// True when the selected position holds a record. No selection gives a negative row and so false.
bool CDispListView::ValidRow(int grid)
{
    const int row = SelectedRow(grid);
    return row >= 0 && row < m_core->TableCount(grid);
}

void CDispListView::InsertRow(int grid, bool (CScenwrightDoc::*insert)(int))
{
    // The position is handed to the document as the record index, which is right only while rows
    // stand in line number order. A sorted grid is refused with a message.
    if (!m_grids[grid].CheckLineNumberOrder()) {
        ScenwrightPrompts().MessageOk("ライン番号順に並べ直してから挿入してください");
        return;
    }
    // The new record goes in at the selected row; without a usable selection it is appended. With
    // 12 records and nothing selected, row becomes 12. A row equal to the count is valid and also
    // appends.
    int row = SelectedRow(grid);
    if (row < 0 || row > m_core->TableCount(grid))
        row = m_core->TableCount(grid);
    if ((GetDocument()->*insert)(row))
        m_grids[grid].SelectCell(row, -1);
}

// Passes both the record index and the position on screen, since they differ in a sorted grid. For
// that reason deleting needs no order check.
void CDispListView::DeleteRow(int grid, bool (CScenwrightDoc::*remove)(int, int), bool reselect)
{
    if (!ValidRow(grid))
        return;
    const int row = SelectedRow(grid);
    if ((GetDocument()->*remove)(m_grids[grid].GetLineNumber(row), row) && reselect)
        m_grids[grid].SelectCell(row < m_grids[grid].GetLineSize() ? row : -1, -1);
}

void CDispListView::OnInsertDaimyou() { InsertRow(GRID_DAIMYOU, &CScenwrightDoc::InsertDaimyou); }
void CDispListView::OnDeleteDaimyou() { DeleteRow(GRID_DAIMYOU, &CScenwrightDoc::DeleteDaimyou, false); }
void CDispListView::OnInsertShiroType() { InsertRow(GRID_SHIRO_TYPE, &CScenwrightDoc::InsertShiroType); }
void CDispListView::OnDeleteShiroType() { DeleteRow(GRID_SHIRO_TYPE, &CScenwrightDoc::DeleteShiroType, false); }
void CDispListView::OnInsertBushou() { InsertRow(GRID_BUSHOU, &CScenwrightDoc::InsertBushou); }
void CDispListView::OnDeleteBushou() { DeleteRow(GRID_BUSHOU, &CScenwrightDoc::DeleteBushou, false); }
void CDispListView::OnInsertDoumei() { InsertRow(GRID_DOUMEI, &CScenwrightDoc::InsertDoumei); }
void CDispListView::OnDeleteDoumei() { DeleteRow(GRID_DOUMEI, &CScenwrightDoc::DeleteDoumei, false); }
void CDispListView::OnInsertEvent() { InsertRow(GRID_EVENT, &CScenwrightDoc::InsertEvent); }
// Unlike the four deletes above, this one selects a row again afterwards.
void CDispListView::OnDeleteEvent() { DeleteRow(GRID_EVENT, &CScenwrightDoc::DeleteEvent, true); }

void CDispListView::OnInsertCondEvent()
{
    if (!m_grids[GRID_COND_EVENT].CheckLineNumberOrder()) {
        ScenwrightPrompts().MessageOk("ライン番号順に並べ直してから挿入してください");
        return;
    }
    // Read before UnselectCell below, which would lose the position.
    int row = SelectedRow(GRID_COND_EVENT);
    if (row < 0 || row > m_core->TableCount(GRID_COND_EVENT))
        row = m_core->TableCount(GRID_COND_EVENT);
    // Inserting shifts the events behind the row, so the loaded index would then name another
    // event. Headers are stored and the event unloaded first, and LoadCondEvent(-1) hides its
    // panels.
    StoreHeaders(true);
    m_grids[GRID_COND_EVENT].UnselectCell();
    LoadCondEvent(-1);
    if (GetDocument()->InsertConditionalEvent(row))
        m_grids[GRID_COND_EVENT].SelectCell(row, -1);
}

void CDispListView::OnDeleteCondEvent()
{
    if (!ValidRow(GRID_COND_EVENT))
        return;
    // The position is saved first because UnselectCell clears it. The steps then match those for
    // inserting: store, unload, hide, and only then change the records.
    const int row = SelectedRow(GRID_COND_EVENT);
    StoreHeaders(true);
    m_grids[GRID_COND_EVENT].UnselectCell();
    LoadCondEvent(-1);
    if (GetDocument()->DeleteConditionalEvent(m_grids[GRID_COND_EVENT].GetLineNumber(row), row))
        m_grids[GRID_COND_EVENT].SelectCell(row < m_grids[GRID_COND_EVENT].GetLineSize() ? row : -1, -1);
}

void CDispListView::OnCopyCondEvent()
{
    if (!m_grids[GRID_COND_EVENT].CheckLineNumberOrder()) {
        ScenwrightPrompts().MessageOk("ライン番号順に並べ直してから挿入してください");
        return;
    }
    if (!ValidRow(GRID_COND_EVENT))
        return;
    const int row = SelectedRow(GRID_COND_EVENT);
    StoreHeaders(true);
    m_grids[GRID_COND_EVENT].UnselectCell();
    LoadCondEvent(-1);
    // Passing the position as the record index works because the order check above has passed. The
    // copy sits right below its source: copying row 3 gives row 4, which is updated and selected.
    if (GetDocument()->CopyConditionalEvent(row)) {
        m_core->UpdateConditionalEventLine(row + 1);
        m_grids[GRID_COND_EVENT].SelectCell(row + 1, -1);
    }
}

// The rows of the loaded conditional event's condition or happening grid.
void CDispListView::InsertEventRow(int grid, bool (CScenwrightDoc::*insert)(int, int))
{
    const int e = m_core->LoadedEvent();
    if (!m_grids[grid].CheckLineNumberOrder()) {
        ScenwrightPrompts().MessageOk("ライン番号順に並べ直してから挿入してください");
        return;
    }
    // Conditions and happenings belong to an event, so one must be loaded and its row still
    // selected in the event list. As in InsertRow, a missing selection appends.
    if (e < 0 || !ValidRow(GRID_COND_EVENT))
        return;
    int row = SelectedRow(grid);
    if (row < 0 || row > m_core->TableCount(grid))
        row = m_core->TableCount(grid);
    if ((GetDocument()->*insert)(e, row))
        m_grids[grid].SelectCell(row, -1);
}

void CDispListView::DeleteEventRow(int grid, bool (CScenwrightDoc::*remove)(int, int, int))
{
    const int e = m_core->LoadedEvent();
    if (e < 0 || !ValidRow(grid))
        return;
    const int row = SelectedRow(grid);
    // Takes the event, the record index within it and the position on screen, in that order.
    if ((GetDocument()->*remove)(e, m_grids[grid].GetLineNumber(row), row))
        m_grids[grid].SelectCell(row < m_grids[grid].GetLineSize() ? row : -1, -1);
}

void CDispListView::OnInsertCondition() { InsertEventRow(GRID_CONDITION, &CScenwrightDoc::InsertCondition); }
void CDispListView::OnDeleteCondition() { DeleteEventRow(GRID_CONDITION, &CScenwrightDoc::DeleteCondition); }
void CDispListView::OnInsertHappening() { InsertEventRow(GRID_HAPPENING, &CScenwrightDoc::InsertHappening); }
void CDispListView::OnDeleteHappening() { DeleteEventRow(GRID_HAPPENING, &CScenwrightDoc::DeleteHappening); }

void CDispListView::OnMoveUp()
{
    // Moving an event changes which record the loaded index refers to, so the headers are stored
    // and the event unloaded first. Other grids need no such step.
    if (m_core->ActiveGrid() == GRID_COND_EVENT)
        StoreHeaders(true);
    m_core->MoveRow(-1);
}

void CDispListView::OnMoveDown()
{
    if (m_core->ActiveGrid() == GRID_COND_EVENT)
        StoreHeaders(true);
    m_core->MoveRow(1);
}

// --- Find and clipboard ---------------------------------------------------------------------

void CDispListView::Search(const char* text, int direction) { m_core->Search(text, direction, m_descriptionsToo); }

void CDispListView::OnFind()
{
    CSearchDlg dlg(this);
    dlg.m_descriptions = m_descriptionsToo ? 1 : 0;
    // Cancelling or leaving the text empty keeps the previous search, so find next and find
    // previous still work with it.
    if (dlg.DoModal() != IDOK || dlg.m_text.IsEmpty())
        return;
    m_lastSearch = dlg.m_text;
    m_descriptionsToo = dlg.m_descriptions != 0;
    Search(m_lastSearch, dlg.m_direction);
}

// Repeats the last search with direction 1; OnFindPrevious uses 2. Whether descriptions are
// included stays as chosen in the dialog.
void CDispListView::OnFindNext()
{
    if (!m_lastSearch.IsEmpty())
        Search(m_lastSearch, 1);
}

void CDispListView::OnFindPrevious()
{
    if (!m_lastSearch.IsEmpty())
        Search(m_lastSearch, 2);
}

void CDispListView::OnEditCopy()
{
    ClipCell cell;
    // If the core can't supply a cell, the clipboard keeps its content.
    if (!m_core->CopyCell(cell))
        return;
    const std::vector<BYTE> block = PackClipCell(cell);
    AfxClipboardSetData(this, ScenwrightAppObject()->m_clipboardFormat, block.data(), block.size());
}

// Shared by paste and its command state, so both judge the clipboard alike. A missing format id,
// absent or empty data and a block that can't be unpacked all give false.
bool CDispListView::ClipboardCell(ClipCell& cell)
{
    const UINT format = ScenwrightAppObject()->m_clipboardFormat;
    if (!format || !AfxClipboardHasFormat(format))
        return false;
    CByteArray data;
    if (!AfxClipboardGetData(this, format, data) || data.GetSize() == 0)
        return false;
    return UnpackClipCell(data.GetData(), static_cast<size_t>(data.GetSize()), cell);
}

void CDispListView::OnEditPaste()
{
    ClipCell cell;
    if (ClipboardCell(cell))
        m_core->Paste(cell);
}

bool CDispListView::CanCopy()
{
    const int grid = m_core->ActiveGrid();
    if (grid < 0)
        return false;
    CCellCtrl& g = m_grids[grid];
    int line, column, state;
    g.GetSelectedCell(&line, &column, &state);
    // Needs a real cell in an existing line; columns whose type has the 0x1000 bit set are
    // excluded.
    if (line < 0 || line >= g.GetLineSize() || column < 0 || (g.GetColumnType(column) & 0x1000))
        return false;
    int selected = 0;
    // Copy handles one cell, so counting stops at the second selected cell in the column, which is
    // enough to refuse.
    for (int r = 0; r < g.GetLineSize() && selected < 2; ++r)
        if (g.GetMultiSelectedCellStat(r, column))
            ++selected;
    return selected <= 1;
}

// --- Registered defaults ---------------------------------------------------------------------

void CDispListView::OnRegisterDaimyou()
{
    // The row test comes first, so the question does not appear without a selected record.
    // Cancelling changes nothing.
    if (!ValidRow(GRID_DAIMYOU) ||
        !ScenwrightPrompts().AskOkCancel(
            "選択行のデータを、新規大名挿入時の初期値として登録します\n\nただし、以下のデータは初期値として登録しません\n\n"
            "[大名家ID] : IDは自動的に仮番号が付けられます\n[名前] : 新規挿入時は空白になります\n"
            "[大名解説] : 新規挿入時は空の状態になります",
            false))
        return;
    // The default is a copy of the record found through the line number, so a sorted grid
    // registers the row the user sees.
    g_defaultDaimyou = GetDocument()->m_daimyou[m_grids[GRID_DAIMYOU].GetLineNumber(SelectedRow(GRID_DAIMYOU))];
    // Id and name are specific to one daimyou, so both are blanked in the copy, as the prompt
    // announces.
    g_defaultDaimyou.id[0] = g_defaultDaimyou.name[0] = '\0';
    CWinApp* app = AfxGetApp();
    const char* s = "DaimyouDefaultParameter";
    const DAIMYOU_DATA& d = g_defaultDaimyou;
    // The key names are the stored format and don't always match the field names: ShingunType
    // holds behaviour. Renaming a key would lose the values users have already saved.
    app->WriteProfileInt(s, "Kind", d.kind);
    app->WriteProfileInt(s, "KoukaiGijutsu", d.navigation);
    app->WriteProfileInt(s, "KouzanGijutsu", d.mining);
    app->WriteProfileInt(s, "Kane", d.funds);
    app->WriteProfileInt(s, "TeppouShuushuu", d.gunCollection);
    app->WriteProfileInt(s, "GunsenKenzou", d.shipBuilding);
    app->WriteProfileInt(s, "NotPlayable", d.notPlayable);
    app->WriteProfileInt(s, "ShingunType", d.behaviour);
}

void CDispListView::OnRegisterShiro()
{
    if (!ValidRow(GRID_SHIRO) ||
        !ScenwrightPrompts().AskOkCancel(
            "選択行のデータを、新規城挿入時の初期値として登録します\n\nただし、以下のデータは初期値として登録しません\n\n"
            "[城ID] : IDは自動的に仮番号が付けられます\n[名前] : 新規挿入時は空白になります\n"
            "[国] : 城設置時の位置に従って設定されます\n[所属大名] : 挿入行の一つ前の城のデータがコピーされます\n"
            "[城解説] : 新規挿入時は空の状態になります",
            false))
        return;
    g_defaultShiro = GetDocument()->m_shiro[m_grids[GRID_SHIRO].GetLineNumber(SelectedRow(GRID_SHIRO))];
    g_defaultShiro.id[0] = g_defaultShiro.name[0] = '\0';
    CWinApp* app = AfxGetApp();
    const char* s = "ShiroDefaultParameter";
    // The copy in memory is the whole record apart from id and name, while the profile receives
    // just the numeric fields listed here.
    const SHIRO_DATA& d = g_defaultShiro;
    app->WriteProfileInt(s, "LevelMax", d.maxLevel);
    app->WriteProfileInt(s, "Level", d.level);
    app->WriteProfileInt(s, "KokudakaMax", d.maxKokudaka);
    app->WriteProfileInt(s, "Kokudaka", d.kokudaka);
    app->WriteProfileInt(s, "KeizaiMax", d.maxKeizai);
    app->WriteProfileInt(s, "Keizai", d.keizai);
    app->WriteProfileInt(s, "KouzanMax", d.maxKouzan);
    app->WriteProfileInt(s, "Kouzan", d.kouzan);
    app->WriteProfileInt(s, "Minato", d.port);
    app->WriteProfileInt(s, "KouekiSen", d.kouekisen);
    app->WriteProfileInt(s, "GunSen", d.gunsen);
    app->WriteProfileInt(s, "MinshuuShiji", d.minshuu);
    app->WriteProfileInt(s, "ShiroType", d.shiroType);
}

void CDispListView::OnRegisterBushou()
{
    if (!ValidRow(GRID_BUSHOU) ||
        !ScenwrightPrompts().AskOkCancel(
            "選択行のデータを、新規武将挿入時の初期値として登録します\n\nただし、以下のデータは初期値として登録しません\n\n"
            "[名前] : 新規挿入時は空白になります\n[所属大名] : 挿入行の一つ前の武将のデータがコピーされます\n"
            "[登場城／国] : 挿入行の一つ前の武将のデータがコピーされます\n[武将解説] : 新規挿入時は空の状態になります",
            false))
        return;
    g_defaultBushou = GetDocument()->m_bushou[m_grids[GRID_BUSHOU].GetLineNumber(SelectedRow(GRID_BUSHOU))];
    g_defaultBushou.name[0] = '\0';
    CWinApp* app = AfxGetApp();
    const char* s = "BushouDefaultParameter";
    const BUSHOU_DATA& d = g_defaultBushou;
    // The cast keeps byte fields in the range 0 to 255. A signed byte holding the pattern for 200
    // would otherwise be written as -56.
    app->WriteProfileInt(s, "Buyuu", static_cast<BYTE>(d.buyuu));
    app->WriteProfileInt(s, "Naisei", static_cast<BYTE>(d.seiji));
    app->WriteProfileInt(s, "Chibou", static_cast<BYTE>(d.chibou));
    app->WriteProfileInt(s, "Tousotsu", static_cast<BYTE>(d.yasenTousotsu));
    app->WriteProfileInt(s, "Suigun", static_cast<BYTE>(d.suigunTousotsu));
    app->WriteProfileInt(s, "Yashin", static_cast<BYTE>(d.yashin));
    app->WriteProfileInt(s, "Chuusei", static_cast<BYTE>(d.chuusei));
    app->WriteProfileInt(s, "Kihei", d.kibahei);
    app->WriteProfileInt(s, "Hohei", d.ashigaruhei);
    app->WriteProfileInt(s, "Teppou", d.teppou);
    app->WriteProfileInt(s, "Birth", d.birthYear);
    app->WriteProfileInt(s, "Dead", d.deathYear);
    app->WriteProfileInt(s, "Toujou", d.appearYear);
    app->WriteProfileInt(s, "Keishou", d.keishou);
    app->WriteProfileInt(s, "BirthType", d.birthKind);
    app->WriteProfileInt(s, "DeadType", d.deathKind);
    app->WriteProfileInt(s, "SemiFree", d.freeOnFall);
}

// --- Command states -----------------------------------------------------------------------

void CDispListView::OnUpdateScenario(CCmdUI* cmdUI) { cmdUI->Enable(HasScenario()); }

void CDispListView::OnUpdateDoumeiInsert(CCmdUI* cmdUI)
{
    // An alliance refers to daimyou, so inserting one needs at least one in the scenario.
    cmdUI->Enable(HasScenario() && GetDocument()->m_daimyouCount > 0);
}

void CDispListView::OnUpdateRowCommand(CCmdUI* cmdUI)
{
    // Menus can ask for their state before OnInitialUpdate has created the core, and ValidRow
    // dereferences it, so the test has to come first.
    bool enable = HasScenario() && m_core;
    if (enable) {
        switch (cmdUI->m_nID) {
        case ID_DELETE_DAIMYOU:
        case ID_REGISTER_DAIMYOU: enable = ValidRow(GRID_DAIMYOU); break;
        case ID_DELETE_SHIRO_TYPE: enable = ValidRow(GRID_SHIRO_TYPE); break;
        case ID_REGISTER_SHIRO: enable = ValidRow(GRID_SHIRO); break;
        case ID_DELETE_BUSHOU:
        case ID_REGISTER_BUSHOU: enable = ValidRow(GRID_BUSHOU); break;
        case ID_DELETE_DOUMEI: enable = ValidRow(GRID_DOUMEI); break;
        case ID_DELETE_EVENT: enable = ValidRow(GRID_EVENT); break;
        case ID_DELETE_COND_EVENT:
        case ID_COPY_COND_EVENT: enable = ValidRow(GRID_COND_EVENT); break;
        case ID_DELETE_CONDITION:
            // The lower grid may still have a selection of its own, so the event row and the
            // loaded event are checked as well.
            enable = ValidRow(GRID_COND_EVENT) && m_core->LoadedEvent() >= 0 && ValidRow(GRID_CONDITION);
            break;
        case ID_DELETE_HAPPENING:
            enable = ValidRow(GRID_COND_EVENT) && m_core->LoadedEvent() >= 0 && ValidRow(GRID_HAPPENING);
            break;
        default: break;
        }
    }
    cmdUI->Enable(enable);
}

void CDispListView::OnUpdateMoveUp(CCmdUI* cmdUI) { cmdUI->Enable(m_core && m_core->CanMoveRow(-1)); }

void CDispListView::OnUpdateMoveDown(CCmdUI* cmdUI) { cmdUI->Enable(m_core && m_core->CanMoveRow(1)); }

void CDispListView::OnUpdateFind(CCmdUI* cmdUI) { cmdUI->Enable(HasScenario() && m_core && m_core->m_page != PAGE_SETTINGS); }

void CDispListView::OnUpdateFindAgain(CCmdUI* cmdUI)
{
    // Needs an earlier search in this view, because the text is kept per view.
    cmdUI->Enable(HasScenario() && m_core && m_core->m_page != PAGE_SETTINGS && !m_lastSearch.IsEmpty());
}

void CDispListView::OnUpdateEditCopy(CCmdUI* cmdUI) { cmdUI->Enable(m_core && CanCopy()); }

void CDispListView::OnUpdateEditPaste(CCmdUI* cmdUI)
{
    ClipCell cell;
    // Unpacks the clipboard on each update to learn what kind of cell it holds; CanPaste then
    // decides whether it fits the current target. The && order keeps an unfilled cell from
    // reaching the core.
    cmdUI->Enable(m_core && ClipboardCell(cell) && m_core->CanPaste(cell));
}
