// The sortie phase's battles: the month's battle report and fates report and
// the runners of the battles. The computer's sortie decisions live with the
// computer players.
#pragma once

#include "ZoBase.h"

#include "Afx.h"

#include <vector>

// Clan x is hostile toward clan y: the code of x's relation byte toward y is
// 0 or 1. No clan (-1) is hostile to nobody.
bool IsHostile(int x, int y);

// Hands a taken castle to its besiegers' top clan: corps, lord, support,
// mining technology, the besiegers moving in and the ships in its port.
void HandOverCastle(int shiro);

class CMilitaryPhase {
public:
    CMilitaryPhase() = default;
    virtual ~CMilitaryPhase() = default;

    // The computer's sortie orders of one clan (its corps included), and of
    // one corps of the player's clan at the phase end. These and the four
    // below are the computer players' (game/ai, SortieAI.cpp).
    virtual void RunDaimyou(int daimyou);
    virtual void RunGundan(int daimyou, int gundan);
    // Up to `room` of the unit's generals that could march on the target from
    // its neighbouring castles, most soldiers first; returns their soldiers.
    int CollectShutsujinBushou(int daimyou, int gundan, int target, int room, int& count, int* list);
    // Considers one target (need: the soldiers the force must beat, 0 for an
    // own castle) and, when the force suffices, writes the sortie orders.
    void OrderShutsujin(int daimyou, int gundan, int target, int need);
    // Sends the clan's idle war ships to cut a water-route castle off when
    // starving it out is the quicker way.
    void SendFuusaGunsen(int target, int daimyou);

    // A field battle between army A (generals and an optional garrison
    // castle) and army B: 0 draw, 1 A wins, 2 B wins. attacking 1: A attacks;
    // any other value: no side. kuni: the battlefield's provinces (the second
    // -1 when there is one).
    int RunFieldBattle(int shiroA, int shiroB, int countA, const int* listA, int garrisonA, int countB,
                       const int* listB, int garrisonB, int attacking, const int kuni[2]);

    // A naval battle between fleet A (its clan, ships and units) and fleet B:
    // 0 draw, 1 A wins, 2 B wins. A side without ships or units loses before
    // any turn. attacking 1: A attacks; any other value: no side.
    int RunNavalBattle(int shiroA, int shiroB, int daimyouA, int shipsA, int countA, const int* listA,
                       int daimyouB, int shipsB, int countB, const int* listB, int attacking, bool automatic);

    // The beaten or departing side `daimyou` (top clan) leaves castle `shiro`:
    // every listed general goes back to his origin (by water: to a port
    // among the castle's neighbours when his origin is none), and when the
    // side blockades the castle its ships follow them or go to the nearest
    // ports.
    void RetreatGenerals(int daimyou, int shiro, int count, const int* list, bool byWater);
    // Every blockading ship of the castle goes to the nearest port of its side.
    void EndBlockade(int shiro);
    // Warns of every general of side `daimyou` still besieging the castle;
    // returns their number (0, without looking, when the game interface
    // drops debug notices).
    int CheckRetreatedGenerals(int shiro, int daimyou);

    // The fates of the generals who were inside a fallen castle (the castle
    // of the first listed one): away to a neighbour, fled, seppuku or
    // captured; lines go to the fates report.
    void SettleFallenCastleGenerals(int count, const int* list);
    // Vassals without castles pass to their masters; headless clans without
    // castles and successors end (lines to the battle report).
    void SettleClans();

    // The month's battles after the sortie phase: the sea, the roads,
    // converging armies, arrivals, sieges, fallen castles, clans, clean-up
    // and the results screen.
    virtual void ResolveBattles();
    // Its steps before the sieges: the sea, the roads, war damage,
    // converging armies and arrivals (the war ships' index scope open).
    void FightFirstSteps(BYTE* navalFightDone);

    // The generals the steps from the sea to the converging armies are
    // about, in table order: those with a target or an order, at sea or
    // besieging. Those steps give none of the others a target, an order, the
    // sea or a siege, and add or drop no general: each step given this list
    // (`marching`, made at the month's start) walks it instead of the whole
    // table, with the same results.
    // With `settling`, the same walk also lists, in table order, those the
    // arrivals may move: the marching, and the others at a castle of another
    // side (its owner's top clan is not theirs). No step before the arrivals
    // changes a castle's owner, a clan's master, or the clan or castle of one
    // not marching. With `atSea` also (in table order) the marching at sea,
    // all that the sea steps ask of the marching.
    static std::vector<int> ListMarchingGenerals(std::vector<int>* settling = nullptr,
                                                 std::vector<int>* atSea = nullptr);

    // The sea steps, first of the month: fleets whose legs cross fight
    // (a fleet that won marks its target in navalFightDone);
    void FightCrossingFleets(BYTE* navalFightDone, const std::vector<int>* marching = nullptr);
    // fleets converging on a castle fight, the largest stays and blockades a
    // castle of another side.
    void FightConvergingFleets(const std::vector<int>* marching = nullptr);
    // One siege month at every besieged castle (computer sieges).
    void PlaySieges(const BYTE* navalFightDone);
    // Generals marked for the end of the table move there; lists, ships and
    // assault progress are put in order.
    void CleanUp();

    // The land steps of the month's battles, in their order:
    // armies meeting on a road fight, the others march into their target
    // castles as arrivals;
    void FightRoadBattles(const std::vector<int>* marching = nullptr);
    // castles entered by armies lose economy, the others recover (one draw a
    // castle);
    void ApplyWarDamage(const std::vector<int>* marching = nullptr);
    // armies of hostile sides converging on one castle fight pairwise, then
    // only the strongest side stays;
    void FightConvergingArmies(const std::vector<int>* marching = nullptr);
    // arrivals enter castles of their side, go back from castles of a
    // friendly side or besiege; ordered ships arrive likewise. Given the
    // `settling` list, only the generals in it are walked.
    void SettleArrivals(const std::vector<int>* settling = nullptr);

    // True when the list is not empty and every listed general belongs to a
    // corps.
    static bool IsAllBushouInGundan(int count, const int* list);

    CString reportText;  // one line per battle and result
    CString fateText;    // captures, recruitments, flights, seppuku, deaths in battle
};
