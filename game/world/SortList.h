// The game's ranking list: a fixed-size list of (sort key, value) int pairs.
// Callers write `keys` and `values` by index and set `count`, then sort and
// optionally shuffle the values among equal keys. `count` starts equal to the
// capacity: a caller that appends at `count` sets it to 0 first.
#pragma once

class CSortList {
public:
    explicit CSortList(int capacity);
    virtual ~CSortList();

    CSortList(const CSortList&) = delete;
    CSortList& operator=(const CSortList&) = delete;

    // Exchange sort by key, smallest / largest first; values follow their
    // keys. With n (not -1) only the first n places are settled: they hold
    // the n smallest / largest keys in order.
    void SortTopSmall(int n = -1);
    void SortTopLarge(int n = -1);
    // One pass of SortTopLarge: settles place i (below `count`) once places
    // 0 .. i-1 are settled. Settling places 0 .. n-1 in turn gives what
    // SortTopLarge(n) gives, so a caller that reads the places one by one can
    // stop early.
    void SettleLarge(int i);
    // Index of the first pair with the smallest key (0 with fewer than two pairs).
    int GetMin() const;
    // Remove pair `index` (below `count`), moving the later pairs down.
    void DeleteData(int index);
    // Shuffle the values within every run of equal adjacent keys (MsRand).
    void Randomize();

    int capacity;
    int count;
    int* values;
    int* keys;

private:
    template <typename Before>
    void ExchangeSort(int n, Before before);
};
