// New IDs of the scenario tables and the count of generals tied to a castle.
#include "ScenwrightDoc.h"

#include <cstdio>
#include <cstring>

using namespace Scenwright;

namespace {

// The pattern formatted with the first number that no row's ID equals as a
// whole byte string. The callers test the table's capacity first, so at
// most count candidates fail.
template <class IdOf>
CString FirstFreeId(const char* pattern, int count, IdOf idOf)
{
    char id[32];
    for (int n = 0;; ++n) {
        std::snprintf(id, sizeof id, pattern, n);
        bool taken = false;
        for (int i = 0; i < count && !taken; ++i)
            taken = std::strcmp(idOf(i), id) == 0;
        if (!taken)
            return id;
    }
}

}  // namespace

CString CScenwrightDoc::MakeNewDaimyouId() const
{
    return FirstFreeId("D_%04d", m_daimyouCount, [&](int i) { return m_daimyou[i].id; });
}

CString CScenwrightDoc::MakeNewShiroTypeId() const
{
    return FirstFreeId("ST_%04d", m_shiroTypeCount, [&](int i) { return m_shiroType[i].id; });
}

CString CScenwrightDoc::MakeNewShiroId() const
{
    return FirstFreeId("S_%04d", m_shiroCount, [&](int i) { return m_shiro[i].id; });
}

CString CScenwrightDoc::MakeNewBushouId() const
{
    return FirstFreeId("B_%05d", m_bushouCount, [&](int i) { return m_bushou[i].id; });
}

CString CScenwrightDoc::MakeNewEventId() const
{
    return FirstFreeId("E_%04d", m_eventCount, [&](int i) { return m_event[i].id; });
}

CString CScenwrightDoc::MakeNewConditionalEventId() const
{
    return FirstFreeId("CE_%04d", m_condEventCount, [&](int i) { return m_condEvent[i]->id; });
}

CString CScenwrightDoc::MakeNewTradingPartnerId() const
{
    return FirstFreeId("T_%04d", m_tradingPartnerCount, [&](int i) { return m_tradingPartner[i].id; });
}

CString CScenwrightDoc::MakeNewTeppouKounyuuId() const
{
    return FirstFreeId("TS_%04d", m_teppouKounyuuCount, [&](int i) { return m_teppouKounyuu[i].id; });
}

void CScenwrightDoc::CountBushouInShiro(int shiro, int& present, int& toAppear) const
{
    present = toAppear = 0;
    for (int i = 0; i < m_bushouCount; ++i) {
        // A province place has bit 15 set: negative, never a castle index.
        if (m_bushou[i].place != shiro)
            continue;
        if (m_bushou[i].appearYear < m_startYear)
            ++present;
        else
            ++toAppear;
    }
}
