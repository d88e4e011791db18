// What CMultiDocTemplate2 asks of the editors' documents: whether a document
// was never loaded or saved (the untouched one made at start-up).
#pragma once

class IPristineDocument {
public:
    virtual ~IPristineDocument() = default;
    virtual bool IsPristine() const = 0;
};
