#include "GunsenTable.h"

#include "AfxArchive.h"
#include "RecordImage.h"
#include "World.h"

#include <vector>

using namespace RecordImage;

CGunsenTable g_gunsenTable;

void GUNSEN_ENTRY::WriteImage(BYTE* image) const
{
    PutU16(image, Image::Flags, flags);
    PutU16(image, Image::Daimyou, daimyou);
    PutU16(image, Image::Shiro, shiro);
    PutU16(image, Image::Ships, ships);
    PutU16(image, Image::Destination, destination);
}

void GUNSEN_ENTRY::ReadImage(const BYTE* image)
{
    flags = GetU16(image, Image::Flags);
    daimyou = GetS16(image, Image::Daimyou);
    shiro = GetS16(image, Image::Shiro);
    ships = GetS16(image, Image::Ships);
    destination = GetS16(image, Image::Destination);
}

CGunsenTable::~CGunsenTable() = default;

void CGunsenTable::AddGunsen(int daimyou, int shiro, int ships)
{
    for (int i = 0; i < m_count; ++i) {
        GUNSEN_ENTRY& e = m_entries[i];
        if (e.daimyou == daimyou && e.shiro == shiro && e.flags == 0) {
            e.ships = static_cast<short>(e.ships + ships);
            return;
        }
    }
    if (m_count >= GUNSEN_ENTRY_MAX)
        return;
    GUNSEN_ENTRY& e = m_entries[m_count++];
    e.flags = 0;
    e.daimyou = static_cast<short>(daimyou);
    e.shiro = static_cast<short>(shiro);
    e.ships = static_cast<short>(ships);
    e.destination = -1;
}

int CGunsenTable::CountAtShiro(int shiro) const
{
    int sum = 0;
    for (int i = 0; i < m_count; ++i) {
        const GUNSEN_ENTRY& e = m_entries[i];
        if (e.shiro == shiro && !(e.flags & GUNSEN_FLAG_BLOCKADE))
            sum += e.ships;
    }
    return sum;
}

int CGunsenTable::CountOfDaimyou(int daimyou) const
{
    int sum = 0;
    for (int i = 0; i < m_count; ++i) {
        if (m_entries[i].daimyou == daimyou)
            sum += m_entries[i].ships;
    }
    return sum;
}

void CGunsenTable::RemoveAtLandlockedShiro()
{
    for (int i = 0; i < m_count; ++i) {
        GUNSEN_ENTRY& e = m_entries[i];
        // A castle outside the table has no water route either.
        const bool water = e.shiro >= 0 && e.shiro < g_shiroCount &&
                           (g_shiroInit[e.shiro].flags & SHIRO_FLAG_WATER_ROUTE);
        if (!water)
            e.ships = 0;
    }
    Compact();
}

int CGunsenTable::CountBlockadeAt(int shiro) const
{
    int sum = 0;
    for (int i = 0; i < m_count; ++i) {
        const GUNSEN_ENTRY& e = m_entries[i];
        if (e.shiro == shiro && (e.flags & GUNSEN_FLAG_BLOCKADE))
            sum += e.ships;
    }
    return sum;
}

namespace {

// The castle's top clan is the clan's top clan.
bool IsOwnPort(int shiro, int daimyou)
{
    return shiro >= 0 && shiro < g_shiroCount &&
           GetTopDaimyou(g_shiro[shiro].daimyou) == GetTopDaimyou(daimyou);
}

}  // namespace

void CGunsenTable::WithdrawBlockade(int shiro, int daimyou, int port, int ships)
{
    const int count = m_count;  // entries split off below are stationed
    for (int i = 0; i < count && ships > 0; ++i) {
        GUNSEN_ENTRY& e = m_entries[i];
        if (e.shiro != shiro || !(e.flags & GUNSEN_FLAG_BLOCKADE) || e.ships <= 0)
            continue;
        if (daimyou != -1 && e.daimyou != daimyou)
            continue;
        const int m = e.ships < ships ? e.ships : ships;
        const bool own = IsOwnPort(port, e.daimyou);
        if (m < e.ships) {
            if (own && m_count < GUNSEN_ENTRY_MAX) {
                GUNSEN_ENTRY& split = m_entries[m_count++];
                split.flags = 0;
                split.daimyou = e.daimyou;
                split.shiro = static_cast<short>(port);
                split.ships = static_cast<short>(m);
                split.destination = -1;
            }
            e.ships = static_cast<short>(e.ships - m);
        } else if (own) {
            e.flags = 0;
            e.shiro = static_cast<short>(port);
            e.destination = -1;
        } else {
            e.ships = 0;
        }
        ships -= m;
    }
    if (shiro >= 0 && shiro < g_shiroCount && CountBlockadeAt(shiro) == 0)
        g_shiro[shiro].fuusaDaimyou = -1;
}

void CGunsenTable::RelocateEntry(int entry, int shiro)
{
    if (entry < 0 || entry >= m_count)
        return;
    GUNSEN_ENTRY& e = m_entries[entry];
    if (IsOwnPort(shiro, e.daimyou)) {
        e.shiro = static_cast<short>(shiro);
    } else {
        e.ships = 0;
    }
    e.flags = 0;
    e.destination = -1;
}

void CGunsenTable::ClearDestinations()
{
    for (int i = 0; i < m_count; ++i)
        m_entries[i].destination = -1;
}

void CGunsenTable::CheckAndCompact()
{
    Compact();
}

void CGunsenTable::Compact()
{
    int kept = 0;
    for (int i = 0; i < m_count; ++i) {
        if (m_entries[i].ships != 0)
            m_entries[kept++] = m_entries[i];
    }
    for (int i = kept; i < m_count; ++i)
        m_entries[i] = GUNSEN_ENTRY();
    m_count = kept;
}

void CGunsenTable::Save(CArchive& ar) const
{
    ar << m_count;
    BYTE image[GUNSEN_ENTRY::Image::Size];
    for (int i = 0; i < m_count; ++i) {
        m_entries[i].WriteImage(image);
        ar.Write(image, sizeof image);
    }
}

bool CGunsenTable::Load(CArchive& ar)
{
    int count = 0;
    ar >> count;
    if (count < 0 || count > GUNSEN_ENTRY_MAX)
        return false;
    constexpr UINT size = GUNSEN_ENTRY::Image::Size;
    std::vector<BYTE> images(static_cast<size_t>(count) * size);
    if (count > 0 && ar.Read(images.data(), static_cast<UINT>(images.size())) != images.size())
        throw CArchiveException(CArchiveException::endOfFile);
    for (int i = 0; i < count; ++i)
        m_entries[i].ReadImage(images.data() + static_cast<size_t>(i) * size);
    for (int i = count; i < GUNSEN_ENTRY_MAX; ++i)
        m_entries[i] = GUNSEN_ENTRY();
    m_count = count;
    return true;
}
