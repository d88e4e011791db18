#include "ScriptVariables.h"

#include <utility>

CScriptVariables g_scriptVariables;

CScriptVariables::~CScriptVariables() = default;

void CScriptVariables::Clear()
{
    m_variables.clear();
    m_arrays.clear();
}

void CScriptVariables::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<int>(BLOCK_MARKER) << static_cast<int>(BLOCK_VERSION);
        ar << static_cast<int>(m_variables.size());
        for (const SCRIPT_VARIABLE& v : m_variables)
            ar << v.name << v.value;
        ar << static_cast<int>(m_arrays.size());
        for (const SCRIPT_ARRAY& a : m_arrays) {
            ar << a.name << static_cast<int>(a.values.size());
            for (double d : a.values)
                ar << d;
        }
        return;
    }

    Clear();
    // Read into a staging store: whatever happens, the live store is either
    // the whole block or empty.
    CScriptVariables staging;
    int first = 0;
    ar >> first;
    int version = 0;
    int scalarCount = first;
    if (first == BLOCK_MARKER)
        ar >> version >> scalarCount;
    if (scalarCount < 0)
        throw CArchiveException(CArchiveException::badIndex);
    for (int i = 0; i < scalarCount; ++i) {
        SCRIPT_VARIABLE v;
        ar >> v.name >> v.value;
        staging.m_variables.push_back(std::move(v));
    }
    if (version >= 1) {
        int arrayCount = 0;
        ar >> arrayCount;
        if (arrayCount < 0)
            throw CArchiveException(CArchiveException::badIndex);
        for (int i = 0; i < arrayCount; ++i) {
            SCRIPT_ARRAY a;
            int n = 0;
            ar >> a.name >> n;
            // An array never holds more than its index range; a larger count
            // is a damaged block, not a reason to reserve memory.
            if (n < 0 || n > ARRAY_INDEX_MAX + 1)
                throw CArchiveException(CArchiveException::badIndex);
            a.values.resize(static_cast<size_t>(n));
            for (double& d : a.values)
                ar >> d;
            staging.m_arrays.push_back(std::move(a));
        }
    }
    m_variables = std::move(staging.m_variables);
    m_arrays = std::move(staging.m_arrays);
}
