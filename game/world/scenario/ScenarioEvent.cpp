/*
 * Resets, saves and loads the records of timed events. Serialize writes the fields in a fixed
 * order, and ReadCommon reads the same order back up to the colour. After that Serialize reads the
 * period, while LoadOld sets an open one. Both loads fill a temporary record and assign it at the
 * end, so an exception leaves the target as it was. A change to the written order has to be made
 * in the reading code as well.
 */
#include "ScenarioEvent.h"

#include "ByteOrder.h"

#include <cstring>
#include <vector>

// The order is that of EventEffect, so that an effect's number finds its own keyword.
const char* const g_eventEffectKeywords[EFFECT_COUNT] = {
    "TETTAI", "TEPPOU_DISABLE", "KOKUDAKA", "KEIZAI", "KOUZAN", "SHUUKAKU_RITSU",
    "SHIRO_LEVEL", "HEI_SUU", "MINATO_KEIZAI", "MINSHUU_SHIJI", "SHUBIHEI_SUU", "HYOUROU",
};

CScenarioEvent g_scenarioEvents[SCENARIO_EVENT_MAX];
int g_scenarioEventCount = 0;

CScenarioEvent::~CScenarioEvent() = default;

// Sets the same values as the member initialisers in the class, so a changed default belongs in
// both places.
void CScenarioEvent::Reset()
{
    std::memset(name, 0, sizeof name);
    areaKind = 0;
    effectCount = 0;
    std::memset(effectKind, 0, sizeof effectKind);
    std::memset(effectRate, 0, sizeof effectRate);
    std::memset(effectVariation, 0, sizeof effectVariation);
    std::memset(chance, 0, sizeof chance);
    chainRate = 0;
    message.Empty();
    std::memset(relation, 0, sizeof relation);
    color = 0xA0A0A0;
    startYear = endYear = 0;
    startMonth = endMonth = EVENT_MONTH_OPEN;
}

namespace {

// 16-bit values little-endian, as one block.
void WriteShorts(CArchive& ar, const short* values, int count)
{
    std::vector<BYTE> block(static_cast<size_t>(count) * 2);
    for (int i = 0; i < count; ++i)
        PutLe16(&block[static_cast<size_t>(i) * 2], static_cast<WORD>(values[i]));
    ar.Write(block.data(), static_cast<UINT>(block.size()));
}

void ReadShorts(CArchive& ar, short* values, int count)
{
    std::vector<BYTE> block(static_cast<size_t>(count) * 2);
    // A short read throws before any value is stored.
    if (ar.Read(block.data(), static_cast<UINT>(block.size())) != block.size())
        throw CArchiveException(CArchiveException::endOfFile);
    for (int i = 0; i < count; ++i)
        values[i] = static_cast<short>(Le16(&block[static_cast<size_t>(i) * 2]));
}

}  // namespace

void CScenarioEvent::Serialize(CArchive& ar)
{
    if (ar.IsLoading()) {
        CScenarioEvent e;
        e.ReadCommon(ar);
        ar >> e.startYear >> e.endYear >> e.startMonth >> e.endMonth;
        *this = e;
        return;
    }
    ar.Write(name, sizeof name);
    ar << areaKind << effectCount;
    WriteShorts(ar, effectKind, EVENT_EFFECT_MAX);
    WriteShorts(ar, effectRate, EVENT_EFFECT_MAX);
    WriteShorts(ar, effectVariation, EVENT_EFFECT_MAX);
    // The twelve rows lie one after another, so the table goes out as one run of 12 x 250 = 3000
    // values, 6000 bytes.
    WriteShorts(ar, &chance[0][0], 12 * EVENT_AREA_MAX);
    ar << chainRate << message;
    ar.Write(relation, sizeof relation);
    // The cast fixes the type written to the one ReadCommon reads back.
    ar << static_cast<unsigned int>(color);
    ar << startYear << endYear << startMonth << endMonth;
}

void CScenarioEvent::LoadOld(CArchive& ar)
{
    // Read into a fresh record so that a damaged event never leaves this one
    // half replaced.
    CScenarioEvent e;
    e.ReadCommon(ar);
    e.startYear = e.endYear = 0;
    e.startMonth = e.endMonth = EVENT_MONTH_OPEN;
    *this = e;
}

void CScenarioEvent::ReadCommon(CArchive& ar)
{
    CScenarioEvent& e = *this;
    if (ar.Read(e.name, sizeof e.name) != sizeof e.name)
        throw CArchiveException(CArchiveException::endOfFile);
    // The archive may hold 51 bytes without a terminator; the last one is overwritten so that the
    // name ends within its array.
    e.name[sizeof e.name - 1] = 0;
    ar >> e.areaKind >> e.effectCount;
    // The effect count indexes the effect arrays.
    if (e.effectCount < 0 || e.effectCount > EVENT_EFFECT_MAX)
        throw CArchiveException(CArchiveException::badIndex);
    ReadShorts(ar, e.effectKind, EVENT_EFFECT_MAX);
    ReadShorts(ar, e.effectRate, EVENT_EFFECT_MAX);
    ReadShorts(ar, e.effectVariation, EVENT_EFFECT_MAX);
    ReadShorts(ar, &e.chance[0][0], 12 * EVENT_AREA_MAX);
    ar >> e.chainRate >> e.message;
    if (ar.Read(e.relation, sizeof e.relation) != sizeof e.relation)
        throw CArchiveException(CArchiveException::endOfFile);
    unsigned int color = 0;
    ar >> color;
    e.color = color;
}
