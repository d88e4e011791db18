/*
 * Checks growth, insertion, removal and bounds of the array classes by comparing whole contents
 * after each group of steps. The steps build on one another, so an expected list depends on all
 * the calls before it in its test.
 */
#include "Afx.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

template <class A>
std::vector<int> Values(const A& a)
{
    std::vector<int> v;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        v.push_back(static_cast<int>(a[i]));
    return v;
}

TEST(CArrayTest, GrowingInsertingRemoving)
{
    CDWordArray a;
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_EQ(a.GetUpperBound(), -1);
    EXPECT_EQ(a.Add(10), 0);
    EXPECT_EQ(a.Add(20), 1);
    a.InsertAt(1, 15);
    a.InsertAt(0, 5, 2);
    EXPECT_EQ(Values(a), (std::vector<int>{5, 5, 10, 15, 20}));
    // The size was 5, so slots 5 and 6 are zero-filled and the value lands at 7.
    a.InsertAt(7, 99);  // beyond the end: grows with zeros first
    EXPECT_EQ(Values(a), (std::vector<int>{5, 5, 10, 15, 20, 0, 0, 99}));
    a.RemoveAt(0, 2);
    a.RemoveAt(a.GetUpperBound());
    EXPECT_EQ(Values(a), (std::vector<int>{10, 15, 20, 0, 0}));
    a.SetAtGrow(6, 7);
    EXPECT_EQ(Values(a), (std::vector<int>{10, 15, 20, 0, 0, 0, 7}));
    a.SetSize(2);
    a.ElementAt(1) += 1;
    a.SetAt(0, 1);
    EXPECT_EQ(Values(a), (std::vector<int>{1, 16}));
    EXPECT_EQ(a.GetData()[1], 16u);

    CDWordArray b;
    b.Copy(a);
    // Append returns the index of the first element added, which is the old size. Appending the
    // array to itself must copy only the elements it had at the start.
    EXPECT_EQ(b.Append(a), 2);
    EXPECT_EQ(b.Append(b), 4);
    EXPECT_EQ(Values(b), (std::vector<int>{1, 16, 1, 16, 1, 16, 1, 16}));
    b.RemoveAll();
    EXPECT_EQ(b.GetCount(), 0);
    EXPECT_EQ(b.GetData(), nullptr);
}

TEST(CArrayTest, StringElementsAreConstructedAndCopied)
{
    CStringArray a;
    a.SetSize(3);
    EXPECT_TRUE(a[2].IsEmpty());
    a[0] = "first";
    a.Add("last");
    // The argument refers into the storage being enlarged, so its value must survive the move.
    a.InsertAt(1, a[0], 2);  // the element comes from the array itself
    a.SetAtGrow(7, a[0]);
    const char* expected[] = {"first", "first", "first", "", "", "last", "", "first"};
    ASSERT_EQ(a.GetSize(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(a[i], expected[i]) << i;

    CArray<CPoint, CPoint> points;
    points.Add(CPoint(1, 2));
    EXPECT_EQ(points[0], CPoint(1, 2));
}

TEST(CArrayDeathTest, OutOfRangeIndexAborts)
{
    CByteArray a;
    a.SetSize(2);
    EXPECT_DEATH(a.GetAt(2), "CArray");
    EXPECT_DEATH(a[-1], "CArray");
    // Index 1 is valid, but two elements from there run past the size of 2.
    EXPECT_DEATH(a.RemoveAt(1, 2), "CArray");
}

}  // namespace
