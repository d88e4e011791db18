/*
 * Decides how the receiver of an envoy answers and carries out the treaty when he agrees. Demands
 * on a computer clan are weighed in YieldsToDemand, while applications pass through
 * AcceptsApplication, which may take a hostage before the caller changes any treaty. The tests
 * draw random numbers as they go, so reordering them changes the draws that later tests get. Clan
 * arguments index the clan table directly and must be valid.
 */
#include "Envoys.h"

#include "Cp932.h"
#include "DiplomacyUtil.h"
#include "GameUi.h"
#include "PortableMath.h"
#include "RouteCost.h"
#include "ScenarioTables.h"
#include "SiegeBattle.h"
#include "SortList.h"
#include "Treaties.h"
#include "WordAssign.h"
#include "WorldSums.h"
#include "WorldUtil.h"

#include <algorithm>
#include <cstring>
#include <vector>

using namespace diplo;

namespace {

bool Contains(const std::vector<int>& list, int d)
{
    return std::find(list.begin(), list.end(), d) != list.end();
}

// H: how easily `a` reaches `b`'s own castles, from the best route kind
// between them, scaled by the scenario's correction; 0 when they do not meet.
double BorderFactor(int b, int a, int hosei)
{
    // All route kinds are gathered first because the best one decides: with a correction of 5, a
    // narrow and a mountain route together give 0.9. Castles of b's followers do not count, while
    // those of a's followers do.
    bool kinds[4] = {};
    bool any = false;
    for (int s = 0; s < g_shiroCount; ++s) {
        if (g_shiro[s].daimyou != b)
            continue;
        ForEachRoute(s, [&](int t, int kind) {
            if (TopOfShiro(t) == a && kind >= 0 && kind < 4) {
                kinds[kind] = true;
                any = true;
            }
        });
    }
    if (!any)
        return 0.0;
    // A correction of 0 gives 0 here too, which YieldsToDemand takes as no contact.
    const double base = hosei / 5.0;
    if (kinds[ROUTE_BROAD])
        return base * 1.0;
    if (kinds[ROUTE_NARROW])
        return base * 0.9;
    if (kinds[ROUTE_MOUNTAIN])
        return base * 0.8;
    return base * 0.5;
}

// The koku of the hostile clans bordering a's side (castles without an owner
// are passed over).
double EnemyKokudaka(int a)
{
    std::vector<int> seen;
    double sum = 0;
    for (int s = 0; s < g_shiroCount; ++s) {
        if (TopOfShiro(s) != a)
            continue;
        ForEachRoute(s, [&](int t, int) {
            const int e = TopOfShiro(t);
            // A clan is added once however many castles it borders. Relations up to REL_NOTHING
            // count as hostile.
            if (e < 0 || e == a || Contains(seen, e) || Code(e, a) > REL_NOTHING)
                return;
            seen.push_back(e);
            sum += SumKokudaka(e);
        });
    }
    return sum;
}

// A computer clan b weighs a's demand (steps common to both demands).
bool YieldsToDemand(int a, int b, int hosei, double base, double span, double kokuF,
                    double strengthF)
{
    const double h = BorderFactor(b, a, hosei);
    if (h == 0.0)
        return false;
    // b refuses while its readiness to stand against a is above the threshold: with base 0.03,
    // span 0.02 and a draw of 0.5, above 0.04.
    if (base + span * Draw() < EvalIndependenceChance(b, a, true, 0, nullptr))
        return false;
    const double kA = SumChokkatsuKokudaka(a), kB = SumKokudaka(b);
    const double sA = SumChokkatsuHeiryoku(a), sB = SumHeiryoku(b);
    // Koku and troops are each tested with a fresh draw. With kokuF 0.4, h 1 and a draw of 0.5,
    // a's 100000 koku is enough against a b of 39000 but not of 41000.
    if (!(kB * (0.8 + 0.4 * Draw()) <= kokuF * kA * h))
        return false;
    if (!(sB * (0.8 + 0.4 * Draw()) <= strengthF * sA * h))
        return false;
    // A master pressed by its own enemies is refused: at h 1 and a draw of 0.5, 100000 koku on a's
    // side fails against 120000 of hostile neighbours. Without such neighbours this test passes.
    const double t = EnemyKokudaka(a);
    return !(SumKokudaka(a) * h < t * (0.8 + 0.4 * Draw()));
}

// The steps shared by the three applications; true when the treaty may be
// made.
bool AcceptsApplication(int a, int b, int mode, const char* caption, const char* secondLine)
{
    // A clan that has a master itself cannot take in an applicant.
    if (g_daimyou[a].type != DAIMYOU_INDEPENDENT)
        return false;
    bool hostage = false;
    if (a == g_playerDaimyou) {
        // The player's answer replaces all the tests below, and the hostage flag comes from the
        // dialog.
        if (GameUi().AskEnvoyVisit(caption, mode, b, &hostage) != IDOK)
            return false;
    } else {
        if (Hold(a, b) > 0)
            return false;
        // `last` is used when own is 1, where it is the applicant's sole castle.
        int own = 0, last = -1;
        for (int s = 0; s < g_shiroCount; ++s)
            if (g_shiro[s].daimyou == b) {
                ++own;
                last = s;
            }
        if (own == 0)
            return false;
        // The applicant's last castle is under siege by a's own side, so a weighs the treaty
        // against simply taking it.
        if (own == 1 && g_shiro[last].houiDaimyou >= 0 &&
            GetTopDaimyou(g_shiro[last].houiDaimyou) == a) {
            const int m = EstimateSiegeMonths(-1, last, -1, nullptr, -1, nullptr, 0, nullptr);
            if (m <= 1)
                return false;
            // The longer the siege would last, the likelier a accepts: the draw must reach about
            // 0.81 for 2 months and about 0.50 for 10.
            if (Draw() < ZoMath::Pow(1.0 / m, 0.3))
                return false;
        }
        // A computer receiver asks a hostage of a small applicant: with a draw of 0.5 the limit is
        // 5.5 percent of its koku, or 55000 for 1000000.
        hostage = SumKokudaka(b) < SumKokudaka(a) * (0.03 + 0.05 * Draw());
    }
    if (!hostage)
        return true;
    int g = -1;
    if (TakeHostage(a, b, &g)) {
        if (a == g_playerDaimyou && !g_autoRunning) {
            CString text;
            text.Format("%s は人質として %s を差し出しました", g_daimyou[b].name, g_bushou[g].name);
            GameUi().Notice(text);
        }
        return true;
    }
    // Without a hostage a computer receiver turns the applicant down, while the player may still
    // accept.
    if (a != g_playerDaimyou)
        return false;
    CString text;
    text.Format("%s は人質の差し出しを拒否しました\n%s", g_daimyou[b].name, secondLine);
    return GameUi().AskYesNo(text, false) == IDYES;
}

}  // namespace

bool ProposeFusenDoumei(int a, int b)
{
    if (g_daimyou[b].type != DAIMYOU_INDEPENDENT || Hold(b, a) > 0)
        return false;
    // A receiver whose People is 0 skips the tests below and accepts.
    if (People(b) != 0) {
        CSortList list(DAIMYOU_MAX);
        list.count = 0;
        // Marks the clans already entered, which also keeps the list within its DAIMYOU_MAX
        // places.
        std::vector<char> listed(DAIMYOU_MAX, 0);
        for (int s = 0; s < g_shiroCount; ++s) {
            if (TopOfShiro(s) != b)
                continue;
            ForEachRoute(s, [&](int t, int) {
                const int o = TopOfShiro(t);
                if (o < 0 || o == b || listed[o])
                    return;
                listed[o] = 1;
                list.keys[list.count] = SumChokkatsuKokudaka(o);
                list.values[list.count] = o;
                ++list.count;
            });
        }
        // With fewer than two bordering clans b refuses, whoever asks.
        if (list.count <= 1)
            return false;
        bool otherEnemy = false;
        for (int i = 0; i < list.count; ++i) {
            const int o = list.values[i];
            if (o != a && Code(o, b) <= REL_NOTHING)
                otherEnemy = true;
        }
        // When no neighbour other than a is hostile to b, the list keyed by koku is sorted and
        // randomised, and b refuses if a comes out first.
        if (!otherEnemy) {
            list.SortTopSmall();
            list.Randomize();
            if (list.values[0] == a)
                return false;
        }
        const double kA = SumChokkatsuKokudaka(a), kB = SumChokkatsuKokudaka(b);
        // Drawn before the zero test, so the draw is used up either way. If a has half of b's
        // koku, b accepts up to 0.25; if a has twice as much, up to 1.0.
        const double r = Draw();
        // A receiver whose castles yield nothing has no finite ratio: it accepts.
        if (kB != 0 && !(r <= 0.5 * kA / kB))
            return false;
    }
    ConcludeFusenDoumei(a, b, false);
    return true;
}

bool DemandJuuzoku(int a, int b)
{
    if (g_daimyou[b].type != DAIMYOU_INDEPENDENT)
        return false;
    if (b == g_playerDaimyou) {
        if (GameUi().AskEnvoyVisit("従属要求使者来訪", 1, a, nullptr) != IDOK)
            return false;
        return MakeJuuzoku(a, b, false);
    }
    // With the factor 0.03 instead of 0.4, a needs about 33 times b's koku rather than 2.5 times,
    // at h 1 and a middle draw.
    const bool ainu = People(b) == 0;
    if (!YieldsToDemand(a, b, g_juuzokuJoukenHosei, 0.03, 0.02, ainu ? 0.03 : 0.4, ainu ? 0.03 : 0.5))
        return false;
    return MakeJuuzoku(a, b, false);
}

bool DemandShinjuu(int a, int b)
{
    // Vassalage is a second step: b must already be the subordinate of a and of nobody else.
    if (g_daimyou[b].type != DAIMYOU_JUUZOKU || g_daimyou[b].shuka != a)
        return false;
    if (b == g_playerDaimyou) {
        if (GameUi().AskEnvoyVisit("臣従要求使者来訪", 2, a, nullptr) != IDOK)
            return false;
        return MakeShinjuu(a, b);
    }
    if (!YieldsToDemand(a, b, g_shinjuuJoukenHosei, 0.02, 0.01, 0.3, 0.3))
        return false;
    return MakeShinjuu(a, b);
}

bool OfferShukaChange(int a, int b)
{
    if (!AcceptsApplication(a, b, 5, "主家鞍替え使者来訪", "それでも鞍替を許可しますか？"))
        return false;
    // Read before the steps below, which can change b's master.
    const int old = g_daimyou[b].shuka;
    DeclareDokuritsu(b);
    ConcludeFusenDoumei(b, a, true);
    const bool ok = MakeJuuzoku(a, b, false);
    // The old master's relation to b gets the hold that follows a break, unless a permanent one
    // stands. A b that had no other master leaves nothing to set.
    if (ok && old >= 0 && old < DAIMYOU_MAX && old != b && Hold(old, b) < REL_HOLD_PERMANENT)
        g_daimyou[old].SetRelationHold(b, REL_HOLD_AFTER_BREAK);
    return ok;
}

bool OfferJuuzoku(int a, int b)
{
    if (!AcceptsApplication(a, b, 3, "従属志願使者来訪", "それでも従属を許可しますか？"))
        return false;
    if (Code(a, b) != REL_FUSEN)
        ConcludeFusenDoumei(b, a, true);
    MakeJuuzoku(a, b, false);
    return true;
}

bool OfferShinjuu(int a, int b)
{
    if (!AcceptsApplication(a, b, 4, "臣従志願使者来訪", "それでも臣従を許可しますか？"))
        return false;
    // Read once, before the treaties change it. REL_JUUZOKU_SHUKA goes straight to the vassalage,
    // REL_FUSEN skips the pact alone, and other relations take all three steps.
    const int code = Code(a, b);
    if (code != REL_FUSEN && code != REL_JUUZOKU_SHUKA)
        ConcludeFusenDoumei(b, a, true);
    if (code != REL_JUUZOKU_SHUKA)
        MakeJuuzoku(a, b, false);
    MakeShinjuu(a, b);
    return true;
}

int ListHostageCandidates(int c, int* reserve, int max)
{
    int n = 0;
    for (int i = 0; i < g_mitoujouCount && n < max; ++i) {
        const CBushou& b = g_mitoujouBushou[i];
        // Keeps ages 1 to 18: in the year 1560, births from 1542 to 1559 pass.
        if (b.daimyou != c || b.birthYear >= g_year || g_year - b.birthYear >= 19)
            continue;
        if (b.bushouNo < 0 || b.bushouNo >= g_bushouInitCount)
            continue;
        const BUSHOU_INIT& init = g_bushouInit[b.bushouNo];
        // The top bit of the scenario's clan number is masked off before comparing, so 0x8005
        // matches clan 5. The scenario's clan and the present one must both be c.
        if ((init.daimyou & 0x7FFF) != c || init.keishou == -1)
            continue;
        reserve[n++] = i;
    }
    return n;
}

bool TakeHostage(int a, int b, int* bushou)
{
    // No slot is free for a hostage in a full table, whoever gives him.
    if (g_bushouCount >= BUSHOU_MAX)
        return false;
    // Stays -1 when no reserve record is picked; a new general is then made up below.
    int g = -1;
    if (b == g_playerDaimyou) {
        if (GameUi().ChooseHostage(a, &g) != IDOK)
            return false;
        if (g < -1 || g >= g_mitoujouCount)
            return false;
    } else {
        int list[100];
        const int n = ListHostageCandidates(b, list, 100);
        int best = -1;
        for (int i = 0; i < n; ++i) {
            const CBushou& c = g_mitoujouBushou[list[i]];
            // A computer clan gives its weakest candidate, with buyuu and chibou counting ten
            // times seiji: 50, 40 and 30 make 930. The first one wins among equals.
            const int v = c.buyuu * 10 + c.chibou * 10 + c.seiji;
            if (best < 0 || v < best) {
                best = v;
                g = list[i];
            }
        }
    }
    const int n = g_bushouCount;
    const int head = g_daimyou[b].toushu;
    // The hostage is recorded at the castle of b's head, or at castle 0 when b has no valid head.
    const int castle0 = head >= 0 && head < g_bushouCount ? g_bushou[head].shiro : 0;
    CBushou& h = g_bushou[n];
    if (g == -1) {
        h = CBushou();
        const CString& word = g_wordAssign[WORD_SEISHI];
        const int l = static_cast<int>(std::strlen(word));
        // The name is the clan's name followed by the word, 20 bytes at most: a word of 4 bytes
        // leaves 16 for the clan. The second cut matters when the word alone is longer than 20.
        // h.name needs one more byte for the terminator.
        const size_t room = l < 20 ? static_cast<size_t>(20 - l) : 0;
        const char* clan = g_daimyou[b].name;
        const size_t cut = Cp932CutLength(clan, std::strlen(clan), room);
        std::string name(clan, cut);
        name += static_cast<const char*>(word);
        if (name.size() > 20)
            name.resize(Cp932CutLength(name.c_str(), name.size(), 20));
        std::memcpy(h.name, name.c_str(), name.size() + 1);
        h.buyuu = h.seiji = h.yashin = h.chuusei = h.chibou = h.yasenTousotsu = h.suigunTousotsu = 3;
        // A draw of 0.5 gives a birth year of g_year - 7. The one year taken off first keeps him
        // from being born in the current year.
        h.birthYear = static_cast<short>(g_year - 1 - static_cast<int>(Draw() * 12));
        h.deathYear = static_cast<short>(h.birthYear + 60);
        h.flags = BUSHOU_FLAG_BIRTH_UNCERTAIN;
        h.bushouNo = -1;
        h.moveTarget = static_cast<short>(h.birthYear + 17);
        int k = 0;
        for (int s = 0; s < g_shiroCount; ++s)
            if (g_shiro[s].daimyou == b)
                ++k;
        const double u = MsRand() / 32768.0;
        if (k > 0) {
            // Picks one of b's castles with equal chance: with 3 castles and u at 0.7, pick is 2
            // and the third is taken. pick counts down at b's castles alone, since the owner is
            // tested first.
            int pick = static_cast<int>(u * k);
            for (int s = 0; s < g_shiroCount; ++s)
                if (g_shiro[s].daimyou == b && pick-- == 0) {
                    h.sortieTarget = static_cast<short>(s);
                    break;
                }
        } else {
            // A clan without castles gets a castle from the whole map.
            h.sortieTarget = static_cast<short>(u * g_shiroCount);
        }
        ++g_bushouCount;
    } else {
        // Copied before the reserve closes up over his slot. The later records move down by one,
        // so reserve indexes taken earlier no longer hold beyond g.
        h = g_mitoujouBushou[g];
        ++g_bushouCount;
        for (int i = g; i + 1 < g_mitoujouCount; ++i)
            g_mitoujouBushou[i] = g_mitoujouBushou[i + 1];
        --g_mitoujouCount;
        g_mitoujouBushou[g_mitoujouCount] = CBushou();
    }
    // Both kinds of hostage end here: out of any corps, with orders and battle flags cleared, and
    // held by a while b stays recorded as his home. His place in the clan field is taken by
    // BUSHOU_HELD.
    h.gundan = -1;
    h.daimyou = BUSHOU_HELD;
    h.flags &= static_cast<WORD>(~(BUSHOU_FLAG_ORDERED | BUSHOU_FLAG_BESIEGING | BUSHOU_FLAG_BATTLE |
                                   BUSHOU_FLAG_WITHDREW));
    h.status = BUSHOU_HOSTAGE;
    h.holderDaimyou = static_cast<short>(a);
    h.homeDaimyou = static_cast<short>(b);
    h.shiro = static_cast<short>(castle0);
    if (bushou)
        *bushou = n;
    return true;
}

double EvalIndependenceChance(int x, int y, bool local, int count, const int* list)
{
    double kY = 0;
    if (local) {
        std::vector<BYTE> marks(static_cast<size_t>(g_shiroCount) + 1, 0);
        std::vector<BYTE> part(static_cast<size_t>(g_shiroCount) + 1, 0);
        for (int s = 0; s < g_shiroCount; ++s) {
            if (g_shiro[s].daimyou != x)
                continue;
            ForEachRoute(s, [&](int t, int) {
                // A castle already marked belongs to a part walked before, so each connected part
                // of y's territory is gathered once.
                if (marks[t] || TopOfShiro(t) != y)
                    return;
                MarkConnectedShiro(y, t, part.data());
                for (int i = 0; i < g_shiroCount; ++i)
                    marks[i] |= part[i];
            });
        }
        for (int s = 0; s < g_shiroCount; ++s)
            if (marks[s])
                kY += g_shiro[s].kokudaka;
    } else {
        kY = SumKokudaka(y);
    }
    const int kXi = SumChokkatsuKokudaka(x);
    const double kX = kXi;
    // A vassal's own koku is taken off its lord's, as it would not fight against itself.
    if (g_daimyou[x].type == DAIMYOU_SHINJUU && g_daimyou[x].shuka == y)
        kY -= kX;
    // The half is a whole number: 50 koku against 101 gives 1.0. Without any bordering territory
    // kY is 0 and the answer is 1.0 as well.
    if (local && kXi >= static_cast<int>(kY) / 2)
        return 1.0;

    std::vector<char> seen(DAIMYOU_MAX, 0);
    double t = 0;
    for (int s = 0; s < g_shiroCount; ++s) {
        // Castles x holds itself are left out, so clans that border nothing else of y do not count
        // as its enemies.
        if (TopOfShiro(s) != y || g_shiro[s].daimyou == x)
            continue;
        ForEachRoute(s, [&](int c, int) {
            const int e = TopOfShiro(c);
            if (e < 0 || e == y || seen[e])
                return;
            bool listed = false;
            for (int i = 0; i < count && list; ++i)
                listed = listed || list[i] == e;
            if (Code(e, y) <= REL_NOTHING || listed) {
                seen[e] = 1;
                t += SumKokudaka(e);
            }
        });
    }
    double p = 5, q = 5;
    const int head = g_daimyou[x].toushu;
    if (head >= 0 && head < g_bushouCount) {
        p = g_bushou[head].yashin;
        q = g_bushou[head].chuusei;
    }
    // The local view ignores the head's chuusei and uses the middle value.
    if (local)
        q = 5;
    // A ratio stays 1.0 where there is nothing to compare with: no enemies of y for r1 and r2, no
    // koku of x for r3.
    double r1 = 1.0, r2 = 1.0, r3 = 1.0;
    if (t != 0) {
        // chuusei strengthens y's side: at 5 its koku counts 5 and 3 times, at 10 it counts 7.5
        // and 5 times.
        r1 = InterpolateLinear(kY * ((q - 5) / 2 + 5), 1.0, t, 0.5, t / 5);
        r2 = InterpolateLinear(kY * ((q - 5) / 2.5 + 3), 1.0, t, 0.5, t / 5);
    }
    // A rising trend of y raises the ratios and so lowers the readiness; a negative one changes
    // nothing.
    const int trend = g_daimyou[y].trend;
    if (trend > 0) {
        r1 *= 2;
        r2 *= 2;
    } else if (trend == 0) {
        r1 *= 1.3;
        r2 *= 1.3;
    }
    if (kX != 0)
        r3 = InterpolateLinear(kY * ((q - p) / 10 * 1.3 + 2), 1.0, kX, 0.5, kX / 5);
    const double h = g_dokuritsuJoukenHosei / 5.0;
    r1 *= h;
    r2 *= h;
    r3 *= h;
    // The lowest ratio decides: 0.9, 0.7 and 1.2 give 0.3. The result is negative when all three
    // exceed 1.
    return std::max(1 - r1, std::max(1 - r2, 1 - r3));
}
