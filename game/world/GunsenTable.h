// The one table of war ships (軍船), g_gunsenTable: groups of ships of one clan
// at one castle, stationed in its port or blockading it from the sea. Here are
// the data, the queries the world formulas use and the operations the
// scenario reader, the new-game set-up and the saved game call; the warfare
// rules add their own operations.
#pragma once

#include "ZoBase.h"

#include <memory>
#include <vector>

class CArchive;

constexpr int GUNSEN_ENTRY_MAX = 5000;
constexpr WORD GUNSEN_FLAG_BLOCKADE = 0x0001;

struct GUNSEN_ENTRY {
    // The 10-byte stored form: five 16-bit values back to back.
    struct Image {
        static constexpr int Size = 10;
        static constexpr int Flags = 0;
        static constexpr int Daimyou = 2;
        static constexpr int Shiro = 4;
        static constexpr int Ships = 6;
        static constexpr int Destination = 8;
    };

    void WriteImage(BYTE* image) const;  // Image::Size bytes
    void ReadImage(const BYTE* image);

    WORD flags = 0;          // bit 0: blockading the castle from the sea
    short daimyou = -1;      // owner clan
    short shiro = -1;        // castle where the ships are
    short ships = 0;
    short destination = -1;  // castle ordered to, -1 none
};

class CGunsenTable {
public:
    CGunsenTable();
    virtual ~CGunsenTable();

    // Adds ships to the clan's stationed entry at the castle (flags 0, any
    // destination) or appends one (destination none); nothing with a full table.
    void AddGunsen(int daimyou, int shiro, int ships);
    // Moves `ships` stationed ships of the clan (-1 any) from the castle to
    // newShiro at once, entries in table order; the entry holding more than
    // the rest is split (the rest moves as an appended copy; with a full table
    // those ships stay).
    void MoveGunsen(int shiro, int daimyou, int newShiro, int ships);
    // Orders `ships` idle stationed ships of the clan (-1 any) at the castle to
    // the destination: the same walk as MoveGunsen on idle entries.
    void SetDestination(int shiro, int daimyou, int destination, int ships);
    // Orders `ships` idle ships at `from` (blockading ones when `blockading`)
    // towards `to`, spilling over to the nearest castles of their top clan
    // when `to` cannot take them all (at most 200 at a castle).
    void SendGunsen(int from, int daimyou, int to, int ships, bool blockading);
    // Lifts up to `ships` blockading ships of the clan (-1 any) from the
    // castle in table order into `port` when it belongs to their top clan and
    // has room, else into the nearest ports of their top clan with room;
    // ships that find none are lost. The castle's blockader becomes -1 when no
    // blockading ships remain there.
    void WithdrawBlockade(int shiro, int daimyou, int port, int ships);
    // Stations all ships of the entry in the castle when it belongs to their
    // top clan, is not blockaded and has room, else in the nearest ports of
    // their top clan with room (the clan's own ports win cost ties); ships
    // that find none are lost.
    void RelocateEntry(int entry, int shiro);
    // Every entry with a destination arrives there, stationed; then the
    // consistency pass.
    void ArriveAll();
    // Every entry's destination becomes none.
    void ClearDestinations();
    // The consistency pass: removes the stationed ships of extinct clans and
    // ships at castles without a water route, merges the entries of one clan,
    // castle and state, drops empty entries and reports what is wrong.
    void CheckAndCompact();
    // Empties the entries at castles without a water route, then the
    // consistency pass.
    void RemoveAtLandlockedShiro();

    // Ship sums over the whole table.
    int CountAtShiro(int shiro) const;            // stationed, any clan
    int CountIdleAtShiro(int shiro) const;        // stationed, no destination
    int CountBlockadeAt(int shiro) const;         // blockading, any clan
    int CountIdleBlockadeAt(int shiro) const;     // blockading, no destination
    int CountOrderedBetween(int shiro, int destination) const;  // stationed, bound there
    int CountBoundFor(int shiro, int daimyou) const;  // bound for the castle, of the top clan
    int CountOfDaimyou(int daimyou) const;        // of the clan, anywhere
    // One value per castle (g_shiroCount shorts): the idle stationed ships
    // that can sail (0 at a blockaded castle); for a corps (not -1) the
    // castles of its top clan are narrowed to those the corps may use.
    void CountSparePerShiro(short* out, int gundan) const;

    // The stored form: the entry count (32 bits), then count entries of
    // GUNSEN_ENTRY::Image::Size bytes. Load replaces the table only when the
    // whole table was read: a count outside 0..GUNSEN_ENTRY_MAX gives false
    // and a short file throws the archive's end-of-file exception, both with
    // the table unchanged.
    void Save(CArchive& ar) const;
    bool Load(CArchive& ar);

    // Direct writes that keep the castle lists of a live CGunsenIndexScope:
    // the entry's castle, and an appended copy (false, nothing appended, with
    // a full table).
    void SetEntryShiro(int entry, int shiro);
    bool AppendEntry(const GUNSEN_ENTRY& entry);
    // The castle's owner changed: a live CGunsenIndexScope lists the port
    // under its new side and the castle under its new owner.
    void ShiroOwnerChanged(int shiro);
    // With a live CGunsenIndexScope, the castles whose owner as stored is
    // `daimyou` (0 .. DAIMYOU_MAX-1), in no particular order (true); else
    // false, castles untouched.
    bool ShiroOfOwner(int daimyou, std::vector<int>& castles) const;
    // With a live CGunsenIndexScope that has looked for a port, every
    // castle's top clan (g_shiroCount values: GetTopDaimyou of the owner),
    // kept as owners change; else null.
    const int* ShiroTops() const;
    // With a live CGunsenIndexScope that has not looked for a port yet, makes
    // its lists of ports now from every castle's top clan as the caller
    // knows it (g_shiroCount values, GetTopDaimyou of the owner), sparing
    // the read of every castle's owner; else nothing.
    void OfferShiroTops(const int* tops);
    // With a live CGunsenIndexScope, the entries at the castle in table
    // order (true); else false, entries untouched.
    bool EntriesAtShiro(int shiro, std::vector<int>& entries) const;

    GUNSEN_ENTRY m_entries[GUNSEN_ENTRY_MAX];
    int m_count = 0;

private:
    friend class CGunsenIndexScope;
    struct CastleLists;
    // The entries listed by castle while a CGunsenIndexScope lives, else null.
    std::unique_ptr<CastleLists> m_lists;
    // The lists of the last outermost scope, kept for the next one: their
    // room (a few hundred kilobytes) is made once, not for every scope, and
    // the lower bounds their searches for ports made serve the next scope
    // while the routes, their costs and the side's ports are the same.
    std::unique_ptr<CastleLists> m_spareLists;
    // Lists the entry under its castle again after its castle changed.
    void Relist(int entry);
    // Sums the ships of the entries that match, walking only the castle's
    // list when there is one (match must require that castle).
    template <typename F>
    int SumAtShiro(int shiro, F&& match) const;
    // With a live scope, the castles with a water route whose top clan is
    // `top` (0 .. DAIMYOU_MAX-1), else null.
    const std::vector<short>* PortsOfSide(int top) const;

    // Drops the entries without ships, keeping the order of the others.
    void Compact();
    // Appends an entry; false (nothing appended) with a full table.
    bool Append(WORD flags, int daimyou, int shiro, int ships, int destination);
    // The walk of MoveGunsen and SetDestination.
    void MoveOrOrder(int shiro, int daimyou, int target, int ships, bool order);
    // The nearest port of top clan `top` from the castle with fewer than 200
    // stationed ships (three tries), -1 when none; `ownDaimyou` other than -1
    // wins cost ties.
    int FindPort(int shiro, int top, int ownDaimyou) const;
};

extern CGunsenTable g_gunsenTable;

// While one lives, the table keeps its entries listed by castle, and the
// counts at one castle (and the searches for a port) walk that castle's
// list instead of the whole table; the results are the same. Whoever holds
// one changes an entry's castle, appends entries or drops them only through
// the table's operations (SetEntryShiro and AppendEntry for direct writes);
// ships, flags, destination and clan may be written directly. A castle's
// owner changes only with a call to ShiroOwnerChanged, and no clan's master
// changes; nor do the routes (the outermost scope holds a CRouteTablesPin).
// Each scope lists the table afresh unless every entry is still under the
// castle it is listed at; when the outermost one ends, the table stops
// using the lists and keeps them (their room, and the bounds kept in them)
// for the next.
class CGunsenIndexScope {
public:
    explicit CGunsenIndexScope(CGunsenTable& table = g_gunsenTable);
    ~CGunsenIndexScope();
    CGunsenIndexScope(const CGunsenIndexScope&) = delete;
    CGunsenIndexScope& operator=(const CGunsenIndexScope&) = delete;

private:
    CGunsenTable& m_table;
    bool m_outermost;
};
