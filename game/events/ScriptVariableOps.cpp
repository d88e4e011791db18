// The store's reads and writes by name; the targets of assignments may hold
// an index expression, so this part links with the evaluator.
#include "ScriptVariables.h"

#include <cstdlib>
#include <cstring>

namespace {

bool IsAsciiLetter(char c)
{
    // CP932 lead bytes fall outside both ranges, so a name that starts with a Japanese character
    // fails this test.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

// Linear search by exact comparison. The pointer refers into m_variables, so appending a scalar
// can invalidate it.
SCRIPT_VARIABLE* CScriptVariables::FindVariable(const char* name)
{
    for (SCRIPT_VARIABLE& v : m_variables)
        if (v.name.Compare(name) == 0)
            return &v;
    return nullptr;
}

const SCRIPT_VARIABLE* CScriptVariables::FindVariable(const char* name) const
{
    // The cast is sound as long as the non-const overload only reads the store.
    return const_cast<CScriptVariables*>(this)->FindVariable(name);
}

SCRIPT_ARRAY* CScriptVariables::FindArray(const char* name)
{
    for (SCRIPT_ARRAY& a : m_arrays)
        if (a.name.Compare(name) == 0)
            return &a;
    return nullptr;
}

const SCRIPT_ARRAY* CScriptVariables::FindArray(const char* name) const
{
    return const_cast<CScriptVariables*>(this)->FindArray(name);
}

double CScriptVariables::GetValue(const char* token, int* unknown) const
{
    if (unknown)
        *unknown = 0;
    // The first character alone decides: "3abc" gives 3, while "-5" is looked up as a name.
    if (token[0] >= '0' && token[0] <= '9')
        return std::atof(token);
    if (const SCRIPT_VARIABLE* v = FindVariable(token))
        return v->value;
    if (unknown)
        *unknown = 1;
    return 0.0;
}

double CScriptVariables::GetArrayValue(const char* name, int index, int* status) const
{
    int st = 0;
    double value = 0.0;
    const SCRIPT_ARRAY* a = FindArray(name);
    if (!a)
        st = 1;
    else if (index < 0 || index > ARRAY_INDEX_MAX)
        st = 2;
    else if (index < static_cast<int>(a->values.size()))
        value = a->values[static_cast<size_t>(index)];
    if (status)
        *status = st;
    return value;
}

void CScriptVariables::SetArrayElement(const char* name, int index, double v)
{
    SCRIPT_ARRAY* a = FindArray(name);
    if (!a) {
        m_arrays.push_back(SCRIPT_ARRAY{CString(name), {}});
        // Taken after the push_back, which may have moved the arrays.
        a = &m_arrays.back();
    }
    // Grows to just fit and zeroes the gap: index 5 on 2 elements resizes to 6, leaving elements 2
    // to 4 at 0.0.
    if (static_cast<size_t>(index) >= a->values.size())
        a->values.resize(static_cast<size_t>(index) + 1, 0.0);
    a->values[static_cast<size_t>(index)] = v;
}

void CScriptVariables::AddArrayElement(const char* name, int index, double v)
{
    SCRIPT_ARRAY* a = FindArray(name);
    // A missing array or element counts as 0, so adding to it is the same as setting it.
    if (!a || static_cast<size_t>(index) >= a->values.size()) {
        SetArrayElement(name, index, v);
        return;
    }
    a->values[static_cast<size_t>(index)] += v;
}

// Shared path of SetVariable and AddVariable; `op` decides whether the value replaces or adds.
// Each rejection returns before `op` runs, so a refused target writes no element or scalar here.
template <class Op>
bool CScriptVariables::WriteTarget(const char* target, double v, Op op)
{
    if (!IsAsciiLetter(target[0]))
        return false;
    int pos = 0;
    CString token;
    const int follows = ReadToken(target, pos, token);
    if (follows == 1 && target[pos] == '[') {
        CString indexText;
        if (ReadBracketText(target, pos, indexText) != 0)
            return false;
        double index = 0.0;
        if (EvaluateExpression(indexText, index) != EXPR_OK)
            return false;
        // Tested as a double, before the cast, because converting an out-of-range double to int is
        // undefined. The negated form also rejects NaN. 30000.9 passes and truncates to 30000;
        // -0.5 is refused.
        if (!(index >= 0.0 && index < ARRAY_INDEX_MAX + 1))
            return false;
        op.Element(*this, token, static_cast<int>(index), v);
        return true;
    }
    op.Scalar(*this, target, v);
    return true;
}

namespace {

// WriteTarget needs an Element and a Scalar from its operation type.
struct AssignOp {
    static void Element(CScriptVariables& s, const char* name, int i, double v) { s.SetArrayElement(name, i, v); }
    static void Scalar(CScriptVariables& s, const char* name, double v)
    {
        for (SCRIPT_VARIABLE& x : s.m_variables)
            if (x.name.Compare(name) == 0) {
                x.value = v;
                return;
            }
        s.m_variables.push_back(SCRIPT_VARIABLE{CString(name), v});
    }
};

struct AddOp {
    static void Element(CScriptVariables& s, const char* name, int i, double v) { s.AddArrayElement(name, i, v); }
    static void Scalar(CScriptVariables& s, const char* name, double v)
    {
        for (SCRIPT_VARIABLE& x : s.m_variables)
            if (x.name.Compare(name) == 0) {
                x.value += v;
                return;
            }
        // An unknown name starts from 0, so the sum is `v` itself.
        s.m_variables.push_back(SCRIPT_VARIABLE{CString(name), v});
    }
};

}  // namespace

bool CScriptVariables::SetVariable(const char* target, double v)
{
    return WriteTarget(target, v, AssignOp{});
}

bool CScriptVariables::AddVariable(const char* target, double v)
{
    return WriteTarget(target, v, AddOp{});
}
