// Scenario sections: generals and the initial relations between clans.
#include "ScenarioReader.h"

#include "CtrlDulMap.h"
#include "ScenarioErrors.h"
#include "ScenarioMessage.h"
#include "ScenarioTables.h"

#include <cstdio>
#include <cstring>

// Reads the generals and the starting relations between clans, turning each text line into one
// record of g_bushouInit or g_doumeiInit. Both readers loop on ReadLineStart, return 0 at
// SECTION_END and otherwise pass a nonzero error code up. Text IDs become numbers through Lookup,
// where a negative result means unknown, so the clan and castle indexes must be filled before the
// generals are read. Remember then makes each general findable through bushouIndex. Which fields a
// general's line holds depends on scenarioVer.
int CScenarioReader::Lookup(const IdIndex& index, const char* id)
{
    return index.Find(id);
}

void CScenarioReader::Remember(IdIndex& index, const char* id, int no)
{
    // The ID as its slot holds it (at most ID_MAX bytes); the first of
    // equal IDs stays.
    index.Insert(std::string_view(id).substr(0, ID_MAX), no);
}

int CScenarioReader::ReadBushou()
{
    std::vector<char> buffer(LINE_CAP);
    char* t = buffer.data();
    for (;;) {
        if (int e = ReadLineStart(t))
            return e == SECTION_END ? 0 : e;
        if (bushouCount >= BUSHOU_ID_MAX)
            return 17;
        char id[ID_SLOT];
        if (scenarioVer >= 10) {
            if (std::strlen(t) > ID_MAX)
                return 111;
            // Every other ID kind refuses duplicates; so do generals, with
            // a text of their own (118 is for an ID that names no general).
            if (Lookup(bushouIndex, t) >= 0)
                return SE_BUSHOU_ID_DUPLICATE;
            std::strcpy(id, t);
            if (int e = ExpectMore(t))
                return e;
        } else {
            // Files below version 10 carry no ID, so the token just read is already the name. The
            // ID is made from the slot number: slot 0 gives B_00000.
            std::snprintf(id, sizeof id, "B_%05d", bushouCount);
        }
        BUSHOU_INIT b;
        if (std::strlen(t) > 20)
            return 18;
        std::strcpy(b.name, t);

        struct Ability {
            BYTE* field;
            int error;
        };
        int v;
        // Reads fields in list order, so the order of entries in each table is the column order of
        // the file. Each entry brings the error code for its own column.
        const auto readAbilities = [&](const Ability* list, int count) {
            for (int i = 0; i < count; ++i) {
                if (int e = ReadIntInRange(v, true, 0, 10, list[i].error))
                    return e;
                *list[i].field = static_cast<BYTE>(v);
            }
            return 0;
        };
        const Ability first[3] = {{&b.buyuu, 24}, {&b.seiji, 25}, {&b.chibou, 26}};
        if (int e = readAbilities(first, 3))
            return e;
        if (scenarioVer >= 5) {
            const Ability command[2] = {{&b.yasenTousotsu, 75}, {&b.suigunTousotsu, 76}};
            if (int e = readAbilities(command, 2))
                return e;
        } else {
            // Files before version 5 lack both command columns: the first takes the chibou value
            // just read, the second a fixed 3.
            b.yasenTousotsu = b.chibou;
            b.suigunTousotsu = 3;
        }
        const Ability heart[2] = {{&b.chuusei, 27}, {&b.yashin, 28}};
        if (int e = readAbilities(heart, 2))
            return e;

        struct Troop {
            short* field;
            int max;
            int error;
        };
        const Troop troops[3] = {{&b.kibahei, 2000, 29}, {&b.ashigaruhei, 5000, 30},
                                 {&b.teppou, 5000, 31}};
        for (const Troop& tr : troops) {
            if (int e = ReadIntField(v, true))
                return e;
            // Up to version 5 the number counts units of g_heiUnit, and up to version 2 tens of
            // those. If g_heiUnit were 10, a 15 in version 2 would become 150, then 1500, pass the
            // limit of 2000 and be stored as 150. From version 6 the division drops any remainder.
            long long n = v;
            if (scenarioVer <= 2)
                n *= 10;
            if (scenarioVer <= 5)
                n *= g_heiUnit;
            if (n < 0 || n > tr.max)
                return tr.error;
            *tr.field = static_cast<short>(n / g_heiUnit);
        }

        if (int e = ExpectMore(t))
            return e;
        // A trailing ? or * must be cut off before ParseInt sees the year: 1534? gives birth 1534
        // with birthKind 1.
        size_t len = std::strlen(t);
        b.birthKind = 0;
        if (len > 0 && t[len - 1] == '?') {
            b.birthKind = 1;
            t[--len] = '\0';
        } else if (len > 0 && t[len - 1] == '*') {
            b.birthKind = 2;
            t[--len] = '\0';
        }
        int birth, death, appear;
        if (ParseInt(t, birth))
            return SE_INT;
        if (int e = ReadIntField(death, true))
            return e;
        if (scenarioVer >= 7) {
            if (int e = ExpectMore(t))
                return e;
            // BYOUSHI keeps the written death year. SENSHI and SHOKEI raise it to this sum if the
            // general died younger: with a standardAge of 60, 1530 to 1560 becomes 1530 to 1590.
            // UNKNOWN replaces whatever year was written.
            const long long span = static_cast<long long>(birth) + standardAge;
            if (std::strcmp(t, "BYOUSHI") == 0) {
            } else if (std::strcmp(t, "SENSHI") == 0 || std::strcmp(t, "SHOKEI") == 0) {
                if (static_cast<long long>(death) - birth < standardAge)
                    death = static_cast<int>(span);
            } else if (std::strcmp(t, "UNKNOWN") == 0) {
                death = static_cast<int>(span);
            } else {
                return 102;
            }
        }
        if (int e = ReadIntField(appear, true))
            return e;
        b.birthYear = static_cast<short>(birth);
        b.deathYear = static_cast<short>(death);
        b.appearYear = static_cast<short>(appear);

        if (int e = ExpectMore(t))
            return e;
        if (std::strcmp(t, "D_FREE") == 0) {
            b.daimyou = -2;
        } else {
            len = std::strlen(t);
            bool free = false;
            // An ID in brackets sets bit 0x8000 on the clan number. The closing bracket becomes
            // the terminator first, and the move brings it along, so (D_X) becomes D_X. The -2 of
            // D_FREE has that bit set too, so code reading daimyou must test for -2 before the
            // bit.
            if (len >= 2 && t[0] == '(' && t[len - 1] == ')') {
                t[len - 1] = '\0';
                std::memmove(t, t + 1, len - 1);
                free = true;
            }
            const int d = t[0] ? Lookup(daimyouIndex, t) : -1;
            if (d < 0)
                return 14;
            b.daimyou = static_cast<short>(free ? (d | 0x8000) : d);
        }
        if (int e = ReadIntField(v, true))
            return e;
        b.keishou = static_cast<signed char>(v);

        if (int e = scenarioVer >= 7 ? ExpectMore(t) : ExpectEol(t))
            return e;
        // A castle ID wins over a province ID of the same spelling. Bit 0x8000 marks a province: 5
        // is castle 5, 0x8005 is province 5.
        int place = Lookup(shiroIndex, t);
        if (place < 0) {
            const int k = KuniIdToNo(t);
            if (k < 0 || k >= KUNI_MAX)
                return 50;
            place = k | 0x8000;
        }
        b.appearPlace = static_cast<short>(place);
        b.messageIndex = -1;
        if (scenarioVer >= 7) {
            if (int e = ExpectEol(t, LINE_CAP, true))
                return e;
            b.messageIndex = AddMessage(t);
        }
        // The general is stored only after the whole line has passed, and the count rises last so
        // that ID, index entry and record share one slot number.
        StoreId(bushouIds, bushouCount, id);
        Remember(bushouIndex, id, bushouCount);
        g_bushouInit[bushouCount++] = b;
    }
}

int CScenarioReader::ReadDoumei()
{
    char t[TOKEN_CAP];
    for (;;) {
        if (int e = ReadLineStart(t))
            return e == SECTION_END ? 0 : e;
        if (doumeiCount >= DOUMEI_INIT_MAX)
            return 19;
        const int d1 = Lookup(daimyouIndex, t);
        if (d1 < 0)
            return 14;
        if (int e = ExpectMore(t))
            return e;
        static const struct {
            const char* word;
            int relation;
        } kRelations[] = {{"FUSEN", 2}, {"JUUZOKU", 3}, {"SHINJUU", 6}, {"SHUKUTEKI", 0},
                          {"NOTHING", 1}};
        int relation = -1;
        for (const auto& k : kRelations)
            if (std::strcmp(t, k.word) == 0)
                relation = k.relation;
        if (relation < 0)
            return 20;
        if (int e = ExpectEol(t))
            return e;
        int d2;
        if (std::strcmp(t, "D_ALL") == 0) {
            d2 = -1;
        } else {
            d2 = Lookup(daimyouIndex, t);
            if (d2 < 0)
                return 14;
        }
        const auto isAlliance = [](int rel) { return rel == 2 || rel == 3 || rel == 6; };
        if (isAlliance(relation)) {
            // A second alliance between the same two clans, in either order, only brings up a
            // message; the new entry is still stored. FUSEN 1-2 followed by SHINJUU 2-1 is
            // reported, while SHUKUTEKI and NOTHING are not compared.
            for (int i = 0; i < doumeiCount; ++i) {
                const DOUMEI_INIT& old = g_doumeiInit[i];
                const bool samePair = (old.daimyou1 == d1 && old.daimyou2 == d2) ||
                                      (old.daimyou1 == d2 && old.daimyou2 == d1);
                if (samePair && isAlliance(old.relation)) {
                    CString message;
                    message.Format("同盟関係の２重定義があります(Line No.%d)", tokenLine);
                    ScenarioMessage(message);
                }
            }
        }
        DOUMEI_INIT& entry = g_doumeiInit[doumeiCount++];
        entry.daimyou1 = static_cast<short>(d1);
        entry.daimyou2 = static_cast<short>(d2);
        entry.relation = static_cast<short>(relation);
    }
}
