// CSortInt: a list of {sort key, item} pairs that is sorted by key, with the
// sum of the keys kept up to date.
//
// The count, the pair array and the key sum are public: callers may append by
// writing m_pData[m_Count], raising m_Count and adding the key to m_SortSum,
// as long as they stay below the capacity given to the constructor. AddData
// does the same and, should the array be full, enlarges it.
//
// The sorts are stable (equal keys keep the order in which they were added)
// so their result is the same in every build; Randomize then shuffles each run
// of equal keys with the rules' random generator (MsRand).
//
// An item added as (high, low) is high * 65536 + low with low taken as 16
// unsigned bits; GetItemHigh gives the upper 16 bits as a signed number,
// GetItemLow the lower 16 bits (0-65535).
#pragma once

class CSortInt {
public:
    struct Pair {
        int sort;
        int item;
    };

    explicit CSortInt(int capacity);
    CSortInt(const CSortInt& other);
    CSortInt& operator=(const CSortInt& other);
    virtual ~CSortInt();

    int m_Count = 0;            // pairs in use
    Pair* m_pData = nullptr;    // GetCapacity() pairs
    int m_SortSum = 0;          // sum of the keys of the pairs in use

    void AddData(int item, int key)
    {
        if (m_Count >= m_Capacity)
            Grow();
        m_pData[m_Count++] = Pair{key, item};
        AddToSum(key);
    }
    void AddData(short high, short low, int key)
    {
        AddData(static_cast<int>((static_cast<unsigned>(static_cast<unsigned short>(high)) << 16) |
                                 static_cast<unsigned short>(low)),
                key);
    }
    void SetSort(int index, int key)
    {
        AddToSum(-static_cast<long long>(m_pData[index].sort) + key);
        m_pData[index].sort = key;
    }
    void SetItem(int index, int item) { m_pData[index].item = item; }
    int GetSort(int index) const { return m_pData[index].sort; }
    int GetItem(int index) const { return m_pData[index].item; }
    int GetItemHigh(int index) const
    {
        return static_cast<short>(static_cast<unsigned>(m_pData[index].item) >> 16);
    }
    int GetItemLow(int index) const { return static_cast<int>(m_pData[index].item & 0xFFFF); }
    int GetCount() const { return m_Count; }
    int GetSortSum() const { return m_SortSum; }
    int GetCapacity() const { return m_Capacity; }
    void DeleteAllData()
    {
        m_Count = 0;
        m_SortSum = 0;
    }

    // Afterwards the first min(n, count) pairs hold the largest (SortTopLarge)
    // or smallest (SortTopSmall) keys in order; n = -1 (or any n < 0) means
    // all. The pairs behind them are in no promised order.
    void SortTopLarge(int n);
    void SortTopSmall(int n);
    // Shuffles each run of equal keys (Fisher-Yates from the run's end,
    // j = MsRand() % (i + 1)); runs of one pair draw nothing.
    void Randomize();
    int GetMax() const;             // first pair with the largest key, -1 when empty
    int GetMin() const;             // first pair with the smallest key, -1 when empty
    void DeleteData(int index);     // the pairs behind move up one place

private:
    int m_Capacity = 0;

    void Grow();

    // The sum wraps around in 32 bits as Windows' int arithmetic does.
    void AddToSum(long long delta)
    {
        m_SortSum = static_cast<int>(static_cast<unsigned>(m_SortSum) + static_cast<unsigned>(delta));
    }
};
