// The general (Bushou) section.
#include "ScenwrightDoc.h"
#include "ScenwrightFields.h"

#include "AfxArchive.h"
#include "CtrlDulMap.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace Scenwright {
// The position in this table is the stored deathKind, for reading and writing alike, so the order
// must not change.
const char* const g_deathKindNames[4] = {"BYOUSHI", "SENSHI", "SHOKEI", "UNKNOWN"};
}

using namespace Scenwright;

// Reads one general per line, taking the fields strictly in file order; the scenario version
// decides which fields exist. A nonzero return from the record function is an error code. The
// record is built in a local and joins the tables only after its last field has passed, so a
// refused line adds nothing.
int CScenwrightDoc::ReadBushou(CArchive& ar)
{
    // As for castles: room for a full table at once.
    m_bushou.reserve(MAX_BUSHOU);
    m_bushouDescription.reserve(MAX_BUSHOU);
    m_loadBushouIds.Reserve(MAX_BUSHOU);
    return ForEachRecord(ar, BLOCK_LINE_CAPACITY, &m_bushouComment, [&](const char* key, const char* line, int pos, bool eof) -> int {
        if (m_bushouCount >= MAX_BUSHOU)
            return 17;
        BUSHOU_DATA b;
        std::memset(&b, 0, sizeof b);
        const int ver = m_scenarioVer;
        CLineFields f(*this, line, pos);
        // Before version 10 the line's key is the name itself; from 10 on the key is the ID and
        // the name is the first field.
        const char* name = key;
        if (ver >= 10) {
            if (std::strlen(key) > static_cast<size_t>(ID_LENGTH))
                return 111;
            // The game refuses a general ID given twice.
            if (m_loadBushouIds.Find(key) >= 0)
                return LE_BUSHOU_ID_TWICE;
            std::strcpy(b.id, key);
            if (int e = f.Next(false))
                return e;
            name = f.token;
        } else {
            // The running count makes the ID, so the thirteenth general becomes B_00012.
            std::snprintf(b.id, sizeof b.id, "B_%05d", m_bushouCount);
        }
        // 20 bytes and the terminator fill name exactly, so this test must come before the copy.
        if (std::strlen(name) > 20)
            return 18;
        std::strcpy(b.name, name);
        int v;
        signed char* abilities[3] = {&b.buyuu, &b.seiji, &b.chibou};
        for (int i = 0; i < 3; ++i) {
            // The three abilities report errors 24, 25 and 26 in turn.
            if (int e = f.IntIn(false, v, 0, 10, 24 + i))
                return e;
            *abilities[i] = static_cast<signed char>(v);
        }
        if (ver >= 5) {
            if (int e = f.IntIn(false, v, 0, 10, 75))
                return e;
            b.yasenTousotsu = static_cast<signed char>(v);
            if (int e = f.IntIn(false, v, 0, 10, 76))
                return e;
            b.suigunTousotsu = static_cast<signed char>(v);
        } else {
            // Files before version 5 have one command value less to offer: field command takes
            // over chibou and naval command is fixed at 3.
            b.yasenTousotsu = b.chibou;
            b.suigunTousotsu = 3;
        }
        // Loyalty stands before ambition in the file.
        if (int e = f.IntIn(false, v, 0, 10, 27))
            return e;
        b.chuusei = static_cast<signed char>(v);
        if (int e = f.IntIn(false, v, 0, 10, 28))
            return e;
        b.yashin = static_cast<signed char>(v);
        // Before version 6 soldiers are given in units of m_heiUnit, and before version 3 in ten
        // times that. With m_heiUnit 10, a 5 in a version 2 file means 500 men. The product is a
        // long long so that it can exceed an int before the limits are tested.
        const long long unit = ver < 6 ? static_cast<long long>(m_heiUnit) * (ver < 3 ? 10 : 1) : 1;
        short* soldiers[3] = {&b.kibahei, &b.ashigaruhei, &b.teppou};
        const int limits[3] = {2000, 5000, 5000};
        for (int i = 0; i < 3; ++i) {
            if (int e = f.Int(false, v))
                return e;
            const long long n = v * unit;
            // The limit is tested on the multiplied number, before the cut to short; errors are
            // 29, 30 and 31.
            if (n < 0 || n > limits[i])
                return 29 + i;
            *soldiers[i] = static_cast<short>(n);
        }
        if (int e = f.Next(false))
            return e;
        const size_t length = std::strlen(f.token);
        // The mark is part of the year's token, so it must be taken off before the strict number
        // parse: "1534?" sets birthKind 1 and leaves "1534". The length test keeps an empty token
        // from being indexed at -1.
        if (length > 0 && (f.token[length - 1] == '?' || f.token[length - 1] == '*')) {
            b.birthKind = f.token[length - 1] == '?' ? 1 : 2;
            f.token[length - 1] = '\0';
        }
        if (CScenwrightDoc::ParseStrictInt(f.token, v))
            return LE_NUMBER;
        b.birthYear = static_cast<short>(v);
        if (int e = f.Int(false, v))
            return e;
        b.deathYear = static_cast<short>(v);
        // Older files have no such field, and deathKind stays 0, BYOUSHI, from the memset.
        if (ver >= 7) {
            if (int e = f.Keyword(false, g_deathKindNames, 4, v, 102))
                return e;
            b.deathKind = static_cast<signed char>(v);
        }
        if (int e = f.Int(false, v))
            return e;
        b.appearYear = static_cast<short>(v);
        if (int e = f.Next(false))
            return e;
        if (f.Is("D_FREE")) {
            b.daimyou = BUSHOU_FREE;
        } else {
            char* clan = f.token;
            const size_t n = std::strlen(clan);
            // Parentheses around the clan set freeOnFall: "(CLAN_A)" loses its last character, the
            // pointer steps over the first, and "CLAN_A" is looked up. An empty "()" ends as error
            // 14.
            if (n >= 2 && clan[0] == '(' && clan[n - 1] == ')') {
                b.freeOnFall = 1;
                clan[n - 1] = '\0';
                ++clan;
            }
            const int index = clan[0] ? LoadedDaimyou(clan) : -1;
            if (index < 0)
                return 14;
            b.daimyou = static_cast<short>(index);
        }
        if (int e = f.Int(false, v))
            return e;
        b.keishou = static_cast<signed char>(v);
        // Up to version 6 the place is the last field of the line; from 7 on the description
        // follows it.
        if (int e = f.Next(ver <= 6))
            return e;
        // Castles are searched first, so an ID that names both a castle and a province means the
        // castle.
        const int shiro = m_loadShiroIds.Find(f.token);
        if (shiro >= 0) {
            b.place = static_cast<short>(shiro);
        } else {
            const int kuni = LoadedKuni(f.token);
            if (kuni < 0)
                return 50;
            // Province 3 is stored as 0x8003, which is negative in a short. Castle indexes stay
            // below MAX_SHIRO and so never reach this bit.
            b.place = static_cast<short>(kuni | PLACE_KUNI);
        }
        CString description;
        if (ver >= 7) {
            if (int e = f.Next(true, true))
                return e;
            description = ExpandNewlines(f.token);
        }
        // The ID map, the record and its description must all use this same index, so the count is
        // raised only after the three are added.
        const int index = m_bushouCount;
        b.descriptionIndex = index;
        m_loadBushouIds.Insert(b.id, index);
        m_bushou.push_back(b);
        m_bushouDescription.push_back(description);
        ++m_bushouCount;
        return 0;
    });
}

// Writes every general in the field order that ReadBushou expects from version 10 on, whatever
// version was loaded. A field added or moved here must be changed there too.
void CScenwrightDoc::WriteBushou(CArchive& ar)
{
    WriteSectionStart(ar, "Bushou", m_bushouComment);
    std::string text;
    auto number = [&](int value, int width) { WriteNumber(ar, value, ",", width); };
    auto field = [&](const char* value, int width) {
        text.assign(value).append(",");
        WriteText(ar, text, width);
    };
    // The mark goes between the year and its comma, as in "1534?,", where the reader looks for it.
    static const char* const kBirthMarks[3] = {",", "?,", "*,"};
    for (int i = 0; i < m_bushouCount; ++i) {
        const BUSHOU_DATA& b = m_bushou[i];
        WriteText(ar, "\t", 1);
        WriteText(ar, b.id, 8);
        WriteText(ar, ":", 4);
        text.assign("\"").append(b.name).append("\",");
        WriteText(ar, text, 20);
        number(b.buyuu, 4);
        number(b.seiji, 4);
        number(b.chibou, 4);
        number(b.yasenTousotsu, 8);
        number(b.suigunTousotsu, 8);
        number(b.chuusei, 4);
        number(b.yashin, 4);
        number(b.kibahei, 8);
        number(b.ashigaruhei, 8);
        number(b.teppou, 8);
        WriteNumber(ar, b.birthYear, kBirthMarks[b.birthKind >= 0 && b.birthKind < 3 ? b.birthKind : 0], 8);
        number(b.deathYear, 8);
        field(g_deathKindNames[b.deathKind >= 0 && b.deathKind < 4 ? b.deathKind : 0], 12);
        number(b.appearYear, 8);
        // BUSHOU_FREE is negative and lands here, as does an index past the clan table, so
        // m_daimyou is not read out of range.
        if (b.daimyou < 0 || b.daimyou >= m_daimyouCount) {
            field("D_FREE", 20);
        } else if (b.freeOnFall) {
            text.assign("(").append(m_daimyou[b.daimyou].id).append("),");
            WriteText(ar, text, 20);
        } else {
            field(m_daimyou[b.daimyou].id, 20);
        }
        number(b.keishou, 8);
        // Going through unsigned short stops the sign extension: 0x8003 widened directly would be
        // 0xFFFF8003, and clearing PLACE_KUNI would not leave 3.
        const int place = static_cast<unsigned short>(b.place);
        if (place & PLACE_KUNI) {
            const int kuni = place & ~PLACE_KUNI;
            // With no map or an unknown province an empty field is written, which keeps the later
            // fields in their places.
            field(m_pDulMap && kuni < m_kuniCount ? m_pDulMap->m_pKuni[kuni].Id : "", 20);
        } else {
            field(place < m_shiroCount ? m_shiro[place].id : "", 20);
        }
        const int di = b.descriptionIndex;
        text.assign("\"");
        if (di >= 0 && di < static_cast<int>(m_bushouDescription.size()))
            AppendCollapsedNewlines(text, m_bushouDescription[di]);
        text.append("\"");
        WriteText(ar, text, 0);
        WriteText(ar, "\r\n", 2);
    }
    WriteLine(ar, "}\r\n");
}
