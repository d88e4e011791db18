// The default records of new rows as read back from the profile.
#include "ScenwrightDefaults.h"
#include "ScenarioFixture.h"
#include "ScenwrightEditFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace Scenwright;

namespace {

// A profile of section\key -> value; keys not in it give the fallback.
struct FakeProfile {
    // Each map key is the section and the key joined by one backslash, as in
    // "ShiroDefaultParameter\\Level". A key spelled otherwise is not found and quietly gives the
    // fallback.
    std::map<std::string, int> values;
    int fill = 0;            // with hostile set: the value of every key
    bool hostile = false;
    // The returned function holds a pointer to this profile, so the profile must outlive its use.
    // A temporary works in FakeProfile().Reader() passed straight to ReadDefaultRecords, because
    // it lives until that whole expression ends.
    ProfileIntReader Reader() const
    {
        return [this](const char* section, const char* key, int fallback) {
            if (hostile)
                return fill;
            const auto it = values.find(std::string(section) + "\\" + key);
            return it == values.end() ? fallback : it->second;
        };
    }
};

TEST(ScenwrightDefaults, ProfileValuesOutsideTheirColumnGiveTheBuiltInDefault)
{
    // With nothing stored, each read gives its fallback, so these records are the built-in
    // defaults. The table below expects the same values for refused numbers, for example deathKind
    // 3 for a stored 4.
    const DefaultRecords none = ReadDefaultRecords(FakeProfile().Reader());
    EXPECT_EQ(none.daimyou.funds, -1);
    EXPECT_EQ(none.daimyou.gunCollection, 10);
    EXPECT_EQ(none.shiro.maxLevel, 5);
    EXPECT_EQ(none.shiro.minshuu, 50);
    EXPECT_EQ(none.bushou.keishou, -1);
    EXPECT_EQ(none.bushou.deathKind, 3);

    // Each row stores one number under one key and names the field it should reach. The lambdas
    // capture nothing, so they convert to plain function pointers, and int() lets narrow fields
    // compare and print as numbers. Rows at a limit come in pairs where possible: Level 10 is
    // kept, while 11 falls back to 3.
    const struct {
        const char* key;
        int stored;
        int expected;
        int (*field)(const DefaultRecords&);
    } cases[] = {
        // A castle-type index that the narrow field would wrap into range
        // (70000 -> 4464) or below it.
        {"ShiroDefaultParameter\\ShiroType", 70000, 0, [](const DefaultRecords& r) { return int(r.shiro.shiroType); }},
        {"ShiroDefaultParameter\\ShiroType", -1, 0, [](const DefaultRecords& r) { return int(r.shiro.shiroType); }},
        {"ShiroDefaultParameter\\ShiroType", 4, 4, [](const DefaultRecords& r) { return int(r.shiro.shiroType); }},
        {"DaimyouDefaultParameter\\Kind", 256, 0, [](const DefaultRecords& r) { return int(r.daimyou.kind); }},
        {"DaimyouDefaultParameter\\Kind", 2, 2, [](const DefaultRecords& r) { return int(r.daimyou.kind); }},
        {"DaimyouDefaultParameter\\Kane", -2, -1, [](const DefaultRecords& r) { return r.daimyou.funds; }},
        {"DaimyouDefaultParameter\\Kane", 250000, 250000, [](const DefaultRecords& r) { return r.daimyou.funds; }},
        {"DaimyouDefaultParameter\\GunsenKenzou", 11, 3, [](const DefaultRecords& r) { return int(r.daimyou.shipBuilding); }},
        {"DaimyouDefaultParameter\\KouzanGijutsu", 501, 0, [](const DefaultRecords& r) { return int(r.daimyou.mining); }},
        {"ShiroDefaultParameter\\Level", 10, 10, [](const DefaultRecords& r) { return int(r.shiro.level); }},
        {"ShiroDefaultParameter\\Level", 11, 3, [](const DefaultRecords& r) { return int(r.shiro.level); }},
        {"ShiroDefaultParameter\\Keizai", 40000, 500, [](const DefaultRecords& r) { return int(r.shiro.keizai); }},
        {"ShiroDefaultParameter\\GunSen", 201, 0, [](const DefaultRecords& r) { return int(r.shiro.gunsen); }},
        {"BushouDefaultParameter\\Buyuu", 255, 3, [](const DefaultRecords& r) { return int(r.bushou.buyuu); }},
        {"BushouDefaultParameter\\Kihei", 2001, 0, [](const DefaultRecords& r) { return int(r.bushou.kibahei); }},
        {"BushouDefaultParameter\\DeadType", 4, 3, [](const DefaultRecords& r) { return int(r.bushou.deathKind); }},
        {"BushouDefaultParameter\\Birth", 1534, 1534, [](const DefaultRecords& r) { return int(r.bushou.birthYear); }},
        {"BushouDefaultParameter\\Birth", 40000, 0, [](const DefaultRecords& r) { return int(r.bushou.birthYear); }},
    };
    for (const auto& c : cases) {
        // A new profile for each row keeps one stored number from affecting the next.
        FakeProfile p;
        p.values[c.key] = c.stored;
        EXPECT_EQ(c.field(ReadDefaultRecords(p.Reader())), c.expected) << c.key << " = " << c.stored;
    }
}

// Whatever number every key holds, a new clan, castle and general made from
// the defaults are written so that the game reads the file.
TEST(ScenwrightDefaults, NewRowsFromADamagedProfileLoadInTheGame)
{
    // The fills probe different widths: 70000 wraps to 4464 in 16 bits, 300 to 44 in 8 bits, and
    // -129 to 127 in signed 8 bits. A range check made after narrowing would let such numbers
    // through.
    for (int fill : {0x7FFFFFFF, 70000, 300, -129, -100000}) {
        // The environment is made anew for each fill, so rows added for one number are not there
        // for the next.
        CEditEnv e;
        FakeProfile p;
        p.hostile = true;
        p.fill = fill;
        EXPECT_EQ(GameCodeOfNewRows(e, ReadDefaultRecords(p.Reader())), 0)
            << fill << ": " << static_cast<const char*>(LastMessage());
    }
}

}  // namespace
