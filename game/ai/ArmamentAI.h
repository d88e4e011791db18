// The computer player of the armament phase. For now it leaves every clan
// as it is: its steps do nothing.
#pragma once

class CArmamentAI {
public:
    CArmamentAI() = default;
    virtual ~CArmamentAI() = default;
    // One clan's step, its corps included.
    virtual void RunDaimyou(int daimyou) {}
    // One corps of the player's clan, run at the phase end.
    virtual void RunGundan(int daimyou, int gundan) {}
};
