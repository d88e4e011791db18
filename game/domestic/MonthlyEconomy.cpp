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

double CMonthlyEconomy::ShuukakuOf(int shiro, bool estimate) const
{
    double factor = 1.0;
    if (!estimate) {
        const int crop = Crop(g_shiroInit[shiro].kuni);
        factor = crop > 0 ? 1.3 : crop < 0 ? 0.9 : 1.0;
    }
    return g_shiro[shiro].kokudaka * factor;
}

int CMonthlyEconomy::CalcShuukaku(int daimyou, int gundan, bool estimate) const
{
    double sum = 0.0;
    for (int i = 0; i < g_shiroCount; ++i) {
        const CShiro& s = g_shiro[i];
        if (s.daimyou == daimyou && s.gundan == gundan)
            sum += ShuukakuOf(i, estimate);
    }
    return static_cast<int>(sum);
}

std::vector<int> CMonthlyEconomy::CalcHeadShuukakuOfClans(int count, bool estimate) const
{
    std::vector<double> sum(static_cast<size_t>(count), 0.0);
    for (int i = 0; i < g_shiroCount; ++i) {
        const CShiro& s = g_shiro[i];
        if (s.gundan == -1 && s.daimyou >= 0 && s.daimyou < count)
            sum[static_cast<size_t>(s.daimyou)] += ShuukakuOf(i, estimate);
    }
    std::vector<int> base(static_cast<size_t>(count), 0);
    for (int c = 0; c < count; ++c)
        base[static_cast<size_t>(c)] = static_cast<int>(sum[static_cast<size_t>(c)]);
    return base;
}

void CMonthlyEconomy::SettleDaimyou(int daimyou, int taxLevel) {}
