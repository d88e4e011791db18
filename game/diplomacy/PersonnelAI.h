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
    // prisoner a step can recruit. Without them a step scans all generals.
    void BeginSteps();
    void EndSteps();
    // One clan's step.
    virtual void RunDaimyou(int a);
    // One guest general per vassal clan (its ablest able general) and the
    // come-of-age hostages of subordinate and vassal clans.
    void InviteGuests(int a);

private:
    std::vector<int> m_prisoners;
    bool m_prisonersIndexed = false;
};
