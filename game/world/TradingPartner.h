// A foreign trading partner: one slot of g_tradingPartners (partner 0 is the
// training voyage).
#pragma once

#include "ZoBase.h"

class CArchive;

constexpr int TRADING_PARTNER_CLANS = 1000;
constexpr int TRADING_PARTNER_KUNI = 250;
constexpr int TRADING_PARTNER_SHIRO = 10000;

class CTradingPartner {
public:
    CTradingPartner() = default;
    virtual ~CTradingPartner();

    // The stored form: the name (21 bytes), then the familiarity of the first
    // g_daimyouInitCount clans (1 byte each), the sales of the first
    // g_kuniCount provinces (32 bits each), their voyage months (1 byte each)
    // and the trade permission of the first g_shiroCount castles (1 byte
    // each). Load reads into a copy and keeps it only when all was read: a
    // count beyond its table gives false, a short file throws the archive's
    // end-of-file exception; in both cases the partner is unchanged.
    void Save(CArchive& ar) const;
    bool Load(CArchive& ar);
    // The same with the counts given (a saved game reads the partners before
    // its counts are in force).
    void Save(CArchive& ar, int daimyouCount, int kuniCount, int shiroCount) const;
    bool Load(CArchive& ar, int daimyouCount, int kuniCount, int shiroCount);

    char name[21] = {};
    BYTE shinmitsudo[TRADING_PARTNER_CLANS] = {};     // familiarity of each clan, percent
    int uriage[TRADING_PARTNER_KUNI] = {};            // sales of one ship per province
    signed char shoyouGessuu[TRADING_PARTNER_KUNI] = {};  // voyage months per province
    BYTE kouekiKahi[TRADING_PARTNER_SHIRO] = {};      // 1: that castle's port may trade here
};

// The partner as saves before the current partner form stored it: one
// 4280-byte image, converted field by field into a current partner.
class COldTradingPartner {
public:
    struct Image {
        static constexpr int Size = 4280;
        static constexpr int Name = 4;            // 21 bytes
        static constexpr int Shinmitsudo = 25;    // 1000 bytes
        static constexpr int Uriage = 1028;       // 250 x 32 bits
        static constexpr int ShoyouGessuu = 2028; // 250 bytes
        static constexpr int KouekiKahi = 2278;   // castles 0-1999
    };
    static constexpr int KouekiKahiCount = 2000;

    void ReadImage(const BYTE* image);  // Image::Size bytes
    // Copies the stored fields over the partner's; the permissions of castles
    // from 2000 on are left as they are.
    void CopyTo(CTradingPartner& partner) const;

    char name[21] = {};
    BYTE shinmitsudo[TRADING_PARTNER_CLANS] = {};
    int uriage[TRADING_PARTNER_KUNI] = {};
    signed char shoyouGessuu[TRADING_PARTNER_KUNI] = {};
    BYTE kouekiKahi[KouekiKahiCount] = {};
};
