// The month end's gun delivery: every living clan's stock of undeployed guns
// receives the production ordered this month and the purchase orders due;
// the player's clan is told (unless turns run by themselves); then production
// orders are cleared and the orders' months counted down. An order placed
// with m months left arrives at the m-th month end (the first for m <= 1).
#pragma once

#include "GameUi.h"

void DeliverTeppou();

// The notice of the player's delivery, as shown before the countdown.
GameGunNotice MakeGunNotice(int daimyou);
