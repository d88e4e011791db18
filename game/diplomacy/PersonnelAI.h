// The computer player of the personnel phase. For now it leaves every clan
// as it is: its step does nothing.
#pragma once

class CPersonnelAI {
public:
    CPersonnelAI() = default;
    virtual ~CPersonnelAI() = default;
    // One clan's step.
    virtual void RunDaimyou(int daimyou) {}
};
