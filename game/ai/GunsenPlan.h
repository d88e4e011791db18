// The war-ship plan of a clan: how many war ships each of its ports should
// order so that every group of ports joined by sea can carry the clan's main
// army against the hostile ports it faces.
#pragma once

// Clears plan (g_shiroCount entries), fills it (0-5 per castle) and returns
// its total; a vassal clan's plan stays empty.
int PlanGunsenOrders(int daimyou, short* plan);
int PlanGunsenOrdersSub(int daimyou, short* plan);
