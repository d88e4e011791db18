/*
 * Plays the user from prepared answers and logs what the game asked or showed. The Push methods
 * fill first-in-first-out queues; an interface call builds one Entry, takes the front of its queue
 * if there is one, appends the entry and returns what it recorded. Answers must therefore be
 * queued before the game code runs, and the entries read afterwards. Several question kinds share
 * the answer queue, envoy visits share the value queue with hostage choices, and sieges share the
 * action queue with other battles, so pushes must follow the order in which the game will ask.
 */
#include "GameUiRecorder.h"

#include <functional>

void CGameUiRecorder::PushAnswer(int answer)
{
    m_answers.push_back(answer);
}

void CGameUiRecorder::PushPath(const std::string& path)
{
    m_paths.push_back(path);
}

void CGameUiRecorder::PushValue(int value)
{
    m_values.push_back(value);
}

void CGameUiRecorder::Reset()
{
    m_values.clear();
    m_crews.clear();
    m_entries.clear();
    m_answers.clear();
    m_paths.clear();
    m_numbers.clear();
    m_battleActions.clear();
    m_deployments.clear();
    m_navies.clear();
}

std::vector<std::string> CGameUiRecorder::Texts(Kind kind) const
{
    std::vector<std::string> texts;
    for (const Entry& e : m_entries)
        if (e.kind == kind)
            texts.push_back(e.text);
    return texts;
}

// The queued code is not compared with the buttons of the question at hand, so one answer too many
// or too few shifts those of all later questions.
int CGameUiRecorder::NextAnswer(int focused)
{
    if (m_answers.empty())
        return focused;
    const int answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

void CGameUiRecorder::Record(Kind kind, const char* text)
{
    // Kind and text must stay the first two members of Entry for this initialisation. Null becomes
    // an empty text because a std::string may not be built from a null pointer.
    Entry e{kind, text ? text : ""};
    e.answer = IDOK;
    m_entries.push_back(e);
}

// The focus picks the fallback: AskYesNo with focusNo true and an empty queue gives second, IDNO
// (7); with focusNo false it gives first, IDYES (6).
int CGameUiRecorder::Ask(Kind kind, const char* text, bool focusSecond, int first, int second)
{
    Entry e{kind, text ? text : ""};
    e.focusSecond = focusSecond;
    e.answer = NextAnswer(focusSecond ? second : first);
    m_entries.push_back(e);
    return e.answer;
}

void CGameUiRecorder::Notice(const char* text)
{
    Record(kNotice, text);
}

void CGameUiRecorder::DebugNotice(const char* text)
{
    Record(kDebugNotice, text);
}

int CGameUiRecorder::AskYesNo(const char* text, bool focusNo)
{
    return Ask(kYesNo, text, focusNo, IDYES, IDNO);
}

int CGameUiRecorder::AskOkCancel(const char* text, bool focusCancel)
{
    return Ask(kOkCancel, text, focusCancel, IDOK, IDCANCEL);
}

int CGameUiRecorder::AskRecruit(int reserveIndex, const char* question)
{
    Entry e{kRecruit, question ? question : ""};
    e.reserveIndex = reserveIndex;
    e.answer = NextAnswer(IDOK);
    m_entries.push_back(e);
    return e.answer;
}

// An empty queued path and an empty queue both end as IDCANCEL, but the queued one is used up,
// which lets a script cancel one choice and answer the next. On cancel *path is left untouched.
bool CGameUiRecorder::Choose(Kind kind, const GameFileChoice& choice, std::string* path)
{
    Entry e{kind, ""};
    e.file = choice;
    if (!m_paths.empty()) {
        e.path = m_paths.front();
        m_paths.pop_front();
    }
    e.answer = e.path.empty() ? IDCANCEL : IDOK;
    m_entries.push_back(e);
    if (e.answer != IDOK)
        return false;
    if (path)
        *path = e.path;
    return true;
}

bool CGameUiRecorder::ChooseOpenFile(const GameFileChoice& choice, std::string* path)
{
    return Choose(kOpenFile, choice, path);
}

bool CGameUiRecorder::ChooseSaveFile(const GameFileChoice& choice, std::string* path)
{
    return Choose(kSaveFile, choice, path);
}

// Overrides the default that would forward to Notice, so event texts are found under kEventMessage
// and not among the kNotice texts.
void CGameUiRecorder::EventMessage(const char* title, const char* text)
{
    Entry e{kEventMessage, text ? text : ""};
    e.title = title ? title : "";
    e.answer = IDOK;
    m_entries.push_back(e);
}

void CGameUiRecorder::TimedEventWindow(int event, const BYTE* hits)
{
    (void)hits;
    Entry e{kTimedEvent, ""};
    e.event = event;
    e.answer = IDOK;
    m_entries.push_back(e);
}

int CGameUiRecorder::AskEnvoyVisit(const char* caption, int mode, int daimyou, bool* hostage)
{
    Entry e{kEnvoyVisit, caption ? caption : ""};
    e.mode = mode;
    e.daimyou = daimyou;
    e.answer = NextAnswer(IDOK);
    // A queued value is taken in every mode and even on refusal, so a script needs one value per
    // visit to stay aligned.
    if (!m_values.empty()) {
        e.value = m_values.front();
        m_values.pop_front();
    }
    m_entries.push_back(e);
    // Only an accepted application can demand a hostage: IDOK in mode 3 with value 1 gives true,
    // while mode 1 with value 1, or IDCANCEL in mode 3, gives false.
    if (hostage)
        *hostage = e.answer == IDOK && mode >= 3 && e.value != 0;
    return e.answer;
}

int CGameUiRecorder::ChooseHostage(int daimyou, int* reserveIndex)
{
    Entry e{kChooseHostage, ""};
    e.daimyou = daimyou;
    e.value = -1;
    if (!m_values.empty()) {
        e.value = m_values.front();
        m_values.pop_front();
    }
    e.answer = NextAnswer(IDOK);
    m_entries.push_back(e);
    // The index is handed out even when the answer is a refusal; callers have to check the
    // returned code first.
    if (reserveIndex)
        *reserveIndex = e.value;
    return e.answer;
}

void CGameUiRecorder::ShowSurrender(int count, const int* bushou)
{
    Entry e{kSurrender, ""};
    if (bushou && count > 0)
        e.bushou.assign(bushou, bushou + count);
    e.answer = IDOK;
    m_entries.push_back(e);
}

// Unlike an empty path, an empty crew list that was queued still counts as chosen and returns
// true. Only an empty queue cancels, and then *chosen is not written.
bool CGameUiRecorder::ChooseBlockadeCrews(int shiro, std::vector<int>* chosen)
{
    Entry e{kBlockadeCrews, ""};
    e.shiro = shiro;
    e.answer = IDCANCEL;
    if (!m_crews.empty()) {
        e.bushou = m_crews.front();
        m_crews.pop_front();
        e.answer = IDOK;
        *chosen = e.bushou;
    }
    m_entries.push_back(e);
    return e.answer == IDOK;
}

void CGameUiRecorder::ShowBattleResults(const char* battles, const char* fates)
{
    Entry e{kBattleResults, battles ? battles : ""};
    e.fates = fates ? fates : "";
    e.answer = IDOK;
    m_entries.push_back(e);
}

int CGameUiRecorder::ChooseTaxLevel(const std::vector<signed char>& crops)
{
    Entry e{kHarvest, ""};
    e.crops = crops;
    // The level comes from the same queue as button codes, so a leftover IDYES would be read as
    // tax level 6. Without an answer the standard level 4 applies.
    e.answer = NextAnswer(4);
    m_entries.push_back(e);
    return e.answer;
}

void CGameUiRecorder::ShowIncomeReport(const GameIncomeReport& report)
{
    Entry e{kIncomeReport, report.daimyouName};
    e.answer = IDOK;
    e.report = report;
    m_entries.push_back(e);
}

void CGameUiRecorder::ShowTradeShipReturn(const std::vector<GameTradeShipRow>& rows)
{
    Entry e{kTradeShipReturn, ""};
    e.answer = IDOK;
    e.ships = rows;
    m_entries.push_back(e);
}

void CGameUiRecorder::ShowGunAcquired(const GameGunNotice& notice)
{
    Entry e{kGunAcquired, notice.text};
    e.answer = IDOK;
    e.gun = notice;
    m_entries.push_back(e);
}

namespace {

// Plays a battle to its end: the script's actions, then the default ones.
std::string PlayScript(IGameBattleTurns& battle, const std::vector<int>& script,
                       const std::function<bool()>& ended)
{
    std::string played;
    battle.Start();
    size_t next = 0;
    // The guard counts attempts, not turns played, so a battle that keeps refusing its default
    // action still leaves the loop after 100 tries.
    for (int guard = 0; guard < 100 && !ended(); ++guard) {
        const int action = next < script.size() ? script[next++] : battle.DefaultAction();
        // A refused action is dropped from the script and not logged: with script 1, 0 where 1 is
        // refused and 0 ends the battle, the returned text is "0".
        if (battle.Act(action)) {
            if (!played.empty())
                played += ',';
            played += std::to_string(action);
        }
    }
    return played;
}

}  // namespace

bool CGameUiRecorder::FightSiegeInPerson(IGameSiegeTurns& siege, GameSiegeResult* result)
{
    Entry e{kSiege, ""};
    e.shiro = siege.Shiro();
    e.answer = IDCANCEL;
    if (!m_battleActions.empty()) {
        // Copied, since pop_front destroys the queued script before it is played.
        const std::vector<int> script = m_battleActions.front();
        m_battleActions.pop_front();
        // A siege stops on Ended, which also covers a withdrawal or the end of the month, whereas
        // other battles stop once Result leaves -1.
        e.text = PlayScript(siege, script, [&] { return siege.Ended(); });
        siege.GetOutcome(result);
        e.value = result->outcome;
        e.answer = IDOK;
    }
    m_entries.push_back(e);
    return e.answer == IDOK;
}

bool CGameUiRecorder::FightBattleInPerson(int kind, IGameBattleTurns& battle)
{
    Entry e{kind == 0 ? kNavalBattle : kFieldBattle, ""};
    e.answer = IDCANCEL;
    // Marks a battle left to the computer; 0 would read as a draw.
    e.value = -1;
    if (!m_battleActions.empty()) {
        const std::vector<int> script = m_battleActions.front();
        m_battleActions.pop_front();
        e.text = PlayScript(battle, script, [&] { return battle.Result() != -1; });
        e.value = battle.Result();
        e.answer = IDOK;
    }
    m_entries.push_back(e);
    return e.answer == IDOK;
}

void CGameUiRecorder::PushDeployment(const std::vector<int>& vanguard, const std::vector<int>& second,
                                     int headquarters)
{
    GameDeployment d;
    d.lines[0] = vanguard;
    d.lines[1] = second;
    // The headquarters line always holds exactly one unit, while the other two may be empty.
    d.lines[2].push_back(headquarters);
    m_deployments.push_back(d);
}

bool CGameUiRecorder::DeployArmy(GameDeployment* deployment)
{
    Entry e{kDeploy, deployment->texts[0]};
    e.answer = IDCANCEL;
    if (!m_deployments.empty()) {
        for (int l = 0; l < 3; ++l) {
            deployment->lines[l] = m_deployments.front().lines[l];
            // The entry joins the three lines without marking their borders: lines {1, 2}, {3} and
            // {7} are recorded as 1, 2, 3, 7.
            e.bushou.insert(e.bushou.end(), deployment->lines[l].begin(), deployment->lines[l].end());
        }
        m_deployments.pop_front();
        e.answer = IDOK;
    }
    m_entries.push_back(e);
    return e.answer == IDOK;
}

void CGameUiRecorder::PushSeaFightNavy(int ships, const std::vector<int>& generals)
{
    m_navies.emplace_back(ships, generals);
}

bool CGameUiRecorder::ChooseSeaFightNavy(int shiro, bool withGarrison, int* ships, std::vector<int>* generals)
{
    // The text carries the withGarrison flag: "garrison" when the garrison may sail, otherwise
    // empty.
    Entry e{kSeaFightNavy, withGarrison ? "garrison" : ""};
    e.shiro = shiro;
    e.answer = IDCANCEL;
    if (!m_navies.empty()) {
        *ships = e.value = m_navies.front().first;
        *generals = e.bushou = m_navies.front().second;
        m_navies.pop_front();
        e.answer = IDOK;
    }
    m_entries.push_back(e);
    return e.answer == IDOK;
}

// Message and details share one entry, so a fault adds no separate kNotice or kLog entry as the
// default version would.
void CGameUiRecorder::ReportFault(const char* message, const char* details)
{
    Record(kFault, message);
    // Relies on Record having just appended the fault's entry; nothing may be recorded between the
    // two lines.
    m_entries.back().details = details ? details : "";
}

void CGameUiRecorder::WriteLog(const char* text)
{
    Record(kLog, text);
}

int CGameUiRecorder::AskChoice(const char* question, const std::vector<std::string>& choices)
{
    Entry e{kChoice, question ? question : ""};
    e.choices = choices;
    // Falls back to the first choice. A queued number is returned without checking it against the
    // size of choices.
    e.answer = NextAnswer(0);
    m_entries.push_back(e);
    return e.answer;
}

double CGameUiRecorder::AskNumber(const char* question)
{
    Entry e{kNumber, question ? question : ""};
    if (!m_numbers.empty()) {
        e.number = m_numbers.front();
        m_numbers.pop_front();
    }
    e.answer = IDOK;
    m_entries.push_back(e);
    return e.number;
}

void CGameUiRecorder::PushNumber(double number)
{
    m_numbers.push_back(number);
}

void CGameUiRecorder::ShowPhaseCommands(const GamePhaseCommands& commands)
{
    // The full state is kept because the text below omits disabled flags, the menu and hidden
    // buttons: with A hidden and B and C visible it is "B|C".
    lastCommands = commands;
    std::string text;
    for (const GamePhaseCommands::Button& b : commands.buttons) {
        if (!b.visible)
            continue;
        if (!text.empty())
            text += '|';
        text += b.text;
    }
    Record(kPhaseCommands, text.c_str());
}

void CGameUiRecorder::ShowCaption(const GameCaption& caption)
{
    lastCaption = caption;
    Record(kCaption, caption.text.c_str());
}

void CGameUiRecorder::ShowClanRanking(const std::vector<GameClanRow>& rows)
{
    lastRanking = rows;
    std::string text;
    for (const GameClanRow& r : rows) {
        if (!text.empty())
            text += '|';
        // Two rows named X and Y with images 0 and 11 give "X:0|Y:11".
        text += r.name + ':' + std::to_string(r.image);
    }
    Record(kClanRanking, text.c_str());
}

void CGameUiRecorder::ShowLog(const char* text)
{
    Record(kShowLog, text);
}

void CGameUiRecorder::BeginMonthEnd(int season)
{
    Record(kMonthEnd, std::to_string(season).c_str());
}

void CGameUiRecorder::ShowGeneralEvents(const char* deaths, const char* appearances)
{
    // Both texts must be non-null here, as they are joined before Record can replace a null. Two
    // empty texts leave just "|".
    Record(kGeneralEvents, (std::string(deaths) + '|' + appearances).c_str());
}

void CGameUiRecorder::ShowLongText(const char* title, const char* text,
                                   const ZoBmp::CControlBmp* picture)
{
    // Only the presence of the picture is kept, not the pointer, so the recorder does not depend
    // on how long the picture lives.
    lastPicture = picture != nullptr;
    Record(kLongText, text);
}

void CGameUiRecorder::ShowWarshipsDone(const char* text)
{
    Record(kWarshipsDone, text);
}

void CGameUiRecorder::BeginPlayerTurn(int phase)
{
    Record(kPlayerTurn, std::to_string(phase).c_str());
}

void CGameUiRecorder::ReturnToStartMenu()
{
    Record(kStartMenu, "");
}

void CGameUiRecorder::RedrawBeforePhaseEnd()
{
    Record(kRedrawBeforePhaseEnd, "");
}

// Merely records the request; control returns to the caller and the process keeps running, so a
// test can inspect the entries.
void CGameUiRecorder::EndProgram()
{
    Record(kEndProgram, "");
}
