// Reference integrity as a property: a seeded sequence of inserts, deletes
// and map-item deletions keeps every reference naming the same record (by
// ID), keeps the route mirrors paired, marks the document exactly when the
// written file changes, and every file written after a step loads in the
// game's reader with code 0.
#include "ScenwrightEditFixture.h"
#include "ScenwrightEventTypes.h"

#include "Random.h"
#include "ScenarioReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

using namespace Scenwright;

namespace {

// What every record refers to, by ID.
struct Snapshot {
    // Each key is a record ID, not an index, so an insert that shifts later records leaves their
    // text unchanged. An index left pointing at the old slot shows up as a different ID.
    std::map<std::string, std::string> shiro;        // owner, type
    // Mirrors are left out here; CheckRoutes covers them in the test.
    std::map<std::string, std::vector<std::string>> routes;   // primaries in slot order
    std::map<std::string, std::string> bushou;       // clan, place
    // Alliances have no ID of their own, so equal rows can occur and each copy counts.
    std::multiset<std::string> doumei;
    std::map<std::string, std::string> correlation;  // non-zero entries by event ID
    std::map<std::string, std::vector<std::string>> conditions, happenings;   // used operands
    std::map<std::string, std::string> ports;        // trade partner: castles with a port byte
    std::vector<std::string> labels;
    std::vector<std::string> markets;

    // A field added to Snapshot must be added here too, or a difference in it goes unnoticed.
    bool operator==(const Snapshot& o) const
    {
        return shiro == o.shiro && routes == o.routes && bushou == o.bushou && doumei == o.doumei &&
               correlation == o.correlation && conditions == o.conditions && happenings == o.happenings &&
               ports == o.ports && labels == o.labels && markets == o.markets;
    }
};

// Sentinels are tested before the range. An index outside the table becomes text instead of a bad
// read: with 5 clans, index 5 gives "?5", which then fails the comparison.
std::string ClanId(const CScenwrightDoc& d, int c)
{
    if (c == BUSHOU_FREE)
        return "FREE";
    if (c == -1)
        return "ALL";
    return c >= 0 && c < d.m_daimyouCount ? d.m_daimyou[c].id : "?" + std::to_string(c);
}

// There is no sentinel here, so -1 comes out as "?-1".
std::string ShiroId(const CScenwrightDoc& d, int s)
{
    return s >= 0 && s < d.m_shiroCount ? d.m_shiro[s].id : "?" + std::to_string(s);
}

// The slot decides which table the value indexes: 0 and 1 clans, 2 and 3 castles, 4 and 5 bushou.
// The variable marker is tested first because it must not be read as an index.
std::string OperandId(const CScenwrightDoc& d, int slot, int v)
{
    if (v == OPERAND_VARIABLE)
        return "VAR";
    if (slot < 2)
        return ClanId(d, v);
    if (slot < 4)
        return ShiroId(d, v);
    return v >= 0 && v < d.m_bushouCount ? d.m_bushou[v].id : "?" + std::to_string(v);
}

// A run has no stored length; it ends at the first point with negative x or at the end of the
// pool. Points (3,4) and (5,6) before a terminator give "3,4;5,6;".
std::string Run(const CScenwrightDoc& d, int first)
{
    std::string out;
    for (int p = first; p < d.m_routePointCount && d.m_routePoint[p].x >= 0; ++p)
        out += std::to_string(d.m_routePoint[p].x) + "," + std::to_string(d.m_routePoint[p].y) + ";";
    return out;
}

// ROUTE_NO_POINTS is tested before Run so that the marker is not used as a pool index.
// RemoveFromRun depends on this layout with its two bars.
std::string RouteText(const CScenwrightDoc& d, const SHIRO_CONNECT& c)
{
    return ShiroId(d, c.shiro) + "|" + std::to_string(c.kind) + "|" +
           (c.routePoint == ROUTE_NO_POINTS ? "" : Run(d, c.routePoint));
}

Snapshot Take(const CScenwrightDoc& d)
{
    Snapshot s;
    for (int i = 0; i < d.m_shiroCount; ++i) {
        const SHIRO_DATA& c = d.m_shiro[i];
        s.shiro[c.id] = ClanId(d, c.daimyou) + "/" + d.m_shiroType[c.shiroType].id;
        // The reference creates the entry even for a castle without primary routes, so shiro and
        // routes hold the same set of IDs.
        std::vector<std::string>& routes = s.routes[c.id];
        for (const SHIRO_CONNECT& r : c.connect)
            if (r.shiro >= 0 && r.routePoint != ROUTE_MIRROR)
                routes.push_back(RouteText(d, r));
    }
    for (int i = 0; i < d.m_bushouCount; ++i) {
        const BUSHOU_DATA& b = d.m_bushou[i];
        // A negative place is not a castle index; its low 15 bits hold a number. For example
        // -32766 becomes "K2".
        const std::string place = b.place < 0 ? "K" + std::to_string(b.place & 0x7FFF) : ShiroId(d, b.place);
        s.bushou[b.id] = ClanId(d, b.daimyou) + "/" + place;
    }
    for (int i = 0; i < d.m_doumeiCount; ++i)
        s.doumei.insert(ClanId(d, d.m_doumei[i].daimyou1) + "/" + std::to_string(d.m_doumei[i].relation) + "/" +
                        ClanId(d, d.m_doumei[i].daimyou2));
    for (int i = 0; i < d.m_eventCount; ++i) {
        std::string text;
        // The column is named by its event ID, so an insert or delete that moves rows but not
        // columns changes the text. Terms follow event order, which must therefore also be kept.
        for (int j = 0; j < d.m_eventCount; ++j)
            if (d.m_event[i].correlation[j])
                text += std::string(d.m_event[j].id) + "=" + std::to_string(d.m_event[i].correlation[j]) + ";";
        s.correlation[d.m_event[i].id] = text;
    }
    for (int i = 0; i < d.m_condEventCount; ++i) {
        const COND_EVENT_DATA& e = *d.m_condEvent[i];
        for (int h = 0; h < 2; ++h) {
            // Indexing creates an entry even when the event has no rows, so both maps carry the
            // same event IDs.
            std::vector<std::string>& rows = (h ? s.happenings : s.conditions)[e.id];
            const int count = h ? e.happeningCount : e.conditionCount;
            for (int r = 0; r < count; ++r) {
                const CONDITION_DATA& row = h ? e.happenings[r] : e.conditions[r];
                // Bit n of flags says that operand slot n is in use. Flags of 5 select slots 0 and
                // 2, a clan and a castle; values in unused slots are ignored.
                const int flags = (h ? g_happeningTypes : g_conditionTypes)[row.type].flags;
                std::string text = std::to_string(row.type);
                for (int slot = 0; slot < 6; ++slot)
                    if (flags & (1 << slot))
                        text += "," + OperandId(d, slot, row.operand[slot]);
                rows.push_back(text);
            }
        }
    }
    for (int t = 0; t < d.m_tradingPartnerCount; ++t) {
        std::string text;
        // Port bytes are indexed by castle, so they have to shift along with the castle table for
        // these IDs to stay the same.
        for (int c = 0; c < d.m_shiroCount; ++c)
            if (d.m_tradingPartner[t].port[c])
                text += std::string(d.m_shiro[c].id) + ";";
        s.ports[d.m_tradingPartner[t].id] = text;
    }
    for (int i = 0; i < d.m_labelCount; ++i)
        s.labels.push_back(d.m_label[i].text);
    for (int i = 0; i < d.m_teppouKounyuuCount; ++i)
        s.markets.push_back(d.m_teppouKounyuu[i].id);
    return s;
}

// An empty table gives 0, which is then not a valid index, so callers compare the result with the
// count before reading a record. No random number is drawn in that case.
int Pick(int count) { return count > 0 ? MsRand() % count : 0; }

// The primary route (castle, slot) and position in its run of pool index w.
bool FindWaypoint(const CScenwrightDoc& d, int w, int& shiro, int& slot, int& position)
{
    for (int s = 0; s < d.m_shiroCount; ++s)
        for (int k = 0; k < SHIRO_ROUTE_SLOTS; ++k) {
            const SHIRO_CONNECT& c = d.m_shiro[s].connect[k];
            // Empty slots and the two markers are skipped because their routePoint does not start
            // a run.
            if (c.shiro < 0 || c.routePoint == ROUTE_MIRROR || c.routePoint == ROUTE_NO_POINTS)
                continue;
            // With a run starting at 10, pool index 12 is position 2. A terminator belongs to no
            // run, so picking one ends in false with the outputs unset.
            for (int p = c.routePoint; p < d.m_routePointCount && d.m_routePoint[p].x >= 0; ++p)
                if (p == w) {
                    shiro = s;
                    slot = k;
                    position = p - c.routePoint;
                    return true;
                }
        }
    return false;
}

// Converts a connect slot into an index into Snapshot::routes, so its filter must match the one in
// Take. With primary, mirror, primary in slots 0 to 2, slot 2 gives 1.
int PrimaryIndex(const CScenwrightDoc& d, int shiro, int slot)
{
    int n = 0;
    for (int k = 0; k < slot; ++k) {
        const SHIRO_CONNECT& c = d.m_shiro[shiro].connect[k];
        if (c.shiro >= 0 && c.routePoint != ROUTE_MIRROR)
            ++n;
    }
    return n;
}

void RemoveFromRun(std::string& route, int position)
{
    // "other|kind|x,y;x,y;": drop the position-th point.
    const size_t runStart = route.find('|', route.find('|') + 1) + 1;
    // Dropping position 1 from "X|1|3,4;5,6;7,8;" starts at offset 4, steps past one semicolon to
    // 8 and erases "5,6;". Removing a sole point leaves the same empty run that RouteText writes
    // for ROUTE_NO_POINTS.
    size_t at = runStart;
    for (int i = 0; i < position; ++i)
        at = route.find(';', at) + 1;
    route.erase(at, route.find(';', at) + 1 - at);
}

// Each step takes a snapshot, runs one random operation, applies its intended effect to the
// snapshot by hand and compares that with the document. An effect not written into expected is
// thus required not to happen.
TEST(ScenwrightEditProperty, ReferencesSurviveEverySequenceAndTheGameLoadsEveryFile)
{
    for (unsigned seed : {1u, 2u, 3u}) {
        CEditEnv e;
        ASSERT_TRUE(e.doc);
        CScenwrightDoc& d = *e.doc;
        MsSrand(seed);
        std::string bytes = SaveBytes(d);
        for (int step = 0; step < 70; ++step) {
            e.Reset();
            // Queues one random answer, so an operation that asks can be either confirmed or
            // declined.
            e.prompts().answers = {MsRand() % 2 == 0};
            Snapshot expected = Take(d);
            const int op = Pick(20);
            std::string what = "seed " + std::to_string(seed) + " step " + std::to_string(step) + " op " +
                               std::to_string(op);
            bool changed = false;
            switch (op) {
            case 0:
            case 1:
                // The position runs from -1 to the count, so both ends are tried: with 5 clans, -1
                // to 5.
                changed = d.InsertDaimyou(Pick(d.m_daimyouCount + 2) - 1);
                break;
            case 2: {
                const int c = Pick(d.m_daimyouCount);
                // The ID is read first because the index names another record after the delete.
                const std::string id = c < d.m_daimyouCount ? d.m_daimyou[c].id : "";
                changed = d.DeleteDaimyou(c, c);
                // Alliances naming the clan on either side go with it; erase returns the next
                // iterator, which keeps the loop valid. Castles, bushou and event operands stay as
                // they were, so a delete that would alter them has to be refused.
                if (changed)
                    for (auto it = expected.doumei.begin(); it != expected.doumei.end();)
                        it = it->find(id) != std::string::npos ? expected.doumei.erase(it) : std::next(it);
                break;
            }
            case 3:
                changed = d.InsertShiroType(Pick(d.m_shiroTypeCount + 1));
                break;
            case 4:
                // Nothing is changed in expected: whether the delete is done or refused, each
                // castle must still name the same type ID.
                changed = d.DeleteShiroType(Pick(d.m_shiroTypeCount), 0);
                break;
            case 5: {
                const int c = Pick(d.m_shiroCount);
                const std::string id = ShiroId(d, c);
                d.m_selectKind = 1;
                d.m_selectItem = c;
                d.OnDeleteSelectedItem();
                // The handler's result is read from the selection, which falls back to 0 when the
                // castle is gone.
                changed = d.m_selectKind == 0;
                if (changed) {
                    expected.shiro.erase(id);
                    // Only the castle's own routes are dropped. A primary route from another
                    // castle to this one would no longer match, so such a castle must not be
                    // deleted.
                    expected.routes.erase(id);
                    for (auto& p : expected.ports) {
                        const size_t at = p.second.find(id + ";");
                        if (at != std::string::npos)
                            p.second.erase(at, id.size() + 1);
                    }
                }
                break;
            }
            case 6:
                changed = d.InsertBushou(Pick(d.m_bushouCount + 1));
                break;
            case 7: {
                const int b = Pick(d.m_bushouCount);
                const std::string id = b < d.m_bushouCount ? d.m_bushou[b].id : "";
                changed = d.DeleteBushou(b, b);
                if (changed)
                    expected.bushou.erase(id);
                break;
            }
            case 8: {
                const int p = Pick(d.m_doumeiCount + 1);
                changed = d.InsertDoumei(p);
                // Alliances cannot be filtered out as new by ID later, so the new row is added
                // here: relation 0, with clan 0 as its second side.
                if (changed)
                    expected.doumei.insert(ClanId(d, d.m_doumei[p].daimyou1) + "/0/" + ClanId(d, 0));
                break;
            }
            case 9: {
                const int i = Pick(d.m_doumeiCount);
                if (i < d.m_doumeiCount) {
                    const DOUMEI_DATA& r = d.m_doumei[i];
                    // Done before the delete, while r still refers to this row. Erasing through
                    // the iterator removes one copy; erasing by value would remove all equal rows.
                    expected.doumei.erase(expected.doumei.find(ClanId(d, r.daimyou1) + "/" + std::to_string(r.relation) +
                                                               "/" + ClanId(d, r.daimyou2)));
                }
                changed = d.DeleteDoumei(i, i);
                break;
            }
            case 10:
                changed = d.InsertEvent(Pick(d.m_eventCount + 1));
                break;
            case 11: {
                const int i = Pick(d.m_eventCount);
                const std::string id = i < d.m_eventCount ? d.m_event[i].id : "";
                changed = d.DeleteEvent(i, i);
                if (changed) {
                    expected.correlation.erase(id);
                    // The deleted event's column must vanish from the other rows: without B,
                    // "A=1;B=2;C=3;" becomes "A=1;C=3;".
                    for (auto& c : expected.correlation) {
                        const size_t at = c.second.find(id + "=");
                        if (at != std::string::npos)
                            c.second.erase(at, c.second.find(';', at) + 1 - at);
                    }
                }
                break;
            }
            case 12:
                changed = MsRand() % 2 ? d.InsertConditionalEvent(Pick(d.m_condEventCount + 1))
                                       : d.CopyConditionalEvent(Pick(d.m_condEventCount));
                break;
            case 13: {
                const int i = Pick(d.m_condEventCount);
                const std::string id = i < d.m_condEventCount ? d.m_condEvent[i]->id : "";
                changed = d.DeleteConditionalEvent(i, i);
                if (changed) {
                    expected.conditions.erase(id);
                    expected.happenings.erase(id);
                }
                break;
            }
            case 14: {
                const int i = Pick(d.m_condEventCount);
                if (i >= d.m_condEventCount)
                    break;
                const bool happening = MsRand() % 2;
                const COND_EVENT_DATA& ev = *d.m_condEvent[i];
                const int p = Pick((happening ? ev.happeningCount : ev.conditionCount) + 1);
                changed = happening ? d.InsertHappening(i, p) : d.InsertCondition(i, p);
                if (changed) {
                    std::vector<std::string>& rows = (happening ? expected.happenings : expected.conditions)[ev.id];
                    // A new row has type 0 and no used operands, hence the bare "0".
                    rows.insert(rows.begin() + p, "0");
                }
                break;
            }
            case 15: {
                const int w = Pick(d.m_routePointCount);
                int shiro, slot, position;
                // The route and position are looked up before the delete, since pool indices may
                // shift afterwards.
                if (w >= d.m_routePointCount || !FindWaypoint(d, w, shiro, slot, position))
                    break;
                d.m_selectKind = 2;
                d.m_selectItem = w;
                d.OnDeleteSelectedItem();
                changed = true;
                RemoveFromRun(expected.routes[d.m_shiro[shiro].id][PrimaryIndex(d, shiro, slot)], position);
                break;
            }
            case 16: {
                const int shiro = Pick(d.m_shiroCount);
                int slot = -1;
                for (int k = 0; k < SHIRO_ROUTE_SLOTS - 1 && shiro < d.m_shiroCount; ++k) {
                    const SHIRO_CONNECT& c = d.m_shiro[shiro].connect[k];
                    if (c.shiro >= 0 && c.routePoint != ROUTE_MIRROR) {
                        slot = k;
                        break;
                    }
                }
                if (slot < 0)
                    break;
                std::vector<std::string>& routes = expected.routes[d.m_shiro[shiro].id];
                // The expected route goes first, while PrimaryIndex can still read the slots as
                // they were.
                routes.erase(routes.begin() + PrimaryIndex(d, shiro, slot));
                d.m_selectKind = 3;
                // The castle sits above the low 16 bits and the slot within them: castle 3, slot 2
                // is 196610.
                d.m_selectItem = shiro << 16 | slot;
                d.OnDeleteSelectedItem();
                changed = true;
                break;
            }
            case 17: {
                const int i = Pick(d.m_labelCount);
                d.m_selectKind = 4;
                d.m_selectItem = i;
                d.OnDeleteSelectedItem();
                // The count has already dropped by one, so adding 1 restores the old bound. The
                // second test covers a document without labels, where Pick returned 0.
                changed = i < d.m_labelCount + 1 && !expected.labels.empty();
                if (changed)
                    expected.labels.erase(expected.labels.begin() + i);
                break;
            }
            case 18:
                if (MsRand() % 2) {
                    changed = d.InsertTeppouKounyuu(Pick(d.m_teppouKounyuuCount + 1));
                    // Markets are compared as a whole ordered list, so after an insert the
                    // document's new list becomes the expected one.
                    if (changed)
                        expected.markets = Take(d).markets;
                } else {
                    const int i = Pick(d.m_teppouKounyuuCount);
                    changed = d.DeleteTeppouKounyuu(i);
                    if (changed) {
                        expected.markets.erase(expected.markets.begin() + i);
                        d.SetModifiedFlag();   // the dialog marks the document
                    }
                }
                break;
            case 19:
                if (MsRand() % 2) {
                    changed = d.InsertTradingPartner(Pick(d.m_tradingPartnerCount + 1));
                    if (changed)
                        expected.ports[d.m_tradingPartner[0].id] = Take(d).ports[d.m_tradingPartner[0].id];
                    // New partners are not filtered out below, so they are entered here with no
                    // port bytes.
                    for (int t = 0; t < d.m_tradingPartnerCount; ++t)
                        if (!expected.ports.count(d.m_tradingPartner[t].id))
                            expected.ports[d.m_tradingPartner[t].id] = "";
                } else {
                    const int i = Pick(d.m_tradingPartnerCount);
                    const std::string id = i < d.m_tradingPartnerCount ? d.m_tradingPartner[i].id : "";
                    changed = d.DeleteTradingPartner(i);
                    if (changed) {
                        expected.ports.erase(id);
                        d.SetModifiedFlag();
                    }
                }
                break;
            }
            what += changed ? " done" : " refused";
            // Records that were there name what they named; new records
            // are left out of the comparison.
            Snapshot after = Take(d);
            // The loop walks a copy because erasing from the map being iterated would invalidate
            // its iterator. The temporary lives until the loop ends.
            for (const auto& [id, text] : Snapshot(after).shiro)
                if (!expected.shiro.count(id)) {
                    after.shiro.erase(id);
                    after.routes.erase(id);
                }
            for (const auto& [id, text] : Snapshot(after).bushou)
                if (!expected.bushou.count(id))
                    after.bushou.erase(id);
            for (const auto& [id, text] : Snapshot(after).correlation)
                if (!expected.correlation.count(id))
                    after.correlation.erase(id);
            for (const auto& [id, rows] : Snapshot(after).conditions)
                if (!expected.conditions.count(id)) {
                    after.conditions.erase(id);
                    after.happenings.erase(id);
                }
            EXPECT_TRUE(after == expected) << what;
            // An empty string means the route mirrors are properly paired.
            EXPECT_EQ(CheckRoutes(d), "") << what;

            // Saving comes before the flag is read, so both checks below rely on SaveBytes leaving
            // the flag alone.
            const std::string written = SaveBytes(d);
            if (!changed)
                EXPECT_FALSE(d.IsModified()) << what;
            if (written != bytes)
                EXPECT_TRUE(d.IsModified()) << what;
            bytes = written;
            // Starts at a failing value, so a reader that never sets the code cannot pass.
            int code = -1;
            GameLoadImage(written, code, "property.snr");
            // A file that fails to load ends the whole test, while the checks above only record a
            // failure and go on.
            ASSERT_EQ(code, 0) << what << "\n" << written;
        }
    }
}

}  // namespace
