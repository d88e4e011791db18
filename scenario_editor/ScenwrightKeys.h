// The single-line header keys of a scenario file: how each is read and the
// line each is written as.
#pragma once

#include "Afx.h"

class CScenwrightDoc;

namespace Scenwright {

enum HeaderKeyKind {
    KEY_INT,
    KEY_HEI_UNIT,
    KEY_DISTANCE,
    KEY_SWITCH,
    KEY_DROPPED_SWITCH,   // read and checked, never kept or written
    KEY_TEXT,
    KEY_ROAD_COST,
    KEY_PICTURE,
    KEY_MAIN_MAP,
    KEY_SHIRO_OFFSET,     // read for older castle types, never written
    KEY_NAME_OFFSET,      // likewise
    KEY_BGM,
};

struct HeaderKeyRow {
    const char* key;
    HeaderKeyKind kind;
    const char* format;                 // the written line; nullptr: not written
    int CScenwrightDoc::*intMember;
    bool CScenwrightDoc::*boolMember;
    CString CScenwrightDoc::*textMember;
    int index;                          // road cost or special picture
};

// The row of a header key, nullptr for any other word.
const HeaderKeyRow* FindHeaderKey(const char* key);
inline bool IsHeaderKey(const char* key) { return FindHeaderKey(key) != nullptr; }

}  // namespace Scenwright
