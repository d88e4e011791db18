/*
 * Runs the month of a siege that the player's clan fights in person. Start calls Setup, which
 * prepares the engine m_siege, then Opening, where a computer defender may offer a sea fight or
 * sally out before the first turn. From then on Act checks an action with IsEnabled and passes it
 * to DoSiegeTurn or to a challenge. These leave the fighting to m_siege or m_phase and then call
 * Refresh, which rereads g_shiro and g_bushou, rebuilds the status and decides whether the siege
 * has ended. A battle result of 1 means that the attacker won, whichever side the player is on.
 */
#include "SiegeTurnDriver.h"

#include "BattleUnit.h"
#include "GunsenTable.h"
#include "MilitaryPhase.h"
#include "WordAssign.h"
#include "World.h"
#include "WorldFormulas.h"

#include <cstdio>

namespace {

bool IsPortShiro(int shiro)
{
    return (g_shiroInit[shiro].flags & SHIRO_FLAG_WATER_ROUTE) != 0;
}

// The format must hold exactly one int conversion. Text beyond 255 bytes is cut off by snprintf.
std::string Format(const char* format, int value)
{
    char text[256];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::vector<std::string> GeneralRow(int g)
{
    // Troops and guns are stored in units of g_heiUnit, so they are multiplied for display while
    // the abilities are not. Refresh builds the garrison row by hand in this same column order.
    const CBushou& b = g_bushou[g];
    return {b.name, std::to_string(b.kibahei * g_heiUnit), std::to_string(b.ashigaruhei * g_heiUnit),
            std::to_string(b.teppou * g_heiUnit), std::to_string(b.buyuu), std::to_string(b.chibou)};
}

}  // namespace

std::vector<std::string> SiegeProgressLines(int scale, int progress)
{
    std::vector<std::string> lines{"攻略軍侵攻度"};
    for (int i = 0; i < scale && i < 10; ++i) {
        // The last level listed falls first, since each level further up needs 100 more points.
        // With scale 3 and progress 150, r is -50, 50 and 150, shown as 0%, 50% and 陥落.
        const int r = progress - (scale - 1 - i) * 100;
        std::string line = static_cast<const char*>(g_wordAssign[WORD_SHIRO_LEVEL1 + i]);
        line += ' ';
        line += r >= 100 ? std::string("陥落") : Format("%d%%", r > 0 ? r : 0);
        lines.push_back(line);
    }
    return lines;
}

CSiegeTurnDriver::CSiegeTurnDriver(CMilitaryPhase* phase, int shiro, BYTE navalFightDone)
    : m_phase(phase), m_shiro(shiro), m_navalFightDone(navalFightDone)
{
}

void CSiegeTurnDriver::GetOutcome(GameSiegeResult* result) const
{
    // The two battle results stay -1 when no such battle was fought. A withdrawal does not set
    // m_outcome, so the caller has to look at withdrawn to tell it from a castle that simply held
    // out.
    result->field = m_fieldResult;
    result->naval = m_seaResult;
    result->outcome = m_outcome;
    result->withdrawn = m_withdrawn;
}

int CSiegeTurnDriver::Defenders(int* list) const
{
    // The caller provides room for m_defenderCount entries. The garrison is not among them;
    // Opening adds it itself for the sea fight.
    for (int k = 0; k < m_siege.m_defenderCount; ++k)
        list[k] = m_siege.m_defenders[k];
    return m_siege.m_defenderCount;
}

void CSiegeTurnDriver::ShowNow()
{
    if (m_view)
        m_view->ShowNow();
}

void CSiegeTurnDriver::CloseScreen()
{
    // Set before the view is told and even without a view, so Ended() is already true when Close
    // runs and no further action is accepted.
    m_closed = true;
    if (m_view)
        m_view->Close();
}

void CSiegeTurnDriver::Start()
{
    Setup();
    Opening();
}

void CSiegeTurnDriver::Setup()
{
    const CShiro& castle = g_shiro[m_shiro];
    // Compares top clans, so a castle held by a vassal of the player also counts as defended by
    // the player.
    m_playerDefends = GetTopDaimyou(castle.daimyou) == g_playerDaimyou;
    m_maySea = IsPortShiro(m_shiro) && g_gunsenTable.CountAtShiro(m_shiro) > 0 &&
               g_gunsenTable.CountBlockadeAt(m_shiro) > 0;
    // The engine gets its castle, attacker and log before Init, and the approach fields are read
    // only after FindApproach. Refresh comes last because it needs both the engine's defenders and
    // m_turn.
    m_siege.m_shiro = m_shiro;
    m_siege.m_attacker = castle.houiDaimyou;
    m_siege.m_navalFightDone = m_navalFightDone;
    m_siege.m_log = &m_log;
    m_siege.Init();
    m_siege.FindApproach();
    if (m_siege.m_approachShiro >= 0) {
        static const int kWords[4] = {WORD_SHUKAIDOU, WORD_SHOUKAIDOU, WORD_SANRO, WORD_SUIRO};
        const int kind = m_siege.m_approachKind;
        char text[256];
        // A route kind outside 0 to 3 leaves the brackets empty instead of reading past kWords.
        std::snprintf(text, sizeof text, "%s → %s （%s）", g_shiroInit[m_siege.m_approachShiro].name,
                      g_shiroInit[m_shiro].name,
                      kind >= 0 && kind < 4 ? static_cast<const char*>(g_wordAssign[kWords[kind]]) : "");
        m_routeLine = text;
    } else {
        m_routeLine = "連絡ルートがありません";
    }
    m_turn = 1;
    m_outcome = 0;
    m_fieldResult = -1;
    m_seaResult = -1;
    m_mayChallengeLand = true;
    Refresh();
}

void CSiegeTurnDriver::Opening()
{
    // Ended() can already be true here: the Refresh at the end of Setup closes the siege when
    // earlier progress has reached the castle's full level.
    if (m_playerDefends || Ended())
        return;
    CShiro& castle = g_shiro[m_shiro];
    const int a = GetTopDaimyou(castle.houiDaimyou);
    const int d = GetTopDaimyou(castle.daimyou);
    if (m_siege.WantsNavalFight()) {
        ShowNow();
        GameUi().Notice(ReplaceWordBushou("敵兵が海戦を挑んできました。応戦武将を選択してください"));
        int ships = 0;
        std::vector<int> chosen;
        if (GameUi().ChooseSeaFightNavy(m_shiro, false, &ships, &chosen)) {
            int candidates[21];
            int n = Defenders(candidates);
            // The garrison can crew ships like a general. Its entry is the castle number with
            // BATTLE_GARRISON_BIT set, which keeps it apart from general numbers.
            candidates[n++] = BATTLE_GARRISON_BIT | m_shiro;
            int crews[32], crewCount = 0;
            const int stationed = g_gunsenTable.CountAtShiro(m_shiro);
            SelectBushouForGunsen(stationed, n, candidates, crewCount, crews);
            const int count = static_cast<int>(chosen.size());
            // The attacker's clan, ships and generals come first, then the defender's.
            // ChallengeSea keeps this order, although there the player's choice fills the second
            // half.
            m_seaResult = m_phase->RunNavalBattle(m_shiro, -1, a, ships, count, chosen.data(), d, stationed,
                                                  crewCount, crews, 1, false);
            if (m_seaResult != 1) {
                GameUi().Notice("当家は海戦に勝利できなかったので、水軍は撤退します");
                m_phase->RetreatGenerals(a, m_shiro, count, chosen.data(), true);
                Refresh();
                // castle is a reference into g_shiro, so this reads the count as it stands after
                // RetreatGenerals. If besiegers remain, the siege goes on without the fleet and a
                // sally may still follow.
                if (castle.houiBushouCount == 0) {
                    m_withdrawn = true;
                    GameUi().Notice(ReplaceWordBushou(ReplaceWordShiro("包囲武将が全て撤退したので城攻略を中止します")));
                    CloseScreen();
                    return;
                }
            }
        } else {
            // Declining the fight costs the blockade but no generals, and m_seaResult stays -1.
            GameUi().Notice(ReplaceWordGunsen("当家の軍船は撤退します"));
            m_phase->EndBlockade(m_shiro);
            Refresh();
        }
    }
    if (m_siege.WantsSally()) {
        ShowNow();
        GameUi().Notice(ReplaceWordShiro("敵兵が城から出てきました"));
        int list[SHIRO_BUSHOU_MAX];
        const int n = Defenders(list);
        const int kuni[2] = {g_shiroInit[m_shiro].kuni, -1};
        m_fieldResult = m_phase->RunFieldBattle(m_shiro, -1, castle.houiBushouCount, castle.houiBushouList, -1, n,
                                                list, m_shiro, 1, kuni);
        // Unlike a lost sea fight, a sally that is not beaten ends the whole siege, however many
        // besiegers are left.
        if (m_fieldResult != 1) {
            Refresh();
            m_withdrawn = true;
            GameUi().Notice("我軍は野戦に勝利できなかったので撤退します");
            CloseScreen();
            return;
        }
    }
    ShowNow();
    m_siege.ConsiderWithdrawal(true);
    Refresh();
}

bool CSiegeTurnDriver::IsEnabled(int action) const
{
    // After the fifth turn m_turn is 6, which shuts off waiting as well.
    if (Ended() || m_turn > 5)
        return false;
    switch (action) {
    case SIEGE_WAIT: return true;
    case SIEGE_ASSAULT: return !m_playerDefends && !m_assaultsExhausted;
    case SIEGE_FIELD_CHALLENGE: return m_playerDefends && m_mayChallengeLand;
    case SIEGE_SEA_CHALLENGE: return m_playerDefends && m_maySea;
    default: return false;
    }
}

bool CSiegeTurnDriver::Act(int action)
{
    if (!IsEnabled(action))
        return false;
    if (action == SIEGE_FIELD_CHALLENGE)
        ChallengeField();
    else if (action == SIEGE_SEA_CHALLENGE)
        ChallengeSea();
    else
        DoSiegeTurn(action);
    // True means that the action was allowed, not that something was fought: ChallengeSea returns
    // early when the player cancels the choice of ships.
    return true;
}

void CSiegeTurnDriver::DoSiegeTurn(int stance)
{
    if (m_turn > 5 || Ended())
        return;
    // The stance belongs to the attacker, so when the player defends, the engine's choice replaces
    // whatever was passed in. Act can only pass 0 or 1 to this point.
    if (m_playerDefends)
        stance = m_siege.ChooseAssault() ? 1 : 0;
    int r = m_siege.PlayTurn(stance);
    // Counted up before Refresh, whose end tests and turn line refer to the coming turn. The turn
    // just played is therefore m_turn - 1 in the call below.
    ++m_turn;
    Refresh();
    if (r == 0) {
        bool happened = false;
        // The result replaces that of PlayTurn, so a non-zero value from either one also rules out
        // the month's end below.
        r = m_siege.TryStratagems(stance, true, &happened, m_turn - 1);
        if (happened)
            Refresh();
    }
    // m_turn has already moved on, so withdrawal is considered after turns 1, 2 and 3 but not
    // after 4 or 5.
    if (m_turn < 5 && !m_playerDefends) {
        m_siege.ConsiderWithdrawal(true);
        Refresh();
    }
    // EndMonth has effects of its own and stands last in the condition, so it runs only after the
    // fifth turn and only when r is still 0.
    if (r == 0 && m_turn > 5 && m_siege.EndMonth()) {
        GameUi().Notice(ReplaceWordTeppou("守備軍の鉄砲による反撃で、攻略軍が押し戻されました"));
        Refresh();
    }
}

void CSiegeTurnDriver::ChallengeField()
{
    CShiro& castle = g_shiro[m_shiro];
    int list[SHIRO_BUSHOU_MAX];
    const int n = Defenders(list);
    const int kuni[2] = {g_shiroInit[m_shiro].kuni, -1};
    m_fieldResult = m_phase->RunFieldBattle(m_shiro, -1, castle.houiBushouCount, castle.houiBushouList, -1, n, list,
                                            m_shiro, 1, kuni);
    // Anything but a win for the besiegers, a result without a winner included, sends them home.
    if (m_fieldResult != 1) {
        Refresh();
        m_withdrawn = true;
        GameUi().Notice("敵軍は撤退します");
        CloseScreen();
    }
    // A field challenge uses up the sea challenge too, while ChallengeSea leaves the field
    // challenge open if besiegers remain. Refresh only ever clears these two flags, so they stay
    // off for the rest of the siege.
    m_mayChallengeLand = false;
    m_maySea = false;
    Refresh();
}

void CSiegeTurnDriver::ChallengeSea()
{
    int ships = 0;
    std::vector<int> chosen;
    // Cancelling leaves m_maySea set, so the player can still make the challenge during this turn.
    if (!GameUi().ChooseSeaFightNavy(m_shiro, true, &ships, &chosen))
        return;
    CShiro& castle = g_shiro[m_shiro];
    const int a = GetTopDaimyou(castle.houiDaimyou);
    const int d = GetTopDaimyou(castle.daimyou);
    const int blockading = g_gunsenTable.CountBlockadeAt(m_shiro);
    int crews[32], crewCount = 0;
    // The computer's fleet is the blockading ships, crewed from the besieging generals. Only the
    // generals picked here retreat if the fleet does not win.
    SelectBushouForGunsen(blockading, castle.houiBushouCount, castle.houiBushouList, crewCount, crews);
    m_seaResult = m_phase->RunNavalBattle(m_shiro, -1, a, blockading, crewCount, crews, d, ships,
                                          static_cast<int>(chosen.size()), chosen.data(), 1, false);
    if (m_seaResult != 1) {
        GameUi().Notice("敵の水軍は撤退します");
        m_phase->RetreatGenerals(a, m_shiro, crewCount, crews, true);
        Refresh();
        if (castle.houiBushouCount == 0) {
            m_withdrawn = true;
            GameUi().Notice(ReplaceWordBushou(ReplaceWordShiro("包囲武将が全て撤退したため、城攻略は中止されました")));
            CloseScreen();
            m_mayChallengeLand = false;
        }
    }
    m_maySea = false;
    Refresh();
}

void CSiegeTurnDriver::AfterRetreat()
{
    // Refresh lists the defenders from the engine's own copy, so that copy has to be renewed first
    // or the departed generals would still be shown.
    m_siege.RefreshDefenders();
    Refresh();
}

void CSiegeTurnDriver::Refresh()
{
    const CShiro& castle = g_shiro[m_shiro];
    const SHIRO_INIT& init = g_shiroInit[m_shiro];
    const bool port = IsPortShiro(m_shiro);
    // Challenges belong to the first turn only. They do not advance m_turn themselves, so the
    // player can challenge and then still play all five turns.
    if (m_turn > 1)
        m_mayChallengeLand = m_maySea = false;
    if (m_navalFightDone)
        m_maySea = false;
    if (init.flags & SHIRO_FLAG_SEA_BASE)
        m_mayChallengeLand = false;
    m_assaultsExhausted = m_siege.m_assaultsUsed >= m_siege.GetAssaultsPerMonth() && m_turn <= 5;
    // A port that nobody blockades is supplied by sea, so waiting is offered under its plain name
    // and not as starving the castle out.
    m_suppliedBySea = port && castle.fuusaDaimyou == -1;
    m_waitText = m_suppliedBySea ? std::string("待機") : std::string(ReplaceWordHyourou("待機（兵糧攻め）"));
    if (port) {
        m_blockadeShips = Format(ReplaceWordGunsen("軍船 %d"), g_gunsenTable.CountBlockadeAt(m_shiro));
        m_stationedShips = Format(ReplaceWordGunsen("軍船 %d"), g_gunsenTable.CountAtShiro(m_shiro));
    }

    const int scale = castle.level;
    // The order decides the outcome when several ends apply: storming (1) goes before starvation
    // (2), and both before running out of turns, which leaves m_outcome alone. A castle of level 3
    // falls at progress 300; one whose maxLevel is 0 falls once a turn has been played. The food
    // test also waits for turn 2, so an empty store does not end the siege before it starts.
    if (init.maxLevel == 0 && m_turn != 1) {
        m_turnLine = ReplaceWordRakujou("落城しました");
        m_outcome = 1;
        m_ended = true;
    } else if (init.maxLevel != 0 && castle.siegeProgress >= scale * 100) {
        m_turnLine = ReplaceWordRakujou("強襲により落城しました");
        m_outcome = 1;
        m_ended = true;
    } else if (castle.hyourou <= 0 && m_turn != 1) {
        m_turnLine = ReplaceWordHyourou(ReplaceWordKaijou("兵糧が尽きたので開城しました"));
        m_outcome = 2;
        m_ended = true;
    } else if (m_turn > 5) {
        m_turnLine = ReplaceWordShiro("城攻略戦終了");
        m_ended = true;
    } else {
        m_turnLine = Format("ターン %d/5", m_turn);
    }

    m_besiegerRows.clear();
    m_besiegerData.clear();
    int soldiers = 0;
    for (int k = 0; k < castle.houiBushouCount; ++k) {
        const int g = castle.houiBushouList[k];
        m_besiegerRows.push_back(GeneralRow(g));
        m_besiegerData.push_back(g);
        // Guns are left out of the total because only cavalry and foot count as men. With
        // g_heiUnit at 100, 3 cavalry and 5 foot units add 800.
        soldiers += g_bushou[g].kibahei + g_bushou[g].ashigaruhei;
    }
    m_besiegerTotal = Format("総兵数 %d", soldiers * g_heiUnit);
    m_defenderRows.clear();
    m_defenderData.clear();
    // Row k and data entry k describe the same unit, so both lists must grow together. The
    // garrison always takes entry 0, ahead of the generals.
    m_defenderRows.push_back({static_cast<const char*>(ReplaceWordShiro("城守備兵")), "",
                              std::to_string(castle.shubihei * g_heiUnit), "", "3", ""});
    m_defenderData.push_back(BATTLE_GARRISON_BIT | m_shiro);
    soldiers = castle.shubihei;
    for (int k = 0; k < m_siege.m_defenderCount; ++k) {
        const int g = m_siege.m_defenders[k];
        m_defenderRows.push_back(GeneralRow(g));
        m_defenderData.push_back(g);
        soldiers += g_bushou[g].kibahei + g_bushou[g].ashigaruhei;
    }
    m_defenderTotal = Format("総兵数 %d", soldiers * g_heiUnit);
    m_progressLines = SiegeProgressLines(scale, castle.siegeProgress);
    m_foodLines[0] = ReplaceWordHyourou("備蓄兵糧");
    m_foodLines[1] = std::to_string(castle.hyourou);
    if (m_view)
        m_view->Refreshed();
}
