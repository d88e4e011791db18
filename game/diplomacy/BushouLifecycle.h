// How generals enter and leave the general table, who leads a clan or a
// corps, and the reserve table (g_mitoujouBushou) of generals off the map:
// scheduled generals not yet appeared and wandering ronin (clan -1).
#pragma once

#include <cstddef>
#include <vector>

class CString;

// Chooses the clan's next head: the general of the clan with the lowest
// succession order from his scenario record, else the one with the highest
// 智謀 (the last in table order on ties). True when nobody was found (the
// head becomes -2).
bool SelectToushuSuccessor(int daimyou, bool quiet);
// The choice SelectToushuSuccessor makes, for clans 0 .. clans-1 at once,
// from their generals fed in table order: a pass over the table made for
// another purpose can serve it too.
class CToushuChoices {
public:
    explicit CToushuChoices(int clans);
    // The general `bushou` serves clan `daimyou` (0 .. clans-1).
    void Consider(int bushou, int daimyou);
    // Consider for every general of clans 0 .. clans-1, in table order.
    void ConsiderAll();
    // The clan's choice, TOUSHU_NONE when nobody.
    int Chosen(int daimyou) const;
    // Whether a live clan (0 .. clans-1) needs its head chosen anew: it has
    // none, or one of its generals holds a better succession right than
    // the head (the lowest order wins; among equals the head keeps his
    // place). Asks the records of the head only.
    bool NeedsNewHead(int daimyou) const;
    int Clans() const { return static_cast<int>(m_choices.size()); }

private:
    struct Choice {
        int heir = -1;
        int order = 9999;
        int wise = -1;
        int chibou = 0;
    };
    std::vector<Choice> m_choices;
};
// SelectToushuSuccessor (not quiet) for every clan c with wanted[c] set, in
// clan order, with one pass over the generals and one over the castles.
void SelectToushuSuccessors(const std::vector<char>& wanted);
// The same with the choices made over the table as it stands (every general
// of clans 0 .. wanted.size()-1 considered), and one pass over the castles.
void SelectToushuSuccessors(const std::vector<char>& wanted, const CToushuChoices& choices);
// Makes `bushou` (below 0: none, head -2) the clan's head; the notice is
// skipped when `quiet` or during an unattended run.
void SetToushu(int daimyou, int bushou, bool quiet);
// Chooses the corps' next leader (highest 智謀 among its generals of its
// clan or guests); dissolves it when there is none (true). The player's
// clan is told either way.
bool SucceedGundanchou(int gundan, const char* departedName);
// Removes the general from the table; heads and leaders are chosen anew and
// stored heads, leaders and castle lords renumbered.
void DeleteBushou(int bushou);
// Copies the general into the reserve as a ronin (when it has room), then
// deletes him.
void ArchiveBushou(int bushou);
// For a pass over the whole table that removes many generals: what
// DeleteBushou (RetireBushou) and ArchiveBushou (archive true) do to the
// general, his clan and his corps, without taking him out of the table yet;
// the pass then takes all the retired generals out at once with
// RemoveRetiredBushou, which gives the table, the stored heads, leaders and
// lords the same values one DeleteBushou after the other would have given.
void RetireBushou(int bushou, bool archive);
// RetireBushou for many generals of one pass, with the clans' heads and the
// corps' leaders noted once: a general who heads no clan and leads no corps
// needs no search for successors. Nothing but Retire may choose heads or
// leaders while the pass lives.
class CRetirementPass {
public:
    CRetirementPass();
    void Retire(int bushou, bool archive);

private:
    void NoteLeaders();
    void Note(int bushou);
    // Per general: may head a clan or lead a corps (never false when he does).
    std::vector<char> m_mayLead;
};
// Takes out every general marked (marks[i] != 0, one mark per general in
// the table), keeping the order of the others; renumbers heads, leaders,
// lords and, with `lists`, the entries of the castles' stationed and
// besieger lists (a pass that wrote the new numbers there itself skips them).
void RemoveRetiredBushou(const std::vector<char>& marks, bool lists = true);
// Moves the general's record to the end of the table, renumbering heads,
// leaders and lords.
void MoveBushouToTableEnd(int bushou);
// MoveBushouToTableEnd for every marked general (marks[i] != 0, one mark per
// general in the table) in table order, in one pass: the others keep their
// order, the marked ones follow in theirs, and heads, leaders and lords get
// the values the moves one after the other would give them.
void MoveMarkedBushouToTableEnd(const std::vector<char>& marks);
// What a stored general index becomes after a move of the general table.
class CBushouRenumbering {
public:
    // Nothing moved: every index stays.
    bool Identity() const { return m_movers == 0; }
    int operator()(int value) const
    {
        if (value < m_first)
            return value;
        return value < m_count ? m_newIndex[static_cast<std::size_t>(value)] : value - m_movers;
    }

    // The walk of MoveFlaggedBushouToTableEnd without the renumbering:
    // stays(i, k, record) is called for every general who stays, in table
    // order, once his record went from index i to k (TableEndMove.h).
    template <typename Stays>
    void MoveFlagged(unsigned short flag, Stays stays);
    // The clans' heads and the corps' leaders renumbered after such a walk
    // (the castles' lords are left to the caller).
    void RenumberHeads() const;

private:
    std::vector<int> m_newIndex;
    int m_count = 0;
    int m_movers = 0;
    // The first index that changes (the first mover's); those below it and
    // the negative ones stay.
    int m_first = 0;
};
// MoveMarkedBushouToTableEnd for the generals whose flags have any bit of
// `flag`, which they lose, in one walk over the table. The castles' lords are
// left as they are for the caller, who renumbers them with `lords` (the
// consistency pass can, in its walk over the castles).
void MoveFlaggedBushouToTableEnd(unsigned short flag, CBushouRenumbering* lords);
// The month's step: ronin join clans, scheduled generals appear and clans
// short of generals receive made-up retainers. The report gets one line per
// event for the player.
void ProcessReserveBushou(CString& report);
// The same, given how many generals of the table as it stands serve each
// clan (DAIMYOU_MAX entries, as a pass over the table made before counted
// them): the retainers' counts then add only the generals who came in from
// the reserve (which appends generals and changes no other's clan).
void ProcessReserveBushou(CString& report, const std::vector<int>& clanGenerals);
// Brings reserve entry `index` onto the map; false (nothing changed) when he
// cannot appear. `report` may be null.
bool AppearBushou(int index, CString* report);
