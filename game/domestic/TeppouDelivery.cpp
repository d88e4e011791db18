/*
 * Defines the delivery step with an empty body; calling it changes nothing.
 */
#include "TeppouDelivery.h"

void DeliverTeppou() {}
