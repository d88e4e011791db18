/*
 * Rewrites the relation codes between clans when a treaty begins or ends, then brings the world
 * into line with them. The larger functions change codes and clan types first and look at
 * generals, fleets, sieges and prisoners afterwards, because those checks read the new state.
 * Displaced generals go through SendHome, which falls back on DropBushou, and sieges that no
 * longer fit end in LiftSiege. Everything works on the shared global tables by index, so a and b
 * must be valid clan indexes.
 */
#include "Treaties.h"

#include "Afx.h"
#include "BushouLifecycle.h"
#include "GameUi.h"
#include "GeneralPlacement.h"
#include "PersonnelServices.h"
#include "RouteCost.h"
#include "WordAssign.h"
#include "World.h"
#include "WorldSums.h"

#include <vector>

namespace {

// A stored relation value carries a code and a hold level together, so codes are compared through
// this helper and not as raw values.
int Code(int x, int y)
{
    return RelationCode(g_daimyou[x].relation[y]);
}

void SetCode(int x, int y, int code)
{
    g_daimyou[x].SetRelation(y, code);
}

// Relations are stored per direction, so a symmetric treaty takes two writes. Master and follower
// carry different codes and are written with SetCode instead.
void SetBoth(int x, int y, int code)
{
    SetCode(x, y, code);
    SetCode(y, x, code);
}

bool IsLive(int d)
{
    // The range test comes first, so a marker such as -1 is never used as an array index.
    return d >= 0 && d < DAIMYOU_MAX && g_daimyou[d].toushu != TOUSHU_EXTINCT;
}

// The clan's master when it is a subordinate or vassal, else itself.
int MasterOrSelf(int d)
{
    // An index outside the table comes back unchanged, so -1 simply matches no clan in the
    // callers' comparisons.
    if (d < 0 || d >= DAIMYOU_MAX)
        return d;
    const CDaimyou& c = g_daimyou[d];
    return (c.type == DAIMYOU_JUUZOKU || c.type == DAIMYOU_SHINJUU) ? c.shuka : d;
}

bool IsFollowerOf(int i, int m)
{
    const CDaimyou& c = g_daimyou[i];
    // BreakRelation makes an independent clan its own shuka, so the type test is what keeps such a
    // clan from counting as its own follower.
    return IsLive(i) && (c.type == DAIMYOU_JUUZOKU || c.type == DAIMYOU_SHINJUU) && c.shuka == m;
}

// x toward y: sworn enemy under a permanent hold, else no relation.
void Reset(int x, int y)
{
    SetCode(x, y, RelationHold(g_daimyou[x].relation[y]) == REL_HOLD_PERMANENT ? REL_SHUKUTEKI
                                                                                : REL_NOTHING);
}

bool IsValidShiro(int shiro)
{
    return shiro >= 0 && shiro < g_shiroCount;
}

// Moves the general home (nearest castle of his side), dropping him when
// there is none.
void SendHome(int bushou)
{
    if (!MoveBushouToShiro(bushou, g_bushou[bushou].shiro, true, false))
        DropBushou(bushou);
}

bool InRengou(const CRengou& r, int d)
{
    // The second bound keeps the walk inside the members array even if memberCount is larger than
    // it.
    for (int m = 0; m < r.memberCount && m < RENGOU_MEMBER_MAX; ++m)
        if (r.members[m] == d)
            return true;
    return false;
}

}  // namespace

namespace {

// The codes a follower x and a third clan j get toward each other from the
// master's code toward j (index); r = 0 is decided by x's own code.
struct RelationPair {
    int x;
    int j;
};
// Under a common master each side's code names the rank of the other. In row 7 j is a vassal and x
// a subordinate, so x gets REL_SHINJUU_DOUSHUKA toward j while j gets REL_JUUZOKU_DOUSHUKA toward
// x.
constexpr RelationPair kJuuzokuTable[] = {
    {REL_NOTHING, REL_NOTHING},                    // 0 (x already 0: 0, 0)
    {REL_NOTHING, REL_NOTHING},                    // 1
    {REL_FUSEN, REL_FUSEN},                        // 2
    {REL_JUUZOKU, REL_JUUZOKU},                    // 3
    {REL_JUUZOKU_DOUSHUKA, REL_JUUZOKU_DOUSHUKA},  // 4 j is a's subordinate
    {REL_JUUZOKU_DOUSHUKA, REL_JUUZOKU_DOUSHUKA},  // 5
    {REL_SHINJUU, REL_SHINJUU},                    // 6
    {REL_SHINJUU_DOUSHUKA, REL_JUUZOKU_DOUSHUKA},  // 7 j is a's vassal
    {REL_SHINJUU_DOUSHUKA, REL_SHINJUU_DOUSHUKA},  // 8
    {REL_RENGOU, REL_RENGOU},                      // 9
    {REL_RENGOU, REL_RENGOU},                      // 10
};
// Differs from kJuuzokuTable only in the j codes of rows 4 and 7, where j now sees x as a fellow
// vassal instead of a fellow subordinate.
constexpr RelationPair kShinjuuTable[] = {
    {REL_NOTHING, REL_NOTHING},
    {REL_NOTHING, REL_NOTHING},
    {REL_FUSEN, REL_FUSEN},
    {REL_JUUZOKU, REL_JUUZOKU},
    {REL_JUUZOKU_DOUSHUKA, REL_SHINJUU_DOUSHUKA},
    {REL_JUUZOKU_DOUSHUKA, REL_JUUZOKU_DOUSHUKA},
    {REL_SHINJUU, REL_SHINJUU},
    {REL_SHINJUU_DOUSHUKA, REL_SHINJUU_DOUSHUKA},
    {REL_SHINJUU_DOUSHUKA, REL_SHINJUU_DOUSHUKA},
    {REL_RENGOU, REL_RENGOU},
    {REL_RENGOU, REL_RENGOU},
};

void LookUp(const RelationPair (&table)[11], int r, int xTowardJ, int& xCode, int& jCode)
{
    // The master's sworn enmity does not pass to the follower: unless x is itself a sworn enemy of
    // j, row 0 gives both sides REL_NOTHING. A code beyond the table is copied to both sides
    // unchanged.
    if (r == REL_SHUKUTEKI && xTowardJ == REL_SHUKUTEKI) {
        xCode = jCode = REL_SHUKUTEKI;
    } else if (r >= 0 && r <= REL_RENGOU_MEISHU) {
        xCode = table[r].x;
        jCode = table[r].j;
    } else {
        xCode = jCode = r;
    }
}

}  // namespace

void JuuzokuCodes(int r, int xTowardJ, int& xCode, int& jCode)
{
    LookUp(kJuuzokuTable, r, xTowardJ, xCode, jCode);
}

void ShinjuuCodes(int r, int xTowardJ, int& xCode, int& jCode)
{
    LookUp(kShinjuuTable, r, xTowardJ, xCode, jCode);
}

// Sets the treaty between the two principals, spreads it to their followers, then ends what it
// rules out: coalitions of one against the other, sieges between the blocs and the holding of
// prisoners. The sieges and prisoners come last because they depend on the finished relations.
void ConcludeFusenDoumei(int a, int b, bool noCost)
{
    SetBoth(a, b, REL_FUSEN);
    for (int i = 0; i < g_rengouCount;) {
        const CRengou& r = g_rengou[i];
        // DissolveRengou shifts later coalitions down, so after a removal the same index holds the
        // next one and must be looked at again.
        if ((r.targetDaimyou == a && InRengou(r, b)) || (r.targetDaimyou == b && InRengou(r, a)))
            DissolveRengou(i);
        else
            ++i;
    }
    const int n = g_activeDaimyouCount;
    for (int i = 0; i < n; ++i) {
        if (i == a || i == b || !IsLive(i))
            continue;
        // Picks out followers of either side. A follower of a gets the treaty with b, and a
        // follower of b gets it with a.
        const int p = MasterOrSelf(i);
        int principal = -1, other = -1;
        if (p == a) {
            principal = b;
            other = a;
        } else if (p == b) {
            principal = a;
            other = b;
        } else {
            continue;
        }
        (void)other;
        SetBoth(i, principal, REL_FUSEN);
        for (int j = 0; j < n; ++j) {
            if (j == i || j == principal || !IsLive(j))
                continue;
            // j follows the opposite principal, so the two followers are bound to each other as
            // well. Without this step the treaty would stop at the principals.
            const int c = Code(j, principal);
            if (c == REL_JUUZOKU || c == REL_SHINJUU)
                SetBoth(j, i, REL_FUSEN);
        }
    }
    bool lifted = false;
    for (int k = 0; k < g_shiroCount; ++k) {
        const CShiro& s = g_shiro[k];
        if (s.houiDaimyou == -1)
            continue;
        // Both sides are reduced to their masters, so a siege by a follower of a against a castle
        // of a follower of b is lifted too.
        const int owner = s.daimyou < 0 ? -1 : MasterOrSelf(s.daimyou);
        const int besieger = MasterOrSelf(s.houiDaimyou);
        if ((owner == a && besieger == b) || (owner == b && besieger == a)) {
            LiftSiege(k);
            lifted = true;
        }
    }
    if (lifted)
        g_gunsenTable.CheckAndCompact();
    for (int g = 0; g < g_bushouCount; ++g) {
        const CBushou& p = g_bushou[g];
        if (p.status != BUSHOU_PRISONER || p.daimyou == BUSHOU_GONE)
            continue;
        if (!IsLive(p.holderDaimyou) || !IsLive(p.homeDaimyou))
            continue;
        // Tests every live holder and home clan, not just a and b, since followers gained new
        // codes above as well. Any code above REL_NOTHING frees the prisoner.
        if (Code(p.holderDaimyou, p.homeDaimyou) > REL_NOTHING)
            ReleasePrisoner(g, true);
    }
    if (!noCost)
        g_daimyou[a].shikin -= static_cast<int>(SumChokkatsuKokudaka(b) * 0.1);
}

// Works in passes: first b and its followers are put under a, then their codes toward third clans
// are derived, then generals, ships and sieges are adjusted, and last the corps of b get new
// commanders where needed. The codes must precede the siege check, which reads them.
bool MakeJuuzoku(int a, int b, bool withoutEviction)
{
    if (g_daimyou[a].type != DAIMYOU_INDEPENDENT)
        return false;
    struct Joining {
        int clan;
        bool wasVassal;
    };
    std::vector<Joining> joining{{b, false}};
    auto join = [&](int x) {
        g_daimyou[x].type = DAIMYOU_JUUZOKU;
        g_daimyou[x].shuka = a;
        SetCode(a, x, REL_JUUZOKU_SHUKA);
        SetCode(x, a, REL_JUUZOKU);
    };
    join(b);
    const int n = g_activeDaimyouCount;
    for (int i = 0; i < n; ++i) {
        if (i == a || i == b)
            continue;
        const int c = Code(i, b);
        if (c != REL_JUUZOKU && c != REL_SHINJUU)
            continue;
        // The former rank is noted before join overwrites the type; the eviction below needs it.
        joining.push_back({i, g_daimyou[i].type == DAIMYOU_SHINJUU});
        join(i);
    }
    // Starts only after all have joined, so that Code(a, j) already shows a fellow joiner as a's
    // subordinate. Two joiners thus get REL_JUUZOKU_DOUSHUKA toward each other.
    for (const Joining& x : joining) {
        for (int j = 0; j < n; ++j) {
            if (j == a || j == x.clan)
                continue;
            int xCode = 0, jCode = 0;
            JuuzokuCodes(Code(a, j), Code(x.clan, j), xCode, jCode);
            SetCode(x.clan, j, xCode);
            SetCode(j, x.clan, jCode);
        }
    }
    if (!withoutEviction) {
        bool changed = false;
        for (const Joining& x : joining) {
            for (int g = 0; g < g_bushouCount; ++g) {
                CBushou& p = g_bushou[g];
                if (p.daimyou != x.clan)
                    continue;
                if (p.status == BUSHOU_GUEST) {
                    p.status = BUSHOU_NORMAL;
                    p.gundan = -1;
                }
                if (!IsValidShiro(p.shiro))
                    continue;  // stands nowhere: nothing to move him from
                const bool besieging = (p.flags & BUSHOU_FLAG_BESIEGING) != 0;
                // A besieging general goes home only if his clan was a vassal before. Others go
                // home when the castle they stand at does not belong to their own clan.
                const bool outOfPlace =
                    besieging ? x.wasVassal : g_shiro[p.shiro].daimyou != x.clan;
                if (outOfPlace)
                    SendHome(g);
            }
            for (int e = 0; e < g_gunsenTable.m_count; ++e) {
                const GUNSEN_ENTRY& entry = g_gunsenTable.m_entries[e];
                if (entry.daimyou != x.clan || (entry.flags & GUNSEN_FLAG_BLOCKADE))
                    continue;
                if (!IsValidShiro(entry.shiro) || g_shiro[entry.shiro].daimyou != x.clan) {
                    g_gunsenTable.RelocateEntry(e, entry.shiro);
                    changed = true;
                }
            }
        }
        for (int k = 0; k < g_shiroCount; ++k) {
            const CShiro& s = g_shiro[k];
            if (s.houiDaimyou == -1 || s.daimyou < 0)
                continue;
            // Joining may have put besieger and owner on terms above REL_NOTHING, and such a siege
            // cannot go on.
            if (Code(s.daimyou, s.houiDaimyou) > REL_NOTHING) {
                LiftSiege(k);
                changed = true;
            }
        }
        if (changed)
            g_gunsenTable.CheckAndCompact();
    }
    for (int k = 0; k < GUNDAN_MAX; ++k) {
        const CGundan& c = g_gundan[k];
        if (c.gundanchou < 0 || c.daimyou != b || c.gundanchou >= g_bushouCount)
            continue;
        // A commander whom SendHome had to drop no longer belongs to b, so the corps passes to a
        // successor.
        if (g_bushou[c.gundanchou].daimyou != b)
            SucceedGundanchou(k, g_bushou[c.gundanchou].name);
    }
    return true;
}

// Only a clan that is already a's subordinate can rise to vassal. Its corps are dissolved first,
// then the rank, the codes with a and the codes toward third clans are rewritten.
bool MakeShinjuu(int a, int b)
{
    if (g_daimyou[a].type != DAIMYOU_INDEPENDENT || Code(b, a) != REL_JUUZOKU)
        return false;
    for (int k = 0; k < GUNDAN_MAX; ++k)
        if (g_gundan[k].gundanchou != -1 && g_gundan[k].daimyou == b)
            DissolveGundan(k);
    g_daimyou[b].type = DAIMYOU_SHINJUU;
    g_daimyou[b].shuka = a;
    SetCode(a, b, REL_SHINJUU_SHUKA);
    SetCode(b, a, REL_SHINJUU);
    for (int j = 0; j < g_activeDaimyouCount; ++j) {
        if (j == a || j == b)
            continue;
        int bCode = 0, jCode = 0;
        ShinjuuCodes(Code(a, j), Code(b, j), bCode, jCode);
        SetCode(b, j, bCode);
        SetCode(j, b, jCode);
    }
    return true;
}

void BreakRelation(int a, int b)
{
    {
        // Puts the master into a whichever way the caller named them, so the rest handles one
        // order only.
        const int c = Code(b, a);
        if (c == REL_JUUZOKU_SHUKA || c == REL_SHINJUU_SHUKA) {
            const int t = a;
            a = b;
            b = t;
        }
    }
    const int n = g_activeDaimyouCount;
    const int code = Code(a, b);
    if (code == REL_JUUZOKU_SHUKA || code == REL_SHINJUU_SHUKA) {
        // Marks a's relation as freshly broken but never lowers a permanent hold, which Reset
        // reads to choose sworn enmity over no relation.
        if (RelationHold(g_daimyou[a].relation[b]) < REL_HOLD_PERMANENT)
            g_daimyou[a].SetRelationHold(b, REL_HOLD_AFTER_BREAK);
        g_daimyou[b].type = DAIMYOU_INDEPENDENT;
        g_daimyou[b].shuka = b;
        // The codes b held came from its master, so they are cleared toward every active clan, a
        // included.
        for (int i = 0; i < n; ++i) {
            Reset(b, i);
            Reset(i, b);
        }
        for (int g = 0; g < g_bushouCount; ++g)
            if (g_bushou[g].daimyou == b)
                g_bushou[g].status = BUSHOU_NORMAL;
        if (code == REL_SHINJUU_SHUKA) {
            for (int g = 0; g < g_bushouCount; ++g) {
                CBushou& p = g_bushou[g];
                if (p.daimyou != b)
                    continue;
                p.gundan = -1;
                if (p.flags & BUSHOU_FLAG_BESIEGING)
                    SendHome(g);
            }
        }
    } else {
        Reset(a, b);
        Reset(b, a);
    }
    // Followers had taken over the treaty, so it is undone between each side's followers and the
    // other principal, and among the followers themselves.
    for (int i = 0; i < n; ++i) {
        if (!IsLive(i))
            continue;
        if (i != a && IsFollowerOf(i, a)) {
            Reset(i, b);
            Reset(b, i);
            for (int j = 0; j < n; ++j)
                if (j != b && IsFollowerOf(j, b)) {
                    Reset(i, j);
                    Reset(j, i);
                }
        }
        if (i != b && IsFollowerOf(i, b)) {
            Reset(a, i);
            Reset(i, a);
            for (int j = 0; j < n; ++j)
                if (j != a && IsFollowerOf(j, a)) {
                    Reset(i, j);
                    Reset(j, i);
                }
        }
    }
    for (int g = 0; g < g_bushouCount; ++g) {
        const CBushou& p = g_bushou[g];
        const int c = p.daimyou;
        const int t = GetTopDaimyou(c);
        if (c != a && c != b && t != a && t != b)
            continue;
        if ((p.flags & BUSHOU_FLAG_BESIEGING) || !IsValidShiro(p.shiro))
            continue;
        // Compares the heads of the two blocs, so a general may stay in a castle of an ally under
        // the same master but must leave one that is now across the break.
        if (GetTopDaimyou(g_shiro[p.shiro].daimyou) != t)
            SendHome(g);
    }
    bool relocated = false;
    for (int e = 0; e < g_gunsenTable.m_count; ++e) {
        const GUNSEN_ENTRY& entry = g_gunsenTable.m_entries[e];
        const int c = entry.daimyou;
        const int t = GetTopDaimyou(c);
        if ((c != a && c != b && t != a && t != b) || (entry.flags & GUNSEN_FLAG_BLOCKADE))
            continue;
        if (!IsValidShiro(entry.shiro) || GetTopDaimyou(g_shiro[entry.shiro].daimyou) != t) {
            g_gunsenTable.RelocateEntry(e, entry.shiro);
            relocated = true;
        }
    }
    if (relocated)
        g_gunsenTable.CheckAndCompact();
}

void DeclareDokuritsu(int x)
{
    // Read before the break, because BreakRelation sets x's shuka to x itself.
    const int m = g_daimyou[x].shuka;
    BreakRelation(m, x);
    for (int g = 0; g < g_bushouCount; ++g) {
        CBushou& p = g_bushou[g];
        if (p.daimyou != BUSHOU_HELD || p.status != BUSHOU_HOSTAGE || p.homeDaimyou != x ||
            p.holderDaimyou != m)
            continue;
        if (x == g_playerDaimyou) {
            CString text;
            text.Format(ReplaceWordShokei("%s に人質となっていた %s は処刑されました"),
                        g_daimyou[m].name, p.name);
            GameUi().Notice(text);
        }
        p.daimyou = BUSHOU_GONE;
    }
}

// Sends the besiegers back to their castles of origin, adding up the soldiers per origin, then
// shares out the blockading ships by those sums. Ships beyond the need are split evenly, and with
// no origin of road kind 3 they are withdrawn to k itself.
void LiftSiege(int k)
{
    if (!IsValidShiro(k))
        return;
    const CShiro& s = g_shiro[k];
    const int count = s.houiBushouCount < 0 ? 0 : s.houiBushouCount;
    // Works on a copy, so the walk does not depend on the castle's own list while generals are
    // being moved away.
    const std::vector<int> list(s.houiBushouList, s.houiBushouList + count);
    std::vector<int> origins;
    std::vector<long long> soldiers;
    for (int g : list) {
        if (g < 0 || g >= g_bushouCount)
            continue;
        CBushou& p = g_bushou[g];
        const int o = p.originShiro;
        size_t idx = 0;
        while (idx < origins.size() && origins[idx] != o)
            ++idx;
        if (idx == origins.size()) {
            origins.push_back(o);
            soldiers.push_back(0);
        }
        soldiers[idx] += p.ashigaruhei + p.kibahei;
        const bool moved = MoveBushouToShiro(g, o, true, false);
        p.moveTarget = -1;
        if (!moved)
            DropBushou(g);
    }
    int ships = g_gunsenTable.CountBlockadeAt(k);
    std::vector<int> sea;
    for (size_t i = 0; i < origins.size(); ++i) {
        if (!IsValidShiro(origins[i]) || GetRoadKind(k, origins[i]) != 3)
            continue;
        sea.push_back(static_cast<int>(i));
        // Rounds up, so a product of 1500 needs 2 ships. Origins are served in order: with 5 ships
        // and needs of 3 and 4, the first gets 3 and the second 2.
        long long need = (soldiers[i] * g_heiUnit + 999) / 1000;
        const int amount = static_cast<int>(ships < need ? ships : need);
        g_gunsenTable.WithdrawBlockade(k, -1, origins[i], amount);
        ships -= amount;
    }
    const int n = static_cast<int>(sea.size());
    if (ships > 0) {
        for (int d = 0; d < n; ++d) {
            // Dividing by the origins still to come leaves no remainder: 7 ships over 3 origins go
            // as 2, 2 and 3.
            const int part = ships / (n - d);
            g_gunsenTable.WithdrawBlockade(k, -1, origins[sea[d]], part);
            ships -= part;
        }
    }
    if (ships > 0)
        g_gunsenTable.WithdrawBlockade(k, -1, k, ships);
}

void DissolveRengou(int index)
{
    if (index < 0 || index >= g_rengouCount)
        return;
    // The target is read before the shift below overwrites this entry.
    const int target = g_rengou[index].targetDaimyou;
    CString text;
    text.Format("反%s連合は消滅しました",
                target >= 0 && target < DAIMYOU_MAX ? g_daimyou[target].name : "");
    GameUi().Notice(text);
    for (int i = index; i + 1 < g_rengouCount; ++i)
        g_rengou[i] = g_rengou[i + 1];
    --g_rengouCount;
    g_rengou[g_rengouCount] = CRengou();
}

// Leaves the record in its slot, so general indexes held by the loops that call SendHome stay
// valid until the consistency pass.
void DropBushou(int bushou)
{
    DetachBushouFromShiro(bushou);
    CBushou& p = g_bushou[bushou];
    p.daimyou = BUSHOU_GONE;
    p.flags &= static_cast<WORD>(~BUSHOU_FLAG_BESIEGING);
}
