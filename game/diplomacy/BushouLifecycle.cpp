#include "BushouLifecycle.h"

#include "Afx.h"
#include "Cp932.h"
#include "GameUi.h"
#include "GeneralPlacement.h"
#include "PersonnelServices.h"
#include "Random.h"
#include "ScenarioTables.h"
#include "TableEndMove.h"
#include "WordAssign.h"
#include "World.h"
#include "WorldSums.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

bool IsPlayer(int daimyou)
{
    return daimyou >= 0 && daimyou == g_playerDaimyou;
}

// The succession-right clan of a scenario record.
int SuccessionClan(const BUSHOU_INIT& init)
{
    int d = init.daimyou;
    if (d < -2)
        d &= 0x7FFF;
    return d;
}

// After the general at `from` left it: indexes above drop by one; with `to`
// not -1 the references to `from` itself become `to`.
// With `lists` the castles' general lists are renumbered in the same pass.
// With `lords` false the castles are left alone.
template <typename Fix>
void RenumberStored(Fix fix, bool lists = false, bool lords = true)
{
    for (int d = 0; d < DAIMYOU_MAX; ++d)
        if (g_daimyou[d].toushu >= 0)
            g_daimyou[d].toushu = fix(g_daimyou[d].toushu);
    for (CGundan& k : g_gundan)
        if (k.gundanchou >= 0)
            k.gundanchou = fix(k.gundanchou);
    for (int i = 0; i < g_shiroCount && lords; ++i) {
        CShiro& s = g_shiro[i];
        if (s.shireikan >= 0)
            s.shireikan = static_cast<short>(fix(s.shireikan));
        if (!lists)
            continue;
        for (int j = 0; j < s.bushouCount && j < SHIRO_BUSHOU_MAX; ++j)
            s.bushouList[j] = fix(s.bushouList[j]);
        for (int j = 0; j < s.houiBushouCount && j < SHIRO_BUSHOU_MAX; ++j)
            s.houiBushouList[j] = fix(s.houiBushouList[j]);
    }
}

void Renumber(int from, int to)
{
    RenumberStored([&](int value) {
        if (value == from && to >= 0)
            return to;
        if (value > from)
            return value - 1;
        return value;
    });
}

// A new general at the end of the table from a reserve record; -1 when full.
int AppendFromReserve(const CBushou& record, int daimyou)
{
    if (g_bushouCount >= BUSHOU_MAX)
        return -1;
    const int n = g_bushouCount++;
    CBushou& b = g_bushou[n];
    b = record;
    b.daimyou = static_cast<short>(daimyou);
    b.gundan = -1;
    b.status = BUSHOU_NORMAL;
    b.flags &= static_cast<WORD>(~(BUSHOU_FLAG_ORDERED | BUSHOU_FLAG_BESIEGING | BUSHOU_FLAG_BATTLE));
    b.moveTarget = -1;
    b.sortieTarget = -1;
    b.shiro = -1;
    return n;
}

// Drops the last general again (a placing that failed left him unlisted).
void DropLast()
{
    --g_bushouCount;
    g_bushou[g_bushouCount] = CBushou();
}

void RemoveReserve(int index)
{
    for (int i = index; i + 1 < g_mitoujouCount; ++i)
        g_mitoujouBushou[i] = g_mitoujouBushou[i + 1];
    --g_mitoujouCount;
    g_mitoujouBushou[g_mitoujouCount] = CBushou();
}

bool IsValidShiro(int shiro)
{
    return shiro >= 0 && shiro < g_shiroCount;
}

// The clan's castles in index order.
std::vector<int> ShiroOf(int daimyou)
{
    std::vector<int> list;
    for (int i = 0; i < g_shiroCount; ++i)
        if (g_shiro[i].daimyou == daimyou)
            list.push_back(i);
    return list;
}

// A made-up retainer's name: the clan's name and the word for retainers,
// or the word alone when both do not fit; cut on a character boundary.
void RetainerName(const char* clan, char (&name)[21])
{
    const CString& word = g_wordAssign[WORD_ROUTOU];
    CString full = clan;
    full += word;
    const CString& text = full.GetLength() > 20 ? word : full;
    const size_t len = Cp932CutLength(text, static_cast<size_t>(text.GetLength()), 20);
    std::memset(name, 0, sizeof name);
    std::memcpy(name, static_cast<LPCSTR>(text), len);
}

// SetToushu without the castles' lords.
void SetToushuHead(int daimyou, int bushou, bool quiet)
{
    CDaimyou& d = g_daimyou[daimyou];
    if (bushou < 0) {
        d.toushu = TOUSHU_NONE;
        return;
    }
    d.toushu = bushou;
    CBushou& b = g_bushou[bushou];
    b.status = BUSHOU_NORMAL;
    if (!quiet && !g_autoRunning) {
        CString text;
        text.Format("%sは%sの当主になりました", b.name, d.name);
        GameUi().Notice(text);
    }
    const int gundan = b.gundan;
    if (gundan >= 0 && gundan < GUNDAN_MAX) {
        if (d.type != DAIMYOU_SHINJUU)
            b.gundan = -1;
        if (g_gundan[gundan].gundanchou == bushou)
            SucceedGundanchou(gundan, b.name);
    }
}

}  // namespace

CToushuChoices::CToushuChoices(int clans) : m_choices(static_cast<size_t>(std::max(clans, 0))) {}

// The lowest succession order from the scenario record (the first on ties),
// else the highest 智謀 (the last on ties). Written without branches on the
// generals' values, which a pass over the whole table cannot predict.
void CToushuChoices::Consider(int bushou, int daimyou)
{
    Choice& c = m_choices[static_cast<size_t>(daimyou)];
    const CBushou& b = g_bushou[bushou];
    const int chibou = b.chibou;
    const bool wiser = chibou >= c.chibou;
    c.chibou = wiser ? chibou : c.chibou;
    c.wise = wiser ? bushou : c.wise;
    if (b.bushouNo < 0 || b.bushouNo >= g_bushouInitCount)
        return;
    const BUSHOU_INIT& init = g_bushouInit[b.bushouNo];
    const int order = init.keishou;
    const bool heir = (SuccessionClan(init) == daimyou) & (order != -1) & (order < c.order);
    c.order = heir ? order : c.order;
    c.heir = heir ? bushou : c.heir;
}

void CToushuChoices::ConsiderAll()
{
    const int clans = Clans();
    for (int i = 0; i < g_bushouCount; ++i) {
        const int d = g_bushou[i].daimyou;
        if (d >= 0 && d < clans)
            Consider(i, d);
    }
}

int CToushuChoices::Chosen(int daimyou) const
{
    const Choice& c = m_choices[static_cast<size_t>(daimyou)];
    const int chosen = c.heir >= 0 ? c.heir : c.wise;
    return chosen < 0 ? TOUSHU_NONE : chosen;
}

bool CToushuChoices::NeedsNewHead(int daimyou) const
{
    const int head = g_daimyou[daimyou].toushu;
    if (head == TOUSHU_NONE)
        return true;
    const Choice& c = m_choices[static_cast<size_t>(daimyou)];
    if (c.heir < 0)
        return false;
    // The best right is held (order c.order); the head keeps his place only
    // when he is of the clan and holds a right of that order himself.
    if (head < 0 || head >= g_bushouCount || g_bushou[head].daimyou != daimyou)
        return true;
    const int no = g_bushou[head].bushouNo;
    if (no < 0 || no >= g_bushouInitCount)
        return true;
    const BUSHOU_INIT& init = g_bushouInit[no];
    return SuccessionClan(init) != daimyou || init.keishou == -1 || init.keishou != c.order;
}

bool SelectToushuSuccessor(int daimyou, bool quiet)
{
    if (daimyou < 0 || daimyou >= DAIMYOU_MAX) {
        // No head to set; somebody would have been found among any general
        // with that clan value.
        for (int i = 0; i < g_bushouCount; ++i)
            if (g_bushou[i].daimyou == daimyou)
                return false;
        return true;
    }
    CToushuChoices choice(daimyou + 1);
    for (int i = 0; i < g_bushouCount; ++i)
        if (g_bushou[i].daimyou == daimyou)
            choice.Consider(i, daimyou);
    const int chosen = choice.Chosen(daimyou);
    SetToushu(daimyou, chosen, quiet);
    return chosen < 0;
}

void SelectToushuSuccessors(const std::vector<char>& wanted)
{
    const int count = std::min<int>(static_cast<int>(wanted.size()), DAIMYOU_MAX);
    CToushuChoices choices(count);
    for (int i = 0; i < g_bushouCount; ++i) {
        const int d = g_bushou[i].daimyou;
        if (d >= 0 && d < count && wanted[static_cast<size_t>(d)])
            choices.Consider(i, d);
    }
    SelectToushuSuccessors(wanted, choices);
}

void SelectToushuSuccessors(const std::vector<char>& wanted, const CToushuChoices& choices)
{
    const int count = std::min({static_cast<int>(wanted.size()), choices.Clans(), DAIMYOU_MAX});
    // The castles of each wanted clan, in table order.
    std::vector<int> first(static_cast<size_t>(count) + 1, 0);
    for (int i = 0; i < g_shiroCount; ++i) {
        const int d = g_shiro[i].daimyou;
        if (d >= 0 && d < count && wanted[static_cast<size_t>(d)])
            ++first[static_cast<size_t>(d) + 1];
    }
    for (int d = 0; d < count; ++d)
        first[static_cast<size_t>(d) + 1] += first[static_cast<size_t>(d)];
    std::vector<int> shiro(static_cast<size_t>(first[static_cast<size_t>(count)]));
    std::vector<int> next(first.begin(), first.end() - 1);
    for (int i = 0; i < g_shiroCount; ++i) {
        const int d = g_shiro[i].daimyou;
        if (d >= 0 && d < count && wanted[static_cast<size_t>(d)])
            shiro[static_cast<size_t>(next[static_cast<size_t>(d)]++)] = i;
    }
    // Placing a head changes no general's clan, record or 智謀 and no
    // castle's owner, so the choices and the castle lists above stand.
    for (int d = 0; d < count; ++d) {
        if (!wanted[static_cast<size_t>(d)])
            continue;
        const int chosen = choices.Chosen(d);
        SetToushuHead(d, chosen, false);
        for (int k = first[static_cast<size_t>(d)]; k < first[static_cast<size_t>(d) + 1]; ++k) {
            CShiro& s = g_shiro[shiro[static_cast<size_t>(k)]];
            if (s.gundan == -1)
                s.shireikan = static_cast<short>(chosen < 0 ? -1 : chosen);
        }
    }
}

void SetToushu(int daimyou, int bushou, bool quiet)
{
    if (daimyou < 0 || daimyou >= DAIMYOU_MAX)
        return;
    SetToushuHead(daimyou, bushou, quiet);
    for (int i = 0; i < g_shiroCount; ++i) {
        CShiro& s = g_shiro[i];
        if (s.daimyou == daimyou && s.gundan == -1)
            s.shireikan = static_cast<short>(bushou < 0 ? -1 : bushou);
    }
}

bool SucceedGundanchou(int gundan, const char* departedName)
{
    CGundan& k = g_gundan[gundan];
    int chosen = -1;
    int chibou = 0;
    for (int i = 0; i < g_bushouCount; ++i) {
        const CBushou& b = g_bushou[i];
        if (b.gundan != gundan || (b.daimyou != k.daimyou && b.status != BUSHOU_GUEST))
            continue;
        if (b.chibou >= chibou) {
            chibou = b.chibou;
            chosen = i;
        }
    }
    k.gundanchou = chosen;
    for (int i = 0; i < g_shiroCount; ++i) {
        CShiro& s = g_shiro[i];
        if (s.daimyou == k.daimyou && s.gundan == gundan)
            s.shireikan = static_cast<short>(chosen);
    }
    const bool player = IsPlayer(k.daimyou);
    CString text;
    if (chosen < 0) {
        if (player) {
            text.Format("%s 軍団は、軍団長後継者がいないため解体します", departedName);
            GameUi().Notice(text);
        }
        DissolveGundan(gundan);
        return true;
    }
    if (player) {
        text.Format("%s 軍団は、%s が軍団長を引き継ぎます", departedName, g_bushou[chosen].name);
        GameUi().Notice(text);
    }
    return false;
}

namespace {

// The general leaves his clan and corps: both get their successors.
void LeaveClanAndGundan(int bushou)
{
    CBushou& b = g_bushou[bushou];
    b.daimyou = BUSHOU_GONE;
    b.gundan = -1;
    for (int d = 0; d < DAIMYOU_MAX; ++d)
        if (g_daimyou[d].toushu == bushou)
            SelectToushuSuccessor(d, false);
    for (int k = 0; k < GUNDAN_MAX; ++k)
        if (g_gundan[k].gundanchou == bushou)
            SucceedGundanchou(k, g_bushou[bushou].name);
}

// The reserve's copy of a general about to leave the table.
void CopyToReserve(int bushou)
{
    if (g_mitoujouCount < BUSHOU_MAX) {
        g_bushou[bushou].daimyou = BUSHOU_GONE;
        CBushou& copy = g_mitoujouBushou[g_mitoujouCount++];
        copy = g_bushou[bushou];
        copy.sortieTarget = -1;
        copy.moveTarget = 0;
    }
}

}  // namespace

void DeleteBushou(int bushou)
{
    if (bushou < 0 || bushou >= g_bushouCount)
        return;
    LeaveClanAndGundan(bushou);
    for (int i = bushou; i + 1 < g_bushouCount; ++i)
        g_bushou[i] = g_bushou[i + 1];
    --g_bushouCount;
    g_bushou[g_bushouCount] = CBushou();
    Renumber(bushou, -1);
}

void ArchiveBushou(int bushou)
{
    if (bushou < 0 || bushou >= g_bushouCount)
        return;
    CopyToReserve(bushou);
    DeleteBushou(bushou);
}

void RetireBushou(int bushou, bool archive)
{
    if (bushou < 0 || bushou >= g_bushouCount)
        return;
    if (archive)
        CopyToReserve(bushou);
    LeaveClanAndGundan(bushou);
}

CRetirementPass::CRetirementPass() : m_mayLead(static_cast<size_t>(std::max(g_bushouCount, 0)), 0)
{
    NoteLeaders();
}

void CRetirementPass::NoteLeaders()
{
    for (const CDaimyou& d : g_daimyou)
        Note(d.toushu);
    for (const CGundan& k : g_gundan)
        Note(k.gundanchou);
}

void CRetirementPass::Note(int bushou)
{
    if (bushou >= 0 && static_cast<size_t>(bushou) < m_mayLead.size())
        m_mayLead[static_cast<size_t>(bushou)] = 1;
}

void CRetirementPass::Retire(int bushou, bool archive)
{
    if (bushou < 0 || bushou >= g_bushouCount)
        return;
    const size_t i = static_cast<size_t>(bushou);
    if (i >= m_mayLead.size() || m_mayLead[i]) {
        RetireBushou(bushou, archive);
        // The successors chosen: a clan's new head, or any corps' leader
        // (a new head may hand his corps on).
        NoteLeaders();
        return;
    }
    if (archive)
        CopyToReserve(bushou);
    CBushou& b = g_bushou[bushou];
    b.daimyou = BUSHOU_GONE;
    b.gundan = -1;
}

void RemoveRetiredBushou(const std::vector<char>& marks, bool lists)
{
    const int count = g_bushouCount;
    // newIndex[i]: i less the retired generals before it (what the removals
    // one by one make of a stored index i, retired or not).
    std::vector<int> newIndex(static_cast<size_t>(count) + 1);
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        newIndex[static_cast<size_t>(i)] = kept;
        const bool retired = static_cast<size_t>(i) < marks.size() && marks[static_cast<size_t>(i)];
        if (!retired) {
            if (kept != i)
                g_bushou[kept] = g_bushou[i];
            ++kept;
        }
    }
    newIndex[static_cast<size_t>(count)] = kept;
    if (kept == count)
        return;
    for (int i = kept; i < count; ++i)
        g_bushou[i] = CBushou();
    g_bushouCount = kept;
    auto fix = [&](int value) {
        if (value < 0)
            return value;
        return value < count ? newIndex[static_cast<size_t>(value)] : value - (count - kept);
    };
    RenumberStored(fix, lists);
}

void MoveBushouToTableEnd(int bushou)
{
    if (bushou < 0 || bushou >= g_bushouCount)
        return;
    const int last = g_bushouCount - 1;
    if (bushou == last)
        return;
    const CBushou moved = g_bushou[bushou];
    for (int i = bushou; i < last; ++i)
        g_bushou[i] = g_bushou[i + 1];
    g_bushou[last] = moved;
    Renumber(bushou, last);
}

std::vector<CBushou>& table_end::MovingRecords()
{
    static std::vector<CBushou> records;
    return records;
}

std::vector<int>& table_end::Movers()
{
    static std::vector<int> movers;
    return movers;
}

void MoveMarkedBushouToTableEnd(const std::vector<char>& marks)
{
    const int count = g_bushouCount;
    std::vector<int> newIndex;
    const int movers = table_end::MoveToTableEnd(
        [&marks](int i, const CBushou&) { return static_cast<size_t>(i) < marks.size() && marks[static_cast<size_t>(i)]; },
        [](int, int, const CBushou&) {}, newIndex);
    if (movers == 0)
        return;
    // Every move lowers an index beyond the table by one.
    RenumberStored([&](int value) {
        return value < count ? newIndex[static_cast<size_t>(value)] : value - movers;
    });
}

void MoveFlaggedBushouToTableEnd(unsigned short flag, CBushouRenumbering* lords)
{
    lords->MoveFlagged(flag, [](int, int, const CBushou&) {});
    lords->RenumberHeads();
}

void CBushouRenumbering::RenumberHeads() const
{
    if (!Identity())
        RenumberStored([this](int value) { return (*this)(value); }, false, false);
}

bool AppearBushou(int index, CString* report)
{
    if (index < 0 || index >= g_mitoujouCount)
        return false;
    const CBushou record = g_mitoujouBushou[index];
    int e = record.daimyou;
    int p = static_cast<WORD>(record.sortieTarget);
    const bool byKuni = (p & 0x8000) != 0;
    if (e < -2) {
        e &= 0x7FFF;
        if (e >= DAIMYOU_MAX || g_daimyou[e].toushu == TOUSHU_EXTINCT)
            e = -2;
    }
    const bool servesOwner = e == -2;
    if (servesOwner) {
        if (byKuni) {
            const int s = PickRandomShiroInKuni(p & 0x7FFF, -1);
            if (s < 0)
                return false;
            e = g_shiro[s].daimyou;
        } else {
            e = IsValidShiro(p) ? g_shiro[p].daimyou : -1;
        }
    }
    if (e < 0 || e >= DAIMYOU_MAX)
        return false;
    if (g_daimyou[e].toushu == TOUSHU_EXTINCT && ShiroOf(e).empty())
        return false;
    const int n = AppendFromReserve(record, e);
    if (n < 0)
        return false;
    if (byKuni) {
        const int kuni = p & 0x7FFF;
        p = PickRandomShiroInKuni(kuni, e);
        if (p < 0)
            p = PickRandomShiroInKuni(kuni, -1);
        if (p < 0) {
            DropLast();
            return false;
        }
    }
    if (!MoveBushouToShiro(n, p, false, false)) {
        DropLast();
        return false;
    }
    const CBushou& b = g_bushou[n];
    if (b.bushouNo >= 0 && b.bushouNo < g_bushouInitCount)
        g_bushouInit[b.bushouNo].birthKind |= 0x80;
    if (report) {
        CString line;
        if (servesOwner)
            line.Format("%sが%sに登場し、%sに仕官しました\n", b.name, g_shiroInit[b.shiro].name,
                        g_daimyou[e].name);
        else
            line.Format("%sが%sに登場しました\n", b.name, g_shiroInit[b.shiro].name);
        *report += line;
    }
    RemoveReserve(index);
    return true;
}

namespace {

// A ronin of the reserve turns to one of his listed clans; true when he
// left the reserve.
bool RoninTurnsToClan(int q, CString& report)
{
    CBushou& r = g_mitoujouBushou[q];
    int listed = 0;
    long long sum = 0;
    for (; listed < 5 && r.roninCandidates[listed] != -1; ++listed)
        sum += SumChokkatsuKokudaka(r.roninCandidates[listed]);
    if (listed == 0)
        return false;
    const long long draw = static_cast<long long>(MsRand() / 32767.0 * static_cast<double>(sum));
    int c = r.roninCandidates[listed - 1];
    long long running = 0;
    for (int i = 0; i < listed; ++i) {
        running += SumChokkatsuKokudaka(r.roninCandidates[i]);
        if (running >= draw) {
            c = r.roninCandidates[i];
            break;
        }
    }
    if (c < 0 || c >= DAIMYOU_MAX || g_daimyou[c].toushu == TOUSHU_EXTINCT)
        return false;
    if (IsPlayer(c)) {
        CString question;
        question.Format("%sが当家を頼ってきました。家臣に登用しますか？", r.name);
        if (GameUi().AskRecruit(q, question) != IDOK) {
            for (int i = 0; i < 5; ++i) {
                if (r.roninCandidates[i] != c)
                    continue;
                for (int j = i; j < 4; ++j)
                    r.roninCandidates[j] = r.roninCandidates[j + 1];
                r.roninCandidates[4] = -1;
                break;
            }
            return false;
        }
    }
    const int n = AppendFromReserve(r, c);
    if (n < 0)
        return false;
    g_bushou[n].kibahei = g_bushou[n].ashigaruhei = g_bushou[n].teppou = 0;
    int target = -1;
    if (g_daimyou[c].toushu >= 0) {
        target = g_bushou[g_daimyou[c].toushu].shiro;
    } else {
        const std::vector<int> own = ShiroOf(c);
        if (!own.empty())
            target = own[static_cast<int>(MsRand() / 32768.0 * static_cast<double>(own.size()))];
    }
    if (!IsValidShiro(target) || !MoveBushouToShiro(n, target, false, false)) {
        DropLast();
        if (IsPlayer(c))
            GameUi().Notice("配備できる城が無いので、登用できません");
        return false;
    }
    CString line;
    line.Format("%sは%sを頼って家臣となりました\n", g_bushou[n].name, g_daimyou[c].name);
    report += line;
    RemoveReserve(q);
    return true;
}

// floor((2 x castles)^0.7), at most 50, in integers (no floating-point
// power, so both builds agree): the largest t with t^10 <= (2 x castles)^7.
int RetainerTarget(int castles)
{
    const unsigned long long base = 2ull * static_cast<unsigned long long>(castles);
    if (base >= 269)  // 50^10 < 269^7
        return 50;
    unsigned long long limit = 1;
    for (int i = 0; i < 7; ++i)
        limit *= base;
    int t = 0;
    for (int c = 1; c <= 50; ++c) {
        unsigned long long p = 1;
        for (int i = 0; i < 10; ++i)
            p *= static_cast<unsigned long long>(c);
        if (p > limit)
            break;
        t = c;
    }
    return t;
}

// `generals` holds each clan's count of the first `counted` generals; the
// rest of the table is counted here.
void MakeRetainers(CString& report, std::vector<int> generals, int counted)
{
    std::vector<int> castles(DAIMYOU_MAX, 0);
    for (int i = counted; i < g_bushouCount; ++i)
        if (g_bushou[i].daimyou >= 0 && g_bushou[i].daimyou < DAIMYOU_MAX)
            ++generals[g_bushou[i].daimyou];
    for (int i = 0; i < g_shiroCount; ++i)
        if (g_shiro[i].daimyou >= 0 && g_shiro[i].daimyou < DAIMYOU_MAX)
            ++castles[g_shiro[i].daimyou];
    for (int d = 0; d < g_activeDaimyouCount; ++d) {
        if (g_daimyou[d].toushu == TOUSHU_EXTINCT || castles[d] == 0)
            continue;
        const int target = RetainerTarget(castles[d]);
        if (generals[d] >= target || g_bushouCount >= BUSHOU_MAX)
            continue;
        if (MsRand() / 32767.0 > 0.3)
            continue;
        int k = static_cast<int>(MsRand() / 32768.0 * castles[d]);
        if (k > castles[d] - 1)
            k = castles[d] - 1;
        int shiro = -1;
        for (int i = 0; i < g_shiroCount; ++i)
            if (g_shiro[i].daimyou == d && k-- == 0) {
                shiro = i;
                break;
            }
        const int n = g_bushouCount++;
        CBushou& b = g_bushou[n];
        b = CBushou();
        RetainerName(g_daimyou[d].name, b.name);
        b.buyuu = b.seiji = b.yashin = b.chibou = b.yasenTousotsu = b.suigunTousotsu = 1;
        b.chuusei = 10;
        b.chargeA = static_cast<BYTE>(static_cast<int>(MsRand() / 32767.0 * 20) * b.chibou);
        b.chargeB = static_cast<BYTE>(static_cast<int>(MsRand() / 32767.0 * 20) * b.chibou);
        b.status = BUSHOU_NORMAL;
        b.flags = BUSHOU_FLAG_BIRTH_UNCERTAIN;
        b.birthYear = static_cast<short>(g_year - 40 + static_cast<int>(MsRand() / 32767.0 * 15));
        b.deathYear = static_cast<short>(b.birthYear + 60);
        b.shiro = static_cast<short>(shiro);
        b.bushouNo = -1;
        b.gundan = -1;
        b.daimyou = static_cast<short>(d);
        b.moveTarget = b.sortieTarget = -1;
        for (short& c : b.roninCandidates)
            c = -1;
        if (IsPlayer(d)) {
            CString line;
            line.Format("%sに%sが仕官しました\n", g_shiroInit[shiro].name, b.name);
            report += line;
        }
    }
}

}  // namespace

namespace {

void ProcessReserve(CString& report, const std::vector<int>* clanGenerals)
{
    report.Empty();
    const int counted = clanGenerals ? g_bushouCount : 0;
    for (int q = 0; q < g_mitoujouCount;) {
        const CBushou& r = g_mitoujouBushou[q];
        bool left = false;
        if (r.daimyou != -1) {
            const int year = r.moveTarget;
            if (g_year >= year) {
                const double chance = year < g_year ? 1.0 : 1.0 / (13 - g_month);
                if (MsRand() / 32767.0 <= chance && g_bushouCount < BUSHOU_MAX)
                    left = AppearBushou(q, &report);
            }
        } else if (r.roninCandidates[0] != -1) {
            left = RoninTurnsToClan(q, report);
        }
        if (!left)
            ++q;
    }
    if (g_bushouHojuu)
        MakeRetainers(report, clanGenerals ? *clanGenerals : std::vector<int>(DAIMYOU_MAX, 0), counted);
}

}  // namespace

void ProcessReserveBushou(CString& report) { ProcessReserve(report, nullptr); }

void ProcessReserveBushou(CString& report, const std::vector<int>& clanGenerals)
{
    ProcessReserve(report, clanGenerals.size() == DAIMYOU_MAX ? &clanGenerals : nullptr);
}
