/*
 * Turns a panel button into a command, decides whether the command may run, and applies the
 * outcome to the world. CommandOfButton looks the command up by phase and button; CommandRefusal
 * walks that command's list of checks and returns the first text that is not empty.
 * ApplyConscription and CarryOutDiplomacy act once a dialog has answered, and the latter tells the
 * window what to redraw. ChangePlayerDaimyou and DelegateFully move the player to another clan
 * slot and dissolve the corps left behind. State lives in the shared world and shell globals, so
 * the order of reads and writes matters.
 */
#include "PlayerCommands.h"

#include "BushouLifecycle.h"
#include "Development.h"
#include "Envoys.h"
#include "GameUi.h"
#include "PersonnelServices.h"
#include "RouteCost.h"
#include "ShellGlobals.h"
#include "Treaties.h"
#include "WordAssign.h"
#include "World.h"
#include "WorldFormulas.h"

namespace {

// The row is the phase and the column the button. Phase 0 has no commands, and the cells left out
// are zero, which is CMD_NONE; that is why CMD_NONE must keep the value 0.
const PlayerCommand kCommandTable[7][12] = {
    {},
    {CMD_HORYO_SHOGUU, CMD_HORYO_KOUKAN, CMD_KYAKUSHOU_SHOUSEI, CMD_HITOJICHI_SHOGUU},
    {CMD_CHOUBEI, CMD_TEPPOU_HAIBI, CMD_SHIRO_FUSHIN, CMD_HYOUROU_HOJUU, CMD_GUNDAN_HENSEI, CMD_GUNDAN_SHIJI,
     CMD_GUNDAN_SHORYOU, CMD_GUNDAN_SHISAN},
    {CMD_FUSEN_DOUMEI, CMD_JUUZOKU_YOUKYUU, CMD_SHINJUU_YOUKYUU, CMD_GAIKOU_HAKI, CMD_DOKURITSU, CMD_SHUKA_KURAGAE,
     CMD_JUUZOKU_SHIGAN, CMD_SHINJUU_SHIGAN},
    {CMD_RAKUICHI, CMD_KAIKON, CMD_KOUZAN_KAIHATSU, CMD_KOUEKISEN_HAKEN, CMD_KOUEKISEN_KENZOU, CMD_GUNSEN_KENZOU,
     CMD_TEPPOU_SEISAN, CMD_TEPPOU_KOUNYUU},
    {CMD_RIKURO_IDOU, CMD_SUIRO_IDOU},
    {CMD_RIKURO_SHUTSUJIN, CMD_SUIRO_SHUTSUJIN},
};

// The position in this list is the column in kCommandTable. The ids do not rise in order, so they
// have to be searched and the list must not be sorted.
const int kButtonIds[12] = {1175, 1060, 1064, 1061, 1176, 1062, 1177, 1063, 1178, 1179, 1180, 1181};

const char* const kFarTail = "\n（当主と同じ国か、隣接国のみ指示可能です）";

bool ValidDaimyou(int d) { return d >= 0 && d < DAIMYOU_MAX && d < g_daimyouCount; }

int PlayerType()
{
    // Without a valid player clan the type counts as independent, so the subordinate and vassal
    // checks let the command pass.
    return ValidDaimyou(g_playerDaimyou) ? g_daimyou[g_playerDaimyou].type : DAIMYOU_INDEPENDENT;
}

// Some general held by the player's clan in the given kind.
bool PlayerHolds(int kind)
{
    for (int i = 0; i < g_bushouCount; ++i) {
        // The holder decides here, not the general's own clan in b.daimyou, which merely has to
        // show that the general still exists.
        const CBushou& b = g_bushou[i];
        if (b.daimyou != BUSHOU_GONE && b.status == kind && b.holderDaimyou == g_playerDaimyou)
            return true;
    }
    return false;
}

// The province of the castle of the player's clan head, -1 none.
int HeadKuni()
{
    if (!ValidDaimyou(g_playerDaimyou))
        return -1;
    const int head = g_daimyou[g_playerDaimyou].toushu;
    // The clan may have no head, and the head no castle; both end as -1 and are tested before they
    // index a table.
    if (head < 0 || head >= g_bushouCount)
        return -1;
    const int shiro = g_bushou[head].shiro;
    if (shiro < 0 || shiro >= g_shiroCount)
        return -1;
    return g_shiroInit[shiro].kuni;
}

bool TooFar(int kuni)
{
    // With no head province, head is -1 and every real province counts as too far. Adjacency is
    // asked only for a valid head, so -1 never reaches IsKuniAdjacent.
    const int head = HeadKuni();
    return kuni != head && !(head >= 0 && IsKuniAdjacent(head, kuni));
}

std::string Text(const CString& s) { return static_cast<LPCSTR>(s); }

// The tail is joined on before the caller's word replacement runs, so the replacement sees the
// whole text.
std::string FarText(const char* phrase) { return std::string(phrase) + kFarTail; }

const char* const kProvince = "国を選択してください";
const char* const kAllegianceUsed = "今回のターンではこれ以上外交コマンドは実行できません";

// The refusals of the commands, each a list of checks in order.
enum Check { CHECK_END, CHECK_PROVINCE, CHECK_SUBORDINATE, CHECK_VASSAL, CHECK_FAR, CHECK_BUSY_SEASON,
             CHECK_PRISONER, CHECK_HOSTAGE, CHECK_ALLEGIANCE, CHECK_INDEPENDENT, CHECK_NOT_INDEPENDENT };

std::string VassalText(PlayerCommand c)
{
    switch (c) {
    case CMD_GUNSEN_KENZOU:
        return Text(ReplaceWordGunsen(ReplaceWordDaimyouke("当家は臣従大名家なので軍船建造は実行できません")));
    case CMD_RIKURO_IDOU:
    case CMD_SUIRO_IDOU:
        return Text(ReplaceWordBushou(ReplaceWordDaimyouke("当家は臣従大名家なので武将移動は主家が行います")));
    case CMD_RIKURO_SHUTSUJIN:
    case CMD_SUIRO_SHUTSUJIN:
        return Text(ReplaceWordDaimyouke("当家は臣従大名家なので出陣は主家が行います"));
    // Reached for the diplomacy commands whose lists hold CHECK_VASSAL.
    default:
        return Text(ReplaceWordDaimyouke("当家は臣従大名家なので外交交渉できません"));
    }
}

std::string FarRefusal(PlayerCommand c)
{
    switch (c) {
    case CMD_RAKUICHI:
        return Text(ReplaceWordRakuichi(FarText("当主の所在地から遠すぎるため、楽市楽座の指示ができません").c_str()));
    case CMD_KAIKON:
        return Text(ReplaceWordKaikon(FarText("当主の所在地から遠すぎるため、新田開墾指示できません").c_str()));
    case CMD_KOUZAN_KAIHATSU:
        return Text(
            ReplaceWordKouzanKaihatsu(FarText("当主の所在地から遠すぎるため、鉱山開発の指示ができません").c_str()));
    case CMD_KOUEKISEN_HAKEN:
        return Text(
            ReplaceWordKouekisen(FarText("当主の所在地から遠すぎるため、交易船派遣の指示ができません").c_str()));
    // Of the commands with CHECK_FAR, only CMD_KOUEKISEN_KENZOU arrives here.
    default:
        return FarText("当主の所在地から遠すぎるため、船舶建造の指示ができません");
    }
}

// Returns a list ended by CHECK_END. The lists are static, so the pointer stays valid after the
// return. Their order decides which text the player sees when several checks fail; CHECK_PROVINCE
// stands before CHECK_FAR so that the distance is not judged for province -1.
const Check* ChecksOf(PlayerCommand c)
{
    static const Check none[] = {CHECK_END};
    static const Check province[] = {CHECK_PROVINCE, CHECK_END};
    static const Check prisoner[] = {CHECK_PRISONER, CHECK_END};
    static const Check hostage[] = {CHECK_HOSTAGE, CHECK_END};
    static const Check negotiate[] = {CHECK_PROVINCE, CHECK_SUBORDINATE, CHECK_VASSAL, CHECK_END};
    static const Check breakOff[] = {CHECK_SUBORDINATE, CHECK_VASSAL, CHECK_END};
    // Independence is tested first here but second for kuragae: an independent clan that has used
    // up its change reads "already independent" for one and "no more this turn" for the other.
    static const Check dokuritsu[] = {CHECK_INDEPENDENT, CHECK_ALLEGIANCE, CHECK_END};
    static const Check kuragae[] = {CHECK_ALLEGIANCE, CHECK_INDEPENDENT, CHECK_END};
    static const Check shigan[] = {CHECK_ALLEGIANCE, CHECK_NOT_INDEPENDENT, CHECK_END};
    static const Check distant[] = {CHECK_PROVINCE, CHECK_FAR, CHECK_END};
    static const Check kaikon[] = {CHECK_PROVINCE, CHECK_BUSY_SEASON, CHECK_FAR, CHECK_END};
    static const Check vassal[] = {CHECK_PROVINCE, CHECK_VASSAL, CHECK_END};
    switch (c) {
    case CMD_HORYO_SHOGUU:
    case CMD_HORYO_KOUKAN:
        return prisoner;
    case CMD_HITOJICHI_SHOGUU:
        return hostage;
    case CMD_CHOUBEI:
    case CMD_TEPPOU_HAIBI:
    case CMD_SHIRO_FUSHIN:
    case CMD_HYOUROU_HOJUU:
        return province;
    case CMD_FUSEN_DOUMEI:
    case CMD_JUUZOKU_YOUKYUU:
    case CMD_SHINJUU_YOUKYUU:
        return negotiate;
    case CMD_GAIKOU_HAKI:
        return breakOff;
    case CMD_DOKURITSU:
        return dokuritsu;
    case CMD_SHUKA_KURAGAE:
        return kuragae;
    case CMD_JUUZOKU_SHIGAN:
    case CMD_SHINJUU_SHIGAN:
        return shigan;
    case CMD_RAKUICHI:
    case CMD_KOUZAN_KAIHATSU:
    case CMD_KOUEKISEN_HAKEN:
    case CMD_KOUEKISEN_KENZOU:
        return distant;
    case CMD_KAIKON:
        return kaikon;
    case CMD_GUNSEN_KENZOU:
    case CMD_RIKURO_IDOU:
    case CMD_SUIRO_IDOU:
    case CMD_RIKURO_SHUTSUJIN:
    case CMD_SUIRO_SHUTSUJIN:
        return vassal;
    default:
        return none;
    }
}

// An empty string means the check passed; CommandRefusal relies on this to go on to the next one.
std::string Refusal(Check check, PlayerCommand c, int kuni)
{
    const int type = PlayerType();
    switch (check) {
    case CHECK_PROVINCE:
        return kuni < 0 ? kProvince : "";
    case CHECK_SUBORDINATE:
        return type == DAIMYOU_JUUZOKU ? Text(ReplaceWordDaimyouke("当家は従属大名家なので外交交渉できません")) : "";
    case CHECK_VASSAL:
        return type == DAIMYOU_SHINJUU ? VassalText(c) : "";
    case CHECK_FAR:
        return TooFar(kuni) ? FarRefusal(c) : "";
    case CHECK_BUSY_SEASON:
        // Both ends count: months 3 and 8 are refused, 2 and 9 are allowed.
        return g_month >= 3 && g_month <= 8
                   ? Text(ReplaceWordNouhanki(ReplaceWordKaikon("農繁期（３～８月）は新田開墾できません")))
                   : "";
    case CHECK_PRISONER:
        return PlayerHolds(BUSHOU_PRISONER) ? "" : "現在、当家には捕虜がいません";
    case CHECK_HOSTAGE:
        return PlayerHolds(BUSHOU_HOSTAGE) ? "" : "現在、当家には人質がいません";
    case CHECK_ALLEGIANCE:
        return g_allegianceChangedThisTurn ? kAllegianceUsed : "";
    case CHECK_INDEPENDENT:
        // The check refuses a clan that is independent, the reverse of CHECK_NOT_INDEPENDENT.
        if (type != DAIMYOU_INDEPENDENT)
            return "";
        return c == CMD_DOKURITSU ? Text(ReplaceWordDaimyouke("当家は既に独立大名家です"))
                                  : Text(ReplaceWordDaimyouke("当家は独立大名家なのでこのコマンドは使用できません"));
    case CHECK_NOT_INDEPENDENT:
        return type != DAIMYOU_INDEPENDENT
                   ? Text(ReplaceWordDaimyouke("当家は独立大名家ではないのでこのコマンドは使用できません"))
                   : "";
    default:
        return "";
    }
}

void Notice(const char* format, int daimyou)
{
    CString text;
    // The format must hold exactly one %s. An invalid clan gives an empty name instead of reading
    // outside the table.
    text.Format(format, ValidDaimyou(daimyou) ? g_daimyou[daimyou].name : "");
    GameUi().Notice(text);
}

// The other clan's answer: the notice of acceptance or refusal.
bool Answered(bool accepted, const char* yes, const char* no, int daimyou)
{
    Notice(accepted ? yes : no, daimyou);
    return accepted;
}

void MarkNegotiated(int daimyou)
{
    // A master of -1 is simply ignored, so callers may pass it without a test.
    if (daimyou >= 0 && daimyou < SHELL_DAIMYOU_SLOTS)
        g_negotiatedThisTurn[daimyou] = 1;
}

void DissolveCorpsOf(int daimyou)
{
    for (int g = 0; g < GUNDAN_MAX; ++g)
        if (g_gundan[g].gundanchou != -1 && g_gundan[g].daimyou == daimyou)
            DissolveGundan(g);
}

}  // namespace

PlayerCommand CommandOfButton(int phase, int button)
{
    if (phase < 0 || phase > 6 || button < 0 || button >= 12)
        return CMD_NONE;
    return kCommandTable[phase][button];
}

int CommandButtonOfId(int id)
{
    for (int i = 0; i < 12; ++i)
        if (kButtonIds[i] == id)
            return i;
    return -1;
}

std::string CommandRefusal(PlayerCommand command, int selectedKuni)
{
    // Stops at the first failing check, so later ones are not evaluated.
    for (const Check* c = ChecksOf(command); *c != CHECK_END; ++c) {
        std::string text = Refusal(*c, command, selectedKuni);
        if (!text.empty())
            return text;
    }
    return "";
}

bool CommandStopsTimer(PlayerCommand command)
{
    switch (command) {
    case CMD_FUSEN_DOUMEI:
    case CMD_JUUZOKU_YOUKYUU:
    case CMD_SHINJUU_YOUKYUU:
    case CMD_RIKURO_IDOU:
    case CMD_SUIRO_IDOU:
    case CMD_RIKURO_SHUTSUJIN:
    case CMD_SUIRO_SHUTSUJIN:
        return true;
    default:
        return false;
    }
}

void ApplyConscription(int kibaLeft, int ashigaruLeft)
{
    g_choubeiKibaLeft = kibaLeft;
    g_choubeiAshigaruLeft = ashigaruLeft;
    // The amount is the phase's whole total, not this dialog's share. With a limit of 100, leaving
    // 70 charges 30; reopening the dialog and leaving 50 charges 50, not another 20.
    const int kiba = g_choubeiKibaLimit - g_choubeiKibaLeft;
    const int ashigaru = g_choubeiAshigaruLimit - g_choubeiAshigaruLeft;
    ReduceKokudakaByConscription(g_playerDaimyou, -1, kiba + ashigaru);
    ConsumeChoubeiKanouSuu(g_playerDaimyou, -1, kiba, ashigaru);
}

DiplomacyOutcome CarryOutDiplomacy(PlayerCommand command, int target)
{
    DiplomacyOutcome out;
    const int player = g_playerDaimyou;
    if (command == CMD_DOKURITSU) {
        // The master is read before independence is declared, because the question names it and it
        // is marked as negotiated afterwards.
        const int master = ValidDaimyou(player) ? g_daimyou[player].shuka : -1;
        CString question;
        question.Format("%sから独立しますか？", ValidDaimyou(master) ? g_daimyou[master].name : "");
        // Any answer but yes returns the default outcome, with nothing done and nobody marked.
        if (GameUi().AskYesNo(question, false) != IDYES)
            return out;
        DeclareDokuritsu(player);
        MarkNegotiated(master);
        out.done = out.accepted = out.redrawMap = true;
        return out;
    }
    if (!ValidDaimyou(target))
        return out;
    // Set in advance for the cases below; an unknown command takes it back.
    out.done = true;
    switch (command) {
    case CMD_FUSEN_DOUMEI:
        out.accepted = ProposeFusenDoumei(player, target);
        if (out.accepted) {
            Notice("%sと不戦同盟を結びました", target);
            // An alliance with an adjacent clan of this people is announced as the start of trade
            // as well.
            if ((g_daimyou[target].code & DAIMYOU_CODE_PEOPLE_MASK) == DAIMYOU_PEOPLE_AINU &&
                IsDaimyouAdjacent(player, target))
                Notice("当家は%sとの交易を開始しました", target);
        } else {
            Notice("%sは不戦同盟に応じませんでした", target);
        }
        break;
    case CMD_JUUZOKU_YOUKYUU:
        out.accepted = Answered(DemandJuuzoku(player, target), "%sは当家に従属しました",
                                "%sは従属要求に応じませんでした", target);
        break;
    case CMD_SHINJUU_YOUKYUU:
        out.accepted = DemandShinjuu(player, target);
        if (out.accepted) {
            CString text;
            text.Format("%sは当家に臣従しました", g_daimyou[target].name);
            GameUi().ShowVassalSuccess(text);
        } else {
            Notice("%sは臣従要求に応じませんでした", target);
        }
        break;
    case CMD_GAIKOU_HAKI: {
        Notice("%sとの外交関係を破棄しました", target);
        BreakRelation(player, target);
        // Looks through the corps of every clan after the break. A corps whose leader's own record
        // names a different corps gets a successor; the former leader's name is passed along.
        for (int g = 0; g < GUNDAN_MAX; ++g) {
            const int leader = g_gundan[g].gundanchou;
            if (leader < 0 || leader >= g_bushouCount || g_bushou[leader].gundan == g)
                continue;
            SucceedGundanchou(g, g_bushou[leader].name);
        }
        // This case returns by itself, so refreshPanel stays false, unlike the accepted offers
        // below.
        out.accepted = out.redrawMap = true;
        MarkNegotiated(target);
        return out;
    }
    case CMD_SHUKA_KURAGAE:
        out.accepted = Answered(OfferShukaChange(target, player), "当家は主家を%sに鞍替えしました",
                                "%sは主家鞍替えに応じませんでした", target);
        break;
    case CMD_JUUZOKU_SHIGAN:
        out.accepted = Answered(OfferJuuzoku(target, player), "当家は%sに従属しました",
                                "%sは当家の従属志願を拒否しました", target);
        break;
    case CMD_SHINJUU_SHIGAN:
        out.accepted = Answered(OfferShinjuu(target, player), "当家は%sに臣従しました",
                                "%sは当家の臣従志願を拒否しました", target);
        break;
    default:
        out.done = false;
        return out;
    }
    if (out.accepted) {
        // These three change the player's own allegiance, and the flag makes CHECK_ALLEGIANCE
        // refuse another change this turn.
        if (command == CMD_SHUKA_KURAGAE || command == CMD_JUUZOKU_SHIGAN || command == CMD_SHINJUU_SHIGAN)
            g_allegianceChangedThisTurn = 1;
        out.refreshPanel = out.redrawMap = true;
    }
    // A refused offer uses up the negotiation just as an accepted one does.
    MarkNegotiated(target);
    return out;
}

bool ChangePlayerDaimyou(int chosen)
{
    if (!g_spectator)
        return false;
    const int old = g_playerDaimyou;
    if (chosen < 0) {
        // The last clan slot belongs to the watcher: with 40 clans it is slot 39.
        g_playerDaimyou = g_daimyouCount - 1;
        g_fullDelegation = 1;
    } else {
        g_playerDaimyou = chosen;
        g_fullDelegation = 0;
    }
    g_viewDaimyou = g_playerDaimyou;
    // Choosing the same clan again must not cost it its corps.
    if (g_playerDaimyou != old)
        DissolveCorpsOf(old);
    return true;
}

void DelegateFully()
{
    g_fullDelegation = 1;
    g_spectator = 0;
    // The corps must go before the next line, which makes g_playerDaimyou name the watcher slot.
    // With g_spectator cleared above, ChangePlayerDaimyou refuses from now on.
    DissolveCorpsOf(g_playerDaimyou);
    g_playerDaimyou = g_daimyouCount - 1;
}
