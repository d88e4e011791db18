// Gun deliveries of the month end: the orders placed at the gun markets
// arrive. For now nothing is delivered.
#pragma once

void DeliverTeppou();
