// The script expression evaluator: one left-to-right pass with a small stack
// of pending plus and minus entries, and the system names that read the game.
#include "ScriptVariables.h"

#include "IdDictionary.h"
#include "Random.h"
#include "ShellGlobals.h"
#include "SortInt.h"
#include "World.h"
#include "WorldSums.h"
#include "WorldUtil.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// First byte of a two-byte Shift-JIS character. The gap from 0xA0 to 0xDF holds the single-byte
// katakana, so those bytes stand alone.
bool IsLeadByte(unsigned char c)
{
    return (c >= 0x80 && c <= 0x9F) || c >= 0xE0;
}

// These bytes end a name and are tokens by themselves, so "A+B" gives three tokens without blanks.
bool IsSingleToken(char c)
{
    return c == '(' || c == ')' || c == '*' || c == '+' || c == '-' || c == '/' || c == '[' || c == ']';
}

// What a system name takes in parentheses: nothing, a plain number, or a clan, castle or general
// that ReadIndexArg turns into a table index.
enum ArgKind { ARG_NONE, ARG_NUMBER, ARG_DAIMYOU, ARG_SHIRO, ARG_BUSHOU };

enum SystemName {
    SN_RANDOM, SN_YEAR, SN_MONTH, SN_EDITION, SN_LIVING, SN_LIVING_INDEPENDENT,
    SN_RANK_KOKU, SN_RANK_KOKU_INDEPENDENT, SN_RANK_OWN_KOKU,
    SN_RANDOM_DAIMYOU, SN_RANDOM_INDEPENDENT, SN_RANDOM_TOP, SN_RANDOM_TOP_INDEPENDENT,
    SN_PLAYER, SN_SHIRO_BUSHOU, SN_SHIRO_BESIEGERS,
    SN_DAIMYOU_NO, SN_SHIRO_NO, SN_BUSHOU_NO, SN_SHIRO_OWNER, SN_SHIRO_BESIEGER_DAIMYOU,
    SN_MASTER, SN_SHIRO_COUNT, SN_OWN_SHIRO_COUNT, SN_KOKU, SN_OWN_KOKU, SN_KEIZAI, SN_OWN_KEIZAI,
    SN_ASHIGARU, SN_OWN_ASHIGARU, SN_KIBA, SN_OWN_KIBA, SN_TEPPOU, SN_OWN_TEPPOU,
    SN_JUUZOKU_COUNT, SN_SHINJUU_COUNT, SN_SHIKIN, SN_KOUKAI, SN_KOUZAN, SN_TOUSHU, SN_TOUSHU_SHIRO,
    SN_BUSHOU_SHIRO, SN_BESIEGING, SN_BUSHOU_DAIMYOU, SN_DIRECT_BUSHOU_COUNT, SN_BUSHOU_COUNT,
    SN_PRISONER_HOLDER, SN_HOSTAGE_HOLDER, SN_BUSHOU_ASHIGARU, SN_BUSHOU_KIBA, SN_BUSHOU_TEPPOU,
    SN_UNIFIED,
};

// arg decides which argument reader EvaluateSystemName runs before it branches on id.
struct SystemNameEntry {
    const char* name;
    SystemName id;
    ArgKind arg;
};

// Rows are found by name and then addressed by position, so their order is free as long as name,
// id and arg stay together in a row.
const SystemNameEntry kSystemNames[] = {
    {"#Random", SN_RANDOM, ARG_NONE},
    {"#Year", SN_YEAR, ARG_NONE},
    {"#Month", SN_MONTH, ARG_NONE},
    {"#Edition", SN_EDITION, ARG_NONE},
    {"#生存大名数", SN_LIVING, ARG_NONE},
    {"#生存独立大名数", SN_LIVING_INDEPENDENT, ARG_NONE},
    {"#石高順大名", SN_RANK_KOKU, ARG_NUMBER},
    {"#石高順独立大名", SN_RANK_KOKU_INDEPENDENT, ARG_NUMBER},
    {"#直轄石高順大名", SN_RANK_OWN_KOKU, ARG_NUMBER},
    {"#ランダム大名", SN_RANDOM_DAIMYOU, ARG_NONE},
    {"#ランダム独立大名", SN_RANDOM_INDEPENDENT, ARG_NONE},
    {"#ランダム上位大名", SN_RANDOM_TOP, ARG_NUMBER},
    {"#ランダム上位独立大名", SN_RANDOM_TOP_INDEPENDENT, ARG_NUMBER},
    {"#プレイヤー大名", SN_PLAYER, ARG_NONE},
    {"#城武将数", SN_SHIRO_BUSHOU, ARG_SHIRO},
    {"#城包囲武将数", SN_SHIRO_BESIEGERS, ARG_SHIRO},
    {"#大名番号", SN_DAIMYOU_NO, ARG_DAIMYOU},
    {"#城番号", SN_SHIRO_NO, ARG_SHIRO},
    {"#武将番号", SN_BUSHOU_NO, ARG_BUSHOU},
    {"#城支配大名", SN_SHIRO_OWNER, ARG_SHIRO},
    {"#城包囲大名", SN_SHIRO_BESIEGER_DAIMYOU, ARG_SHIRO},
    {"#主家大名", SN_MASTER, ARG_DAIMYOU},
    {"#城数", SN_SHIRO_COUNT, ARG_DAIMYOU},
    {"#直轄城数", SN_OWN_SHIRO_COUNT, ARG_DAIMYOU},
    {"#石高", SN_KOKU, ARG_DAIMYOU},
    {"#直轄石高", SN_OWN_KOKU, ARG_DAIMYOU},
    {"#経済", SN_KEIZAI, ARG_DAIMYOU},
    {"#直轄経済", SN_OWN_KEIZAI, ARG_DAIMYOU},
    {"#足軽兵数", SN_ASHIGARU, ARG_DAIMYOU},
    {"#直轄足軽兵数", SN_OWN_ASHIGARU, ARG_DAIMYOU},
    {"#騎馬兵数", SN_KIBA, ARG_DAIMYOU},
    {"#直轄騎馬兵数", SN_OWN_KIBA, ARG_DAIMYOU},
    {"#鉄砲数", SN_TEPPOU, ARG_DAIMYOU},
    {"#直轄鉄砲数", SN_OWN_TEPPOU, ARG_DAIMYOU},
    {"#従属大名数", SN_JUUZOKU_COUNT, ARG_DAIMYOU},
    {"#臣従大名数", SN_SHINJUU_COUNT, ARG_DAIMYOU},
    {"#資金", SN_SHIKIN, ARG_DAIMYOU},
    {"#航海技術", SN_KOUKAI, ARG_DAIMYOU},
    {"#鉱山技術", SN_KOUZAN, ARG_DAIMYOU},
    {"#当主", SN_TOUSHU, ARG_DAIMYOU},
    {"#当主城", SN_TOUSHU_SHIRO, ARG_DAIMYOU},
    {"#城", SN_BUSHOU_SHIRO, ARG_BUSHOU},
    {"#包囲中", SN_BESIEGING, ARG_BUSHOU},
    {"#所属大名", SN_BUSHOU_DAIMYOU, ARG_BUSHOU},
    {"#大名家直属武将数", SN_DIRECT_BUSHOU_COUNT, ARG_DAIMYOU},
    {"#大名家武将数", SN_BUSHOU_COUNT, ARG_DAIMYOU},
    {"#捕虜大名", SN_PRISONER_HOLDER, ARG_BUSHOU},
    {"#人質大名", SN_HOSTAGE_HOLDER, ARG_BUSHOU},
    {"#武将足軽兵数", SN_BUSHOU_ASHIGARU, ARG_BUSHOU},
    {"#武将騎馬兵数", SN_BUSHOU_KIBA, ARG_BUSHOU},
    {"#武将鉄砲数", SN_BUSHOU_TEPPOU, ARG_BUSHOU},
    {"#統一成立", SN_UNIFIED, ARG_NONE},
};

// The whole token must match, which keeps "#城" and "#城数" apart in any row order. The argument is
// not part of the token, since ReadToken stops at the parenthesis. A null result sends the token
// on to the variables.
const SystemNameEntry* FindSystemName(const char* token)
{
    if (token[0] != '#')
        return nullptr;
    for (const SystemNameEntry& e : kSystemNames)
        if (std::strcmp(e.name, token) == 0)
            return &e;
    return nullptr;
}

// A clan counts as living while its toushu is 0 or more.
bool IsLiving(int d) { return g_daimyou[d].toushu >= 0; }
bool IsIndependent(int d) { return g_daimyou[d].type == DAIMYOU_INDEPENDENT; }

// The rice yield every clan counts: with its vassals' castles, or its own only.
std::vector<long long> KokuTotals(bool withVassals)
{
    std::vector<long long> total(static_cast<size_t>(g_activeDaimyouCount), 0);
    for (int s = 0; s < g_shiroCount; ++s) {
        const int owner = g_shiro[s].daimyou;
        if (owner < 0 || owner >= g_activeDaimyouCount)
            continue;
        total[static_cast<size_t>(owner)] += g_shiro[s].kokudaka;
        const int master = g_daimyou[owner].shuka;
        // A castle of a DAIMYOU_SHINJUU clan counts twice: if clan index 3 serves index 1 and its
        // castle yields 50, both totals rise by 50. Only one step up is credited, and castles of a
        // DAIMYOU_JUUZOKU clan stay with their owner alone.
        if (withVassals && g_daimyou[owner].type == DAIMYOU_SHINJUU && master >= 0 && master < g_activeDaimyouCount)
            total[static_cast<size_t>(master)] += g_shiro[s].kokudaka;
    }
    return total;
}

// The living (independent) clans by koku, largest first; ties keep table order.
CSortInt KokuRanking(bool independentOnly, bool withVassals)
{
    const std::vector<long long> total = KokuTotals(withVassals);
    // The list is given room for one entry even when there are no clans.
    CSortInt list(g_activeDaimyouCount > 0 ? g_activeDaimyouCount : 1);
    for (int d = 0; d < g_activeDaimyouCount; ++d) {
        if (!IsLiving(d) || (independentOnly && !IsIndependent(d)))
            continue;
        long long t = total[static_cast<size_t>(d)];
        // The sort key is an int, so larger totals are cut to its maximum instead of wrapping to a
        // negative key that would rank last.
        t = t > 0x7FFFFFFF ? 0x7FFFFFFF : t;
        list.AddData(d, static_cast<int>(t));
    }
    list.SortTopLarge(-1);
    return list;
}

// A draw is always made; with no candidate the pick is none (-1).
int PickRandom(int n)
{
    const int r = MsRand();
    if (n <= 0)
        return -1;
    // Scales a draw of 0 to 32767 to 0 to n - 1: with n = 5, 16384 gives 2 and 32767 gives 4. The
    // product is 64 bits wide because r * n could pass the int range.
    return static_cast<int>(static_cast<long long>(r) * n / 32768);
}

// The general's clan as the scripts see it: his clan field, or for a
// prisoner the clan he was taken from.
int ScriptShozoku(const CBushou& b)
{
    // A held general's clan field contains the BUSHOU_HELD mark instead of a clan, so a prisoner's
    // clan has to come from homeDaimyou.
    if (b.daimyou == BUSHOU_HELD && b.status == BUSHOU_PRISONER)
        return b.homeDaimyou;
    return b.daimyou;
}

// Counts the generals at castle s on one side of the siege: the besiegers for true, the others
// there for false. The shiro field names the castle for both sides, so only the flag tells them
// apart. Generals with a negative daimyou count on neither side.
int CountBesiegers(int s, bool besieging)
{
    int n = 0;
    for (int b = 0; b < g_bushouCount; ++b) {
        const CBushou& g = g_bushou[b];
        if (g.daimyou >= 0 && g.shiro == s && ((g.flags & BUSHOU_FLAG_BESIEGING) != 0) == besieging)
            ++n;
    }
    return n;
}

}  // namespace

// Returns -1 at the end of the text, TOKEN_TOO_LONG for an oversized name, 1 when '[' comes next
// and 0 otherwise. In the last two cases pos is behind the token. At the end or on an oversized
// name, token keeps its old content, so callers must test the result first.
int CScriptVariables::ReadToken(const char* text, int& pos, CString& token)
{
    while (text[pos] == ' ')
        ++pos;
    if (text[pos] == '\0')
        return -1;
    const int start = pos;
    if (IsSingleToken(text[pos])) {
        token = CString(text + pos, 1);
        ++pos;
        // Blanks after a single-byte token are skipped here, so pos already stands on the next
        // token. Names do not do this.
        int look = pos;
        while (text[look] == ' ')
            ++look;
        pos = look;
        return text[look] == '[' ? 1 : 0;
    }
    while (text[pos] != '\0' && text[pos] != ' ' && !IsSingleToken(text[pos])) {
        // The second byte of a two-byte character can equal '[' or ']': "ー" is 81 5B in Shift-JIS,
        // and 5B is '['. Skipping both bytes together keeps such a name whole.
        if (IsLeadByte(static_cast<unsigned char>(text[pos]))) {
            ++pos;
            if (text[pos] == '\0')   // a final lead byte ends the token
                break;
        }
        ++pos;
    }
    if (pos - start > TOKEN_MAX)
        return TOKEN_TOO_LONG;
    token = CString(text + start, pos - start);
    // The bracket must touch the name. In "A [1]" the name ends at the blank, the result is 0 and
    // no index is read.
    return text[pos] == '[' ? 1 : 0;
}

// divideByZero is only ever set, not cleared, so the caller starts it at false and has to drop the
// returned 0.0 once it is true.
double CScriptVariables::ApplyOperator(int op, double left, double right, bool& divideByZero)
{
    switch (op) {
    case OP_PLUS: return left + right;
    case OP_MINUS: return left - right;
    case OP_TIMES: return left * right;
    case OP_DIVIDE:
        if (right == 0.0) {
            divideByZero = true;
            return 0.0;
        }
        return left / right;
    default: return right;
    }
}

namespace {

// Takes the text between a matching pair. For "(A(1)+2)*3" inner becomes "A(1)+2" and pos stands
// on '*'. On failure, that is another first token or a missing close, pos and inner are unchanged.
int ReadEnclosed(const char* text, int& pos, char open, char close, CString& inner)
{
    CString token;
    int p = pos;
    const int r = CScriptVariables::ReadToken(text, p, token);
    if (r < 0 || token.GetLength() != 1 || token[0] != open)
        return -1;
    // ReadToken skipped the blanks after the opening byte; they belong to the text.
    int q = p;
    // The walk back ends at the latest on the opening byte, which is not a blank.
    while (q > 0 && text[q - 1] == ' ')
        --q;
    // Counts only pairs opened inside, so the first close met at depth 0 is the partner of the
    // opening byte.
    int depth = 0;
    for (int i = q; text[i] != '\0'; ++i) {
        if (text[i] == open) {
            ++depth;
        } else if (text[i] == close) {
            if (depth == 0) {
                inner = CString(text + q, i - q);
                pos = i + 1;
                return 0;
            }
            --depth;
        }
    }
    return -1;
}

}  // namespace

int CScriptVariables::ReadParenText(const char* text, int& pos, CString& inner)
{
    return ReadEnclosed(text, pos, '(', ')', inner);
}

int CScriptVariables::ReadBracketText(const char* text, int& pos, CString& inner)
{
    return ReadEnclosed(text, pos, '[', ']', inner);
}

// The inner text is a full expression of its own, so arguments may contain further system names
// and arrays.
int CScriptVariables::ReadNumberArg(const char* text, int& pos, double& value)
{
    CString inner;
    if (ReadParenText(text, pos, inner) != 0)
        return EXPR_SYNTAX;
    return EvaluateExpression(inner, value);
}

// Reads a clan, castle or general as a 0-based table index. The text is first looked up as a
// scenario ID and only then evaluated as a 1-based number, so an ID wins over a variable of the
// same name. A general found by ID may give a negative index, which the caller has to handle.
int CScriptVariables::ReadIndexArg(const char* text, int& pos, int kind, int& index)
{
    CString inner;
    if (ReadParenText(text, pos, inner) != 0)
        return EXPR_SYNTAX;
    int id = -1;
    if (kind == ARG_DAIMYOU)
        id = g_idDictionary.DaimyouIdToNo(inner);
    else if (kind == ARG_SHIRO)
        id = g_idDictionary.ShiroIdToNo(inner);
    else
        id = g_idDictionary.BushouIdToNo(inner);
    if (id >= 0) {
        // For a general the dictionary gives his number, not his place in g_bushou, so it needs a
        // second look-up. Clan and castle numbers serve as indexes directly.
        index = kind == ARG_BUSHOU ? BushouNoToIndex(id) : id;
        return EXPR_OK;
    }
    double v = 0.0;
    const int code = EvaluateExpression(inner, v);
    if (code != EXPR_OK)
        return code;
    const int count = kind == ARG_DAIMYOU ? g_activeDaimyouCount : kind == ARG_SHIRO ? g_shiroCount : g_bushouCount;
    // Truncated before the step to base 0: 3.9 means entry 3, index 2, while 0.5 becomes -1 and is
    // refused.
    const double n = std::trunc(v) - 1.0;
    // Written as a negated range so that a NaN, which fails both comparisons, is refused too.
    if (!(n >= 0.0 && n < count))
        return EXPR_BAD_ARGUMENT;
    index = static_cast<int>(n);
    return EXPR_OK;
}

int CScriptVariables::ReadDaimyouArg(const char* text, int& pos, int& index)
{
    return ReadIndexArg(text, pos, ARG_DAIMYOU, index);
}

int CScriptVariables::ReadShiroArg(const char* text, int& pos, int& index)
{
    return ReadIndexArg(text, pos, ARG_SHIRO, index);
}

int CScriptVariables::ReadBushouArg(const char* text, int& pos, int& index)
{
    return ReadIndexArg(text, pos, ARG_BUSHOU, index);
}

// id is the row in kSystemNames, not a SystemName value. The argument is read first and moves pos
// behind it; then the switch reads the game state. Clans, castles and generals go back to the
// script as 1-based numbers, with 0 for none.
int CScriptVariables::EvaluateSystemName(int id, const char* text, int& pos, double& x)
{
    const SystemNameEntry& e = kSystemNames[id];
    double number = 0.0;
    int index = -1;
    if (e.arg == ARG_NUMBER) {
        // Any failure inside a number argument is reported as a syntax error, while the index
        // arguments below pass their own code on.
        if (ReadNumberArg(text, pos, number) != EXPR_OK)
            return EXPR_SYNTAX;
    } else if (e.arg != ARG_NONE) {
        const int code = ReadIndexArg(text, pos, e.arg, index);
        if (code != EXPR_OK)
            return code;
        // Only a general named by ID can get here without an index. The answer is 0 instead of an
        // error, and the cases below can use index without a test.
        if (e.arg == ARG_BUSHOU && index < 0) {
            x = 0.0;
            return EXPR_OK;
        }
    }
    const int heiUnit = g_heiUnit;
    auto livingCount = [](bool independentOnly) {
        int n = 0;
        for (int d = 0; d < g_activeDaimyouCount; ++d)
            if (IsLiving(d) && (!independentOnly || IsIndependent(d)))
                ++n;
        return n;
    };
    switch (e.id) {
    case SN_RANDOM: x = MsRand() / 32767.0; break;
    case SN_YEAR: x = g_year; break;
    case SN_MONTH: x = g_month; break;
    case SN_EDITION: x = 1; break;
    case SN_LIVING: x = livingCount(false); break;
    case SN_LIVING_INDEPENDENT: x = livingCount(true); break;
    case SN_RANK_KOKU:
    case SN_RANK_KOKU_INDEPENDENT:
    case SN_RANK_OWN_KOKU: {
        // Only the own-koku ranking leaves the vassals' castles out.
        CSortInt list = KokuRanking(e.id == SN_RANK_KOKU_INDEPENDENT, e.id != SN_RANK_OWN_KOKU);
        const double rank = std::trunc(number);
        // A rank beyond the number of ranked clans is an error; the random picks below reduce
        // their limit instead.
        if (!(rank >= 1.0 && rank <= list.GetCount()))
            return EXPR_SYNTAX;
        x = list.GetItem(static_cast<int>(rank) - 1) + 1;
        break;
    }
    case SN_RANDOM_DAIMYOU:
    case SN_RANDOM_INDEPENDENT: {
        // Candidates are collected first, so each has the same share of the draw whatever gaps
        // dead clans leave in the table.
        std::vector<int> candidates;
        for (int d = 0; d < g_activeDaimyouCount; ++d)
            if (IsLiving(d) && (e.id == SN_RANDOM_DAIMYOU || IsIndependent(d)))
                candidates.push_back(d);
        const int pick = PickRandom(static_cast<int>(candidates.size()));
        x = pick < 0 ? 0 : candidates[static_cast<size_t>(pick)] + 1;
        break;
    }
    case SN_RANDOM_TOP:
    case SN_RANDOM_TOP_INDEPENDENT: {
        const double n = std::trunc(number);
        if (!(n >= 1.0))
            return EXPR_SYNTAX;
        CSortInt list = KokuRanking(e.id == SN_RANDOM_TOP_INDEPENDENT, true);
        // With n = 5 and three ranked clans the draw is among three. The comparison is made in
        // double, so a huge n is not cast to int.
        const int top = n > list.GetCount() ? list.GetCount() : static_cast<int>(n);
        const int pick = PickRandom(top);
        x = pick < 0 ? 0 : list.GetItem(pick) + 1;
        break;
    }
    case SN_PLAYER:
        // A spectator, or a player index outside the active clans, gives 0.
        x = (g_spectator || g_playerDaimyou < 0 || g_playerDaimyou >= g_activeDaimyouCount) ? 0 : g_playerDaimyou + 1;
        break;
    case SN_SHIRO_BUSHOU: x = CountBesiegers(index, false); break;
    case SN_SHIRO_BESIEGERS: x = CountBesiegers(index, true); break;
    case SN_DAIMYOU_NO:
    case SN_SHIRO_NO:
    case SN_BUSHOU_NO: x = index + 1; break;
    case SN_SHIRO_OWNER: x = g_shiro[index].daimyou < 0 ? 0 : g_shiro[index].daimyou + 1; break;
    case SN_SHIRO_BESIEGER_DAIMYOU: {
        x = 0;
        for (int b = 0; b < g_bushouCount; ++b) {
            const CBushou& g = g_bushou[b];
            if (g.daimyou >= 0 && (g.flags & BUSHOU_FLAG_BESIEGING) && g.shiro == index) {
                int d = g.daimyou;
                // The first besieging general in table order decides. If his clan is a
                // DAIMYOU_SHINJUU one, the siege is credited to its master; the DAIMYOU_MAX test
                // guards the table access.
                if (d < DAIMYOU_MAX && g_daimyou[d].type == DAIMYOU_SHINJUU && g_daimyou[d].shuka >= 0)
                    d = g_daimyou[d].shuka;
                x = d + 1;
                break;
            }
        }
        break;
    }
    case SN_MASTER: {
        const CDaimyou& d = g_daimyou[index];
        // A clan without a master is its own: an independent clan at index 3 gives 4, not 0.
        x = (d.type == DAIMYOU_JUUZOKU || d.type == DAIMYOU_SHINJUU) && d.shuka >= 0 ? d.shuka + 1 : index + 1;
        break;
    }
    case SN_SHIRO_COUNT: x = CountShiro(index); break;
    case SN_OWN_SHIRO_COUNT: x = CountChokkatsuShiro(index); break;
    case SN_KOKU: x = SumKokudaka(index); break;
    case SN_OWN_KOKU: x = SumChokkatsuKokudaka(index); break;
    case SN_KEIZAI: x = SumKeizai(index); break;
    case SN_OWN_KEIZAI: x = SumChokkatsuKeizai(index); break;
    case SN_ASHIGARU: case SN_KIBA: case SN_TEPPOU:
    case SN_OWN_ASHIGARU: case SN_OWN_KIBA: case SN_OWN_TEPPOU: {
        int a = 0, k = 0, t = 0;
        // The sums deliver all three troop kinds in one call, and the id then picks the one asked
        // for.
        const bool own = e.id == SN_OWN_ASHIGARU || e.id == SN_OWN_KIBA || e.id == SN_OWN_TEPPOU;
        if (own)
            SumChokkatsuHeisuu(index, a, k, t);
        else
            SumHeisuu(index, a, k, t);
        const int v = (e.id == SN_ASHIGARU || e.id == SN_OWN_ASHIGARU) ? a
                    : (e.id == SN_KIBA || e.id == SN_OWN_KIBA) ? k : t;
        // Troops are stored in units of g_heiUnit: with a unit of 10, a stored 12 reads as 120.
        // Multiplying in double avoids an int overflow.
        x = static_cast<double>(v) * heiUnit;
        break;
    }
    case SN_JUUZOKU_COUNT:
    case SN_SHINJUU_COUNT: {
        const int type = e.id == SN_JUUZOKU_COUNT ? DAIMYOU_JUUZOKU : DAIMYOU_SHINJUU;
        int n = 0;
        for (int d = 0; d < g_activeDaimyouCount; ++d)
            if (g_daimyou[d].type == type && g_daimyou[d].shuka == index)
                ++n;
        x = n;
        break;
    }
    case SN_SHIKIN: x = g_daimyou[index].shikin; break;
    case SN_KOUKAI: x = g_daimyou[index].koukaiGijutsu; break;
    case SN_KOUZAN: x = g_daimyou[index].kouzanGijutsu / 10; break;
    case SN_TOUSHU: x = g_daimyou[index].toushu >= 0 ? g_daimyou[index].toushu + 1 : 0; break;
    case SN_TOUSHU_SHIRO: {
        const int t = g_daimyou[index].toushu;
        x = t >= 0 && t < g_bushouCount ? g_bushou[t].shiro + 1 : 0;
        break;
    }
    // A general whose shiro is -1 gives 0, the same "none" as elsewhere.
    case SN_BUSHOU_SHIRO: x = g_bushou[index].shiro + 1; break;
    case SN_BESIEGING: x = (g_bushou[index].flags & BUSHOU_FLAG_BESIEGING) ? 1 : 0; break;
    case SN_BUSHOU_DAIMYOU: {
        const int d = ScriptShozoku(g_bushou[index]);
        x = d < 0 ? 0 : d + 1;
        break;
    }
    case SN_DIRECT_BUSHOU_COUNT:
    case SN_BUSHOU_COUNT: {
        // A DAIMYOU_SHINJUU clan gets only its own generals under either name; other clans also
        // get those of the DAIMYOU_SHINJUU clans that serve them.
        const bool withVassals = e.id == SN_BUSHOU_COUNT && g_daimyou[index].type != DAIMYOU_SHINJUU;
        int n = 0;
        for (int b = 0; b < g_bushouCount; ++b) {
            const int d = g_bushou[b].daimyou;
            if (d == index)
                ++n;
            else if (withVassals && d >= 0 && d < DAIMYOU_MAX && g_daimyou[d].type == DAIMYOU_SHINJUU &&
                     g_daimyou[d].shuka == index)
                ++n;
        }
        x = n;
        break;
    }
    case SN_PRISONER_HOLDER:
    case SN_HOSTAGE_HOLDER: {
        const CBushou& g = g_bushou[index];
        const int kind = e.id == SN_PRISONER_HOLDER ? BUSHOU_PRISONER : BUSHOU_HOSTAGE;
        // All three tests are needed, so a general held in the other way, or not held, gives 0.
        x = g.daimyou == BUSHOU_HELD && g.status == kind && g.holderDaimyou >= 0 ? g.holderDaimyou + 1 : 0;
        break;
    }
    case SN_BUSHOU_ASHIGARU: x = static_cast<double>(g_bushou[index].ashigaruhei) * heiUnit; break;
    case SN_BUSHOU_KIBA: x = static_cast<double>(g_bushou[index].kibahei) * heiUnit; break;
    case SN_BUSHOU_TEPPOU: x = static_cast<double>(g_bushou[index].teppou) * heiUnit; break;
    case SN_UNIFIED: x = g_gameOver ? 1 : 0; break;
    }
    return EXPR_OK;
}

// Turns one token into a value, reading its argument or index from pos. System names come first,
// so a variable cannot hide one.
int CScriptVariables::EvaluateOperand(const CString& token, int bracket, const char* text, int& pos, double& x)
{
    if (const SystemNameEntry* e = FindSystemName(token))
        return EvaluateSystemName(static_cast<int>(e - kSystemNames), text, pos, x);
    if (bracket == 1 && !(token.GetLength() == 1 && IsSingleToken(token[0]))) {
        CString indexText;
        if (ReadBracketText(text, pos, indexText) != 0)
            return EXPR_SYNTAX;
        double index = 0.0;
        const int code = EvaluateExpression(indexText, index);
        if (code != EXPR_OK)
            return code;
        // The fraction is dropped, so 2.7 reads element 2, and the limit of ARRAY_INDEX_MAX + 1
        // lets fractions above the last index through to it. Testing before the cast keeps the int
        // in range.
        if (!(index >= 0.0 && index < ARRAY_INDEX_MAX + 1))
            return EXPR_BAD_ARGUMENT;
        x = GetArrayValue(token, static_cast<int>(index));
        return EXPR_OK;
    }
    // Number literals arrive here as well as variable names, and so does a '#' name that is
    // missing from the table.
    x = GetValue(token);
    return EXPR_OK;
}

// v holds the term being built, p the operator waiting for its right side, and the stack the left
// sides that must wait. For "2+3*4", 2 and '+' are pushed, v grows from 3 to 12, and the end folds
// to 14. value is written only on success.
int CScriptVariables::EvaluateExpression(const char* text, double& value)
{
    struct Entry {
        double value;
        int op;
        signed char depth;
    };
    // Arguments and indexes call this method again, so the level is counted in the object. The
    // destructor lowers it on every return path, errors included.
    struct Nesting {
        int& n;
        explicit Nesting(int& counter) : n(counter) { ++n; }
        ~Nesting() { --n; }
    } nesting(m_nesting);
    if (m_nesting > NESTING_MAX + 1)
        return EXPR_SYNTAX;

    Entry stack[STACK_MAX];
    int top = 0;
    double v = 0.0;
    int p = OP_NONE;
    // True while no value has been read at the start of the text or of a group.
    bool expect = true;
    int depth = 0;
    bool divideByZero = false;
    int pos = 0;
    CString token;

    // Joins the top entry with v, the stacked value on the left. False means a division by zero,
    // after which v is of no use.
    auto fold = [&]() {
        --top;
        v = ApplyOperator(stack[top].op, stack[top].value, v, divideByZero);
        return !divideByZero;
    };
    auto push = [&](int op) {
        if (top >= STACK_MAX)
            return false;
        stack[top++] = Entry{v, op, static_cast<signed char>(depth)};
        return true;
    };

    for (;;) {
        const int r = ReadToken(text, pos, token);
        if (r == TOKEN_TOO_LONG)
            return EXPR_SYNTAX;
        if (r < 0) {
            // Refuses an open group, an empty text and a trailing operator such as "3+".
            if (depth != 0 || expect || p != OP_NONE)
                return EXPR_SYNTAX;
            while (top > 0)
                if (!fold())
                    return EXPR_DIVIDE_BY_ZERO;
            value = v;
            return EXPR_OK;
        }
        const char c = token.GetLength() == 1 ? token[0] : '\0';
        if (c == '(') {
            if (!expect) {
                if (p == OP_NONE)
                    return EXPR_SYNTAX;
                // Folding an earlier plus or minus of this depth first keeps the order left to
                // right: in "9-2-(3)" the stack gets 7, not 2. Before '*' or '/' it stays, because
                // the product binds tighter.
                if ((p == OP_PLUS || p == OP_MINUS) && top > 0 && stack[top - 1].depth == depth)
                    if (!fold())
                        return EXPR_DIVIDE_BY_ZERO;
            }
            // The group's left side waits on the stack; at the start of a
            // text or group there is none.
            if (!expect && !push(p))
                return EXPR_SYNTAX;
            // An entry stores its depth in a signed char, so GROUP_DEPTH_MAX may not exceed 127.
            if (depth >= GROUP_DEPTH_MAX)
                return EXPR_SYNTAX;
            ++depth;
            expect = true;
            p = OP_NONE;
        } else if (c == ')') {
            // An empty group or one that ends in an operator is an error.
            if (depth == 0 || expect || p != OP_NONE)
                return EXPR_SYNTAX;
            // Entries of this depth belong to the closing group; those of the outer depth stay.
            while (top > 0 && stack[top - 1].depth == depth)
                if (!fold())
                    return EXPR_DIVIDE_BY_ZERO;
            --depth;
            // A waiting product is finished at once: in "2*(3+4)" the group gives 7 and the fold
            // 14. A waiting plus or minus stays, since "1+(2)*3" still has to multiply first.
            if (top > 0 && stack[top - 1].depth == depth &&
                (stack[top - 1].op == OP_TIMES || stack[top - 1].op == OP_DIVIDE))
                if (!fold())
                    return EXPR_DIVIDE_BY_ZERO;
        } else if (c == '+' || c == '-') {
            // A leading sign becomes 0 plus or minus the term, so "-2*3" is 0 - 6. Elsewhere a
            // sign after an operator, as in "2*-3", is an error.
            if (expect) {
                v = 0.0;
                expect = false;
            }
            if (p != OP_NONE)
                return EXPR_SYNTAX;
            p = c == '+' ? OP_PLUS : OP_MINUS;
        } else if (c == '*' || c == '/') {
            if (expect || p != OP_NONE)
                return EXPR_SYNTAX;
            p = c == '*' ? OP_TIMES : OP_DIVIDE;
        } else {
            double x = 0.0;
            const int code = EvaluateOperand(token, r, text, pos, x);
            if (code != EXPR_OK)
                return code;
            if (expect) {
                v = x;
                expect = false;
            } else if (p == OP_NONE) {
                // Two values with no operator between them, such as "2 3".
                return EXPR_SYNTAX;
            } else if (p == OP_TIMES || p == OP_DIVIDE) {
                // Products are applied at once and never wait for the next token, so "8/4*2" is 4.
                v = ApplyOperator(p, v, x, divideByZero);
                if (divideByZero)
                    return EXPR_DIVIDE_BY_ZERO;
            } else {
                // At most one plus or minus waits per depth: in "10-2-3" the second '-' first
                // folds 10-2 to 8, then 8 waits while v becomes 3, and the end gives 5.
                if (top > 0 && stack[top - 1].depth == depth)
                    if (!fold())
                        return EXPR_DIVIDE_BY_ZERO;
                if (!push(p))
                    return EXPR_SYNTAX;
                v = x;
            }
            p = OP_NONE;
        }
    }
}
