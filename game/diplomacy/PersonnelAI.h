// The computer player of the personnel phase: a clan recruits its willing
// prisoners and takes guest generals from the clans under it.
#pragma once

class CPersonnelAI {
public:
    CPersonnelAI() = default;
    virtual ~CPersonnelAI() = default;

    // One clan's step.
    virtual void RunDaimyou(int a);
    // One guest general per vassal clan (its ablest able general) and the
    // come-of-age hostages of subordinate and vassal clans.
    void InviteGuests(int a);
};
