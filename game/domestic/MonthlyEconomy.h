// The month's accounts of every clan and corps. For now the harvest draws
// nothing (every crop is normal, the tax level the standard one) and the
// settlement leaves the funds as they are; the harvest base is computed.
#pragma once

constexpr int TAX_LEVEL_STANDARD = 4;

class CMonthlyEconomy {
public:
    CMonthlyEconomy();
    virtual ~CMonthlyEconomy();
    // The September harvest; returns the player's tax level.
    int Harvest();
    // The unit's harvest base: the rice yield of the clan's castles of the
    // corps (-1 the head's own), with the crop factors unless estimating.
    int CalcShuukaku(int daimyou, int gundan, bool estimate) const;
    // Settles a clan and its corps for the month at the tax level.
    void SettleDaimyou(int daimyou, int taxLevel);
    // The crop of a province this September: -1 poor, 0 normal, +1 good.
    int Crop(int kuni) const { return kuni >= 0 && kuni < 256 ? m_crop[kuni] : 0; }

private:
    signed char m_crop[256];
};
