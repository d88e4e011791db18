// The gun-sales places: their prices and quantities, and per province the
// months a delivery takes, set on the province map month by month. Every
// change goes straight into the document.
#pragma once

#include "AfxWin.h"
#include "CellCtrl.h"
#include "ControlBmp.h"
#include "ProvincePickWnd.h"

class CScenwrightDoc;

class CGunSalesDlg : public CDialog {
public:
    enum { IDD = 163, IDC_PLACES = 2013, IDC_MONTHS = 2015 };
    explicit CGunSalesDlg(CWnd* parent = nullptr) : CDialog(IDD, parent) {}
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
    void OnDeleteMonth();
    void StorePlaceLine(int line);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void FillPlaceLine(int line);
    void RefreshMap();
    void PaintMonth(int months);
    void EnablePlaceButtons(int line);
    void CommitEdit();
    void Move(int direction);
    void OnUp() { Move(-1); }
    void OnDown() { Move(1); }
    void OnInsertMonth();
    void OnEditMonth();
    void OnPlaceSelect(NMHDR* header, LRESULT* result);
    void OnPlaceEndEdit(NMHDR* header, LRESULT* result);
    void OnMonthSelect(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()
};
