// The game's reader over a scenario file, as a byte image of the tables it
// filled, for comparing two loads (no test framework: the fuzz target uses
// it too).
#include "ScenwrightFixture.h"

#include "ConditionalEvent.h"
#include "ScenarioEvent.h"
#include "ScenarioFixture.h"
#include "ScenarioReader.h"
#include "ScenarioTables.h"
#include "World.h"
#include "WordAssign.h"

#include <algorithm>
#include <cstdio>

namespace {

// Appends the raw bytes of a value, so its type fixes the width in the image. Pass single numbers,
// not structs: padding bytes or pointers could differ between two equal loads.
template <class T>
void Put(std::string& out, const T& value)
{
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// The terminator is kept as a separator. Without it the texts "ab", "c" and "a", "bc" would give
// the same bytes.
void PutText(std::string& out, const char* text)
{
    out += text;
    out += '\0';
}

}  // namespace

std::string GameLoadImage(const std::string& text, int& code, const char* name)
{
    return GameFileImage(WriteTempFile(text, name).c_str(), code);
}

// The reader fills global tables, and this copies them into a string, so a later load cannot
// change an image already taken. Row counts are written before most tables, which makes a missing
// row show up at the count. The image is built whatever the code is, so check the code before
// trusting a comparison.
std::string GameFileImage(const char* path, int& code)
{
    CScenarioReader reader;
    code = reader.LoadScenarioFile(path);
    std::string out;
    PutText(out, g_title);
    // The one-line form of the ending has no final line break in the game,
    // the block the editor writes it back as has: the image leaves it out.
    CString ending = g_endingText;
    // Just one final line break is dropped; an ending with two keeps the first of them.
    if (ending.GetLength() > 0 && ending[ending.GetLength() - 1] == '\n')
        ending.Delete(ending.GetLength() - 1);
    PutText(out, ending);
    Put(out, g_startYear);
    Put(out, g_startMonth);
    Put(out, g_heiUnit);
    Put(out, g_distanceLimit);
    for (int v : g_roadCost)
        Put(out, v);
    for (int v : g_pictureIds)
        Put(out, v);
    Put(out, g_shiroDotSize);
    Put(out, g_shiroHyourouMax);
    // These settings are gathered as int, so each takes the same width in the image whatever type
    // it is declared with.
    const int settings[] = {g_uchijiniKakuritsu, g_seppukuKakuritsu, g_juuzokuJoukenHosei,
                            g_shinjuuJoukenHosei, g_dokuritsuJoukenHosei, g_bushouHojuu, g_kishuu,
                            g_keiryaku, g_mainMapMinimumWidth, reader.standardAge};
    for (int v : settings)
        Put(out, v);
    PutText(out, reader.bgmNormal);
    PutText(out, reader.bgmBattle);
    PutText(out, reader.openingText);
    PutText(out, reader.openingImage);
    PutText(out, reader.endingImage);
    for (const CString& w : g_wordAssign)
        PutText(out, w);
    // The loop is bounded by the province count and by KUNI_MAX, so the count alone cannot lead
    // past the table.
    for (int k = 0; k < g_kuniCount && k < KUNI_MAX; ++k) {
        Put(out, g_kuniArea[k].scale);
        Put(out, g_kuniArea[k].left);
        Put(out, g_kuniArea[k].top);
        Put(out, g_kuniArea[k].right);
        Put(out, g_kuniArea[k].bottom);
    }
    Put(out, reader.daimyouCount);
    for (int i = 0; i < reader.daimyouCount; ++i) {
        const DAIMYOU_INIT& d = g_daimyouInit[i];
        Put(out, d.messageIndex);
        PutText(out, d.name);
        Put(out, d.code);
        Put(out, d.shikin);
        Put(out, d.koukaiGijutsu);
        Put(out, d.kouzanGijutsu);
        Put(out, d.teppouShuushuu);
        Put(out, d.gunsenKenzou);
    }
    Put(out, g_doumeiInitCount);
    for (int i = 0; i < g_doumeiInitCount; ++i) {
        Put(out, g_doumeiInit[i].daimyou1);
        Put(out, g_doumeiInit[i].daimyou2);
        Put(out, g_doumeiInit[i].relation);
    }
    Put(out, g_shiroTypeCount);
    for (int i = 0; i < g_shiroTypeCount; ++i) {
        const SHIRO_TYPE& t = g_shiroTypes[i];
        Put(out, t.picture);
        for (WORD p : t.fieldPicture)
            Put(out, p);
        Put(out, t.navalPicture);
        for (short p : t.mapPicture)
            Put(out, p);
        for (short o : t.offset)
            Put(out, o);
    }
    Put(out, g_shiroCount);
    // A castle has two parts, its initial record and its game state. Both are written through
    // their own WriteImage into a buffer of the declared image size, which keeps padding and
    // pointers of the objects out of the comparison.
    for (int i = 0; i < g_shiroCount; ++i) {
        BYTE init[SHIRO_INIT::Image::Size];
        g_shiroInit[i].WriteImage(init);
        out.append(reinterpret_cast<const char*>(init), sizeof init);
        BYTE state[CShiro::Image::Size];
        g_shiro[i].WriteImage(state);
        out.append(reinterpret_cast<const char*>(state), sizeof state);
    }
    Put(out, g_bushouInitCount);
    for (int i = 0; i < g_bushouInitCount; ++i) {
        const BUSHOU_INIT& b = g_bushouInit[i];
        Put(out, b.messageIndex);
        PutText(out, b.name);
        const int values[] = {b.buyuu, b.seiji, b.chibou, b.yasenTousotsu, b.suigunTousotsu, b.yashin,
                              b.chuusei, b.kibahei, b.ashigaruhei, b.teppou, b.birthYear, b.deathYear,
                              b.appearYear, b.daimyou, b.appearPlace, b.keishou, b.birthKind};
        for (int v : values)
            Put(out, v);
    }
    for (double v : g_teppouCost)
        Put(out, v);
    for (double v : g_teppouSoubiRitsu)
        Put(out, v);
    for (BYTE v : g_teppouKouka)
        Put(out, v);
    for (int k = 0; k < g_kuniCount && k < KUNI_MAX; ++k) {
        BYTE image[TEPPOU_SEISAN::Image::Size];
        g_teppouSeisan[k].WriteImage(image);
        out.append(reinterpret_cast<const char*>(image), sizeof image);
    }
    Put(out, g_teppouKounyuuCount);
    for (int i = 0; i < g_teppouKounyuuCount; ++i) {
        BYTE image[TEPPOU_KOUNYUU::Image::Size];
        g_teppouKounyuu[i].WriteImage(image);
        out.append(reinterpret_cast<const char*>(image), sizeof image);
    }
    // Seasonal events. A weather event's message has no final line break in
    // the game, one written as a block has: the image leaves it out.
    Put(out, reader.eventCount);
    for (int i = 0; i < reader.eventCount; ++i) {
        const CScenarioEvent& e = g_scenarioEvents[i];
        PutText(out, e.name);
        Put(out, e.areaKind);
        Put(out, e.effectCount);
        for (int k = 0; k < e.effectCount; ++k) {
            Put(out, e.effectKind[k]);
            Put(out, e.effectRate[k]);
            Put(out, e.effectVariation[k]);
        }
        out.append(reinterpret_cast<const char*>(e.chance), sizeof e.chance);
        Put(out, e.chainRate);
        CString message = e.message;
        if (message.GetLength() > 0 && message[message.GetLength() - 1] == '\n')
            message.Delete(message.GetLength() - 1);
        PutText(out, message);
        // One relation entry per event is meaningful, so with three events just the first three
        // are compared and the rest of the array is ignored.
        out.append(reinterpret_cast<const char*>(e.relation), static_cast<size_t>(reader.eventCount));
        Put(out, e.color);
        Put(out, e.startYear);
        Put(out, e.endYear);
        Put(out, e.startMonth);
        Put(out, e.endMonth);
    }
    // Condition events: an operand or data field the type does not use
    // carries no meaning and is left out.
    Put(out, static_cast<int>(g_conditionalEvents.size()));
    for (const auto& e : g_conditionalEvents) {
        PutText(out, e->title);
        Put(out, e->startYear);
        Put(out, e->endYear);
        Put(out, e->startMonth);
        Put(out, e->endMonth);
        Put(out, e->flags);
        Put(out, e->loopType);
        PutText(out, e->loopVariable);
        CString message = e->message;
        // Unlike a seasonal event's message, this one is compared with its final line break.
        PutText(out, message);
        // The first pass writes the conditions and the second the happenings. They share a layout
        // but look up their flags in different type tables, so a type number is valid only for the
        // table of its own pass.
        for (int h = 0; h < 2; ++h) {
            const int count = h ? e->happeningCount : e->conditionCount;
            Put(out, count);
            for (int k = 0; k < count; ++k) {
                const CEventCondition& c = h ? e->happenings[k] : e->conditions[k];
                const int flags = (h ? g_happeningTypes : g_conditionTypes)[c.type].flags;
                Put(out, c.type);
                // Bit n of the flags tells whether the type uses operand n. With bits 0 and 1 set,
                // operands 0 and 1 are written as they are and 2 to 5 as 0. Unused operands are
                // written as 0 and not skipped, so a row keeps its fixed number of operands.
                for (int slot = 0; slot < 6; ++slot)
                    Put(out, static_cast<short>(flags & (1 << slot) ? c.arg[slot] : 0));
                PutText(out, flags & EVARG_DATA1 ? static_cast<const char*>(c.data1) : "");
                PutText(out, flags & EVARG_DATA2 ? static_cast<const char*>(c.data2) : "");
            }
        }
    }
    Put(out, g_routePointCount);
    // The count above includes entry 0, but its contents are left out of the image.
    for (int i = 1; i < g_routePointCount; ++i) {
        Put(out, g_routePoints[i].x);
        // A negative x marks the end of a run and its y carries no meaning, so (-1, -1) and (-1,
        // 0) give the same bytes.
        Put(out, g_routePoints[i].x < 0 ? 0 : g_routePoints[i].y);
    }
    for (COLORREF c : g_colorPallet)
        Put(out, c);
    Put(out, reader.labelCount);
    for (int i = 0; i < reader.labelCount; ++i) {
        const LABEL_INFO& l = g_labels[i];
        PutText(out, l.text);
        Put(out, l.color);
        Put(out, l.flags);
        Put(out, l.size);
        Put(out, l.x);
        Put(out, l.y);
        Put(out, l.kuni);
    }
    // Trade: what a voyage needs (months in 1 to 126 with their sales, and
    // the ports that may use them).
    Put(out, g_tradingPartnerCount);
    for (int i = 0; i < g_tradingPartnerCount; ++i) {
        const CTradingPartner& t = g_tradingPartners[i];
        PutText(out, t.name);
        for (int k = 0; k < g_kuniCount && k < TRADING_PARTNER_KUNI; ++k) {
            // Month values outside 1 to 126 all mean that no voyage is possible, so 0 and 200 both
            // become -1 and their sales become 0. A change among such values is not a difference.
            const int months = t.shoyouGessuu[k] >= 1 && t.shoyouGessuu[k] <= 126 ? t.shoyouGessuu[k] : -1;
            Put(out, months);
            Put(out, months > 0 ? t.uriage[k] : 0);
        }
        for (int s = 0; s < g_shiroCount; ++s) {
            const int kuni = g_shiroInit[s].kuni;
            const bool port = (g_shiroInit[s].flags & SHIRO_FLAG_PORT) != 0;
            // The result is 1 only when the castle has a port, its own province has a usable
            // number of months and the partner admits the castle. A permission left on a castle
            // without a port is therefore not compared.
            const BYTE may = port && t.shoyouGessuu[kuni] >= 1 && t.shoyouGessuu[kuni] <= 126 && t.kouekiKahi[s];
            Put(out, may);
        }
    }
    // No count precedes the messages. They come last, so an additional one shows up as a longer
    // image.
    for (int i = 0; i < g_scenarioMessages.GetSize(); ++i)
        PutText(out, g_scenarioMessages[i]);
    return out;
}

long FirstDifference(const std::string& a, const std::string& b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) {
            std::printf("sizes %zu %zu\n", a.size(), b.size());
            // Prints up to 16 bytes before the difference and 15 after it: for i = 20 that is 4 to
            // 35. The size test keeps the unsigned start from wrapping below 0 when i is small.
            for (size_t j = i > 16 ? i - 16 : 0; j < i + 16 && j < n; ++j)
                std::printf("%02x/%02x ", static_cast<unsigned char>(a[j]), static_cast<unsigned char>(b[j]));
            std::printf("\n");
            return static_cast<long>(i);
        }
    // When one image is the beginning of the other, the difference lies at the shorter length:
    // sizes 100 and 120 give 100. Nothing is printed in that case.
    return a.size() == b.size() ? -1 : static_cast<long>(n);
}
