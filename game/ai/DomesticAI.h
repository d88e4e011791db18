// The computer player of the domestic phase: a unit (a clan, or a corps that
// is delegated domestic affairs) sends its trade ships out, develops mines,
// markets and new fields that pay back within two years without letting the
// forecast balance dip below zero, builds trade ships, orders war ships after
// the clan's war-ship plan and, for the clan itself, produces and buys guns.
#pragma once

#include <memory>

constexpr int DOMESTIC_FORECAST_MONTHS = 24;

class CMonthlyEconomy;

class CDomesticAI {
public:
    CDomesticAI();
    virtual ~CDomesticAI();
    // The clan entry: its corps (slots 0-99, lowest first), then the clan.
    virtual void RunDaimyou(int daimyou);
    // One unit (corps -1: the clan itself); a corps acts only when it is
    // delegated domestic affairs.
    virtual void RunGundan(int daimyou, int gundan);

    void DispatchKouekisen(int daimyou, int gundan);
    void DevelopKouzanAI(int daimyou, int gundan);
    void DevelopKeizaiAI(int daimyou, int gundan);
    void DevelopKokudakaAI(int daimyou, int gundan);
    void BuildShips(int daimyou, int gundan);
    void PlanTeppou(int daimyou);

    // The unit's net balance of each of the coming 24 months.
    int m_forecast[DOMESTIC_FORECAST_MONTHS] = {};

private:
    void DevelopAI(int kind, int daimyou, int gundan);
    void RunUnit(int daimyou, int gundan, CMonthlyEconomy& economy);

    // The clan entry's shared accounts while it runs its units.
    CMonthlyEconomy* m_economy = nullptr;
    int m_economyDaimyou = -1;
    // The accounts shared by a run of clan steps (CClanIndexSteps): none of
    // them changes what the accounts index (castles by owner, generals by the
    // clan they serve, war ships per clan, the clans' relations).
    std::unique_ptr<CMonthlyEconomy> m_runEconomy;
    unsigned m_runSerial = 0;
};
