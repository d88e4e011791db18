/*
 * Reduces the game state to one 64-bit number by which two worlds can be compared. WorldChecksum
 * feeds globals, tables, trading partners and event state in a fixed sequence through one CHash,
 * whose running value depends on order. Moving, adding or dropping an item therefore changes the
 * result even for an unchanged world.
 */
#include "WorldChecksum.h"

#include "AfxArchive.h"
#include "AfxMemFile.h"
#include "ConditionalEvent.h"
#include "RecordImage.h"
#include "ScriptVariables.h"
#include "World.h"

#include <algorithm>
#include <vector>

namespace {

// FNV-1a over bytes.
class CHash {
public:
    void Bytes(const BYTE* p, size_t n)
    {
        for (size_t i = 0; i < n; ++i) {
            m_h ^= p[i];
            m_h *= 1099511628211ULL;
        }
    }
    void Int(int v)
    {
        BYTE b[4];
        // Hashed as bytes in a fixed order, so the machine's own byte order has no influence: 258
        // goes in as 02 01 00 00.
        RecordImage::PutS32(b, 0, v);
        Bytes(b, sizeof b);
    }
    template <typename T>
    void Records(const T* table, int count)
    {
        // The count goes in first to mark where a table starts. One buffer serves all the records,
        // so WriteImage must fill all Image::Size bytes, or bytes of the previous record would be
        // hashed.
        Int(count);
        std::vector<BYTE> image(static_cast<size_t>(T::Image::Size));
        for (int i = 0; i < count; ++i) {
            table[i].WriteImage(image.data());
            Bytes(image.data(), image.size());
        }
    }
    std::uint64_t Value() const { return m_h; }

private:
    std::uint64_t m_h = 1469598103934665603ULL;
};

}  // namespace

std::uint64_t WorldChecksum()
{
    CHash h;
    const int globals[] = {g_year,      g_month,        g_startYear,     g_startMonth,
                           g_phase,     g_playerDaimyou, g_spectator,    g_viewOnly,
                           g_daimyouInitCount, g_daimyouCount, g_activeDaimyouCount,
                           g_heiUnit,   g_distanceLimit, g_roadCost[0],  g_roadCost[1],
                           g_roadCost[2], g_roadCost[3]};
    for (int v : globals)
        h.Int(v);
    // Clamped to the table: 1200 would give 1000 and a negative count 0. The unclamped count is
    // already in the hash through globals.
    const int clans = g_daimyouInitCount < 0 ? 0 : g_daimyouInitCount > DAIMYOU_MAX ? DAIMYOU_MAX : g_daimyouInitCount;
    for (int i = 0; i < clans; ++i)
        h.Int(g_daimyouOrder[i]);
    const int kuni = g_kuniCount < 0 ? 0 : g_kuniCount > KUNI_MAX ? KUNI_MAX : g_kuniCount;
    h.Int(kuni);
    h.Bytes(g_weather, static_cast<size_t>(kuni));

    h.Records(g_daimyou, clans);
    h.Records(g_bushou, g_bushouCount);
    h.Records(g_mitoujouBushou, g_mitoujouCount);
    h.Records(g_shiro, g_shiroCount);
    h.Records(g_shiroSnapshot, g_shiroCount);
    h.Records(g_shiroInit, g_shiroCount);
    h.Records(g_gundan, GUNDAN_MAX);
    h.Records(g_rengou, g_rengouCount);
    h.Records(g_teppouKounyuu, g_teppouKounyuuCount);
    h.Records(g_teppouSeisan, kuni);
    h.Records(g_gunsenTable.m_entries, g_gunsenTable.m_count);

    // Trading partners in their stored form.
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        for (int i = 0; i < g_tradingPartnerCount; ++i)
            g_tradingPartners[i].Save(ar);
        // The archive buffers its output, so it has to be closed before the file's length and
        // bytes are taken.
        ar.Close();
    }
    h.Int(g_tradingPartnerCount);
    h.Bytes(file.GetBufferPtr(), static_cast<size_t>(file.GetLength()));

    // The scenario events' own state, when there is any: the fired flags and
    // the script variables in their stored form.
    const int events = std::min(g_conditionalEventCount, static_cast<int>(g_conditionalEvents.size()));
    // A world without events, variables and arrays adds nothing here, not even a zero count.
    if (events > 0 || !g_scriptVariables.m_variables.empty() || !g_scriptVariables.m_arrays.empty()) {
        h.Int(events);
        // Reduced to 0 or 1, so an event's other flag bits have no effect on the result.
        for (int i = 0; i < events; ++i)
            h.Int((g_conditionalEvents[static_cast<size_t>(i)]->flags & COND_FLAG_FIRED) != 0);
        CMemFile variables;
        {
            CArchive ar(&variables, CArchive::store);
            g_scriptVariables.Serialize(ar);
            ar.Close();
        }
        h.Bytes(variables.GetBufferPtr(), static_cast<size_t>(variables.GetLength()));
    }
    return h.Value();
}
