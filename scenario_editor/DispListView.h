// CDispListView: the upper pane of a scenario's window: a tab control with
// nine pages of cell grids over the document's tables, the castle page's
// map-mode buttons, the seasonal event buttons, the condition event header
// forms and the settings form. The logic without windows is CDispListCore's.
#pragma once

#include "AfxWin.h"
#include "CellCtrl.h"
#include "ConditionHeaderBar.h"
#include "DispListCore.h"
#include "HappeningHeaderBar.h"
#include "ScenwrightSeams.h"

#include <memory>

class CScenwrightDoc;
class CScenarioSettingsBar;
class CDispListView;

// The document's views as the document reaches them: its table views and map
// views found by their class names, the main frame's status bar.
class CScenwrightDocViews : public IScenwrightViews {
public:
    explicit CScenwrightDocViews(CDocument* doc) : m_doc(doc) {}
    int TableViewCount() override;
    IScenwrightTableView* TableView(int i) override;
    int MapViewCount() override;
    IScenwrightMapView* MapView(int i) override;
    void SetStatusText(const char* text) override;
    // The document's last table view closes: a prompt the document put in
    // the status bar ends with it.
    static void EndStatusTextOf(CDocument* doc);

private:
    CDocument* m_doc;
};

// A cell grid as the document uses it.
class CCellGridSeam : public IScenwrightGrid {
public:
    CCellCtrl* grid = nullptr;
    int GetLineSize() override { return grid->GetLineSize(); }
    int GetLineNumber(int line) override;
    void GetSelectedCell(int& line, int& column, int& state) override;
    void SelectCell(int line, int column) override { grid->SelectCell(line, column); }
    void StoreEditValue() override { grid->StoreEditValue(); }
    void SetLineItem(int line, int column, const char* text) override { grid->SetLineItem(line, column, text); }
    void SetLineItem(int line, int column, double value) override { grid->SetLineItem(line, column, value); }
    int GetLineItemNumber(int line, int column) override;
    void InsertLine(int line) override;
    void DeleteLine(int line) override;
    void Redraw() override;
};

class CDispListCoreWin : public CDispListCore {
public:
    CDispListCoreWin(CScenwrightDoc& doc, CDispListView& view) : CDispListCore(doc), m_view(view) {}
    void RedrawGrid(int grid) override;
    void ReadCondHeader(Scenwright::CondHeader& header) override;
    void WriteCondHeader(const Scenwright::CondHeader& header) override;
    void ClearClipboard() override;

private:
    CDispListView& m_view;
};

class CDispListView : public CScrollView, public IScenwrightTableView {
    DECLARE_DYNCREATE(CDispListView)
public:
    CDispListView();
    ~CDispListView() override;

    CScenwrightDoc* GetDocument() const;
    CDispListCore& Core() { return *m_core; }
    CCellCtrl m_grids[Scenwright::GRID_COUNT];
    CTabCtrl m_tab;
    CButton m_modeButtons[9];
    CButton m_eventButtons[5];
    CButton m_shiroTypeButton;
    CStatic m_hints[4];
    CFont m_font;
    CConditionHeaderBar m_conditionHeader;
    CHappeningHeaderBar m_happeningHeader;
    std::unique_ptr<CScenarioSettingsBar> m_settings;
    bool m_initialised = false;
    bool m_descriptionsToo = false;
    CString m_lastSearch;

    // --- IScenwrightTableView ---
    int CurrentPage() const override { return m_core ? m_core->m_page : 0; }
    IScenwrightGrid* Grid(int grid) override;
    void UpdateKuniAreaList() override { m_core->UpdateKuniAreaList(); }
    void UpdateMainMapAreaLine() override { m_core->UpdateMainMapAreaLine(); }
    void UpdateDaimyouLine(int row) override { m_core->UpdateDaimyouLine(row); }
    void UpdateShiroTypeLine(int row) override { m_core->UpdateShiroTypeLine(row); }
    void UpdateDoumeiLine(int row) override { m_core->UpdateDoumeiLine(row); }
    void UpdateEventLine(int row) override { m_core->UpdateEventLine(row); }
    void UpdateConditionalEventLine(int row) override { m_core->UpdateConditionalEventLine(row); }
    void UpdateBushouLine(int row) override { m_core->UpdateBushouLine(row); }
    void UpdateConditionLine(int event, int row) override { m_core->UpdateConditionLine(event, row); }
    void UpdateHappeningLine(int event, int row) override { m_core->UpdateHappeningLine(event, row); }
    void UpdateShiroList() override { m_core->UpdateShiroList(); }
    void UpdateDoumeiList() override { m_core->UpdateDoumeiList(); }
    void UpdateBushouList() override { m_core->UpdateBushouList(); }
    void StoreEditValues() override;
    void ClearClipboard() override;
    void UpdateModeButtons(int mode, bool deleteEnabled, bool hintShown) override;

    // Page change (the tab control's page is set first).
    void ChangePage(int page);
    // Selection of a condition event row (-1 none): header forms stored and loaded.
    void LoadCondEvent(int row);
    // Writes the loaded event's header forms back; the event stays loaded
    // unless unload.
    void StoreHeaders(bool unload);
    void Layout(int cx, int cy);
    void Search(const char* text, int direction);
    bool CanCopy();
    bool ClipboardCell(Scenwright::ClipCell& cell);

    void OnDraw(CDC* pDC) override {}
    void OnInitialUpdate() override;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // The header forms' "関数選択" buttons: id 1156 with the side (0 condition,
    // 1 happening) as the notification code.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnGridNotify(int grid, NMHDR* hdr);
    void ShowMenu(int grid, int x, int y);
    void OnSize(UINT nType, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnDestroy();
    bool HasScenario();
    // Insert and delete commands of the simple tables.
    void InsertRow(int grid, bool (CScenwrightDoc::*insert)(int));
    void DeleteRow(int grid, bool (CScenwrightDoc::*remove)(int, int), bool reselect);
    int SelectedRow(int grid);
    bool ValidRow(int grid);

    void OnInsertDaimyou();
    void OnDeleteDaimyou();
    void OnInsertShiroType();
    void OnDeleteShiroType();
    void OnInsertBushou();
    void OnDeleteBushou();
    void OnInsertDoumei();
    void OnDeleteDoumei();
    void OnInsertEvent();
    void OnDeleteEvent();
    void OnInsertCondEvent();
    void OnDeleteCondEvent();
    void OnCopyCondEvent();
    void OnInsertCondition();
    void OnDeleteCondition();
    void OnInsertHappening();
    void OnDeleteHappening();
    void InsertEventRow(int grid, bool (CScenwrightDoc::*insert)(int, int));
    void DeleteEventRow(int grid, bool (CScenwrightDoc::*remove)(int, int, int));
    void OnMoveUp();
    void OnMoveDown();
    void OnFind();
    void OnFindNext();
    void OnFindPrevious();
    void OnEditCopy();
    void OnEditPaste();
    void OnRegisterDaimyou();
    void OnRegisterShiro();
    void OnRegisterBushou();
    void OnUpdateScenario(CCmdUI* cmdUI);
    void OnUpdateDoumeiInsert(CCmdUI* cmdUI);
    void OnUpdateRowCommand(CCmdUI* cmdUI);
    void OnUpdateMoveUp(CCmdUI* cmdUI);
    void OnUpdateMoveDown(CCmdUI* cmdUI);
    void OnUpdateFind(CCmdUI* cmdUI);
    void OnUpdateFindAgain(CCmdUI* cmdUI);
    void OnUpdateEditCopy(CCmdUI* cmdUI);
    void OnUpdateEditPaste(CCmdUI* cmdUI);
    // The detail launchers (DispListLaunch.cpp).
    void EditDescription(int grid, int line, int column);
    int SelectedEvent();
    void OnEventEffect();
    void OnEventProbability();
    void OnEventMessage();
    void OnCondEventMessage();
    void OnEventCorrelation();
    void OnEventPaintColor();
    void OnShiroTypeAssist();   // DispListCastleType.cpp
    DECLARE_MESSAGE_MAP()

public:
    // The function-select dialog's text into the selected data cell of the
    // condition (side 0) or happening (side 1) grid.
    void InsertFunction(int side);

private:
    std::unique_ptr<CDispListCoreWin> m_core;
    CCellGridSeam m_seams[Scenwright::GRID_COUNT];
    std::unique_ptr<CScenwrightDocViews> m_docViews;
};
