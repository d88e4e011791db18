// A foreign trading partner: one slot of g_tradingPartners (partner 0 is the
// training voyage).
#pragma once

#include "ZoBase.h"

class CTradingPartner {
public:
    CTradingPartner() = default;
    virtual ~CTradingPartner();

    char name[21] = {};
    BYTE shinmitsudo[1000] = {};      // familiarity of each clan, percent
    int uriage[250] = {};             // sales of one ship per province
    signed char shoyouGessuu[250] = {};  // voyage months per province
    BYTE kouekiKahi[10000] = {};      // 1: that castle's port may trade here
};
