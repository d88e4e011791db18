/*
 * Decides whether the player's envoy may go to a clan and to whom he really goes. The relation and
 * the mode are checked in a loop, because the player may agree to deal with the clan's master, who
 * then has to pass the same checks. A refusal shows its notice and gives -1; otherwise a final
 * confirmation returns the clan to visit, which can differ from the one passed in.
 */
#include "EnvoyTarget.h"

#include "GameUi.h"
#include "WordAssign.h"
#include "WorldSums.h"

namespace {

// Shows the refusal (with the clan's name) and answers -1.
int Refuse(const char* format, int c)
{
    CString text;
    // The words are replaced in the format before the name goes in, so a clan's name is not
    // altered.
    text.Format(ReplaceWordDaimyouke(format), g_daimyou[c].name);
    GameUi().Notice(text);
    return -1;
}

// Asks whether the envoy goes to c's master instead.
bool AskMaster(const char* format, int c)
{
    CString text;
    // Callers test the master for -1 first, as shuka is used as an index here.
    text.Format(ReplaceWordDaimyouke(format), g_daimyou[c].name, g_daimyou[g_daimyou[c].shuka].name);
    return GameUi().AskYesNo(text, false) == IDYES;
}

}  // namespace

int CheckEnvoyTarget(int mode, int c)
{
    const int player = g_playerDaimyou;
    if (c < 0 || c >= DAIMYOU_MAX || player < 0)
        return -1;
    if (c == player) {
        GameUi().Notice(ReplaceWordDaimyouke("当家以外の大名家を指定してください"));
        return -1;
    }
    // The bound ends the loop even if the chain of masters should form a circle.
    for (int guard = 0; guard < DAIMYOU_MAX; ++guard) {
        // Read from the other clan's side: REL_JUUZOKU means that it is subordinate to the player.
        const int k = RelationCode(g_daimyou[c].relation[player]);
        const bool independent = g_daimyou[c].type == DAIMYOU_INDEPENDENT;
        const int master = g_daimyou[c].shuka;
        // These checks come before the once-a-turn test, so an existing treaty is named as the
        // reason even if talks were held this turn.
        if (mode == ENVOY_FUSEN) {
            if (k == REL_JUUZOKU)
                return Refuse("%sは既に従属済みです", c);
            if (k == REL_SHINJUU)
                return Refuse("%sは既に臣従済みです", c);
            if (k == REL_FUSEN)
                return Refuse("%sとは既に不戦同盟済みです", c);
            if (!independent) {
                if (master < 0 || !AskMaster("%sは独立大名家ではありません。主家の%sと不戦同盟交渉しますか？", c))
                    return -1;
                c = master;
                continue;
            }
            // Tested after the detour to the master, so it applies to the clan that would sign.
            if (k == REL_SHUKUTEKI)
                return Refuse("%sとは宿敵関係なので不戦同盟交渉できません", c);
        }
        if (mode != ENVOY_PRISONERS && g_negotiatedThisTurn[c])
            return Refuse("%sとはすでに今回のターンで交渉済みです", c);
        if (mode == ENVOY_JUUZOKU) {
            if (k == REL_JUUZOKU)
                return Refuse("%sは既に従属済みです", c);
            if (k == REL_SHINJUU)
                return Refuse("%sは既に臣従済みです", c);
            if (k != REL_FUSEN)
                return Refuse("当家と不戦同盟済みの大名家にのみ従属要求できます", c);
            if (!independent) {
                if (master < 0 || !AskMaster("%sは独立大名家ではありません。主家の%sに従属要求を出しますか？", c))
                    return -1;
                c = master;
                continue;
            }
        } else if (mode == ENVOY_SHINJUU) {
            if (k == REL_SHINJUU)
                return Refuse("%sは既に臣従済みです", c);
            if (k != REL_JUUZOKU)
                return Refuse("当家に従属済みの大名家にのみ臣従要求できます", c);
        } else if (mode == ENVOY_SHUKA) {
            if (g_daimyou[player].shuka == c)
                return Refuse("%sは既に当家の主家です", c);
            if (!independent)
                return Refuse("%sは独立大名家ではないので主家鞍替できません", c);
        } else if (mode == ENVOY_OFFER_JUUZOKU) {
            if (!independent)
                return Refuse("%sは独立大名家ではないので従属志願できません", c);
        } else if (mode == ENVOY_OFFER_SHINJUU) {
            if (!independent)
                return Refuse("%sは独立大名家ではないので臣従志願できません", c);
        } else if (mode == ENVOY_BREAK) {
            if (k <= REL_NOTHING)
                return Refuse("%sとは同盟を結んでいません", c);
            // The player's own subordinates are broken with directly; a partner under another clan
            // is referred to its master.
            if (!independent && k != REL_JUUZOKU && k != REL_SHINJUU) {
                if (master < 0 || !AskMaster("%sは独立大名家ではありません。主家の%sと同盟破棄しますか？", c))
                    return -1;
                c = master;
                continue;
            }
        }
        // Reaching this point means the target has passed; only a change to the master repeats the
        // loop.
        break;
    }
    CString text;
    if (mode == ENVOY_BREAK) {
        text.Format("%sに使者を送り同盟を破棄します", g_daimyou[c].name);
    } else if (mode == ENVOY_FUSEN) {
        // A tenth, rounded down: 5235 gives 523. Only the means to pay are checked here; nothing
        // is deducted.
        const int cost = static_cast<int>(SumChokkatsuKokudaka(c) * 0.1);
        if (g_daimyou[player].shikin < cost) {
            GameUi().Notice("資金が足りません");
            return -1;
        }
        text.Format("%sに使者を送り交渉を行います（成功すると%dの費用が必要）", g_daimyou[c].name, cost);
    } else {
        text.Format("%sに使者を送り交渉を行います", g_daimyou[c].name);
    }
    return GameUi().AskOkCancel(text, false) == IDOK ? c : -1;
}
