// Small lookups the turn flow's steps share.
#pragma once

#include "CtrlDulMap.h"
#include "ScenarioTables.h"
#include "World.h"

// A clan slot whose head is not -1.
inline bool IsDaimyouAlive(int daimyou)
{
    return daimyou >= 0 && daimyou < DAIMYOU_MAX && g_daimyou[daimyou].toushu != TOUSHU_EXTINCT;
}

// A clan's name; empty for anything that is not a clan (a ronin's -2).
inline const char* DaimyouNameOrEmpty(int daimyou)
{
    return daimyou >= 0 && daimyou < DAIMYOU_MAX ? g_daimyou[daimyou].name : "";
}

// A province's name from the province map; empty when it has none.
inline const char* KuniNameOrEmpty(int kuni)
{
    ZoDulMap::CCtrlDulMap& map = GetMapCtrl();
    return kuni >= 0 && kuni < map.m_KuniCount && map.m_pKuni ? map.KuniName(kuni) : "";
}
