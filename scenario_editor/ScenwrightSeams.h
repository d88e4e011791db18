// What the scenario document needs of the editor's application, views and
// dialogs. The window code implements these interfaces; tests and headless
// runs install recorders. Without an installed implementation the document
// uses the defaults below (the framework's message boxes, which record
// natively; a line length of 300; no views).
#pragma once

#include "Afx.h"
#include "ScenwrightRecords.h"

#include <string>
#include <vector>

class CScenwrightDoc;

// A 24-bit pixel image owned by the document (rendered clan and castle
// names). Rows are bottom-up, each padded to 4 bytes, as in a DIB.
class CPixelBuffer {
public:
    CPixelBuffer() = default;
    void Clear()
    {
        m_width = m_height = 0;
        m_bits.clear();
        m_bits.shrink_to_fit();
    }
    void Resize(int width, int height);
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Stride() const { return (m_width * 3 + 3) & ~3; }
    BYTE* Bits() { return m_bits.data(); }
    const BYTE* Bits() const { return m_bits.data(); }
    bool IsEmpty() const { return m_bits.empty(); }

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<BYTE> m_bits;
};

// The application: the MaxLineLength setting (read at every written line)
// and the registered default records that new clans, generals and castles
// copy (all zero unless the application registered its own).
class IScenwrightApp {
public:
    virtual ~IScenwrightApp() = default;
    virtual int GetMaxLineLength() const = 0;
    virtual const Scenwright::DAIMYOU_DATA& DefaultDaimyou() const;
    virtual const Scenwright::BUSHOU_DATA& DefaultBushou() const;
    virtual const Scenwright::SHIRO_DATA& DefaultShiro() const;
    // The zoom from which the map shows names (NameDispRate / 100) and what
    // CheckOS() gave at start (1 or more: dashed geometric pens work).
    virtual double NameDisplayRate() const { return 2.0; }
    virtual int OsCheckResult() const { return 1; }
    // The running program's folder with its trailing separator ("" unknown).
    virtual const char* ProgramFolder() const { return ""; }
};

// The editor's prompts.
class IScenwrightPrompts {
public:
    virtual ~IScenwrightPrompts() = default;
    virtual void MessageOk(const char* text) = 0;
    // OK and Cancel, with the question icon or none; true for OK.
    virtual bool AskOkCancel(const char* text, bool questionIcon) = 0;
    virtual bool AskYesNo(const char* text) = 0;      // question icon; true for Yes
    // The clan and general selection dialogs; false when cancelled, else the
    // choice in value.
    virtual bool SelectDaimyou(CScenwrightDoc& doc, int& value) = 0;
    virtual bool SelectBushou(CScenwrightDoc& doc, int shiro, int kuni, int& value) = 0;
    // The resource-usage dialog (each table's count in use and maximum).
    virtual void ShowResourceUsage(CScenwrightDoc& doc) {}
};

// One cell grid of a table view, as the document reads and changes it.
class IScenwrightGrid {
public:
    virtual ~IScenwrightGrid() = default;
    virtual int GetLineSize() = 0;
    // The record a line shows; -1 for a line that does not exist.
    virtual int GetLineNumber(int line) = 0;
    // The selected cell (line and column -1 for none); state 1 while an
    // in-cell edit is open, else 0.
    virtual void GetSelectedCell(int& line, int& column, int& state) = 0;
    // Column -1 selects the whole line; line -1 removes the selection.
    virtual void SelectCell(int line, int column) = 0;
    // Commits the open in-cell edit into its cell and closes it.
    virtual void StoreEditValue() = 0;
    virtual void SetLineItem(int line, int column, const char* text) = 0;
    virtual void SetLineItem(int line, int column, double value) = 0;
    virtual int GetLineItemNumber(int line, int column) = 0;
    // Inserts an empty line (drawing suspended) and renumbers the lines.
    virtual void InsertLine(int line) = 0;
    // Deletes a line and renumbers the lines.
    virtual void DeleteLine(int line) = 0;
    // Repaints the grid window at once.
    virtual void Redraw() = 0;
};

namespace Scenwright {

// The table view's pages and grids.
enum TablePage {
    PAGE_KUNI_AREA, PAGE_DAIMYOU, PAGE_SHIRO_TYPE, PAGE_SHIRO, PAGE_BUSHOU, PAGE_DOUMEI, PAGE_EVENT,
    PAGE_COND_EVENT,
};
enum TableGrid {
    GRID_KUNI_AREA, GRID_DAIMYOU, GRID_SHIRO_TYPE, GRID_SHIRO, GRID_BUSHOU, GRID_DOUMEI, GRID_EVENT,
    GRID_COND_EVENT, GRID_CONDITION, GRID_HAPPENING,
};

}  // namespace Scenwright

// A table view of the document (its page and grids). Every operation has an
// empty default so a view implements what it has.
class IScenwrightTableView {
public:
    virtual ~IScenwrightTableView() = default;
    virtual int CurrentPage() const { return 0; }
    virtual IScenwrightGrid* Grid(int grid) { return nullptr; }
    virtual void UpdateKuniAreaList() {}
    virtual void UpdateMainMapAreaLine() {}
    // Fill one line of their grid from the record its line number names.
    virtual void UpdateDaimyouLine(int row) {}
    virtual void UpdateShiroTypeLine(int row) {}
    virtual void UpdateDoumeiLine(int row) {}
    virtual void UpdateEventLine(int row) {}
    virtual void UpdateConditionalEventLine(int row) {}
    virtual void UpdateBushouLine(int row) {}
    virtual void UpdateConditionLine(int event, int row) {}
    virtual void UpdateHappeningLine(int event, int row) {}
    virtual void UpdateShiroList() {}
    virtual void UpdateDoumeiList() {}
    virtual void UpdateBushouList() {}
    virtual void StoreEditValues() {}
    virtual void ClearClipboard() {}
    // The castle page's eight mode buttons (pressed for the current mode),
    // its delete button and its hint text.
    virtual void UpdateModeButtons(int mode, bool deleteEnabled, bool hintShown) {}
};

// A map view of the document: its drag rectangle and the map's origin in it.
class IScenwrightMapView {
public:
    virtual ~IScenwrightMapView() = default;
    virtual void Redraw() {}
    virtual POINT MapOrigin() const { return POINT{0, 0}; }
    // Limits the drag rectangle, places it and shows it.
    virtual void SetDragRect(const RECT& limit, const RECT& rect) {}
    virtual void HideDragRect() {}
    // The drag rectangle's knobs and its dragging on or off.
    virtual void EnableDragRect(bool on) {}
};

// The views of a document's frame, found by their kind, the main frame's
// status bar and the map drawing's hit tests (view points).
class IScenwrightViews {
public:
    virtual ~IScenwrightViews() = default;
    virtual int TableViewCount() { return 0; }
    virtual IScenwrightTableView* TableView(int i) { return nullptr; }
    virtual int MapViewCount() { return 0; }
    virtual IScenwrightMapView* MapView(int i) { return nullptr; }
    virtual void SetStatusText(const char* text) {}
    // Scripted answers of the map hit tests (tests): the castle, waypoint,
    // route or label at the point, -1 for none. NOT_SCRIPTED, the default,
    // lets the document test its drawing itself.
    static constexpr int NOT_SCRIPTED = -2;
    virtual int HitTestShiro(POINT point) { return NOT_SCRIPTED; }
    virtual int HitTestRoutePoint(POINT point) { return NOT_SCRIPTED; }
    virtual void HitTestRoute(POINT point, int& shiro, int& slot, int& segment) { shiro = NOT_SCRIPTED; }
    virtual int HitTestLabel(POINT point) { return NOT_SCRIPTED; }
};

// Renders a name for the map: the text in the 12-pixel "ＭＳ ゴシック" font on
// a 24-bit image one pixel larger each way. The default draws with GDI in the
// Windows build and only sizes the image (6 pixels per byte) natively.
class INameImageRenderer {
public:
    virtual ~INameImageRenderer() = default;
    virtual void Render(CPixelBuffer& slot, const char* text, COLORREF color) = 0;
};

// Installs an implementation (nullptr: back to the default); returns the
// previous one, nullptr when the default was in use.
IScenwrightApp* SetScenwrightApp(IScenwrightApp* app);
IScenwrightPrompts* SetScenwrightPrompts(IScenwrightPrompts* prompts);
INameImageRenderer* SetNameImageRenderer(INameImageRenderer* renderer);

IScenwrightApp& ScenwrightApp();
IScenwrightPrompts& ScenwrightPrompts();
INameImageRenderer& NameImageRenderer();

void SizeNameImage(CPixelBuffer& slot, const char* text);
#ifdef ZO_WINDOWS
void RenderNameImageGdi(CPixelBuffer& slot, const char* text, COLORREF color);
#endif

// A renderer that records what it was asked to draw (tests).
class CNameImageRecorder : public INameImageRenderer {
public:
    struct Entry {
        std::string text;
        COLORREF color;
    };
    void Render(CPixelBuffer& slot, const char* text, COLORREF color) override;
    std::vector<Entry> entries;
};
