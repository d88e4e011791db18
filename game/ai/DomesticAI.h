// The computer player of the domestic phase. For now it leaves every clan
// as it is: its steps do nothing.
#pragma once

class CDomesticAI {
public:
    CDomesticAI() = default;
    virtual ~CDomesticAI() = default;
    // One clan's step, its corps included.
    virtual void RunDaimyou(int daimyou) {}
    // One corps of the player's clan, run at the phase end.
    virtual void RunGundan(int daimyou, int gundan) {}
};
