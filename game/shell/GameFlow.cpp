/*
 * Drives a month of the game as a chain of nested calls and keeps the clan ranking up to date
 * along the way. StartPhase prepares the world, draws a new clan order and runs the computer clans
 * up to the player's place. EndPhase runs the player's gundans and the remaining clans, then
 * starts the next phase or, after the last one, resolves the battles and advances the date.
 * g_orderPosition carries the stopping place from one half to the other, so the order must not
 * change between them. m_programEnded is tested after each clan's step and cuts the chain short.
 */
#include "GameFlow.h"

#include "ArmamentAI.h"
#include "BushouLifecycle.h"
#include "ClanIndexScope.h"
#include "DaimyouStats.h"
#include "DiplomacyAI.h"
#include "DomesticAI.h"
#include "GameDate.h"
#include "GameUi.h"
#include "MilitaryPhase.h"
#include "MonthEndRules.h"
#include "NewGame.h"
#include "PersonnelAI.h"
#include "Random.h"
#include "ShellGlobals.h"
#include "SortList.h"
#include "StrategyAI.h"
#include "TurnFlowUtil.h"
#include "WordAssign.h"
#include "World.h"
#include "WorldFormulas.h"
#include "WorldUtil.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

const char* const g_phaseNames[8] = {"イベント", "人事", "軍備", "外交", "内政", "戦略", "出陣", "通常"};

// The column is the button index shared with g_commandButtonIds and with the t tests in
// CommandText, so moving a command means changing those too. Row 0 and the unlisted places are
// null.
const char* const g_phaseCommands[7][12] = {
    {},
    {"捕虜処遇", "捕虜交換", "客将招請", "人質処遇"},
    {"徴兵", "鉄砲配備", "城普請", "城兵糧補充", "軍団編成", "軍団指示", "軍団所領", "軍団資産"},
    {"不戦同盟交渉", "従属要求", "臣従要求", "外交関係破棄", "独立", "主家鞍替", "従属志願", "臣従志願"},
    {"楽市楽座", "新田開墾", "鉱山開発", "交易船派遣", "交易船建造", "軍船建造", "鉄砲生産", "鉄砲購入"},
    {"陸路移動", "水路移動"},
    {"陸路出陣", "水路出陣"},
};

// Paired with the command columns by position; the ids are not in ascending order, so a button's
// index cannot be computed from its id.
const int g_commandButtonIds[12] = {1175, 1060, 1064, 1061, 1176, 1062, 1177, 1063, 1178, 1179, 1180, 1181};

namespace {

// Text of the koku format ("%d万%04d石" in the scenario's words) for a
// non-negative koku, as Format gives it: built directly when the format holds
// exactly those two conversions, else by Format.
class CKokuText {
public:
    explicit CKokuText(const CString& format) : m_format(format)
    {
        // For "%d万%04d石" the head is empty, the middle is 万 and the tail is 石. A third percent
        // sign, even an escaped one, turns the direct way off, because the pieces are copied as
        // they stand and would not be unescaped.
        const std::string f = static_cast<LPCSTR>(format);
        const size_t a = f.find('%');
        const size_t b = a == std::string::npos ? a : f.find('%', a + 1);
        m_direct = b != std::string::npos && f.compare(a, 2, "%d") == 0 && f.compare(b, 4, "%04d") == 0 &&
                   f.find('%', b + 1) == std::string::npos;
        if (m_direct) {
            m_head = f.substr(0, a);
            m_middle = f.substr(a + 2, b - a - 2);
            m_tail = f.substr(b + 4);
        }
    }
    std::string operator()(int koku) const
    {
        // A negative koku goes to Format because / and % both give negative parts, which the digit
        // arithmetic below cannot write.
        if (!m_direct || koku < 0) {
            CString text;
            text.Format(m_format, koku / 10000, koku % 10000);
            return static_cast<LPCSTR>(text);
        }
        // 1230045 koku gives 123 before the middle text and low = 45, written as 0045, so the
        // result is 123万0045石.
        const int low = koku % 10000;
        const char digits[4] = {static_cast<char>('0' + low / 1000), static_cast<char>('0' + low / 100 % 10),
                                static_cast<char>('0' + low / 10 % 10), static_cast<char>('0' + low % 10)};
        std::string text = m_head;
        text += std::to_string(koku / 10000);
        text += m_middle;
        text.append(digits, 4);
        text += m_tail;
        return text;
    }

private:
    CString m_format;
    bool m_direct = false;
    std::string m_head, m_middle, m_tail;
};

constexpr int kCmdPhaseEnd = 1008;
constexpr int kCmdFullDelegation = 1375;
constexpr int kWatcherLimit = 1000;

// A command's name with the scenario's words put in.
CString CommandText(int phase, int t, const char* name)
{
    // t counts from 0 within the phase's command row: 3 is 城兵糧補充 and 2 is 城普請. These get their own
    // replacements and skip the general chain below.
    if (phase == PHASE_GUNBI && t == 3)
        return ReplaceWordHyourou(ReplaceWordShiro(name));
    if (phase == PHASE_GUNBI && t == 2)
        return ReplaceWordShirofushin(name);
    if (phase == PHASE_SENRYAKU || phase == PHASE_SHUTSUJIN)
        return ReplaceWordRikuro(ReplaceWordSuiro(name));
    CString s = ReplaceWordKouekisen(name);
    s = ReplaceWordTeppouKounyuu(s);
    s = ReplaceWordTeppouSeisan(s);
    s = ReplaceWordTeppouHaibi(s);
    s = ReplaceWordKouekisen(s);
    s = ReplaceWordGunsen(s);
    s = ReplaceWordTeppou(s);
    s = ReplaceWordKaikon(s);
    s = ReplaceWordRakuichi(s);
    return ReplaceWordKouzanKaihatsu(s);
}

void ClearOrderMarks()
{
    // Clears the one bit and leaves the general's other flags as they are.
    for (int i = 0; i < g_bushouCount; ++i)
        g_bushou[i].flags &= static_cast<WORD>(~BUSHOU_FLAG_ORDERED);
}

}  // namespace

CGameFlow::CGameFlow()
    : m_personnelAI(new CPersonnelAI), m_armamentAI(new CArmamentAI), m_diplomacyAI(new CDiplomacyAI),
      m_domesticAI(new CDomesticAI), m_strategyAI(new CStrategyAI), m_militaryPhase(new CMilitaryPhase)
{
}

CGameFlow::~CGameFlow() = default;

// --- Game start -------------------------------------------------------------

void CGameFlow::SetupGame(bool benchmark)
{
    // The seed has to be set before SetupNewGame, so that random numbers drawn during the set-up
    // repeat from one benchmark to the next.
    if (benchmark)
        MsSrand(0);
    SetupNewGame();
    m_programEnded = m_exitRequested = false;
    m_playerLost = false;
    m_endingDaimyou = -1;
}

bool CGameFlow::EnterGame(int daimyou, bool benchmark)
{
    // Tested before anything is written, so a refusal leaves the clan table and the player modes
    // untouched.
    if (g_daimyouInitCount >= kWatcherLimit) {
        GameUi().Notice("大名家数がＭＡＸの場合は全自動モードは実行できません");
        return false;
    }
    // The watcher slot, appended in every case: its head stays -1.
    const int watcher = g_daimyouInitCount;
    g_daimyou[watcher] = CDaimyou();
    // The watcher slot is its own master. g_activeDaimyouCount is not raised here, so adding the
    // slot does not by itself give it a turn in the phase loops.
    g_daimyou[watcher].shuka = watcher;
    g_daimyouInitCount = g_daimyouCount = watcher + 1;
    // The order holds the acting clans only; the places after them stay
    // empty (nothing of an earlier game is left there).
    for (int i = g_activeDaimyouCount < 0 ? 0 : g_activeDaimyouCount; i < DAIMYOU_MAX; ++i)
        g_daimyouOrder[i] = -1;
    // Must come after the counts are raised, since the watcher is found as g_daimyouInitCount - 1:
    // with 5 clans the slot is 5, the count becomes 6 and a choice of -1 selects clan 5.
    SetPlayerModes(daimyou);
    if (daimyou < 0 && benchmark) {
        g_benchmarkRun = 1;
        m_colorByRanking = 1;
    }
    return true;
}

void CGameFlow::SetPlayerModes(int daimyou)
{
    const bool watch = daimyou < 0;
    g_playerDaimyou = g_viewDaimyou = watch ? g_daimyouInitCount - 1 : daimyou;
    g_fullDelegation = watch;
    g_spectator = watch;
}

void CGameFlow::BeginPlay(bool benchmark, int years)
{
    if (benchmark) {
        g_autoRunning = 1;
        g_autoStopRequest = 0;
        g_autoSkipEventMessages = 1;
        // The month end has to run before RunBenchmark, because RunPhasesUntil does nothing unless
        // the current phase lies between PHASE_JINJI and PHASE_SHUTSUJIN.
        ProcessMonthEnd();
        RunBenchmark(years);
        return;
    }
    ProcessMonthEnd();
}

void CGameFlow::ResumeLoadedGame()
{
    // The saved game restored the world, the phase and g_orderPosition: the
    // player's turn of that phase begins again, nothing of it runs twice.
    m_programEnded = m_exitRequested = false;
    // Recomputed so that EndPhase does not ask again whether to go on watching when the player's
    // clan had already fallen in the saved game.
    m_playerLost = g_playerDaimyou >= 0 && !IsDaimyouAlive(g_playerDaimyou) && !g_fullDelegation;
    // The lines of the game played before belong to another game.
    ShowLogText(CString());
    // The display steps are called one by one instead of through StartPhase, which would shuffle
    // the clans and run the first half again; the restored g_orderPosition is valid only in the
    // restored order.
    SetPhaseCommands(g_phase);
    UpdateCaption();
    UpdateDaimyouStats();
    GameUi().BeginPlayerTurn(g_phase);
}

bool CGameFlow::RunPhasesUntil(int endMonthIndex, int* months, bool benchmark)
{
    const int start = MonthIndex(g_year, g_month);
    bool reached = false;
    while (!g_gameOver && !m_programEnded && !m_exitRequested && g_phase >= PHASE_JINJI &&
           g_phase <= PHASE_SHUTSUJIN) {
        if (benchmark)
            GameUi().RedrawBeforePhaseEnd();
        // One call ends the current phase and runs the start of the next, so a whole month from
        // the personnel phase takes six calls.
        OnPhaseEnd();
        // The date moves on at the end of PHASE_SHUTSUJIN, so seeing PHASE_JINJI in the target
        // month means that the month end is done as well. The test comes after a phase end, so the
        // target must lie ahead of the starting month; RunMonths rejects counts below 1 for this
        // reason.
        if (g_phase == PHASE_JINJI && MonthIndex(g_year, g_month) == endMonthIndex) {
            reached = true;
            break;
        }
    }
    *months = MonthIndex(g_year, g_month) - start;
    return reached;
}

void CGameFlow::RunBenchmark(int years)
{
    // If DateAfterYears refuses the years, no phase runs and months stays 0, but the notice and
    // the program end still follow.
    int endYear = g_year, endMonth = g_month;
    int months = 0;
    // A steady clock, so a change of the system time during the run does not distort the speed.
    const auto started = std::chrono::steady_clock::now();
    if (DateAfterYears(years, endYear, endMonth))
        RunPhasesUntil(MonthIndex(endYear, endMonth), &months, true);
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - started);
    GameUi().Notice(FormatBenchmarkSpeed(static_cast<unsigned long>(elapsed.count()), months));
    m_programEnded = true;
    GameUi().EndProgram();
}

int CGameFlow::RunMonths(int months)
{
    if (months <= 0)
        return 0;
    int passed = 0;
    RunPhasesUntil(MonthIndex(g_year, g_month) + months, &passed, false);
    return passed;
}

void CGameFlow::OnExit()
{
    g_playerDaimyou = g_viewDaimyou = -1;
    m_playerLost = false;
    g_year = g_startYear;
    g_month = g_startMonth;
    // In this phase OnPhaseEnd does nothing and an automatic run stops, until a new game or a
    // loaded one sets the phase again.
    g_phase = PHASE_EVENT;
    ResetKuniViewCenters();
    GameUi().ReturnToStartMenu();
}

// --- Phase machine ------------------------------------------------------------

void CGameFlow::ShuffleDaimyouOrder()
{
    // With full delegation and 5 acting clans, places 0 to 3 are drawn at random and clan 4 takes
    // place 4.
    const int n = g_activeDaimyouCount;
    if (n <= 0)
        return;
    if (g_fullDelegation) {
        // The last clan of the table always acts last.
        MakeRandomOrder(g_daimyouOrder, n - 1);
        g_daimyouOrder[n - 1] = n - 1;
    } else {
        MakeRandomOrder(g_daimyouOrder, n);
    }
}

void CGameFlow::ShowLogText(const CString& text)
{
    m_logText = text;
    GameUi().ShowLog(m_logText);
}

void CGameFlow::RunDaimyouStep(int phase, int daimyou)
{
    switch (phase) {
    case PHASE_JINJI: m_personnelAI->RunDaimyou(daimyou); break;
    case PHASE_GUNBI: m_armamentAI->RunDaimyou(daimyou); break;
    case PHASE_GAIKOU: {
        // The text grows over the whole phase and StartPhase empties it. A greater length after
        // the step means this clan added something, and only then is the log shown again.
        const int before = m_diplomacyAI->m_text.GetLength();
        m_diplomacyAI->RunDaimyou(daimyou);
        if (m_diplomacyAI->m_text.GetLength() > before)
            ShowLogText(m_diplomacyAI->m_text);
        break;
    }
    case PHASE_NAISEI: m_domesticAI->RunDaimyou(daimyou); break;
    case PHASE_SENRYAKU: m_strategyAI->RunDaimyou(daimyou); break;
    case PHASE_SHUTSUJIN: m_militaryPhase->RunDaimyou(daimyou); break;
    default: break;
    }
}

void CGameFlow::RunPlayerGundan(int phase)
{
    for (int slot = 0; slot < GUNDAN_MAX; ++slot) {
        const CGundan& g = g_gundan[slot];
        // A gundanchou of -1 marks a slot without a leader, which is passed over like the slots of
        // other clans.
        if (g.gundanchou == -1 || g.daimyou != g_playerDaimyou)
            continue;
        // The personnel and diplomacy phases have no gundan step; EndPhase does not call this
        // function for them.
        switch (phase) {
        case PHASE_GUNBI: m_armamentAI->RunGundan(g_playerDaimyou, slot); break;
        case PHASE_NAISEI: m_domesticAI->RunGundan(g_playerDaimyou, slot); break;
        case PHASE_SENRYAKU: m_strategyAI->RunGundan(g_playerDaimyou, slot); break;
        case PHASE_SHUTSUJIN: m_militaryPhase->RunGundan(g_playerDaimyou, slot); break;
        default: break;
        }
    }
}

void CGameFlow::CheckGundanLeaders()
{
    for (int slot = 0; slot < GUNDAN_MAX; ++slot) {
        const int leader = g_gundan[slot].gundanchou;
        if (leader < 0 || leader >= g_bushouCount)
            continue;
        // The general's own record decides: a leader whose gundan field no longer names this slot
        // has left it, and the slot gets a successor.
        if (g_bushou[leader].gundan != slot) {
            // A copy on the stack, so the name handed over does not depend on what happens to the
            // general's record during the call.
            char name[sizeof g_bushou[leader].name];
            std::memcpy(name, g_bushou[leader].name, sizeof name);
            SucceedGundanchou(slot, name);
        }
    }
}

namespace {
// The personnel steps of one half of the phase run with the prisoners indexed.
class CPersonnelSteps {
public:
    // In phases other than PHASE_JINJI the pointer stays null and both ends do nothing. Pairing
    // BeginSteps with EndSteps through the object's lifetime also covers the early return in
    // RunSecondHalf.
    CPersonnelSteps(CPersonnelAI& ai, int phase) : m_ai(phase == PHASE_JINJI ? &ai : nullptr)
    {
        if (m_ai)
            m_ai->BeginSteps();
    }
    ~CPersonnelSteps()
    {
        if (m_ai)
            m_ai->EndSteps();
    }
    CPersonnelSteps(const CPersonnelSteps&) = delete;
    CPersonnelSteps& operator=(const CPersonnelSteps&) = delete;

private:
    CPersonnelAI* m_ai;
};

// The armament, domestic, strategy and sortie steps of the computer clans
// change no castle's owner, no general's clan and no vassal's master: one
// index of every clan's castles and generals serves a whole run of them.
bool IndexesClans(int phase)
{
    // If a step of one of these phases came to change an owner, a clan or a master, the clans
    // after it would work from a stale index; such a phase must be taken out here.
    return phase == PHASE_GUNBI || phase == PHASE_NAISEI || phase == PHASE_SENRYAKU || phase == PHASE_SHUTSUJIN;
}
}  // namespace

void CGameFlow::RunFirstHalf(int phase)
{
    CPersonnelSteps steps(*m_personnelAI, phase);
    // Made only for the phases that allow it and dropped on return, so the index of the first half
    // is gone before the player's turn begins.
    std::optional<CClanIndexSteps> index;
    if (IndexesClans(phase))
        index.emplace();
    int i = 0;
    for (; i < g_activeDaimyouCount; ++i) {
        const int c = g_daimyouOrder[i];
        // The player's own clan is not run here. When the viewed clan is not in the order, the
        // loop passes all acting clans and the position becomes g_activeDaimyouCount, which leaves
        // nothing for the second half.
        if (c == g_viewDaimyou)
            break;
        if (IsDaimyouAlive(c))
            RunDaimyouStep(phase, c);
        if (m_programEnded)
            break;
    }
    g_orderPosition = i;
}

void CGameFlow::RunSecondHalf(int phase)
{
    CPersonnelSteps steps(*m_personnelAI, phase);
    std::optional<CClanIndexSteps> index;
    if (IndexesClans(phase))
        index.emplace();
    // For the order 3, 0, 2, 1 and player clan 2, the first half runs 3 and 0 and stops at
    // position 2. The second half then starts at position 3 with clan 1; if full delegation was
    // switched on in between, it starts at position 2, so that the computer also plays clan 2.
    for (int i = g_fullDelegation ? g_orderPosition : g_orderPosition + 1; i < g_activeDaimyouCount; ++i) {
        const int c = g_daimyouOrder[i];
        if (IsDaimyouAlive(c))
            RunDaimyouStep(phase, c);
        if (m_programEnded)
            return;
    }
}

void CGameFlow::StartPhase(int phase)
{
    UpdateDaimyouStats();
    SetPhaseCommands(phase);
    if (phase == PHASE_SHUTSUJIN) {
        // Siege progress carries over into this phase only at castles whose houiBushouCount is not
        // zero.
        for (int i = 0; i < g_shiroCount; ++i)
            if (g_shiro[i].houiBushouCount == 0)
                g_shiro[i].siegeProgress = 0;
        g_gunsenTable.ClearDestinations();
    }
    // Set before UpdateCaption, which reads g_phase; SetPhaseCommands above gets the phase as an
    // argument.
    g_phase = phase;
    UpdateCaption();
    // Each phase has its own order, drawn before RunFirstHalf records a position in it.
    ShuffleDaimyouOrder();

    switch (phase) {
    case PHASE_GUNBI:
    case PHASE_NAISEI:
        // Copied before any clan acts in the phase, so the snapshot holds the castles as they
        // stood at its start.
        for (int i = 0; i < g_shiroCount; ++i)
            g_shiroSnapshot[i] = g_shiro[i];
        if (phase == PHASE_NAISEI)
            for (int i = 0; i < g_teppouKounyuuCount; ++i)
                g_teppouKounyuu[i].playerOrdered = 0;
        break;
    case PHASE_GAIKOU:
        ClearOrderMarks();
        // Also resets the length that RunDaimyouStep compares against.
        m_diplomacyAI->m_text.Empty();
        ShowLogText(m_diplomacyAI->m_text);
        break;
    case PHASE_SENRYAKU:
        for (int i = 0; i < g_shiroCount; ++i) {
            g_shiro[i].strategyMark = 0;
            g_shiro[i].arrivalCount = 0;
        }
        ClearOrderMarks();
        g_gunsenTable.ClearDestinations();
        break;
    case PHASE_SHUTSUJIN:
        ClearOrderMarks();
        break;
    default:
        break;
    }

    RunFirstHalf(phase);
    if (m_programEnded)
        return;

    // Worked out after the first half, so the limits reflect what the clans placed before the
    // player have already done. What is left starts equal to the limit.
    if (phase == PHASE_GUNBI) {
        CalcChoubeiKanouSuu(g_playerDaimyou, -1, g_choubeiKibaLimit, g_choubeiAshigaruLimit);
        g_choubeiKibaLeft = g_choubeiKibaLimit;
        g_choubeiAshigaruLeft = g_choubeiAshigaruLimit;
    } else if (phase == PHASE_GAIKOU) {
        // Cleared after the first half, so no mark set during those clans' steps reaches the
        // player's turn.
        std::memset(g_negotiatedThisTurn, 0, sizeof g_negotiatedThisTurn);
        g_allegianceChangedThisTurn = 0;
        CheckGundanLeaders();
    }
    GameUi().BeginPlayerTurn(phase);
    // The personnel steps move generals only: no castle changes hands or
    // koku and no clan its master, head or name, so the ranking shown at the
    // phase's start still holds.
    m_rankingKept = phase == PHASE_JINJI;
    UpdateDaimyouStats();
    m_rankingKept = false;
}

void CGameFlow::OnPhaseEnd()
{
    if (g_phase >= PHASE_JINJI && g_phase <= PHASE_SHUTSUJIN)
        EndPhase(g_phase);
}

void CGameFlow::EndPhase(int phase)
{
    // The player's gundans act before the clans placed after the player. PHASE_JINJI and
    // PHASE_GAIKOU have no such step.
    if (phase == PHASE_GUNBI || phase == PHASE_NAISEI || phase == PHASE_SENRYAKU || phase == PHASE_SHUTSUJIN)
        RunPlayerGundan(phase);
    RunSecondHalf(phase);
    if (m_programEnded)
        return;
    // Runs after the last clan's step: the diplomacy may have moved leaders out of their gundans,
    // and the strategy moves are carried out together once all clans have acted.
    if (phase == PHASE_GAIKOU)
        CheckGundanLeaders();
    else if (phase == PHASE_SENRYAKU)
        m_strategyAI->ExecuteMoves();

    if (phase < PHASE_SHUTSUJIN) {
        StartPhase(phase + 1);
        return;
    }

    // Battles wait until every living clan has had its sortie step, and they come before the test
    // below because they can destroy the player's clan.
    m_militaryPhase->ResolveBattles();
    ShowLogText(m_militaryPhase->reportText);
    if (!IsDaimyouAlive(g_playerDaimyou)) {
        // m_playerLost keeps the question from returning each month. It is cleared below while the
        // clan lives, so a later fall would be asked about again.
        if (!g_fullDelegation && !m_playerLost) {
            if (GameUi().AskYesNo("当家は滅亡しました。今後の経過を見ますか？", false) != IDYES) {
                m_programEnded = true;
                GameUi().EndProgram();
                return;
            }
            m_playerLost = true;
        }
    } else {
        m_playerLost = false;
    }
    // The date advances first, so the month end already works with the new month.
    AddMonths(g_year, g_month, 1);
    ProcessMonthEnd();
}

void CGameFlow::SetPhaseCommands(int phase)
{
    GamePhaseCommands view;
    // The table has rows for phases 0 to 6 only, so this test also guards the index; with phase 7
    // or in view-only mode no button is filled in.
    const bool any = phase >= 0 && phase < 7 && !g_viewOnly;
    for (int t = 0; t < 12; ++t) {
        const char* name = any ? g_phaseCommands[phase][t] : nullptr;
        if (!name)
            continue;
        GamePhaseCommands::Button& b = view.buttons[t];
        b.text = static_cast<LPCSTR>(CommandText(phase, t, name));
        b.visible = true;
        // Under full delegation the commands stay visible but cannot be pressed.
        b.enabled = !g_fullDelegation;
    }
    view.autoVisible = g_fullDelegation && !g_viewOnly;
    view.fundsVisible = !g_fullDelegation;
    if (!g_viewOnly) {
        view.menu.push_back({"フェイズ終了(&E)", kCmdPhaseEnd});
        if (!g_fullDelegation) {
            view.menu.push_back({"", 0});
            for (int t = 0; any && t < 12; ++t) {
                if (!g_phaseCommands[phase][t])
                    continue;
                CString item;
                // The number follows the button index: 鉄砲配備 at t = 1 becomes 鉄砲配備(&2) and sends id
                // 1060.
                item.Format("%s(&%d)", g_phaseCommands[phase][t], t + 1);
                view.menu.push_back({static_cast<LPCSTR>(item), g_commandButtonIds[t]});
            }
            view.menu.push_back({"", 0});
            view.menu.push_back({"CPUに完全委任(&C)", kCmdFullDelegation});
        }
    }
    GameUi().ShowPhaseCommands(view);
}

void CGameFlow::UpdateCaption()
{
    GameCaption caption;
    if (g_viewOnly) {
        caption.text = "閲覧専用";
    } else {
        // A phase outside the name table shows the name of the month end instead of reading past
        // the array.
        const int p = g_phase >= 0 && g_phase < 8 ? g_phase : PHASE_EVENT;
        caption.text = std::string(g_phaseNames[p]) + "フェイズ";
    }
    if (g_phase == PHASE_SHUTSUJIN) {
        caption.top = RGB(170, 126, 91);
        caption.bottom = RGB(112, 79, 53);
    } else {
        caption.top = RGB(130, 150, 150);
        caption.bottom = RGB(82, 97, 97);
    }
    caption.textColor = RGB(255, 255, 255);
    GameUi().ShowCaption(caption);
}

void CGameFlow::UpdateDaimyouStats()
{
    // The owners' sums serve the first call after the month end kept them.
    const bool kept = m_ownerSumsKept && m_ownerSums.Made();
    // Cleared before the early returns, so a call that shows nothing new still uses the sums up;
    // later calls, when castles may have changed, walk the castles again.
    m_ownerSumsKept = false;
    if (!m_statsEnabled)
        return;
    if (m_rankingKept) {
        GameUi().ShowClanRanking(m_rankingRows);
        return;
    }
    for (auto& row : g_daimyouStats)
        row[0] = row[1] = row[2] = 0;
    // Each clan's top (its master when a vassal) looked up once, not once
    // per castle.
    int topOf[DAIMYOU_MAX];
    bool vassalOf[DAIMYOU_MAX];
    for (int c = 0; c < DAIMYOU_MAX; ++c) {
        vassalOf[c] = g_daimyou[c].type == DAIMYOU_SHINJUU;
        topOf[c] = vassalOf[c] ? g_daimyou[c].shuka : c;
    }
    // Sums of whole numbers (wrapping as the per-castle sums would): the
    // owners' sums kept by the month end give what the castles give.
    auto add = [](int& to, unsigned v) { to = static_cast<int>(static_cast<unsigned>(to) + v); };
    // Column 0 counts the clan's own castles, column 1 their koku, and column 2 is the ranking
    // key, which includes the vassals. A castle of 30000 koku held by clan 4, vassal of clan 1,
    // adds 30000 to columns 1 and 2 of clan 4 and to column 2 of clan 1. Only the direct master is
    // credited, not a master's master.
    auto addOwner = [&](int o, unsigned castles, unsigned koku) {
        add(g_daimyouStats[o][0], castles);
        add(g_daimyouStats[o][1], koku);
        const int top = topOf[o];
        // A vassal's shuka is used as an index, so a value outside the table is skipped.
        if (top >= 0 && top < DAIMYOU_MAX)
            add(g_daimyouStats[top][2], koku);
        if (vassalOf[o] && top != o)
            add(g_daimyouStats[o][2], koku);
    };
    if (kept) {
        for (int o = 0; o < DAIMYOU_MAX; ++o)
            if (m_ownerSums.castles[static_cast<size_t>(o)] != 0)
                addOwner(o, m_ownerSums.castles[static_cast<size_t>(o)], m_ownerSums.koku[static_cast<size_t>(o)]);
    } else {
        for (int i = 0; i < g_shiroCount; ++i) {
            const int o = g_shiro[i].daimyou;
            if (o >= 0 && o < DAIMYOU_MAX)
                addOwner(o, 1, static_cast<unsigned>(g_shiro[i].kokudaka));
        }
    }

    // Flat pairs of key and clan, living clans only: keys 50000 and 80000 for clans 0 and 2 give
    // 50000, 0, 80000, 2.
    std::vector<int> input;
    input.reserve(2 * static_cast<size_t>(std::max(0, std::min(g_activeDaimyouCount, DAIMYOU_MAX))));
    for (int c = 0; c < g_activeDaimyouCount && c < DAIMYOU_MAX; ++c) {
        if (!IsDaimyouAlive(c))
            continue;
        input.push_back(g_daimyouStats[c][2]);
        input.push_back(c);
    }
    // The exchange sort is slow on a long list with equal keys, and its order
    // of equal keys is its own: a list ranked before keeps its order.
    if (input != m_rankingInput) {
        const int count = static_cast<int>(input.size() / 2);
        CSortList list(count);
        for (int i = 0; i < count; ++i) {
            list.keys[i] = input[2 * static_cast<size_t>(i)];
            list.values[i] = input[2 * static_cast<size_t>(i) + 1];
        }
        list.SortTopLarge();
        m_rankingOrder.assign(list.values, list.values + count);
        // Moved after the sort has read it; input must not be used below this line.
        m_rankingInput = std::move(input);
    }

    // Every field of every row is set (the rows keep their texts' room); a
    // row's koku text is made again only where its koku or the format
    // changed since it was made.
    const int ranked = static_cast<int>(m_rankingOrder.size());
    std::vector<GameClanRow>& rows = m_rankingRows;
    rows.resize(static_cast<size_t>(ranked));
    const CString format = ReplaceWordKoku("%d万%04d石");
    if (format != m_rankingKokuFormat) {
        m_rankingKokuFormat = format;
        // Emptying the list makes the resize below refill it with LLONG_MIN, so every text is made
        // again in the new format.
        m_rankingKoku.clear();
    }
    // LLONG_MIN lies outside the range of int, so a new row never matches its koku and gets its
    // text. The list must keep the same length as the rows.
    m_rankingKoku.resize(static_cast<size_t>(ranked), LLONG_MIN);
    const CKokuText kokuText(format);
    for (int r = 0; r < ranked; ++r) {
        const int c = m_rankingOrder[static_cast<size_t>(r)];
        GameClanRow& row = rows[static_cast<size_t>(r)];
        row.daimyou = c;
        row.name = g_daimyou[c].name;
        // Image 11 is for a vassal at any rank, 0 to 9 for the first ten ranks, and 10 for the
        // rest.
        row.image = g_daimyou[c].type == DAIMYOU_SHINJUU ? 11 : r < 10 ? r : 10;
        const int koku = g_daimyouStats[c][2];
        // Kept by rank, not by clan: when another clan moves into the row with the same koku, the
        // old text still fits, since it depends on the koku and the format alone.
        long long& made = m_rankingKoku[static_cast<size_t>(r)];
        if (made != koku) {
            row.kokudaka = kokuText(koku);
            made = koku;
        }
    }
    GameUi().ShowClanRanking(rows);
}
