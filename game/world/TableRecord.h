// Base of the clan and corps records. Its only virtual operation is the
// destructor; in a record image the first four bytes stand where the dispatch
// pointer is and are written as zeros and ignored on reading.
#pragma once

class CTableRecord {
public:
    CTableRecord() = default;
    virtual ~CTableRecord();
};
