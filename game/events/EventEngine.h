// The scenario event engine of a running game: the monthly run of the
// condition events, their condition checks and happenings, and the month's
// game-end request. The rules open no window: messages, questions and errors
// go through the game interface (GameUi.h).
#pragma once

#include "Afx.h"

#include <vector>

class CConditionalEvent;
class CEventCondition;

class CEventEngine {
public:
    // Game-end requests (otherwise the index of the clan whose ending is shown).
    enum { GAME_END_NONE = -1, GAME_END_NO_UNIFICATION = -2 };
    // Bounds of subroutine calls: nesting depth, and calls in one monthly run.
    static constexpr int SUBROUTINE_DEPTH_MAX = 1000;
    static constexpr int SUBROUTINE_CALLS_MAX = 1000000;

    CEventEngine() = default;
    virtual ~CEventEngine();

    // The month's run: every event in its window that is not spent and not a
    // subroutine; returns the game-end request.
    int RunConditionEvents();
    // The timed events of the month, in table order within their windows.
    void RunTimedEvents();
    // One timed event with the month's hit table (a row of 250 provinces per
    // event), changed in place.
    void RunTimedEvent(int a, BYTE (*hits)[250]);

    // One event by its loop type (once, per clan, per castle, per general).
    void RunConditionEventLoop(int n);
    // One event: conditions, fired flag, happenings (with their subroutine
    // calls), message.
    void RunConditionEvent(int n);
    bool CheckEventConditions(int n);
    // Carries out one happening; returns the event to call, or -1.
    int ExecuteHappening(int n, int h);
    void ShowEventMessage(int n);
    void ReportEventError(int code, int n, const char* expression);

    // The window test of a condition event at the current date.
    static bool IsInWindow(int startYear, int startMonth, int endYear, int endMonth);

    int GetGameEndRequest() const { return m_gameEndRequest; }

private:
    enum OperandKind { OPERAND_DAIMYOU, OPERAND_SHIRO, OPERAND_BUSHOU };
    struct OperandSlot {
        int flag;               // operand flag of the type tables; 0 never used
        OperandKind kind;
        const char* variable;   // scope variable of a slot holding -1
        const char* message;    // shown when that variable names nothing
    };
    static const OperandSlot kConditionSlots[6];
    static const OperandSlot kHappeningSlots[6];
    // Resolves the slots the type's flags name, in slot order; false after
    // the message of the first that fails.
    bool ResolveOperands(int n, const CEventCondition& row, int flags, const OperandSlot (&slots)[6], int (&ops)[6]);
    // Resolves one operand slot: the stored index, or (-1) the scope
    // variable's; false (after its message) when unusable.
    bool ResolveOperand(int n, short stored, OperandKind kind, const char* variable, const char* message,
                        int& index);
    bool Evaluate(int n, const CString& text, double& value);
    void EventNotice(int n, const char* format, const char* detail);
    int ConditionValue(int n, const CEventCondition& c, int type, const int* ops, bool fromVariable, bool running);
    // BushouNoToIndex; during the monthly run through an index of the general
    // table built at the first look-up after the last happening.
    int SlotOfBushouNo(int bushouNo);

    int m_gameEndRequest = GAME_END_NONE;
    int m_depth = 0;        // subroutine calls in progress
    long m_calls = 0;       // subroutine calls of this monthly run
    bool m_depthReported = false;   // each bound is reported once a month
    bool m_callsReported = false;
    bool m_running = false;          // inside RunConditionEvents
    bool m_slotsValid = false;       // m_slots matches the general table
    std::vector<int> m_slots;        // first slot of each scenario general number, -1 none
};
