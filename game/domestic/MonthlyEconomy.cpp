#include "MonthlyEconomy.h"

#include "World.h"

#include <cstring>

CMonthlyEconomy::CMonthlyEconomy()
{
    std::memset(m_crop, 0, sizeof m_crop);
}

CMonthlyEconomy::~CMonthlyEconomy() = default;

int CMonthlyEconomy::Harvest()
{
    return TAX_LEVEL_STANDARD;
}

int CMonthlyEconomy::CalcShuukaku(int daimyou, int gundan, bool estimate) const
{
    double sum = 0.0;
    for (int i = 0; i < g_shiroCount; ++i) {
        const CShiro& s = g_shiro[i];
        if (s.daimyou != daimyou || s.gundan != gundan)
            continue;
        double factor = 1.0;
        if (!estimate) {
            const int crop = Crop(g_shiroInit[i].kuni);
            factor = crop > 0 ? 1.3 : crop < 0 ? 0.9 : 1.0;
        }
        sum += s.kokudaka * factor;
    }
    return static_cast<int>(sum);
}

void CMonthlyEconomy::SettleDaimyou(int daimyou, int taxLevel) {}
