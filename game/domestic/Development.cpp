/*
 * Turns the politics of a province's generals into gains in a castle's three values, and judges
 * what such a gain is worth. DevelopSkill supplies the politics, Develop scales it by the kind's
 * row in kRules and clamps it, and the payback estimates call Develop in estimate mode and divide
 * cost by gain. ExecuteDevelop is the player's path: it checks the choice and the funds, asks,
 * then calls Develop castle by castle. CDevelopSkillTable objects form a stack behind
 * s_skillTable, which DevelopSkill consults before it scans the generals.
 */
#include "Development.h"

#include "ClanIndexScope.h"
#include "GameUi.h"
#include "Random.h"
#include "Rounding.h"
#include "WordAssign.h"
#include "World.h"
#include "WorldUtil.h"

#include <algorithm>
#include <cstdio>

namespace {

double Draw() { return MsRand() / 32767.0; }

struct Rule {
    double gain;       // per (P + 10), as tenths: 800, 10 and 15 / 10
    double base;       // random factor base + spread x r
    double spread;
    double divisor;    // popular support gain divisor, 0 none
    int cost;          // per castle, also the payback numerator
};

// Indexed by DevelopKind, so the rows must stay in the enum's order. With politics 90 the base
// gains are 100 * 800 / 10 = 8000, 100 * 10 / 10 = 100 and 100 * 15 / 10 = 150.
const Rule kRules[3] = {{800, 0.9, 0.2, 30, 500}, {10, 0.9, 0.2, 5, 50}, {15, 0.8, 0.4, 0, 100}};

}  // namespace

namespace {

// The table in force: the best politics per province of one clan.
struct SkillTable {
    int daimyou = -1;
    int best[256] = {};  // by province byte
};
// Top of the stack of tables; null means that DevelopSkill scans the generals each time.
SkillTable* s_skillTable = nullptr;

}  // namespace

CDevelopSkillTable::CDevelopSkillTable(int daimyou) : m_outer(nullptr)
{
    SkillTable* table = new SkillTable;
    table->daimyou = daimyou;
    auto add = [&](const CBushou& b) {
        // This must stay the same test as in DevelopSkill, or estimates made with and without a
        // table would differ.
        if (b.daimyou != daimyou || (b.flags & BUSHOU_FLAG_BESIEGING) || b.shiro < 0 || b.shiro >= g_shiroCount)
            return;
        int& best = table->best[g_shiroInit[b.shiro].kuni];
        best = std::max(best, static_cast<int>(b.seiji));
    };
    // The clan's generals from a live index of the clan, else the table.
    if (const CClanIndexScope* index = CClanIndexScope::Find(daimyou)) {
        for (int i : index->m_bushou)
            add(g_bushou[i]);
    } else {
        for (int i = 0; i < g_bushouCount; ++i)
            add(g_bushou[i]);
    }
    // The outer table is kept, not freed, so tables can nest and the destructor can put it back in
    // force.
    m_outer = s_skillTable;
    s_skillTable = table;
}

CDevelopSkillTable::~CDevelopSkillTable()
{
    // Frees whichever table is in force, so these objects must end in the reverse order of their
    // construction, as locals in nested scopes do.
    delete s_skillTable;
    s_skillTable = static_cast<SkillTable*>(m_outer);
}

int DevelopSkill(int shiro)
{
    const int owner = g_shiro[shiro].daimyou;
    const int kuni = g_shiroInit[shiro].kuni;
    // A table answers for its own clan only; castles of other owners fall through to the full
    // scan.
    if (s_skillTable && s_skillTable->daimyou == owner)
        return s_skillTable->best[kuni];
    int best = 0;
    for (int i = 0; i < g_bushouCount; ++i) {
        const CBushou& b = g_bushou[i];
        if (b.daimyou != owner || (b.flags & BUSHOU_FLAG_BESIEGING) || b.shiro < 0 || b.shiro >= g_shiroCount)
            continue;
        if (g_shiroInit[b.shiro].kuni == kuni)
            best = std::max(best, static_cast<int>(b.seiji));
    }
    return best;
}

int DevelopValue(DevelopKind kind, int shiro)
{
    const CShiro& s = g_shiro[shiro];
    return kind == DEVELOP_KOKUDAKA ? s.kokudaka : kind == DEVELOP_KEIZAI ? s.keizai : s.kouzan;
}

int DevelopMaximum(DevelopKind kind, int shiro)
{
    const SHIRO_INIT& init = g_shiroInit[shiro];
    return kind == DEVELOP_KOKUDAKA ? init.maxKokudaka : kind == DEVELOP_KEIZAI ? init.maxKeizai : init.maxKouzan;
}

int DevelopCost(DevelopKind kind) { return kRules[kind].cost; }

int Develop(DevelopKind kind, int shiro, bool estimate)
{
    const Rule& rule = kRules[kind];
    // The 10 added to politics gives a gain even with no general in the province: reclamation then
    // starts from 10 * 800 / 10 = 800.
    double x = (DevelopSkill(shiro) + 10) * rule.gain / 10;
    if (!estimate)
        x *= rule.base + rule.spread * Draw();
    // Adding in long long keeps the sum from overflowing before the maximum cuts it back to int
    // range.
    const long long raised = 0LL + DevelopValue(kind, shiro) + static_cast<long long>(x);
    const int value = static_cast<int>(std::min<long long>(raised, DevelopMaximum(kind, shiro)));
    // Returning here leaves both the castle and the random sequence untouched, so estimates can be
    // repeated freely.
    if (estimate)
        return value;
    CShiro& s = g_shiro[shiro];
    if (kind == DEVELOP_KOKUDAKA)
        s.kokudaka = value;
    else if (kind == DEVELOP_KEIZAI)
        s.keizai = static_cast<short>(value);
    else
        s.kouzan = static_cast<short>(value);
    // Support grows from x, the gain before the clamp, and grows less the higher it already is.
    // With x 8000, divisor 30, support 500 and a random factor of 1.0, the rise is 266.67 * 1000 /
    // 1500, rounded to 178, giving 678. Mines have divisor 0 and skip this, with its draw.
    if (rule.divisor > 0) {
        const int support = s.minshuu + RoundHalfAway((0.8 + 0.4 * Draw()) * x / rule.divisor * (1500 - s.minshuu) / 1500);
        s.minshuu = static_cast<short>(std::min(1000, std::max(0, support)));
    }
    return value;
}

int DevelopKokudaka(int shiro, bool estimate) { return Develop(DEVELOP_KOKUDAKA, shiro, estimate); }
int DevelopKeizai(int shiro, bool estimate) { return Develop(DEVELOP_KEIZAI, shiro, estimate); }
int DevelopKouzan(int shiro, bool estimate) { return Develop(DEVELOP_KOUZAN, shiro, estimate); }

// Counts the yield as paying once a year, in month 9: n payments are needed, the first after m
// months and the others 12 apart. In month 4 with a gain of 100, n is 5 and m is 5, so the result
// is 5 + 48 = 53.
int EstimateKokudakaPayback(int shiro)
{
    const int gain = DevelopKokudaka(shiro, true) - g_shiro[shiro].kokudaka;
    // A castle at its maximum gains nothing; leaving here also avoids the division by zero.
    if (gain <= 0)
        return 10000;
    const int n = RoundAway(500.0 / gain);
    int m = 9 - g_month;
    // In month 9 itself the difference is 0, which counts as a full year's wait; month 11 gives -2
    // + 12 = 10.
    if (m <= 0)
        m += 12;
    return m + 12 * (n - 1);
}

int EstimateKeizaiPayback(int shiro)
{
    const int gain = DevelopKeizai(shiro, true) - g_shiro[shiro].keizai;
    // The economy gain counts as monthly income, so a gain of 10 repays the 50 in 5 months. The 50
    // repeats the cost in kRules, as do the 500 and 100 in the other two estimates.
    return gain <= 0 ? 10000 : RoundAway(50.0 / gain);
}

int EstimateKouzanPayback(int shiro)
{
    const int gain = DevelopKouzan(shiro, true) - g_shiro[shiro].kouzan;
    const int owner = g_shiro[shiro].daimyou;
    // The range test keeps a castle without a valid owner from indexing g_daimyou. A gain of 100
    // at technology 500 brings 50 a month and repays the 100 in 2 months.
    const double monthly = owner >= 0 && owner < DAIMYOU_MAX ? gain * g_daimyou[owner].kouzanGijutsu / 1000.0 : 0;
    // Without mining technology the mine earns nothing: it never repays.
    return gain <= 0 || monthly <= 0 ? 10000 : RoundAway(100 / monthly);
}

void ReduceKokudakaByConscription(int daimyou, int gundan, int men)
{
    // The clan's castles: the live index's list, else the whole table (both
    // in table order).
    std::vector<int> scratch;
    const CClanIndexScope* scope = CClanIndexScope::Find(daimyou);
    if (!scope) {
        for (int i = 0; i < g_shiroCount; ++i)
            if (g_shiro[i].daimyou == daimyou)
                scratch.push_back(i);
    }
    const std::vector<int>& own = scope ? scope->m_shiro : scratch;
    double left = 1.0 * men * g_heiUnit;
    int n = 0;
    for (int i : own)
        if (g_shiro[i].gundan == gundan)
            ++n;
    // Each share is what is left divided by the castles still to come, so a shortfall passes to
    // later ones. Taking 100 from yields 20, 50 and 100: the first gives its 20, then 80 / 2 = 40
    // leaves 10, and the last gives 40 and keeps 60. What remains after the last castle is
    // dropped.
    for (size_t k = 0; k < own.size() && n > 0; ++k) {
        const int i = own[k];
        CShiro& s = g_shiro[i];
        if (s.gundan != gundan)
            continue;
        // Starting from the snapshot makes a repeated call replace the earlier reduction instead
        // of adding to it, so `men` must be the phase's total.
        const int before = g_shiroSnapshot[i].kokudaka;
        int share = RoundHalfAway(left / n);
        if (1LL * before - share < 0) {
            s.kokudaka = 0;
            share = before;
        } else {
            s.kokudaka = before - share;
        }
        left -= share;
        --n;
    }
}

std::vector<int> ListDevelopShiro(DevelopKind kind, int daimyou, int kuni)
{
    std::vector<int> list;
    for (int i = 0; i < g_shiroCount; ++i) {
        const CShiro& s = g_shiro[i];
        if (s.daimyou != daimyou || g_shiroInit[i].kuni != kuni || s.houiBushouCount > 0)
            continue;
        const int value = DevelopValue(kind, i);
        const CShiro& snapshot = g_shiroSnapshot[i];
        const int before = kind == DEVELOP_KOKUDAKA ? snapshot.kokudaka
                           : kind == DEVELOP_KEIZAI ? snapshot.keizai
                                                    : snapshot.kouzan;
        // A value above its snapshot marks a castle as already developed; one that conscription
        // has lowered still qualifies.
        if (value < DevelopMaximum(kind, i) && value <= before)
            list.push_back(i);
    }
    return list;
}

CString DevelopValueText(DevelopKind kind, int value)
{
    CString s;
    if (kind == DEVELOP_KOKUDAKA)
        s.Format(ReplaceWordKoku("%d万%04d石"), value / 10000, value % 10000);
    else
        s.Format("%d", value);
    return s;
}

// The castles are not checked here: the caller must pass eligible ones without duplicates, since a
// repeated castle would be developed and charged twice.
DevelopOutcome ExecuteDevelop(DevelopKind kind, int daimyou, const std::vector<int>& shiro)
{
    static const char* const kChoose[3] = {"新田開墾する城を指定して下さい", "楽市楽座を行う城を指定して下さい",
                                           "鉱山開発を行う城を指定して下さい"};
    static const int kWords[3] = {WORD_KAIKON, WORD_RAKUICHI, WORD_KOUZAN_KAIHATSU};
    if (shiro.empty()) {
        GameUi().Notice(ReplaceWord(kWords[kind], ReplaceWordShiro(kChoose[kind])));
        return DEVELOP_NOTHING_CHOSEN;
    }
    const long long cost = 1LL * DevelopCost(kind) * static_cast<long long>(shiro.size());
    char text[128];
    int& funds = g_daimyou[daimyou].shikin;
    // Funds equal to the cost are enough. The payments below add up to this same cost, so they
    // cannot take the funds below zero.
    if (funds < cost) {
        std::snprintf(text, sizeof text, "%lldの費用が必要ですが、資金が足りません", cost);
        GameUi().Notice(text);
        return DEVELOP_NO_FUNDS;
    }
    std::snprintf(text, sizeof text, "%lldの費用が必要です。実行しますか？", cost);
    if (GameUi().AskOkCancel(text, false) != IDOK)
        return DEVELOP_CANCELLED;
    for (int i : shiro) {
        Develop(kind, i, false);
        funds -= DevelopCost(kind);
    }
    return DEVELOP_DONE;
}
