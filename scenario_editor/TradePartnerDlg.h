// The trade partners: their IDs and names, and per province the months a
// voyage from there takes with the revenue it brings back, set on the
// province map month by month. Every change goes straight into the document.
#pragma once

#include "MonthMapDlg.h"

class CTradePartnerDlg : public CMonthMapDlg {
public:
    enum { IDD = 165, IDC_PARTNERS = 2016, IDC_MONTHS = 2017 };
    explicit CTradePartnerDlg(CWnd* parent = nullptr);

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
    bool SetKuni(int place, int kuni, int months, int revenue) override;
    int RevenueOf(int place, int months) override;
    int LineRevenue(int line) override;
    void FillMonthLine(int line, int months, int revenue) override;
};
