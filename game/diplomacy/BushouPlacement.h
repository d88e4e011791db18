// Placing generals in castles.
#pragma once

// Places general `bushou` in castle `shiro` when the castle's top clan is his,
// it holds fewer than 20 generals and nobody besieges it; otherwise in the
// nearest castle of his top clan by route cost (all routes; dear sea routes
// when `expensiveSea`): first one without besiegers and with room, then one
// with room, then, with `force`, any. False (nothing changed) when his top
// clan holds no suitable castle.
bool MoveBushouToShiro(int bushou, int shiro, bool force, bool expensiveSea);
