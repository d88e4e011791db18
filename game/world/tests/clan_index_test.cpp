// The per-clan index: its lists and every sum that walks it agree with the
// plain whole-table computation, whether the lists come from one clan's scan
// or from the index of every clan, and a scope made after castles and
// generals change hands sees the change.
#include "ClanIndexScope.h"
#include "World.h"
#include "WorldFormulas.h"
#include "WorldGenerator.h"
#include "WorldSums.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Everything the index speeds up, for one clan and its corps.
std::vector<long long> Figures(int c)
{
    std::vector<long long> v;
    for (int g = -1; g < GUNDAN_MAX; g += 7) {
        v.push_back(CalcShuunyuu(c, g));
        v.push_back(CalcIjihi(c, g));
        v.push_back(EstimateShikinAtHarvest(c, g, 1.1));
        v.push_back(EstimateAffordableHeisuu(c, g));
        v.push_back(SumGundanKokudaka(c, g));
        v.push_back(SumGundanKeizai(c, g));
        v.push_back(SumGundanHeiryoku(c, g));
        v.push_back(SumGundanHeisuu(c, g));
        v.push_back(CountGundanShiro(c, g));
    }
    v.push_back(CalcChokkatsuShuunyuu(c));
    v.push_back(CalcDaimyouIjihi(c));
    v.push_back(SumChokkatsuHeiryoku(c));
    v.push_back(SumHeiryoku(c));
    v.push_back(CountShiro(c));
    int a = 0, k = 0, t = 0;
    SumChokkatsuHeisuu(c, a, k, t);
    v.insert(v.end(), {a, k, t});
    const double ratio = CalcTeppouSoubiRitsu(c, t, a);
    v.insert(v.end(), {static_cast<long long>(ratio * 1e9), t, a});
    return v;
}

// The plain lists of one clan.
bool IsSide(int owner, int c)
{
    const bool vassal = owner >= 0 && owner < DAIMYOU_MAX && owner != c &&
                        g_daimyou[owner].type == DAIMYOU_SHINJUU && g_daimyou[owner].shuka == c;
    return owner == c || vassal;
}

void PlainLists(int c, std::vector<int>& shiro, std::vector<int>& bushou, std::vector<int>& side,
                std::vector<int>& sideShiro)
{
    shiro.clear();
    bushou.clear();
    side.clear();
    sideShiro.clear();
    for (int i = 0; i < g_shiroCount; ++i) {
        if (g_shiro[i].daimyou == c)
            shiro.push_back(i);
        if (IsSide(g_shiro[i].daimyou, c))
            sideShiro.push_back(i);
    }
    for (int i = 0; i < g_bushouCount; ++i) {
        if (g_bushou[i].daimyou == c)
            bushou.push_back(i);
        if (IsSide(g_bushou[i].daimyou, c))
            side.push_back(i);
    }
}

void ExpectMatches(const char* how)
{
    std::vector<int> shiro, bushou, side, sideShiro;
    for (int c = 0; c < g_activeDaimyouCount; ++c) {
        const std::vector<long long> plain = Figures(c);
        PlainLists(c, shiro, bushou, side, sideShiro);
        CClanIndexScope scope(c);
        ASSERT_EQ(CClanIndexScope::Find(c), &scope);
        EXPECT_EQ(scope.m_shiro, shiro) << how << " clan " << c;
        EXPECT_EQ(scope.m_bushou, bushou) << how << " clan " << c;
        EXPECT_EQ(scope.m_sideBushou, side) << how << " clan " << c;
        EXPECT_EQ(scope.m_sideShiro, sideShiro) << how << " clan " << c;
        EXPECT_EQ(Figures(c), plain) << how << " clan " << c;
    }
}

class ClanIndex : public ::testing::Test {
protected:
    void SetUp() override
    {
        WORLD_GEN_SETUP setup;
        setup.daimyou = 12;
        setup.shiro = 60;
        setup.bushou = 240;
        setup.gundan = 10;
        GenerateWorld(setup);
        // Vassals (one of a vassal), guests and a general of no clan.
        g_daimyou[3].type = DAIMYOU_SHINJUU;
        g_daimyou[3].shuka = 1;
        g_daimyou[4].type = DAIMYOU_SHINJUU;
        g_daimyou[4].shuka = 1;
        g_daimyou[5].type = DAIMYOU_SHINJUU;
        g_daimyou[5].shuka = 3;
        for (int b = 0; b < g_bushouCount; b += 9)
            g_bushou[b].status = BUSHOU_GUEST;
        g_bushou[1].daimyou = BUSHOU_RONIN;
    }
    void TearDown() override { ClearWorld(); }
};

TEST_F(ClanIndex, ListsAndSumsMatchThePlainComputation)
{
    ExpectMatches("one clan's scan");
    CClanIndexSteps steps;
    ASSERT_EQ(CClanIndexSteps::Live(), &steps);
    ExpectMatches("every clan's index");
}

TEST_F(ClanIndex, ScopesMadeAfterAChangeSeeIt)
{
    // A castle and two generals change hands, a vassal is freed.
    g_shiro[0].daimyou = static_cast<short>(g_shiro[0].daimyou == 2 ? 6 : 2);
    g_bushou[5].daimyou = 2;
    g_bushou[200].daimyou = 5;
    g_daimyou[4].type = DAIMYOU_INDEPENDENT;
    ExpectMatches("after the change");
    {
        CClanIndexSteps steps;
        ExpectMatches("every clan's index after the change");
    }
    EXPECT_EQ(CClanIndexSteps::Live(), nullptr);
    // Soldiers and corps may change while a scope lives.
    std::vector<long long> scoped;
    {
        CClanIndexScope scope(2);
        for (int b : scope.m_bushou) {
            g_bushou[b].ashigaruhei = static_cast<short>(g_bushou[b].ashigaruhei + 3);
            g_bushou[b].gundan = -1;
        }
        for (int i : scope.m_shiro)
            g_shiro[i].gundan = -1;
        {
            // Nested scopes: the innermost one of the clan answers.
            CClanIndexScope other(3);
            EXPECT_EQ(CClanIndexScope::Find(2), &scope);
            EXPECT_EQ(CClanIndexScope::Find(3), &other);
            EXPECT_EQ(CClanIndexScope::Find(7), nullptr);
        }
        scoped = Figures(2);
    }
    EXPECT_EQ(CClanIndexScope::Find(2), nullptr);
    EXPECT_EQ(scoped, Figures(2));
}

}  // namespace
