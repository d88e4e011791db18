// The computer player of the strategy phase: plans moves (marks on generals)
// and carries out the moves of all clans once at the phase end. For now it
// plans nothing and moves nobody.
#pragma once

class CStrategyAI {
public:
    CStrategyAI() = default;
    virtual ~CStrategyAI() = default;
    // One clan's step, its corps included.
    virtual void RunDaimyou(int daimyou) {}
    // One corps of the player's clan, run at the phase end.
    virtual void RunGundan(int daimyou, int gundan) {}
    // Carries out the moves planned by all clans.
    virtual void ExecuteMoves() {}
};
