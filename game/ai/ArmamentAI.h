// The computer player of the armament phase: a unit (a clan, or a corps that
// is delegated invasion) raises its front castles, fills their provisions,
// raises soldiers, garrisons the front and hands soldiers and guns out to its
// generals.
#pragma once

#include <vector>

class CArmamentAI {
public:
    CArmamentAI() = default;
    virtual ~CArmamentAI() = default;
    // The clan entry: its corps (slots 0-99, lowest first), then the clan.
    virtual void RunDaimyou(int daimyou);
    // One unit (corps -1: the clan itself). A corps without invasion only
    // hands out its guns.
    virtual void RunGundan(int daimyou, int gundan);
    // Hands the unit's stock of guns out to its generals, most foot first.
    void DeployTeppou(int daimyou, int gundan);

    // The unit's generals as this phase counts them (table order).
    static std::vector<int> ListUnitBushou(int daimyou, int gundan);
};
