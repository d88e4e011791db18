// Run-time classes: names, kinds along the base chain, creation.
#include "Afx.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Having just the dynamic macros, this class can be asked for its kind but has no creation
// function in its record.
class CShape : public CObject {
    DECLARE_DYNAMIC(CShape)
};
IMPLEMENT_DYNAMIC(CShape, CObject)

class CCircle : public CShape {
    DECLARE_DYNCREATE(CCircle)
public:
    // The initial value shows that creation ran the constructor and did not merely reserve memory.
    int m_radius = 3;

protected:
    // Being protected, this keeps outside code from constructing a circle directly. The creation
    // function declared by the macro is a member and can still call it.
    CCircle() = default;
};
IMPLEMENT_DYNCREATE(CCircle, CShape)

class CSquare : public CShape {
    DECLARE_DYNCREATE(CSquare)
};
IMPLEMENT_DYNCREATE(CSquare, CShape)

class CPlainDoc : public CDocument {
    DECLARE_DYNCREATE(CPlainDoc)
};
IMPLEMENT_DYNCREATE(CPlainDoc, CDocument)

}  // namespace

TEST(RuntimeClass, NamesKindsAndCreation)
{
    // CreateObject hands a new object to the caller, so the unique_ptr takes ownership and deletes
    // it through CObject.
    std::unique_ptr<CObject> circle(RUNTIME_CLASS(CCircle)->CreateObject());
    ASSERT_NE(circle, nullptr);
    EXPECT_STREQ(circle->GetRuntimeClass()->m_lpszClassName, "CCircle");
    EXPECT_EQ(static_cast<CCircle*>(circle.get())->m_radius, 3);

    struct Case {
        const CRuntimeClass* of;
        bool kind;
    } cases[] = {
        {RUNTIME_CLASS(CCircle), true}, {RUNTIME_CLASS(CShape), true}, {RUNTIME_CLASS(CObject), true},
        {RUNTIME_CLASS(CSquare), false}, {RUNTIME_CLASS(CDocument), false}, {RUNTIME_CLASS(CCmdTarget), false},
    };
    // The check climbs from CCircle through CShape to CObject, so the sibling CSquare and the
    // document branch do not match.
    for (const Case& c : cases)
        EXPECT_EQ(circle->IsKindOf(c.of) != FALSE, c.kind) << c.of->m_lpszClassName;

    // A class declared only dynamic cannot be created from its record.
    EXPECT_EQ(RUNTIME_CLASS(CShape)->CreateObject(), nullptr);
    EXPECT_EQ(RUNTIME_CLASS(CDocument)->CreateObject(), nullptr);

    // Documents created from their record are documents and command targets.
    std::unique_ptr<CObject> doc(RUNTIME_CLASS(CPlainDoc)->CreateObject());
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(doc->IsKindOf(RUNTIME_CLASS(CDocument)));
    EXPECT_TRUE(doc->IsKindOf(RUNTIME_CLASS(CCmdTarget)));
    EXPECT_STREQ(doc->GetRuntimeClass()->m_pBaseClass->m_lpszClassName, "CDocument");
    // The unique_ptr owns this document, so the document must not delete itself as well.
    static_cast<CDocument*>(doc.get())->m_bAutoDelete = FALSE;
}
