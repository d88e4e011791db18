// Recorders of the document's views for tests: grids that hold lines with
// line numbers and cells, table views with a page and their grids, map
// views with an origin and a drag rectangle, and scripted hit tests. Every
// call that changes a view is logged as a line of text.
#pragma once

#include "ScenwrightDoc.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Keeps in memory what the document does to its views, so that a test can set up a situation, run
// the document and read the public fields afterwards. CViewsRecorder owns the log; each table view
// gets a pointer to it and passes it on to its ten grids, so their calls stand in one sequence in
// call order. Map views and the status text keep their latest state in fields instead. Because the
// pointers hold the address of the log member, a CViewsRecorder has to stay where it was built.
class CGridRecorder : public IScenwrightGrid {
public:
    // Text and number are stored apart: writing one leaves the other as it was.
    struct Cell {
        std::string text;
        double value = 0;
    };
    struct Line {
        int number = 0;
        // Filled on first access, by column; a column not yet touched reads as empty text and 0.
        std::map<int, Cell> cells;
    };
    std::vector<Line> lines;
    // A selection of -1 means none; a state other than 0 means an edit is open.
    int selLine = -1, selColumn = -1, state = 0;
    // Not owned; while null, the grid works but records nothing.
    std::vector<std::string>* log = nullptr;
    std::string name;

    // count lines numbered 0 to count - 1.
    void SetLines(int count)
    {
        // Drops every old line with its cells, while the selection and edit state stay. The count
        // must not be negative, since the cast would make it huge.
        lines.assign(static_cast<size_t>(count), Line{});
        for (int i = 0; i < count; ++i)
            lines[i].number = i;
    }
    // For the test's own use: opens an edit as a user would, without a log line.
    void Edit(int line, int column)
    {
        selLine = line;
        selColumn = column;
        state = 1;
    }
    int GetLineSize() override { return static_cast<int>(lines.size()); }
    int GetLineNumber(int line) override { return line >= 0 && line < GetLineSize() ? lines[line].number : -1; }
    void GetSelectedCell(int& line, int& column, int& st) override
    {
        line = selLine;
        column = selColumn;
        st = state;
    }
    void SelectCell(int line, int column) override
    {
        // Ends an open edit without a "store" line, so the log shows whether StoreEditValue came
        // first.
        state = 0;
        selLine = line;
        selColumn = column;
        Log("select " + std::to_string(line) + " " + std::to_string(column));
    }
    void StoreEditValue() override
    {
        // Only an open edit is logged; a second call in a row adds nothing.
        if (state)
            Log("store");
        state = 0;
    }
    void SetLineItem(int line, int column, const char* text) override
    {
        if (line >= 0 && line < GetLineSize())
            lines[line].cells[column].text = text;
    }
    void SetLineItem(int line, int column, double value) override
    {
        if (line >= 0 && line < GetLineSize())
            lines[line].cells[column].value = value;
    }
    int GetLineItemNumber(int line, int column) override
    {
        // The cast cuts towards zero: 2.9 gives 2 and -2.9 gives -2.
        return line >= 0 && line < GetLineSize() ? static_cast<int>(lines[line].cells[column].value) : 0;
    }
    void InsertLine(int line) override
    {
        // A line equal to the size appends: with 3 lines, 3 is accepted and 4 is ignored without a
        // log line.
        if (line < 0 || line > GetLineSize())
            return;
        lines.insert(lines.begin() + line, Line{});
        Renumber();
        Log("insert " + std::to_string(line));
    }
    void DeleteLine(int line) override
    {
        if (line < 0 || line >= GetLineSize())
            return;
        lines.erase(lines.begin() + line);
        Renumber();
        Log("delete " + std::to_string(line));
    }
    void Redraw() override {}

private:
    void Renumber()
    {
        for (size_t i = 0; i < lines.size(); ++i)
            lines[i].number = static_cast<int>(i);
    }
    void Log(const std::string& text)
    {
        // The name tells the grids apart in the shared log, as in "event insert 3".
        if (log)
            log->push_back(name + " " + text);
    }
};

class CTableViewRecorder : public IScenwrightTableView {
public:
    explicit CTableViewRecorder(std::vector<std::string>* sharedLog) : log(sharedLog)
    {
        // The order is that of the grid indices, so Grid(6) logs as "event". The count must match
        // the array and the bound in Grid.
        static const char* const names[] = {"kuniArea", "daimyou", "shiroType", "shiro", "bushou",
                                            "doumei", "event", "condEvent", "condition", "happening"};
        for (int g = 0; g < 10; ++g) {
            grids[g].log = log;
            grids[g].name = names[g];
        }
    }
    int page = 0;
    CGridRecorder grids[10];
    std::vector<std::string>* log;
    // Stays -1 until UpdateModeButtons is called.
    int mode = -1;
    bool deleteEnabled = false, hint = false;

    int CurrentPage() const override { return page; }
    IScenwrightGrid* Grid(int grid) override { return grid >= 0 && grid < 10 ? &grids[grid] : nullptr; }
    void UpdateKuniAreaList() override { Log("UpdateKuniAreaList"); }
    void UpdateMainMapAreaLine() override { Log("UpdateMainMapAreaLine"); }
    void UpdateDaimyouLine(int row) override { Log("UpdateDaimyouLine " + std::to_string(row)); }
    void UpdateShiroTypeLine(int row) override { Log("UpdateShiroTypeLine " + std::to_string(row)); }
    void UpdateDoumeiLine(int row) override { Log("UpdateDoumeiLine " + std::to_string(row)); }
    void UpdateEventLine(int row) override { Log("UpdateEventLine " + std::to_string(row)); }
    void UpdateConditionalEventLine(int row) override { Log("UpdateConditionalEventLine " + std::to_string(row)); }
    void UpdateBushouLine(int row) override { Log("UpdateBushouLine " + std::to_string(row)); }
    void UpdateConditionLine(int e, int row) override
    {
        Log("UpdateConditionLine " + std::to_string(e) + " " + std::to_string(row));
    }
    void UpdateHappeningLine(int e, int row) override
    {
        Log("UpdateHappeningLine " + std::to_string(e) + " " + std::to_string(row));
    }
    void UpdateShiroList() override { Log("UpdateShiroList"); }
    void UpdateDoumeiList() override { Log("UpdateDoumeiList"); }
    void UpdateBushouList() override { Log("UpdateBushouList"); }
    void StoreEditValues() override
    {
        // Logged before the callback, so whatever onStore causes to be logged comes after it. The
        // grids' own edits are left alone unless onStore stores them.
        Log("StoreEditValues");
        if (onStore)
            onStore();
    }
    void ClearClipboard() override { Log("ClearClipboard"); }
    void UpdateModeButtons(int m, bool del, bool h) override
    {
        // Kept as fields only; the last call wins.
        mode = m;
        deleteEnabled = del;
        hint = h;
    }
    std::function<void()> onStore;

private:
    void Log(const std::string& text)
    {
        if (log)
            log->push_back(text);
    }
};

class CMapViewRecorder : public IScenwrightMapView {
public:
    POINT origin{0, 0};
    RECT limit{}, rect{};
    bool shown = false, dragEnabled = true;
    int redraws = 0;
    void Redraw() override { ++redraws; }
    POINT MapOrigin() const override { return origin; }
    void SetDragRect(const RECT& l, const RECT& r) override
    {
        limit = l;
        rect = r;
        shown = true;
    }
    // The rectangles stay readable after hiding.
    void HideDragRect() override { shown = false; }
    void EnableDragRect(bool on) override { dragEnabled = on; }
};

// One table view and one map view unless more are added; hit tests answer
// from the fields below.
class CViewsRecorder : public IScenwrightViews {
public:
    CViewsRecorder()
    {
        tables.push_back(std::make_unique<CTableViewRecorder>(&log));
        maps.push_back(std::make_unique<CMapViewRecorder>());
    }
    // The index is not checked and must be below the count.
    CTableViewRecorder& Table(int i = 0) { return *tables[i]; }
    CMapViewRecorder& Map(int i = 0) { return *maps[i]; }
    int TableViewCount() override { return static_cast<int>(tables.size()); }
    IScenwrightTableView* TableView(int i) override { return tables[i].get(); }
    int MapViewCount() override { return static_cast<int>(maps.size()); }
    IScenwrightMapView* MapView(int i) override { return maps[i].get(); }
    void SetStatusText(const char* text) override { status = text; }
    int HitTestShiro(POINT) override { return hitShiro; }
    int HitTestRoutePoint(POINT) override { return hitRoutePoint; }
    void HitTestRoute(POINT, int& shiro, int& slot, int& segment) override
    {
        // The point plays no part. Slot and segment start at 0, so by default only shiro carries
        // NOT_SCRIPTED.
        shiro = hitRouteShiro;
        slot = hitRouteSlot;
        segment = hitRouteWaypoint;
    }
    int HitTestLabel(POINT) override { return hitLabel; }

    // Held by pointer, so references from Table stay valid when a test adds another view.
    std::vector<std::unique_ptr<CTableViewRecorder>> tables;
    std::vector<std::unique_ptr<CMapViewRecorder>> maps;
    std::vector<std::string> log;
    // The starting text lets a test tell a status never set from one set to empty.
    std::string status = "(none)";
    // NOT_SCRIPTED: the document's own hit tests answer.
    int hitShiro = NOT_SCRIPTED, hitRoutePoint = NOT_SCRIPTED, hitRouteShiro = NOT_SCRIPTED, hitRouteSlot = 0,
        hitLabel = NOT_SCRIPTED, hitRouteWaypoint = 0;
};
