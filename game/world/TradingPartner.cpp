#include "TradingPartner.h"

CTradingPartner::~CTradingPartner() = default;
