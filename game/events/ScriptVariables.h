// The script variables of a running game: named numbers (scalars) and named
// arrays of numbers, all doubles, each list in creation order. One store,
// g_scriptVariables, lives as long as the program; new games and saved games
// empty it, and the saved game carries it (Serialize).
#pragma once

#include "Afx.h"

#include <vector>

struct SCRIPT_VARIABLE {
    CString name;     // CP932 bytes, compared exactly
    double value = 0.0;
};

struct SCRIPT_ARRAY {
    CString name;
    std::vector<double> values;   // element 0 first
};

class CScriptVariables {
public:
    // Elements are numbered 0 to ARRAY_INDEX_MAX.
    static constexpr int ARRAY_INDEX_MAX = 30000;
    // Marker and form version of the stored block.
    static constexpr int BLOCK_MARKER = -1;
    static constexpr int BLOCK_VERSION = 1;

    CScriptVariables() = default;
    virtual ~CScriptVariables();

    // Empties both lists.
    void Clear();

    // Writes or reads the block: the marker, the version, the scalars (name,
    // value), the arrays (name, element count, elements). Reading also takes
    // the old form without marker (scalars only). Reading empties the store
    // first; a block that is damaged or ends early throws CArchiveException
    // and leaves the store empty.
    void Serialize(CArchive& ar);

    // ---- Store operations (zo_events) ----
    // A number when the token begins with a digit (atof), else the scalar of
    // that name; an unknown name gives 0 and sets *unknown to 1.
    double GetValue(const char* token, int* unknown = nullptr) const;
    // Status 0: found or within 0..ARRAY_INDEX_MAX past the end (value 0);
    // 1: no such array; 2: index outside 0..ARRAY_INDEX_MAX.
    double GetArrayValue(const char* name, int index, int* status = nullptr) const;
    // Target 'name' or 'name[index expression]'; false when nothing changed.
    bool SetVariable(const char* target, double v);
    bool AddVariable(const char* target, double v);
    // No range check: callers pass 0..ARRAY_INDEX_MAX.
    void SetArrayElement(const char* name, int index, double v);
    void AddArrayElement(const char* name, int index, double v);

    // ---- Expression evaluator (zo_events) ----
    enum {
        EXPR_OK = 0,
        EXPR_SYNTAX = 1,      // not an expression, or beyond the evaluator's limits
        EXPR_DIVIDE_BY_ZERO = 2,
        EXPR_BAD_ARGUMENT = 3,
    };
    enum {
        OP_NONE = 0, OP_PLUS, OP_MINUS, OP_TIMES, OP_DIVIDE,
    };
    // Limits of one evaluation.
    static constexpr int TOKEN_MAX = 999;         // bytes of a token
    static constexpr int STACK_MAX = 100;         // pending entries
    static constexpr int GROUP_DEPTH_MAX = 127;   // nested "(" of one text
    static constexpr int NESTING_MAX = 64;        // argument and index texts inside each other
    // ReadToken's result for a token longer than TOKEN_MAX bytes.
    static constexpr int TOKEN_TOO_LONG = -2;

    // Evaluates `text`; writes `value` only when the result is EXPR_OK.
    int EvaluateExpression(const char* text, double& value);
    // Reads the next token from text[pos]: -1 when only blanks remain,
    // TOKEN_TOO_LONG, else 1 when "[" follows the token, 0 otherwise.
    static int ReadToken(const char* text, int& pos, CString& token);
    static double ApplyOperator(int op, double left, double right, bool& divideByZero);
    // The text between "(" and its ")" (resp. "[" and "]"): 0, or -1.
    static int ReadParenText(const char* text, int& pos, CString& inner);
    static int ReadBracketText(const char* text, int& pos, CString& inner);
    int ReadNumberArg(const char* text, int& pos, double& value);
    int ReadDaimyouArg(const char* text, int& pos, int& index);
    int ReadShiroArg(const char* text, int& pos, int& index);
    int ReadBushouArg(const char* text, int& pos, int& index);

    // ---- Event text expansion (zo_events) ----
    // Replaces %Year%, %Month%, %大名..%, %城..%, %武将..%, %scalar% and
    // %array[index]% in place.
    void ExpandMessageText(CString& text);

    std::vector<SCRIPT_VARIABLE> m_variables;
    std::vector<SCRIPT_ARRAY> m_arrays;

private:
    int ReadIndexArg(const char* text, int& pos, int kind, int& index);
    int EvaluateSystemName(int id, const char* text, int& pos, double& x);
    int EvaluateOperand(const CString& token, int bracket, const char* text, int& pos, double& x);
    template <class Op>
    bool WriteTarget(const char* target, double v, Op op);
    SCRIPT_VARIABLE* FindVariable(const char* name);
    const SCRIPT_VARIABLE* FindVariable(const char* name) const;
    SCRIPT_ARRAY* FindArray(const char* name);
    const SCRIPT_ARRAY* FindArray(const char* name) const;

    int m_nesting = 0;   // evaluations in progress (arguments and indexes)
};

extern CScriptVariables g_scriptVariables;
