// Save forms of the timed-event and condition-event records: both forms,
// exact sizes, damage.
#include "ConditionalEvent.h"
#include "ScenarioEvent.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Checks the archive forms of the two event records byte by byte: a stored record must load back
// equal, and a damaged one must throw and change nothing. Store and Load move a record to and from
// a byte vector, which the tests shorten or patch in between. The byte positions they patch follow
// from the order and width of the stored fields, so a change to that layout must be carried over
// to the offsets here.
std::vector<BYTE> Store(CScenarioEvent& e)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        e.Serialize(ar);
        ar.Close();
    }
    const BYTE* p = file.GetBufferPtr();
    return std::vector<BYTE>(p, p + file.GetLength());
}

// The caller passes in the reading step, so one helper serves Serialize, LoadOld and both record
// types, and a step can read on from the same archive.
template <class Read>
void Load(const std::vector<BYTE>& bytes, Read read)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    read(ar);
}

CScenarioEvent Sample()
{
    CScenarioEvent e;
    std::strcpy(e.name, "大雪");
    e.areaKind = 1;
    e.effectCount = 2;
    e.effectKind[1] = EFFECT_HYOUROU;
    e.effectRate[1] = -500;
    // The last cell of the 12 x 250 table, and relation[199] below is the last of its 200 bytes; a
    // table stored too short would lose them.
    e.chance[11][249] = 10000;
    e.chainRate = 30;
    e.message = "雪\n";
    e.relation[199] = 3;
    e.color = 0x123456;
    e.startYear = 1560;
    e.startMonth = 4;
    e.endYear = 1570;
    // A value with the top bit set shows that the month comes back as an unsigned byte.
    e.endMonth = 0x81;
    return e;
}

TEST(ScenarioEventRecord, CurrentFormRoundTripsWithItsSize)
{
    CScenarioEvent e = Sample();
    const std::vector<BYTE> bytes = Store(e);
    // name, kind, count, 3 x 20 shorts, chance table, chain, message (1 + 3),
    // relations, colour, two years, two months.
    EXPECT_EQ(bytes.size(), 51u + 1 + 4 + 120 + 6000 + 2 + 4 + 200 + 4 + 4 + 2);
    // The low byte of the effect count, right after 51 bytes of name and one of kind.
    EXPECT_EQ(bytes[51], 1);
    EXPECT_EQ(bytes[52], 2);

    CScenarioEvent back;
    Load(bytes, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_STREQ(back.name, "大雪");
    EXPECT_EQ(back.effectRate[1], -500);
    EXPECT_EQ(back.chance[11][249], 10000);
    EXPECT_EQ(back.message, "雪\n");
    EXPECT_EQ(back.relation[199], 3);
    EXPECT_EQ(back.color, 0x123456u);
    EXPECT_EQ(back.startYear, 1560);
    EXPECT_EQ(back.startMonth, 4);
    EXPECT_EQ(back.endMonth, 0x81);
    // Storing the copy again also covers the fields that are not compared one by one.
    EXPECT_EQ(Store(back), bytes);
}

TEST(ScenarioEventRecord, OldFormOpensThePeriod)
{
    CScenarioEvent e = Sample();
    std::vector<BYTE> bytes = Store(e);
    // Two years of 2 bytes and two months of 1 byte make the 6 bytes that the old form lacks.
    bytes.resize(bytes.size() - 6);   // the old form ends with the colour
    bytes.push_back(0xAA);            // the next event's first byte
    CScenarioEvent back;
    // Values other than the expected ones, so LoadOld has to set the period itself and cannot pass
    // by leaving it alone.
    back.startYear = 1;
    back.startMonth = 1;
    Load(bytes, [&](CArchive& ar) {
        back.LoadOld(ar);
        BYTE next = 0;
        // Reading on gives 0xAA only if LoadOld stopped exactly behind the colour.
        ar >> next;
        EXPECT_EQ(next, 0xAA);
    });
    EXPECT_STREQ(back.name, "大雪");
    EXPECT_EQ(back.color, 0x123456u);
    EXPECT_EQ(back.startYear, 0);
    EXPECT_EQ(back.endYear, 0);
    EXPECT_EQ(back.startMonth, EVENT_MONTH_OPEN);
    EXPECT_EQ(back.endMonth, EVENT_MONTH_OPEN);
}

// A damaged event (an effect count beyond the table, or cut short) throws
// and leaves the record as it was.
TEST(ScenarioEventRecord, DamagedEventChangesNothing)
{
    CScenarioEvent e = Sample();
    std::vector<BYTE> badCount = Store(e);
    // The effect tables have 20 entries, so 21 is the first count that does not fit.
    badCount[52] = 21;
    std::vector<BYTE> cut = Store(e);
    // This takes both months and half of the last year. The name has been read by then, so it
    // stays "keep" only if nothing is taken over before the whole record is in.
    cut.resize(cut.size() - 3);
    for (const auto& bytes : {badCount, cut}) {
        CScenarioEvent target;
        std::strcpy(target.name, "keep");
        target.startYear = 7;
        EXPECT_THROW(Load(bytes, [&](CArchive& ar) { target.Serialize(ar); }), CArchiveException);
        EXPECT_STREQ(target.name, "keep");
        EXPECT_EQ(target.startYear, 7);
    }
}

// A damaged or short condition event leaves the record as it was: title,
// period and conditions included.
TEST(ConditionalEventRecord, DamagedEventChangesNothing)
{
    CConditionalEvent e;
    std::strcpy(e.title, "本能寺");
    e.startYear = 1582;
    e.conditionCount = 2;
    e.conditions[1].data1 = "x";
    e.happeningCount = 1;
    e.message = "m";
    e.loopVariable = "i";
    std::vector<BYTE> good;
    {
        CMemFile file;
        CArchive ar(&file, CArchive::store);
        e.Serialize(ar);
        ar.Close();
        good.assign(file.GetBufferPtr(), file.GetBufferPtr() + file.GetLength());
    }
    CConditionalEvent back;
    // Loading the undamaged bytes first shows that the failures below come from the damage.
    Load(good, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_STREQ(back.title, "本能寺");
    EXPECT_EQ(back.loopVariable, "i");

    std::vector<BYTE> badCount = good;
    // The condition count lies at offset 60, and it is set one above the limit.
    badCount[1 + 2 + 51 + 6] = EVENT_CONDITION_MAX + 1;
    // Runs through each shorter length, from no bytes at all to one byte missing. The full length
    // would load, so the last round uses the bad count instead.
    for (size_t cut = 0; cut <= good.size(); ++cut) {
        const bool whole = cut == good.size();
        const std::vector<BYTE> bytes = whole ? badCount : std::vector<BYTE>(good.begin(), good.begin() + cut);
        CConditionalEvent target;
        std::strcpy(target.title, "keep");
        target.startYear = 7;
        target.conditionCount = 1;
        // A string inside the condition table must survive as well, not just the plain fields.
        target.conditions[0].data1 = "old";
        EXPECT_THROW(Load(bytes, [&](CArchive& ar) { target.Serialize(ar); }), CArchiveException)
            << cut;
        EXPECT_STREQ(target.title, "keep");
        EXPECT_EQ(target.startYear, 7);
        EXPECT_EQ(target.conditionCount, 1);
        EXPECT_EQ(target.conditions[0].data1, "old");
    }
}

}  // namespace
