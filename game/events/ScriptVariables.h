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

    std::vector<SCRIPT_VARIABLE> m_variables;
    std::vector<SCRIPT_ARRAY> m_arrays;
};

extern CScriptVariables g_scriptVariables;
