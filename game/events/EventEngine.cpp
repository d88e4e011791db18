/*
 * Carries out a scenario's scripted events on the shared world tables. Conditional events go from
 * RunConditionEvents through RunConditionEventLoop, which may repeat one, to RunConditionEvent,
 * which checks the conditions, executes the happenings and sends a subroutine call back through
 * the same loop. Timed events draw the provinces they hit into a table that later events consult,
 * then change the castles, generals or weather there. Changes take effect at once and script
 * variables are shared, so the order of events, conditions and happenings decides the result.
 */
#include "EventEngine.h"

#include "ConditionalEvent.h"
#include "CtrlDulMap.h"
#include "EventChoice.h"
#include "GameUi.h"
#include "BushouLifecycle.h"
#include "GeneralPlacement.h"
#include "Random.h"
#include "Rounding.h"
#include "ScenarioEvent.h"
#include "Treaties.h"
#include "IdDictionary.h"
#include "ScenarioTables.h"
#include "ScriptVariables.h"
#include "ShellGlobals.h"
#include "WordAssign.h"
#include "World.h"
#include "WorldUtil.h"
#include "SavedGame.h"
#include "TradeShipPlan.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

const char* const kBadVariableName = "条件イベント(No.%d : %s)で、変数名(%s)が不適切です";

// Condition codes that the engine treats specially.
enum {
    COND_DAINYUU = 6,
    COND_QUESTION_YES = 47,
    COND_QUESTION_NO = 48,
};

// Happening codes carried out here.
enum {
    HAP_DAINYUU = 0,
    HAP_ADD = 1,
    HAP_BUSHOU_KAIMEI = 2,
    HAP_SHIRO_KAIMEI = 3,
    HAP_DAIMYOU_KAIMEI = 4,
    HAP_DOKURITSU = 5,
    HAP_SANKA_DOKURITSU = 6,
    HAP_BUSHOU_DEAD = 7,
    HAP_BUSHOU_APPEAR = 8,
    HAP_SHUKUTEKI = 9,
    HAP_KYOUSEI_SHUKUTEKI = 10,
    HAP_NOT_SHUKUTEKI = 11,
    HAP_SHUKUTEKI_ALL = 12,
    HAP_NOT_SHUKUTEKI_ALL = 13,
    HAP_FUSEN_DOUMEI = 14,
    HAP_JUUZOKU = 15,
    HAP_SHINJUU = 16,
    HAP_HEIDON = 17,
    HAP_HEIDON2 = 18,
    // ExecuteHappening subtracts the first code of a group from the type to get the kind for
    // ChangeTroops: 20 - 19 and 23 - 22 both give 1, the horsemen. The codes in a group must
    // therefore stay consecutive and in this order.
    HAP_BUSHOU_ASHIGARU_PLUS = 19,
    HAP_BUSHOU_KIBA_PLUS = 20,
    HAP_BUSHOU_TEPPOU_PLUS = 21,
    HAP_DAIMYOU_ASHIGARU_PLUS = 22,
    HAP_DAIMYOU_KIBA_PLUS = 23,
    HAP_DAIMYOU_TEPPOU_PLUS = 24,
    HAP_BUSHOU_PARAM_COPY = 25,
    HAP_SHIRO_MAX_LEVEL = 26,
    HAP_SHIRO_MAX_KOKUDAKA = 27,
    HAP_SHIRO_MAX_KEIZAI = 28,
    HAP_SHIRO_MAX_KOUZAN = 29,
    HAP_SHIRO_LEVEL_PLUS = 30,         // 30 .. 37: one castle's value
    HAP_SHIRO_KOUEKISEN_PLUS = 37,
    HAP_DAIMYOU_SHIRO_LEVEL_PLUS = 38,  // 38 .. 45: the same for a clan's castles
    HAP_DAIMYOU_KOUEKISEN_PLUS = 45,
    HAP_KOUDOU_NORMAL = 46,            // 46 .. 48: behaviour codes 0 .. 2
    HAP_KOUDOU_NOATTACK = 48,
    HAP_BUSHOU_SHOZOKU_CHANGE = 49,
    HAP_SHIRO_SHOZOKU_CHANGE = 50,
    HAP_SEASON_EVENT = 51,
    HAP_SHIRO_TYPE_CHANGE = 52,
    HAP_TETTAI1 = 53,
    HAP_TETTAI2 = 54,
    HAP_TETTAI3 = 55,
    HAP_BUSHOU_SOUZOKU_DAIMYO = 56,
    HAP_BUSHOU_INIT_SHIRO = 57,
    HAP_BUSHOU_KEISHOU = 58,
    HAP_TOUSHU_CHANGE = 59,
    HAP_DAIMYOU_SHIKIN = 60,
    HAP_BUSHOU_MOVE = 61,
    HAP_GAME_END = 62,
    HAP_GAME_END2 = 63,
    HAP_SUBROUTINE_CALL = 64,
    HAP_SAVE_READ_ONLY_DATA = 65,
    HAP_QUESTION_MULTI = 66,
    HAP_INPUT_NUMBER = 67,
};

// Only the TOUSHU_EXTINCT mark ends a clan. One whose head is TOUSHU_NONE still exists, so it can
// own castles while it has no leader.
bool Exists(int d) { return g_daimyou[d].toushu != TOUSHU_EXTINCT; }

// The owner, or its master when the owner is a vassal.
int LiftedOwner(int owner)
{
    // Goes up one level, and only for DAIMYOU_SHINJUU; the castle of a DAIMYOU_JUUZOKU clan stays
    // its own. A negative owner is returned before it can index g_daimyou.
    if (owner < 0 || g_daimyou[owner].type != DAIMYOU_SHINJUU)
        return owner;
    return g_daimyou[owner].shuka;
}

bool HeldBy(int shiro, int d)
{
    const int owner = g_shiro[shiro].daimyou;
    return owner == d || LiftedOwner(owner) == d;
}

// Follows the routes out of a's castles and stops at the first that ends at a castle of b. HeldBy
// counts a vassal's castles for its master at both ends. Routes are read from a's side only, so
// the answer for a and b swapped agrees where routes are entered at both castles.
bool Neighbours(int a, int b)
{
    for (int s = 0; s < g_shiroCount; ++s) {
        if (!HeldBy(s, a))
            continue;
        for (int k = 0; k < SHIRO_ROUTE_SLOTS; ++k) {
            const int t = g_shiroInit[s].route[k];
            // Routes fill the slots from the front, so the first negative entry ends the list.
            if (t < 0)
                break;
            if (t < g_shiroCount && HeldBy(t, b))
                return true;
        }
    }
    return false;
}

// Castle owner tests: 1 owner only, 2 a vassal owner lifted, 3 a subordinate
// or vassal owner lifted.
bool OwnedBy(int shiro, int d, int mode)
{
    const int owner = g_shiro[shiro].daimyou;
    if (owner == d)
        return true;
    if (owner < 0 || mode == 1)
        return false;
    const int type = g_daimyou[owner].type;
    // For a castle of a DAIMYOU_JUUZOKU clan whose master is d, modes 1 and 2 answer no and mode 3
    // yes; for a DAIMYOU_SHINJUU clan, modes 2 and 3 both answer yes.
    if (type == DAIMYOU_SHINJUU || (mode == 3 && type == DAIMYOU_JUUZOKU))
        return g_daimyou[owner].shuka == d;
    return false;
}

// The general's clan as the scripts see it: a held general counts for the
// clan he was taken from.
int ScriptShozoku(const CBushou& b)
{
    return b.daimyou == BUSHOU_HELD ? b.homeDaimyou : b.daimyou;
}

bool IsToushu(int b)
{
    // The clan field also carries marks such as BUSHOU_GONE and BUSHOU_HELD, hence the range test
    // before it is used as an index.
    const int d = g_bushou[b].daimyou;
    return d >= 0 && d < DAIMYOU_MAX && g_daimyou[d].toushu == b;
}

bool HasAppeared(int bushouNo)
{
    // Reads the scenario record, not the map: the bit tells that the general has come into play,
    // not that he is still there. Condition 31 joins both questions to find one who appeared and
    // is gone. A number outside the table counts as not appeared.
    return bushouNo >= 0 && bushouNo < g_bushouInitCount && (g_bushouInit[bushouNo].birthKind & 0x80) != 0;
}

// Copies a name into a fixed field, cut on a character boundary.
void CopyName(char* field, size_t size, const char* text)
{
    size_t n = 0;
    const size_t limit = size - 1;
    while (text[n] != '\0') {
        const unsigned char c = static_cast<unsigned char>(text[n]);
        // Bytes 0x81 to 0x9F and from 0xE0 up lead a two-byte Shift-JIS character. With an 8-byte
        // field, 7 bytes are usable: three such characters take 6, a fourth would need 8, so the
        // copy ends at 6 and leaves no half character.
        const size_t width = ((c >= 0x81 && c <= 0x9F) || c >= 0xE0) && text[n + 1] != '\0' ? 2 : 1;
        if (n + width > limit)
            break;
        n += width;
    }
    // Clearing the whole field supplies the terminator and removes the tail of a longer old name.
    // The text must not lie inside the field, as it would be wiped before the copy.
    std::memset(field, 0, size);
    std::memcpy(field, text, n);
}

bool IsDependent(int d)
{
    return g_daimyou[d].type == DAIMYOU_JUUZOKU || g_daimyou[d].type == DAIMYOU_SHINJUU;
}

// Both relation codes between x and y.
void SetBothCodes(int x, int y, int code)
{
    // Each clan keeps its own row of relations, so a pair is written from both sides; otherwise
    // the answer would depend on which clan is asked.
    g_daimyou[x].SetRelation(y, code);
    g_daimyou[y].SetRelation(x, code);
}

void SetBothHolds(int x, int y, int months)
{
    g_daimyou[x].SetRelationHold(y, months);
    g_daimyou[y].SetRelationHold(x, months);
}

// The seven abilities, from a general on the map or a scenario record.
template <class From>
void CopyAbilities(CBushou& to, const From& from)
{
    to.buyuu = from.buyuu;
    to.seiji = from.seiji;
    to.chibou = from.chibou;
    to.yasenTousotsu = from.yasenTousotsu;
    to.suigunTousotsu = from.suigunTousotsu;
    to.yashin = from.yashin;
    to.chuusei = from.chuusei;
}

void EndEnmity(int x, int y)
{
    // The code returns to REL_NOTHING only if it is enmity now, so an alliance survives. Permanent
    // holds are lifted side by side whatever the code is, while a hold of some months runs on.
    if (RelationCode(g_daimyou[x].relation[y]) == REL_SHUKUTEKI)
        SetBothCodes(x, y, REL_NOTHING);
    if (RelationHold(g_daimyou[x].relation[y]) == REL_HOLD_PERMANENT)
        g_daimyou[x].SetRelationHold(y, 0);
    if (RelationHold(g_daimyou[y].relation[x]) == REL_HOLD_PERMANENT)
        g_daimyou[y].SetRelationHold(x, 0);
}

// A change of troops by trunc(amount) / heiUnit, limited to 0 .. the kind's
// limit (guns: the foot soldiers).
void ChangeTroops(CBushou& b, int kind, double amount)
{
    const int heiUnit = g_heiUnit > 0 ? g_heiUnit : 1;
    // The fields count units of heiUnit, and both truncations go toward zero: with a unit of 100,
    // an amount of 250 adds 2, -250 takes away 2 and 99 changes nothing. The limits are in the
    // same units, here 50 for foot soldiers and 20 for horsemen.
    const double units = std::trunc(std::trunc(amount) / heiUnit);
    short* field = kind == 0 ? &b.ashigaruhei : kind == 1 ? &b.kibahei : &b.teppou;
    const double limit = kind == 0 ? 5000 / heiUnit : kind == 1 ? 2000 / heiUnit : b.ashigaruhei;
    double v = *field + units;
    v = v < 0 ? 0 : v > limit ? limit : v;
    *field = static_cast<short>(v);
}

// A script value held within lo .. hi; not a number counts as 0.
double Clamp(double v, double lo, double hi)
{
    // NaN fails both comparisons below and would reach the callers' integer casts, whose result is
    // then undefined. The 0 put in its place is still held to the range, so NaN with limits 1 and
    // 10 gives 1.
    if (std::isnan(v))
        v = 0.0;
    return v < lo ? lo : v > hi ? hi : v;
}

// The level caps: provisions above the level's limit are cut first, then
// the garrison.
void ApplyLevelCaps(CShiro& c)
{
    const int heiUnit = g_heiUnit > 0 ? g_heiUnit : 1;
    // With level 5, a g_shiroHyourouMax of 1000 and a unit of 10, provisions are cut to 5000 and
    // the garrison to 5 * 100 / 10 = 50. The products are taken in long long so that they cannot
    // overflow an int. Lower values stay as they are, so a rise in level adds nothing.
    const long long hyourouCap = static_cast<long long>(c.level) * g_shiroHyourouMax;
    if (c.hyourou > hyourouCap)
        c.hyourou = ClampToInt(hyourouCap);
    const long long shubiheiCap = static_cast<long long>(c.level) * (g_shiroHyourouMax / 10) / heiUnit;
    if (c.shubihei > shubiheiCap)
        c.shubihei = static_cast<short>(shubiheiCap);
}

// One castle's value changed by a script amount (happenings 30 .. 37, by
// their offset from 30), limited to 0 .. the value's maximum.
void ChangeShiroValue(int s, int kind, double v)
{
    CShiro& c = g_shiro[s];
    const SHIRO_INIT& init = g_shiroInit[s];
    const int heiUnit = g_heiUnit > 0 ? g_heiUnit : 1;
    // An infinite amount becomes plus or minus 1e18 and NaN becomes 0 before anything is added, so
    // the limits below work on ordinary numbers.
    const double t = std::trunc(Clamp(v, -1e18, 1e18));
    switch (kind) {
    case 0: {
        // The level stops at 1, not 0: level 3 with an amount of -5 ends at 1. Garrison and
        // provisions must then be cut, since their caps depend on the level.
        double level = std::min(c.level + t, static_cast<double>(init.maxLevel));
        c.level = static_cast<BYTE>(Clamp(level, 1, 255));
        ApplyLevelCaps(c);
        break;
    }
    case 1: c.kokudaka = static_cast<int>(Clamp(c.kokudaka + t, 0, init.maxKokudaka)); break;
    case 2: c.keizai = static_cast<short>(Clamp(c.keizai + t, 0, init.maxKeizai)); break;
    case 3: c.kouzan = static_cast<short>(Clamp(c.kouzan + t, 0, init.maxKouzan)); break;
    // This value is stored in tenths, so 1000 stands for 100. It starts from v rather than the
    // truncated t to keep the first decimal: an amount of 2.5 adds 25.
    case 4: c.minshuu = static_cast<short>(Clamp(c.minshuu + std::trunc(Clamp(v, -1e18, 1e18) * 10), 0, 1000)); break;
    case 5: {
        // The cap is also held to 32767 because the garrison is a short; a high level and a small
        // unit could allow more than the field can store.
        const double cap = std::min(32767.0, static_cast<double>(c.level) * (g_shiroHyourouMax / 10) / heiUnit);
        c.shubihei = static_cast<short>(Clamp(c.shubihei + std::trunc(t / heiUnit), 0, std::trunc(cap)));
        break;
    }
    case 6: {
        const double cap = std::min(2147483647.0, static_cast<double>(c.level) * g_shiroHyourouMax);
        c.hyourou = static_cast<int>(Clamp(c.hyourou + t, 0, cap));
        break;
    }
    case 7:
        // Castles without a port ignore the request. Ships at sea are not touched and only the
        // idle ones are held to 0 .. 10: with 3 at sea and 2 idle, an amount of -5 leaves 3 and an
        // amount of 20 gives 13.
        if (init.flags & SHIRO_FLAG_PORT) {
            const int atSea = ShipsAtSea(s);
            c.kouekisen = static_cast<signed char>(atSea + Clamp(IdleShips(s) + t, 0, 10));
        }
        break;
    default: break;
    }
}

// Castle `s` passes to clan d: owner, corps, lord and the siege; with
// `occupants` also the generals inside and the ships in its port.
void TransferShiro(int s, int d, bool occupants)
{
    CShiro& c = g_shiro[s];
    // A castle that already belongs to d keeps its corps, lord and siege unchanged.
    if (c.daimyou == d)
        return;
    c.daimyou = static_cast<short>(d);
    c.gundan = -1;
    // A clan without a head gets the castle with no lord. Its mark is rewritten as TOUSHU_NONE, so
    // that Exists accepts it now that it owns a castle.
    if (g_daimyou[d].toushu < 0) {
        c.shireikan = -1;
        g_daimyou[d].toushu = TOUSHU_NONE;
    } else {
        c.shireikan = static_cast<short>(g_daimyou[d].toushu);
    }
    const int o = GetTopDaimyou(d);
    // A siege ends when the castle has passed to the besieger's own group or to one it stands with
    // at REL_FUSEN or better. Both sides are compared by their top clan, so a vassal is judged by
    // its master's relations.
    if (c.houiBushouCount != 0) {
        const int b = GetTopDaimyou(c.houiDaimyou);
        if (b == o || (b >= 0 && b < DAIMYOU_MAX && o >= 0 && RelationCode(g_daimyou[b].relation[o]) >= REL_FUSEN))
            LiftSiege(s);
    }
    // The merging of clans passes false here, because ExecuteHappening deals with all generals of
    // the absorbed clan itself once every castle has changed hands.
    if (!occupants)
        return;
    // Generals of a clan inside: the new owner's stay, the others go to the
    // nearest castle of their clan. Held generals stay with their holder.
    for (int i = 0; i < g_bushouCount; ++i) {
        CBushou& g = g_bushou[i];
        // A besieging general's shiro names the castle he is attacking, so he is not among those
        // inside. A negative clan leaves out the gone and the held.
        if (g.shiro != s || (g.flags & BUSHOU_FLAG_BESIEGING) || g.daimyou < 0)
            continue;
        if (!MoveBushouToShiro(i, s, true, true))
            g.daimyou = BUSHOU_GONE;
    }
    bool moved = false;
    // The count is taken once, so the loop covers just the entries there at the start. Compacting
    // waits until the loop is over, so that e keeps its meaning throughout.
    const int count = g_gunsenTable.m_count;
    for (int e = 0; e < count; ++e) {
        const GUNSEN_ENTRY& entry = g_gunsenTable.m_entries[e];
        if (entry.shiro != s || entry.ships <= 0 || GetTopDaimyou(entry.daimyou) == o)
            continue;
        g_gunsenTable.RelocateEntry(e, s);
        moved = true;
    }
    if (moved)
        g_gunsenTable.CheckAndCompact();
}

}  // namespace

CEventEngine::~CEventEngine() = default;

bool CEventEngine::IsInWindow(int startYear, int startMonth, int endYear, int endMonth)
{
    // Bit 0x80 in a month leaves that end open, and its year is then ignored; the low seven bits
    // are the month. Both ends are inclusive: a start of 1560/5 and an end of 1560/8 accept months
    // 5 to 8 of 1560.
    if (!(startMonth & 0x80) && (g_year < startYear || (g_year == startYear && g_month < (startMonth & 0x7F))))
        return false;
    if (!(endMonth & 0x80) && (g_year > endYear || (g_year == endYear && g_month > (endMonth & 0x7F))))
        return false;
    return true;
}

// Returns GAME_END_NONE or the last end request a happening made. Such a request does not stop the
// walk: the remaining events still run, and a later request replaces an earlier one.
int CEventEngine::RunConditionEvents()
{
    m_gameEndRequest = GAME_END_NONE;
    m_calls = 0;
    m_depthReported = m_callsReported = false;
    // While this is set, SlotOfBushouNo answers from a cached table. The table is kept in step
    // only inside this run, so lookups outside it go to BushouNoToIndex.
    m_running = true;
    m_slotsValid = false;
    for (int n = 0; n < static_cast<int>(g_conditionalEvents.size()) && n < g_conditionalEventCount; ++n) {
        const CConditionalEvent& e = *g_conditionalEvents[static_cast<size_t>(n)];
        // These tests apply to the walk from the top only. A subroutine call enters at
        // RunConditionEventLoop, so neither the fired mark nor the date window of the called event
        // is consulted.
        if ((e.flags & COND_FLAG_FIRED) && !(e.flags & COND_FLAG_REPEATABLE))
            continue;
        if (e.flags & COND_FLAG_SUBROUTINE)
            continue;
        if (!IsInWindow(e.startYear, e.startMonth, e.endYear, e.endMonth))
            continue;
        RunConditionEventLoop(n);
    }
    m_running = false;
    return m_gameEndRequest;
}

void CEventEngine::RunConditionEventLoop(int n)
{
    const CConditionalEvent& e = *g_conditionalEvents[static_cast<size_t>(n)];
    const int* count = nullptr;
    switch (e.loopType) {
    case 0: RunConditionEvent(n); return;
    case 1: count = &g_activeDaimyouCount; break;
    case 2: count = &g_shiroCount; break;
    case 3: count = &g_bushouCount; break;
    default: return;
    }
    // The count is read again before every pass: happenings may change it.
    for (int i = 0; i < *count; ++i) {
        // Script indices start at 1, so the pass with i = 0 stores 1, and ResolveOperand takes the
        // 1 off again. The fired mark set by the first pass does not stop the later ones.
        const CString variable = g_conditionalEvents[static_cast<size_t>(n)]->loopVariable;
        if (!variable.IsEmpty())
            g_scriptVariables.SetVariable(variable, i + 1);
        RunConditionEvent(n);
    }
}

void CEventEngine::RunConditionEvent(int n)
{
    if (!CheckEventConditions(n))
        return;
    CConditionalEvent& e = *g_conditionalEvents[static_cast<size_t>(n)];
    // Marked as soon as the conditions hold, before any happening runs, so the event counts as
    // fired even if its happenings fail. An event whose conditions fail stays unmarked and can be
    // tried again.
    e.flags |= COND_FLAG_FIRED;
    for (int h = 0; h < e.happeningCount && h < EVENT_HAPPENING_MAX; ++h) {
        const int call = ExecuteHappening(n, h);
        m_slotsValid = false;   // the happening may have changed the general table
        // A number of 0 or more is a subroutine event to run now. It finishes before the next
        // happening starts, so later happenings see what it changed.
        if (call < 0)
            continue;
        // Events may call themselves or each other, and this bound ends such a chain. Only the
        // call is dropped; the event's other happenings go on, and the notice appears once in a
        // run.
        if (m_depth >= SUBROUTINE_DEPTH_MAX) {
            if (!m_depthReported)
                EventNotice(n, "条件イベント(No.%d : %s)で、サブルーチンの呼び出しが深すぎます%s", "");
            m_depthReported = true;
            continue;
        }
        // Bounds the total of calls in a run, which the depth does not: an event looped over 500
        // generals with one call in each pass makes 500 calls, all of them at depth 1.
        if (m_calls >= SUBROUTINE_CALLS_MAX) {
            if (!m_callsReported)
                EventNotice(n, "条件イベント(No.%d : %s)で、今月のサブルーチンの呼び出し回数が上限を超えました%s", "");
            m_callsReported = true;
            continue;
        }
        ++m_depth;
        ++m_calls;
        RunConditionEventLoop(call);
        --m_depth;
    }
    // The message comes after the happenings, so the variables in its text show the values they
    // left behind. It is left out only when the game runs by itself and skipping is switched on.
    if (!e.message.IsEmpty() && !(g_autoRunning && g_autoSkipEventMessages))
        ShowEventMessage(n);
}

// Every format passed here must take the event number, the title and the detail, in that order and
// with matching types. Notices with no detail still end in %s and pass an empty text for it. The
// number is shown counted from 1.
void CEventEngine::EventNotice(int n, const char* format, const char* detail)
{
    CString text;
    text.Format(format, n + 1, g_conditionalEvents[static_cast<size_t>(n)]->title, detail);
    GameUi().Notice(text);
}

void CEventEngine::ReportEventError(int code, int n, const char* expression)
{
    static const char* const kMessages[] = {
        "条件イベント(No.%d : %s)で、数式(%s)が不適切です",
        "条件イベント(No.%d : %s)で、数式(%s)にゼロ除算が発生しました",
        "条件イベント(No.%d : %s)で、数式(%s)内の関数引数に不適切な値が指定されました",
    };
    // Codes 1 to 3 pick the text at code - 1, so 2 gives the message about division by zero. Other
    // codes show nothing.
    if (code >= 1 && code <= 3)
        EventNotice(n, kMessages[code - 1], expression);
}

void CEventEngine::ShowEventMessage(int n)
{
    const CConditionalEvent& e = *g_conditionalEvents[static_cast<size_t>(n)];
    // Variables are expanded in a copy, so the stored message keeps its placeholders and shows
    // fresh values the next time it appears.
    CString text = e.message;
    g_scriptVariables.ExpandMessageText(text);
    GameUi().EventMessage(e.title, text);
}

// A failure is reported to the player here, so callers only skip their own step and add no notice.
// The value may be used only when the result is true.
bool CEventEngine::Evaluate(int n, const CString& text, double& value)
{
    const int code = g_scriptVariables.EvaluateExpression(text, value);
    if (code == CScriptVariables::EXPR_OK)
        return true;
    ReportEventError(code, n, text);
    return false;
}

// The operand slots of conditions (clan A, clan B, castle A, general A) and
// of happenings (clans 1 and 2, castles 1 and 2, generals 1 and 2), in the
// order they are resolved.
const CEventEngine::OperandSlot CEventEngine::kConditionSlots[6] = {
    {EVARG_DAIMYOU1, OPERAND_DAIMYOU, "DaimyouA", "条件イベント(No.%d : %s)で、大名A指定変数(DaimyouA=%s)の値が不適切です"},
    {EVARG_DAIMYOU2, OPERAND_DAIMYOU, "DaimyouB", "条件イベント(No.%d : %s)で、大名B指定変数(DaimyouB=%s)の値が不適切です"},
    {EVARG_SHIRO1, OPERAND_SHIRO, "ShiroA", "条件イベント(No.%d : %s)で、城A指定変数(ShiroA=%s)の値が不適切です"},
    {0, OPERAND_SHIRO, nullptr, nullptr},
    {EVARG_BUSHOU1, OPERAND_BUSHOU, "BushouA", "条件イベント(No.%d : %s)で、武将A指定変数(BushouA=%s)の値が不適切です"},
    {0, OPERAND_BUSHOU, nullptr, nullptr},
};

// The position in this table is also the position in row.arg and in ops: 0 and 1 are clans, 2 and
// 3 castles, 4 and 5 generals. Reordering it would feed the happenings wrong operands. The rows
// with flag 0 in the condition table hold places that are not resolved.
const CEventEngine::OperandSlot CEventEngine::kHappeningSlots[6] = {
    {EVARG_DAIMYOU1, OPERAND_DAIMYOU, "Daimyou1", "条件イベント(No.%d : %s)で、大名1指定変数(Daimyou1=%s)の値が不適切です"},
    {EVARG_DAIMYOU2, OPERAND_DAIMYOU, "Daimyou2", "条件イベント(No.%d : %s)で、大名2指定変数(Daimyou2=%s)の値が不適切です"},
    {EVARG_SHIRO1, OPERAND_SHIRO, "Shiro1", "条件イベント(No.%d : %s)で、城1指定変数(Shiro1=%s)の値が不適切です"},
    {EVARG_SHIRO2, OPERAND_SHIRO, "Shiro2", "条件イベント(No.%d : %s)で、城2指定変数(Shiro2=%s)の値が不適切です"},
    {EVARG_BUSHOU1, OPERAND_BUSHOU, "Bushou1", "条件イベント(No.%d : %s)で、武将1指定変数(Bushou1=%s)の値が不適切です"},
    {EVARG_BUSHOU2, OPERAND_BUSHOU, "Bushou2", "条件イベント(No.%d : %s)で、武将2指定変数(Bushou2=%s)の値が不適切です"},
};

int CEventEngine::SlotOfBushouNo(int bushouNo)
{
    if (!m_running)
        return BushouNoToIndex(bushouNo);
    if (!m_slotsValid) {
        // One entry for each number a non-negative short can hold, -1 where no general has it. If
        // two slots share a number the lower one stays, because an entry is written only while it
        // is negative.
        m_slots.assign(32768, -1);
        for (int i = 0; i < g_bushouCount; ++i) {
            const int no = g_bushou[i].bushouNo;
            if (no >= 0 && m_slots[static_cast<size_t>(no)] < 0)
                m_slots[static_cast<size_t>(no)] = i;
        }
        m_slotsValid = true;
    }
    return bushouNo >= 0 && bushouNo < 32768 ? m_slots[static_cast<size_t>(bushouNo)] : -1;
}

bool CEventEngine::ResolveOperands(int n, const CEventCondition& row, int flags, const OperandSlot (&slots)[6],
                                   int (&ops)[6])
{
    // A slot the row's type does not ask for keeps the -1 its caller put there. The first operand
    // that fails ends the work, so a row gives at most one notice here.
    for (int i = 0; i < 6; ++i)
        if (slots[i].flag && (flags & slots[i].flag) &&
            !ResolveOperand(n, row.arg[i], slots[i].kind, slots[i].variable, slots[i].message, ops[i]))
            return false;
    return true;
}

bool CEventEngine::ResolveOperand(int n, short stored, OperandKind kind, const char* variable, const char* message,
                                  int& index)
{
    // A value written in the row is used as the index, except that a general's scenario number is
    // turned into his present slot. This succeeds even when he has none, so ops[4] and ops[5] can
    // be -1 and must be tested before use.
    if (stored != -1) {
        index = kind == OPERAND_BUSHOU ? SlotOfBushouNo(stored) : stored;
        return true;
    }
    const double v = g_scriptVariables.GetValue(variable);
    const int count = kind == OPERAND_DAIMYOU ? g_activeDaimyouCount : kind == OPERAND_SHIRO ? g_shiroCount : g_bushouCount;
    // The variable counts from 1 and its fraction is dropped: 3.7 gives index 2, while 0 gives -1
    // and is refused. NaN fails the range test too. For a general the variable means a slot in the
    // table, not his scenario number.
    const double i = std::trunc(v) - 1.0;
    if (i >= 0.0 && i < count) {
        index = static_cast<int>(i);
        return true;
    }
    EventNotice(n, message, FormatValue(v));
    return false;
}

int CEventEngine::ConditionValue(int n, const CEventCondition& c, int type, const int* ops, bool fromVariable,
                                 bool running)
{
    const int a = ops[0], b = ops[1], shiro = ops[2], bushou = ops[4];
    auto compare = [&](int op) {
        double x = 0.0, y = 0.0;
        // If either expression fails the comparison is false whatever the operator, so "not equal"
        // does not hold either. The second expression is not evaluated after the first has failed.
        if (!Evaluate(n, c.data1, x) || !Evaluate(n, c.data2, y))
            return false;
        switch (op) {
        case 0: return x == y;
        case 1: return x != y;
        case 2: return x > y;
        case 3: return x >= y;
        case 4: return x < y;
        default: return x <= y;
        }
    };
    // The types argument is a set of bits: 1 accepts DAIMYOU_JUUZOKU, 2 accepts DAIMYOU_SHINJUU
    // and 3 either. A want of -1 accepts any master.
    auto master = [&](int want, int types) {
        const CDaimyou& d = g_daimyou[a];
        const bool dependent = (types & 1 && d.type == DAIMYOU_JUUZOKU) || (types & 2 && d.type == DAIMYOU_SHINJUU);
        return dependent && (want < 0 || d.shuka == want);
    };
    const bool onMap = bushou >= 0;
    const CBushou* g = onMap ? &g_bushou[bushou] : nullptr;
    const bool atShiro = onMap && g->shiro == shiro && !(g->flags & BUSHOU_FLAG_BESIEGING);
    const bool exists = onMap && g->daimyou != BUSHOU_GONE;
    auto besieged = [&]() {
        for (int i = 0; i < g_bushouCount; ++i)
            if (g_bushou[i].daimyou >= 0 && (g_bushou[i].flags & BUSHOU_FLAG_BESIEGING) && g_bushou[i].shiro == shiro)
                return true;
        return false;
    };
    // Becomes -1 for a spectator or an invalid player clan. Condition 36 then holds for every
    // resolved clan and 37 for none.
    const int player = g_playerDaimyou >= 0 && g_playerDaimyou < g_activeDaimyouCount && !g_spectator ? g_playerDaimyou : -1;
    switch (type) {
    case 0: case 1: case 2: case 3: case 4: case 5: return compare(type);
    // An assignment acts at once, so the conditions after it see the new value. It hands back the
    // result so far, which leaves both the AND and the OR outcome as they were.
    case COND_DAINYUU: {
        double v = 0.0;
        if (Evaluate(n, c.data2, v) && !g_scriptVariables.SetVariable(c.data1, v))
            EventNotice(n, kBadVariableName, c.data1);
        return running;
    }
    case 7: return Exists(a) && g_daimyou[a].type == DAIMYOU_INDEPENDENT;
    case 8: return Exists(a) && master(-1, 3);
    case 9: return Exists(a) && master(-1, 1);
    case 10: return Exists(a) && master(-1, 2);
    case 11: return Exists(a) && master(b, 3);
    case 12: return Exists(a) && master(b, 1);
    case 13: return Exists(a) && master(b, 2);
    case 14: return Exists(a) && !master(b, 3);
    case 15: return Exists(a) && !master(b, 1);
    case 16: return Exists(a) && !master(b, 2);
    case 17: return Exists(a) && Exists(b) && RelationCode(g_daimyou[a].relation[b]) <= REL_NOTHING;
    case 18: return Exists(a) && Exists(b) && RelationCode(g_daimyou[a].relation[b]) > REL_NOTHING;
    case 19: return Exists(a) && Exists(b) && Neighbours(a, b);
    case 20: return Exists(a) && Exists(b) && !Neighbours(a, b);
    case 21: return !Exists(a);
    case 22: return Exists(a);
    case 23: return OwnedBy(shiro, a, 1);
    case 24: return OwnedBy(shiro, a, 2);
    case 25: return OwnedBy(shiro, a, 3);
    case 26: return !OwnedBy(shiro, a, 1);
    case 27: return !OwnedBy(shiro, a, 2);
    case 28: return !OwnedBy(shiro, a, 3);
    case 29: return exists;
    // These two need the scenario number written in the row, because a general who is not on the
    // map may have no slot. When the operand came from a variable there is no such number and both
    // are false.
    case 30: return !fromVariable && !HasAppeared(c.arg[4]);
    case 31: return !fromVariable && HasAppeared(c.arg[4]) && !exists;
    case 32: return onMap && ScriptShozoku(*g) == a;
    case 33: return onMap && IsToushu(bushou);
    case 34: return onMap && g_daimyou[a].toushu == bushou;
    case 35: return atShiro;
    case 36: return a != player;
    case 37: return a == player;
    case 38: return onMap && ScriptShozoku(*g) != player;
    // Without the test of player, a general whose clan number is -1 would count as belonging to a
    // player who is not there.
    case 39: return onMap && player >= 0 && ScriptShozoku(*g) == player;
    case 40: return besieged();
    case 41: return !besieged();
    // The negated tests treat an absent general in two ways: 38 and 42 are false when he has no
    // slot, while 43 to 46 are true.
    case 42: return onMap && ScriptShozoku(*g) != a;
    case 43: return !(onMap && IsToushu(bushou));
    case 44: return !(onMap && g_daimyou[a].toushu == bushou);
    case 45: return !atShiro;
    case 46: return !exists;
    // The question opens when the condition is reached, so its place in the list matters: under
    // AND, a condition that failed earlier keeps it from being asked. Conditions 47 and 48 each
    // open a question of their own.
    case COND_QUESTION_YES: return GameUi().AskYesNo(c.data2, false) == IDYES;
    case COND_QUESTION_NO: return GameUi().AskYesNo(c.data2, false) == IDNO;
    default: return false;
    }
}

bool CEventEngine::CheckEventConditions(int n)
{
    const CConditionalEvent& e = *g_conditionalEvents[static_cast<size_t>(n)];
    const bool orLogic = (e.flags & COND_FLAG_OR) != 0;
    // AND starts true and stops at the first failure; OR starts false and stops at the first
    // success. Conditions after the stop are not evaluated, and assignments among them are not
    // made.
    bool running = !orLogic;
    bool onlyAssignments = true;
    const int count = e.conditionCount < EVENT_CONDITION_MAX ? e.conditionCount : EVENT_CONDITION_MAX;
    for (int i = 0; i < count; ++i) {
        const CEventCondition& c = e.conditions[i];
        if (c.type != COND_DAINYUU)
            onlyAssignments = false;
        // An unknown type asks for no operands and then falls to the default in ConditionValue,
        // which is false.
        const int flags = c.type < CONDITION_TYPE_COUNT ? g_conditionTypes[c.type].flags : 0;
        int ops[6] = {-1, -1, -1, -1, -1, -1};
        const bool ok = ResolveOperands(n, c, flags, kConditionSlots, ops);
        if (!ok) {
            // No result; under AND the check fails, yet the next condition
            // is still evaluated before it stops.
            if (!orLogic)
                running = false;
            continue;
        }
        const bool value = ConditionValue(n, c, c.type, ops, c.arg[4] == -1, running) != 0;
        if (orLogic) {
            running = running || value;
            if (running)
                break;
        } else {
            running = running && value;
            if (!running)
                break;
        }
    }
    // An empty list, or one of assignments alone, tests nothing and lets the event go ahead. This
    // matters under OR, where running would still be false.
    if (onlyAssignments)
        return true;
    return running;
}

// Returns the number of the subroutine event to run next, or -1 for any other outcome, including a
// failed operand. The call itself is left to RunConditionEvent, which keeps the depth and call
// limits in one place.
int CEventEngine::ExecuteHappening(int n, int h)
{
    const CEventHappening& x = g_conditionalEvents[static_cast<size_t>(n)]->happenings[h];
    const int flags = x.type < HAPPENING_TYPE_COUNT ? g_happeningTypes[x.type].flags : 0;
    int ops[6] = {-1, -1, -1, -1, -1, -1};
    if (!ResolveOperands(n, x, flags, kHappeningSlots, ops))
        return -1;

    double v = 0.0;
    switch (x.type) {
    case HAP_DAINYUU:
    case HAP_ADD:
        if (!Evaluate(n, x.data2, v))
            break;
        if (!(x.type == HAP_DAINYUU ? g_scriptVariables.SetVariable(x.data1, v) : g_scriptVariables.AddVariable(x.data1, v)))
            EventNotice(n, kBadVariableName, x.data1);
        break;
    case HAP_BUSHOU_KAIMEI:
        if (ops[4] >= 0)
            CopyName(g_bushou[ops[4]].name, sizeof g_bushou[ops[4]].name, x.data1);
        break;
    case HAP_SHIRO_KAIMEI: CopyName(g_shiroInit[ops[2]].name, sizeof g_shiroInit[ops[2]].name, x.data1); break;
    case HAP_DAIMYOU_KAIMEI: CopyName(g_daimyou[ops[0]].name, sizeof g_daimyou[ops[0]].name, x.data1); break;
    case HAP_DOKURITSU:
        // An independent clan has no master to break away from.
        if (Exists(ops[0]) && IsDependent(ops[0]))
            DeclareDokuritsu(ops[0]);
        break;
    case HAP_SANKA_DOKURITSU:
        for (int d = 0; d < g_activeDaimyouCount; ++d)
            if (Exists(d) && IsDependent(d) && g_daimyou[d].shuka == ops[0])
                DeclareDokuritsu(d);
        break;
    case HAP_SHUKUTEKI:
    case HAP_KYOUSEI_SHUKUTEKI: {
        const int a = ops[0], b = ops[1];
        // An existing tie between the two is dissolved first: a bond of master and follower by
        // independence, an alliance of two independent clans by BreakRelation. The plain form then
        // sets enmity only where nothing is left between them; the forced form sets it in any
        // case, for example when one of them follows a third clan.
        if (IsDependent(a) && g_daimyou[a].shuka == b)
            DeclareDokuritsu(a);
        else if (IsDependent(b) && g_daimyou[b].shuka == a)
            DeclareDokuritsu(b);
        else if (!IsDependent(a) && !IsDependent(b) && RelationCode(g_daimyou[a].relation[b]) == REL_FUSEN)
            BreakRelation(a, b);
        if (x.type == HAP_KYOUSEI_SHUKUTEKI || RelationCode(g_daimyou[a].relation[b]) == REL_NOTHING)
            SetBothCodes(a, b, REL_SHUKUTEKI);
        SetBothHolds(a, b, REL_HOLD_PERMANENT);
        break;
    }
    case HAP_NOT_SHUKUTEKI: EndEnmity(ops[0], ops[1]); break;
    case HAP_SHUKUTEKI_ALL: {
        const int a = ops[0];
        if (IsDependent(a))
            DeclareDokuritsu(a);
        // Clan a has left its own master by now, and its followers break away as the loop reaches
        // them. Exists is not asked, so enmity is recorded with extinct clans too.
        for (int j = 0; j < g_activeDaimyouCount; ++j) {
            if (j == a)
                continue;
            if (IsDependent(j) && g_daimyou[j].shuka == a)
                DeclareDokuritsu(j);
            SetBothCodes(a, j, REL_SHUKUTEKI);
            SetBothHolds(a, j, REL_HOLD_PERMANENT);
        }
        break;
    }
    case HAP_NOT_SHUKUTEKI_ALL:
        for (int j = 0; j < g_activeDaimyouCount; ++j)
            if (j != ops[0])
                EndEnmity(ops[0], j);
        break;
    case HAP_FUSEN_DOUMEI: ConcludeFusenDoumei(ops[0], ops[1], true); break;
    case HAP_JUUZOKU: {
        const int a = ops[0], b = ops[1];
        // A clan that follows another cannot become a master here, and an existing bond of this
        // kind is left alone. Otherwise b leaves its present master, the pair is allied if needed,
        // and only then does b become subordinate. A DAIMYOU_SHINJUU follower of a takes the same
        // way and ends as DAIMYOU_JUUZOKU.
        if (IsDependent(a) || (g_daimyou[b].type == DAIMYOU_JUUZOKU && g_daimyou[b].shuka == a))
            break;
        if (IsDependent(b))
            DeclareDokuritsu(b);
        if (RelationCode(g_daimyou[a].relation[b]) != REL_FUSEN)
            ConcludeFusenDoumei(b, a, true);
        MakeJuuzoku(a, b, false);
        break;
    }
    case HAP_SHINJUU: {
        const int a = ops[0], b = ops[1];
        if (IsDependent(a) || (g_daimyou[b].type == DAIMYOU_SHINJUU && g_daimyou[b].shuka == a))
            break;
        if (IsDependent(b) && g_daimyou[b].shuka != a)
            DeclareDokuritsu(b);
        // The vassal bond is built in steps: alliance, subordination, then MakeShinjuu. A pair
        // already at REL_JUUZOKU_SHUKA goes straight to the last step. The relation is read again
        // below because the alliance may have changed it.
        const int code = RelationCode(g_daimyou[a].relation[b]);
        if (code != REL_FUSEN && code != REL_JUUZOKU_SHUKA)
            ConcludeFusenDoumei(b, a, true);
        if (RelationCode(g_daimyou[a].relation[b]) != REL_JUUZOKU_SHUKA)
            MakeJuuzoku(a, b, false);
        MakeShinjuu(a, b);
        break;
    }
    case HAP_BUSHOU_ASHIGARU_PLUS:
    case HAP_BUSHOU_KIBA_PLUS:
    case HAP_BUSHOU_TEPPOU_PLUS:
        if (ops[4] >= 0 && Evaluate(n, x.data1, v))
            ChangeTroops(g_bushou[ops[4]], x.type - HAP_BUSHOU_ASHIGARU_PLUS, v);
        break;
    case HAP_DAIMYOU_ASHIGARU_PLUS:
    case HAP_DAIMYOU_KIBA_PLUS:
    case HAP_DAIMYOU_TEPPOU_PLUS:
        if (!Evaluate(n, x.data1, v))
            break;
        // Each general gets the full amount; it is not shared out. Held generals carry BUSHOU_HELD
        // instead of the clan number and are left out.
        for (int b = 0; b < g_bushouCount; ++b)
            if (g_bushou[b].daimyou == ops[0])
                ChangeTroops(g_bushou[b], x.type - HAP_DAIMYOU_ASHIGARU_PLUS, v);
        break;
    case HAP_BUSHOU_PARAM_COPY: {
        if (ops[4] < 0)
            break;
        CBushou& to = g_bushou[ops[4]];
        // A source named by number is read from the scenario record, so he need not be on the map
        // and gives his scenario abilities, not his present ones. Only a source taken from a
        // variable is read from the live table.
        const int no = x.arg[5];
        if (no != -1) {
            if (no >= 0 && no < g_bushouInitCount)
                CopyAbilities(to, g_bushouInit[no]);
        } else if (ops[5] >= 0) {
            CopyAbilities(to, g_bushou[ops[5]]);
        }
        break;
    }
    case HAP_TOUSHU_CHANGE: {
        if (ops[4] < 0 || g_bushou[ops[4]].daimyou == BUSHOU_GONE)
            break;
        CBushou& b = g_bushou[ops[4]];
        // A prisoner or hostage returns to his home clan first, so he becomes head of that clan. A
        // general who still has no clan after this is passed over.
        if (b.daimyou == BUSHOU_HELD && (b.status == BUSHOU_PRISONER || b.status == BUSHOU_HOSTAGE))
            b.daimyou = b.homeDaimyou;
        if (b.daimyou >= 0)
            SetToushu(b.daimyou, ops[4], true);
        break;
    }
    case HAP_BUSHOU_APPEAR: {
        // Only a scenario general named in the row who waits off the map.
        const int no = x.arg[4];
        const int reserve = no == -1 ? -1 : MitoujouBushouNoToIndex(no);
        if (reserve < 0 || !AppearBushou(reserve, nullptr))
            break;
        // He has a slot only now that he has appeared. It is looked up directly because the cached
        // table of SlotOfBushouNo may date from before his arrival.
        const int slot = BushouNoToIndex(no);
        if (slot >= 0) {
            const int d = g_bushou[slot].daimyou;
            if (d >= 0 && d < DAIMYOU_MAX && g_daimyou[d].toushu < 0)
                SelectToushuSuccessor(d, true);
        }
        break;
    }
    case HAP_BUSHOU_DEAD:
        if (ops[4] >= 0)
            g_bushou[ops[4]].daimyou = BUSHOU_GONE;
        break;
    case HAP_QUESTION_MULTI:
    case HAP_INPUT_NUMBER: {
        double answer = 0.0;
        if (x.type == HAP_QUESTION_MULTI) {
            std::vector<std::string> parts = SplitChoiceText(x.data2);
            // The text holds the question first and the answers after it. The question is copied
            // out before the erase, so that only the answers remain in the list.
            const std::string question = parts.front();
            parts.erase(parts.begin());
            answer = GameUi().AskChoice(question.c_str(), parts);
        } else {
            CString question = x.data2;
            g_scriptVariables.ExpandMessageText(question);
            answer = GameUi().AskNumber(question);
        }
        if (!g_scriptVariables.SetVariable(x.data1, answer))
            EventNotice(n, kBadVariableName, x.data1);
        break;
    }
    case HAP_HEIDON:
    case HAP_HEIDON2: {
        const int a = ops[0], b = ops[1];
        if (!Exists(b))
            break;
        // Followers of clan 2 break away first, keeping their castles.
        for (int d = 0; d < g_activeDaimyouCount; ++d)
            if (Exists(d) && IsDependent(d) && g_daimyou[d].shuka == b)
                DeclareDokuritsu(d);
        bool passed = false;
        for (int s = 0; s < g_shiroCount; ++s)
            if (g_shiro[s].daimyou == b && a != b) {
                TransferShiro(s, a, false);
                passed = true;
            }
        if (passed && g_daimyou[a].toushu == TOUSHU_EXTINCT)
            g_daimyou[a].toushu = TOUSHU_NONE;
        // The castles already belong to clan 1 here. HAP_HEIDON removes the generals of clan 2,
        // while HAP_HEIDON2 takes them over and places them starting from the castle where they
        // stood; one who cannot be placed is lost.
        for (int i = 0; i < g_bushouCount; ++i) {
            CBushou& g = g_bushou[i];
            if (g.daimyou != b)
                continue;
            if (x.type == HAP_HEIDON) {
                g.daimyou = BUSHOU_GONE;
                continue;
            }
            g.daimyou = static_cast<short>(a);
            if (!MoveBushouToShiro(i, g.shiro, true, false))
                g.daimyou = BUSHOU_GONE;
        }
        g_daimyou[b].toushu = TOUSHU_EXTINCT;
        break;
    }
    case HAP_SHIRO_MAX_LEVEL:
    case HAP_SHIRO_MAX_KOKUDAKA:
    case HAP_SHIRO_MAX_KEIZAI:
    case HAP_SHIRO_MAX_KOUZAN: {
        if (!Evaluate(n, x.data1, v))
            break;
        const double t = std::trunc(Clamp(v, -1e18, 1e18));
        CShiro& c = g_shiro[ops[2]];
        SHIRO_INIT& init = g_shiroInit[ops[2]];
        if (x.type == HAP_SHIRO_MAX_LEVEL) {
            // A lower maximum pulls the present value down with it, but a higher one does not
            // raise it. A castle at level 8 with a new maximum of 5 drops to 5, and its provisions
            // and garrison are cut to match.
            init.maxLevel = static_cast<signed char>(Clamp(t, 1, 10));
            if (c.level > init.maxLevel) {
                c.level = static_cast<BYTE>(init.maxLevel);
                ApplyLevelCaps(c);
            }
        } else if (x.type == HAP_SHIRO_MAX_KOKUDAKA) {
            init.maxKokudaka = static_cast<int>(Clamp(t, 0, 2147483647.0));
            c.kokudaka = std::min(c.kokudaka, init.maxKokudaka);
        } else if (x.type == HAP_SHIRO_MAX_KEIZAI) {
            init.maxKeizai = static_cast<short>(Clamp(t, -32768, 32767));
            c.keizai = std::min(c.keizai, init.maxKeizai);
        } else {
            init.maxKouzan = static_cast<short>(Clamp(t, -32768, 32767));
            c.kouzan = std::min(c.kouzan, init.maxKouzan);
        }
        break;
    }
    case HAP_SHIRO_LEVEL_PLUS: case HAP_SHIRO_LEVEL_PLUS + 1: case HAP_SHIRO_LEVEL_PLUS + 2:
    case HAP_SHIRO_LEVEL_PLUS + 3: case HAP_SHIRO_LEVEL_PLUS + 4: case HAP_SHIRO_LEVEL_PLUS + 5:
    case HAP_SHIRO_LEVEL_PLUS + 6: case HAP_SHIRO_KOUEKISEN_PLUS:
        // The castle and clan groups list their values in the same order, so 33 - 30 and 41 - 38
        // both give kind 3, the kouzan case of ChangeShiroValue.
        if (Evaluate(n, x.data1, v))
            ChangeShiroValue(ops[2], x.type - HAP_SHIRO_LEVEL_PLUS, v);
        break;
    case HAP_DAIMYOU_SHIRO_LEVEL_PLUS: case HAP_DAIMYOU_SHIRO_LEVEL_PLUS + 1: case HAP_DAIMYOU_SHIRO_LEVEL_PLUS + 2:
    case HAP_DAIMYOU_SHIRO_LEVEL_PLUS + 3: case HAP_DAIMYOU_SHIRO_LEVEL_PLUS + 4: case HAP_DAIMYOU_SHIRO_LEVEL_PLUS + 5:
    case HAP_DAIMYOU_SHIRO_LEVEL_PLUS + 6: case HAP_DAIMYOU_KOUEKISEN_PLUS:
        // The expression is evaluated once for the whole clan and each castle gets the full
        // amount. Only castles the clan owns itself are changed, not those of its followers.
        if (!Evaluate(n, x.data1, v))
            break;
        for (int s = 0; s < g_shiroCount; ++s)
            if (g_shiro[s].daimyou == ops[0])
                ChangeShiroValue(s, x.type - HAP_DAIMYOU_SHIRO_LEVEL_PLUS, v);
        break;
    case HAP_KOUDOU_NORMAL: case HAP_KOUDOU_NORMAL + 1: case HAP_KOUDOU_NOATTACK: {
        BYTE& code = g_daimyou[ops[0]].code;
        // The code byte holds other settings as well, so only the behaviour bits are cleared and
        // replaced by 0, 1 or 2.
        code = static_cast<BYTE>((code & ~DAIMYOU_CODE_BEHAVIOUR_MASK) |
                                 ((x.type - HAP_KOUDOU_NORMAL) << DAIMYOU_CODE_BEHAVIOUR_SHIFT));
        break;
    }
    case HAP_BUSHOU_SHOZOKU_CHANGE: {
        const int d = ops[0], i = ops[4];
        if (i >= 0 && g_bushou[i].daimyou != d) {
            CBushou& g = g_bushou[i];
            // The old clan is kept aside because the field is overwritten before the move. If the
            // general led that clan, its head is cleared, or it would go on pointing at a man who
            // has left.
            const int former = g.daimyou;
            g.daimyou = static_cast<short>(d);
            g.status = BUSHOU_NORMAL;
            if (!MoveBushouToShiro(i, g.shiro, true, false))
                g.daimyou = BUSHOU_GONE;
            if (former >= 0 && former < DAIMYOU_MAX && g_daimyou[former].toushu == i)
                g_daimyou[former].toushu = TOUSHU_NONE;
        }
        // A general still waiting to appear has no slot on the map, so the block above passes him
        // by. His new clan is written to the waiting table instead.
        const int reserve = x.arg[4] == -1 ? -1 : MitoujouBushouNoToIndex(x.arg[4]);
        if (reserve >= 0)
            g_mitoujouBushou[reserve].daimyou = static_cast<short>(d);
        break;
    }
    case HAP_SHIRO_SHOZOKU_CHANGE: TransferShiro(ops[2], ops[0], true); break;
    case HAP_SEASON_EVENT: {
        // The date window is not checked on this path, so a script can set off a timed event
        // outside its period. The chances used are still those of the current month.
        const int a = g_idDictionary.EventIdToNo(x.data1);
        if (a < 0 || a >= g_scenarioEventCount || a >= SCENARIO_EVENT_MAX)
            break;
        // A fresh table of provinces hit: no relation to this month's runs.
        std::unique_ptr<BYTE[][250]> hits(new BYTE[SCENARIO_EVENT_MAX][250]());
        RunTimedEvent(a, hits.get());
        break;
    }
    case HAP_SHIRO_TYPE_CHANGE: {
        // The text is tried as an ID first and then as an expression counted from 1, so a result
        // of 3 selects type 2. EvaluateExpression is called directly so that a bad expression
        // gives the one notice below and not a second from Evaluate.
        int type = g_idDictionary.ShiroTypeIdToNo(x.data1);
        if (type < 0) {
            const int code = g_scriptVariables.EvaluateExpression(x.data1, v);
            const double t = code == CScriptVariables::EXPR_OK ? std::trunc(Clamp(v, -1e9, 1e9)) - 1 : -1;
            if (t < 0 || t >= g_shiroTypeCount) {
                EventNotice(n, "条件イベント(No.%d : %s)で、城タイプ値(%s)が不適切です", x.data1);
                break;
            }
            type = static_cast<int>(t);
        }
        g_shiroInit[ops[2]].shiroType = static_cast<short>(type);
        break;
    }
    case HAP_TETTAI1: LiftSiege(ops[2]); break;
    case HAP_TETTAI2: {
        // A vassal is matched by direct ownership, because the top clan of its castles is its
        // master. Any other clan is relieved together with the castles of the clans under it.
        const bool vassal = g_daimyou[ops[0]].type == DAIMYOU_SHINJUU;
        for (int s = 0; s < g_shiroCount; ++s) {
            const int owner = g_shiro[s].daimyou;
            if (vassal ? owner == ops[0] : GetTopDaimyou(owner) == ops[0])
                LiftSiege(s);
        }
        break;
    }
    case HAP_TETTAI3:
        for (int s = 0; s < g_shiroCount; ++s)
            if (g_shiro[s].houiDaimyou == ops[0])
                LiftSiege(s);
        break;
    case HAP_BUSHOU_SOUZOKU_DAIMYO:
    case HAP_BUSHOU_INIT_SHIRO:
    case HAP_BUSHOU_KEISHOU: {
        // The scenario record of general 1: as written, or of the general
        // in the Bushou1 slot when he has one.
        const int no = x.arg[4] != -1 ? x.arg[4] : (ops[4] >= 0 ? g_bushou[ops[4]].bushouNo : -1);
        if (no < 0 || no >= g_bushouInitCount)
            break;
        // Changes go to the scenario record, so a general already on the map keeps his present
        // clan and castle.
        BUSHOU_INIT& init = g_bushouInit[no];
        if (x.type == HAP_BUSHOU_SOUZOKU_DAIMYO) {
            init.daimyou = static_cast<short>(ops[0]);
        } else if (x.type == HAP_BUSHOU_INIT_SHIRO) {
            init.appearPlace = static_cast<short>(ops[2]);
            const int reserve = x.arg[4] == -1 ? -1 : MitoujouBushouNoToIndex(x.arg[4]);
            if (reserve >= 0)
                g_mitoujouBushou[reserve].sortieTarget = static_cast<short>(ops[2]);   // its appearance castle
        } else if (Evaluate(n, x.data1, v)) {
            // The inner limit removes NaN and infinities, the outer one fits the result to a
            // signed char: 200 is stored as 127.
            init.keishou = static_cast<signed char>(Clamp(std::trunc(Clamp(v, -1e9, 1e9)), -128, 127));
        }
        break;
    }
    case HAP_DAIMYOU_SHIKIN:
        // Sets the amount outright, where the PLUS happenings add to a value. The whole int range
        // is allowed, so it can be negative.
        if (Evaluate(n, x.data1, v))
            g_daimyou[ops[0]].shikin = static_cast<int>(Clamp(std::trunc(Clamp(v, -1e18, 1e18)), -2147483648.0, 2147483647.0));
        break;
    case HAP_BUSHOU_MOVE:
        if (ops[4] >= 0)
            MoveBushouToShiro(ops[4], ops[2], false, true);
        break;
    case HAP_SAVE_READ_ONLY_DATA: SaveViewOnly(); break;
    // Only noted here and returned at the end of the run. The second form returns a clan number
    // through the same field, so GAME_END_NONE and GAME_END_NO_UNIFICATION must be values that no
    // clan index takes.
    case HAP_GAME_END: m_gameEndRequest = GAME_END_NO_UNIFICATION; break;
    case HAP_GAME_END2: m_gameEndRequest = ops[0]; break;
    case HAP_SUBROUTINE_CALL: {
        const int call = g_idDictionary.ConditionalEventIdToNo(x.data1);
        if (call < 0 || call >= static_cast<int>(g_conditionalEvents.size())) {
            EventNotice(n, "条件イベント(No.%d : %s)で、呼び出し条件イベントID(%s)が不適切です", x.data1);
            return -1;
        }
        // Only flagged events may be called. RunConditionEvents passes over these, so a call is
        // the one way by which they run within the monthly walk.
        if (!(g_conditionalEvents[static_cast<size_t>(call)]->flags & COND_FLAG_SUBROUTINE)) {
            EventNotice(n, "条件イベント(No.%d : %s)で、呼び出し条件イベントID(%s)がサブルーチンではありません", x.data1);
            return -1;
        }
        return call;
    }
    default:
        break;
    }
    return -1;
}

// ---- Timed events ----------------------------------------------------------

namespace {

// Must equal the 250 written out in the parameter of RunTimedEvent and in the table made for
// HAP_SEASON_EVENT, since a row's length is part of the pointer type.
constexpr int KUNI_SLOTS = 250;

// A fresh draw of the effect factor, uniform in base - spread .. base + spread.
double DrawFactor(double base, double spread)
{
    // MsRand gives 0 .. 32767, so the quotient spans 0 .. 2 and the bracket -1 .. 1. With base 0.2
    // and spread 0.1 the factor lies between 0.1 and 0.3.
    return (MsRand() / 16383.5 - 1.0) * spread + base;
}

// value + trunc(value x t), limited in double before it becomes an integer.
double Changed(double value, double t, double lo, double hi)
{
    // The change is truncated toward zero: 105 with -0.1 loses 10, not 10.5, and becomes 95. Small
    // values may not move at all, as 5 with 0.1 shows, and 0 stays 0 at any rate.
    double r = value + std::trunc(value * t);
    if (r < lo)
        r = lo;
    if (r > hi)
        r = hi;
    return r;
}

int RegionOfKuni(int kuni)
{
    ZoDulMap::CCtrlDulMap& map = GetMapCtrl();
    // The -1 matches no region number in RunTimedEvent, so a province the map does not know is not
    // hit through its region.
    if (kuni < 0 || kuni >= map.m_KuniCount || !map.m_pKuni)
        return -1;
    return map.m_pKuni[kuni].Region;
}

void ApplyEffect(int kind, double base, double spread, const BYTE* hit)
{
    const int heiUnit = g_heiUnit > 0 ? g_heiUnit : 1;
    if (kind == EFFECT_HEI_SUU) {
        for (int b = 0; b < g_bushouCount; ++b) {
            CBushou& g = g_bushou[b];
            // A general is affected through the province of the castle in his shiro field, which
            // for a besieger is the castle he attacks.
            if (g.daimyou < 0 || g.shiro < 0 || g.shiro >= g_shiroCount || !hit[g_shiroInit[g.shiro].kuni])
                continue;
            // Foot soldiers and horsemen each get a draw of their own. Guns get none but are cut
            // to the number of foot soldiers, the same limit that ChangeTroops keeps.
            g.ashigaruhei = static_cast<short>(Changed(g.ashigaruhei, DrawFactor(base, spread), 0, 5000 / heiUnit));
            g.kibahei = static_cast<short>(Changed(g.kibahei, DrawFactor(base, spread), 0, 2000 / heiUnit));
            if (g.teppou > g.ashigaruhei)
                g.teppou = g.ashigaruhei;
        }
        return;
    }
    // Rates arrive multiplied by 0.0001, so an effectRate of 100 comes in as 0.01 and is scaled to
    // 1, one level. If either figure is already 1 or more, both are taken as levels without
    // scaling.
    if (kind == EFFECT_SHIRO_LEVEL && std::fabs(base) < 1.0 && std::fabs(spread) < 1.0) {
        // A file value of 1 means one level.
        base *= 100;
        spread *= 100;
    }
    for (int s = 0; s < g_shiroCount; ++s) {
        const SHIRO_INIT& init = g_shiroInit[s];
        if (!hit[init.kuni])
            continue;
        CShiro& c = g_shiro[s];
        const double levelCap = static_cast<double>(c.level);
        switch (kind) {
        case EFFECT_TETTAI: LiftSiege(s); break;
        case EFFECT_KOKUDAKA: c.kokudaka = static_cast<int>(Changed(c.kokudaka, DrawFactor(base, spread), 0, init.maxKokudaka)); break;
        case EFFECT_KEIZAI: c.keizai = static_cast<short>(Changed(c.keizai, DrawFactor(base, spread), 0, init.maxKeizai)); break;
        case EFFECT_KOUZAN: c.kouzan = static_cast<short>(Changed(c.kouzan, DrawFactor(base, spread), 0, init.maxKouzan)); break;
        case EFFECT_SHUUKAKU_RITSU: c.sakugara = static_cast<short>(Changed(c.sakugara, DrawFactor(base, spread), 0, 10000)); break;
        case EFFECT_SHIRO_LEVEL: {
            // Unlike the other effects this one adds a number of levels instead of a share of the
            // value. Rounding is away from zero at the half, so a draw of -1.5 takes off 2 levels,
            // though never below level 1.
            double level = c.level + RoundHalfAway(DrawFactor(base, spread));
            level = level < 1 ? 1 : level > init.maxLevel ? init.maxLevel : level;
            c.level = static_cast<BYTE>(level);
            ApplyLevelCaps(c);
            break;
        }
        case EFFECT_MINATO_KEIZAI:
            if (init.flags & SHIRO_FLAG_PORT)
                c.keizai = static_cast<short>(Changed(c.keizai, DrawFactor(base, spread), 0, init.maxKeizai));
            break;
        case EFFECT_MINSHUU_SHIJI: c.minshuu = static_cast<short>(Changed(c.minshuu, DrawFactor(base, spread), 0, 1000)); break;
        case EFFECT_SHUBIHEI_SUU:
            c.shubihei = static_cast<short>(Changed(c.shubihei, DrawFactor(base, spread), 0,
                                                    std::min(32767.0, levelCap * (g_shiroHyourouMax / 10) / heiUnit)));
            break;
        case EFFECT_HYOUROU:
            c.hyourou = static_cast<int>(Changed(c.hyourou, DrawFactor(base, spread), 0,
                                                 std::min(2147483647.0, levelCap * g_shiroHyourouMax)));
            break;
        default: break;
        }
    }
    // Lifting sieges disturbs the fleet table and the generals' places, so both are put in order
    // once after all castles are done. Siege progress is then cleared for every castle without
    // besiegers, not just for those hit.
    if (kind == EFFECT_TETTAI) {
        g_gunsenTable.CheckAndCompact();
        ValidateBushouLocations();
        for (int s = 0; s < g_shiroCount; ++s)
            if (g_shiro[s].houiBushouCount == 0)
                g_shiro[s].siegeProgress = 0;
    } else if (kind == EFFECT_TEPPOU_DISABLE) {
        // The castle loop above does nothing for this kind. The effect is one bit added to the
        // province's weather, with the other bits kept.
        for (int k = 0; k < g_kuniCount && k < KUNI_SLOTS; ++k)
            if (hit[k])
                g_weather[k] |= 0x02;
    }
}

}  // namespace

void CEventEngine::RunTimedEvents()
{
    static BYTE hits[SCENARIO_EVENT_MAX][KUNI_SLOTS];
    // The table outlives the call, so rows from an earlier run must be cleared or they would act
    // on this run's relations. Events run in table order, since an event looks at the rows of
    // those before it.
    std::memset(hits, 0, sizeof hits);
    for (int a = 0; a < g_scenarioEventCount && a < SCENARIO_EVENT_MAX; ++a) {
        const CScenarioEvent& e = g_scenarioEvents[a];
        if (IsInWindow(e.startYear, e.startMonth, e.endYear, e.endMonth))
            RunTimedEvent(a, hits);
    }
}

void CEventEngine::RunTimedEvent(int a, BYTE (*hits)[250])
{
    const CScenarioEvent& e = g_scenarioEvents[a];
    BYTE* row = hits[a];
    const int kuniCount = g_kuniCount < KUNI_SLOTS ? g_kuniCount : KUNI_SLOTS;
    BYTE marked[KUNI_SLOTS] = {};
    for (int r = 0; r < a; ++r) {
        // The earlier event r decides what is left for this one: 1 cancels it if r hit anything, 2
        // rules out the provinces r hit, and 3 rules out those r missed. A cancelled event returns
        // before any random number is drawn.
        const BYTE rel = g_scenarioEvents[r].relation[a];
        if (rel == 1) {
            for (int k = 0; k < KUNI_SLOTS; ++k)
                if (hits[r][k])
                    return;
        } else if (rel == 2 || rel == 3) {
            for (int k = 0; k < KUNI_SLOTS; ++k)
                if ((hits[r][k] != 0) == (rel == 2))
                    marked[k] = 1;
        }
    }
    // This draw is shared by all areas of the event, while drawHit makes a separate one for each.
    // chainRate sets the mixture: at 100 areas with equal chances are hit or spared together, at 0
    // each falls by itself.
    const double u = MsRand() / 32767.0;
    const double chain = e.chainRate / 100.0;
    const int month = g_month >= 1 && g_month <= 12 ? g_month - 1 : 0;
    auto drawHit = [&](int area) {
        const double d = MsRand() / 32767.0;
        // With chain 0.5, u 0.2 and d 0.6 the mixture is 0.4, so a chance of 5000 hits and one of
        // 3000 misses. A chance of 0 never hits, even when the mixture is 0, and 10000 always
        // does.
        const double mixed = u * chain + (1.0 - chain) * d;
        const int c = area < EVENT_AREA_MAX ? e.chance[month][area] : 0;
        return c == 10000 || (c != 0 && c / 10000.0 >= mixed);
    };
    bool any = false;
    if (e.areaKind == 0) {
        for (int k = 0; k < kuniCount; ++k) {
            if (marked[k] || !drawHit(k))
                continue;
            row[k] = 1;
            any = true;
        }
    } else {
        // One draw decides for the whole region, and then all its provinces that were not ruled
        // out are hit together.
        for (int g = 0; g < g_regionCount; ++g) {
            if (!drawHit(g))
                continue;
            for (int k = 0; k < kuniCount; ++k)
                if (!marked[k] && RegionOfKuni(k) == g) {
                    row[k] = 1;
                    any = true;
                }
        }
    }
    // An event that hits nothing opens no window and has no effect. Its empty row still counts for
    // the relations of later events.
    if (!any)
        return;
    // The window opens before the effects are applied, so the world still has its earlier values
    // while it is shown. An automatic run leaves out the window but not the effects.
    if (!g_autoRunning)
        GameUi().TimedEventWindow(a, row);
    // Rates are stored in ten-thousandths: 2500 becomes 0.25, a rise of a quarter. Effects apply
    // in order, so a second one on the same value starts from the result of the first.
    for (int i = 0; i < e.effectCount && i < EVENT_EFFECT_MAX; ++i)
        ApplyEffect(e.effectKind[i], e.effectRate[i] * 0.0001, e.effectVariation[i] * 0.0001, row);
}
