/*
 * Moves a trading partner between memory and saved data in two forms. The current form is a run of
 * sections whose lengths come from the clan, province and castle counts; these are not stored with
 * it, so Load must get the same counts Save had. The old form is a fixed image that ReadImage
 * unpacks into a COldTradingPartner, after which CopyTo carries it into a current partner.
 */
#include "TradingPartner.h"

#include "AfxArchive.h"
#include "RecordImage.h"
#include "World.h"

#include <cstring>
#include <memory>
#include <vector>

using namespace RecordImage;

CTradingPartner::~CTradingPartner() = default;

namespace {

void ReadExactly(CArchive& ar, void* target, size_t count)
{
    // A count of zero skips the read, so an empty section with no buffer behind it is accepted.
    if (count > 0 && ar.Read(target, static_cast<UINT>(count)) != count)
        throw CArchiveException(CArchiveException::endOfFile);
}

}  // namespace

void CTradingPartner::Save(CArchive& ar) const
{
    Save(ar, g_daimyouInitCount, g_kuniCount, g_shiroCount);
}

bool CTradingPartner::Load(CArchive& ar)
{
    return Load(ar, g_daimyouInitCount, g_kuniCount, g_shiroCount);
}

void CTradingPartner::Save(CArchive& ar, int daimyouCount, int kuniCount,
                           int shiroCount) const
{
    // The counts are used as given and must fit the tables. With 100 clans, 60 provinces and 200
    // castles the record takes 21 + 100 + 240 + 60 + 200 = 621 bytes.
    ar.Write(name, sizeof name);
    if (daimyouCount > 0)
        ar.Write(shinmitsudo, static_cast<UINT>(daimyouCount));
    for (int k = 0; k < kuniCount; ++k)
        ar << uriage[k];
    if (kuniCount > 0)
        ar.Write(shoyouGessuu, static_cast<UINT>(kuniCount));
    if (shiroCount > 0)
        ar.Write(kouekiKahi, static_cast<UINT>(shiroCount));
}

bool CTradingPartner::Load(CArchive& ar, int daimyouCount, int kuniCount,
                           int shiroCount)
{
    // Checked before the first read, so a false return leaves the archive position where it was.
    if (daimyouCount < 0 || daimyouCount > TRADING_PARTNER_CLANS || kuniCount < 0 ||
        kuniCount > TRADING_PARTNER_KUNI || shiroCount < 0 || shiroCount > TRADING_PARTNER_SHIRO)
        return false;
    // Staged on the heap (the record is about 12 KB); the fields beyond the
    // counts keep their present values.
    std::unique_ptr<CTradingPartner> staged(new CTradingPartner);
    std::memcpy(staged->name, name, sizeof name);
    std::memcpy(staged->shinmitsudo, shinmitsudo, sizeof shinmitsudo);
    std::memcpy(staged->uriage, uriage, sizeof uriage);
    std::memcpy(staged->shoyouGessuu, shoyouGessuu, sizeof shoyouGessuu);
    std::memcpy(staged->kouekiKahi, kouekiKahi, sizeof kouekiKahi);

    BYTE stored[sizeof name];
    ReadExactly(ar, stored, sizeof stored);
    GetName(stored, 0, staged->name, sizeof staged->name);
    ReadExactly(ar, staged->shinmitsudo, static_cast<size_t>(daimyouCount));
    std::vector<BYTE> sales(static_cast<size_t>(kuniCount) * 4);
    ReadExactly(ar, sales.data(), sales.size());
    for (int k = 0; k < kuniCount; ++k)
        staged->uriage[k] = GetS32(sales.data(), 4 * k);
    ReadExactly(ar, staged->shoyouGessuu, static_cast<size_t>(kuniCount));
    ReadExactly(ar, staged->kouekiKahi, static_cast<size_t>(shiroCount));

    // All reads are done and nothing from here on can throw, so the partner changes completely or
    // not at all.
    std::memcpy(name, staged->name, sizeof name);
    std::memcpy(shinmitsudo, staged->shinmitsudo, sizeof shinmitsudo);
    std::memcpy(uriage, staged->uriage, sizeof uriage);
    std::memcpy(shoyouGessuu, staged->shoyouGessuu, sizeof shoyouGessuu);
    std::memcpy(kouekiKahi, staged->kouekiKahi, sizeof kouekiKahi);
    return true;
}

void COldTradingPartner::ReadImage(const BYTE* image)
{
    GetName(image, Image::Name, name, sizeof name);
    GetBytes(image, Image::Shinmitsudo, shinmitsudo, sizeof shinmitsudo);
    for (int k = 0; k < TRADING_PARTNER_KUNI; ++k)
        uriage[k] = GetS32(image, Image::Uriage + 4 * k);
    GetBytes(image, Image::ShoyouGessuu, shoyouGessuu, sizeof shoyouGessuu);
    GetBytes(image, Image::KouekiKahi, kouekiKahi, sizeof kouekiKahi);
}

void COldTradingPartner::CopyTo(CTradingPartner& partner) const
{
    std::memcpy(partner.name, name, sizeof name);
    std::memcpy(partner.shinmitsudo, shinmitsudo, sizeof shinmitsudo);
    std::memcpy(partner.uriage, uriage, sizeof uriage);
    std::memcpy(partner.shoyouGessuu, shoyouGessuu, sizeof shoyouGessuu);
    // The size is that of the old 2000-castle table, the source; using the size of the partner's
    // 10000-byte table would read past its end.
    std::memcpy(partner.kouekiKahi, kouekiKahi, sizeof kouekiKahi);
}
