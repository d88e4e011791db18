// The gun-sales places: their prices and quantities, and per province the
// months a delivery takes, set on the province map month by month. Every
// change goes straight into the document.
#pragma once

#include "MonthMapDlg.h"

class CGunSalesDlg : public CMonthMapDlg {
public:
    enum { IDD = 163, IDC_PLACES = 2013, IDC_MONTHS = 2015 };
    explicit CGunSalesDlg(CWnd* parent = nullptr);

protected:
    int PlaceCount() const override;
    signed char* Months(int place) override;
    const char* PlaceId(int place) const override;
    bool InsertPlace(int at) override;
    void DeletePlace(int at) override;
    void SwapPlaces(int a, int b) override;
    void AddColumns() override;
    void FillPlaceLine(int line) override;
    void StorePlace(int line, const char* id, const char* name) override;
    bool AskMonth(int line, int& months, int& revenue) override;
};
