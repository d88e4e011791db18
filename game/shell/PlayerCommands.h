// The player's phase commands without a window: which command a panel
// button runs in each phase, the refusals every command tests before its
// dialog opens (in their order, with the scenario's words put in), and what
// the commands do to the world once their dialogs have answered. The main
// dialog builds the dialogs; notices and questions go through the game
// interface.
#pragma once

#include <string>

enum PlayerCommand {
    CMD_NONE = 0,
    // Personnel phase.
    CMD_HORYO_SHOGUU, CMD_HORYO_KOUKAN, CMD_KYAKUSHOU_SHOUSEI, CMD_HITOJICHI_SHOGUU,
    // Armament phase.
    CMD_CHOUBEI, CMD_TEPPOU_HAIBI, CMD_SHIRO_FUSHIN, CMD_HYOUROU_HOJUU,
    CMD_GUNDAN_HENSEI, CMD_GUNDAN_SHIJI, CMD_GUNDAN_SHORYOU, CMD_GUNDAN_SHISAN,
    // Diplomacy phase.
    CMD_FUSEN_DOUMEI, CMD_JUUZOKU_YOUKYUU, CMD_SHINJUU_YOUKYUU, CMD_GAIKOU_HAKI,
    CMD_DOKURITSU, CMD_SHUKA_KURAGAE, CMD_JUUZOKU_SHIGAN, CMD_SHINJUU_SHIGAN,
    // Domestic phase.
    CMD_RAKUICHI, CMD_KAIKON, CMD_KOUZAN_KAIHATSU, CMD_KOUEKISEN_HAKEN,
    CMD_KOUEKISEN_KENZOU, CMD_GUNSEN_KENZOU, CMD_TEPPOU_SEISAN, CMD_TEPPOU_KOUNYUU,
    // Strategy and sortie phases.
    CMD_RIKURO_IDOU, CMD_SUIRO_IDOU, CMD_RIKURO_SHUTSUJIN, CMD_SUIRO_SHUTSUJIN,
    CMD_COUNT
};

// The command of button `button` (0-11) in phase `phase`; CMD_NONE when the
// phase has none there.
PlayerCommand CommandOfButton(int phase, int button);
// The button (0-11) of a command id (1175, 1060, ...), -1 for other ids.
int CommandButtonOfId(int id);

// The first refusal of the command for the player's clan with province
// `selectedKuni` selected (-1 none), or "" when it may run.
std::string CommandRefusal(PlayerCommand command, int selectedKuni);

// The command's dialog stops the map animation while it is open.
bool CommandStopsTimer(PlayerCommand command);

// The conscription dialog's answer: what is left of the phase's quotas. The
// castles are charged with the totals raised since the phase began (from the
// phase snapshot), so conscripting twice equals conscripting once.
void ApplyConscription(int kibaLeft, int ashigaruLeft);

// What a diplomatic command's outcome asks of the window.
struct DiplomacyOutcome {
    bool done = false;        // the command reached its outcome
    bool accepted = false;    // the other clan agreed (or the player's own act)
    bool refreshPanel = false;
    bool redrawMap = false;   // the province map shows the new relations
};
// Carries out a diplomatic command toward clan `target` (picked in its
// dialog; -1: nothing happens): the envoy's answer, its notices through the
// game interface and the negotiated flag. 独立 asks its own question here
// and takes no target.
DiplomacyOutcome CarryOutDiplomacy(PlayerCommand command, int target);

// The change of clan of a game begun as a spectator: the chosen clan (-1:
// watch on under full delegation). The old clan's corps are dissolved when
// the clan changed. False when the game was not begun as a spectator.
bool ChangePlayerDaimyou(int chosen);
// Full delegation confirmed: the computer plays the player's clan, its corps
// are dissolved and the player moves to the watcher slot; the clan in view
// stays.
void DelegateFully();
