// What the editors' document template asks of a document: whether it is the
// untouched one made at start-up (never loaded or stored).
#pragma once

class IPristineDocument {
public:
    virtual ~IPristineDocument() = default;
    virtual bool IsPristine() const = 0;
};
