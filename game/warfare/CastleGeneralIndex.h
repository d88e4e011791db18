// The generals whose castle field names a castle, found without a pass over
// every general each time: the month's sieges ask it for each fallen castle.
#pragma once

#include <cstddef>
#include <vector>

// Generals by castle, gathered in one pass over the table when first asked
// and kept right afterwards by Note: every call that may write a general's
// castle field must be followed, before the next Collect, by Note for each
// general it may have moved (or by Invalidate when that is not known).
class CCastleGeneralIndex {
public:
    // The generals at `shiro` who are not besieging it, in table order:
    // those without the withdrawal flag in `inside`, the others in
    // `refugees`, each list at most `limit` long; exactly what a pass over
    // the whole table gives (CollectByScan; builds with assertions check
    // every answer against it).
    void Collect(int shiro, std::vector<int>& inside, std::vector<int>& refugees, std::size_t limit);
    // The listed generals may have changed castles since they were last seen.
    void Note(int count, const int* list);
    // Any general may have changed castles: the next Collect gathers afresh.
    void Invalidate() { m_built = false; }
    bool Built() const { return m_built; }

    // The plain form: one pass over every general.
    static void CollectByScan(int shiro, std::vector<int>& inside, std::vector<int>& refugees, std::size_t limit);

    // How Collect answers: through the index, by the plain form, or through
    // the index compared with the plain form (for tests, counted below).
    enum class Mode { Indexed, Plain, Checked };
    static void SetMode(Mode mode) { s_mode = mode; }
    struct CHECKS {
        int collects = 0;
        int arrivals = 0;    // generals found among those noted arriving
        int mismatches = 0;  // answers that differ from the plain form's
    };
    static CHECKS s_checks;

private:
    void Build();
    void Add(int shiro, int bushou);

    static Mode s_mode;

    bool m_built = false;
    int m_bushouCount = 0;
    std::vector<short> m_where;   // each general's castle when last seen
    std::vector<int> m_first;     // per castle: the first of its generals in m_members
    std::vector<int> m_members;   // generals by castle at the gathering, in table order
    std::vector<int> m_movedHead; // per castle: its last-noted arrival in m_moved, or -1
    struct MOVED {
        int bushou;
        int next;  // the castle's earlier arrival, or -1
    };
    std::vector<MOVED> m_moved;
    std::vector<int> m_candidates;
};
