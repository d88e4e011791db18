// The common part of the gun-sales and trade-partner dialogs. Both edit
// records (here "places": a sales place or a trade partner) that give per
// province the months something takes from there, or -1 for none. The
// records stand in the upper grid; the month counts of the current record in
// the month list; the provinces of the current count blink on the province
// picker, where a click gives a province that count or takes it away. Every
// change goes straight into the document.
#pragma once

#include "AfxWin.h"
#include "CellCtrl.h"
#include "ControlBmp.h"
#include "ProvincePickWnd.h"

class CScenwrightDoc;

class CMonthMapDlg : public CDialog {
public:
    bool m_initialised = false;
    CScenwrightDoc* m_pDoc = nullptr;
    CCellCtrl m_placeGrid;
    CCellCtrl m_monthGrid;
    CProvincePickWnd m_picker;
    ZoBmp::CControlBmp m_savedMap;
    int m_place = -1;
    int m_monthLine = -1;

    void SelectPlace(int line);
    void SelectMonth(int line);
    void OnMapClick();
    void OnInsertPlace();
    void OnDeletePlace();
    void OnInsertMonth();
    void OnDeleteMonth();
    void OnEditMonth();
    // Stores a typed line: an empty, malformed or repeated ID, or a name the
    // file cannot carry, is refused and the line shows the record again.
    void StorePlaceLine(int line);

protected:
    // placeGridId and monthGridId are the grids' child ids; names are cut
    // to nameMax bytes.
    CMonthMapDlg(UINT idd, CWnd* parent, UINT placeGridId, UINT monthGridId, int nameMax);

    // The records in the document.
    virtual int PlaceCount() const = 0;
    virtual signed char* Months(int place) = 0;
    virtual const char* PlaceId(int place) const = 0;
    virtual bool InsertPlace(int at) = 0;
    virtual void DeletePlace(int at) = 0;
    virtual void SwapPlaces(int a, int b) = 0;
    // The grids' columns, before they are created.
    virtual void AddColumns() = 0;
    virtual void FillPlaceLine(int line) = 0;
    // Stores a line's checked ID and name and its other columns.
    virtual void StorePlace(int line, const char* id, const char* name) = 0;
    // Asks for a month count and its revenue: a new one with line -1, else
    // a change of that month line. True on OK.
    virtual bool AskMonth(int line, int& months, int& revenue) = 0;
    // A province's month count and revenue (records without revenue ignore
    // it); true when the record changed.
    virtual bool SetKuni(int place, int kuni, int months, int revenue);
    // The revenue of a month count in a record, and of a month line.
    virtual int RevenueOf(int place, int months) { return 0; }
    virtual int LineRevenue(int line) { return 0; }
    virtual void FillMonthLine(int line, int months, int revenue);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void RefreshMap();
    void PaintMonth(int months);
    void EnablePlaceButtons(int line);
    void CommitEdit();
    void Move(int direction);
    void OnUp() { Move(-1); }
    void OnDown() { Move(1); }
    // The picker stretches to 5 pixels from the right and bottom edges; the
    // close button keeps its top and stays at the right edge.
    void OnSize(UINT type, int cx, int cy);
    // The grids' selections and ends of edits.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    const UINT m_placeGridId, m_monthGridId;
    const int m_nameMax;
    DECLARE_MESSAGE_MAP()
};
