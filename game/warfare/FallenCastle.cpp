// Fallen castles: the hand-over, the fates of the generals inside and the
// clans left without castles.
#include "MilitaryPhase.h"

#include "BushouLifecycle.h"
#include "GameUi.h"
#include "GeneralPlacement.h"
#include "PortableMath.h"
#include "PersonnelServices.h"
#include "Random.h"
#include "Rounding.h"
#include "ScenarioTables.h"
#include "SortList.h"
#include "WordAssign.h"
#include "World.h"
#include "WorldSums.h"

#include <cstdio>
#include <vector>

namespace {

// Takes one draw and scales it to 0..1 with both ends included, since a draw of 32767 gives
// exactly 1.0.
double Uniform()
{
    return MsRand() / 32767.0;
}

// Guards every use of a clan number as an index here: a negative owner, as an ownerless castle or
// a general without a clan has, fails the test.
bool IsClan(int daimyou)
{
    return daimyou >= 0 && daimyou < g_daimyouInitCount;
}

}  // namespace

// Gives the castle to the top clan of the first besieger and turns the besiegers into its
// occupants. There must be at least one besieger, as the first list entry is read unconditionally.
// The generals who were inside are not moved here: their castle field still names this castle, and
// SettleFallenCastleGenerals relies on that.
void HandOverCastle(int shiro)
{
    CShiro& c = g_shiro[shiro];
    const int first = c.houiBushouList[0];
    const int victor = GetTopDaimyou(g_bushou[first].daimyou);
    const int old = c.daimyou;

    // The castle goes to a corps only when every besieger belongs to one and the first besieger's
    // corps has policy bit 0x0100. The others may serve in different corps; the first one's still
    // gets it. Otherwise corps stays -1.
    int corps = -1;
    bool allInCorps = true;
    for (int k = 0; k < c.houiBushouCount; ++k)
        allInCorps = allInCorps && g_bushou[c.houiBushouList[k]].gundan >= 0;
    const int firstCorps = g_bushou[first].gundan;
    if (allInCorps && firstCorps < GUNDAN_MAX && (g_gundan[firstCorps].policy & 0x0100))
        corps = firstCorps;

    // The victor's mean is taken before the owner field changes, or the fallen castle would count
    // itself among his castles.
    CGunsenTable& t = g_gunsenTable;
    int sum = 0, count = 0;
    std::vector<int> own;
    if (t.ShiroOfOwner(victor, own)) {
        for (int i : own) {
            sum += g_shiro[i].minshuu;
            ++count;
        }
    } else {
        for (int i = 0; i < g_shiroCount; ++i) {
            if (g_shiro[i].daimyou == victor) {
                sum += g_shiro[i].minshuu;
                ++count;
            }
        }
    }
    // Halfway between the victor's mean and the castle's own value, fraction dropped: castles at
    // 60 and 80 give a mean of 70, and a fallen castle at 40 becomes 55. A victor without any
    // castle yet brings it to 0.
    c.minshuu = count == 0 ? 0 : static_cast<short>((static_cast<double>(sum) / count + c.minshuu) / 2);

    c.daimyou = static_cast<short>(victor);
    // The owner index is told straight after the field is written, so that later ShiroOfOwner
    // calls, such as those in SettleClans, see the new owner.
    g_gunsenTable.ShiroOwnerChanged(shiro);
    c.gundan = static_cast<short>(corps);
    c.shireikan = static_cast<short>(corps == -1 ? (IsClan(victor) ? g_daimyou[victor].toushu : -1)
                                                 : g_gundan[corps].gundanchou);

    // An ownerless castle has no technology to pass on.
    if (c.kouzan != 0 && IsClan(old) && IsClan(victor)) {
        // The victor learns the loser's level less 100 to 300, and only if that is above his own:
        // from 900 with a draw of 0.5 the candidate is 700, which lifts a victor at 650 and leaves
        // one at 800 alone. The draw is made only when all three conditions hold.
        const int candidate = g_daimyou[old].kouzanGijutsu - RoundHalfAway(100 + 200 * Uniform());
        if (candidate > g_daimyou[victor].kouzanGijutsu) {
            g_daimyou[victor].kouzanGijutsu = static_cast<short>(candidate);
            if (victor == g_playerDaimyou) {
                char text[256];
                const CString format = ReplaceWordKouzan("%sの攻略により、当家の鉱山技術が上昇しました\n（%sの鉱山技術を手に入れました）");
                std::snprintf(text, sizeof text, static_cast<LPCSTR>(format), g_shiroInit[shiro].name,
                              DaimyouName(old));
                GameUi().Notice(text);
            }
        }
    }

    // The occupant list is overwritten rather than extended, and the besieging flag goes with the
    // move, because the flag tells which of the castle's two lists a general stands in.
    for (int k = 0; k < c.houiBushouCount; ++k) {
        g_bushou[c.houiBushouList[k]].flags &= static_cast<WORD>(~BUSHOU_FLAG_BESIEGING);
        c.bushouList[k] = c.houiBushouList[k];
    }
    c.bushouCount = c.houiBushouCount;
    c.houiBushouCount = 0;

    // Relocating an entry moves only that entry and appends entries: the
    // entries at the castle, then those appended, are all the walk through
    // the table would stop at.
    std::vector<int> here;
    const bool listed = t.EntriesAtShiro(shiro, here);
    if (g_shiroInit[shiro].flags & SHIRO_FLAG_WATER_ROUTE) {
        const int oldTop = GetTopDaimyou(old);
        auto relocate = [&](int e) {
            if (t.m_entries[e].shiro == shiro && t.m_entries[e].ships > 0 &&
                GetTopDaimyou(t.m_entries[e].daimyou) == oldTop)
                t.RelocateEntry(e, shiro);
        };
        // The count is kept before anything is relocated, so the second loop starts at the first
        // appended entry. It rereads m_count on every step and so also reaches entries appended
        // while it runs.
        const int before = t.m_count;
        if (listed) {
            for (int e : here)
                relocate(e);
        }
        for (int e = listed ? before : 0; e < t.m_count; ++e)
            relocate(e);
    }
    auto disarm = [&](int e) {
        if (t.m_entries[e].shiro == shiro && GetTopDaimyou(t.m_entries[e].daimyou) == victor)
            t.m_entries[e].flags = 0;
    };
    // The entries are asked for again, as the relocations above may have changed which ones lie at
    // this castle.
    if (t.EntriesAtShiro(shiro, here)) {
        for (int e : here)
            disarm(e);
    } else {
        for (int e = 0; e < t.m_count; ++e)
            disarm(e);
    }
}

// Decides for each listed general whether he gets away, flees as a ronin, dies or is captured.
// HandOverCastle must have run: the victor and the strength are read from the castle as it now
// stands. The castle number comes from the first general, before any of them is moved.
void CMilitaryPhase::SettleFallenCastleGenerals(int count, const int* list)
{
    if (count <= 0)
        return;
    const int shiro = g_bushou[list[0]].shiro;
    const int victor = GetTopDaimyou(g_shiro[shiro].daimyou);
    const int strength = g_shiro[shiro].SumHeiryoku();
    std::vector<int> captured;
    char text[256];
    for (int k = 0; k < count; ++k) {
        const int g = list[k];
        CBushou& b = g_bushou[g];
        if (b.daimyou < 0)
            continue;
        const bool away = MoveBushouToNeighbourShiro(g, shiro, false);
        // Two thirds or more of the loss depends on having a way out: of 15 men 10 remain after an
        // escape to a neighbouring castle and 4 otherwise, fractions dropped.
        const double keep = away ? 0.7 : 0.3;
        b.kibahei = static_cast<short>(b.kibahei * keep);
        b.ashigaruhei = static_cast<short>(b.ashigaruhei * keep);
        b.teppou = static_cast<short>(b.teppou * keep);
        // Both values are chances of being spared, so higher is better for the general; 1 stands
        // when the castle holds no troops.
        double capture = 1, seppuku = 1;
        if (strength != 0) {
            // Uses the troops left after the cut above. With q at 0.1, a general who is not away
            // and a setting of 10, capture is 0.1 + 0.3 = 0.4 and seppuku is 0.5 + 0.7 squared =
            // 0.99.
            const double q = (3.0 * b.kibahei + b.ashigaruhei) / strength;
            const int chance = g_seppukuKakuritsu;
            capture = away ? 3 * q + 0.7 : q + 0.3;
            if (chance >= 1)
                seppuku = 5 * q + ZoMath::Pow(away ? 0.9 : 0.7, chance / 5.0);
        }
        // Clan and headship are noted now, because the branches below overwrite the general's clan
        // and the clan's head.
        const int clan = b.daimyou;
        const bool head = IsClan(clan) && g_daimyou[clan].toushu == g;
        // A general who did not get away gets a second try at another castle; only when that fails
        // too is flight drawn for.
        if (!away && !MoveBushouToShiro(g, shiro, false, false)) {
            const double flight = head ? 0.6 : 0.25;
            if (b.bushouNo >= 0 && Uniform() < flight) {
                CSortList ranking(1000);
                ranking.count = 0;
                for (int x = 0; x < g_activeDaimyouCount; ++x) {
                    // Extinct clans and those with a relation code of 1 or less towards his clan
                    // are left out; the five with the largest sums become his candidates, padded
                    // with -1 when there are fewer.
                    if (g_daimyou[x].toushu == TOUSHU_EXTINCT || RelationCode(g_daimyou[x].relation[clan]) <= 1)
                        continue;
                    ranking.keys[ranking.count] = SumChokkatsuKokudaka(x);
                    ranking.values[ranking.count++] = x;
                }
                ranking.SortTopLarge();
                if (head)
                    g_daimyou[clan].toushu = TOUSHU_NONE;
                const CString format = ReplaceWordShiro("%sの%sは城から落ち延びて行きました\n");
                std::snprintf(text, sizeof text, static_cast<LPCSTR>(format), DaimyouName(clan), b.name);
                fateText += text;
                b.flags &= static_cast<WORD>(~BUSHOU_FLAG_BESIEGING);
                b.daimyou = BUSHOU_RONIN;
                for (int r = 0; r < 5; ++r)
                    b.roninCandidates[r] = static_cast<short>(r < ranking.count ? ranking.values[r] : -1);
                b.gundan = -1;
                continue;
            }
            // With nowhere to go and no flight, zero makes the capture test below succeed for any
            // draw, so he is taken prisoner unless he dies first.
            capture = 0;
        }
        // Generals with a negative bushouNo die here without a draw; the others die when the draw
        // reaches the chance of being spared.
        if (b.bushouNo < 0 || Uniform() >= seppuku) {
            b.flags &= static_cast<WORD>(~BUSHOU_FLAG_BESIEGING);
            if (head)
                g_daimyou[clan].toushu = TOUSHU_NONE;
            const CString format = ReplaceWordSeppuku("%sの%sは切腹しました\n");
            std::snprintf(text, sizeof text, static_cast<LPCSTR>(format), DaimyouName(clan), b.name);
            fateText += text;
            if (b.shiro >= 0 && b.shiro < g_shiroCount)
                g_shiro[b.shiro].RemoveBushou(g);
            b.daimyou = BUSHOU_GONE;
            continue;
        }
        if (Uniform() >= capture) {
            CaptureBushou(victor, g);
            captured.push_back(g);
        }
    }
    // Runs after all fates are settled and covers everyone whose clan field is negative, including
    // those the main loop skipped.
    for (int k = 0; k < count; ++k) {
        if (g_bushou[list[k]].daimyou < 0)
            MoveBushouToFirstShiro(list[k]);
    }
    if (captured.empty())
        return;
    // A player decides about the prisoners on screen, so no recruiting is tried and no text is
    // added for them here.
    if (victor == g_playerDaimyou) {
        GameUi().ShowSurrender(static_cast<int>(captured.size()), captured.data());
        return;
    }
    for (int g : captured) {
        CBushou& b = g_bushou[g];
        if (IsRecruitablePrisoner(g) && RecruitPrisoner(g))
            std::snprintf(text, sizeof text, "%sは%sの家臣になりました\n", b.name, DaimyouName(b.daimyou));
        else
            std::snprintf(text, sizeof text, "%sは%sの捕虜になりました\n", b.name, DaimyouName(b.holderDaimyou));
        fateText += text;
    }
}

// Works in two passes whose order matters. First a vassal clan without castles is merged into its
// master and left without a head; then clans without a head are given a successor or ended, which
// includes those just merged.
void CMilitaryPhase::SettleClans()
{
    // Whether a clan holds a castle: from the war-ship index's castles by
    // owner when it is at hand, else counted over the castles once. No
    // castle changes hands below.
    std::vector<int> castles, own;
    auto holdsCastle = [&](int x) {
        if (g_gunsenTable.ShiroOfOwner(x, own))
            return !own.empty();
        if (castles.empty()) {
            // Sized to at least one element, so that an empty vector can only mean that nothing
            // has been counted yet.
            castles.assign(static_cast<size_t>(g_daimyouInitCount > 0 ? g_daimyouInitCount : 1), 0);
            for (int i = 0; i < g_shiroCount; ++i) {
                if (IsClan(g_shiro[i].daimyou))
                    ++castles[g_shiro[i].daimyou];
            }
        }
        return castles[static_cast<size_t>(x)] != 0;
    };
    char text[256];
    for (int x = 0; x < g_activeDaimyouCount; ++x) {
        CDaimyou& d = g_daimyou[x];
        if (d.toushu == TOUSHU_EXTINCT || d.type != DAIMYOU_SHINJUU || holdsCastle(x))
            continue;
        const int master = d.shuka;
        if (!g_autoRunning) {
            const CString format = ReplaceWordShiro("%sは全ての城を失ったので、主家である%sの家臣になりました");
            std::snprintf(text, sizeof text, static_cast<LPCSTR>(format), d.name, DaimyouName(master));
            GameUi().Notice(text);
        }
        d.toushu = TOUSHU_NONE;
        for (int g = 0; g < g_bushouCount; ++g) {
            CBushou& b = g_bushou[g];
            if (b.daimyou != x)
                continue;
            // Generals with a bushouNo join the master; the others are taken out of the list their
            // besieging flag points to and removed from play.
            if (b.bushouNo >= 0) {
                b.daimyou = static_cast<short>(master);
                b.flags |= BUSHOU_FLAG_BATTLE;
                b.status = BUSHOU_NORMAL;
            } else {
                if (b.shiro >= 0 && b.shiro < g_shiroCount) {
                    if (b.flags & BUSHOU_FLAG_BESIEGING)
                        g_shiro[b.shiro].RemoveHouiBushou(g);
                    else
                        g_shiro[b.shiro].RemoveBushou(g);
                }
                b.daimyou = BUSHOU_GONE;
            }
        }
        bool ships = false;
        for (int e = 0; e < g_gunsenTable.m_count; ++e) {
            if (g_gunsenTable.m_entries[e].daimyou == x) {
                g_gunsenTable.m_entries[e].daimyou = static_cast<short>(master);
                ships = true;
            }
        }
        if (ships && !g_autoRunning) {
            const CString format = ReplaceWordGunsen("%sの軍船は、主家である%sの所属に変更されました");
            std::snprintf(text, sizeof text, static_cast<LPCSTR>(format), d.name, DaimyouName(master));
            GameUi().Notice(text);
        }
    }
    for (int x = 0; x < g_activeDaimyouCount; ++x) {
        CDaimyou& d = g_daimyou[x];
        if (d.toushu != TOUSHU_NONE)
            continue;
        // The successor call stands first so that it runs for every clan without a head, even one
        // with castles. The clan ends only when the call returns true and no castle is left.
        if (!SelectToushuSuccessor(x, false) || holdsCastle(x))
            continue;
        if ((d.code & 0x0F) != 0)
            std::snprintf(text, sizeof text, "%sは滅亡しました\n", d.name);
        else
            std::snprintf(text, sizeof text, "%s%s\n", d.name, static_cast<LPCSTR>(g_wordAssign[WORD_TAISAN]));
        reportText += text;
        d.toushu = TOUSHU_EXTINCT;
    }
}
