// The computer player of the personnel phase: a clan recruits its willing
// prisoners and takes guest generals from the clans under it.
#pragma once

#include <vector>

class CPersonnelAI {
public:
    CPersonnelAI() = default;
    virtual ~CPersonnelAI() = default;

    // Around a run of clan steps: while the steps run, prisoners are only
    // freed (never taken), so the prisoners found at the start are every
    // prisoner a step can recruit; clans keep their masters and castles, and
    // a general changes clan only by a step's recruiting or guest-making, so
    // the generals are listed by clan (a held one by his holder) and the
    // lists are kept exact through those changes. Without them a step scans
    // all castles and generals.
    void BeginSteps();
    void EndSteps();
    // Each general's list (as ListOf gives it) and the prisoners in table
    // order, found by a walk over the generals made for another step, for
    // the next BeginSteps alone: whoever keeps them changes no general's
    // clan, holder or status and adds or removes none before it. The
    // vectors are taken (swapped); lists for another table size are not used.
    void KeepLists(std::vector<int>& listOf, std::vector<int>& prisoners);
    // One clan's step.
    virtual void RunDaimyou(int a);
    // One guest general per vassal clan (its ablest able general) and the
    // come-of-age hostages of subordinate and vassal clans.
    void InviteGuests(int a);

private:
    // The list a general belongs to: his clan's, a held one's holder's
    // (DAIMYOU_MAX + holder), or none (-1).
    static int ListOf(int bushou);
    // Moves the general to the list his clan now gives.
    void Relist(int bushou);
    // MakeKyakushou, searching only the clan's list while indexed.
    void MakeGuest(int bushou);
    // The free general places in the castles of the clans under `a`.
    int FreePlaces(int a);

    std::vector<int> m_prisoners;
    bool m_prisonersIndexed = false;
    // KeepLists's lists, until the next BeginSteps.
    std::vector<int> m_keptListOf, m_keptPrisoners;
    bool m_listsKept = false;
    // While indexed: the clans under each top clan, each clan's top clan, whether a clan has a
    // follower, each clan's castles (listed when first asked for), the
    // generals by list and each one's list and place in it.
    std::vector<std::vector<int>> m_realm;
    std::vector<int> m_top;
    std::vector<char> m_hasFollower;
    std::vector<std::vector<int>> m_castles;
    bool m_castlesListed = false;
    std::vector<std::vector<int>> m_lists;
    std::vector<int> m_listOf;
    std::vector<int> m_placeIn;
};
